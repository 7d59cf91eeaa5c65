// The stage-2 boss's special state: glows spread over the whole area while it runs.
#include "bosses/bosses.h"
#include "core/core.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// Four glows over the area's width, on the ticks at time mod 8 = 1.
void SpawnGolGlows(int time)
{
    if (time % 8 != 1) return;
    int quarter = MapWidth / 4;
    for (int k = 0; k < 4; k++) {
        int angle = RandomInt(719);
        int param = RandomInt(719);
        float y = 60.0f + (float)RandomInt(100);
        float x = (float)(k * quarter + RandomInt(quarter));
        SpawnBackEffect(0, x, y, EffectSpecialGlow, 24, param, angle);
    }
}
