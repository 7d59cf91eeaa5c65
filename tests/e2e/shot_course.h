// Where an enemy shot flies on to and whether it meets the player on the way: the walk and the boss
// fighter both dodge by it. A shot is followed as it flies now (its speed per quarter step, four
// quarter steps a frame) against the box the enemy shots test the player with.
#pragma once

struct ShotRecord;

constexpr float QuarterStepsPerFrame = 4;
// The meter a dash takes.
enum { DashMeter = 100 };
// The box the enemy shots test a standing player with: centred a little above its position.
constexpr float PlayerHitLift = 6, PlayerHitHalfWidth = 14, PlayerHitHalfHeight = 24;

// Whether the shot, flying on as it flies now, touches the player's hit box within `frames`
// frames (its box widened by `margin`).
bool ShotOnCourse(const ShotRecord& shot, int frames, float margin);
