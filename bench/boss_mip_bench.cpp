// The stage-0 boss's widened rows: the chase (row 4, the dash shots and the shot rain behind it)
// and the circling (row 5, the mine layer with its mines). The boss is sent into its last group
// through its own entry attack, then one minute of each row is timed frame by frame as the stage
// frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/mip/mip.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 4, WidenFrames = 400;

void BM_BossMipWidenedRow(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    BossMinute minute;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(0, BossArena);
        EnterByAttack(boss, 11, (int)state.range(0) == 5 ? 2 : 0, WidenFrames);
        RunBossMinute(minute);
        state.counters["widened"] = ArenaWidened;
    }
    ReportBossMinute(state, minute);
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossMipWidenedRow)
    ->ArgNames({"row"})
    ->Args({4})
    ->Args({5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
