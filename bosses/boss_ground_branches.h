// The branches of rows 0 and 2 that the stage-0 and stage-1 bosses share: far, middle or near,
// chosen from the player's zone on the loop's first tick, and the wait after an attack.
#pragma once
#include "bosses/boss_frame.h"

enum : int16_t { BranchFar = 0, BranchMiddle = 1, BranchNear = 2, BranchAfterAttack = 3 };

constexpr int BranchFrom = 24, BranchUntil = 48;

// The loop's first tick chooses the branch; true while the script goes on this step.
bool GroundBranchLoopStep(EnemyRecord& boss);
// The branch's window of ticks 24..48: true inside it; past it the loop starts again.
bool InBranchWindow(int t);
