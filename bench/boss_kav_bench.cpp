// The stage-4 boss's summon rows: row 0, the boss riding the lead of its chain of sixteen summons,
// and row 2, the formation of twenty-two summons on the boss's commands. Each row is entered as a
// fight enters it (row 0 after the battle start's dive, row 2 after group 2's leap into attack 5),
// then one minute from the row's entry is timed frame by frame as the stage frame bench does it
// (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/data_folder.h"
#include "bosses/boss_kav.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, SettleFrames = 120, EntryFrames = 1200, TimedFrames = 3600;
constexpr int FormationRow = 2;

bool RowRuns(int row)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active && slot.row == row;
}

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
    for (int f = 0; f < EntryFrames && !RowRuns(row); f++) {
        Player.LIFE = 500;
        RunMainLoopFrame();
    }
    return RowRuns(row);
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
    std::vector<double> times;
    times.reserve(TimedFrames);
    int summons = 0, shots = 0;
    for (auto _ : state) {
        StartStageRun(4, BossArena);
        for (int f = 0; f < SettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        Player.LIFE = 500;
        if (!EnterRow(boss, row)) {
            state.SkipWithError("the boss did not enter the row");
            break;
        }
        times.clear();
        summons = shots = 0;
        for (int f = 0; f < TimedFrames; f++) {
            Player.LIFE = 500;   // the row runs on for the whole minute
            double start = WallMicroseconds();
            RunMainLoopFrame();
            times.push_back(WallMicroseconds() - start);
            summons = std::max(summons, LiveSummons());
            int live = 0;
            for (int i = EnemyShotFirst; i < ShotCapacity; i++) live += ShotArray[i].active != 0;
            shots = std::max(shots, live);
        }
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    if (times.empty()) return;
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["most_summons"] = summons;
    state.counters["most_shots"] = shots;
}
BENCHMARK(BM_BossKavSummonRows)
    ->ArgNames({"row"})
    ->Args({0})
    ->Args({2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}   // namespace
