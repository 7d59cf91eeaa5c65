// The enemy attacks, knock-back, defeat, terrain passes, shot drawing and the per-type modules
// not built yet; these keep the program linking.
#include "enemies/enemy_types.h"

void UpdateEnemyShots(ShotRecord&)
{
}

void RunEnemyDefeat(EnemyRecord&, uint8_t)
{
}

void RunEnemyKnockback(EnemyRecord&)
{
}

void CollideEnemyWithTerrain(EnemyRecord&)
{
}

int DrawEnemyShotByType(ShotRecord&)
{
    return 0;
}

void RedFuzzballDefineActions(int32_t)
{
}

void RedFuzzballDefineFrames(int32_t)
{
}

void GreenFuzzballDefineActions(int32_t)
{
}

void GreenFuzzballDefineFrames(int32_t)
{
}

void BlueFuzzballDefineActions(int32_t)
{
}

void BlueFuzzballDefineFrames(int32_t)
{
}

void YellowFuzzballDefineActions(int32_t)
{
}

void YellowFuzzballDefineFrames(int32_t)
{
}

void BlackFuzzballDefineActions(int32_t)
{
}

void BlackFuzzballDefineFrames(int32_t)
{
}

void PlainFairyDefineActions(int32_t)
{
}

void PlainFairyDefineFrames(int32_t)
{
}

void GreenFairyDefineActions(int32_t)
{
}

void GreenFairyDefineFrames(int32_t)
{
}

void BlueFairyDefineActions(int32_t)
{
}

void BlueFairyDefineFrames(int32_t)
{
}

void WhiteFairyDefineActions(int32_t)
{
}

void WhiteFairyDefineFrames(int32_t)
{
}

void VeteranFairyOneDefineActions(int32_t)
{
}

void VeteranFairyOneDefineFrames(int32_t)
{
}

void VeteranFairyTwoDefineActions(int32_t)
{
}

void VeteranFairyTwoDefineFrames(int32_t)
{
}

void WhiteGhostDefineActions(int32_t)
{
}

void WhiteGhostDefineFrames(int32_t)
{
}

void RedGhostDefineActions(int32_t)
{
}

void RedGhostDefineFrames(int32_t)
{
}

void EarthSpiritOneDefineActions(int32_t)
{
}

void EarthSpiritOneDefineFrames(int32_t)
{
}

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

void RedFuzzballAct(EnemyRecord&)
{
}

void GreenFuzzballAct(EnemyRecord&)
{
}

void BlueFuzzballAct(EnemyRecord&)
{
}

void YellowFuzzballAct(EnemyRecord&)
{
}

void BlackFuzzballAct(EnemyRecord&)
{
}

void PlainFairyAct(EnemyRecord&)
{
}

void GreenFairyAct(EnemyRecord&)
{
}

void BlueFairyAct(EnemyRecord&)
{
}

void WhiteFairyAct(EnemyRecord&)
{
}

void VeteranFairyOneAct(EnemyRecord&)
{
}

void VeteranFairyTwoAct(EnemyRecord&)
{
}

void WhiteGhostAct(EnemyRecord&)
{
}

void RedGhostAct(EnemyRecord&)
{
}

void EarthSpiritOneAct(EnemyRecord&)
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

void WhiteFuzzballAttack(EnemyRecord&)
{
}

void RedFuzzballAttack(EnemyRecord&)
{
}

void GreenFuzzballAttack(EnemyRecord&)
{
}

void BlueFuzzballAttack(EnemyRecord&)
{
}

void YellowFuzzballAttack(EnemyRecord&)
{
}

void BlackFuzzballAttack(EnemyRecord&)
{
}

void PlainFairyAttack(EnemyRecord&)
{
}

void GreenFairyAttack(EnemyRecord&)
{
}

void BlueFairyAttack(EnemyRecord&)
{
}

void WhiteFairyAttack(EnemyRecord&)
{
}

void VeteranFairyOneAttack(EnemyRecord&)
{
}

void VeteranFairyTwoAttack(EnemyRecord&)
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

uint8_t PlainFairyPose(EnemyRecord&)
{
    return 0;
}

uint8_t BlueFairyPose(EnemyRecord&)
{
    return 0;
}

uint8_t VeteranFairyOnePose(EnemyRecord&)
{
    return 0;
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

void WhiteFuzzballShotInit(ShotRecord&, int)
{
}

void RedFuzzballShotInit(ShotRecord&, int)
{
}

void GreenFuzzballShotInit(ShotRecord&, int)
{
}

void BlueFuzzballShotInit(ShotRecord&, int)
{
}

void YellowFuzzballShotInit(ShotRecord&, int)
{
}

void BlackFuzzballShotInit(ShotRecord&, int)
{
}

void BlueFairyShotInit(ShotRecord&, int)
{
}

void WhiteFairyShotInit(ShotRecord&, int)
{
}

void VeteranFairyOneShotInit(ShotRecord&, int)
{
}

void VeteranFairyTwoShotInit(ShotRecord&, int)
{
}

void WhiteGhostShotInit(ShotRecord&, int)
{
}

void RedGhostShotInit(ShotRecord&, int)
{
}

void EarthSpiritOneShotInit(ShotRecord&, int)
{
}

void UfoShotInit(ShotRecord&, int)
{
}

void WhiteFuzzballShotMove(ShotRecord&)
{
}

void GreenFuzzballShotMove(ShotRecord&)
{
}

void BlueFuzzballShotMove(ShotRecord&)
{
}

void YellowFuzzballShotMove(ShotRecord&)
{
}

void BlueFairyShotMove(ShotRecord&)
{
}

void WhiteFairyShotMove(ShotRecord&)
{
}

void VeteranFairyOneShotMove(ShotRecord&)
{
}

void VeteranFairyTwoShotMove(ShotRecord&)
{
}

void WhiteGhostShotMove(ShotRecord&)
{
}

void RedGhostShotMove(ShotRecord&)
{
}

void EarthSpiritOneShotMove(ShotRecord&)
{
}

void UfoShotMove(ShotRecord&)
{
}

void WhiteFuzzballShotHit(PlayerRecord&, ShotRecord&)
{
}

void WhiteFuzzballShotDraw(ShotRecord&)
{
}

void RedFuzzballShotDraw(ShotRecord&)
{
}

void GreenFuzzballShotDraw(ShotRecord&)
{
}

void BlueFuzzballShotDraw(ShotRecord&)
{
}

void YellowFuzzballShotDraw(ShotRecord&)
{
}

void PlainFairyShotDraw(ShotRecord&)
{
}

void GreenFairyShotDraw(ShotRecord&)
{
}

void BlueFairyShotDraw(ShotRecord&)
{
}

void WhiteFairyShotDraw(ShotRecord&)
{
}

void VeteranFairyOneShotDraw(ShotRecord&)
{
}

void VeteranFairyTwoShotDraw(ShotRecord&)
{
}

void WhiteGhostShotDraw(ShotRecord&)
{
}

void RedGhostShotDraw(ShotRecord&)
{
}

void EarthSpiritOneShotDraw(ShotRecord&)
{
}

void UfoShotDraw(ShotRecord&)
{
}
