// The stage-1 boss's row-4 spell: the four volleys of emitters with their rings, orbiting rings
// and converging beams, several hundred shots live at once. The boss is sent into its last group
// through the attack that enters row 4, then one minute of the row is timed frame by frame as the
// stage frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/rax/rax.h"
#include "core/core.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 4, EntryFrames = 320;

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
    if (!StartBossBench(state)) return;
    BossMinute minute;
    int mostShots = 0, mostRings = 0, mostBeams = 0, mostOrbits = 0;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(1, BossArena);
        EnterByAttack(boss, RaxAttackEmitterSpell, 0, EntryFrames);
        RunBossMinute(minute, {}, [&] {
            mostShots = std::max(mostShots, LiveBossShots());
            mostRings = std::max(mostRings, LiveBossShots(RaxActionRing));
            mostBeams = std::max(mostBeams, LiveBossShots(RaxActionBeam));
            mostOrbits = std::max(mostOrbits, LiveBossShots(RaxActionOrbit));
        });
        // What the minute ends on: the row, and the live shots of the emitters' families.
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
        state.counters["end_shots"] = LiveBossShots();
        state.counters["end_emitter_family"] = LiveBossShots(RaxActionEmitterSpell);
        state.counters["end_rings"] = LiveBossShots(RaxActionRing);
        state.counters["end_beams"] = LiveBossShots(RaxActionBeam);
        state.counters["end_orbits"] = LiveBossShots(RaxActionOrbit);
    }
    ReportBossMinute(state, minute);
    state.counters["most_boss_shots"] = mostShots;
    state.counters["most_rings"] = mostRings;
    state.counters["most_beams"] = mostBeams;
    state.counters["most_orbits"] = mostOrbits;
    EndUnrasterizedGame();
}
BENCHMARK(BM_BossRaxEmitterRow)->Unit(benchmark::kMillisecond)->Iterations(BossMinuteRuns)->UseRealTime();

}   // namespace
