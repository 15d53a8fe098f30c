#include "WinShell.h"

#include "PosixFile.h"
#include "WinErrors.h"
#include "WindowsPaths.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <fcntl.h>
#include <linux/close_range.h>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// What the shell puts in hInstApp: a value above 32 for a start, else its code for the failure.
constexpr std::uintptr_t StartedInstance = 42;
constexpr std::uintptr_t ShellNoResources = 0;
constexpr std::uintptr_t ShellBadFormat = 11;

std::uintptr_t ShellCode(DWORD error)
{
    switch (error) {
    case ERROR_SUCCESS: return StartedInstance;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_ACCESS_DENIED:
    case ERROR_NOT_ENOUGH_MEMORY: return error;
    case ERROR_BAD_EXE_FORMAT: return ShellBadFormat;
    default: return ShellNoResources;
    }
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The system's rules: blanks separate arguments except within double quotes, which group and
// are dropped; inside quotes a doubled quote stands for one and ends the quoted part. Backslashes stand for themselves
// except before a quote: 2n of them and a quote are n backslashes and a grouping quote, 2n+1
// are n backslashes and a plain quote.
std::vector<std::string> CommandLineArguments(std::string_view line)
{
    std::vector<std::string> arguments;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        if (i == line.size())
            return arguments;
        std::string argument;
        bool quoted = false;
        while (i < line.size() && (quoted || !IsBlank(line[i]))) {
            if (line[i] == '\\') {
                const std::size_t first = i;
                while (i < line.size() && line[i] == '\\')
                    ++i;
                const std::size_t backslashes = i - first;
                if (i < line.size() && line[i] == '"') {
                    argument.append(backslashes / 2, '\\');
                    // With an even count the quote groups, at the next turn.
                    if (backslashes % 2 == 1) {
                        argument += '"';
                        ++i;
                    }
                } else {
                    argument.append(backslashes, '\\');
                }
            } else if (line[i] == '"') {
                if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
                    argument += '"';
                    quoted = false;
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                argument += line[i++];
            }
        }
        arguments.push_back(std::move(argument));
    }
}

// In a child of a process that may have threads: system calls alone until the exec.
void TellError(int channel)
{
    const int error = errno;
    [[maybe_unused]] const ssize_t told = ::write(channel, &error, sizeof error);
}

// The started program begins as a fresh process would: no signal ignored or blocked, and only
// the standard streams open.
void StartFresh()
{
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &fallback, nullptr);
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC);
}

// Starts the program in a grandchild, in a session of its own, so that nobody waits for it; the
// exec's error comes back through a pipe that the exec closes.
DWORD StartDetached(const std::string& program, std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int channel[2];
    if (::pipe2(channel, O_CLOEXEC) != 0)
        return SystemErrorCode(errno);
    const FileDescriptor reader(channel[0]);
    FileDescriptor writer(channel[1]);
    const pid_t middle = ::fork();
    if (middle < 0)
        return SystemErrorCode(errno);
    if (middle == 0) {
        ::setsid();
        const pid_t started = ::fork();
        if (started == 0) {
            StartFresh();
            ::execv(program.c_str(), argv.data());
        }
        if (started <= 0)
            TellError(writer.Get());
        ::_exit(0);
    }
    writer.Close();
    int error = 0;
    ssize_t got = 0;
    do
        got = ::read(reader.Get(), &error, sizeof error);
    while (got < 0 && errno == EINTR);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    return got == static_cast<ssize_t>(sizeof error) ? SystemErrorCode(error) : ERROR_SUCCESS;
}

} // namespace

BOOL ShellExecuteExA(LPSHELLEXECUTEINFOA request)
{
    if (!request || request->cbSize != sizeof(SHELLEXECUTEINFOA) || request->fMask != 0 || request->lpVerb ||
        request->lpDirectory || !request->lpFile) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string program = HostPath(request->lpFile);
    std::vector<std::string> arguments = CommandLineArguments(request->lpParameters ? request->lpParameters : "");
    arguments.insert(arguments.begin(), program);
    const DWORD error = StartDetached(program, arguments);
    request->hInstApp = reinterpret_cast<HINSTANCE>(ShellCode(error));
    if (error != ERROR_SUCCESS) {
        SetLastError(error);
        return FALSE;
    }
    return TRUE;
}
