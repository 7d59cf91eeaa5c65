// The pause menu's main page per frame on the sample data with the software rasteriser: the
// captured picture copied in, the full-screen Gauss and HSB filters at full strength, the scaled
// copy, the panel and the list, and the copy out; 600 frames beside a plain full-screen copy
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
#include "tools/scenerunner/scene_runner.h"

namespace {

void BM_PauseMenuMainPage(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(1, 1);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    SetRenderTarget(ScreenTarget);
    CaptureRenderTarget(0, 0, 800, 450, CaptureImage.handle);
    PauseMenuOpen = 1;
    PausePage = PauseMain;
    std::vector<double> menu, copy;
    unsigned char pixel[4];
    for (auto _ : state) {
        menu.clear();
        copy.clear();
        for (int frame = 1; frame <= 600; frame++) {
            // The page past its opening: full blur, panel at rest, no input read.
            PausePageFrames = 30;
            RealFrameCount++;
            SetRenderTarget(StageTarget);
            double start = WallMicroseconds();
            RunPauseMenu();
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            menu.push_back(WallMicroseconds() - start);
            copy.push_back(CopyPassMicroseconds(1));
        }
    }
    state.counters["median_us"] = MedianOf(menu);
    state.counters["worst_us"] = *std::max_element(menu.begin(), menu.end());
    state.counters["copy_median_us"] = MedianOf(copy);
    state.counters["in_copy_passes"] = MedianOf(menu) / MedianOf(copy);
    PauseMenuOpen = 0;
    EndGame();
}
BENCHMARK(BM_PauseMenuMainPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
