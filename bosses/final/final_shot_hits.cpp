// What the final form's shots do to the player they hit, after the common damage: the volleys and
// sparks push a fallen player along their flight, a mine's blast throws the player away from it
// whatever the hit did, and a storm shot flings a fallen player on with a hard shake.
#include "bosses/final/final_shots.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr float PushSpeed = 2.0f, ThrowSpeed = 3.0f;
constexpr int StormThrowSpread = 40, StormShake = 42;

static void Throw(PlayerRecord& p, int angle, float speed)
{
    p.dx = speed * CosTable[angle];
    p.dy = speed * NegSinTable[angle];
    p.bounced = 1;
}

static void VolleyOrSparkHit(PlayerRecord& p, const ShotRecord& shot)
{
    SpawnHitSparkBetween(PointOf(p), PointOf(shot), 2, 0);
    if (PlayerIsDown(p)) Throw(p, WrapHalfDegree(shot.angle), PushSpeed);
    PlaySoundEffect(SoundDamage);
}

static void MineHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    int a = AngleToPoint((int)shot.x, (int)shot.y, (int)p.x, (int)(p.y - 12));
    p.dx = ThrowSpeed * CosTable[a];
    p.dy = ThrowSpeed * NegSinTable[a];
    BlurAtEffect(SpawnHitBurstBetween(PointOf(p), PointOf(shot), a));
    p.bounced = 1;
    PlaySoundEffect(SoundHit01);
}

static void StormHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        int a = WrapHalfDegree(shot.angle - StormThrowSpread / 2 + RandomInt(StormThrowSpread));
        ScreenShakeCounter = StormShake;
        Throw(p, a, ThrowSpeed);
        SpawnHitBurstBetween(PointOf(p), PointOf(shot), a);
        PlaySoundEffect(SoundHit01);
    } else {
        PlaySoundEffect(SoundDamage);
    }
    BlurAtEffect(spark);
}

void BossFinalShotHit(PlayerRecord& player, ShotRecord& shot)
{
    switch (shot.kind) {
    case FinalActionVolley:
    case FinalActionSpark: VolleyOrSparkHit(player, shot); break;
    case FinalActionSweep: MineHit(player, shot); break;
    case FinalActionStorm: StormHit(player, shot); break;
    default: break;
    }
}
