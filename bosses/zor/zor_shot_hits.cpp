// What the stage-5 boss's shots do to the player they hit, after the common damage: the blade and
// the pillar stop the screen a moment, the aura and the fans throw the player away, the charge's
// body blow catches it for the aura to carry, the crash throws it toward the arena's middle.
#include "bosses/zor/zor_shots.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

template <typename T>
static void RaiseTo(T& value, int atLeast)
{
    if (value < atLeast) value = (T)atLeast;
}

// The player turns toward the shot: right when the shot stands at or right of it.
static void FaceTheShot(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = shot.x >= p.x ? 0 : 1;
}

// Away from the shot the player faces.
static float AwayFromFacedShot(const PlayerRecord& p)
{
    return p.facing ? 1.0f : -1.0f;
}

static void SparkWithBlur(const PlayerRecord& p, const ShotRecord& shot)
{
    BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
}

static void DamageSound(const PlayerRecord& p)
{
    PlaySoundEffect(PlayerIsDown(p) ? SoundHit01 : SoundDamage);
}

// The blade and the pillar: a short stun, the boss and the screen held for a moment.
static void CutLands(PlayerRecord& p, const ShotRecord& shot)
{
    p.stun = 8;
    ZorBoss().hitStop = 8;
    GlobalHitStop = 2;
    RaiseTo(p.muteki, 1);
    SparkWithBlur(p, shot);
    if (PlayerIsDown(p)) PlaySoundEffect(SoundHit01);
    PlaySoundEffect(SoundHit03);
}

static void BladeHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsHurt(p)) p.facing = shot.facing ? 0 : 1;
    if (PlayerIsDown(p)) {
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.dx = 2.0f * ShotForward(shot);
    } else {
        p.dx = 1.5f * ShotForward(shot);
    }
    CutLands(p, shot);
}

static void PillarHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsHurt(p)) p.facing = shot.facing ? 0 : 1;
    if (PlayerIsDown(p)) {
        SpawnHitBurstBetween(PointOf(p), PointOf(shot), 180);
        p.dy = -3.5f;
        p.bounced = 1;
    } else {
        p.dx = 0.25f * ShotForward(shot);
    }
    CutLands(p, shot);
}

// The aura and the fans throw a hurt player away from them.
static void ThrowAway(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsHurt(p)) FaceTheShot(p, shot);
    if (PlayerIsDown(p)) {
        p.dx = 1.5f * AwayFromFacedShot(p);
        p.bounced = 1;
        p.dy = -3.0f;
    } else if (PlayerIsHurt(p)) {
        p.dx = 7.5f * AwayFromFacedShot(p);
    } else {
        p.muteki = 24;
    }
    GlobalHitStop = 2;
    p.stun = 16;
    ZorBoss().hitStop = 16;
    SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    SparkWithBlur(p, shot);
    if (shot.kind == ZorActionQuake) PlaySoundEffect(SoundHit01);
    else DamageSound(p);
}

// A player the charge catches is held still for the aura to carry until the charge ends.
static void ChargeCatches(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsHurt(p)) {
        FaceTheShot(p, shot);
        p.dx = p.dy = 0;
        p.stun = 96;
        p.tmp1 = ZorPlayerCaught;
    } else {
        p.muteki = 24;
    }
    GlobalHitStop = 8;
    ZorBoss().hitStop = 0;
    SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    SparkWithBlur(p, shot);
    PlaySoundEffect(SoundHit00);
}

constexpr int StarBurstBase = 24240;
constexpr float BurstAbovePlayer = 12;

static void StarHit(PlayerRecord& p, const ShotRecord& shot)
{
    RaiseTo(p.muteki, 1);
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        ScreenShakeCounter = 42;
    }
    SpawnBackEffect(0, p.x, p.y - BurstAbovePlayer, EffectZorSpreadBurst, 16, ZorBurstParameter(45, StarBurstBase),
                    RandomInt(719));
    BlurAtEffect(spark);
    DamageSound(p);
}

static void SmallHit(PlayerRecord& p, const ShotRecord& shot)
{
    RaiseTo(p.muteki, 1);
    SpawnHitSparkBetween(PointOf(p), PointOf(shot), 1, 0);
    DamageSound(p);
}

constexpr int32_t CrashSlowMotion = 16;

// The crash throws a fallen player toward the arena's middle.
static void CrashHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsDown(p)) {
        bool leftOfCentre = p.x < (float)MapHalfWidth;
        p.facing = leftOfCentre ? 1 : 0;
        p.dx = leftOfCentre ? 2.0f : -2.0f;
        p.bounced = 1;
        p.dy = -4.0f;
        p.stun = 18;
    } else {
        p.muteki = 24;
    }
    GlobalHitStop = 12;
    SlowMotion = CrashSlowMotion;
    SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    SparkWithBlur(p, shot);
    DamageSound(p);
}

static void LaserHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.bounced = 1;
    } else {
        p.muteki = 24;
    }
    BlurAtEffect(spark);
    DamageSound(p);
}

void BossZorShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case ZorActionDash: BladeHit(p, shot); break;
    case ZorActionRisingCut: PillarHit(p, shot); break;
    case ZorActionQuake:
    case ZorActionFan: ThrowAway(p, shot); break;
    case ZorActionCharge: ChargeCatches(p, shot); break;
    case ZorActionStar: StarHit(p, shot); break;
    case ZorActionSpiral:
    case ZorActionSparks: SmallHit(p, shot); break;
    case ZorActionCrash: CrashHit(p, shot); break;
    case ZorActionLaser: LaserHit(p, shot); break;
    default: DamageSound(p); break;
    }
}
