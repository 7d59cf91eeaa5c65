// A step of a test run as a second program would run it: in a process of its own.
#pragma once
#include <sys/wait.h>
#include <unistd.h>
#include <cstdio>

// Runs the step in a child process, as a second program would, and gives its exit status
// (-1 when it did not exit by itself). The child ends with _exit: its copy of the test program's
// results and clean-up are the parent's.
template <typename Step> int ExitStatusOfChild(Step step)
{
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int status = step();
        fflush(stdout);
        fflush(stderr);
        _exit(status);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}
