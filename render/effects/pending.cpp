// The effect system is not built yet; these keep the stage frame linking.
#include "render/effects/effects.h"

void SpawnBackEffect(int, float, float, int, int, int, int)
{
}

void SpawnFrontEffect(int, float, float, int, int, int, int)
{
}

void SpawnMovingBackEffect(int, float, float, float, int, int, int, int, int)
{
}

void SpawnMovingFrontEffect(int, float, float, float, int, int, int, int)
{
}

void SpawnAmbientEffect(int, int)
{
}

void SpawnScreenEffect(float, float, int, int)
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

void DrawBackEffects()
{
}

void DrawFrontEffects()
{
}

void DrawScreenEffects(int)
{
}
