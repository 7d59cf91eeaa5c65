// The game frame's drawing chain on a sample stage (stage 5, area 0: the strongest bloom): once
// with only the passes every frame runs, once with the zoom blur of 8 copies, the screen zoom, a
// level filter (the target-move flash) and the mosaic lens running as well. The frame's cost is
// taken in units of one full-screen copy pass drawn as a sprite, timed in the same process between
// the frames, round after round; the goal divides it by the frame's own full-screen passes that
// are not plain copies (the pixels its draws shade, over the screen's), counted on an untimed frame
// of each round. Each frame and pass ends with a one-pixel read-back so the GPU work is inside
// the time.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
enum { Rounds = 9, FramesPerRound = 40, CopiesPerRound = 40 };

void KeepHeavyPassesRunning()
{
    ZoomBlurMode = 0;
    ZoomBlurStrength = 8;
    ScreenZoom = 1.5;
    ZoomFocusX = 400;
    ZoomFocusY = 225;
    Player.zoomTime = 16;
    MosaicTimer = 18;
    EnemyRecords[0].E_X = CameraX + 400;
    EnemyRecords[0].E_Y = CameraY + 225;
}

void DrawFrame(bool heavy)
{
    unsigned char pixel[4];
    if (heavy) KeepHeavyPassesRunning();
    G_TIME++;
    RealFrameCount++;
    SetRenderTarget(StageTarget);
    ClearRenderTarget();
    DrawGameScreen();
    TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
}

// The full-screen passes of one frame that are not plain copies.
double ShadedPasses(bool heavy)
{
    TestCountShadedPixels(1);
    DrawFrame(heavy);
    double passes = TestTakeShadedPixels() / (800.0 * 450.0);
    TestCountShadedPixels(0);
    return passes;
}

// The median time of one frame of the chain, in microseconds.
double FrameTime(bool heavy, std::vector<double>* all)
{
    std::vector<double> times;
    for (int frame = 0; frame < FramesPerRound; frame++) {
        double start = WallMicroseconds();
        DrawFrame(heavy);
        times.push_back(WallMicroseconds() - start);
    }
    all->insert(all->end(), times.begin(), times.end());
    return MedianOf(times);
}


void FrameChain(benchmark::State& state, bool heavy)
{
    EnterDataFolder();
    QuitRequested = 0;
    if (StartGame() != 0) {
        state.SkipWithError("the kit did not start");
        return;
    }
    StartStageRun(5, 0);
    // Past the first frame's loading.
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    std::vector<double> ratios, goals, passes, frames, copies;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double shaded = ShadedPasses(heavy);
            double frame = FrameTime(heavy, &frames);
            double copy = CopyPassMicroseconds(CopiesPerRound);
            copies.push_back(copy);
            passes.push_back(shaded);
            ratios.push_back(frame / copy);
            goals.push_back(frame / copy / shaded);
        }
    }
    ReportRatio(state, "of_own_passes", goals);
    ReportRatio(state, "copy_passes", ratios);
    state.counters["own_passes"] = MedianOf(passes);
    state.counters["frame_median_ms"] = MedianOf(frames) / 1e3;
    state.counters["copy_pass_median_ms"] = MedianOf(copies) / 1e3;
    EndGame();
}

void BM_FrameChainAlwaysOn(benchmark::State& state)
{
    FrameChain(state, false);
}
BENCHMARK(BM_FrameChainAlwaysOn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FrameChainAllPasses(benchmark::State& state)
{
    FrameChain(state, true);
}
BENCHMARK(BM_FrameChainAllPasses)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
