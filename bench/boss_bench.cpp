/*
 * Brings a boss to the row to be timed and times one minute of it. StartBossBench starts the game,
 * StartBossArena settles the arena, and RunUntilBossRow or EnterByAttack moves the boss into its
 * row. RunBossMinute then records each frame's wall and CPU time into a BossMinute, and
 * ReportBossMinute turns that into counters. The player's life is reset before every frame so the
 * run never ends early.
 */
#include "bench/boss_bench.h"
#include <algorithm>
#include "bench/bench_ratio.h"
#include "bench/data_folder.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/run_state.h"
#include "platform/testing.h"
#include "player/player.h"
#include "support/wall_clock.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

constexpr int KeptLife = 500;   // the row runs on for the whole minute

bool BossRowRuns(int row)
{
    // A row matches only while the boss-phase slot is active, so a stale row number in an inactive
    // slot never counts.
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    return slot.active && slot.row == row;
}

int LiveEnemyShots()
{
    int live = 0;
    // Only slots from EnemyShotFirst up are counted, so shots below that index are left out.
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) live += ShotArray[i].active != 0;
    return live;
}

}   // namespace

bool StartBossBench(benchmark::State& state)
{
    if (!StartUnrasterizedGame(state)) return false;
    TestFinishProgramWarmUp();
    return true;
}

EnemyRecord& StartBossArena(int stage, int arena, int difficulty)
{
    StartStageRun(stage, arena);
    // The stage run starts on normal, as every stage select does.
    Difficulty = (uint8_t)difficulty;
    for (int f = 0; f < BossSettleFrames; f++) RunMainLoopFrame();
    Player.LIFE = KeptLife;
    return EnemyRecords[0];
}

bool RunUntilBossRow(int row, int frames)
{
    // The row is checked before each frame, so a boss already in the row runs no frame at all.
    for (int f = 0; f < frames && !BossRowRuns(row); f++) {
        Player.LIFE = KeptLife;
        RunMainLoopFrame();
    }
    return BossRowRuns(row);
}

void EnterByAttack(EnemyRecord& boss, int attack, int perfectPhases, int frames)
{
    PerfectPhaseCount = perfectPhases;
    // Clearing the slot stops a row left from earlier matching until the entry attack shows one
    // again.
    GaugeSlots[GaugeSlotBossPhase].active = 0;
    boss.phaseGroup = 1;
    StartEnemyAttack(boss, (uint8_t)attack);
    for (int f = 0; f < frames; f++) RunMainLoopFrame();
}

void RunBossMinute(BossMinute& minute, const std::function<void()>& beforeFrame,
                   const std::function<void()>& afterFrame)
{
    std::vector<double> wall;
    std::vector<FrameSample> cpu;
    wall.reserve(BossMinuteFrames);
    cpu.reserve(BossMinuteFrames);
    minute.mostShots = 0;
    for (int f = 0; f < BossMinuteFrames; f++) {
        Player.LIFE = KeptLife;
        if (beforeFrame) beforeFrame();
        double start = WallMicroseconds();
        // The CPU sample sits inside the wall span, so both measure the same frame; the callbacks
        // fall outside both.
        FrameSampleStart sample = StartFrameSample();
        RunMainLoopFrame();
        cpu.push_back(EndFrameSample(sample));
        wall.push_back(WallMicroseconds() - start);
        minute.mostShots = std::max(minute.mostShots, LiveEnemyShots());
        if (afterFrame) afterFrame();
    }
    // This reads runs before AddFrameRun records this run, so wall times are kept only while runs
    // is still 0.
    if (minute.cpu.runs == 0) minute.times = wall;
    AddFrameRun(minute.cpu, cpu);
}

void ReportBossMinute(benchmark::State& state, const BossMinute& minute)
{
    if (minute.times.empty()) return;
    bool slow = ReportLogicFrames(state, minute.times);
    ReportWorstFrames(state, minute.cpu, 0, slow ? "FAILED: median frame over 1 ms" : "");
    state.counters["most_shots"] = minute.mostShots;
}
