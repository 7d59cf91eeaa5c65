// The stage-5 boss's last row: attack 7's pattern loop above the arena centre, its spirals, its
// star-less lasers on hard and the auras that follow the boss, as a fight reaches it. The boss is
// put into group 1 and started on attack 7 as the leap of stage event 85's last pause does it;
// the attack enters row 3 on its own tick 150. One minute from the row's entry is timed frame by
// frame as the stage frame bench does it (rasteriser off), on normal and on hard.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/zor/zor.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int ZorStage = 5, BossArena = 6, EntryFrames = 1200;
constexpr int LastRow = 3;

bool EnterLastRow(EnemyRecord& boss)
{
    GaugeSlots[GaugeSlotBossPhase] = {};
    boss.phaseGroup = 1;
    boss.airborne = 1;
    StartEnemyAttack(boss, ZorAttackLast);
    return RunUntilBossRow(LastRow, EntryFrames);
}

void BM_BossZorLastRow(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    BossMinute minute;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(ZorStage, BossArena, (int)state.range(0));
        if (!EnterLastRow(boss)) {
            state.SkipWithError("the boss did not enter its last row");
            break;
        }
        RunBossMinute(minute);
        state.counters["attack"] = boss.attackNumber;
    }
    EndUnrasterizedGame();
    Difficulty = 0;
    ReportBossMinute(state, minute);
}
BENCHMARK(BM_BossZorLastRow)
    ->ArgNames({"hard"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
