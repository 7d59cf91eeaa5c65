// Start-up to the first frame on the sample data, and what the paced main loop costs while the
// scene draws nothing: the pacing must wait, not spin a core.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <cstdio>
#include "archive/archive.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/clock.h"

namespace {
double CpuSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return (double)usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void BM_StartUpToFirstFrame(benchmark::State& state)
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
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime();

// Two seconds of paced frames; the counter is the share of one core the process used meanwhile,
// drawing included (on Mesa's software rasteriser the clear and the present dominate it).
void BM_IdleLoopCpuShare(benchmark::State& state)
{
    EnterDataFolder();
    QuitRequested = 0;
    if (StartGame() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    SceneNumber = 1;   // no handler: the loop's own work only
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        double cpuStart = CpuSeconds();
        int64_t wallStart = MicrosecondCount();
        for (int frame = 0; frame < 120; frame++) RunMainLoopFrame();
        cpu += CpuSeconds() - cpuStart;
        wall += (double)(MicrosecondCount() - wallStart) / 1e6;
    }
    state.counters["core_share"] = cpu / wall;
    state.counters["frames_per_second"] = 120.0 * state.iterations() / wall;
    EndGame();
}
BENCHMARK(BM_IdleLoopCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The pacing alone, without the frame's drawing: what waiting out the frame budget costs.
void BM_PacingOnlyCpuShare(benchmark::State& state)
{
    double cpu = 0, wall = 0;
    for (auto _ : state) {
        double cpuStart = CpuSeconds();
        int64_t wallStart = MicrosecondCount();
        for (int frame = 0; frame < 120; frame++) WaitUntilMicrosecond(MicrosecondCount() + 16667);
        cpu += CpuSeconds() - cpuStart;
        wall += (double)(MicrosecondCount() - wallStart) / 1e6;
    }
    state.counters["core_share"] = cpu / wall;
}
BENCHMARK(BM_PacingOnlyCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
