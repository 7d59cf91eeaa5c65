// The frame's own layers around the actors, the HUD and the banners are not built yet; these keep
// the frame chain linking.
#include "render/frame_passes.h"

void DrawAmbientPassA(int)
{
}

void DrawAmbientPassB(int)
{
}

void DrawSpecialStateTints(int)
{
}

void DrawPhaseBackdrops(int, int)
{
}

void DrawStage4Row4Backdrop(int)
{
}

void DrawWaterRedraws(int, int)
{
}

void DrawBossPhaseAuras(int)
{
}

void DrawPickupOrbs(int)
{
}

void DrawStageForeground(int, int)
{
}

void DrawLockedEnemyLifeBar(int)
{
}

void DrawEquipmentPopups()
{
}

void DrawScreenFlash()
{
}

void DrawHud()
{
}

void DrawLateOverlays()
{
}

void DrawPhaseBonusBanner()
{
}
