// What the stage-0 boss's shots do to the player they hit, by the player's state after the hit:
// a fallen player is pushed away, a hurt one is stopped, one still standing gets a moment of
// invulnerability.
#include "bosses/mip/mip.h"
#include "enemies/enemy_shots.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Variant numbers passed to SpawnHitSparkBetween: the plain spark, and the one used for flying
// shots and seals.
constexpr int SparkPlain = 0, SparkShot = 2;
constexpr int HitStopOfStrikes = 16;

static int Spark(const PlayerRecord& p, const ShotRecord& shot, int variant)
{
    // Returns the spawned effect's index, which SealHit passes on to BlurAtEffect.
    return SpawnHitSparkBetween(PointOf(p), PointOf(shot), variant, 0);
}

// Pushed the way the player faces: a player facing left is pushed right.
static float AgainstFacing(const PlayerRecord& p, float push)
{
    return p.facing ? push : -push;
}

static void SealHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = Spark(p, shot, SparkShot);
    // Relies on the player states being ordered so that every state from KnockedDown up counts as
    // fallen, and every state from Hurt up as at least hurt.
    if (p.state >= PlayerStateKnockedDown) {
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.dx = AgainstFacing(p, 2.5f);
        p.stun = 24;
        ScreenShakeCounter = 48;
    } else if (p.state == PlayerStateHurt) {
        p.dx = AgainstFacing(p, 2.0f);
        p.muteki = 1;
        p.stun = 4;
    } else {
        p.muteki = 2;
    }
    // The blur follows the spark only on frames 0–3 of every 8.
    if (RealFrameCount % 8 < 4) BlurAtEffect(spark);
}

// Bursts, mines and the dash shot throw a hurt player away from the shot.
static void BlastHit(PlayerRecord& p, const ShotRecord& shot, float push)
{
    Spark(p, shot, SparkPlain);
    int ring = SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    // The push needs the hit to have left the player hurt or down; an unhurt player only gets 32
    // frames of invulnerability.
    if (p.state >= PlayerStateHurt) {
        p.muteki = 2;
        p.stun = 24;
        bool standingBlast = shot.kind == MipActionBurst && shot.param == 1;
        // The player is turned away from the shot and pushed the way they now face; the standing
        // blast always throws to facing 1, whichever side the player is on.
        p.facing = standingBlast || p.x > shot.x ? 1 : 0;
        p.dx = p.facing ? push : -push;
    } else {
        p.muteki = 32;
    }
    BlurAtEffect(ring);
}

static void DashShotHit(PlayerRecord& p, const ShotRecord& shot)
{
    BlastHit(p, shot, 1.0f);
    // On top of the blast's smaller push of 1.0, a hurt player is bounced upward.
    if (p.state >= PlayerStateHurt) {
        p.bounced = 1;
        p.dy = -3.0f;
    }
}

static void BeamHit(PlayerRecord& p, ShotRecord& shot)
{
    const EnemyRecord& boss = EnemyRecords[0];
    if (p.state >= PlayerStateHurt) {
        // The beam throws the player away from the boss, not away from the beam record.
        p.facing = p.x > boss.E_X ? 1 : 0;
        p.dx = p.facing ? 3.0f : -3.0f;
        p.stun = 32;
    } else {
        p.stun = 16;
        p.muteki = 32;
    }
    // Moves the shot record itself to the boss's x, so the spark and burst land between the player
    // and the boss, and the shot keeps that x.
    shot.x = boss.E_X;
    Spark(p, shot, SparkPlain);
    int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), 360 * shot.facing);
    GlobalHitStop = HitStopOfStrikes;
    BlurAtEffect(burst);
}

static void StrikeHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (p.state >= PlayerStateHurt) {
        // The strike pushes against the shot's facing: a shot with facing set pushes the player
        // toward negative x.
        p.dx = shot.facing ? -2.0f : 2.0f;
        p.stun = 28;
    }
    Spark(p, shot, SparkPlain);
    int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), shot.facing ? 470 : 610);
    GlobalHitStop = HitStopOfStrikes;
    BlurAtEffect(burst);
}

static void LungeHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    BlurAtEffect(SpawnHitBurstBetween(PointOf(p), PointOf(shot), 162 + 36 * shot.facing));
}

void BossMipShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case MipActionFanLevel:
    case MipActionFanUp:
    case MipActionSatellite: Spark(p, shot, SparkShot); break;
    case MipActionLunge: LungeHit(p, shot); break;
    case MipActionSeal:
    case MipActionSealDown: SealHit(p, shot); break;
    case MipActionBurst:
    case MipActionBurstUp:
    case MipActionBurstDown:
    case MipActionMine: BlastHit(p, shot, 3.0f); break;
    case MipActionDashShot: DashShotHit(p, shot); break;
    case MipActionBeam: BeamHit(p, shot); break;
    case MipActionStrike: StrikeHit(p, shot); break;
    default: break;
    }
    // Read after the handlers have run, so the sound follows the state the hit left. The
    // seal-or-burst test takes every kind whose number lies between MipActionSeal and
    // MipActionBurstUp.
    bool down = p.state >= PlayerStateKnockedDown;
    bool sealOrBurst = shot.kind >= MipActionSeal && shot.kind <= MipActionBurstUp;
    PlaySoundEffect(down ? SoundHit01 : sealOrBurst ? SoundHit03 : SoundDamage);
}
