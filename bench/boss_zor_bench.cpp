// The stage-5 boss's last row: attack 7's pattern loop above the arena centre, its spirals, its
// star-less lasers on hard and the auras that follow the boss, as a fight reaches it. The boss is
// put into group 1 and started on attack 7 as the leap of stage event 85's last pause does it;
// the attack enters row 3 on its own tick 150. One minute from the row's entry is timed frame by
// frame as the stage frame bench does it (rasteriser off), on normal and on hard.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/data_folder.h"
#include "bosses/boss_zor.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int ZorStage = 5, BossArena = 6, SettleFrames = 120, EntryFrames = 1200, TimedFrames = 3600;
constexpr int LastRow = 3;

bool EnterLastRow(EnemyRecord& boss)
{
    GaugeSlots[GaugeSlotBossPhase] = {};
    boss.phaseGroup = 1;
    boss.airborne = 1;
    StartEnemyAttack(boss, ZorAttackLast);
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    for (int f = 0; f < EntryFrames && !(slot.active && slot.row == LastRow); f++) {
        Player.LIFE = 500;
        RunMainLoopFrame();
    }
    return slot.active && slot.row == LastRow;
}

void BM_BossZorLastRow(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    Difficulty = (uint8_t)state.range(0);
    std::vector<double> times;
    times.reserve(TimedFrames);
    int shots = 0;
    for (auto _ : state) {
        StartStageRun(ZorStage, BossArena);
        for (int f = 0; f < SettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        Player.LIFE = 500;
        if (!EnterLastRow(boss)) {
            state.SkipWithError("the boss did not enter its last row");
            break;
        }
        times.clear();
        shots = 0;
        for (int f = 0; f < TimedFrames; f++) {
            Player.LIFE = 500;   // the row runs on for the whole minute
            double start = WallMicroseconds();
            RunMainLoopFrame();
            times.push_back(WallMicroseconds() - start);
            int live = 0;
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) live += ShotArray[i].active != 0;
            shots = std::max(shots, live);
        }
        state.counters["attack"] = boss.attackNumber;
    }
    EndUnrasterizedGame();
    Difficulty = 0;
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["most_shots"] = shots;
}
BENCHMARK(BM_BossZorLastRow)
    ->ArgNames({"hard"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}   // namespace
