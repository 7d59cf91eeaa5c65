// The motion of a full player range of homing shots (skill 54, kind 62): 256 live shots steering
// among 64 live enemies for a minute of frames. The seconds take turns: steering toward a held
// lock; the lock lost every frame (one search, then steering); every enemy out of reach (every
// shot searches all 64 records every frame, the heaviest case); and steering in slow motion.
// The figure is the motion step of every shot per frame, set against the 1 ms that the whole
// logic of a boss fight may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "bench/bench_ratio.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "support/wall_clock.h"

namespace {
enum Second { HeldLock, LockLost, OutOfReach, SlowedSteering };

constexpr int HomingKind = 62;

void PlaceEnemies(float y)
{
    EnemyCapacity = EnemyRecordCount;
    for (int i = 0; i < EnemyRecordCount; i++) {
        EnemyRecord& e = EnemyRecords[i];
        e.typeId = EnemyTypeWhiteFuzzball;
        e.state = EnemyStateGround;
        e.E_X = 200.0f + 10.0f * (float)i;
        e.E_Y = y + (float)(i % 8) * 30;
        e.E_LIFE = 100;
        e.index = (int16_t)i;
    }
}

// A shot fired from the player's side of the screen, fanned out, at the start of its homing.
void Refire(ShotRecord& o, int i)
{
    o.active = 1;
    o.owner = ShotOwnerPlayer;
    o.kind = HomingKind;
    o.moves = 1;
    o.recordIndex = (uint16_t)i;
    o.x = 120.0f + (float)(i % 16) * 4;
    o.y = 100.0f + (float)(i / 16) * 16;
    o.speed = 7;
    o.angle = (uint16_t)((i * 45) % HalfDegreeTurn);
    o.vx = o.speed * CosTable[o.angle];
    o.vy = o.speed * NegSinTable[o.angle];
    o.age = 5 + i % 40;
}

void BM_HomingShotMotion(benchmark::State& state)
{
    BuildTrigTables();
    memset(&Player, 0, sizeof Player);
    Player.x = 100;
    Player.y = 300;
    CameraX = CameraY = 0;
    memset(&SpecialState, 0, sizeof SpecialState);
    std::vector<double> times, cpuTimes, bySecond[4];
    times.reserve(3600);
    cpuTimes.reserve(3600);
    int steered = 0;
    for (auto _ : state) {
        SeedRandom(0);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        for (int i = 0; i < PlayerShotCount; i++) Refire(ShotArray[i], i);
        times.clear();
        cpuTimes.clear();
        for (std::vector<double>& v : bySecond) v.clear();
        for (int frame = 0; frame < 3600; frame++) {
            Second second = (Second)(frame / 60 % 4);
            if (frame % 60 == 0) PlaceEnemies(second == OutOfReach ? 5000.0f : 100.0f);
            if (second == LockLost || second == OutOfReach || frame == 0) LockedEnemy = 999;
            SlowMotion = second == SlowedSteering ? 60 : 0;
            SlowMotionPhase = second == SlowedSteering ? frame % 4 : 0;
            // The trail sparks live 16 frames; the effect update would have freed them.
            if (frame % 16 == 0) ClearEffectRecords();
            double start = WallMicroseconds();
            double cpuStart = BenchThreadCpuMicroseconds();
            for (int i = 0; i < PlayerShotCount; i++)
                if (ShotArray[i].active) MovePlayerAttackObject(ShotArray[i]);
            cpuTimes.push_back(BenchThreadCpuMicroseconds() - cpuStart);
            times.push_back(WallMicroseconds() - start);
            bySecond[second].push_back(times.back());
            // The driver's age step; a shot at the end of its life is fired again.
            for (int i = 0; i < PlayerShotCount; i++) {
                ShotRecord& o = ShotArray[i];
                if (SlowMotionPhase == 0) o.age++;
                if (o.active == 0 || o.age > 40) Refire(o, i);
                steered += o.angle != ((i * 45) % HalfDegreeTurn);
            }
        }
    }
    SlowMotion = SlowMotionPhase = 0;
    LockedEnemy = 999;
    ReportLogicFrames(state, times);
    // The wall clock's worst frames are the shared machine taking the thread away; the thread's
    // own CPU time shows the step's worst.
    std::sort(cpuTimes.begin(), cpuTimes.end());
    state.counters["worst_cpu_us"] = cpuTimes.back();
    static const char* const names[4] = {"held_lock_median_us", "lock_lost_median_us", "out_of_reach_median_us",
                                         "slowed_median_us"};
    for (int i = 0; i < 4; i++) {
        std::sort(bySecond[i].begin(), bySecond[i].end());
        state.counters[names[i]] = bySecond[i][bySecond[i].size() / 2];
    }
    state.counters["turned_share"] = steered / (3600.0 * PlayerShotCount);
}
BENCHMARK(BM_HomingShotMotion)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
