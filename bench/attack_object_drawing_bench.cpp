// The player's whole range of 256 attack objects as live skill shots (every skill kind, ages spread
// over the opening quads and the later sprites, with their four after-images), drawn for a minute
// of frames with the rasteriser switched off, a quarter of them in slow motion: the CPU side of
// DrawPlayerAttackObject. Side by side in the same frames, the same number of plain rotated sprites
// drawn straight through the kit (the floor the kit itself sets); the ratio is the per-round
// median of the two.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
constexpr int Frames = 3600;
constexpr size_t FramesPerRound = 100;

const uint8_t SkillKinds[] = {59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};

void FillSkillShots()
{
    for (int n = 0; n < PlayerShotCount; n++) {
        ShotRecord& o = ShotArray[n];
        o = {};
        o.owner = ShotOwnerPlayer;
        o.active = 1;
        o.recordIndex = (uint16_t)n;
        o.kind = SkillKinds[n % (sizeof SkillKinds / sizeof *SkillKinds)];
        o.facing = (uint8_t)(n % 2);
        o.param = (int16_t)(n * 37 % 720);
        if (o.kind == 66 || o.kind == 67) o.param = (int16_t)(n % 16);
        if (o.kind >= 74) o.param = 0;   // in flight, not yet burst
        o.angle = (uint16_t)(n * 29 % 720);
        o.x = CameraX + (float)(n * 53 % 800);
        o.y = CameraY + (float)(n * 31 % 450);
    }
}

// One frame's motion of the records without the kind rules: the age runs over a life of 40, the
// histories shift as the shot driver shifts them.
void StepSkillShots(int frame)
{
    for (int n = 0; n < PlayerShotCount; n++) {
        ShotRecord& o = ShotArray[n];
        o.age = (frame / 4 + n) % 40;
        o.angle = (uint16_t)((o.angle + 1) % 720);
        for (int i = ShotHistoryLength - 1; i >= 1; i--) {
            o.xHistory[i] = o.xHistory[i - 1];
            o.yHistory[i] = o.yHistory[i - 1];
            o.angleHistory[i] = o.angleHistory[i - 1];
        }
        o.xHistory[0] = (int16_t)o.x;
        o.yHistory[0] = (int16_t)o.y;
        o.angleHistory[0] = (int16_t)o.angle;
        o.x += 1.5f;
    }
}

int CountObjectDraws()
{
    TestTraceDraws(1);
    for (int n = 0; n < PlayerShotCount; n++) DrawPlayerAttackObject(ShotArray[n]);
    int draws = TestCountTracedDraws();
    TestTraceDraws(0);
    return draws;
}

double TimeObjectFrame()
{
    unsigned char pixel[4];
    double start = WallMicroseconds();
    for (int n = 0; n < PlayerShotCount; n++) DrawPlayerAttackObject(ShotArray[n]);
    TestReadPixels(StageTarget, 0, 0, 1, 1, pixel);
    return WallMicroseconds() - start;
}

double TimePlainFrame(int draws, int image)
{
    unsigned char pixel[4];
    double start = WallMicroseconds();
    SetBlendMode(BlendAdd, 224);
    for (int i = 0; i < draws; i++) DrawImageRotated(i % 800, i % 450, 0.75, 0.01 * i, image, 1, 0);
    TestReadPixels(StageTarget, 0, 0, 1, 1, pixel);
    return WallMicroseconds() - start;
}

void BM_SkillShotDrawing(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    StartStageRun(1, 1);
    RunMainLoopFrame();
    std::vector<double> times, ratios, round, plainRound;
    double drawsSum = 0;
    for (auto _ : state) {
        FillSkillShots();
        times.clear();
        SetRenderTarget(StageTarget);
        int image = SpriteSheetTable[Sheet_p_ef_14][0].handle;
        int draws = 0;
        for (int frame = 0; frame < Frames; frame++) {
            // Every fourth second runs in slow motion.
            bool slowed = frame / 60 % 4 == 3;
            SlowMotion = slowed ? 60 : 0;
            SlowMotionPhase = slowed ? frame % 4 : 0;
            StepSkillShots(frame);
            if (frame % FramesPerRound == 0) draws = CountObjectDraws();
            drawsSum += draws;
            double objects = TimeObjectFrame();
            times.push_back(objects);
            round.push_back(objects);
            plainRound.push_back(TimePlainFrame(draws, image));
            if (round.size() == FramesPerRound) {
                ratios.push_back(MedianOf(round) / MedianOf(plainRound));
                round.clear();
                plainRound.clear();
            }
        }
    }
    SlowMotion = SlowMotionPhase = 0;
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["draws_per_frame"] = drawsSum / Frames;
    ReportRatio(state, "over_plain_sprites", ratios);
    EndUnrasterizedGame();
}
BENCHMARK(BM_SkillShotDrawing)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
