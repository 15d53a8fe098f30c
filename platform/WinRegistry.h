#pragma once

#include "Registry.h"
#include "WinTypes.h"

// The Win32 registry calls over the registry's store (Registry.h), on the handles of the
// predefined keys (HKEY_LOCAL_MACHINE and the others) and of the keys they open. They return
// a system error code (WinErrors.h). Key and value names are matched without regard to case.

using REGSAM = DWORD;
inline constexpr REGSAM KEY_READ = 0x20019;

// Opens the subkey of Key (Key itself when SubKey is null or empty); ERROR_FILE_NOT_FOUND
// when there is no such key, and Result is then null. The hive files know no access rights
// and no links, so Access and Options change nothing. A key's handle lasts as long as the
// process.
LONG RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD options, REGSAM access, PHKEY result);

// A value of the key (its default value when Name is null or empty): its type into Type, its
// bytes as stored into Data, their count into DataSize, each where given. ERROR_FILE_NOT_FOUND
// when there is no such value; ERROR_MORE_DATA, with the size needed and Data left as it
// was, when the bytes do not fit in DataSize. Reserved is null.
LONG RegQueryValueExA(HKEY key, LPCSTR name, LPDWORD reserved, LPDWORD type, LPBYTE data, LPDWORD dataSize);
