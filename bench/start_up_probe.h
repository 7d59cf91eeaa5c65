// The start-up benchmark times fresh processes of the benchmark program itself: started with this
// switch and the number of a pipe's write end, the program starts the game, runs its first frame,
// reports into the pipe and ends, instead of running benchmarks.
#pragma once

inline const char* const StartUpProbeSwitch = "--start-up-probe";

// What the probe writes into the pipe: the machine's monotonic clock (µs) when it began, when the
// game had started and when its first frame was done; the kit's own split of the start (µs); the
// CPU time of every thread (µs) when the game had started and at the end of its first frame; its
// resident memory (MB) and its minor page faults by then; the pictures still waiting for their
// upload, which the idle time of the frames after it takes on; the pictures and sounds the start
// named to be read while the kit made its window, and how many of them their loads took.
struct StartUpProbeReport {
    double entered, started, firstFrame;
    double kitStart, pictureLoads;
    double startedCpu, cpu;
    double residentMb, pageFaults;
    double picturesWaiting;
    double filesNamed, filesReadAhead;
};

// The program's exit status.
int RunStartUpProbe(const char* writeEnd);
