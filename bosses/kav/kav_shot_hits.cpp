// What the stage-4 boss's shots do to the player they hit, after the common damage: the curse
// shots lay the curse (and the first of them in a stage explains it), the heavy blows throw a
// fallen player away, the beams push it along, the strikes slam it down, and the guards push it
// back toward the arena centre.
#include "bosses/kav/kav_shots.h"
#include "platform/random.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

template <typename T>
static void RaiseTo(T& value, int atLeast)
{
    if (value < atLeast) value = (T)atLeast;
}

// The player turns toward the point and is thrown away from it, its bounce spent.
static void ThrowAway(PlayerRecord& p, float fromX, float dx, float dy)
{
    p.facing = fromX <= p.x ? 1 : 0;
    p.dx = p.facing ? dx : -dx;
    p.dy = dy;
    p.bounced = 1;
}

constexpr int16_t CurseTime = 1920;
constexpr int CurseHint = 30, CurseTalk = 30;

static void Curse(PlayerRecord& p)
{
    p.hexTime = CurseTime;
    PlaySoundEffect(SoundHit08);
    if (CurseHintShown) return;
    RequestHintCutIn(0, CurseHint);
    BossTalkLine(CurseTalk, NoOnceFlag);
    CurseHintShown = 1;
}

static int HeadingToPlayer(const PlayerRecord& p, const ShotRecord& shot)
{
    return KavHeadingTo(shot.x, shot.y, p.x, p.y - 12);
}

static int Burst(const PlayerRecord& p, const ShotRecord& shot)
{
    return SpawnHitBurstBetween(PointOf(p), PointOf(shot), HeadingToPlayer(p, shot));
}

// A heavy blow: the burst and the spark; a fallen player is thrown away from the point, any other
// is left untouchable for a while.
static void HeavyBlow(PlayerRecord& p, const ShotRecord& shot, float fromX, float dx, float dy, bool blur)
{
    int burst = Burst(p, shot);
    SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) ThrowAway(p, fromX, dx, dy);
    else p.muteki = 24;
    if (blur) BlurAtEffect(burst);
}

constexpr int SparkAlong = 3;

static void FanHit(PlayerRecord& p, const ShotRecord& shot)
{
    int angle = WrapHalfDegree(RandomInt(10) + 175 + HeadingToPlayer(p, shot));
    SpawnHitSparkBetween(PointOf(p), PointOf(shot), SparkAlong, angle);
    RaiseTo(p.muteki, 2);
}

static void CurseBoltHit(PlayerRecord& p, const ShotRecord& shot)
{
    Curse(p);
    if (!PlayerIsHurt(p)) {
        p.muteki = 24;
    } else {
        float toward = FaceShot(p, shot);
        if (p.state == PlayerStateHurt) p.dx = -3.0f * toward;
    }
    BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
}

static void SpiritHit(PlayerRecord& p, const ShotRecord& shot)
{
    Curse(p);
    const ShotRecord* companion = KavCompanionOf(shot);
    bool sweeping = companion && companion->param == KavCompanionSweeping;
    if (!PlayerIsHurt(p) && !sweeping && p.muteki < 4) p.muteki = 4;
    BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
}

// The beam pushes a fallen player along itself and a hurt one away from its emitter.
static void BeamHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        float along = CosTable[shot.angle % 720] >= 0 ? 1.0f : -1.0f;
        p.facing = along > 0 ? 1 : 0;
        p.dx = 2.0f * along;
        p.bounced = 1;
        BlurAtEffect(SpawnImpactRingBetween(PointOf(p), PointOf(shot)));
    } else if (p.state == PlayerStateHurt) {
        const ShotRecord* emitter = KavEmitterOf(shot);
        if (emitter) {
            p.facing = emitter->x <= p.x ? 1 : 0;
            p.dx = p.facing ? 2.0f : -2.0f;
        }
    } else {
        p.muteki = 2;
    }
}

static void PillarHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        Burst(p, shot);
        ThrowAway(p, shot.x, 0.2f, -3.0f);
    } else if (p.state == PlayerStateHurt) {
        FaceShot(p, shot);
        if (!p.jumpf) {
            p.jumpf = 1;
            p.slopef = 0;
        }
        p.dx = 0;
        p.muteki = 1;
        p.dy = -2.0f;
    } else {
        p.muteki = 3;
    }
}

