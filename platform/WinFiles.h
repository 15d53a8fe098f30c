#pragma once

#include "WinTypes.h"

// The Win32 folder and file calls of the setup programs, on Windows paths (WindowsPaths.h).
// A call that fails sets the last error (WinErrors.h). The calls that report a path copy it
// with its NUL and return its length, or, when the buffer is too small, return the size
// needed with the NUL and leave the buffer alone.

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

// The current folder as a Windows path; 0 when the system cannot tell it.
DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);

// The running program's full path as a Windows path. The module is the program's own: this
// machine has no other.
DWORD GetModuleFileNameA(void* module, LPSTR buffer, DWORD size);
// Copies the file with the source's permission bits, so a program stays runnable. The copy is
// written beside the target and renamed over it, so a copy that fails leaves an old target
// whole. With failIfExists FALSE an existing target is replaced, unless it is read-only (one
// the user may not write: ERROR_ACCESS_DENIED); with TRUE it makes the copy fail
// (ERROR_FILE_EXISTS).
BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists);
