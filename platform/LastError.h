#pragma once

#include "ComTypes.h"

// The calling thread's last system error code, which a failing call sets and a succeeding call
// as a rule leaves as it was; 0 in a new thread.
DWORD GetLastError();
void SetLastError(DWORD error);

inline constexpr DWORD ERROR_SUCCESS = 0;
inline constexpr DWORD ERROR_PATH_NOT_FOUND = 3;
inline constexpr DWORD ERROR_ACCESS_DENIED = 5;
inline constexpr DWORD ERROR_GEN_FAILURE = 31;
inline constexpr DWORD ERROR_DISK_FULL = 112;
inline constexpr DWORD ERROR_FILENAME_EXCED_RANGE = 206;

// The system error code for what this machine's file calls report in errno.
DWORD Win32ErrorFromErrno(int error);
