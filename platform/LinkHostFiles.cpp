/*
 * Reads a file's attributes, times and size with one statx call and converts them to the Windows
 * forms.
 */
#include "LinkHostFiles.h"

#include "ComTypes.h"
#include "WindowsPaths.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>

namespace {

// 1601-01-01 to 1970-01-01, in seconds.
constexpr std::int64_t FileTimeEpochOffset = 11644473600;

// Counts steps of 100 nanoseconds from 1601: one second past the start of 1970 gives
// 116444736010000000. Times before 1601 give 0.
std::uint64_t FileTime(const statx_timestamp& time)
{
    const std::int64_t seconds = time.tv_sec + FileTimeEpochOffset;
    if (seconds < 0)
        return 0;
    return static_cast<std::uint64_t>(seconds) * 10'000'000 + time.tv_nsec / 100;
}

} // namespace

LinkTargetData ReadLinkTargetData(const std::string& windowsPath)
{
    struct statx info {};
    // On failure the caller gets an empty result and no error code.
    if (::statx(AT_FDCWD, HostPath(windowsPath).c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        return {};
    LinkTargetData target;
    target.Attributes = S_ISDIR(info.stx_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_ARCHIVE;
    // Looks at the owner's write bit alone, not at whether the current user may write.
    if ((info.stx_mode & S_IWUSR) == 0)
        target.Attributes |= FILE_ATTRIBUTE_READONLY;
    // A file system that keeps no birth time gives the time of the last status change.
    target.CreationTime = FileTime((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime);
    target.AccessTime = FileTime(info.stx_atime);
    target.WriteTime = FileTime(info.stx_mtime);
    target.Size = S_ISDIR(info.stx_mode) ? 0 : info.stx_size;
    return target;
}
