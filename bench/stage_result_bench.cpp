// The stage result screen per frame over its first 300 frames on the sample data: two
// full-screen filters and two full-screen copies each frame, beside a plain full-screen copy
// measured in the same run. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "support/wall_clock.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

void BM_StageResultScreen(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(3, 0);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    for (int item = 0; item < ScoreItemCount; item++) ResultItemPoints[item] = 4000 + 111 * item;
    ResultTotal = 44995;
    std::vector<double> screen, copy;
    unsigned char pixel[4];
    for (auto _ : state) {
        screen.clear();
        copy.clear();
        for (int frame = 1; frame <= 300; frame++) {
            ResultFrame = frame;
            ResultFrameTotal = frame;
            RealFrameCount++;
            SetRenderTarget(StageTarget);
            double start = WallMicroseconds();
            DrawStageResult();
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            screen.push_back(WallMicroseconds() - start);
            copy.push_back(CopyPassMicroseconds(1));
        }
    }
    state.counters["median_us"] = MedianOf(screen);
    state.counters["worst_us"] = *std::max_element(screen.begin(), screen.end());
    state.counters["copy_median_us"] = MedianOf(copy);
    state.counters["in_copy_passes"] = MedianOf(screen) / MedianOf(copy);
    EndGame();
}
BENCHMARK(BM_StageResultScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
