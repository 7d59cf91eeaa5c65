// The full-screen distortions at their heaviest, and the effect update with its controllers.
// Draw: all 16 screen-effect records live on the heavy kinds (shock rings, sways, the red fade,
// the boss lens, the side panels) drawn in both passes per frame over 600 frames on a sample
// stage, with the rasteriser; the goal's unit is one full-screen copy pass drawn as a sprite,
// timed in the same process round after round. An untimed frame of each round gives the split:
// the screens shaded and the draw calls; one traced frame, the draws that cover the screen.
// Update: 768 effect records, a third of them controllers, and 128 ambient records over 3,600
// frames; set against the 1 ms that the whole logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/full_screen_passes.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
enum { DrawRounds = 6, FramesPerRound = 100, CopiesPerRound = 40 };

// Kinds 0, 1, 2, 5, 11, 15 and 17: lenses, warps, fills and rings.
const uint8_t HeavyKinds[] = {ScreenEffectShockRing, ScreenEffectShockRingLarge, ScreenEffectSwayX,
                              ScreenEffectRedFade,   ScreenEffectBossLens,       ScreenEffectBlackout,
                              ScreenEffectSidePanels};
constexpr int HeavyKindCount = sizeof HeavyKinds / sizeof *HeavyKinds;

// Every record on its heavy kind in turn, or all of them on one kind (kind >= 0).
void FillScreenEffectsOfKind(int frame, int kind)
{
    for (int i = 0; i < ScreenEffectCapacity; i++) {
        ScreenEffectRecord& e = ScreenEffects[i];
        e = {};
        e.active = 1;
        e.kind = kind >= 0 ? (uint8_t)kind : HeavyKinds[i % HeavyKindCount];
        e.x = CameraX + 100.0f + 40.0f * (float)i;
        e.y = CameraY + 225.0f;
        // Each at its busiest: young rings with all their layers, the fade and the blackout
        // both warping and filling.
        int t = (frame + i) % 15;
        e.timer = e.kind <= ScreenEffectShockRingLarge ? 61 + t : e.kind == ScreenEffectBlackout ? 190 + t : 100 + t;
    }
}

void FillScreenEffects(int frame)
{
    FillScreenEffectsOfKind(frame, -1);
}

void DrawBothPasses()
{
    unsigned char pixel[4];
    SetRenderTarget(WorkTargetA);
    DrawScreenEffects(0);
    SetRenderTarget(SnapshotTarget);
    DrawScreenEffects(1);
    TestReadPixels(SnapshotTarget, 0, 0, 1, 1, pixel);
}

double DrawFrames(std::vector<double>* all, int* frameClock)
{
    std::vector<double> times;
    for (int frame = 0; frame < FramesPerRound; frame++) {
        RealFrameCount++;
        G_TIME++;
        FillScreenEffects((*frameClock)++);
        double start = WallMicroseconds();
        DrawBothPasses();
        times.push_back(WallMicroseconds() - start);
    }
    all->insert(all->end(), times.begin(), times.end());
    return MedianOf(times);
}

// Where one frame's cost goes, on an untimed frame: the screens its draws and passes shade, the
// screens they could change at all (the floor of any exact drawing), and the draw calls the
// batcher issues.
void CountFrameSplit(int frameClock, std::vector<double>* screens, std::vector<double>* floor,
                     std::vector<double>* calls)
{
    FillScreenEffects(frameClock);
    int before = TestCountDrawCalls();
    TestCountShadedPixels(1);
    TestCountChangingPixels(1);
    DrawBothPasses();
    screens->push_back(TestTakeShadedPixels() / (800.0 * 450.0));
    floor->push_back(TestTakeChangingPixels() / (800.0 * 450.0));
    TestCountChangingPixels(0);
    TestCountShadedPixels(0);
    calls->push_back(TestCountDrawCalls() - before);
}

// The sample game on stage 1, settled for 40 frames, with no shake to move the effects' points.
bool StartStageForScreenEffects(benchmark::State& state)
{
    if (!StartSampleGame(state)) return false;
    StartStageRun(1, 0);
    for (int frame = 0; frame < 40; frame++) RunMainLoopFrame();
    ScreenShakeCounter = 0;
    return true;
}

