// The boss modules are not built yet; these keep the stage frame linking.
#include "bosses/bosses.h"

void BossRaxDefineActions(int32_t)
{
}

void BossRaxDefineFrames(int32_t)
{
}

void BossGolDefineActions(int32_t)
{
}

void BossGolDefineFrames(int32_t)
{
}

void BossKavDefineActions(int32_t)
{
}

void BossKavDefineFrames(int32_t)
{
}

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


void BossRaxAct(EnemyRecord&)
{
}

void BossGolAct(EnemyRecord&)
{
}

void BossKavAct(EnemyRecord&)
{
}

void BossZorAct(EnemyRecord&)
{
}

void BossFinalAct(EnemyRecord&)
{
}


void BossRaxAttack(EnemyRecord&)
{
}

void BossGolAttack(EnemyRecord&)
{
}

void BossKavAttack(EnemyRecord&)
{
}

void BossZorAttack(EnemyRecord&)
{
}

void BossFinalAttack(EnemyRecord&)
{
}


uint8_t BossRaxPose(EnemyRecord&)
{
    return 0;
}

uint8_t BossGolPose(EnemyRecord&)
{
    return 0;
}

uint8_t BossKavPose(EnemyRecord&)
{
    return 0;
}

uint8_t BossZorPose(EnemyRecord&)
{
    return 0;
}


void BossRaxShotInit(ShotRecord&, int)
{
}

void BossGolShotInit(ShotRecord&, int)
{
}

void BossKavShotInit(ShotRecord&, int)
{
}

void BossZorShotInit(ShotRecord&, int)
{
}

void BossFinalShotInit(ShotRecord&, int)
{
}


bool BossRaxShotMove(ShotRecord&)
{
    return true;
}

bool BossGolShotMove(ShotRecord&)
{
    return true;
}

bool BossKavShotMove(ShotRecord&)
{
    return true;
}

bool BossZorShotMove(ShotRecord&)
{
    return true;
}

bool BossFinalShotMove(ShotRecord&)
{
    return true;
}


void BossRaxShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossGolShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossKavShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossZorShotHit(PlayerRecord&, ShotRecord&)
{
}

void BossFinalShotHit(PlayerRecord&, ShotRecord&)
{
}


void BossRaxShotDraw(ShotRecord&)
{
}

void BossGolShotDraw(ShotRecord&)
{
}

void BossKavShotDraw(ShotRecord&)
{
}

void BossZorShotDraw(ShotRecord&)
{
}

void BossFinalShotDraw(ShotRecord&)
{
}
