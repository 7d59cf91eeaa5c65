// The final form's busiest minutes: row 1's storm, its shots widening and the sparks that every
// eighth one sprays, and row 0's centre sub-state from its ninth round on, three sweeps a loop each
// sowing nine mines (held on that round for the whole minute instead of moving on to the charges).
// One minute from the row's start is timed frame by frame as the stage frame bench does it
// (rasteriser off), the declaration skipped.
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/final/final.h"
#include "core/core.h"
#include "player/player.h"
#include "stage/stage.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int FinalArena = 6;
constexpr int16_t DensestSweeps = 8;

enum FinalPart { Sweeps = 0, Storm = 1 };

void StartPart(EnemyRecord& boss, int part)
{
    if (part == Storm) {
        boss.phaseGroup = 1;
        EnterBoss(boss, 1);
    } else {
        boss.param = FinalCentre;
        boss.subPattern = DensestSweeps;
    }
    GaugeSlots[GaugeSlotBossPhase].declarationCountdown = 0;
    BossLoopTime() = 0;
}

void BM_BossFinalMinute(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    int part = (int)state.range(0);
    BossMinute minute;
    for (auto _ : state) {
        // A retry into the arena: the final form stands in record 0 with the battle clock running.
        StartStageRun(6, FinalArena);
        StartStage(1);
        G_TIME = 1;
        for (int f = 0; f < BossSettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        if (!GaugeSlots[GaugeSlotBossPhase].active) {
            state.SkipWithError("row 0 did not begin");
            break;
        }
        StartPart(boss, part);
        RunBossMinute(minute, [&] {
            if (part == Sweeps && boss.param == FinalChargeLoop) StartPart(boss, Sweeps);
        });
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    ReportBossMinute(state, minute);
}
BENCHMARK(BM_BossFinalMinute)
    ->ArgNames({"part"})
    ->Args({Sweeps})
    ->Args({Storm})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
