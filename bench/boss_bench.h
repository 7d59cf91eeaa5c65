// One minute of a boss row timed frame by frame as the stage frame bench does it (rasteriser off),
// and the ways the boss benches bring a boss to that row.
#pragma once
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>
#include "bench/bench_ratio.h"
#include "enemies/enemies.h"

constexpr int BossSettleFrames = 120;    // the arena's start, until the boss stands
constexpr int BossMinuteFrames = 3600;   // the timed minute

// The game started with the rasteriser off (StartUnrasterizedGame) and what a player's opening and
// menus make in their idle frame time made, so a first run meets the first uses a player meets.
bool StartBossBench(benchmark::State& state);
// The stage run started in the boss's arena on the difficulty (0 normal, 1 hard) and settled, the
// player at full life; the boss in record 0.
EnemyRecord& StartBossArena(int stage, int arena, int difficulty = 0);
// Frames run, the player kept alive, until the boss-phase gauge shows the row (at most `frames` of them).
bool RunUntilBossRow(int row, int frames);
// The boss sent into its last group through its own entry attack, then `frames` frames run.
void EnterByAttack(EnemyRecord& boss, int attack, int perfectPhases, int frames);

// The minute is played BossMinuteRuns times (the bench's iterations), each from the arena's start:
// the first run meets every first use, the others give the steady cost.
constexpr int BossMinuteRuns = 3;

struct BossMinute {
    std::vector<double> times;   // µs per frame on the wall, the first run
    FrameRuns cpu;               // the main thread's CPU per frame, every run
    int mostShots = 0;           // the most live enemy shots after a frame
};
// One run of the minute, the player kept alive: `beforeFrame` steers the boss, `afterFrame` takes
// the bench's own counts (either may be empty).
void RunBossMinute(BossMinute& minute, const std::function<void()>& beforeFrame = {},
                   const std::function<void()>& afterFrame = {});
// The frame counters of ReportLogicFrames (the first run's wall times), ReportWorstFrames and
// most_shots; nothing when the minute never ran.
void ReportBossMinute(benchmark::State& state, const BossMinute& minute);
