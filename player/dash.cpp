// The dash: a short start-up, a launch in one of eight directions, a recovery, and a chain into
// the next dash. It costs meter in two parts, half a level at the start and the rest of the level
// at the launch, so a dash cut short before its launch costs only the first part.
#include <cmath>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "render/render.h"

enum {
    StartCost = 50,
    StartMeterShow = 24,
    LaunchMeterShow = 12,
    DashMuteki = 16,
    StartUpMuteki = 4,
    SideDashLand = 12,
    HopRecoveryFrom = 16,
    HopRecoveryFrame = 84,
    DiveLandingFrame = 144,
    DiveLandingShake = 24,
    DustLife = 24,
    AnyAngle = 719,
};

enum DashKind : uint8_t {
    DashBurst = 0,       // ground, no direction: a burst in place
    DashSide = 1,
    DashHop = 2,         // ground, down: a hop backward
    DashRise = 3,        // ground, up
    DashAirBurst = 4,
    DashAirSide = 5,
    DashAirRise = 6,
    DashDive = 7,        // air, down
};

struct DashRow {
    uint8_t length;      // frames of the whole dash
    uint8_t launch;      // the frame of the launch
    uint8_t heldMuteki;  // the first frames hold the invulnerability at 4
};

static const DashRow DashTable[8] = {
    {16, 4, 4},          // burst in place
    {28, 6, 2},          // side
    {96, 8, 2},          // hop backward
    {38, 8, 2},          // rise
    {16, 4, 4},          // air burst
    {28, 6, 2},          // air side
    {38, 8, 2},          // air rise
    {156, 12, 2},        // dive
};

static bool SideHeld()
{
    return Held(GameInputRight) || Held(GameInputLeft);
}

static uint8_t ChooseDashKind(const PlayerRecord& p)
{
    bool down = Held(GameInputDown), up = Held(GameInputUp);
    if (p.jumpf) return down ? DashDive : up ? DashAirRise : SideHeld() ? DashAirSide : DashAirBurst;
    return down ? DashHop : up ? DashRise : SideHeld() ? DashSide : DashBurst;
}

void StartPlayerDash(PlayerRecord& p)
{
    p.dx = p.dy = 0;
    p.state = PlayerStateDash;
    p.action = PlayerActionPBST;
    p.time = 0;
    p.commandWindow = 0;
    p.muteki = DashMuteki;
    p.skillStance = 0;
    if (!DashIsFree()) SpendPlayerMeter(StartCost, StartMeterShow);
    p.dashKind = ChooseDashKind(p);
    // Left wins when both sides are held.
    if (Held(GameInputRight)) p.facing = 0;
    if (Held(GameInputLeft)) p.facing = 1;
}

static const DashRow& RowOf(const PlayerRecord& p)
{
    return DashTable[p.dashKind & 7];
}

static float EaseToRest(float value, int steps, float rest)
{
    value = ApproachValue(value, 0, steps);
    return fabsf(value) < rest ? 0.0f : value;
}

static float Forward(const PlayerRecord& p, float speed)
{
    return p.facing == 0 ? speed : -speed;
}

// A launch from the ground leaves it with the jump's dust.
static void LeaveGround(PlayerRecord& p, int dustBase)
{
    if (p.jumpf) return;
    p.jumpf = 1;
    SpawnJumpDust(p, dustBase);
}

static void Launch(PlayerRecord& p)
{
    p.riseTime = 0;
    // Every launch but the bursts leaves the ground line and any super jump behind.
    if (p.dashKind != DashBurst && p.dashKind != DashAirBurst) {
        p.superJump = 0;
        p.slopef = 0;
    }
    switch (p.dashKind) {
    case DashBurst:
    case DashAirBurst: p.flightAngle = (uint16_t)(p.facing ? 360 : 0); break;
    case DashSide:
    case DashAirSide:
        p.dx = Forward(p, 4.5f);
        p.dy = 0;
        p.flightAngle = (uint16_t)(p.facing ? 360 : 0);
        break;
    case DashHop:
        LeaveGround(p, 8);
        p.dx = Forward(p, -2.75f);
        p.dy = -2.0f;
        p.flightAngle = (uint16_t)(p.facing ? 630 : 450);
        break;
    case DashRise:
    case DashAirRise:
        LeaveGround(p, 10);
        if (SideHeld()) p.dx = Forward(p, 1.0f);
        p.dy = -3.5f;
        p.flightAngle = 180;
        break;
    default:
        p.dx = 0;
        p.jumpf = 1;
        p.dy = 5.0f;
        p.flightAngle = 540;
        break;
    }
    SpawnPlayerDashEffect(p);
    PlaySoundEffect(SoundJump);
    PlaySoundEffect(SoundBurst);
    if (!SpecialStateIs(SpecialKindRedGhost)) p.airDashCount++;
    if (!DashIsFree()) SpendPlayerMeter(0, LaunchMeterShow);
    DashCount++;
    if (ExtraMode == ExtraModeScoreAttack) {
        // The unlock conditions read these as "at least": they stop at the top instead of wrapping.
        if (ExtraRunStats.chainDashRun < 255) ExtraRunStats.chainDashRun++;
        if (ExtraRunStats.chainDashTotal < 255) ExtraRunStats.chainDashTotal++;
    }
}

