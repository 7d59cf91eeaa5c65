// The shot array at full capacity: 256 player attack objects (flying skill shots) and 512 enemy
// shots, run by UpdateShotRecords for a minute of frames, a quarter of them in slow motion. The
// figure is the driver's own work (counting, history shifts, the per-owner hand-off) with the
// per-kind steps that are built; it is set against the 1 ms that the whole logic of a boss fight
// may take.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/bench_ratio.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "support/wall_clock.h"

namespace {
// Every free record taken again: the shots end on their own within frames (their lives run out,
// enemy shots without a kind step end at once), and a bench of an emptied array would time an
// empty loop. Refilling happens between the timed frames.
void RefillShotArray()
{
    for (int i = 0; i < PlayerShotCount; i++) {
        if (ShotArray[PlayerShotFirst + i].active != 0) continue;
        Player.x = 100.0f + (float)i;
        Player.facing = (uint8_t)(i % 2);
        SpawnPlayerAttackObjectForMove(Player, (uint8_t)(PlayerMoveFirstSkill + i % 18), 0);
    }
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        ShotRecord& shot = ShotArray[i];
        if (shot.active != 0) continue;
        shot = {};
        shot.active = 1;
        shot.owner = ShotOwnerEnemy;
        shot.x = (float)(i % 800);
        shot.y = (float)(i % 450);
    }
}

void FillShotArray()
{
    for (ShotRecord& shot : ShotArray) shot = {};
    EnemyCapacity = EnemyRecordCount;
    DefinePlayerActions(Player);
    DefinePlayerFrames();
    RefillShotArray();
}

void BM_FullShotArray(benchmark::State& state)
{
    std::vector<double> times;
    times.reserve(3600);
    int live = 0;
    for (auto _ : state) {
        FillShotArray();
        times.clear();
        live = 0;
        for (int frame = 0; frame < 3600; frame++) {
            // Every fourth second runs in slow motion, one tick in four frames.
            bool slowed = frame / 60 % 4 == 3;
            SlowMotion = slowed ? 60 : 0;
            SlowMotionPhase = slowed ? frame % 4 : 0;
            double start = WallMicroseconds();
            UpdateShotRecords();
            times.push_back(WallMicroseconds() - start);
            live += SHOT;
            RefillShotArray();
        }
    }
    SlowMotion = SlowMotionPhase = 0;
    ReportLogicFrames(state, times);
    state.counters["mean_live"] = live / 3600.0;
}
BENCHMARK(BM_FullShotArray)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
}   // namespace
