// What the stage-3 boss's shots do to the player they hit, after the common damage: the slashes
// burst, the ground shots throw a fallen player away, the spell's shots lift it, the blast leaves
// it held for the finishing cut, and the finishing cut stops the whole screen on the boss.
#include "bosses/bep/bep_shots.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// Only ever raises the value: a muteki of 10 asked to be at least 4 stays 10, while a muteki of 2
// becomes 4. The cast lets it serve fields of any numeric type.
template <typename T>
static void RaiseTo(T& value, int atLeast)
{
    if (value < atLeast) value = (T)atLeast;
}

// The callers test PlayerIsDown first, so the branch that uses this is taken only when the down
// test has already failed.
static bool IsHurtOnly(const PlayerRecord& p)
{
    return p.state == PlayerStateHurt;
}

// The spark, and the burst with its blur.
static void HitFlash(const PlayerRecord& p, const ShotRecord& shot, int burstAngle)
{
    // The spark comes first, then a burst at the point between player and shot, and the blur is
    // centred on that burst.
    SparkBetweenPlayerAndShot(p, shot);
    BlurAtEffect(SpawnHitBurstBetween(PointOf(p), PointOf(shot), burstAngle));
}

// The player turns to face the point and is pushed away from it.
static void PushAway(PlayerRecord& p, float fromX, float speed)
{
    // With fromX at or left of the player, facing becomes 1 and dx is +speed. For example, fromX
    // 100 and p.x 150 give dx +3 at speed 3, which carries the player away from the point.
    p.facing = fromX <= p.x ? 1 : 0;
    p.dx = p.facing ? speed : -speed;
}

// Into the air, unless it is there already.
static void Lift(PlayerRecord& p)
{
    // Returns early, so a player already in the air keeps its slope flag.
    if (p.jumpf) return;
    p.jumpf = 1;
    p.slopef = 0;
}

// Talk lines of the fight, each once per stage load.
constexpr int TalkHeavySlash = 29, TalkHeavySlashFlag = 2;
constexpr int TalkBlast = 38, TalkBlastFlag = 4;

static void SlashHit(PlayerRecord& p, const ShotRecord& shot)
{
    // The burst angle is 20 or 340, chosen by the shot's facing.
    HitFlash(p, shot, 20 + 320 * shot.facing);
    // On the boss's last gauge row, a hurt player is held in knockback for 300.
    if (BepRunningRow() == BepLastRow && IsHurtOnly(p)) p.hurtKnockTime = 300;
}

static void HeavySlashHit(PlayerRecord& p, const ShotRecord& shot)
{
    HitFlash(p, shot, 360 * shot.facing);
    // A downed player turns against the shot's facing and is thrown 3 px per step away from the
    // boss's x. Standing exactly at the boss's x throws it right.
    if (PlayerIsDown(p)) {
        p.facing = shot.facing ? 0 : 1;
        p.dx = p.x >= BepBoss().E_X ? 3.0f : -3.0f;
    }
    BossTalkLine(TalkHeavySlash, TalkHeavySlashFlag);
}

// The pillar's knock is picked by state. A downed player bounces up and along the shot's forward
// direction, and a hurt-only player is only pushed 3. Every hit gives at least 4 muteki and a
// spark.
static void PillarHit(PlayerRecord& p, const ShotRecord& shot)
{
    if (PlayerIsDown(p)) {
        p.facing = shot.facing ? 0 : 1;
        p.dx = 2.0f * ShotForward(shot);
        p.dy = -2.5f;
        p.bounced = 1;
        BlurAtEffect(SpawnHitBurstBetween(PointOf(p), PointOf(shot), 20 + 320 * shot.facing));
    } else if (IsHurtOnly(p)) {
        p.dx = 3.0f * ShotForward(shot);
    }
    RaiseTo(p.muteki, 4);
    SparkBetweenPlayerAndShot(p, shot);
}

static void SatelliteHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    // The satellite's work holds its orb's record index. While that orb lives, the push is away
    // from the orb's centre; otherwise it is away from the satellite itself.
    float orbX = BepOrbAlive(shot) ? ShotArray[shot.work].x : shot.x;
    if (PlayerIsDown(p)) {
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        PushAway(p, orbX, 2.5f);
        p.stun = 24;
        ScreenShakeCounter = 48;
    } else if (IsHurtOnly(p)) {
        PushAway(p, orbX, 3.0f);
        p.stun = 4;
    } else {
        RaiseTo(p.muteki, 3);
    }
    // The blur comes only during the first four of every eight real frames.
    if (RealFrameCount % 8 < 4) BlurAtEffect(spark);
}

static void BoltHit(PlayerRecord& p, ShotRecord& shot)
{
    // Marking the bolt as touched makes MoveBolt run BoltSplash on its next update, and that ends
    // the bolt.
    shot.active = ActiveTouchedTerrain;
    SparkBetweenPlayerAndShot(p, shot);
    int ring = SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    if (PlayerIsHurt(p)) {
        // A player at or left of the bolt faces 0 and gets dx -4, away from the bolt. A downed
        // player is stopped instead (dx 0).
        p.facing = p.x <= shot.x ? 0 : 1;
        p.dx = PlayerIsDown(p) ? 0.0f : (p.facing ? 4.0f : -4.0f);
    }
    BlurAtEffect(ring);
}

static void BeaconHit(PlayerRecord& p, const ShotRecord& shot)
{
    // An unhurt player has its muteki set to 16 outright, not raised. A hurt one is pushed away
    // from the boss with stun 28 and a screen-wide hit stop of 16.
    if (!PlayerIsHurt(p)) {
        p.muteki = 16;
    } else {
        PushAway(p, BepBoss().E_X, 3.0f);
        p.stun = 28;
        GlobalHitStop = 16;
    }
    HitFlash(p, shot, 360 * shot.facing);
}

