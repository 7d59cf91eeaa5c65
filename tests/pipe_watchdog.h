// A watchdog for tests that put named pipes where the game expects files. An open or read that
// waited on such a pipe would hang the test run; past its time the watchdog marks the test late
// and from then on keeps opening the pipes for writing, which lets every open waiting on them go
// on and every read waiting on them end, so the test fails instead of hanging. Its time is one
// that only a hang comes to: the work it watches takes milliseconds, and a loaded machine must
// not make it late.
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

    static constexpr double HangSeconds = 120;

    void Start(std::vector<std::string> watched)
    {
        pipes = std::move(watched);
        done = false;
        late = false;
        thread = std::thread([this] {
            double deadline = Now() + HangSeconds;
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
