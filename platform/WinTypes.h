#pragma once

#include <cstdint>

// The Windows type names of the calls that follow the system's own, so that code written
// against them builds unchanged against the system's headers.
using BOOL = int;
using BYTE = unsigned char;
using UINT = unsigned int;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using DWORD = std::uint32_t;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using LPVOID = void*;
using LPSTR = char*;
using LPCSTR = const char*;

// Handles: pointers to types that only the calls that hand them out know.
using HANDLE = void*;
using HWND = struct HWND__*;
using HINSTANCE = struct HINSTANCE__*;
using HKEY = struct HKEY__*;
using PHKEY = HKEY*;

inline constexpr BOOL FALSE = 0;
inline constexpr BOOL TRUE = 1;

// The system's default sound, for a beep, and the box of OK alone.
inline constexpr UINT MB_OK = 0;
