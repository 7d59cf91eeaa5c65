// The ambient schedule and the screen effects are not built yet; these keep
// the stage frame linking.
#include "render/effects/effects.h"

void SpawnAmbientEffect(int, int)
{
}

void UpdateStageAmbientEffects()
{
}

void UpdateScreenEffects()
{
}

void SpawnScreenEffect(float, float, uint8_t, int32_t)
{
}

void DrawScreenEffects(int)
{
}
