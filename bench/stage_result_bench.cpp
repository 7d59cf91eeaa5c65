// The stage result screen per frame over its first 300 frames on the sample data: two
// full-screen filters (kept from the frame before once their strength settles at frame 24), the
// zoomed still each frame and the copy out (a blit), beside a plain full-screen copy
// measured in the same run. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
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
    std::vector<FrameCost> frames;
    std::vector<double> copies;
    for (auto _ : state) {
        frames.clear();
        copies.clear();
        for (int frame = 1; frame <= 300; frame++) {
            ResultFrame = frame;
            ResultFrameTotal = frame;
            RealFrameCount++;
            SetRenderTarget(StageTarget);
            frames.push_back(MeasureFrame(DrawStageResult));
            copies.push_back(CopyPassMicroseconds(1));
        }
    }
    ReportFrameCosts(state, frames, copies);
    EndGame();
}
BENCHMARK(BM_StageResultScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