void BM_ScreenEffects16(benchmark::State& state)
{
    if (!StartStageForScreenEffects(state)) return;
    std::vector<double> times, ratios, screens, floor, calls;
    int clock = 0;
    FillScreenEffects(clock);
    CountFullScreenDraws(state, DrawBothPasses);
    for (auto _ : state) {
        for (int round = 0; round < DrawRounds; round++) {
            CountFrameSplit(clock, &screens, &floor, &calls);
            double frame = DrawFrames(&times, &clock);
            ratios.push_back(frame / CopyPassMicroseconds(CopiesPerRound));
        }
    }
    ReportRatio(state, "copy_passes", ratios);
    state.counters["screens_shaded"] = MedianOf(screens);
    state.counters["floor_screens"] = MedianOf(floor);
    state.counters["draw_calls"] = MedianOf(calls);
    std::sort(times.begin(), times.end());
    state.counters["frame_median_ms"] = MedianOf(times) / 1e3;
    state.counters["frame_worst_ms"] = times.back() / 1e3;
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    EndGame();
}
BENCHMARK(BM_ScreenEffects16)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// Where a shaded screen costs more than a copy: each heavy kind alone on all 16 records, each pass
// that draws it on its own, timed against the copy pass of the same round. split_NAME is its time
// in copy passes, split_NAME_screens the screens it shades and split_NAME_floor those it could
// change at all; time over screens is what one of its screens costs.
struct KindPass {
    const char* name;
    uint8_t kind;
    int pass;
};
const KindPass KindPasses[] = {
    {"ring_p0", ScreenEffectShockRing, 0},      {"ring_p1", ScreenEffectShockRing, 1},
    {"ring_large_p1", ScreenEffectShockRingLarge, 1}, {"sway_p0", ScreenEffectSwayX, 0},
    {"red_fade_p1", ScreenEffectRedFade, 1},     {"boss_lens_p0", ScreenEffectBossLens, 0},
    {"boss_lens_p1", ScreenEffectBossLens, 1},   {"blackout_p1", ScreenEffectBlackout, 1},
    {"side_panels_p1", ScreenEffectSidePanels, 1},
};
constexpr int KindPassCount = sizeof KindPasses / sizeof *KindPasses;
int CurrentKindPass;
int KindPassClock;

void DrawOneKindPass()
{
    const KindPass& k = KindPasses[CurrentKindPass];
    FillScreenEffectsOfKind(KindPassClock++, k.kind);
    SetRenderTarget(k.pass == 0 ? WorkTargetA : SnapshotTarget);
    DrawScreenEffects(k.pass);
}

void BM_ScreenEffectsByKind(benchmark::State& state)
{
    if (!StartStageForScreenEffects(state)) return;
    for (auto _ : state) {
        // The copy's CPU over every thread too, the unit of the steps' CPU on a busy machine.
        double cpuStart = BenchProcessCpuMicroseconds();
        double copy = CopyPassMicroseconds(CopiesPerRound);
        state.counters["copy_pass_cpu_us"] = (BenchProcessCpuMicroseconds() - cpuStart) / (double)CopiesPerRound;
        FrameStep steps[KindPassCount];
        for (int k = 0; k < KindPassCount; k++) {
            CurrentKindPass = k;
            FrameStep step = {KindPasses[k].name, KindPasses[k].pass == 0 ? WorkTargetA : SnapshotTarget,
                              DrawOneKindPass};
            steps[k] = step;
            unsigned char pixel[4];
            TestCountShadedPixels(1);
            TestCountChangingPixels(1);
            DrawOneKindPass();
            TestReadPixels(step.target, 0, 0, 1, 1, pixel);
            std::string name = std::string("split_") + KindPasses[k].name;
            state.counters[name + "_screens"] = TestTakeShadedPixels() / (800.0 * 450.0);
            state.counters[name + "_floor"] = TestTakeChangingPixels() / (800.0 * 450.0);
            TestCountChangingPixels(0);
            TestCountShadedPixels(0);
        }
        for (int k = 0; k < KindPassCount; k++) {
            CurrentKindPass = k;
            ReportFrameSteps(state, &steps[k], 1, 30, copy);
        }
    }
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    EndGame();
}
BENCHMARK(BM_ScreenEffectsByKind)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The lens discs of the rings (pass 1 of 16 small shock rings) with their unpulled outer disc
// drawn through its whole polar mesh and as one triangle per sector, round by round side by side:
// disc_ratio is the second's time over the first's (the same pixels; the cut is the rasteriser's
// per-triangle setup), whole_/fan_copy_passes each against the copy pass of the same round, and
// whole_/fan_cpu_us the process's CPU per frame over every thread.
void BM_LensDiscForms(benchmark::State& state)
{
    if (!StartStageForScreenEffects(state)) return;
    std::vector<double> ratios, whole, fan, wholeCpu, fanCpu;
    for (auto _ : state) {
        for (int round = 0; round < DrawRounds; round++) {
            double copy = CopyPassMicroseconds(CopiesPerRound);
            double median[2], cpu[2];
            for (int form = 0; form < 2; form++) {
                TestDrawWholeWarpMeshes(form == 0);
                std::vector<double> times;
                double cpuStart = BenchProcessCpuMicroseconds();
                for (int frame = 0; frame < FramesPerRound; frame++) {
                    FillScreenEffectsOfKind(frame, ScreenEffectShockRing);
                    unsigned char pixel[4];
                    double start = WallMicroseconds();
                    SetRenderTarget(SnapshotTarget);
                    DrawScreenEffects(1);
                    TestReadPixels(SnapshotTarget, 0, 0, 1, 1, pixel);
                    times.push_back(WallMicroseconds() - start);
                }
                cpu[form] = (BenchProcessCpuMicroseconds() - cpuStart) / (double)FramesPerRound;
                median[form] = MedianOf(times);
            }
            TestDrawWholeWarpMeshes(0);
            ratios.push_back(median[1] / median[0]);
            whole.push_back(median[0] / copy);
            fan.push_back(median[1] / copy);
            wholeCpu.push_back(cpu[0]);
            fanCpu.push_back(cpu[1]);
        }
    }
    ReportRatio(state, "disc_ratio", ratios);
    state.counters["whole_copy_passes"] = MedianOf(whole);
    state.counters["fan_copy_passes"] = MedianOf(fan);
    state.counters["whole_cpu_us"] = MedianOf(wholeCpu);
    state.counters["fan_cpu_us"] = MedianOf(fanCpu);
    memset(ScreenEffects, 0, sizeof ScreenEffects);
    EndGame();
}
BENCHMARK(BM_LensDiscForms)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The controllers of a busy boss fight, each with a long life so they keep running their rules.
const uint16_t ControllerTypes[] = {EffectMipShotEmitter, EffectMipShotDropper, EffectMipPhaseEmitter,
                                    EffectRaxCharge,      EffectRaxBlast,       EffectGolController,
                                    EffectGolAimer,       EffectGolHoming,      EffectFairyEmitter,
                                    EffectRisingFlare,    EffectStoryQuakeLoop, EffectSpecialUpdraft};

