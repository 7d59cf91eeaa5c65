// The stage-4 boss.
#include "bosses/bosses.h"

// Its shots pass through terrain: touching it neither ends them nor their step.
void BossKavShotTerrain(ShotRecord&, float, float)
{
}
