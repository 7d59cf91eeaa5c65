// The rules the enemy shot drawings share: where a shot stands on screen, the smooth age that
// animates it through the quarter frames of slow motion, its drawing angles and the puff fade.
#pragma once
#include "core/core.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

struct ShotScreenPoint {
    int x;
    int y;
};

// Truncated world position minus the truncated camera, with the vertical shake.
inline ShotScreenPoint ShotScreenPosition(float x, float y)
{
    return ShotScreenPoint{WholePixels(x) - WholePixels(CameraX),
                           WholePixels(y) - WholePixels(CameraY) + GetScreenShakeOffset()};
}

// The age with the four slowed frames of one step drawn in between.
inline float ShotSmoothAge(int32_t age)
{
    return (float)age + (IsSlowed() ? 0.25f * (float)SlowMotionPhase : 0.0f);
}

// A sprite that follows the shot's heading (its picture points right at heading 0).
inline double ShotHeadingRadians(int a)
{
    return (720 - ((a + 540) % 720 + 720) % 720) * 3.14159265358979323846 / 360.0;
}

// A sprite that spins by the value.
inline double ShotSpinRadians(int a)
{
    return (720 - (a % 720 + 720) % 720) * 3.14159265358979323846 / 360.0;
}

// Short-lived puffs hold their alpha until age 16, then fade to 0 at 25: (25 - t) * factor / 9.
inline float ShotPuffAlpha(float t, float fixedAlpha, float factor)
{
    if (t < 16) return fixedAlpha;
    float alpha = (25 - t) * factor / 9;
    return alpha > 0 ? alpha : 0;
}
