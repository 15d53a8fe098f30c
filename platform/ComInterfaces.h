#pragma once

#include "ComTypes.h"

// The interfaces and identifiers of the shell-link class.

// The base of every interface. An object lives until the last reference to any of its
// interfaces is released.
struct IUnknown {
    // S_OK and the interface, with a reference added, or E_NOINTERFACE and nullptr.
    virtual HRESULT QueryInterface(REFIID riid, void** ppvObject) = 0;
    // The count of references after the change.
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;
};

// A shortcut to a file, with 8-bit texts.
struct IShellLinkA : IUnknown {
    virtual HRESULT SetWorkingDirectory(LPCSTR pszDir) = 0;
    // Takes the target and what the system knows of it: attributes, times and size.
    virtual HRESULT SetPath(LPCSTR pszFile) = 0;

protected:
    ~IShellLinkA() = default;
};

struct IPersistFile : IUnknown {
    // Writes the object to the named file; fRemember makes that file the object's own.
    virtual HRESULT Save(LPCOLESTR pszFileName, BOOL fRemember) = 0;

protected:
    ~IPersistFile() = default;
};

inline constexpr CLSID CLSID_ShellLink = {0x00021401, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IShellLinkA = {0x000214EE, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistFile = {0x0000010B, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
