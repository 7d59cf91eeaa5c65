// What every benchmark of a goal shares: the thread's and the process's CPU clocks (the wall clock
// is support/wall_clock.h), the unit of the drawing goals, and a ratio measured side by side
// several times, printed as its median, min and max.
#pragma once
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

constexpr double FrameBudgetMicroseconds = 1e6 / 60;   // one frame at 60 per second
constexpr double LogicGoalMicroseconds = 1000;          // a boss fight's whole logic in a frame

double BenchThreadCpuMicroseconds();    // the calling thread only
double BenchProcessCpuMicroseconds();   // every thread of the process

double MedianOf(std::vector<double> values);
// Counters name_median, name_min and name_max.
void ReportRatio(benchmark::State& state, const char* name, const std::vector<double>& ratios);
// Frame times of a logic bench (µs, any order): counters median_us, p99_us, worst_us and their
// shares of the 1 ms a boss fight's whole logic may take, median and worst frame alike; a median
// over it marks the case as failed in its label (true then).
bool ReportLogicFrames(benchmark::State& state, std::vector<double> times);

// A busy frame's whole logic, its draw calls' CPU side included, on the main thread.
constexpr double WorstFrameGoalMicroseconds = 500;
// The main thread's CPU per frame of a scene played several times from its start: the first run
// meets every first use (allocations, pictures, programs), the later ones give the steady cost,
// each frame's least over them (the machine's load seldom lifts a frame in every run).
// Beside each frame's CPU, what tells its cause when it is slow: the page faults the thread took in
// it (each a first write to a page of memory, from tens of microseconds to milliseconds on a
// virtual machine: the game's first uses) and the times it was put off its core (the machine's
// other load, whose host time the thread's CPU clock may carry too).
struct FrameSample {
    double cpu = 0, faults = 0, preempted = 0;
};
struct FrameSampleStart {
    double cpu;
    long faults, preempted;
};
FrameSampleStart StartFrameSample();
FrameSample EndFrameSample(const FrameSampleStart& start);

struct FrameRuns {
    std::vector<FrameSample> first, steady;   // steady: each frame's sample of least CPU
    int runs = 0;
};
void AddFrameRun(FrameRuns& runs, const std::vector<FrameSample>& frames);
// Counters cpu_median_us and cpu_p95_us of the steady frames; for the steady and the first run,
// the worst frame (steady_worst_us, _frame, _faults, _preempted) and the worst of the frames never
// put off their core (steady_own_worst_us, _frame, _faults), whose CPU is the game's own, with its
// share of the goal (steady_of_goal, first_of_goal); frame numbers count from firstFrameNumber for
// the first timed one; the page faults of all the first run's frames (first_run_faults). The label
// is `label`, with the verdict when either run's own worst frame is over the goal.
void ReportWorstFrames(benchmark::State& state, const FrameRuns& runs, int firstFrameNumber, const std::string& label);
// The machine's own worst: a fixed piece of pure work (no memory touched, no lock, no call into the
// kernel) of about the given CPU, timed as the frames are, `count` times; the worst CPU of the pieces
// neither faulted nor put off their core. A guest that cannot see its host's pauses (no steal
// accounting) has them charged to whatever thread runs: they show here as in the frames.
double FixedWorkWorstMicroseconds(double microseconds, int count);
// The median time of a plain full-screen copy drawn as a sprite (the unit of the drawing goals),
// over the given number of copies, each ending with a one-pixel read-back; the kit must be started.
double CopyPassMicroseconds(int copies);

// One frame drawn and read back (a pixel of ScreenTarget, so its GPU work is inside the time),
// with the screens of pixels it shaded and the GPU draw calls it made.
struct FrameCost {
    double microseconds, screens, drawCalls;
};
FrameCost MeasureFrame(void (*draw)());
// Counters of a drawing bench's frames beside the copy passes timed in the same round: median_us,
// worst_us, budget_ratio (the median over a frame's 16.7 ms), copy_median_us, in_copy_passes, and
// the medians of screens_shaded and draw_calls.
void ReportFrameCosts(benchmark::State& state, const std::vector<FrameCost>& frames, const std::vector<double>& copies);

// One step of a frame, drawn alone and read back from the target it draws into.
struct FrameStep {
    const char* name;
    int target;
    void (*draw)();
};
// Where a frame's time goes: each step drawn the given number of times, its median wall time
// counted as split_NAME in copy passes of copyMicroseconds, and its median CPU time over every
// thread (the rasteriser's too, which a busy machine disturbs less) as split_NAME_cpu_us.
void ReportFrameSteps(benchmark::State& state, const FrameStep* steps, int count, int repeats, double copyMicroseconds);
