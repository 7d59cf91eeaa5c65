// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"

void BossKavDefineActions(int32_t)
{
}

void BossKavDefineFrames(int32_t)
{
}

void BossFinalDefineActions(int32_t)
{
}

void BossFinalDefineFrames(int32_t)
{
}

void BossKavAct(EnemyRecord&)
{
}

void BossFinalAct(EnemyRecord&)
{
}

void BossKavAttack(EnemyRecord&)
{
}

void BossFinalAttack(EnemyRecord&)
{
}

uint8_t BossKavPose(EnemyRecord&)
{
    return 0;
}

void BossKavShotInit(ShotRecord&, int)
{
}

void BossFinalShotInit(ShotRecord&, int)
{
}

bool BossKavShotMove(ShotRecord&)
{
    return true;
}

bool BossFinalShotMove(ShotRecord&)
{
    return true;
}

void BossKavShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossFinalShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossKavShotDraw(ShotRecord&)
{
}

void BossFinalShotDraw(ShotRecord&)
{
}
