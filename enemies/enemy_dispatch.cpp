// The dispatch of the per-type steps by typeId: act, attack, pose and shot set-up. Bosses are
// enemy types too and are reached only this way.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "frontend/frontend.h"
#include "player/player_clock.h"

void ShiftEnemyHistories(EnemyRecord& e)
{
    ShiftQuarterStepHistory(e.trailX, EnemyHistoryLength, e.E_X);
    ShiftQuarterStepHistory(e.trailY, EnemyHistoryLength, e.E_Y);
    ShiftQuarterStepHistory(e.drawnActionHist, EnemyHistoryLength, e.drawnAction);
    ShiftQuarterStepHistory(e.angleHist, EnemyHistoryLength, e.angle);
    ShiftQuarterStepHistory(e.poseHist, EnemyHistoryLength, e.pose);
}

void RunEnemyAct(EnemyRecord& e)
{
    ShiftEnemyHistories(e);
    // In boss practice nothing acts; attacks, knock-backs and defeats still step.
    if (e.hitStop != 0 || ExtraMode == ExtraModeBossPractice) return;
    switch (e.typeId) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballAct(e); break;
    case EnemyTypeRedFuzzball: RedFuzzballAct(e); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballAct(e); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballAct(e); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballAct(e); break;
    case EnemyTypeBlackFuzzball: BlackFuzzballAct(e); break;
    case EnemyTypeYoukaiRabbit: YoukaiRabbitAct(e); break;
    case EnemyTypePlainFairy: PlainFairyAct(e); break;
    case EnemyTypeGreenFairy: GreenFairyAct(e); break;
    case EnemyTypeBlueFairy: BlueFairyAct(e); break;
    case EnemyTypeWhiteFairy: WhiteFairyAct(e); break;
    case EnemyTypeVeteranFairyOne: VeteranFairyOneAct(e); break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoAct(e); break;
    case EnemyTypeWhiteGhost: WhiteGhostAct(e); break;
    case EnemyTypeRedGhost: RedGhostAct(e); break;
    case EnemyTypeEarthSpiritOne: EarthSpiritOneAct(e); break;
    case EnemyTypeUfo: UfoAct(e); break;
    case EnemyTypeOni: OniAct(e); break;
    case EnemyTypeBreakableRock: BreakableRockAct(e); break;
    case EnemyTypeBossGolSummon: BossGolSummonAct(e); break;
    case EnemyTypeBossKavSummon: BossKavSummonAct(e); break;
    case EnemyTypeBossMip: BossMipAct(e); break;
    case EnemyTypeBossRax: BossRaxAct(e); break;
    case EnemyTypeBossGol: BossGolAct(e); break;
    case EnemyTypeBossBep: BossBepAct(e); break;
    case EnemyTypeBossKav: BossKavAct(e); break;
    case EnemyTypeBossZor: BossZorAct(e); break;
    case EnemyTypeBossFinal: BossFinalAct(e); break;
    case EnemyTypeActorPlo: ActorPloAct(e); break;
    case EnemyTypeActorDax: ActorDaxAct(e); break;
    case EnemyTypeActorGol: ActorGolAct(e); break;
    case EnemyTypeActorKav: ActorKavAct(e); break;
    default: break;   // the yin-yang orb stays where it spawned; the moduleless types do nothing
    }
}

void RunEnemyAttackByType(EnemyRecord& e)
{
    switch (e.typeId) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballAttack(e); break;
    case EnemyTypeRedFuzzball: RedFuzzballAttack(e); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballAttack(e); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballAttack(e); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballAttack(e); break;
    case EnemyTypeBlackFuzzball: BlackFuzzballAttack(e); break;
    case EnemyTypeYoukaiRabbit: YoukaiRabbitAttack(e); break;
    case EnemyTypePlainFairy: PlainFairyAttack(e); break;
    case EnemyTypeGreenFairy: GreenFairyAttack(e); break;
    case EnemyTypeBlueFairy: BlueFairyAttack(e); break;
    case EnemyTypeWhiteFairy: WhiteFairyAttack(e); break;
    case EnemyTypeVeteranFairyOne: VeteranFairyOneAttack(e); break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoAttack(e); break;
    case EnemyTypeOni: OniAttack(e); break;
    case EnemyTypeBossMip: BossMipAttack(e); break;
    case EnemyTypeBossRax: BossRaxAttack(e); break;
    case EnemyTypeBossGol: BossGolAttack(e); break;
    case EnemyTypeBossBep: BossBepAttack(e); break;
    case EnemyTypeBossKav: BossKavAttack(e); break;
    case EnemyTypeBossZor: BossZorAttack(e); break;
    case EnemyTypeBossFinal: BossFinalAttack(e); break;
    case EnemyTypeActorPlo:
    case EnemyTypeActorKav: ActorPloAttack(e); break;
    case EnemyTypeActorDax: ActorDaxAttack(e); break;
    case EnemyTypeActorGol: ActorGolAttack(e); break;
    default: break;
    }
}

