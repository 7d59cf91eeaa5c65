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
// Whether a player standing at (x, y) would be touched within `within` frames by what stays where
// it is: a burst beacon's trail pieces, the spell's volleys once armed and the strike about the
// boss as its orb comes out.
bool BepHarmAt(const EnemyRecord& boss, float x, float y, int within);
// Out of that harm before it comes: walking to the nearest clear spot, or dashing there when the
// harm comes sooner than the walk: the pad, else -1.
int BepHarmEscapePad(const ScriptedPlayer* player, const EnemyRecord& boss);
// As the boss winds up its orb the player either stands by it and dashes through the strike and
// the ring's first spread as they fire, or keeps beyond them: the pad, else -1.
int BepOrbFirePad(const ScriptedPlayer* player, const EnemyRecord& boss);
// A step into that harm is held back or, with a dash to spare, dashed across: the pad in place
// of `pad`.
int BepStepGuard(const ScriptedPlayer* player, const EnemyRecord& boss, int pad);
