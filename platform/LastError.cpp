/*
 * Keeps one error code per thread, so threads do not overwrite each other's, and maps errno values
 * to such codes.
 */
#include "LastError.h"

#include <cerrno>

namespace {

thread_local DWORD LastErrorOfThread = ERROR_SUCCESS;

} // namespace

DWORD GetLastError()
{
    return LastErrorOfThread;
}

void SetLastError(DWORD error)
{
    LastErrorOfThread = error;
}

// Only translates; the caller must pass the result to SetLastError to record it.
DWORD Win32ErrorFromErrno(int error)
{
    switch (error) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case ENAMETOOLONG: return ERROR_FILENAME_EXCED_RANGE;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ERROR_DISK_FULL;
    default: return ERROR_GEN_FAILURE;
    }
}
