#pragma once

#include "WinTypes.h"

// The text for the debugger. Here it is written to standard error exactly as it stands, with
// no line end added: a line ends where a text ends in one.
void OutputDebugStringA(LPCSTR text);
