#pragma once

#include "WinTypes.h"

// The shell's start of a program, with the structure of the system's request.

// The request with every field the system gives it; its size is the system's for this build
// (60 bytes with 32-bit pointers), and cbSize holds that size.
struct SHELLEXECUTEINFOA {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCSTR lpVerb;
    LPCSTR lpFile;
    LPCSTR lpParameters;
    LPCSTR lpDirectory;
    int nShow;
    HINSTANCE hInstApp;
    LPVOID lpIDList;
    LPCSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    union {
        HANDLE hIcon;
        HANDLE hMonitor;
    };
    HANDLE hProcess;
};
using LPSHELLEXECUTEINFOA = SHELLEXECUTEINFOA*;

static_assert(sizeof(SHELLEXECUTEINFOA) == (sizeof(void*) == 4 ? 60 : 112));

// Starts the program lpFile, a Windows path (WindowsPaths.h), as a process of its own that is
// not waited for, in this process's current folder, with lpParameters split into its arguments
// as the system splits a command line. The call returns once the program runs, with TRUE and
// hInstApp greater than 32; when the file is missing or cannot be run, with FALSE, the last
// error (ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ...) and the shell's code for it in
// hInstApp. This machine starts only with the file's default verb, no flags, no folder of its
// own and no error boxes: a request with an lpVerb, an fMask, an lpDirectory or without its
// cbSize fails with ERROR_INVALID_PARAMETER and is left as it was. hwnd and nShow are not
// looked at.
BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA request);
