// The scripted player's boss fight: it keeps out of harm first, dashing through the shots and
// blows about to reach it (a dash cannot be hit by a shot, and a graze on the way holds shots off
// a while longer), and strikes the boss in between.
#pragma once
#include "tests/e2e/scripted_player.h"
#include "tests/e2e/shot_course.h"

// The pad word for a frame of the fight with the boss in play.
int BossFightPad(ScriptedPlayer* player, const EnemyRecord& boss);
