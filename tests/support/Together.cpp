/*
 * Forks the children one after another and holds each at a read on a shared pipe. When the parent
 * closes the write end they all go on, and their exit statuses are collected in the order of their
 * numbers.
 */
#include "Together.h"

#include <sys/wait.h>
#include <unistd.h>

std::vector<int> RunTogether(int programs, const std::function<int(int program)>& work)
{
    std::vector<int> statuses(static_cast<std::size_t>(programs), -1);
    int start[2];
    if (pipe(start) != 0)
        return statuses;
    std::vector<pid_t> children;
    for (int program = 0; program < programs; ++program) {
        const pid_t child = fork();
        if (child == 0) {
            // The child's own copy of the write end has to go, or its read would never see the end
            // of the pipe.
            close(start[1]);
            // Blocks until the parent closes its end.
            char byte;
            (void)!read(start[0], &byte, 1);
            int status = 1;
            try {
                status = work(program);
            } catch (...) {
            }
            // _exit skips the exit handlers and the stream buffers copied from the parent.
            _exit(status);
        }
        children.push_back(child);
    }
    close(start[0]);
    close(start[1]);
    for (std::size_t i = 0; i < children.size(); ++i) {
        int status = 0;
        if (children[i] > 0 && waitpid(children[i], &status, 0) == children[i] && WIFEXITED(status))
            statuses[i] = WEXITSTATUS(status);
    }
    return statuses;
}
