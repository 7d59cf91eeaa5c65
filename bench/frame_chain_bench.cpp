// The game frame's drawing chain on a sample stage (stage 5, area 0: the strongest bloom): once
// with only the passes every frame runs, once with the zoom blur of 8 copies, the screen zoom, a
// level filter (the target-move flash) and the mosaic lens running as well, and once with the
// frame's own layers busy (every orb, every ambient record, the player's after-images, crackle and
// ring aura, the HUD with the boss panel, the special-state display and the notice). The frame's
// cost is taken in units of one full-screen copy pass drawn as a sprite, timed in the same process
// between the frames, round after round; the goal divides it by the frame's own full-screen passes
// that are not plain copies (the pixels its draws shade, over the screen's), counted on an untimed
// frame of each round. Each frame and pass ends with a one-pixel read-back so the GPU work is
// inside the time. Each round also times the frame with the whole-picture passes in their general
// forms, for what their cheaper forms save.
#include <benchmark/benchmark.h>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/full_screen_passes.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
enum { Rounds = 9, BusyRounds = 15, FramesPerRound = 40, CopiesPerRound = 40 };
enum FrameLoad { LoadAlwaysOn, LoadAllPasses, LoadBusyLayers };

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

// Every orb live with its trail, every ambient record live (kinds of both passes), the player
// with its after-images, crackle and ring aura, a boss battle with its panel, a special state with
// its display, and the HUD notice over it all.
void KeepLayersBusy()
{
    for (int i = 0; i < PickupOrbCapacity; i++) {
        PickupOrbRecord& orb = PickupOrbTable[i];
        orb.active = 1;
        orb.kind = (int16_t)(i % 2);
        orb.timer = 100 + i;
        orb.x = CameraX + 40 + (float)(i % 32) * 23;
        orb.y = CameraY + 40 + (float)(i / 32) * 45;
        for (int k = 0; k < OrbTrailLength; k++) {
            orb.trailX[k] = orb.x - (float)k;
            orb.trailY[k] = orb.y + (float)(k % 8);
        }
    }
    static const uint16_t Kinds[6] = {0, 7, 1, 2, 12, 11};
    static const int Lives[6] = {100, 100, 15, 15, 100, 5};
    for (int i = 0; i < AmbientEffectCapacity; i++) {
        EffectRecord& e = AmbientEffects[i];
        e.type = (uint16_t)(AmbientTypeBase + Kinds[i % 6]);
        e.active = 1;
        e.life = Lives[i % 6];
        e.x = CameraX + (float)(i * 6 % 800);
        e.y = CameraY + (float)(i * 37 % 450);
        e.variant = (uint16_t)(i % 4);
    }
    Player.trailAlways = 1;
    Player.escape = 24;
    Player.ringAura = 1;
    for (int k = 0; k < PlayerHistoryLength; k++) {
        Player.px[k] = Player.x - (float)k * 3;
        Player.py[k] = Player.y;
        Player.actionHistory[k] = PlayerActionPMOV;
    }
    BOSS_BATTLETIME = 10;
    EnemyRecords[0].E_LIFE = 600;
    EnemyRecords[0].lifeMax = 1000;
    EnemyRecords[0].E_AMOR = 40;
    EnemyRecords[0].amorMax = 100;
    EnemyRecords[0].phaseGroup = 3;
    SpecialState.active = 1;
    SpecialState.type = 10;
    SpecialState.duration = 900;
    SpecialState.time = 200;
    SpecialState.frameCount = (uint16_t)(40 + G_TIME % 200);
    HudNoticeTimer = 100;
    LetterboxHeight = 0;
    LetterboxFlag = 0;
    CHAPTER_TIME = 0;
}

void DrawFrame(FrameLoad load)
{
    unsigned char pixel[4];
    if (load == LoadAllPasses) KeepHeavyPassesRunning();
    if (load == LoadBusyLayers) KeepLayersBusy();
    G_TIME++;
    RealFrameCount++;
    SetRenderTarget(StageTarget);
    ClearRenderTarget();
    DrawGameScreen();
    TestReadPixels(ScreenTarget, 0, 0, 1, 1, pixel);
}

