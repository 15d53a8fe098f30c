#include "Unprivileged.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <grp.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr uid_t NobodyId = 65534;

std::string RunCaught(const std::function<std::string()>& work)
{
    try {
        return work();
    } catch (const std::exception& error) {
        return std::string("exception: ") + error.what();
    } catch (...) {
        return "exception of unknown type";
    }
}

std::string DropToNobody(const std::string& folder)
{
    if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0)
        return std::string("cannot take the ids of nobody: ") + std::strerror(errno);
    // Changing ids makes the process undumpable, which shuts the sanitizers out of /proc/self.
    prctl(PR_SET_DUMPABLE, 1);
    if (access(folder.c_str(), X_OK) != 0)
        return "nobody cannot reach " + folder + ": " + std::strerror(errno);
    return {};
}

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return;
        done += static_cast<std::size_t>(wrote);
    }
}

std::string ReadAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return text;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

std::string RunUnprivileged(const std::string& folder, const std::function<std::string()>& work)
{
    if (geteuid() != 0)
        return RunCaught(work);

    int channel[2];
    if (pipe(channel) != 0)
        return std::string("no pipe: ") + std::strerror(errno);
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        return std::string("no child process: ") + std::strerror(errno);
    }
    if (child == 0) {
        close(channel[0]);
        std::string outcome = DropToNobody(folder);
        if (outcome.empty())
            outcome = RunCaught(work);
        WriteAll(channel[1], outcome);
        // Neither the parent's exit handlers nor the leak check belong to this copy.
        _exit(0);
    }
    close(channel[1]);
    std::string outcome = ReadAll(channel[0]);
    close(channel[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status))
        outcome += "\n(the child process ended by signal " + std::to_string(WTERMSIG(status)) + ")";
    else if (WEXITSTATUS(status) != 0)
        outcome += "\n(the child process ended with code " + std::to_string(WEXITSTATUS(status)) + ")";
    return outcome;
}

FolderMode::FolderMode(std::string folder, mode_t mode) : folder_(std::move(folder))
{
    struct stat info {};
    if (stat(folder_.c_str(), &info) == 0)
        saved_ = info.st_mode & 07777;
    chmod(folder_.c_str(), mode);
}

FolderMode::~FolderMode()
{
    chmod(folder_.c_str(), saved_);
}
