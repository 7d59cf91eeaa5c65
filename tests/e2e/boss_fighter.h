// The scripted player's boss fight: it keeps out of harm first, dashing through the shots and
// blows about to reach it (a dash cannot be hit by a shot, and a graze on the way holds shots off
// a while longer), and strikes the boss in between.
#pragma once
#include "tests/e2e/scripted_player.h"
#include "tests/e2e/shot_course.h"

// The pad word for a frame of the fight with the boss in play.
int BossFightPad(ScriptedPlayer* player, const EnemyRecord& boss);

// The stage-2 boss's own fight (tests/e2e/boss_fighter_gol.cpp). Before any dash: the press that
// strikes a homing orb as it arrives (-1: none comes in reach).
int GolStrikePad(ScriptedPlayer* player, const EnemyRecord& boss);
// In place of a blow at the boss: waiting free to strike while orbs fly toward the player or to
// dash while the boss dives onto it; through the saucer spell, on the floor for its bursts, out
// from under a hovering saucer and out of the line of their aimed shots, a spell slot that casts
// in the air, then the saucers near and the boss struck (-1: the common fight).
int GolFightPad(ScriptedPlayer* player, const EnemyRecord& boss);
// Whether orbs flying toward the player, or circling close on hard, hold back its blows at the
// boss and the saucers (never on hard through the saucer spell, where each is struck as it comes).
bool GolOrbsHoldBlows(const EnemyRecord& boss);
// On hard through the saucer spell, the way (PadLeft or PadRight) out of the column of bombs
// under a bomber in its run or away from a bomb falling near; 0 when none is near.
int GolBombStepPad();
// On hard through the saucer spell, from a while before the boss's burst: on the floor, the dash
// toward where the boss comes down or the walk into the burst's sweep and to the spot in it where
// the player waits, then the dash in place timed so that its graze of the sweep marks the boss (0
// while waiting, or in the air).
int GolBurstMarkPad(const ScriptedPlayer* player, const EnemyRecord& boss);
// On hard through the saucer spell, the boss's tick, counted on past its burst at 1020, on which the
// middle burst's sweep passes over the player on the floor; -1 when it passes nowhere near.
int GolBurstPassTick(const EnemyRecord& boss);
// The frame of a dash along the floor pressed now, going `way` (-1 left, 1 right), on which it
// grazes the burst's sweep as it passes over, or -1 when it passes over none of its frames.
int GolBurstSideDashGraze(const EnemyRecord& boss, int way);
// Where in the burst's sweep the player waits for it: at its far end when the boss comes down
// across the arena's middle, else just before the boss.
float GolBurstBestSpot(const EnemyRecord& boss);
// Where the boss comes down from the jump of its burst: from the arena's middle away from the
// player's side; from a side back to the middle when the player is beyond it, else across.
float GolBurstLandingX(const EnemyRecord& boss);
// The dash along the floor toward where the boss comes down that grazes the burst's sweep, pressed
// now; 0 when none does, or one would graze a shot on its way first.
int GolBurstTowardLandingPad(const ScriptedPlayer* player, const EnemyRecord& boss);
// Whether a dash pressed now, going `way` (-1 left, 0 in place, 1 right), grazes a shot flying on
// as it flies now, in its frames from `from` until before `until`.
bool GolDashGrazesShotBefore(int way, int from, int until);
// Out of the sweep's reach before the burst: the dash along the floor that runs under the sweep as
// it passes, or the walk into it.
int GolBurstCatchPad(const ScriptedPlayer* player, const EnemyRecord& boss);
// On hard through the saucer spell, whether the gauge's spell is kept back rather than cast at
// `foe`: its many cuts take double from the boss while it is marked, so it waits for that.
bool GolHoldsSpell(const EnemyRecord& boss, const EnemyRecord& foe);
// Through the saucer spell, the boss's ticks until its next burst: the wave runs its length,
// shortened the more the boss is hurt, then the loop goes on from a fixed tick to the burst.
int GolTicksToBurst(const EnemyRecord& boss);
// Whether the player sets off for the burst now: a while before it, or as long before as the walk
// to it from where the player stands needs.
bool GolBurstDue(const EnemyRecord& boss);
// On hard, whether a hunting saucer is about to fire, or fires, a stream of aimed orbs.
bool GolHunterStreamDue();
// The pad with its A press turned into a B press while the meter holds enough for a B move and a
// dash after it.
int GolBMovePad(int pad);
// The side (0 right, 1 left, as the player's `facing`) on which the player's first standing
// blow, pressed now, meets the orb flying on as it flies now; -1 when the orb reaches the player
// first or the blow misses it.
int GolOrbStrikeSide(const ShotRecord& orb);
// The side a blow goes to at an orb already on the player: where the orb will be when it comes out.
int GolClingStrikeSide(const ShotRecord& orb);
// Through the saucer spell, the way along the floor (PadLeft or PadRight) out of the lines the
// saucers' shots come down on; 0 when none comes down near the player.
int GolSaucerStepPad();
// Under the stage-2 boss's dive: off while it still turns to the player, then to its back, where
// its stomp does not reach (PadLeft, PadRight, or 0 there).
int GolDiveStepPad(const EnemyRecord& boss);
// The tick of the huge form's leap on which its body box reaches the player standing before it,
// or -1 when no leap comes at the player.
int GolSlamDashFrame(const EnemyRecord& boss);

// Whether shots cannot touch the player now (a dash, an unhurtable spell, a graze's hold).
bool Protected();
// A dash (in place, or away with a direction bit in `away`), a fresh press or, in a blow, the held
// button that dashes out at its first open window; 0 when the player cannot dash now.
int DashPad(const ScriptedPlayer* player, int away);
// The pad bits that fly the player along (dx, dy); an axis within `dead` of 0 is left alone.
int FlyAlong(float dx, float dy, float deadX, float deadY);
// The stage-5 boss's own care, or -1 to leave the frame to the common fight.
int BossZorPad(ScriptedPlayer* player, const EnemyRecord& boss);
