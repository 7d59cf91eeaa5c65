// A watchdog for tests that put named pipes where the game expects files. An open or read that
// waited on such a pipe would hang the test run; past its time the watchdog marks the test late
// and from then on keeps opening the pipes for writing, which lets every open waiting on them go
// on and every read waiting on them end, so the test fails instead of hanging.
#pragma once
#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <ctime>
#include <string>
#include <thread>
#include <vector>

struct PipeWatchdog {
    std::vector<std::string> pipes;   // absolute paths
    std::atomic<bool> done{false}, late{false};
    std::thread thread;

    void Start(std::vector<std::string> watched, double seconds)
    {
        pipes = std::move(watched);
        done = false;
        late = false;
        thread = std::thread([this, seconds] {
            double deadline = Now() + seconds;
            while (!done) {
                if (Now() >= deadline) {
                    late = true;
                    for (const std::string& pipe : pipes) {
                        int fd = open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                        if (fd >= 0) close(fd);
                    }
                }
                usleep(10000);
            }
        });
    }
    static double Now()
    {
        timespec t;
        clock_gettime(CLOCK_MONOTONIC, &t);
        return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
    }
    // True when the work ended before the watchdog had to step in.
    bool Finish()
    {
        done = true;
        thread.join();
        return !late;
    }
};
