// One minute of a boss row timed frame by frame as the stage frame bench does it (rasteriser off),
// and the ways the boss benches bring a boss to that row.
#pragma once
#include <benchmark/benchmark.h>
#include <functional>
#include <vector>
#include "enemies/enemies.h"

constexpr int BossSettleFrames = 120;    // the arena's start, until the boss stands
constexpr int BossMinuteFrames = 3600;   // the timed minute

// The stage run started in the boss's arena on the difficulty (0 normal, 1 hard) and settled, the
// player at full life; the boss in record 0.
EnemyRecord& StartBossArena(int stage, int arena, int difficulty = 0);
// Frames run, the player kept alive, until the boss-phase gauge shows the row (at most `frames` of them).
bool RunUntilBossRow(int row, int frames);
// The boss sent into its last group through its own entry attack, then `frames` frames run.
void EnterByAttack(EnemyRecord& boss, int attack, int perfectPhases, int frames);

struct BossMinute {
    std::vector<double> times;   // µs per frame
    int mostShots = 0;           // the most live enemy shots after a frame
};
// The minute, the player kept alive: `beforeFrame` steers the boss, `afterFrame` takes the bench's own
// counts (either may be empty).
void RunBossMinute(BossMinute& minute, const std::function<void()>& beforeFrame = {},
                   const std::function<void()>& afterFrame = {});
// The frame counters of ReportLogicFrames and most_shots; nothing when the minute never ran.
void ReportBossMinute(benchmark::State& state, const BossMinute& minute);
