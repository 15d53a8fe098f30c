#pragma once

#include "WinTypes.h"

// The Win32 message box and the show commands, for programs without a window of their own.

// The show command of a program started without one given.
inline constexpr int SW_SHOWDEFAULT = 10;

// The button that closed a box.
inline constexpr int IDOK = 1;

// A modal box of the text with OK alone and no icon, through the dialog service (Dialogs.h);
// a null caption is "Error". This machine has no windows to own it, so Owner is not looked
// at. Only the type MB_OK is known here: another fails (0, ERROR_INVALID_PARAMETER), as does
// a box the dialog service cannot show.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
