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

void DrawBackEffects()
{
}

void DrawFrontEffects()
{
}

void DrawScreenEffects(int)
{
}
