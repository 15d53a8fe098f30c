#pragma once

// The Win32 calls and types that code written for the system uses (the launcher, the shell
// links): on Windows the system's own headers, elsewhere this machine's stand-ins of the same
// names. This is the one place where the build's system chooses declarations; the stand-ins'
// definitions and the Windows backends are chosen by the build's list of sources.
#ifdef _WIN32
// The registry object's header first: from the system's headers on, its names of the
// predefined keys are the system's handles.
#include "Registry.h"

#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
#else
#include "Com.h"
#include "WinDebug.h"
#include "WinErrors.h"
#include "WinFiles.h"
#include "WinProgram.h"
#include "WinRegistry.h"
#include "WinShell.h"
#include "WinUser.h"
#endif
