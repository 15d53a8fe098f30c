#pragma once

#include <optional>
#include <string>

// The system clipboard's plain text. Its text format ends at a NUL, so a text never carries
// one past the clipboard.

// The clipboard's text up to its first NUL, an LF without its CR read as CR LF; nothing when
// the clipboard holds no text.
std::optional<std::string> ClipboardText();

// Replaces the clipboard's whole content by Text (up to its first NUL).
void SetClipboardText(const std::string& text);
