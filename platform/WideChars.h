#pragma once

#include "WinApi.h"

#include <string>

// The run-time library's conversions between the 8-bit texts of the system's code page
// (Latin-1, as everywhere in the program) and UTF-16.

// Writes Source into Dest, which holds DestSize characters, and ends it with a NUL. A Source
// longer than DestSize - 1 characters does not fit and gives the empty text. Returns Dest.
WCHAR* StringToWideChar(const std::string& source, WCHAR* dest, int destSize);

// The 8-bit text of a NUL-terminated UTF-16 text; a character the code page lacks becomes "?".
std::string WideCharToString(const WCHAR* source);
