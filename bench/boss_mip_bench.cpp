// The stage-0 boss's widened rows: the chase (row 4, the dash shots and the shot rain behind it)
// and the circling (row 5, the mine layer with its mines). The boss is sent into its last group
// through its own entry attack, then one minute of each row is timed frame by frame as the stage
// frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/data_folder.h"
#include "bosses/boss_mip.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 4, SettleFrames = 120, WidenFrames = 400, TimedFrames = 3600;

void BM_BossMipWidenedRow(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(TimedFrames);
    for (auto _ : state) {
        StartStageRun(0, BossArena);
        for (int f = 0; f < SettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        Player.LIFE = 500;
        PerfectPhaseCount = (int)state.range(0) == 5 ? 2 : 0;
        GaugeSlots[GaugeSlotBossPhase].active = 0;
        boss.phaseGroup = 1;
        StartEnemyAttack(boss, 11);
        for (int f = 0; f < WidenFrames; f++) RunMainLoopFrame();
        times.clear();
        for (int f = 0; f < TimedFrames; f++) {
            Player.LIFE = 500;   // the row runs on for the whole minute
            double start = WallMicroseconds();
            RunMainLoopFrame();
            times.push_back(WallMicroseconds() - start);
        }
        state.counters["widened"] = ArenaWidened;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossMipWidenedRow)
    ->ArgNames({"row"})
    ->Args({4})
    ->Args({5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}   // namespace
