// The stage result screen per frame over its first 300 frames on the sample data: two
// full-screen filters (kept from the frame before once their strength settles at frame 24), the
// zoomed still each frame and the copy out (a blit), beside a plain full-screen copy
// measured in the same run. Each frame ends with a one-pixel read-back so the GPU work is inside
// the time; the split times the full-screen steps one by one.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

// The screen's full-screen steps one by one, settled: the zoomed still, the additive glow at
// scale 2, the masked multiply of the frame picture and the copy out.
void ZoomStep()
{
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.01, 0.0, WorkTargetB, 0, 0);
}

void GlowStep()
{
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendAdd, 255);
    DrawImageRotated(400, 225, 2.0, 0.0, SheetImage(Sheet_r_window01, 0), 1, 0);
}

void FramePictureStep()
{
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendMultiplyMasked, 100);
    DrawImageRotated(400, 225, 1.0, 0.0, SheetImage(Sheet_r_window00, 0), 1, 0);
}

void CopyOutStep()
{
    SetRenderTarget(ScreenTarget);
    SetBlendMode(BlendNone, 255);
    CopyTargetPicture(SnapshotTarget);
}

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
    const FrameStep steps[] = {{"zoom", SnapshotTarget, ZoomStep},
                               {"glow", SnapshotTarget, GlowStep},
                               {"frame", SnapshotTarget, FramePictureStep},
                               {"copy_out", ScreenTarget, CopyOutStep}};
    ReportFrameSteps(state, steps, (int)(sizeof steps / sizeof steps[0]), 60, MedianOf(copies));
    EndGame();
}
BENCHMARK(BM_StageResultScreen)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