// The full-screen passes of one frame that are not plain copies; calls gets its draw calls and
// floor the screens of pixels its draws could change at all, passes whole.
double ShadedPasses(FrameLoad load, std::vector<double>* calls, std::vector<double>* floor)
{
    int before = TestCountDrawCalls();
    TestCountShadedPixels(1);
    TestCountChangingPixels(1);
    DrawFrame(load);
    double passes = TestTakeShadedPixels() / (800.0 * 450.0);
    floor->push_back(TestTakeChangingPixels() / (800.0 * 450.0));
    TestCountChangingPixels(0);
    TestCountShadedPixels(0);
    calls->push_back(TestCountDrawCalls() - before);
    return passes;
}

// The median time of one frame of the chain, in microseconds.
double FrameTime(FrameLoad load, std::vector<double>* all)
{
    std::vector<double> times;
    for (int frame = 0; frame < FramesPerRound; frame++) {
        double start = WallMicroseconds();
        DrawFrame(load);
        times.push_back(WallMicroseconds() - start);
    }
    all->insert(all->end(), times.begin(), times.end());
    return MedianOf(times);
}


double WorstOf(const std::vector<double>& values)
{
    double worst = 0;
    for (double v : values)
        if (v > worst) worst = v;
    return worst;
}

void FrameChain(benchmark::State& state, FrameLoad load)
{
    if (!StartSampleGame(state)) return;
    StartStageRun(5, 0);
    // Past the first frame's loading.
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    std::vector<double> ratios, goals, passes, frames, copies, againstGeneral, ofBudget, budgetPasses, calls, floor;
    static FrameLoad traced;
    traced = load;
    CountFullScreenDraws(state, [] { DrawFrame(traced); });
    for (auto _ : state) {
        for (int round = 0; round < (load == LoadBusyLayers ? BusyRounds : Rounds); round++) {
            double shaded = ShadedPasses(load, &calls, &floor);
            double frame = FrameTime(load, &frames);
            TestUseGeneralPasses(1);
            std::vector<double> unused;
            double general = FrameTime(load, &unused);
            TestUseGeneralPasses(0);
            double copy = CopyPassMicroseconds(CopiesPerRound);
            againstGeneral.push_back(frame / general);
            copies.push_back(copy);
            passes.push_back(shaded);
            ratios.push_back(frame / copy);
            goals.push_back(frame / copy / shaded);
            // The ratio to the frame's own passes cannot show added work; the budget can.
            ofBudget.push_back(frame / FrameBudgetMicroseconds);
            budgetPasses.push_back(FrameBudgetMicroseconds / copy);
        }
    }
    ReportRatio(state, "of_own_passes", goals);
    ReportRatio(state, "copy_passes", ratios);
    ReportRatio(state, "against_general_passes", againstGeneral);
    ReportRatio(state, "of_budget", ofBudget);
    ReportRatio(state, "budget_copy_passes", budgetPasses);
    state.counters["own_passes"] = MedianOf(passes);
    state.counters["floor_screens"] = MedianOf(floor);
    state.counters["draw_calls"] = MedianOf(calls);
    state.counters["frame_median_ms"] = MedianOf(frames) / 1e3;
    state.counters["frame_worst_ms"] = WorstOf(frames) / 1e3;
    state.counters["copy_pass_median_ms"] = MedianOf(copies) / 1e3;
    EndGame();
}

void BM_FrameChainAlwaysOn(benchmark::State& state)
{
    FrameChain(state, LoadAlwaysOn);
}
BENCHMARK(BM_FrameChainAlwaysOn)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FrameChainAllPasses(benchmark::State& state)
{
    FrameChain(state, LoadAllPasses);
}
BENCHMARK(BM_FrameChainAllPasses)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_FrameChainBusyLayers(benchmark::State& state)
{
    FrameChain(state, LoadBusyLayers);
}
BENCHMARK(BM_FrameChainBusyLayers)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
