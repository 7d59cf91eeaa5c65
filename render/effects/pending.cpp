// The ambient schedule, the screen effects and the effect drawing are not built yet; these keep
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

void DrawBackEffects()
{
}

void DrawFrontEffects()
{
}

void DrawScreenEffects(int)
{
}
