// The states a hit leaves the player in: the short hurt, the knock-down (launched, bouncing once,
// lying, getting up or recovering in the air) and the defeated player's flight, which has no way
// out. The hits themselves decide the state and throw the player; these steps carry it on.
#include <cmath>
#include "core/core.h"
#include "core/resources.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/render.h"

enum {
    SkillStanceCooldown = 16,
    ElectricKnock = 2,
    WallBounceKnock = 3,
    TrailKnock = 4,
    FloorBounceKnock = 6,
    SmokeKnock = 7,
    ShakingStunKnock = 10,
    GrabKnock = 16,
    MashProgress = 16,
    SlowedMashProgress = 4,
    AirRecoveryAfter = 23,
    LyingFrom = 500,
    GetUpAt = 532,
    RecoveryGrace = 128,
    LyingMeterRefill = 10,
    FlightDampAfter = 32,
    BounceStun = 4,
    BounceShake = 24,
    GrabFlashAt = 120,
    GrabShake = 48,
    GrabReleaseSlowMotion = 64,
    AnyAngle = 719,
};

static bool Pressed(int counter)
{
    return counter == 1;
}

static bool ActionPressed()
{
    return Pressed(GameInputButton0) || Pressed(GameInputButton1) || Pressed(GameInputButton2) ||
           Pressed(GameInputButton3);
}

// Any hit ends a running skill stance.
static void EndSkillStance(PlayerRecord& p)
{
    if (!p.skillStance) return;
    p.skillStance = 0;
    p.skillCooldown = SkillStanceCooldown;
}

static void CountTime(PlayerRecord& p)
{
    if (IsTick()) p.time++;
}

static void Recover(PlayerRecord& p, uint8_t state)
{
    p.state = p.action = state;
    p.time = 0;
    if (RecoveryGraceTime < RecoveryGrace) RecoveryGraceTime = RecoveryGrace;
}

void UpdatePlayerHurt(PlayerRecord& p)
{
    EndSkillStance(p);
    if (p.stun != 0) return;
    if (p.jumpf == 1) {
        p.dx = ApproachValue(p.dx, 0, 32);
        // A hurt player drops faster than a jumping one, after two frames of hang.
        if (p.time >= 2) p.dy += IsSlowed() ? PlayerGravity : 4 * PlayerGravity;
        if (p.dy > PlayerJumpSpeed) p.dy = PlayerJumpSpeed;
    } else {
        p.dx = ApproachValue(p.dx, 0, 16);
        if (fabsf(p.dx) < 0.01f) p.dx = 0;
    }
    CountTime(p);
    // Mashing shakes a shaking stun off sooner: any direction or action press, once a frame.
    bool mashed = Pressed(GameInputLeft) || Pressed(GameInputRight) || Pressed(GameInputUp) ||
                  Pressed(GameInputDown) || ActionPressed();
    if (p.knockKind == ShakingStunKnock && mashed) {
        p.time += IsSlowed() ? SlowedMashProgress : MashProgress;
        p.x += (float)(RandomInt(2) - 1);
        CameraX += (float)(RandomInt(16) - 8);
        CameraY += (float)(RandomInt(16) - 8);
    }
    if (p.time >= p.hurtKnockTime) {
        p.dx = 0;
        p.time = 0;
        p.state = p.action = p.jumpf ? PlayerStateAir : PlayerStateStand;
    }
}

// The crackle of an electric hit, somewhere around the body.
static void SpawnElectricSpark(const PlayerRecord& p)
{
    int parameter = 6120 + 1000 * RandomInt(4);
    parameter += RandomInt(32);
    int a = RandomInt(AnyAngle);
    float reachX = 24 + (float)RandomInt(16);
    float reachY = 36 + (float)RandomInt(16);
    SpawnFrontEffect(0, p.x - reachX * CosTable[a], p.y - 12 - reachY * NegSinTable[a], EffectSpreadBurst, 16,
                     parameter, a);
}

// Lying on the ground: the slide runs out and the lying phase starts at 500 (a floor bounce
// still has to happen first).
static void SettleOnGround(PlayerRecord& p)
{
    p.dy = 0;
    p.bounced = 0;
    p.dx = ApproachValue(p.dx, 0, 16);
    if (fabsf(p.dx) < 0.05f) p.dx = 0;
    if (p.knockKind != FloorBounceKnock && p.time < LyingFrom) p.time = LyingFrom;
}

