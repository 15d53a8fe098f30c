/*
 * Creates Windows shortcuts through the shell's COM objects, with helpers for errors and file
 * names. CreateShellLink fills in a link object, then saves it through the object's IPersistFile
 * interface. InitShellLinkUtil has to run before it on the same thread, and DoneShellLinkUtil
 * after the last link.
 */
#include "ShellLinkUtil.h"

#include "platform/WideChars.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// One reference to an interface, released when it goes.
template <typename Interface>
class InterfaceReference {
public:
    // Takes over the caller's reference without AddRef, so the one Release in the destructor
    // balances it.
    explicit InterfaceReference(Interface* pointer = nullptr) : pointer_(pointer) {}
    ~InterfaceReference()
    {
        if (pointer_)
            pointer_->Release();
    }
    InterfaceReference(const InterfaceReference&) = delete;
    InterfaceReference& operator=(const InterfaceReference&) = delete;

    Interface* operator->() const { return pointer_; }
    void** Out() { return reinterpret_cast<void**>(&pointer_); }

private:
    Interface* pointer_;
};

std::string UpperHex(unsigned long value)
{
    // Two digits for each byte and the NUL: 9 characters for a 4-byte value.
    char digits[2 * sizeof value + 1];
    std::snprintf(digits, sizeof digits, "%lX", value);
    return digits;
}

} // namespace

std::string CreateShellLink(const std::string& target, const std::string& workFolder, const std::string& folder)
{
    InterfaceReference<IShellLinkA> shellLink(CreateShellLinkObject());
    InterfaceReference<IPersistFile> persistFile;
    CheckOleResult(shellLink->QueryInterface(IID_IPersistFile, persistFile.Out()));
    CheckOleResult(shellLink->SetWorkingDirectory(workFolder.c_str()));
    CheckOleResult(shellLink->SetPath(target.c_str()));
    // The parts are joined as they are, so the folder must end in "\", as StartMenuDir and
    // DesktopDir do.
    const std::string linkPath = folder + ReplaceFileExt(target, "lnk");
    WCHAR linkName[MAX_PATH];
    StringToWideChar(linkPath, linkName, MAX_PATH);
    persistFile->Save(linkName, TRUE);
    return linkPath;
}

IShellLinkA* CreateShellLinkObject()
{
    IShellLinkA* shellLink = nullptr;
    CheckOleResult(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&shellLink)));
    return shellLink;
}

void CheckOleResult(HRESULT result)
{
    // Success codes other than S_OK, such as S_FALSE, raise as well.
    if (result == S_OK)
        return;
    // Read before the message is built, since other calls could change it.
    const unsigned long lastError = GetLastError();
    throw EShellOleError("OLE function call failed. HResult is $" + UpperHex(static_cast<std::uint32_t>(result)) +
                         ". GetLastError is $" + UpperHex(lastError));
}

std::string ReplaceFileExt(const std::string& path, const std::string& newExt)
{
    // Positions count from 1, so the last separator's position is also the index just after it: 9
    // in "C:\Orvik\Help.txt", which leaves "Help.txt". With no separator it is 0 and the whole
    // text stays. The dot is then at 5, 4 characters remain, and the result is "Help.lnk" without
    // a folder.
    const int nameStart = std::max(LastPos("\\", path), LastPos(":", path));
    std::string name = path.substr(static_cast<std::size_t>(nameStart));
    if (const int dot = LastPos(".", name); dot > 0)
        name.resize(static_cast<std::size_t>(dot - 1));
    return name + "." + newExt;
}

int LastPos(const std::string& sub, const std::string& s)
{
    const char* found = StrLastPos(s.c_str(), sub.c_str());
    return found ? static_cast<int>(found - s.c_str()) + 1 : 0;
}

const char* StrLastPos(const char* str, const char* subStr)
{
    if (!str || !subStr)
        return nullptr;
    const std::size_t strLength = std::strlen(str);
    const std::size_t subLength = std::strlen(subStr);
    // A longer subStr must end here, or the subtraction below would wrap around.
    if (subLength == 0 || subLength > strLength)
        return nullptr;
    // Goes backwards from the last place where subStr fits: "ab" in "ababa" is tried at index 3,
    // then found at 2. The test against str comes before the step, so the pointer stays inside the
    // text.
    for (const char* candidate = str + (strLength - subLength);; --candidate) {
        if (std::strncmp(candidate, subStr, subLength) == 0)
            return candidate;
        if (candidate == str)
            return nullptr;
    }
}

void InitShellLinkUtil()
{
    OleInitialize(nullptr);
}

void DoneShellLinkUtil()
{
    OleUninitialize();
}
