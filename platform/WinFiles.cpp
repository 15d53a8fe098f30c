/*
 * Reports folders and copies files for callers that use Windows paths, on top of POSIX calls.
 * Paths are turned into host paths on the way in and into Windows paths on the way out. A copy is
 * built under a temporary name in the target's folder and takes the target's name only after its
 * bytes are synced. The copy helpers return error codes, which the outer call stores as the last
 * error.
 */
#include "WinFiles.h"

#include "PosixFile.h"
#include "WinErrors.h"
#include "WindowsPaths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

// With a buffer, a result below size means the text was copied. A text of 10 characters needs a
// size of 11: size 11 copies it and returns 10, while size 10 copies nothing and returns 11.
DWORD ReportText(const std::string& text, LPSTR buffer, DWORD size)
{
    if (buffer && text.size() < size) {
        std::memcpy(buffer, text.c_str(), text.size() + 1);
        return static_cast<DWORD>(text.size());
    }
    return static_cast<DWORD>(text.size() + 1);
}

// Where the target cannot be made, a missing name is that of its folder.
DWORD TargetErrorCode(int error)
{
    return error == ENOENT ? ERROR_PATH_NOT_FOUND : SystemErrorCode(error);
}

// The root keeps its slash: "/a" gives "/", "/x/a" gives "/x", and a bare "a" gives ".".
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return path.substr(0, slash == 0 ? 1 : slash);
}

// A failed creation shows as a negative descriptor in File, with Path holding the last name tried.
struct NewFile {
    FileDescriptor File;
    std::string Path;
};

// A new file in the folder of Path under a name no other file has, with the permission bits
// Mode less the process's mask.
NewFile CreateFileBeside(const std::string& path, mode_t mode)
{
    const std::string folder = FolderOf(path);
    std::random_device random;
    for (int attempt = 0;; ++attempt) {
        NewFile created{FileDescriptor(), folder + "/.copy-" + std::to_string(random())};
        created.File = FileDescriptor(::open(created.Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        // Only a name already taken is tried again, for 101 tries at most; another error, such as
        // a missing folder, would come back under a new name too.
        if (created.File.Get() >= 0 || errno != EEXIST || attempt == 100)
            return created;
    }
}

DWORD CopyContents(int from, int to)
{
    std::vector<char> buffer(65536);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        // A signal may interrupt the read before it delivers a byte, which is no failure of the
        // file.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return SystemErrorCode(errno);
        if (got == 0)
            return ERROR_SUCCESS;
        if (!WriteAll(to, std::string_view(buffer.data(), static_cast<std::size_t>(got))))
            return TargetErrorCode(errno);
    }
}

DWORD CopyWholeFile(const std::string& source, const std::string& target, bool failIfExists)
{
    const FileDescriptor from(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (from.Get() < 0 || ::fstat(from.Get(), &info) != 0)
        return SystemErrorCode(errno);
    // Opening a folder for reading succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode))
        return ERROR_ACCESS_DENIED;
    // A target that may not be written is read-only, which a copy does not replace.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES)
        return ERROR_ACCESS_DENIED;
    // Staying in the target's folder keeps both names on one file system, as link and rename
    // require. The mask drops the set-user-ID, set-group-ID and sticky bits.
    NewFile copy = CreateFileBeside(target, info.st_mode & 0777);
    if (copy.File.Get() < 0)
        return TargetErrorCode(errno);
    TemporaryFile written(copy.Path);
    if (const DWORD code = CopyContents(from.Get(), copy.File.Get()))
        return code;
    // The sync comes before the new name is given, so that a crash does not leave the target's
    // name on unwritten data. Closing is checked too, as some file systems report a failed write
    // only then.
    if (::fdatasync(copy.File.Get()) != 0 || !copy.File.Close())
        return TargetErrorCode(errno);
    // Linking the copy under the target's name fails where a target exists; the copy's own
    // name goes either way.
    if (failIfExists)
        return ::link(copy.Path.c_str(), target.c_str()) == 0 ? ERROR_SUCCESS : TargetErrorCode(errno);
    if (::rename(copy.Path.c_str(), target.c_str()) != 0)
        return TargetErrorCode(errno);
    // The rename has used up the temporary name, so there is nothing left to remove.
    written.Keep();
    return ERROR_SUCCESS;
}

} // namespace

UINT GetWindowsDirectoryA(LPSTR buffer, UINT size)
{
    return ReportText(WindowsFolder, buffer, size);
}

DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer)
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    if (error) {
        SetLastError(SystemErrorCode(error.value()));
        return 0;
    }
    return ReportText(WindowsPath(folder.string()), buffer, size);
}

DWORD GetModuleFileNameA(void*, LPSTR buffer, DWORD size)
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        SetLastError(SystemErrorCode(error.value()));
        return 0;
    }
    return ReportText(WindowsPath(program.string()), buffer, size);
}

BOOL CopyFileA(LPCSTR existingFileName, LPCSTR newFileName, BOOL failIfExists)
{
    // Null paths are caught first, because HostPath takes a std::string, which cannot be built
    // from null.
    const DWORD code = existingFileName && newFileName
                           ? CopyWholeFile(HostPath(existingFileName), HostPath(newFileName), failIfExists != FALSE)
                           : ERROR_INVALID_PARAMETER;
    if (code != ERROR_SUCCESS) {
        SetLastError(code);
        return FALSE;
    }
    return TRUE;
}
