/*
 * Runs a piece of work in a forked child and brings its text back through a pipe, so that a crash,
 * an exit or a changed process limit stays out of the test process. The child turns exceptions
 * into text, writes the outcome and leaves; the parent reads to the end, collects the child and
 * appends how it ended if that was not normal.
 */
#include "ChildProcess.h"

#include "platform/ProcessSetup.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <sys/wait.h>
#include <unistd.h>

namespace {

void WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        // A write may take only part of the text or be interrupted by a signal, so the loop
        // continues from what has been written.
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

std::string RunInChildProcess(const std::function<std::string()>& work)
{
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
        WriteAll(channel[1], RunCaught(work));
        // Neither the parent's exit handlers nor the leak check belong to this copy.
        _exit(0);
    }
    // The parent's own copy of the writing end has to be closed first, or ReadAll would never see
    // the end of the pipe.
    close(channel[1]);
    // Reading comes before waiting: a child whose outcome overfills the pipe blocks until someone
    // reads, and would never end.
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

std::string RunWithFileSizeLimit(rlim_t bytes, const std::function<std::string()>& work)
{
    return RunInChildProcess([&] {
        // An ignored signal would stay ignored from the test's own parents.
        std::signal(SIGXFSZ, SIG_DFL);
        // Runs after the signal is reset and before the limit is set, so it starts from the
        // default disposition and is not itself limited.
        SetUpProcess();
        rlimit limit {};
        getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit changes; the hard limit is kept as getrlimit found it. Both belong
        // to the child alone.
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return std::string("cannot limit the file size: ") + std::strerror(errno);
        return work();
    });
}
