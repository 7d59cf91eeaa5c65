// What the stage-2 boss's shots do to the player they hit, after the common damage: small shots
// push a hurt player on along their path and bounce harmlessly off one still standing; the contact
// boxes, bursts and the beam ball throw the player with a hit stop and a zoom at their burst.
#include "bosses/gol/gol_shots.h"
#include "enemies/enemy_shots.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int SparkPlain = 0, SparkTurned = 1;
constexpr int32_t BounceWait = 3;      // ticks an orb stays harmless after bouncing off the player
constexpr int StompTalk = 29, StompTalkFlag = 0;
constexpr float StompFloor = 448.0f;

static int Spark(const PlayerRecord& p, const ShotRecord& shot, int kind)
{
    return SpawnHitSparkBetween(PointOf(p), PointOf(shot), kind, 0);
}

static int Burst(const PlayerRecord& p, const ShotRecord& shot, int angle)
{
    return SpawnHitBurstBetween(PointOf(p), PointOf(shot), angle);
}

// The player faces where the shot came from and slides on along its path.
static void PushAlongShot(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = shot.vx > 0 ? 1 : 0;
    p.dx = p.facing ? 1.0f : -1.0f;
}

// Thrown 2 px a step the way the player's back is turned.
static void ThrowBackward(PlayerRecord& p)
{
    p.dx = p.facing ? 2.0f : -2.0f;
}

// A hurt player is pushed on; one still standing turns the shot harmless, for a moment (the orbs)
// or for the rest of its flight (the rain, whose counter nothing runs down).
static void SmallShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (PlayerIsHurt(p)) {
        PushAlongShot(p, shot);
    } else if (shot.kind == GolActionHomingOrb || shot.kind == GolActionRain) {
        shot.active = ActiveFading;
        shot.work = BounceWait;
    }
    Spark(p, shot, SparkTurned);
}

// The stomp drives the player into the floor, wherever the floor is.
static void StompHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    int burst = Burst(p, shot, shot.facing ? 510 : 570);
    p.dy = 1.0f;
    p.stun = 28;
    p.y = StompFloor;
    GlobalHitStop = 16;
    BlurAtEffect(burst);
    BossTalkLine(StompTalk, StompTalkFlag);
}

static void ClawHit(PlayerRecord& p, const ShotRecord& shot)
{
    p.dx = shot.facing ? -4.0f : 4.0f;
    Spark(p, shot, SparkPlain);
    int burst = Burst(p, shot, shot.facing ? 460 : 620);
    p.stun = 24;
    GlobalHitStop = 12;
    BlurAtEffect(burst);
}

static void RingHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    p.facing = p.x > shot.x ? 1 : 0;
    if (PlayerIsDown(p)) {
        p.dy = 2.0f;
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.stun = 8;
        ScreenShakeCounter = 48;
    } else {
        p.muteki = 3;
    }
}

constexpr int HeavyHitStop = 8;
constexpr float HeavyLift = -2.5f;

static void PowerOrbHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    int burst = Burst(p, shot, shot.angle);
    if (PlayerIsDown(p)) {
        GlobalHitStop = HeavyHitStop;
        PushAlongShot(p, shot);
        p.dy = HeavyLift;
    }
    BlurAtEffect(burst);
}

// The side bursts throw the player outward, the middle one away from its centre.
static void BurstHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    if (shot.param == 1) p.facing = p.x > shot.x ? 1 : 0;
    else p.facing = shot.facing == 0 ? 1 : 0;
    ThrowBackward(p);
    SpawnImpactRingBetween(PointOf(p), PointOf(shot));
    p.stun = 8;
}

// Thrown the way the huge form faces.
static void SlamHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    int burst = Burst(p, shot, 360 * shot.facing);
    if (PlayerIsDown(p)) {
        GlobalHitStop = HeavyHitStop;
        p.facing = shot.facing ? 0 : 1;
        ThrowBackward(p);
        p.dy = HeavyLift;
    }
    BlurAtEffect(burst);
}

// Thrown straight away from the ball.
static void BeamHit(PlayerRecord& p, const ShotRecord& shot)
{
    Spark(p, shot, SparkPlain);
    int a = AngleToPoint((int)shot.x, (int)shot.y, (int)p.x, (int)p.y);
    int burst = Burst(p, shot, a);
    if (PlayerIsDown(p)) {
        GlobalHitStop = HeavyHitStop;
        p.facing = shot.x > p.x ? 0 : 1;
        p.dx = 2.0f * CosTable[a];
        p.dy = 2.0f * NegSinTable[a];
    }
    BlurAtEffect(burst);
}

void BossGolShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case GolActionHomingOrb:
    case GolActionFan:
    case GolActionFlightBody:   // only the emitters' bolts hit: the body is never tested
    case GolActionAimed:
    case GolActionRain: SmallShotHit(p, shot); break;
    case GolActionDive: StompHit(p, shot); break;
    case GolActionLunge: ClawHit(p, shot); break;
    case GolActionRing: RingHit(p, shot); break;
    case GolActionPowerOrb: PowerOrbHit(p, shot); break;
    case GolActionBurst: BurstHit(p, shot); break;
    case GolActionBodySlam: SlamHit(p, shot); break;
    case GolActionBeam: BeamHit(p, shot); break;
    default: break;
    }
    bool aimedKind = shot.kind == GolActionFlightBody || shot.kind == GolActionAimed;
    PlaySoundEffect(PlayerIsDown(p) ? SoundHit01 : aimedKind ? SoundHit03 : SoundDamage);
}
