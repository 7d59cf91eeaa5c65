#include "player/player.h"

bool BoxesOverlap(float ax, float ay, float bx, float by, int32_t hwa, int32_t hha, int32_t hwb, int32_t hhb)
{
    return ax + hwa > bx - hwb && bx + hwb > ax - hwa && ay + hha > by - hhb && by + hhb > ay - hha;
}