static uint8_t PoseByType(EnemyRecord& e)
{
    switch (e.typeId) {
    case EnemyTypeWhiteFuzzball:
    case EnemyTypeRedFuzzball:
    case EnemyTypeGreenFuzzball:
    case EnemyTypeBlueFuzzball:
    case EnemyTypeYellowFuzzball:
    case EnemyTypeBlackFuzzball:
    case EnemyTypeWhiteGhost:
    case EnemyTypeEarthSpiritOne: return WhiteFuzzballPose(e);
    case EnemyTypeYoukaiRabbit: return YoukaiRabbitPose(e);
    case EnemyTypePlainFairy:
    case EnemyTypeGreenFairy: return PlainFairyPose(e);
    case EnemyTypeBlueFairy:
    case EnemyTypeWhiteFairy: return BlueFairyPose(e);
    case EnemyTypeVeteranFairyOne:
    case EnemyTypeVeteranFairyTwo: return VeteranFairyOnePose(e);
    case EnemyTypeOni: return OniPose(e);
    case EnemyTypeBossMip: return BossMipPose(e);
    case EnemyTypeBossRax: return BossRaxPose(e);
    case EnemyTypeBossGol: return BossGolPose(e);
    case EnemyTypeBossBep: return BossBepPose(e);
    case EnemyTypeBossKav: return BossKavPose(e);
    case EnemyTypeBossZor: return BossZorPose(e);
    case EnemyTypeActorPlo: return ActorPloPose(e);
    case EnemyTypeActorDax: return ActorDaxPose(e);
    case EnemyTypeActorGol: return ActorGolPose(e);
    case EnemyTypeActorKav: return ActorKavPose(e);
    default: return 0;
    }
}

uint8_t GetEnemyPoseImage(EnemyRecord& e)
{
    e.pose = PoseByType(e);
    return e.pose;
}

// The green fairy's shot flies along its shooter's heading.
static void InitGreenFairyShot(ShotRecord& shot)
{
    int angle = shot.shooterIndex < EnemyRecordCount ? WrapHalfDegree(EnemyRecords[shot.shooterIndex].angle) : 0;
    shot.angle = (uint16_t)angle;
    shot.vx = shot.speed * CosTable[angle];
    shot.vy = shot.speed * NegSinTable[angle];
    PlaySoundEffect(SoundShot00);
}

// The oni's swing (action 6) grazes without marking it.
static void InitOniShot(ShotRecord& shot)
{
    if (shot.kind == 6) {
        shot.unmarkedGraze = 1;
        PlaySoundEffect(SoundAct00);
    } else if (shot.kind == 10) {
        PlaySoundEffect(SoundAct00);
    } else {
        PlaySoundEffect(SoundAct01);
    }
}

void InitEnemyShotByType(ShotRecord& shot, int pattern)
{
    switch (shot.shooterType) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballShotInit(shot, pattern); break;
    case EnemyTypeRedFuzzball: RedFuzzballShotInit(shot, pattern); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballShotInit(shot, pattern); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballShotInit(shot, pattern); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballShotInit(shot, pattern); break;
    case EnemyTypeBlackFuzzball:
        if (shot.kind == 6) BlackFuzzballShotInit(shot, pattern);
        break;
    case EnemyTypeYoukaiRabbit:
        shot.pointHit = 1;
        PlaySoundEffect(SoundAct00);
        break;
    case EnemyTypePlainFairy: PlaySoundEffect(SoundShot00); break;
    case EnemyTypeGreenFairy: InitGreenFairyShot(shot); break;
    case EnemyTypeBlueFairy: BlueFairyShotInit(shot, pattern); break;
    case EnemyTypeWhiteFairy: WhiteFairyShotInit(shot, pattern); break;
    case EnemyTypeVeteranFairyOne: VeteranFairyOneShotInit(shot, pattern); break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoShotInit(shot, pattern); break;
    case EnemyTypeWhiteGhost: WhiteGhostShotInit(shot, pattern); break;
    case EnemyTypeRedGhost: RedGhostShotInit(shot, pattern); break;
    case EnemyTypeEarthSpiritOne: EarthSpiritOneShotInit(shot, pattern); break;
    case EnemyTypeUfo: UfoShotInit(shot, pattern); break;
    case EnemyTypeOni: InitOniShot(shot); break;
    case EnemyTypeBossMip: BossMipShotInit(shot, pattern); break;
    case EnemyTypeBossRax: BossRaxShotInit(shot, pattern); break;
    case EnemyTypeBossGol: BossGolShotInit(shot, pattern); break;
    case EnemyTypeBossBep: BossBepShotInit(shot, pattern); break;
    case EnemyTypeBossKav: BossKavShotInit(shot, pattern); break;
    case EnemyTypeBossZor: BossZorShotInit(shot, pattern); break;
    case EnemyTypeBossFinal: BossFinalShotInit(shot, pattern); break;
    default: break;
    }
}

