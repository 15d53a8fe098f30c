#pragma once

#include "WinTypes.h"

#include <cstdint>

// The system's base types and result codes as the shell-link calls use them, with the sizes
// and values the system gives them.
// A UTF-16 code unit.
using WCHAR = char16_t;
using OLECHAR = WCHAR;
using LPCOLESTR = const OLECHAR*;

// Characters of the longest path, its terminating NUL included.
inline constexpr int MAX_PATH = 260;

// A file's attributes as the system reports them.
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x01;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_ARCHIVE = 0x20;

// A 32-bit result: 0 and other values with the top bit clear are successes, the rest failures.
using HRESULT = std::int32_t;

constexpr HRESULT HResult(std::uint32_t bits)
{
    return static_cast<HRESULT>(bits);
}

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOINTERFACE = HResult(0x80004002);
inline constexpr HRESULT E_POINTER = HResult(0x80004003);
inline constexpr HRESULT E_FAIL = HResult(0x80004005);
inline constexpr HRESULT E_INVALIDARG = HResult(0x80070057);
inline constexpr HRESULT CLASS_E_NOAGGREGATION = HResult(0x80040110);
inline constexpr HRESULT REGDB_E_CLASSNOTREG = HResult(0x80040154);
inline constexpr HRESULT CO_E_NOTINITIALIZED = HResult(0x800401F0);

// A system error code as a result: facility 7 (Win32) with the failure bit. 0, and a code
// that is a failure result already, stay as they are.
constexpr HRESULT HRESULT_FROM_WIN32(DWORD error)
{
    return static_cast<HRESULT>(error) <= 0 ? static_cast<HRESULT>(error) : HResult((error & 0xFFFF) | 0x80070000);
}

struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
