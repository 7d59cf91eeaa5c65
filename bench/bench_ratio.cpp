/*
 * Timing and reporting helpers shared by the benchmarks, all writing into Google Benchmark
 * counters. Per-frame CPU, page faults and forced context switches are taken with StartFrameSample
 * then EndFrameSample. Whole runs are folded by AddFrameRun into a first run and a steady run, and
 * ReportWorstFrames then reports them. Ratio and median reports use MedianOf, which returns the
 * upper middle value. Draw costs are given in copy passes: MeasureFrame and ReportFrameSteps times
 * are divided by a full-screen copy time from CopyPassMicroseconds.
 */
#include "bench/bench_ratio.h"
#include <sys/resource.h>
#include <time.h>
#include <algorithm>
#include <string>
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "support/wall_clock.h"

// Reads the given POSIX clock and converts seconds plus nanoseconds to one microsecond figure.
static double MicrosecondsOf(clockid_t clock)
{
    struct timespec now;
    clock_gettime(clock, &now);
    return (double)now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

double BenchThreadCpuMicroseconds()
{
    return MicrosecondsOf(CLOCK_THREAD_CPUTIME_ID);
}

double BenchProcessCpuMicroseconds()
{
    return MicrosecondsOf(CLOCK_PROCESS_CPUTIME_ID);
}

// Takes a copy, so the caller's order is kept. For an even count it returns the upper of the two
// middle values: {1, 2, 3, 4} gives 3.
double MedianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void ReportRatio(benchmark::State& state, const char* name, const std::vector<double>& ratios)
{
    // No counters at all for an empty set, so a skipped benchmark reports no zero ratios.
    if (ratios.empty()) return;
    std::string base = name;
    state.counters[base + "_median"] = MedianOf(ratios);
    state.counters[base + "_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters[base + "_max"] = *std::max_element(ratios.begin(), ratios.end());
}

bool ReportLogicFrames(benchmark::State& state, std::vector<double> times)
{
    if (times.empty()) return false;
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2], worst = times.back();
    state.counters["median_us"] = median;
    // Index size*99/100: for 3600 frames this is entry 3564 of the sorted times.
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["worst_us"] = worst;
    state.counters["share_of_1ms"] = median / 1000.0;
    state.counters["worst_share_of_1ms"] = worst / 1000.0;
    // Wall time: the worst frame carries the machine's load, the median the logic's own cost.
    if (median <= LogicGoalMicroseconds) return false;
    // Only the median is judged against the goal; the worst frame is reported but never fails the
    // run.
    state.SetLabel("FAILED: median frame over 1 ms");
    return true;
}

FrameSampleStart StartFrameSample()
{
    struct rusage usage;
    // RUSAGE_THREAD is Linux-only. Faults count minor plus major; nivcsw counts involuntary
    // switches, the times the thread was put off its core.
    getrusage(RUSAGE_THREAD, &usage);
    return {BenchThreadCpuMicroseconds(), usage.ru_minflt + usage.ru_majflt, usage.ru_nivcsw};
}

FrameSample EndFrameSample(const FrameSampleStart& start)
{
    // The CPU clock is read before getrusage here, and after it in StartFrameSample, so
    // getrusage's own cost stays outside the measured span.
    double cpu = BenchThreadCpuMicroseconds();
    struct rusage usage;
    getrusage(RUSAGE_THREAD, &usage);
    return {cpu - start.cpu, (double)(usage.ru_minflt + usage.ru_majflt - start.faults),
            (double)(usage.ru_nivcsw - start.preempted)};
}

void AddFrameRun(FrameRuns& runs, const std::vector<FrameSample>& frames)
{
    // The first call keeps the first run as it is, the second sets steady, and every later call
    // lowers each steady frame to its smallest CPU across runs. Frames beyond the shorter of the
    // two lengths are left as they are.
    if (runs.runs == 0) runs.first = frames;
    else if (runs.runs == 1) runs.steady = frames;
    else
        for (size_t i = 0; i < frames.size() && i < runs.steady.size(); i++)
            if (frames[i].cpu < runs.steady[i].cpu) runs.steady[i] = frames[i];
    runs.runs++;
}

// The frame of most CPU and its index; with ownOnly, of the frames never put off their core (whose
// CPU is the game's own), or the first frame when every one was.
static const FrameSample& WorstFrame(const std::vector<FrameSample>& frames, bool ownOnly, size_t* at)
{
    *at = 0;
    bool found = false;
    for (size_t i = 0; i < frames.size(); i++) {
        if (ownOnly && frames[i].preempted > 0) continue;
        if (!found || frames[i].cpu > frames[*at].cpu) *at = i;
        found = true;
    }
    // Callers must pass a non-empty vector; with ownOnly and every frame preempted, found stays
    // false and frame 0 is returned.
    return frames[*at];
}

// The run's worst frame (name_worst_us, _frame, _faults, _preempted) and its worst of its own
// (name_own_worst_us, _frame, _faults, name_of_goal); returns the latter's CPU.
static double ReportWorstFrame(benchmark::State& state, const std::string& name, const std::vector<FrameSample>& frames,
                               int firstFrameNumber)
{
    size_t at;
    const FrameSample& worst = WorstFrame(frames, false, &at);
    state.counters[name + "_worst_us"] = worst.cpu;
    // Indices are shifted to frame numbers: worst at index 12 with firstFrameNumber 100 reports
    // frame 112.
    state.counters[name + "_worst_frame"] = (double)at + firstFrameNumber;
    state.counters[name + "_worst_faults"] = worst.faults;
    state.counters[name + "_worst_preempted"] = worst.preempted;
    const FrameSample& own = WorstFrame(frames, true, &at);
    state.counters[name + "_own_worst_us"] = own.cpu;
    state.counters[name + "_own_worst_frame"] = (double)at + firstFrameNumber;
    state.counters[name + "_own_worst_faults"] = own.faults;
    state.counters[name + "_of_goal"] = own.cpu / WorstFrameGoalMicroseconds;
    return own.cpu;
}

void ReportWorstFrames(benchmark::State& state, const FrameRuns& runs, int firstFrameNumber, const std::string& label)
{
    // Nothing is reported until AddFrameRun has been called at least twice.
    if (runs.first.empty() || runs.steady.empty()) return;
    std::vector<double> sorted;
    for (const FrameSample& frame : runs.steady) sorted.push_back(frame.cpu);
    std::sort(sorted.begin(), sorted.end());
    state.counters["cpu_median_us"] = sorted[sorted.size() / 2];
    // Median and 95th percentile come from the steady run only.
    state.counters["cpu_p95_us"] = sorted[sorted.size() * 95 / 100];
    double steady = ReportWorstFrame(state, "steady", runs.steady, firstFrameNumber);
    double first = ReportWorstFrame(state, "first", runs.first, firstFrameNumber);
    double faults = 0;
    for (const FrameSample& frame : runs.first) faults += frame.faults;
    state.counters["first_run_faults"] = faults;
    // Fails when either run's own worst (frames never preempted) passes the goal. The text is
    // appended to any caller label, after a space.
    bool over = std::max(first, steady) > WorstFrameGoalMicroseconds;
    std::string text = label;
    if (over) text += text.empty() ? "FAILED: a frame over 0.5 ms" : " FAILED: a frame over 0.5 ms";
    state.SetLabel(text);
}

static uint64_t FixedWork(int64_t steps)
{
    uint64_t x = 0x9e3779b97f4a7c15ull;
    // Each step depends on the previous x, so the loop cannot be reordered or vectorised, and its
    // time grows with steps.
    for (int64_t i = 0; i < steps; i++) x = (x ^ (x >> 29)) * 0xbf58476d1ce4e5b9ull + (uint64_t)i;
    return x;
}

double FixedWorkWorstMicroseconds(double microseconds, int count)
{
    // Steps for the wanted CPU, from the median of a few timed tries.
    const int64_t probeSteps = 100000;
    std::vector<double> tries;
    // The volatile sink keeps each FixedWork result in use, so the calls cannot be removed.
    volatile uint64_t sink = 0;
    for (int i = 0; i < 9; i++) {
        double start = BenchThreadCpuMicroseconds();
        sink = sink + FixedWork(probeSteps);
        tries.push_back(BenchThreadCpuMicroseconds() - start);
    }
    double perStep = MedianOf(tries) / probeSteps;
    // Calibration example: a median of 200 µs for 100000 steps gives 0.002 µs per step, so 500 µs
    // asks for 250000 steps. With a zero reading it falls back to the probe count.
    int64_t steps = perStep > 0 ? (int64_t)(microseconds / perStep) : probeSteps;
    double worst = 0;
    for (int i = 0; i < count; i++) {
        FrameSampleStart start = StartFrameSample();
        sink = sink + FixedWork(steps);
        FrameSample piece = EndFrameSample(start);
        // Pieces with a fault or a preemption are dropped. If every piece is dropped, the result
        // is 0.
        if (piece.faults == 0 && piece.preempted == 0) worst = std::max(worst, piece.cpu);
    }
    return worst;
}

double CopyPassMicroseconds(int copies)
{
    std::vector<double> times;
    unsigned char pixel[4];
    TestUseSpriteCopies(1);
    for (int i = 0; i < copies; i++) {
        SetRenderTarget(WorkTargetC);
        SetBlendMode(BlendNone, 255);
        SetSamplingMode(SamplingBilinear);
        double start = WallMicroseconds();
        // Alternates the stage and screen targets as the source of a full-size copy into
        // WorkTargetC.
        DrawImageRotated(400, 225, 1.0, 0.0, i % 2 ? StageTarget : ScreenTarget, 0, 0);
        // The one-pixel read sits inside the timed span, so the draw's completion is part of each
        // sample.
        TestReadPixels(WorkTargetC, 0, 0, 1, 1, pixel);
        times.push_back(WallMicroseconds() - start);
    }
    TestUseSpriteCopies(0);
    return MedianOf(times);
}

FrameCost MeasureFrame(void (*draw)())
{
    unsigned char pixel[4];
    TestCountShadedPixels(1);
    int calls = TestCountDrawCalls();
    double start = WallMicroseconds();
    draw();
    TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
    FrameCost cost = {WallMicroseconds() - start, 0, (double)(TestCountDrawCalls() - calls)};
    // Shaded pixels over one 800 by 450 screen: 720000 pixels reads as 2.0 screens.
    cost.screens = TestTakeShadedPixels() / (800.0 * 450.0);
    TestCountShadedPixels(0);
    return cost;
}

void ReportFrameCosts(benchmark::State& state, const std::vector<FrameCost>& frames, const std::vector<double>& copies)
{
    std::vector<double> times, screens, calls;
    for (const FrameCost& f : frames) {
        times.push_back(f.microseconds);
        screens.push_back(f.screens);
        calls.push_back(f.drawCalls);
    }
    double median = MedianOf(times), copy = MedianOf(copies);
    state.counters["median_us"] = median;
    state.counters["worst_us"] = times.empty() ? 0 : *std::max_element(times.begin(), times.end());
    state.counters["budget_ratio"] = median / FrameBudgetMicroseconds;
    state.counters["copy_median_us"] = copy;
    // A frame in copy passes: a 3000 µs median with a 600 µs copy gives 5. It is 0 when no copy
    // time was measured.
    state.counters["in_copy_passes"] = copy > 0 ? median / copy : 0;
    state.counters["screens_shaded"] = MedianOf(screens);
    state.counters["draw_calls"] = MedianOf(calls);
}

void ReportFrameSteps(benchmark::State& state, const FrameStep* steps, int count, int repeats, double copyMicroseconds)
{
    unsigned char pixel[4];
    for (int s = 0; s < count; s++) {
        std::vector<double> times, cpus;
        for (int i = 0; i < repeats; i++) {
            // Both frame counters advance before each repeat, so every draw sees a new frame.
            G_TIME++;
            RealFrameCount++;
            // Uses process CPU rather than thread CPU, so work on any of the process's threads
            // during the step is counted.
            double start = WallMicroseconds(), cpuStart = BenchProcessCpuMicroseconds();
            steps[s].draw();
            TestReadPixels(steps[s].target, 0, 0, 1, 1, pixel);
            cpus.push_back(BenchProcessCpuMicroseconds() - cpuStart);
            times.push_back(WallMicroseconds() - start);
        }
        std::string name = std::string("split_") + steps[s].name;
        // Each step's median wall time is expressed in copy passes, or 0 when copyMicroseconds is
        // not positive.
        state.counters[name] = copyMicroseconds > 0 ? MedianOf(times) / copyMicroseconds : 0;
        state.counters[name + "_cpu_us"] = MedianOf(cpus);
    }
}
