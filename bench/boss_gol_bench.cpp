// The stage-2 boss's last group: the Ufo spell (row 4: Ufos, summon bodies on homing orbs, the
// bursts) and the huge form (row 5: leaps, the beam ball and the rain). The boss is sent into its
// last group through its own entry attack, then one minute of each row is timed frame by frame as
// the stage frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/gol/gol.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, EntryFrames = 700;

void BM_BossGolLastRow(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    BossMinute minute;
    int shotsMost = 0, enemiesMost = 0;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(2, BossArena);
        EnterByAttack(boss, GolAttackGroupOneEntry, (int)state.range(0) == 5 ? 2 : 0, EntryFrames);
        RunBossMinute(minute, {}, [&] {
            int enemies = 0;
            for (const EnemyRecord& e : EnemyRecords)
                if (e.state != EnemyStateFree) enemies++;
            shotsMost = std::max(shotsMost, (int)SHOT);
            enemiesMost = std::max(enemiesMost, enemies);
        });
        state.counters["attack"] = boss.attackNumber;
    }
    ReportBossMinute(state, minute);
    state.counters["shots_most"] = shotsMost;
    state.counters["enemies_most"] = enemiesMost;
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossGolLastRow)
    ->ArgNames({"row"})
    ->Args({4})
    ->Args({5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
