// The game frame's drawing chain on a sample stage (stage 5, area 0: the strongest bloom), 600
// frames each: once with only the passes every frame runs, once with the zoom blur of 8 copies,
// the screen zoom, a level filter (the target-move flash) and the mosaic lens running as well.
// Each frame ends with a one-pixel read-back so the GPU work is inside the time.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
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
    std::vector<double> times;
    unsigned char pixel[4];
    for (auto _ : state) {
        times.clear();
        for (int frame = 0; frame < 600; frame++) {
            if (heavy) KeepHeavyPassesRunning();
            G_TIME++;
            RealFrameCount++;
            SetRenderTarget(StageTarget);
            ClearRenderTarget();
            double start = WallMilliseconds();
            DrawGameScreen();
            TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
            times.push_back(WallMilliseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["worst_ms"] = times.back();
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
