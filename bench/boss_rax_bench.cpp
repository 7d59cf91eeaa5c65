// The stage-1 boss's row-4 spell: the four volleys of emitters with their rings, orbiting rings
// and converging beams, several hundred shots live at once. The boss is sent into its last group
// through the attack that enters row 4, then one minute of the row is timed frame by frame as the
// stage frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/data_folder.h"
#include "bosses/boss_rax.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 4, SettleFrames = 120, EntryFrames = 320, TimedFrames = 3600;

int LiveBossShots()
{
    int n = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (ShotArray[i].active && ShotArray[i].shooterType == EnemyTypeBossRax) n++;
    return n;
}

void BM_BossRaxEmitterRow(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(TimedFrames);
    int mostShots = 0;
    for (auto _ : state) {
        StartStageRun(1, BossArena);
        for (int f = 0; f < SettleFrames; f++) RunMainLoopFrame();
        EnemyRecord& boss = EnemyRecords[0];
        Player.LIFE = 500;
        PerfectPhaseCount = 0;
        GaugeSlots[GaugeSlotBossPhase].active = 0;
        boss.phaseGroup = 1;
        StartEnemyAttack(boss, RaxAttackEmitterSpell);
        for (int f = 0; f < EntryFrames; f++) RunMainLoopFrame();
        times.clear();
        for (int f = 0; f < TimedFrames; f++) {
            Player.LIFE = 500;   // the row runs on for the whole minute
            double start = WallMicroseconds();
            RunMainLoopFrame();
            times.push_back(WallMicroseconds() - start);
            mostShots = std::max(mostShots, LiveBossShots());
        }
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["most_shots"] = mostShots;
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossRaxEmitterRow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}   // namespace
