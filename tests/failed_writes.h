// Writes that fail as they do on a player's machine, for tests of what the game says about them:
// a full disk, and standard error read back where the log cannot be kept.
#pragma once
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <string>

// Every write into a file fails while this lives, as on a full disk. The file size limit stands in
// for the disk: it stops root as well, where a read-only folder would not.
struct FullDisk {
    rlimit before = {};
    void (*signalBefore)(int) = SIG_DFL;
    FullDisk()
    {
        signalBefore = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit none = before;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~FullDisk()
    {
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, signalBefore);
    }
};

// What is written to standard error while this lives, caught in a pipe, which no full disk stops.
struct StandardErrorCapture {
    int saved = -1;
    int ends[2] = {-1, -1};
    std::string caught;
    StandardErrorCapture()
    {
        fflush(stderr);
        if (pipe(ends) != 0) return;
        fcntl(ends[0], F_SETFL, O_NONBLOCK);
        saved = dup(2);
        dup2(ends[1], 2);
    }
    // All caught so far.
    const std::string& Text()
    {
        fflush(stderr);
        char chunk[4096];
        for (ssize_t n; ends[0] >= 0 && (n = read(ends[0], chunk, sizeof chunk)) > 0;) caught.append(chunk, (size_t)n);
        return caught;
    }
    ~StandardErrorCapture()
    {
        fflush(stderr);
        if (saved >= 0) {
            dup2(saved, 2);
            close(saved);
        }
        for (int end : ends)
            if (end >= 0) close(end);
    }
};