// The dive hits the ground hard: arc chips fan out upward and the dust rolls both ways.
static void LandDive(PlayerRecord& p)
{
    p.time = DiveLandingFrame;
    ScreenShakeCounter = DiveLandingShake;
    for (int n = 0; n < 16; n++) {
        int angle = (180 * n + RandomInt(179)) % 360;
        float speed = 1.0f + 0.025f * (float)RandomInt(48);
        int drawAngle = RandomInt(AnyAngle);
        SpawnMovingBackEffect(angle, p.x, p.y + 30, speed, EffectArcChip, 32, 1, n / 8, drawAngle);
    }
    struct Puff {
        int direction;
        float dx, dy, speed;
        int parameterBase;
    };
    static const Puff Puffs[6] = {
        {0, 16, 20, 0.5f, 12},   {360, -16, 20, 0.5f, 12},  // slow puffs at the feet
        {0, 16, 18, 0.8f, 16},   {360, -16, 18, 0.8f, 16},  // two faster pairs
        {0, 16, 18, 0.8f, 16},   {360, -16, 18, 0.8f, 16},
    };
    for (const Puff& puff : Puffs) {
        int parameter = puff.parameterBase + RandomInt(4);
        int drawAngle = RandomInt(255);
        SpawnMovingBackEffect(puff.direction, p.x + puff.dx, p.y + puff.dy, puff.speed, EffectPuff, DustLife, 1,
                              parameter, drawAngle);
    }
    PlaySoundEffect(SoundShot04);
}

static void RecoverAfterLaunch(PlayerRecord& p, int t)
{
    switch (p.dashKind) {
    case DashSide:
    case DashAirSide:
        if (t > 10) {
            p.dx = Damped(p.dx, 0.98f);
            p.land = SideDashLand;
        }
        break;
    case DashHop:
        if (p.jumpf) {
            p.dy += IsSlowed() ? 0.04f : 0.16f;
            if (p.dy > 4.0f) p.dy = 4.0f;
            p.dx = ApproachValue(p.dx, 0, 128);
        } else if (t > HopRecoveryFrom) {
            // Back on the ground the hop skips ahead to its last twelve frames.
            if (p.time < HopRecoveryFrame) p.time = HopRecoveryFrame;
            p.dx = EaseToRest(p.dx, 12, 0.01f);
            p.dy = EaseToRest(p.dy, 12, 0.01f);
        }
        break;
    case DashRise:
    case DashAirRise:
        if (t > 14) p.dy += IsSlowed() ? 0.05f : 0.2f;
        break;
    case DashDive:
        if (p.jumpf) break;
        if (p.time < DiveLandingFrame) LandDive(p);
        p.dx = EaseToRest(p.dx, 12, 0.01f);
        p.dy = EaseToRest(p.dy, 12, 0.01f);
        break;
    default: break;
    }
}

static void SpawnDust(const PlayerRecord& p, int parameter, int angle)
{
    SpawnBackEffect(0, p.x, p.y + 16, EffectPuff, DustLife, parameter, angle);
}

// Dust kicked up behind the dash, by the time after any skip of the recovery.
static void TrailDust(const PlayerRecord& p)
{
    if (!IsTick()) return;
    int time = p.time;
    switch (p.dashKind) {
    case DashSide:
    case DashAirSide:
        if (!p.jumpf && time > 5 && time < 13) {
            int angle = RandomInt(255);
            for (int i = 0; i < 3; i++) SpawnDust(p, 16, angle);
        }
        break;
    case DashHop:
        if (time > 7 && time < 25 && time % 2 == 0) SpawnDust(p, 16 - time / 2, RandomInt(255));
        break;
    case DashRise:
    case DashAirRise:
        if (time > 5 && time < 13) SpawnDust(p, 12 - time, RandomInt(255));
        break;
    default: break;
    }
}

void UpdatePlayerDash(PlayerRecord& p)
{
    const DashRow& row = RowOf(p);
    int t = p.time;
    if (t < 2) p.k_landf = 0;
    if (t < row.heldMuteki) p.muteki = StartUpMuteki;
    bool burst = p.dashKind == DashBurst || p.dashKind == DashAirBurst;
    if (!burst && t >= 2 && t < row.launch) {
        p.dx = EaseToRest(p.dx, 32, 0.01f);
        p.dy = EaseToRest(p.dy, 32, 0.01f);
    }
    if (t == row.launch && IsTick()) Launch(p);
    if (t > row.launch) {
        RecoverAfterLaunch(p, t);
        if (DashPressAllowed(p)) {
            StartPlayerDash(p);
            return;
        }
    }
    TrailDust(p);
    ReadPlayerAttackButtons(p);
    if (IsTick()) p.time++;
    if (p.time != row.length) return;
    p.state = p.action = p.jumpf ? PlayerStateAir : PlayerStateStand;
    p.time = 0;
    // A dash out of the crouch stands up with it; a crouched posture left over would keep the
    // player from walking.
    p.crouching = 0;
    if (p.muteki < DashMuteki) p.muteki = DashMuteki;
    p.dx *= 0.5f;
    p.dy *= 0.5f;
}
