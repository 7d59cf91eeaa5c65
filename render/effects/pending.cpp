// The effect system is not built yet; these keep the stage frame linking.
#include "render/effects/effects.h"

void SpawnBackEffect(int, float, float, int, int, int, int)
{
}

void SpawnFrontEffect(int, float, float, int, int, int, int)
{
}

void UpdateStageAmbientEffects()
{
}

void UpdateEffects()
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
