// The pause menu's main page per frame on the sample data with the software rasteriser: the
// captured picture under the full-screen Gauss and HSB filters at full strength and scaled (all
// kept from the frame before once settled, the scaled still copied), the panel and the list, and
// the copy out; 600
// frames beside a plain full-screen copy measured in the same run. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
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
    std::vector<FrameCost> frames;
    std::vector<double> copies;
    for (auto _ : state) {
        frames.clear();
        copies.clear();
        for (int frame = 1; frame <= 600; frame++) {
            // The page past its opening: full blur, panel at rest, no input read.
            PausePageFrames = 30;
            RealFrameCount++;
            SetRenderTarget(StageTarget);
            frames.push_back(MeasureFrame(RunPauseMenu));
            copies.push_back(CopyPassMicroseconds(1));
        }
    }
    ReportFrameCosts(state, frames, copies);
    PauseMenuOpen = 0;
    EndGame();
}
BENCHMARK(BM_PauseMenuMainPage)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
