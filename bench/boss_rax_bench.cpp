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

// The boss's live shots of one action, or of every action for 0.
int LiveBossShots(uint8_t action = 0)
{
    int n = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active && shot.shooterType == EnemyTypeBossRax && (action == 0 || shot.kind == action)) n++;
    }
    return n;
}

void BM_BossRaxEmitterRow(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return;
    std::vector<double> times;
    times.reserve(TimedFrames);
    int mostShots = 0, mostRings = 0, mostBeams = 0, mostOrbits = 0;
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
            mostRings = std::max(mostRings, LiveBossShots(RaxActionRing));
            mostBeams = std::max(mostBeams, LiveBossShots(RaxActionBeam));
            mostOrbits = std::max(mostOrbits, LiveBossShots(RaxActionOrbit));
        }
        // What the minute ends on: the row, and the live shots of the emitters' families.
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
        state.counters["end_shots"] = LiveBossShots();
        state.counters["end_emitter_family"] = LiveBossShots(RaxActionEmitterSpell);
        state.counters["end_rings"] = LiveBossShots(RaxActionRing);
        state.counters["end_beams"] = LiveBossShots(RaxActionBeam);
        state.counters["end_orbits"] = LiveBossShots(RaxActionOrbit);
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["worst_us"] = times.back();
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["most_shots"] = mostShots;
    state.counters["most_rings"] = mostRings;
    state.counters["most_beams"] = mostBeams;
    state.counters["most_orbits"] = mostOrbits;
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossRaxEmitterRow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}   // namespace
