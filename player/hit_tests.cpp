// The hit tests and the point blend that the player, the shots, the effects and the bosses share.
#include "player/player.h"
#include "stage/stage.h"

bool WithinRadius(float ax, float ay, float bx, float by, int32_t radius)
{
    int64_t dx = (int64_t)WholePixels(ax) - WholePixels(bx);
    int64_t dy = (int64_t)WholePixels(ay) - WholePixels(by);
    return dx * dx + dy * dy < (int64_t)radius * radius;
}

bool BoxesOverlap(float ax, float ay, float bx, float by, int32_t hwa, int32_t hha, int32_t hwb, int32_t hhb)
{
    return ax + hwa > bx - hwb && bx + hwb > ax - hwa && ay + hha > by - hhb && by + hhb > ay - hha;
}

void BlendPoint(float& x, float& y, float qx, float qy, int32_t c, int32_t d)
{
    // Weights that cancel out blend nothing rather than throw the point to infinity.
    int64_t sum = (int64_t)c + d;
    if (sum == 0) return;
    float total = (float)sum;
    x = ((float)d * qx + (float)c * x) / total;
    y = ((float)c * y + (float)d * qy) / total;
}
