// The stage-4 boss's summon rows: row 0, the boss riding the lead of its chain of sixteen summons,
// and row 2, the formation of twenty-two summons on the boss's commands. Each row is entered as a
// fight enters it (row 0 after the battle start's dive, row 2 after group 2's leap into attack 5),
// then one minute from the row's entry is timed frame by frame as the stage frame bench does it
// (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/boss_kav.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, EntryFrames = 1200;
constexpr int FormationRow = 2;

// Row 0 comes by itself; row 2 is reached as a row-1 end leaves the boss: in group 2, standing.
bool EnterRow(EnemyRecord& boss, int row)
{
    if (row == FormationRow) {
        GaugeSlots[GaugeSlotBossPhase].active = 0;
        boss.phaseGroup = (uint8_t)(BossKavStartGroup - FormationRow);
        boss.E_LIFE = 0;
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        boss.E_TIME = 0;
    }
    return RunUntilBossRow(row, EntryFrames);
}

int LiveSummons()
{
    int live = 0;
    for (int k = 1; k < EnemyRecordCount; k++)
        live += EnemyRecords[k].state != EnemyStateFree && EnemyRecords[k].typeId == EnemyTypeBossKavSummon;
    return live;
}

void BM_BossKavSummonRows(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    int row = (int)state.range(0);
    BossMinute minute;
    int summons = 0;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(4, BossArena);
        if (!EnterRow(boss, row)) {
            state.SkipWithError("the boss did not enter the row");
            break;
        }
        summons = 0;
        RunBossMinute(minute, {}, [&] { summons = std::max(summons, LiveSummons()); });
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    ReportBossMinute(state, minute);
    if (!minute.times.empty()) state.counters["most_summons"] = summons;
}
BENCHMARK(BM_BossKavSummonRows)
    ->ArgNames({"row"})
    ->Args({0})
    ->Args({2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}   // namespace
