// The input-output codes of the system's errors (errno).
#include "Exceptions.h"

#include <cerrno>

// An error not listed comes back as its own errno value.
int WriteInOutCode(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENAMETOOLONG:
    case EINVAL: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 101;
    default: return error;
    }
}

// Differs from writing only for ENOENT, which gives 2 here and 3 there.
int ReadInOutCode(int error)
{
    return error == ENOENT ? 2 : WriteInOutCode(error);
}
