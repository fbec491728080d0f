/*
 * Forks; only the child runs the body and ends through _exit, while the parent waits and returns
 * the child's exit code or -1.
 */
#include "support/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

int ExitCodeOfChild(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}