// One bounce per knock-down: off a wall that stopped the flight (the wall contact takes the
// horizontal speed, which a wall-bounce throw never starts without), or off the floor it hit.
static void Bounce(PlayerRecord& p)
{
    if (p.stun != 0 || p.bounced) return;
    if (p.knockKind == WallBounceKnock && p.jumpf && p.dx == 0) {
        p.bounced = 1;
        p.facing ^= 1;
        p.stun = BounceStun;
        p.dx *= -0.025f;
        p.dy = -2.25f;
    } else if (p.knockKind == FloorBounceKnock && !p.jumpf) {
        p.dy = -2.25f;
        p.jumpf = 1;
        // Off the ground line, or the standing rule would hold the player down.
        p.slopef = 0;
        p.bounced = 1;
        p.knockKind = 0;
        p.stun = BounceStun;
        p.dx *= 0.75f;
    } else {
        return;
    }
    p.time = 0;
    ScreenShakeCounter = BounceShake;
    PlaySoundEffect(SoundDown);
}

static void RecoverInAir(PlayerRecord& p)
{
    p.dx = 0;
    p.dy = -3.0f;
    Recover(p, PlayerStateAir);
    int a = RandomInt(AnyAngle);
    int angle = (a + RandomInt(32)) % HalfDegreeTurn;
    SpawnBackEffect(0, p.x, p.y - 12, EffectKnockdownSpin, 24, RandomInt(90), angle);
    angle = (a + 180 + RandomInt(32)) % HalfDegreeTurn;
    SpawnBackEffect(0, p.x, p.y - 12, EffectKnockdownSpin, 24, RandomInt(90) + 180, angle);
    PlaySoundEffect(SoundJump);
}

static void FlyKnockedDown(PlayerRecord& p)
{
    if (IsTick() && p.time % 3 == 1) {
        if (p.bounced || p.knockKind == TrailKnock)
            SpawnBackEffect(0, p.x, p.y, EffectDownFlash, 12, 0, RandomInt(AnyAngle));
        if (p.knockKind == SmokeKnock && p.time < 16)
            SpawnBackEffect(0, p.x, p.y, EffectDownPuff, 12, p.facing, RandomInt(AnyAngle));
    }
    if (p.knockKind == ElectricKnock && IsTick() && p.time % 2 == 1) SpawnElectricSpark(p);
}

void UpdatePlayerKnockedDown(PlayerRecord& p)
{
    EndSkillStance(p);
    if (p.flying && p.time > FlightDampAfter) {
        p.dx = Damped(p.dx, 0.985f);
        p.dy = Damped(p.dy, 0.985f);
    }
    if (p.stun != 0) {
        if (p.knockKind == ElectricKnock && IsTick() && p.stun % 2 == 1) SpawnElectricSpark(p);
        return;
    }
    if (p.jumpf == 0) {
        SettleOnGround(p);
        int meter = PlayerMeter + LyingMeterRefill;
        int full = PlayerMeterMax * 100;
        PlayerMeter = (uint16_t)(meter < full ? meter : full);
    } else {
        FlyKnockedDown(p);
        // The recovered player is in the air state, out of the knock-down's rules.
        if (p.time > AirRecoveryAfter && ActionPressed()) {
            RecoverInAir(p);
            return;
        }
    }
    Bounce(p);
    CountTime(p);
    // Scripted scenes keep the player lying with tmp1 777 until they change the state.
    if (p.jumpf == 0 && p.time >= GetUpAt && p.tmp1 != PlayerKeepLying) {
        p.dx = 0;
        Recover(p, PlayerStateStand);
    }
}

// The grab holds the defeated player: a flash when it takes hold, and at its release a second
// flash, slow motion and a burst as the player is thrown away.
static void RunGrab(PlayerRecord& p)
{
    if (p.knockKind != GrabKnock || !IsTick()) return;
    if (p.stun == GrabFlashAt) {
        ScreenFlashFrames = 8;
        ScreenFlashLength = 16;
        ScreenShakeCounter = GrabShake;
        PlaySoundEffect(SoundHit07);
    } else if (p.stun == 1) {
        ScreenFlashFrames = 20;
        ScreenFlashLength = 20;
        p.knockKind = TrailKnock;
        SlowMotion = GrabReleaseSlowMotion;
        EffectPoint at = {p.x, p.y - 20};
        SpawnHitSparkAtTarget(at, 0, 0);
        SpawnHitBurstAtObject(at, 180);
    }
}

void UpdatePlayerBlownAway(PlayerRecord& p)
{
    EndSkillStance(p);
    if (p.stun != 0) {
        RunGrab(p);
        return;
    }
    if (p.jumpf == 0) SettleOnGround(p);
    Bounce(p);
    CountTime(p);
}
