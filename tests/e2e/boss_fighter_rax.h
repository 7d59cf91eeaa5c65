// The boss fighter against the stage-1 boss: what its own attacks ask of the player beyond
// dashing through shots on course.
#pragma once
struct EnemyRecord;
struct ScriptedPlayer;
struct ShotRecord;

// Where a shot of the stage-1 boss will be `ahead` frames from now, for a player standing where it
// is: the streams slow as they spread, then turn to the player and speed up; the dashes' shots fall
// in arcs or speed up, and end on the floor; the spell's rings turn about their emitter and widen;
// any other shot flies on as it flies now. False for a shot gone by then (on the floor, or a ring
// whose emitter is gone).
bool RaxShotAt(const ShotRecord& shot, int ahead, float* x, float* y);
// The first frame within `frames` on which a live shot of the stage-1 boss touches the player
// (its box widened by `margin`), or -1; `which` gets that shot.
int RaxFramesToHit(int frames, float margin, const ShotRecord** which);
// The same for a player going `stepX` a frame along the floor, kept inside the arena.
int RaxFramesToHitMoving(int frames, float margin, float stepX, const ShotRecord** which);
// The way (PadLeft or PadRight) a dash takes out of the shot: a ring is crossed inward, toward
// its emitter, since it only widens; anything else is left behind.
int RaxDashAway(const ShotRecord& shot);
// The stage-1 boss's own care, before the common fight: through its spell, out of the shots' way
// and no blow that they would reach before it is over; on hard through the row of its side leaps
// and dash runs the same, waiting for each hover at the wall the boss will leap to. -1 to leave
// the frame to the common fight.
int RaxPad(ScriptedPlayer* player, const EnemyRecord& boss);
