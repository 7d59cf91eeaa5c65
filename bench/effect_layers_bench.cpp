// The two effect layer passes with all 768 records live on a sample stage: ribbons along chains,
// projected squares, rings and sprites of both layers, drawn into the stage target. Per frame:
// the time with the rasteriser, the GPU draw calls the batcher issued, and the main thread's time
// with rasterising skipped (the CPU side). The goal is the passes' cost in units of one
// full-screen copy pass drawn as a sprite, timed in the same process between the frames, round
// after round. Each frame ends with a one-pixel read-back so the GPU work is inside the time.
// The second run shades every sprite over its whole quad, for what trimming sprites to their
// visible texels saves (screens: the pixels shaded per frame, in 800 x 450 screens; floor: the
// screens of pixels the draws could change at all, which no exact drawing can shade fewer of).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
enum { Rounds = 6, FramesPerRound = 100, CopiesPerRound = 40 };

struct Kind {
    uint16_t type;
    int life, param, copies;
};

// The mix of a busy boss fight: mostly small sprites, a ribbon chain in every few records, rings,
// and a few projected squares (the large ones are the fill-heavy draws).
const Kind BackKinds[] = {{EffectSpreadBurst, 10, 0, 8}, {EffectFlyingSpark, 12, 1, 0}, {EffectPuff, 20, 4, 0},
                          {EffectAttackStart, 20, 40, 0}, {EffectHitSpark, 6, 0, 0},   {EffectOrbTrail, 12, 0, 0},
                          {EffectEnemyMark, 30, 0, 0},    {EffectFlyingSpark, 12, 1, 0}, {EffectPuff, 20, 4, 0},
                          {EffectImpactRing, 20, 90, 0}};
const Kind FrontKinds[] = {{EffectAttackTracker, 100, 0, 16}, {EffectMoveMote, 20, 10, 0}, {EffectAttackRing, 20, 60, 0},
                           {EffectShotHitMote, 20, 0, 0},     {EffectShotGlow, 20, 0, 0},  {EffectMoveMote, 20, 10, 0},
                           {EffectShotHitMote, 20, 0, 0}};

void FillLayer(EffectRange range, const Kind* kinds, int kindCount)
{
    int i = range.first;
    for (int k = 0; i <= range.last; k++) {
        const Kind& kind = kinds[k % kindCount];
        if (i + kind.copies > range.last) continue;
        float x = CameraX + (float)((i * 37) % 760) + 20;
        float y = CameraY + (float)((i * 53) % 410) + 20;
        for (int c = 0; c <= kind.copies; c++, i++) {
            EffectRecord& e = Effects[i];
            memset(&e, 0, sizeof e);
            e.active = 1;
            e.type = kind.type;
            e.life = kind.life;
            e.param = kind.param;
            e.angle = (uint16_t)((i * 29) % 720);
            e.x = x + 6.0f * (float)c;
            e.y = y - 3.0f * (float)c;
            e.chainHidden = c > 0;
            e.chainNext = c < kind.copies ? i + 1 : 0;
        }
    }
}

struct PassFigures {
    std::vector<double> times;
    std::vector<double> calls;
    std::vector<double> screens;
};

double DrawFrames(PassFigures* out)
{
    std::vector<double> times;
    unsigned char pixel[4];
    for (int frame = 0; frame < FramesPerRound; frame++) {
        RealFrameCount++;
        G_TIME++;
        SetRenderTarget(StageTarget);
        ClearRenderTarget();
        int calls = TestCountDrawCalls();
        TestCountShadedPixels(1);
        double start = WallMicroseconds();
        DrawBackEffects();
        DrawFrontEffects();
        TestReadPixels(StageTarget, 0, 0, 1, 1, pixel);
        times.push_back(WallMicroseconds() - start);
        out->calls.push_back(TestCountDrawCalls() - calls);
        out->screens.push_back(TestTakeShadedPixels() / (800.0 * 450.0));
        TestCountShadedPixels(0);
    }
    out->times.insert(out->times.end(), times.begin(), times.end());
    return MedianOf(times);
}

// On an untimed frame, the screens its draws could change at all: the floor of any exact drawing.
double FloorScreens()
{
    RealFrameCount++;
    G_TIME++;
    SetRenderTarget(StageTarget);
    ClearRenderTarget();
    TestCountChangingPixels(1);
    DrawBackEffects();
    DrawFrontEffects();
    double floor = TestTakeChangingPixels() / (800.0 * 450.0);
    TestCountChangingPixels(0);
    return floor;
}

void BM_EffectLayers768(benchmark::State& state)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(1, 0);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    ScreenShakeCounter = 0;
    FillLayer(BackLayerRange, BackKinds, sizeof BackKinds / sizeof *BackKinds);
    FillLayer(FrontLayerRange, FrontKinds, sizeof FrontKinds / sizeof *FrontKinds);
    PassFigures drawn, cpu;
    std::vector<double> ratios, floor;
    TestDrawWholeSprites((int)state.range(0));
    for (auto _ : state) {
        for (int round = 0; round < Rounds; round++) {
            double frame = DrawFrames(&drawn);
            TestSkipRasterizing(1);
            DrawFrames(&cpu);
            TestSkipRasterizing(0);
            ratios.push_back(frame / CopyPassMicroseconds(CopiesPerRound));
            floor.push_back(FloorScreens());
        }
    }
    TestDrawWholeSprites(0);
    ReportRatio(state, "copy_passes", ratios);
    std::sort(drawn.times.begin(), drawn.times.end());
    std::sort(cpu.times.begin(), cpu.times.end());
    state.counters["frame_median_ms"] = MedianOf(drawn.times) / 1e3;
    state.counters["frame_worst_ms"] = drawn.times.back() / 1e3;
    state.counters["cpu_median_ms"] = MedianOf(cpu.times) / 1e3;
    state.counters["cpu_worst_ms"] = cpu.times.back() / 1e3;
    state.counters["draw_calls"] = MedianOf(drawn.calls);
    state.counters["screens_shaded"] = MedianOf(drawn.screens);
    state.counters["floor_screens"] = MedianOf(floor);
    int live = 0;
    for (const EffectRecord& e : Effects) live += e.active == 1;
    state.counters["live_records"] = live;
    EndGame();
}
BENCHMARK(BM_EffectLayers768)->ArgName("whole_sprites")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
