/*
 * Creates, removes and tests folders through POSIX calls on the path that HostPath returns, and
 * translates errno into result codes.
 */
#include "Folders.h"

#include "Exceptions.h"
#include "WinErrors.h"
#include "WindowsPaths.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool ParentIsFolder(const std::string& path)
{
    // "/a/b" gives the parent "/a", "/a" gives "/", and a name without a slash gives the current
    // folder.
    const std::size_t slash = path.find_last_of('/');
    const std::string parent = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    struct stat info {};
    return ::stat(parent.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

} // namespace

int CreateFolder(const std::string& path)
{
    if (::mkdir(HostPath(path).c_str(), 0777) == 0)
        return 0;
    return errno == EEXIST ? static_cast<int>(ERROR_ALREADY_EXISTS) : WriteInOutCode(errno);
}

int RemoveFolder(const std::string& path)
{
    const std::string host = HostPath(path);
    if (::rmdir(host.c_str()) == 0)
        return 0;
    // Saved first, since the stat in ParentIsFolder can overwrite errno.
    const int error = errno;
    switch (error) {
    case ENOTEMPTY:
    case EEXIST: return ERROR_DIR_NOT_EMPTY;
    case ENOENT:
    case ENOTDIR:
        // rmdir reports ENOENT for a missing folder and a missing parent alike; looking up the
        // parent tells 2 from 3.
        if (!ParentIsFolder(host))
            return ERROR_PATH_NOT_FOUND;
        return error == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_DIRECTORY;
    default: return WriteInOutCode(error);
    }
}

bool FileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(HostPath(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    // With an error code, a path that does not exist gives false instead of an exception.
    std::error_code error;
    return std::filesystem::equivalent(HostPath(a), HostPath(b), error) && !error;
}
