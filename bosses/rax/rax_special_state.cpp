// The stage-1 boss's special state: wisps rise from below the screen while it runs.
#include "bosses/bosses.h"
#include "core/core.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// Four wisps rising slowly from below the screen, one from each quarter of it.
void SpawnRaxWisps()
{
    for (int c = -200; c <= 700; c += 300) {
        int param = RandomInt(16);
        int angle = 160 - RandomInt(40);
        float speed = 0.2f + 0.01f * (float)RandomInt(24);
        float y = CameraY + 480.0f - (float)RandomInt(150);
        float x = CameraX + (float)c + (float)RandomInt(250);
        SpawnMovingFrontEffect(angle, x, y, speed, EffectSpecialWisp, 180, param, 0);
    }
}
