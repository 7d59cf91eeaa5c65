// The boss fighter against the stage-4 boss: what its own attacks ask of the player beyond
// dashing through shots on course.
#pragma once
struct EnemyRecord;
struct ScriptedPlayer;
struct ShotRecord;

// Before any dash through shots: out of the way of the boss sunk below the floor and rising
// where the player stood, and out of the companion's spirits. -1 when neither calls for it.
int KavDodgePad(const ScriptedPlayer* player, const EnemyRecord& boss);
// Far off while the boss chooses its next curse (so that it sends its spirits away from itself),
// outside their ring while they keep about it, and no blow started with spirits near: the pad
// then, else -1 to fight on as usual.
int KavPlacePad(ScriptedPlayer* player, const EnemyRecord& boss);
// Through the curses the last dash is kept for crossing the next stream, outside it: a spirit's
// touch costs less than being caught before the stream with no dash.
bool KavHoldsDash(const EnemyRecord& boss);
// While the companion streams ahead of the boss: behind the boss, crossing it by a dash before
// the stream fires, striking its back, and off again before the spirits come back to ride it.
// -1 outside the stream.
int KavStreamPad(ScriptedPlayer* player, const EnemyRecord& boss);
// The shot as the fighter follows it: the chain's body rides its segment with no speed of its own,
// so it is given the segment's swim.
ShotRecord KavShotAsSeen(const ShotRecord& shot);
