// The boss fighter against the stage-4 boss: what its own attacks ask of the player beyond
// dashing through shots on course.
#pragma once
struct EnemyRecord;
struct ScriptedPlayer;
struct ShotRecord;

// Before any dash through shots: out of the reach of the strike the back leap lands with, out of
// the way of the boss sunk below the floor and rising where the player stood, and out of the
// companion's spirits. -1 when none calls for it.
int KavDodgePad(const ScriptedPlayer* player, const EnemyRecord& boss);
// While the boss chooses its next curse, near enough that it streams or sinks rather than sweep
// or gather (nearer on hard) but outside the spirits' ring; outside their ring while they keep
// about it, and no blow started with spirits near; in the last row, at its guns: the pad then,
// else -1 to fight on as usual.
int KavPlacePad(ScriptedPlayer* player, const EnemyRecord& boss);
// Through the curses the last dash is kept for crossing the next stream, outside it: a spirit's
// touch costs less than being caught before the stream with no dash.
bool KavHoldsDash(const EnemyRecord& boss);
// While the companion streams ahead of the boss: behind the boss, crossing it by a dash before
// the stream fires, striking its back, and off again before the spirits come back to ride it.
// -1 outside the stream.
int KavStreamPad(ScriptedPlayer* player, const EnemyRecord& boss);
// The last row (tests/e2e/boss_fighter_kav_guns.cpp): whether the boss plays it, and the pad
// that strikes its guns, out of the way of their marks and beams; -1 outside their commands.
bool KavInLastRow(const EnemyRecord& boss);
int KavLastRowPad(ScriptedPlayer* player, const EnemyRecord& boss);
// Steps until the gun in the record fires (on the command it holds, or on one the boss will give
// it), and that command; KavGunQuiet when none comes.
enum { KavGunQuiet = 9999 };
int KavGunFireSteps(const EnemyRecord& boss, int record, int* command);
// A beam as the fighter follows it: its emitter's place and heading (half degrees), the emitter's
// age (below 0 while its gun has still to send it out), the way it turns (as a facing), and
// whether it turns slowly; and the steps until it meets a player standing at (x, y), KavGunQuiet
// when it does not.
struct KavBeam {
    float x, y;
    int angle, age, facing;
    bool slow;
};
int KavBeamStepsTo(const KavBeam& beam, float x, float y);
// The shot as the fighter follows it: the chain's body rides its segment with no speed of its own,
// so it is given the segment's swim.
ShotRecord KavShotAsSeen(const ShotRecord& shot);
