#pragma once

#include <cstdint>

// The Windows type names of the calls that follow the system's own, so that code written
// against them builds unchanged against the system's headers.
using BOOL = int;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using LPSTR = char*;
using LPCSTR = const char*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// The system's default sound, for a beep, and the box of OK alone.
inline constexpr UINT MB_OK = 0;
