// The scripted player's boss fight: it keeps out of harm first, dashing through the shots and
// blows about to reach it (a dash cannot be hit by a shot, and a graze on the way holds shots off
// a while longer), and strikes the boss in between.
#pragma once
#include "tests/e2e/scripted_player.h"

struct ShotRecord;

// The pad word for a frame of the fight with the boss in play.
int BossFightPad(ScriptedPlayer* player, const EnemyRecord& boss);

// Whether shots cannot touch the player now (a dash, an unhurtable spell, a graze's hold).
bool Protected();
// A dash (in place, or with `away` held), 0 when the player cannot dash now.
int DashPad(const ScriptedPlayer* player, int away);
// The stage-5 boss's own care, or -1 to leave the frame to the common fight.
int BossZorPad(ScriptedPlayer* player, const EnemyRecord& boss);

// Whether the shot, flying on as it flies now, touches the player's hit box within `frames`
// frames (its box widened by `margin`).
bool ShotOnCourse(const ShotRecord& shot, int frames, float margin);