bool MoveEnemyShotByType(ShotRecord& shot)
{
    switch (shot.shooterType) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballShotMove(shot); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballShotMove(shot); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballShotMove(shot); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballShotMove(shot); break;
    case EnemyTypeBlueFairy: BlueFairyShotMove(shot); break;
    case EnemyTypeWhiteFairy: WhiteFairyShotMove(shot); break;
    case EnemyTypeVeteranFairyOne: VeteranFairyOneShotMove(shot); break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoShotMove(shot); break;
    case EnemyTypeWhiteGhost: WhiteGhostShotMove(shot); break;
    case EnemyTypeRedGhost: RedGhostShotMove(shot); break;
    case EnemyTypeEarthSpiritOne: EarthSpiritOneShotMove(shot); break;
    case EnemyTypeUfo: UfoShotMove(shot); break;
    case EnemyTypeBossMip: BossMipShotMove(shot); break;
    case EnemyTypeBossRax: BossRaxShotMove(shot); break;
    case EnemyTypeBossGol: BossGolShotMove(shot); break;
    case EnemyTypeBossBep: BossBepShotMove(shot); break;
    case EnemyTypeBossKav: BossKavShotMove(shot); break;
    case EnemyTypeBossZor: BossZorShotMove(shot); break;
    case EnemyTypeBossFinal: BossFinalShotMove(shot); break;
    default: return false;
    }
    return true;
}

// The types without a drawing (the rabbit's and the black fuzzball's bodies, the oni's swings,
// the summons) fire invisible hit areas.
int DrawEnemyShotByType(ShotRecord& shot)
{
    switch (shot.shooterType) {
    case EnemyTypeWhiteFuzzball: WhiteFuzzballShotDraw(shot); break;
    case EnemyTypeRedFuzzball: RedFuzzballShotDraw(shot); break;
    case EnemyTypeGreenFuzzball: GreenFuzzballShotDraw(shot); break;
    case EnemyTypeBlueFuzzball: BlueFuzzballShotDraw(shot); break;
    case EnemyTypeYellowFuzzball: YellowFuzzballShotDraw(shot); break;
    case EnemyTypePlainFairy: PlainFairyShotDraw(shot); break;
    case EnemyTypeGreenFairy: GreenFairyShotDraw(shot); break;
    case EnemyTypeBlueFairy: BlueFairyShotDraw(shot); break;
    case EnemyTypeWhiteFairy: WhiteFairyShotDraw(shot); break;
    case EnemyTypeVeteranFairyOne: VeteranFairyOneShotDraw(shot); break;
    case EnemyTypeVeteranFairyTwo: VeteranFairyTwoShotDraw(shot); break;
    case EnemyTypeWhiteGhost: WhiteGhostShotDraw(shot); break;
    case EnemyTypeRedGhost: RedGhostShotDraw(shot); break;
    case EnemyTypeEarthSpiritOne: EarthSpiritOneShotDraw(shot); break;
    case EnemyTypeUfo: UfoShotDraw(shot); break;
    case EnemyTypeBossMip: BossMipShotDraw(shot); break;
    case EnemyTypeBossRax: BossRaxShotDraw(shot); break;
    case EnemyTypeBossGol: BossGolShotDraw(shot); break;
    case EnemyTypeBossBep: BossBepShotDraw(shot); break;
    case EnemyTypeBossKav: BossKavShotDraw(shot); break;
    case EnemyTypeBossZor: BossZorShotDraw(shot); break;
    case EnemyTypeBossFinal: BossFinalShotDraw(shot); break;
    default: return 0;
    }
    return 1;
}
