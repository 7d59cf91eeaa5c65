// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"

void BossZorDefineActions(int32_t)
{
}

void BossZorDefineFrames(int32_t)
{
}

void BossZorAct(EnemyRecord&)
{
}

void BossZorAttack(EnemyRecord&)
{
}

uint8_t BossZorPose(EnemyRecord&)
{
    return 0;
}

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