constexpr int16_t FullLife = 500;

// The blast's own damage is nothing: it gives back a point of life and holds a hurt player for the
// finishing cut.
static void BlastHit(PlayerRecord& p, const ShotRecord& shot)
{
    // Life climbs by one per hit, up to 500. The mark in tmp2 is read later by VolleyHit.
    if (p.LIFE < FullLife) p.LIFE++;
    if (PlayerIsHurt(p)) {
        p.tmp2 = BepBlastMarked;
        ScreenFlashFrames = ScreenFlashLength = 8;
        p.facing = shot.x <= p.x ? 1 : 0;
    }
    BossTalkLine(TalkBlast, TalkBlastFlag);
}

static void FinishingCutHit(PlayerRecord& p)
{
    // The player's stun and the boss's hit stop are both 180. The zoom focuses on LockedEnemy, or
    // on enemy 0 when LockedEnemy is 999.
    p.stun = 180;
    BepBoss().hitStop = 180;
    SlowMotion = 0;
    ZoomFocusEnemy = LockedEnemy == 999 ? 0 : LockedEnemy;
    ZoomBlurDuration = 16;
    GlobalHitStop = 8;
    ZoomFocusMode = 1;
    ZoomBlurMode = 2;
    ZoomBlurStrength = 200;
}

static void RingStrikeHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    RaiseTo(p.muteki, 8);
    if (PlayerIsHurt(p)) PushAway(p, shot.x, 6.0f);
}

static void TrailHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    RaiseTo(p.muteki, 6);
    if (PlayerIsHurt(p)) PushAway(p, shot.x, 4.0f);
}

static void EmitterBoltHit(PlayerRecord& p, const ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        // A downed player gets knock kind 4, a small push the way it already faces, stun 12 and a
        // long shake. A hurt-only player is lifted into the air instead.
        p.knockKind = 4;
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.dx = p.facing ? 1.0f : -1.0f;
        p.stun = 12;
        ScreenShakeCounter = 48;
        FaceShot(p, shot);
        p.dy = -2.5f;
    } else if (IsHurtOnly(p)) {
        Lift(p);
        p.muteki = 4;
        p.stun = 4;
        FaceShot(p, shot);
        p.dy = -2.5f;
    } else {
        p.stun = 4;
        p.muteki = 4;
    }
    // Every kind of player state gets a screen hit stop of at least 4.
    RaiseTo(GlobalHitStop, 4);
    BlurAtEffect(spark);
}

constexpr float VolleyThrow = 6.0f, HeldThrow = 0.2f;
constexpr uint16_t HeldHurtTime = 300;

static void VolleyHit(PlayerRecord& p, const ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    RaiseTo(p.muteki, 12);
    if (!PlayerIsHurt(p)) return;
    Lift(p);
    // The throw points from the player toward the map's centre x at 32 above the boss, at speed 6.
    // A blast-marked player keeps the full vertical part but only a fifth of dx (6 becomes 1.2),
    // and stays in knockback for 300.
    int toward = AngleToPoint((int)p.x, (int)p.y, MapHalfWidth, (int)(BepBoss().E_Y - 32));
    p.knockAngle = (uint16_t)toward;
    p.dx = VolleyThrow * CosTable[toward];
    p.dy = VolleyThrow * NegSinTable[toward];
    if (p.tmp2 == BepBlastMarked) {
        p.hurtKnockTime = HeldHurtTime;
        p.dx *= HeldThrow;
    }
    // The player ends up facing the map's centre: facing 1 when it is at or left of MapHalfWidth.
    p.facing = p.x <= (float)MapHalfWidth ? 1 : 0;
}

static void PlayHitSound(const PlayerRecord& p, const ShotRecord& shot)
{
    // A downed player always hears Hit01, except on the finishing cut, which always plays Hit06.
    // Otherwise the orb and ring strike play Hit03 and every other kind plays Hit00.
    bool down = PlayerIsDown(p);
    switch (shot.kind) {
    case BepActionOrb:
    case BepActionRingStrike: PlaySoundEffect(down ? SoundHit01 : SoundHit03); break;
    case BepActionFinishingCut: PlaySoundEffect(SoundHit06); break;
    default: PlaySoundEffect(down ? SoundHit01 : SoundHit00); break;
    }
}

// The lunge needs no helper: only its flash, at angle 400 or 680. The hit sound plays after every
// kind, the default included.
void BossBepShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case BepActionStepSlash: SlashHit(p, shot); break;
    case BepActionHeavySlash: HeavySlashHit(p, shot); break;
    case BepActionRisingSlash: PillarHit(p, shot); break;
    case BepActionOrb: SatelliteHit(p, shot); break;
    case BepActionBolts: BoltHit(p, shot); break;
    case BepActionBeacons: BeaconHit(p, shot); break;
    case BepActionSpell: BlastHit(p, shot); break;
    case BepActionLunge: HitFlash(p, shot, shot.facing ? 400 : 680); break;
    case BepActionFinishingCut: FinishingCutHit(p); break;
    case BepActionRingStrike: RingStrikeHit(p, shot); break;
    case BepActionSpinners: TrailHit(p, shot); break;
    case BepActionFinisher: EmitterBoltHit(p, shot); break;
    case BepActionVolley: VolleyHit(p, shot); break;
    default: break;
    }
    PlayHitSound(p, shot);
}
