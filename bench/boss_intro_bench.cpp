// The boss intro's picture, frame by frame over t = 2..375 on a sample stage's captured still:
// once rasterised, with its median in full-screen copy passes (four full-screen filters run on
// every frame, and after the split two panels, an image blend and a clip each), and once with the
// rasterising skipped, for what submitting the draws costs alone. Each rasterised frame ends with
// a one-pixel read-back so the GPU work is inside the time.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
enum { FirstFrame = 2, LastFrame = 375, CopiesPerRound = 40 };

// Every frame of the intro once, timed one by one.
std::vector<double> IntroFrameTimes()
{
    std::vector<double> times;
    unsigned char pixel[4];
    for (int t = FirstFrame; t <= LastFrame; t++) {
        BossIntroCounter = t;
        double start = WallMicroseconds();
        SetRenderTarget(StageTarget);
        DrawBossIntro();
        TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
        times.push_back(WallMicroseconds() - start);
    }
    return times;
}

void BossIntro(benchmark::State& state, int stage)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(stage, stage == 6 ? 6 : 1);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    CaptureZoomRequest = 1;
    RunMainLoopFrame();
    std::vector<double> drawn, submitted;
    double copy = 0;
    for (auto _ : state) {
        drawn = IntroFrameTimes();
        copy = CopyPassMicroseconds(CopiesPerRound);
        TestSkipRasterizing(1);
        submitted = IntroFrameTimes();
        TestSkipRasterizing(0);
    }
    BossIntroCounter = 0;
    state.counters["drawn_median_us"] = MedianOf(drawn);
    state.counters["drawn_worst_us"] = *std::max_element(drawn.begin(), drawn.end());
    state.counters["drawn_median_copy_passes"] = MedianOf(drawn) / copy;
    state.counters["submitted_median_us"] = MedianOf(submitted);
    state.counters["submitted_worst_us"] = *std::max_element(submitted.begin(), submitted.end());
    EndGame();
}

void BM_BossIntroStage0(benchmark::State& state)
{
    BossIntro(state, 0);
}
BENCHMARK(BM_BossIntroStage0)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_BossIntroStage6(benchmark::State& state)
{
    BossIntro(state, 6);
}
BENCHMARK(BM_BossIntroStage6)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
