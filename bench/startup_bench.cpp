// Start-up to the first frame on the sample data, timed in a fresh process, and what the paced
// main loop costs while the game idles at its black opening: the share of one core used by every thread of the process
// (the rasteriser's and the mixer's included), beside how late the frames start, round after
// round. The pacing must wait, not spin a core, and still start every frame on time. Beside them,
// what one present of a whole picture into the window costs in the same process, in CPU of every
// thread, over an idle frame's CPU: the share of the idle loop the present bounds.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/start_up_probe.h"
#include "support/wall_clock.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/window.h"
#include "platform/load_times.h"
#include "platform/testing.h"

namespace {
enum { Rounds = 7, FramesPerRound = 90, PresentsPerRound = 30, FreshStarts = 7, StartUpGoalMilliseconds = 250 };

// Where a fresh start's time went, in milliseconds: launch to the program's first line (loading
// the libraries), starting the kit (window, OpenGL context, shaders), loading pictures, the rest of
// the start-up (render targets, sounds, the model) and the first frame.
enum StartUpPart { PartLaunch, PartKit, PartPictures, PartOtherLoads, PartFirstFrame, StartUpPartCount };
const char* const StartUpPartNames[StartUpPartCount] = {"launch_ms", "kit_ms", "pictures_ms", "other_loads_ms",
                                                        "first_frame_ms"};

// A fresh process of this program, launched with the probe switch, starts the game in the data
// folder it inherits and writes its report at the end of its first frame into a pipe: the figure
// is launch to that message, what a player waits for, with the process's own start (loading the
// libraries, page faults on every new buffer) inside it. Also false when the child did not get
// that far.
bool TimeFreshStart(double* wallMs, double* cpuMs, double* firstFrameCpuMs, double* partsMs, double* residentMb,
                    double* pageFaults, double* picturesWaiting, double* readAheadShare)
{
    int ends[2];
    if (pipe(ends) != 0) return false;
    char writeEnd[16];
    snprintf(writeEnd, sizeof writeEnd, "%d", ends[1]);
    char* arguments[] = {(char*)"quenvary_bench", (char*)StartUpProbeSwitch, writeEnd, nullptr};
    double start = WallMicroseconds();
    pid_t child = 0;
    bool spawned = posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, arguments, environ) == 0;
    close(ends[1]);
    StartUpProbeReport report = {};
    report.cpu = -1;
    bool reached = spawned && read(ends[0], &report, sizeof report) == (ssize_t)sizeof report;
    *wallMs = (WallMicroseconds() - start) / 1e3;
    *cpuMs = report.cpu / 1e3;
    *firstFrameCpuMs = (report.cpu - report.startedCpu) / 1e3;
    *residentMb = report.residentMb;
    *pageFaults = report.pageFaults;
    *picturesWaiting = report.picturesWaiting;
    // The share of the files named that their loads took: below 1, a load and its name differ.
    *readAheadShare = report.filesNamed > 0 ? report.filesReadAhead / report.filesNamed : 0;
    double startGame = report.started - report.entered;
    partsMs[PartLaunch] = (report.entered - start) / 1e3;
    partsMs[PartKit] = report.kitStart / 1e3;
    partsMs[PartPictures] = report.pictureLoads / 1e3;
    partsMs[PartOtherLoads] = (startGame - report.kitStart - report.pictureLoads) / 1e3;
    partsMs[PartFirstFrame] = (report.firstFrame - report.started) / 1e3;
    close(ends[0]);
    int status = 0;
    if (spawned) waitpid(child, &status, 0);
    return reached && report.cpu >= 0;
}

// What the process holds in memory now, from the kernel's page counts.
double ResidentMegabytes()
{
    FILE* statm = fopen("/proc/self/statm", "r");
    long size = 0, resident = 0;
    bool read = statm && fscanf(statm, "%ld %ld", &size, &resident) == 2;
    if (statm) fclose(statm);
    return read ? (double)resident * (double)sysconf(_SC_PAGESIZE) / (1 << 20) : -1;
}

