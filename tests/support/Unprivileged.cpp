/*
 * Runs work under ids that folder permissions bind, and sets a folder's mode for a scope. Without
 * root the work runs in this process; as root a child gives up its ids, so the parent keeps its
 * own.
 */
#include "Unprivileged.h"

#include "ChildProcess.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr uid_t NobodyId = 65534;

std::string DropToNobody(const std::string& folder)
{
    // The order counts: after setuid the process could no longer change its groups or its group
    // id.
    if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
        return std::string("cannot take the ids of nobody: ") + std::strerror(errno);
    // Changing ids makes the process undumpable, which shuts the sanitizers out of /proc/self.
    prctl(PR_SET_DUMPABLE, 1);
    // access checks with the real user id, which setuid called by root has changed too.
    if (access(folder.c_str(), X_OK) != 0)
        return "nobody cannot reach " + folder + ": " + std::strerror(errno);
    return {};
}

} // namespace

std::string RunUnprivileged(const std::string& folder, const std::function<std::string()>& work)
{
    if (geteuid() != 0)
        return RunCaught(work);
    return RunInChildProcess([&] {
        const std::string refused = DropToNobody(folder);
        return refused.empty() ? work() : refused;
    });
}

FolderMode::FolderMode(std::string folder, mode_t mode) : folder_(std::move(folder))
{
    struct stat info {};
    // If stat fails, saved_ stays 0700 and the destructor applies that.
    if (stat(folder_.c_str(), &info) == 0)
        saved_ = info.st_mode & 07777;
    chmod(folder_.c_str(), mode);
}

FolderMode::~FolderMode()
{
    chmod(folder_.c_str(), saved_);
}
