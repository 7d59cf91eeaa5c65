// The boss fighter against the stage-3 boss: what its own shots ask of the fighter's eyes.
#pragma once
struct ShotRecord;

// The shot as the fighter follows it: a satellite of the charged orb is given the speed of its
// turn about the widening orb.
ShotRecord BepShotAsSeen(const ShotRecord& shot);
