#include "tests/e2e/shot_course.h"
#include <cmath>
#include "player/player.h"

// A crouching player's box sits lower and is shorter. A shot that tests by radius is taken by the
// same box, which holds its circle.
constexpr float CrouchingDrop = 4, CrouchingHalfHeight = 16;
// Room for rounding in the test of whether a shot can still reach the box at all: it only spares
// the frame-by-frame follow of shots that cannot, never turns one away that can.
constexpr float ReachSlack = 1;

// Whether `gap` (the shot's distance from the box's centre on one axis) can shrink below `reach`
// at `step` a frame over `frames` frames.
static bool InReach(float gap, float step, int frames, float reach)
{
    return fabsf(gap) < reach + fabsf(step) * (float)frames + ReachSlack;
}

bool ShotOnCourse(const ShotRecord& shot, int frames, float margin)
{
    float centreY = Player.crouching ? Player.y + CrouchingDrop : Player.y - PlayerHitLift;
    float halfHeight = Player.crouching ? CrouchingHalfHeight : PlayerHitHalfHeight;
    float reachX = PlayerHitHalfWidth + shot.width / 2.0f + margin;
    float reachY = halfHeight + shot.height / 2.0f + margin;
    float stepX = shot.vx * QuarterStepsPerFrame, stepY = shot.vy * QuarterStepsPerFrame;
    if (!InReach(shot.x - Player.x, stepX, frames, reachX) || !InReach(shot.y - centreY, stepY, frames, reachY))
        return false;
    for (int ahead = 0; ahead <= frames; ahead++) {
        float x = shot.x + stepX * (float)ahead;
        float y = shot.y + stepY * (float)ahead;
        if (fabsf(x - Player.x) < reachX && fabsf(y - centreY) < reachY) return true;
    }
    return false;
}
