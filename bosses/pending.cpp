// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"

void BossZorDefineActions(int32_t)
{
}

void BossZorDefineFrames(int32_t)
{
}

void BossFinalDefineActions(int32_t)
{
}

void BossFinalDefineFrames(int32_t)
{
}

void BossZorAct(EnemyRecord&)
{
}

void BossFinalAct(EnemyRecord&)
{
}

void BossZorAttack(EnemyRecord&)
{
}

void BossFinalAttack(EnemyRecord&)
{
}

uint8_t BossZorPose(EnemyRecord&)
{
    return 0;
}

void BossZorShotInit(ShotRecord&, int)
{
}

void BossFinalShotInit(ShotRecord&, int)
{
}

bool BossZorShotMove(ShotRecord&)
{
    return true;
}

bool BossFinalShotMove(ShotRecord&)
{
    return true;
}

void BossZorShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossFinalShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossZorShotDraw(ShotRecord&)
{
}

void BossFinalShotDraw(ShotRecord&)
{
}
