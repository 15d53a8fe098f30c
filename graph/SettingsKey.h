#pragma once

#include <string>
#include <vector>

// The per-user settings key HKEY_CURRENT_USER\Software\Orvik\Lumistrel.
inline const char* const UserSettingsKey = "\\Software\\Orvik\\Lumistrel";

// Start-up: the window position and the last document from the key, then the document
// named on the command line. Any registry error puts the position back to 3, 150 and skips
// the remaining steps; it is not reported.
void ReadSettingsKey(const std::vector<std::string>& arguments);

// Exit: the main window's own position and the current document. Registry errors raise.
void WriteSettingsKey(int top, int left);
