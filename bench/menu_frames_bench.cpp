// The menu screens' frames with the software rasteriser: the title with its panel open (the
// full-screen soft-light blend of the shimmer frames and the Gauss blur behind the panel) and the
// options screen (the same backdrop at full blur), 600 frames each. Each frame ends with a
// one-pixel read-back so the GPU work is inside the time; the budget ratio is the median over the
// 16,667 microseconds of a frame.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "support/wall_clock.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/testing.h"

namespace {
void MenuFrames(benchmark::State& state, void (*frame)())
{
    if (!StartSampleGame(state)) return;
    // The title's panel fully open on the start item, past the logo's fade-in.
    G_TIME = 100;
    TitleCursor = TitleStart;
    TitlePanelSlide = TitleCursorSlide = TitleFadeTimer = 0;
    OptionsCursor = 0;
    OptionsFrames = 20;
    std::vector<double> times;
    unsigned char pixel[4];
    for (auto _ : state) {
        times.clear();
        for (int i = 0; i < 600; i++) {
            G_TIME++;
            RealFrameCount++;
            SetRenderTarget(ScreenTarget);
            ClearRenderTarget();
            double start = WallMicroseconds();
            frame();
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            times.push_back(WallMicroseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    double median = times[times.size() / 2];
    state.counters["median_us"] = median;
    state.counters["worst_us"] = times.back();
    state.counters["budget_ratio"] = median / FrameBudgetMicroseconds;
    EndGame();
}

void TitleFrame()
{
    SceneNumber = SceneTitle;
    RunTitleScene();
}

void OptionsFrame()
{
    SceneNumber = SceneOptions;
    RunOptionsScene(0);
}

void BM_TitleFrame(benchmark::State& state)
{
    MenuFrames(state, TitleFrame);
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_OptionsFrame(benchmark::State& state)
{
    MenuFrames(state, OptionsFrame);
}
BENCHMARK(BM_OptionsFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