// The start-up in a process that has started the game before: libraries loaded, the allocator's
// memory already faulted in. Only for comparison with the fresh figure below; run first, so that
// the program holds its data folder when the fresh processes start, as in a whole run.
void BM_StartUpWarmRestart(benchmark::State& state)
{
    EnterDataFolder();
    for (auto _ : state) {
        QuitRequested = 0;
        if (StartGame() != 0) {
            state.SkipWithError("the kit did not start");
            return;
        }
        RunMainLoopFrame();
        state.PauseTiming();
        EndGame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpWarmRestart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// The goal: a fresh process at its first frame within 250 ms, printed as the ratio of the wall
// time to it (at most 1), with the median of each part of the start over seven starts. Beside the
// wall time, the child's CPU time of every thread by then, which the machine's other load changes
// far less, the part of it its first frame took, and the pictures of the start that still wait
// for their upload: the idle time of the opening's frames takes them on, and a figure that fell
// only because more waited would show it here. Last, the share of the pictures and sounds the start
// named to be read while the kit makes its window that their loads took (1 when every one was).
void BM_StartUpToFirstFrame(benchmark::State& state)
{
    EnterFreshStartFolder();
    std::vector<double> walls, cpus, firstFrameCpus, goalRatios, parts[StartUpPartCount], residents, faults, waiting,
        readAhead;
    for (auto _ : state) {
        for (int start = 0; start < FreshStarts; start++) {
            double wall = 0, cpu = 0, firstFrameCpu = 0, partsMs[StartUpPartCount] = {}, resident = 0, pageFaults = 0,
                   pictures = 0, taken = 0;
            if (!TimeFreshStart(&wall, &cpu, &firstFrameCpu, partsMs, &resident, &pageFaults, &pictures, &taken)) {
                state.SkipWithError("a fresh process did not reach its first frame");
                return;
            }
            walls.push_back(wall);
            cpus.push_back(cpu);
            firstFrameCpus.push_back(firstFrameCpu);
            residents.push_back(resident);
            faults.push_back(pageFaults);
            waiting.push_back(pictures);
            readAhead.push_back(taken);
            goalRatios.push_back(wall / (double)StartUpGoalMilliseconds);
            for (int p = 0; p < StartUpPartCount; p++) parts[p].push_back(partsMs[p]);
        }
        state.SetIterationTime(MedianOf(walls) / 1e3);
    }
    ReportRatio(state, "fresh_ms", walls);
    ReportRatio(state, "fresh_cpu_ms", cpus);
    state.counters["first_frame_cpu_ms"] = MedianOf(firstFrameCpus);
    ReportRatio(state, "goal_ratio", goalRatios);
    for (int p = 0; p < StartUpPartCount; p++) state.counters[StartUpPartNames[p]] = MedianOf(parts[p]);
    state.counters["resident_mb"] = MedianOf(residents);
    state.counters["page_faults"] = MedianOf(faults);
    state.counters["pictures_waiting"] = MedianOf(waiting);
    state.counters["read_ahead_share"] = MedianOf(readAhead);
    state.counters["goal_ms"] = StartUpGoalMilliseconds;
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

// The CPU of every thread per present of the game's screen picture, which the kit holds and blits
// into the window. The stage and screen targets alternate, so no present repeats the picture
// already on screen; the game's drawing state is put back after.
double PresentCpuMicroseconds()
{
    KitDrawState saved = DrawState;
    double start = BenchProcessCpuMicroseconds();
    for (int i = 0; i < PresentsPerRound; i++) {
        SetRenderTarget(BackBufferTarget);
        SetBlendMode(BlendNone, 255);
        SetSamplingMode(SamplingBilinear);
        DrawImageStretched(0, 0, 800, 450, i % 2 ? StageTarget : ScreenTarget, 0);
        PresentFrame();
    }
    glFinish();
    double cpu = (BenchProcessCpuMicroseconds() - start) / (double)PresentsPerRound;
    SetRenderTarget(saved.target);
    DrawState = saved;
    return cpu;
}

// The opening's phases, by the frame the scene handler sees: the logos fade in over frames 5 to
// 69, stand still until 350, and fade to white until the title at 450.
enum IdlePhase { PhaseStill, PhaseFading, PhaseCount };

IdlePhase PhaseOfFrame()
{
    return (G_TIME >= 5 && G_TIME < 70) || G_TIME >= 350 ? PhaseFading : PhaseStill;
}

// The goal: at most 15 % of a core at the opening, with the 99th percentile of frame-start
// lateness within a millisecond. A frame is late by how far its start falls after the previous
// frame's start plus the frame budget. Beside the whole share, the share on the still frames (a
// picture the window already shows) and on the fading ones. The opening plays again from its
// start whenever it hands over to the title, whose moving background is no idle screen.
void RunIdleLoop(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    std::vector<double> shares, lateness, presentShares;
    double phaseCpu[PhaseCount] = {}, phaseWall[PhaseCount] = {};
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double cpuStart = BenchProcessCpuMicroseconds(), wallStart = WallMicroseconds();
            int64_t previous = -1;
            for (int frame = 0; frame < FramesPerRound; frame++) {
                if (SceneNumber != SceneOpening) {
                    SceneNumber = SceneOpening;
                    G_TIME = 0;
                }
                IdlePhase phase = PhaseOfFrame();
                double frameCpu = BenchProcessCpuMicroseconds(), frameWall = WallMicroseconds();
                RunMainLoopFrame();
                phaseCpu[phase] += BenchProcessCpuMicroseconds() - frameCpu;
                phaseWall[phase] += WallMicroseconds() - frameWall;
                if (previous >= 0) lateness.push_back((double)(FrameStartTime - previous - 16667));
                previous = FrameStartTime;
            }
            double frameCpu = (BenchProcessCpuMicroseconds() - cpuStart) / (double)FramesPerRound;
            shares.push_back(frameCpu * (double)FramesPerRound / (WallMicroseconds() - wallStart));
            presentShares.push_back(PresentCpuMicroseconds() / frameCpu);
        }
    }
    ReportRatio(state, "core_share", shares);
    ReportRatio(state, "present_over_idle_frame", presentShares);
    const char* phaseNames[PhaseCount] = {"still_share", "fading_share"};
    for (int p = 0; p < PhaseCount; p++)
        if (phaseWall[p] > 0) state.counters[phaseNames[p]] = phaseCpu[p] / phaseWall[p];
    std::sort(lateness.begin(), lateness.end());
    state.counters["late_median_us"] = lateness[lateness.size() / 2];
    state.counters["late_p99_us"] = lateness[lateness.size() * 99 / 100];
    EndGame();
}

void BM_IdleLoopCpuShare(benchmark::State& state)
{
    RunIdleLoop(state);
}
BENCHMARK(BM_IdleLoopCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The same loop with every frame presented, repeated pictures too: what leaving them out saves.
void BM_IdleLoopCpuShareEveryFramePresented(benchmark::State& state)
{
    TestPresentEveryFrame(1);
    RunIdleLoop(state);
    TestPresentEveryFrame(0);
}
BENCHMARK(BM_IdleLoopCpuShareEveryFramePresented)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace

int RunStartUpProbe(const char* writeEnd)
{
    int pipe = atoi(writeEnd);
    StartUpProbeReport report = {};
    report.entered = WallMicroseconds();
    QuitRequested = 0;
    if (StartGame() != 0) return 1;
    report.started = WallMicroseconds();
    report.startedCpu = BenchProcessCpuMicroseconds();
    RunMainLoopFrame();
    report.firstFrame = WallMicroseconds();
    report.cpu = BenchProcessCpuMicroseconds();
    report.residentMb = ResidentMegabytes();
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    report.pageFaults = (double)usage.ru_minflt;
    report.picturesWaiting = TestPicturesWaiting();
    int named = 0, taken = 0;
    TestReadAheadCounts(&named, &taken);
    report.filesNamed = named;
    report.filesReadAhead = taken;
    KitLoadTimes loads;
    ReadKitLoadTimes(&loads);
    report.kitStart = (double)loads.startKit;
    report.pictureLoads = (double)loads.pictureLoads;
    bool told = write(pipe, &report, sizeof report) == (ssize_t)sizeof report;
    close(pipe);
    EndGame();
    return told ? 0 : 1;
}
