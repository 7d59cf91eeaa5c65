// The boss fighter against the stage-3 boss: what its own shots ask of the fighter's eyes.
#pragma once
struct EnemyRecord;
struct ShotRecord;

// The shot as the fighter follows it: a satellite of the charged orb is given the speed of its
// turn about the widening orb.
ShotRecord BepShotAsSeen(const ShotRecord& shot);
// With no dash in hand the player backs off from a slash, thrust or rush begun near, which it
// could neither dash through nor outlast in a blow: the pad then, else -1.
int BepKeepOffPad(const EnemyRecord& boss);