void FillPool(int frame)
{
    for (int i = 0; i < EffectCapacity; i++) {
        EffectRecord& e = Effects[i];
        if (e.active) continue;
        e = {};
        e.active = 1;
        bool controller = i % 3 == 0;
        e.type = controller ? ControllerTypes[(i / 3) % 12] : (uint16_t)(i % 2 ? EffectFlyingSpark : EffectShard);
        e.life = controller ? 9000 + (i + frame) % 900 : 10 + (i + frame) % 30;
        e.param = e.type == EffectGolController ? 1 + i % 16 : e.type == EffectFairyEmitter ? i % 8 + 1 : 0;
        e.x = 200.0f + (float)(i % 400);
        e.y = 200.0f + (float)(i % 97);
        e.vx = 0.5f;
    }
    for (int i = 0; i < AmbientEffectCapacity; i++) {
        if (AmbientEffects[i].active) continue;
        static const int Kinds[] = {AmbientRisingMote, AmbientParallaxMote, AmbientCentreMote, AmbientDeepMote};
        SpawnAmbientEffect(Kinds[i % 4], i % 4);
    }
}

void BM_EffectUpdateWithControllers(benchmark::State& state)
{
    BuildTrigTables();
    std::vector<double> times;
    times.reserve(3600);
    for (auto _ : state) {
        SeedRandom(0);
        ClearEffectRecords();
        memset(AmbientEffects, 0, sizeof AmbientEffects);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        for (EnemyRecord& e : EnemyRecords) e.state = EnemyStateAttack;
        GaugeSlots[GaugeSlotBossPhase].active = 1;
        MapWidth = 3200;
        MapHalfWidth = 1600;
        MapHeight = 960;
        times.clear();
        for (int frame = 0; frame < 3600; frame++) {
            bool slow = frame / 60 % 4 == 3;
            SlowMotion = slow ? 60 : 0;
            SlowMotionPhase = slow ? frame % 4 : 0;
            ClearControllerFires();
            FillPool(frame);
            double start = WallMicroseconds();
            UpdateEffects();
            times.push_back(WallMicroseconds() - start);
        }
    }
    SlowMotion = SlowMotionPhase = 0;
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    ReportLogicFrames(state, times);
}
BENCHMARK(BM_EffectUpdateWithControllers)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
