/*
 * Gathers a link's target and working folder through two COM interfaces of one reference-counted
 * object, then saves them as a file. The setters only fill the contents that Save turns into
 * bytes, so they have to be called before it. File errors come back as HRESULTs made from system
 * error codes.
 */
#include "ShellLinkObject.h"

#include "ComInterfaces.h"
#include "WinErrors.h"
#include "WindowsPaths.h"
#include "LinkHostFiles.h"
#include "PosixFile.h"
#include "WideChars.h"

#include <cerrno>
#include <fcntl.h>

namespace {

// Writes the whole file or, when that fails, leaves none; the system error code.
DWORD WriteLinkFile(const std::string& path, const std::string& bytes)
{
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    // A file that is being created is missing only when its folder is.
    if (file.Get() < 0)
        return errno == ENOENT ? ERROR_PATH_NOT_FOUND : SystemErrorCode(errno);
    // The guard starts only once the open has succeeded; a return before Keep leaves it to remove
    // the partial file.
    TemporaryFile unfinished(path);
    if (!WriteAll(file.Get(), bytes) || !file.Close())
        return SystemErrorCode(errno);
    unfinished.Keep();
    return ERROR_SUCCESS;
}

class ShellLink final : public IShellLinkA, public IPersistFile {
public:
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override
    {
        if (!ppvObject)
            return E_POINTER;
        if (riid == IID_IShellLinkA)
            *ppvObject = static_cast<IShellLinkA*>(this);
        else if (riid == IID_IPersistFile)
            *ppvObject = static_cast<IPersistFile*>(this);
        else {
            *ppvObject = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }

    ULONG AddRef() override { return ++references_; }

    ULONG Release() override
    {
        const ULONG left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

    HRESULT SetWorkingDirectory(LPCSTR pszDir) override
    {
        if (!pszDir)
            return E_INVALIDARG;
        link_.WorkingDirectory = pszDir;
        return S_OK;
    }

    HRESULT SetPath(LPCSTR pszFile) override
    {
        if (!pszFile)
            return E_INVALIDARG;
        link_.TargetPath = pszFile;
        // The target's data is taken now, not at Save, so later changes of the target are not
        // recorded.
        link_.Target = ReadLinkTargetData(link_.TargetPath);
        return S_OK;
    }

    HRESULT Save(LPCOLESTR pszFileName, BOOL) override
    {
        if (!pszFileName)
            return E_INVALIDARG;
        const std::string name = WideCharToString(pszFileName);
        if (name.size() >= static_cast<std::size_t>(MAX_PATH))
            return ResultOf(ERROR_FILENAME_EXCED_RANGE);
        // Built before the file is opened, so contents that cannot be written leave an existing
        // link file as it was.
        const std::optional<std::string> bytes = ShellLinkFileBytes(link_);
        if (!bytes)
            return E_FAIL;
        return ResultOf(WriteLinkFile(HostPath(name), *bytes));
    }

private:
    ~ShellLink() = default;

    static HRESULT ResultOf(DWORD error)
    {
        if (error != ERROR_SUCCESS)
            SetLastError(error);
        // ERROR_SUCCESS (0) becomes S_OK; 206 becomes 0x800700CE.
        return HRESULT_FROM_WIN32(error);
    }

    ULONG references_ = 0;
    ShellLinkContents link_;
};

} // namespace

HRESULT CreateShellLinkInstance(REFIID riid, void** ppv)
{
    auto* link = new ShellLink;
    // This reference holds the object during the query: a success counts 1, 2, 1 and leaves the
    // caller's, while a refusal counts 1, 0 and deletes the object.
    link->AddRef();
    const HRESULT result = link->QueryInterface(riid, ppv);
    link->Release();
    return result;
}
