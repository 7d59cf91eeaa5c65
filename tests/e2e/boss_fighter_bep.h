// The boss fighter against the stage-3 boss: what its own shots ask of the fighter's eyes.
#pragma once
struct EnemyRecord;
struct ScriptedPlayer;
struct ShotRecord;

// The shot as the fighter follows it: a satellite of the charged orb is given the speed of its
// turn about the widening orb.
ShotRecord BepShotAsSeen(const ShotRecord& shot);
// With no dash in hand the player backs off from a slash, thrust or rush begun near, which it
// could neither dash through nor outlast in a blow: the pad then, else -1.
int BepKeepOffPad(const EnemyRecord& boss);
// The dash through the last row's lunge or finishing cut as it strikes, in place, wherever the
// player stands within their slide: the pad then, else -1.
int BepStrikeDodgePad(const ScriptedPlayer* player, const EnemyRecord& boss);
// While the last row's spell is cast and its blast rides on the boss, the player keeps beyond the
// blast, backing off (or dashing through when a wall is behind it) and waiting there: the pad,
// else -1.
int BepBlastKeepOffPad(const ScriptedPlayer* player, const EnemyRecord& boss);
// Out from under the falling bolts' columns, to the nearest clear spot no nearer the boss than
// `keepOff`: the pad, else -1.
int BepBoltColumnPad(const EnemyRecord& boss, float keepOff);
