// The stage-4 boss's rows with their shots: row 0, the boss riding the lead of its chain of sixteen
// summons (bolts, marks); row 2, the formation of twenty-two summons on the boss's commands
// (barrages, heavy orbs, pillars), the player walking the arena to draw them; row 3, the companion
// with its sixteen spirits and their trails and bullets. Each row is entered as a fight enters it
// (row 0 after the battle start's dive, row 2 after group 2's leap into attack 5, row 3 through
// group 1's entry attack 6), then one minute from the row's entry is timed frame by frame as the
// stage frame bench does it (rasteriser off).
#include <benchmark/benchmark.h>
#include <algorithm>
#include <vector>
#include "bench/boss_bench.h"
#include "bench/data_folder.h"
#include "bosses/kav/kav.h"
#include "core/core.h"
#include "core/run_state.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int BossArena = 6, EntryFrames = 1200;
constexpr int FormationRow = 2, SpiritRow = 3;

// Row 0 comes by itself; row 2 is reached as a row-1 end leaves the boss: in group 2, standing;
// row 3 through the entry attack of group 1.
bool EnterRow(EnemyRecord& boss, int row)
{
    if (row == SpiritRow) {
        EnterByAttack(boss, KavAttackGroupEntry, 0, 0);
        return RunUntilBossRow(row, EntryFrames);
    }
    if (row == FormationRow) {
        GaugeSlots[GaugeSlotBossPhase].active = 0;
        boss.phaseGroup = (uint8_t)(BossKavStartGroup - FormationRow);
        boss.E_LIFE = 0;
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        boss.E_TIME = 0;
    }
    return RunUntilBossRow(row, EntryFrames);
}

constexpr int WalkMargin = 64, WalkSpeed = 2;   // px from the walls; px a frame

// The player walks the arena's width to and fro, so the boss commands the summons it passes
// (their barrages and heavy orbs) and strikes by the summon it stands at.
void WalkTheArena(int frame)
{
    int span = std::max(1, MapWidth - 2 * WalkMargin);
    int step = frame * WalkSpeed % (2 * span);
    Player.x = (float)(WalkMargin + (step < span ? step : 2 * span - step));
}

int LiveSummons()
{
    int live = 0;
    for (int k = 1; k < EnemyRecordCount; k++)
        live += EnemyRecords[k].state != EnemyStateFree && EnemyRecords[k].typeId == EnemyTypeBossKavSummon;
    return live;
}

void BM_BossKavRows(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    int row = (int)state.range(0);
    BossMinute minute;
    int summons = 0;
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(4, BossArena, (int)state.range(1));
        if (!EnterRow(boss, row)) {
            state.SkipWithError("the boss did not enter the row");
            break;
        }
        summons = 0;
        int frame = 0;
        auto walk = [&] { WalkTheArena(frame++); };
        RunBossMinute(minute, row == FormationRow ? std::function<void()>(walk) : std::function<void()>(),
                      [&] { summons = std::max(summons, LiveSummons()); });
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    Difficulty = 0;
    ReportBossMinute(state, minute);
    if (!minute.times.empty()) state.counters["most_summons"] = summons;
}
BENCHMARK(BM_BossKavRows)
    ->ArgNames({"row", "hard"})
    ->Args({0, 0})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Args({3, 0})
    ->Args({3, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

// Row 2's heavy patterns: the gather into the centre pillar, which a player high over the centre
// draws, and the sweep into the floor slam, which a player by the centre draws once the boss is
// under half its life; on hard each of them fires 128 shots. The bench sets only what a fight
// would bring: once the row runs, the boss's life just under half of its most, and before every
// frame the player's place, by turns for HeavyTurn frames high over the centre (x at the arena's
// middle, y HighOverCentre, resting in the air) and by the centre on the floor (x only); the boss
// then chooses its patterns by its own rules. Counted: the centre pillars and floor slams fired.
constexpr int HeavyTurn = 480;
constexpr float HighOverCentre = 200;

void PlaceByTheCentre(int frame)
{
    Player.x = (float)MapHalfWidth;
    if (frame / HeavyTurn % 2 == 0) {
        Player.y = HighOverCentre;
        Player.dy = 0;
    }
}

bool BossShotOfActionLive(uint8_t action)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active && shot.shooterType == EnemyTypeBossKav && shot.kind == action) return true;
    }
    return false;
}

// Counts the times a shot of the action appears where none was live the frame before.
struct ShotAppearances {
    uint8_t action;
    bool live = false;
    int count = 0;
    void Note()
    {
        bool now = BossShotOfActionLive(action);
        count += now && !live;
        live = now;
    }
};

void BM_BossKavHeavyPatterns(benchmark::State& state)
{
    if (!StartBossBench(state)) return;
    BossMinute minute;
    ShotAppearances pillars{KavActionCentrePillar}, slams{KavActionFormation};
    for (auto _ : state) {
        EnemyRecord& boss = StartBossArena(4, BossArena, (int)state.range(0));
        if (!EnterRow(boss, FormationRow)) {
            state.SkipWithError("the boss did not enter row 2");
            break;
        }
        boss.E_LIFE = (int16_t)(boss.lifeMax / 2 - 1);
        pillars = {KavActionCentrePillar};
        slams = {KavActionFormation};
        int frame = 0;
        RunBossMinute(minute, [&] { PlaceByTheCentre(frame++); }, [&] {
            pillars.Note();
            slams.Note();
        });
        state.counters["row"] = GaugeSlots[GaugeSlotBossPhase].row;
    }
    EndUnrasterizedGame();
    Difficulty = 0;
    ReportBossMinute(state, minute);
    if (!minute.times.empty()) {
        state.counters["pillars"] = pillars.count;
        state.counters["slams"] = slams.count;
    }
}
BENCHMARK(BM_BossKavHeavyPatterns)
    ->ArgNames({"hard"})
    ->Args({0})
    ->Args({1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(BossMinuteRuns)
    ->UseRealTime();

}   // namespace
