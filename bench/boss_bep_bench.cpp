// The stage-3 boss's busiest minutes: row 4 with the finisher's three emitters firing their bolts
// across the arena, and the entry spell into row 5 with its 41 volleys hanging in the air. The
// boss is sent into its last group through its own entry path, then one minute is timed frame by
// frame as the stage frame bench does it (rasteriser off); the entry spell is started at once.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/data_folder.h"
#include "bosses/boss_bep.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, SettleFrames = 120, EntryFrames = 200, TimedFrames = 3600;

void BM_BossBepLastGroup(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    bool spell = state.range(0) == 5;
    std::vector<double> times;
    times.reserve(TimedFrames);
    int shots = 0;
    for (auto _ : state) {
        StartStageRun(3, BossArena);
        for (int f = 0; f < SettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        Player.LIFE = 500;
        PerfectPhaseCount = spell ? 2 : 0;
        GaugeSlots[GaugeSlotBossPhase].active = 0;
        boss.phaseGroup = 1;
        if (spell) {
            StartEnemyAttack(boss, BepAttackSpell);   // the entry spell: its charge, then row 5
        } else {
            for (int f = 0; f < EntryFrames; f++) RunMainLoopFrame();
            StartEnemyAttack(boss, BepAttackFinisher);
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
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["most_shots"] = shots;
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossBepLastGroup)
    ->ArgNames({"row"})
    ->Args({4})
    ->Args({5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}   // namespace
