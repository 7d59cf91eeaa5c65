// The per-type modules not built yet; these keep the program linking.
#include "enemies/enemy_types.h"

void UfoDefineActions(int32_t)
{
}

void UfoDefineFrames(int32_t)
{
}

void BossGolSummonDefineActions(int32_t)
{
}

void BossGolSummonDefineFrames(int32_t)
{
}

void BossKavSummonDefineActions(int32_t)
{
}

void BossKavSummonDefineFrames(int32_t)
{
}

void ActorPloDefineActions(int32_t)
{
}

void ActorPloDefineFrames(int32_t)
{
}

void ActorDaxDefineActions(int32_t)
{
}

void ActorDaxDefineFrames(int32_t)
{
}

void ActorGolDefineActions(int32_t)
{
}

void ActorGolDefineFrames(int32_t)
{
}

void ActorKavDefineActions(int32_t)
{
}

void ActorKavDefineFrames(int32_t)
{
}

void UfoAct(EnemyRecord&)
{
}

void BossGolSummonAct(EnemyRecord&)
{
}

void BossKavSummonAct(EnemyRecord&)
{
}

void ActorPloAct(EnemyRecord&)
{
}

void ActorDaxAct(EnemyRecord&)
{
}

void ActorGolAct(EnemyRecord&)
{
}

void ActorKavAct(EnemyRecord&)
{
}

void ActorPloAttack(EnemyRecord&)
{
}

void ActorDaxAttack(EnemyRecord&)
{
}

void ActorGolAttack(EnemyRecord&)
{
}

uint8_t ActorPloPose(EnemyRecord&)
{
    return 0;
}

uint8_t ActorDaxPose(EnemyRecord&)
{
    return 0;
}

uint8_t ActorGolPose(EnemyRecord&)
{
    return 0;
}

uint8_t ActorKavPose(EnemyRecord&)
{
    return 0;
}

void UfoShotInit(ShotRecord&, int)
{
}

void UfoShotMove(ShotRecord&)
{
}

void UfoShotDraw(ShotRecord&)
{
}
