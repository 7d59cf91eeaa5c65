// The title waiting for a key, where a player sits longest: the paced main loop's share of one
// core, every thread of the process counted (the rasteriser's too), round after round, against the
// goal of 15 %. Unlike the opening, no title frame repeats the last: its layers scroll and its
// shimmer turns, so each frame is drawn and presented. Beside the share, the frames shown per
// second, which must stay at 60 however little the loop costs, and the CPU of one frame.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "support/wall_clock.h"

namespace {
enum { Rounds = 5, FramesPerRound = 120 };
constexpr double IdleShareGoal = 0.15;

void BM_TitleIdleCpuShare(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    // Past the logo's fade-in, on the press-start screen.
    SceneNumber = SceneTitle;
    G_TIME = 100;
    TitleCursor = TitlePressStart;
    TitlePanelSlide = TitleCursorSlide = TitleFadeTimer = 0;
    std::vector<double> goalRatios, shares, rates, frameCpus;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double cpuStart = BenchProcessCpuMicroseconds(), wallStart = WallMicroseconds();
            for (int frame = 0; frame < FramesPerRound; frame++) RunMainLoopFrame();
            double cpu = BenchProcessCpuMicroseconds() - cpuStart, wall = WallMicroseconds() - wallStart;
            shares.push_back(cpu / wall);
            goalRatios.push_back(cpu / wall / IdleShareGoal);
            rates.push_back((double)FramesPerRound * 1e6 / wall);
            frameCpus.push_back(cpu / (double)FramesPerRound);
        }
    }
    if (SceneNumber != SceneTitle || TitleCursor != TitlePressStart) state.SkipWithError("the title left its screen");
    ReportRatio(state, "core_share", shares);
    ReportRatio(state, "goal_ratio", goalRatios);
    state.counters["frames_per_second"] = MedianOf(rates);
    state.counters["frame_cpu_us"] = MedianOf(frameCpus);
    if (MedianOf(goalRatios) > 1) state.SetLabel("FAILED: the idle title takes over 15 % of a core");
    EndGame();
}
BENCHMARK(BM_TitleIdleCpuShare)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
