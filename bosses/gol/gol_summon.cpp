// The stage-2 boss's shot riders: a small body that sits on one of the boss's shots and lives as
// long as it does. The boss counts its riders down in its param as they end.
#include "enemies/enemy_types.h"
#include "frontend/frontend.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/story/story.h"

constexpr int NoCarrier = 999;
constexpr int DefeatShake = 16;
constexpr int SummonTalkFlag = 1;
constexpr int TalkSummonDown = 30;

void BossGolSummonDefineActions(int32_t slot)
{
    DefineSummonPlaceholderActions(slot);
}

void BossGolSummonDefineFrames(int32_t slot)
{
    DefineSummonPlaceholderFrames(slot);
}

void BossGolSummonAct(EnemyRecord& e)
{
    e.guardFlash = -2;
    e.state = EnemyStateGround;
    // A param that is no shot index, or a shot record another shooter has taken since: it vanishes.
    int carrier = e.param;
    if (carrier < 0 || carrier >= ShotCapacity || carrier == NoCarrier ||
        ShotArray[carrier].shooterType != EnemyTypeBossGol) {
        e.state = EnemyStateFree;
    } else if (ShotArray[carrier].active == 0) {
        EndSummonWithExplosion(e);
    } else {
        e.E_X = ShotArray[carrier].x;
        e.E_Y = ShotArray[carrier].y;
    }
    if (e.state == EnemyStateFree) LowerSummonCount();
}

// A small spark and the damage sound.
void BossGolSummonShotHit(PlayerRecord& p, ShotRecord& shot)
{
    SpawnHitSparkBetween(PointOf(p), PointOf(shot), 1, 0);
    PlaySoundEffect(SoundDamage);
}

// A summon dies with the shot that carries it, one fewer for the boss to count.
void BossGolSummonDefeat(const ShotRecord&, EnemyRecord& summon)
{
    FreeEnemyRecord(summon);
    if (ScreenShakeCounter < DefeatShake) ScreenShakeCounter = DefeatShake;
    SpawnDefeatExplosion(summon);
    PlaySoundEffect(SoundEnemyDead);
    int carrier = summon.param;
    if (carrier != NoCarrier && carrier >= 0 && carrier < ShotCapacity && ShotArray[carrier].active &&
        ShotArray[carrier].shooterType == EnemyTypeBossGol)
        ShotArray[carrier].active = 0;
    LowerSummonCount();
    if (OneShotLineFlags[SummonTalkFlag]) return;
    if (ExtraMode < ExtraModeScoreAttack) StartTalkLine(TalkSummonDown);
    OneShotLineFlags[SummonTalkFlag] = 1;
}
