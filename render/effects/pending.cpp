// The ambient schedule, the screen effects and the effect drawing are not built yet; these keep
// the stage frame linking.
#include "render/effects/effects.h"

void UpdateStageAmbientEffects()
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
