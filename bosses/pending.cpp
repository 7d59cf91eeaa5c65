// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"

void BossZorShotInit(ShotRecord&, int)
{
}

bool BossZorShotMove(ShotRecord&)
{
    return true;
}

void BossZorShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossZorShotDraw(ShotRecord&)
{
}
