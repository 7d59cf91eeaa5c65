// The stage-3 boss's busiest minutes: row 4 with the finisher's three emitters firing their bolts
// across the arena, and the entry spell's 41 volleys hanging in the air at the start of row 5. The
// boss is taken into its last group as a fight takes it: row 3 (the one after the island pause) is
// entered and its life used up through the phase end a player's last hit runs, and the boss's own
// entry path then enters row 4 (a phase change) or, after two perfect phases, row 5 (the entry
// spell). One minute from the row's entry is timed frame by frame as the stage frame bench does it
// (rasteriser off); row 4's finisher is started once the declaration is over.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/bep/bep.h"
#include "core/core.h"
#include "player/attack_hit_steps.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, EntryFrames = 1200;
constexpr int RowAfterPause = 3;   // the row that stage event 29 hands back

// Row 3 entered and its life used up as the last hit of a fight does it, then frames run until the
// boss's own path has entered the next row (false when it never did).
bool EnterLastGroup(EnemyRecord& boss, int row)
{
    boss.phaseGroup = (uint8_t)(BossBepStartGroup - RowAfterPause);
    EnterBoss(boss, RowAfterPause);
    boss.E_AMOR = 0;
    boss.E_LIFE = 0;
    EndBossPhase(boss, 0);
    // The last hit knocks the boss down and the framework lets it recover standing, its clock at 0.
    boss.state = EnemyStateGround;
    boss.airborne = 0;
    boss.E_TIME = 0;
    return RunUntilBossRow(row, EntryFrames);
}

void BM_BossBepLastGroup(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    int row = (int)state.range(0);
    BossMinute minute;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(3, BossArena);
        PerfectPhaseCount = row == 5 ? 2 : 0;
        if (!EnterLastGroup(boss, row)) {
            state.SkipWithError("the boss did not enter the row");
            break;
        }
        // Row 4's emitters come from the finisher, started as soon as the declaration lets the boss act.
        if (row == 4) {
            for (int f = 0; f < EntryFrames && GaugeSlots[GaugeSlotBossPhase].declarationCountdown > 0; f++)
                RunMainLoopFrame();
            StartEnemyAttack(boss, BepAttackFinisher);
        }
        RunBossMinute(minute);
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    ReportBossMinute(state, minute);
}
BENCHMARK(BM_BossBepLastGroup)
    ->ArgNames({"row"})
    ->Args({4})
    ->Args({5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
