// The easing that the player, the shots, the effects and the bosses share.
#include "core/core.h"
#include "player/player.h"

// Velocities ease per quarter step, so a frame takes four steps at normal speed and one while
// slow motion runs; every step is rounded to single precision on its own.
float ApproachValue(float value, float target, int32_t steps)
{
    int count = SlowMotion > 0 ? 1 : 4;
    float weight = (float)steps;
    float divisor = (float)(steps + 1);
    for (int i = 0; i < count; i++) value = (weight * value + target) / divisor;
    return value;
}
