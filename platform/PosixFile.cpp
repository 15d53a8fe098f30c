/*
 * Closes descriptors and removes unkept files in destructors, and repeats write calls until a
 * buffer is out.
 */
#include "PosixFile.h"

#include <cerrno>
#include <unistd.h>

FileDescriptor::~FileDescriptor()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FileDescriptor::Close()
{
    // Clears the member before the result is known, so the destructor cannot close the same number
    // again.
    return ::close(std::exchange(fd_, -1)) == 0;
}

TemporaryFile::~TemporaryFile()
{
    if (!kept_)
        ::unlink(path_.c_str());
}

bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote < 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}