static void ChainBodyHit(PlayerRecord& p, const ShotRecord& shot)
{
    int burst = Burst(p, shot);
    if (shot.param <= 1) {
        int angle = WrapHalfDegree(HeadingToPlayer(p, shot) + 620 + RandomInt(200));
        SpawnHitSparkBetween(PointOf(p), PointOf(shot), SparkAlong, angle);
    } else {
        SparkBetweenPlayerAndShot(p, shot);
    }
    if (PlayerIsDown(p)) ThrowAway(p, shot.x, 1.5f, -3.0f);
    else p.muteki = 24;
    BlurAtEffect(burst);
}

static void StrikeHit(PlayerRecord& p, const ShotRecord& shot)
{
    int ring = SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    SparkBetweenPlayerAndShot(p, shot);
    if (!PlayerIsDown(p)) {
        p.muteki = 24;
    } else {
        FaceShot(p, shot);
        p.dx = 0;
        p.stun = 1;
        GlobalHitStop = 12;
        p.dy = 8.0f;
    }
    BlurAtEffect(ring);
}

// The guards turn a hurt player away from the centre and push it back toward it.
static void GuardHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    if (!PlayerIsHurt(p)) {
        p.muteki = 12;
        return;
    }
    p.facing = p.x >= (float)MapHalfWidth ? 0 : 1;
    p.stun = 1;
    p.dx = -8.0f * (float)(1 - 2 * p.facing);
    p.dy = -1.0f;
}

static void CentrePillarHit(PlayerRecord& p, const ShotRecord& shot)
{
    int ring = SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    SparkBetweenPlayerAndShot(p, shot);
    if (!PlayerIsDown(p)) {
        p.muteki = 24;
    } else {
        p.facing = p.x <= (float)MapHalfWidth ? 0 : 1;
        p.x = (float)MapHalfWidth;
        p.dx = p.dy = 0;
        p.bounced = 1;
    }
    BlurAtEffect(ring);
}

static void PlayHitSound(const PlayerRecord& p, const ShotRecord& shot)
{
    if (shot.kind == KavActionFan) {
        PlaySoundEffect(SoundHit03);
        return;
    }
    PlaySoundEffect(PlayerIsDown(p) ? SoundHit01 : SoundDamage);
    bool heavyRide = shot.kind == KavActionChainBody || shot.kind == KavActionSummonStrike;
    if (heavyRide && shot.param <= 1) PlaySoundEffect(SoundHit03);
}

void BossKavShotHit(PlayerRecord& p, ShotRecord& shot)
{
    const EnemyRecord& boss = KavBoss();
    switch (shot.kind) {
    case KavActionChainRide:
    case KavActionCurse:
        SparkBetweenPlayerAndShot(p, shot);
        break;
    case KavActionCurseMark:
        Curse(p);
        HeavyBlow(p, shot, shot.x, 1.5f, -3.0f, true);
        break;
    case KavActionFan: FanHit(p, shot); break;
    case KavActionBackLeap:
        HeavyBlow(p, shot, boss.E_X, 1.5f, -3.0f, true);
        RaiseTo(GlobalHitStop, 12);
        break;
    case KavActionLunge: CurseBoltHit(p, shot); break;
    case KavActionFormation: HeavyBlow(p, shot, shot.x, 0.2f, -3.0f, false); break;
    case KavActionGroupEntry: SpiritHit(p, shot); break;
    case KavActionRise: HeavyBlow(p, shot, shot.x, 0.2f, -4.0f, false); break;
    case KavActionFloat: BeamHit(p, shot); break;
    case KavActionTurret:
        SparkBetweenPlayerAndShot(p, shot);
        RaiseTo(p.muteki, 2);
        break;
    case KavActionPillar: PillarHit(p, shot); break;
    case KavActionChainBody: ChainBodyHit(p, shot); break;
    case KavActionSummonStrike: StrikeHit(p, shot); break;
    case KavActionPillarGuard: GuardHit(p, shot); break;
    case KavActionCentrePillar: CentrePillarHit(p, shot); break;
    default: break;
    }
    PlayHitSound(p, shot);
}
