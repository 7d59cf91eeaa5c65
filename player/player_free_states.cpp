// Standing, walking, crouching, jumping, the air hover, the drop through bridges and the flight of
// the final battle; and the gravity of every state that falls.
#include <cmath>
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    JumpSquatFrames = 6,
    JumpMuteki = 10,
    RiseFrames = 12,
    LongRiseFrames = 16,     // in the special states 5 and 8
    HoverFrames = 12,
    HoverEndsBelow = 8,
    StandUpFrames = 12,
    SuperJumpSlowMotion = 44,
    SuperJumpPredictSteps = 11,
    DustRiseFrames = 16,
    NoLineUnder = 255,
    AmbientPuff = 1,
};
constexpr float SuperJumpSpeed = 15.8f;
constexpr float SuperJumpReachDivisor = 52;   // the target's distance is covered in 52 quarter steps
constexpr float DropThroughStep = 0.25f;

void SpawnJumpDust(const PlayerRecord& p, int parameterBase)
{
    for (int side = 0; side < 2; side++) {
        int parameter = parameterBase + RandomInt(4);
        int drawAngle = RandomInt(255);
        float x = side == 0 ? p.x + 8 : p.x - 8;
        SpawnMovingBackEffect(side == 0 ? 0 : 360, x, p.y + 30, 0.1f, EffectPuff, 24, 1, parameter, drawAngle);
    }
    int parameter = parameterBase + RandomInt(4);
    SpawnBackEffect(0, p.x, p.y + 30, EffectPuff, 24, parameter, RandomInt(255));
}

// The super jump aims at where its launched target will be: a private copy of the target's
// record flies 11 defeat steps ahead.
static void AimSuperJump(PlayerRecord& p)
{
    if (LockedEnemy >= EnemyRecordCount) return;
    EnemyRecord copy = EnemyRecords[LockedEnemy];
    for (int step = 0; step < SuperJumpPredictSteps; step++) {
        RunEnemyDefeat(copy, 1);
        if (copy.hitStop > 0) copy.hitStop--;
        else copy.E_TIME++;
        if (copy.guardFlash > 0) copy.guardFlash--;
        if (copy.state != EnemyStateDefeat || !copy.airborne) {
            p.dx = 0;
            return;
        }
    }
    p.dx = (copy.E_X - p.x) / SuperJumpReachDivisor;
}

static void LaunchJump(PlayerRecord& p)
{
    if (p.superJump) {
        p.dy = -SuperJumpSpeed;
        SlowMotion = SuperJumpSlowMotion;
        AimSuperJump(p);
    } else {
        p.dashKind = 1;
        p.dy = -PlayerJumpSpeed;
    }
    p.jumpf = 1;
    p.slopef = 0;
    p.k_landf = 0;
    p.riseTime = SpecialStateIs(SpecialKindGreenFairy) || SpecialStateIs(SpecialKindBlackFuzzball) ? LongRiseFrames : RiseFrames;
    p.time = 0;
    SpawnJumpDust(p, 8);
    PlaySoundEffect(SoundJump);
}

static void SetFreeState(PlayerRecord& p, uint8_t state)
{
    p.state = state;
    p.action = state;
}

// Standing again, or falling when there is no ground.
static void SetStandOrAir(PlayerRecord& p)
{
    SetFreeState(p, p.jumpf ? PlayerStateAir : PlayerStateStand);
}

static void ReleaseCrouch(PlayerRecord& p)
{
    if (p.state != PlayerStateCrouch || InputRoutingMode == RoutingTalk || p.k_landf) return;
    if (Held(GameInputDown) && !p.jumpf) return;
    p.crouching = 0;
    p.standTime = StandUpFrames;
    SetStandOrAir(p);
}

// Walking speed from the held sides (or the scripted walk while the message window rests).
static float ReadWalking(PlayerRecord& p)
{
    bool stance = p.skillStance != 0;
    bool noWalking = stance && (p.skill == 58 || p.skill == 59 || p.skill == 61 || p.skill == 64 || p.skill == 65);
    bool keepFacing = stance && (p.skill == 52 || p.skill == 57);
    bool grounded = !p.jumpf && !p.jumpSquat;
    bool loneRight = Held(GameInputRight) && !Held(GameInputLeft);
    bool loneLeft = Held(GameInputLeft) && !Held(GameInputRight);
    if (noWalking) {
        // The aiming stance of skill 58 still turns the player.
        if (p.skill == 58 && loneRight) p.facing = 0;
        else if (p.skill == 58 && loneLeft) p.facing = 1;
        if (grounded && p.state == PlayerStateWalk) {
            SetFreeState(p, PlayerStateStand);
            p.time = 0;
        }
        return 0;
    }
    bool scripted = MessageWindowSlide == 0;
    bool right = loneRight || (AutoMove_R[0] > 0 && scripted);
    bool left = loneLeft || (AutoMove_R[4] > 0 && scripted);
    if (!right && !left) {
        if (grounded && p.state == PlayerStateWalk) {
            SetFreeState(p, PlayerStateStand);
            p.time = 0;
        }
        return 0;
    }
    if (!keepFacing) p.facing = right ? 0 : 1;
    if (!p.crouching && grounded) {
        if (p.state == PlayerStateStand) p.time = 0;
        p.state = PlayerStateWalk;
        p.action = PlayerActionPMOV;
    }
    return right ? PlayerMoveSpeed : -PlayerMoveSpeed;
}

static bool OnBridgeLine(const PlayerRecord& p)
{
    return p.slopenum != NoLineUnder && p.slopenum < CurrentLineCount() &&
           CurrentArea()->lines[p.slopenum].TYPE == LineBridge;
}

static void DropThroughBridge(PlayerRecord& p)
{
    p.dy = DropThroughStep;
    p.y += DropThroughStep;
    SetFreeState(p, PlayerStateAir);
    p.jumpf = 1;
    p.crouching = 0;
    p.time = 0;
    DropThrough = 1;
    p.commandWindow = 0;
    p.riseTime = 0;
}

static void StartHover(PlayerRecord& p)
{
    p.dx = p.dy = 0;
    p.hoverTime = HoverFrames;
    p.k_landf = 1;
    p.crouching = 1;
    SetFreeState(p, PlayerStateCrouch);
    p.time = 0;
    SpawnAmbientEffect(AmbientPuff, 1);
}

static void StartJump(PlayerRecord& p)
{
    SetFreeState(p, PlayerStateAir);
    // A jump out of the hover leaves its crouched posture too, or the landing could not walk on.
    p.crouching = 0;
    p.jumpSquat = JumpSquatFrames;
    p.muteki = JumpMuteki;
    p.superJump = 0;
    p.j_num = p.jumpf ? 1 : 0;
    if (p.jumpf && !p.k_landf) SpawnAmbientEffect(AmbientPuff, 0);
    else p.k_landf = 0;
}

// Down + jump drops through a bridge on the ground and hovers in the air; otherwise a jump,
// once more in the air.
static void PressJump(PlayerRecord& p)
{
    if (GameInputButton2 != 1) return;
    bool down = Held(GameInputDown);
    if (down && !p.jumpf) {
        if (OnBridgeLine(p)) DropThroughBridge(p);
        return;
    }
    if (p.j_num != 0) return;
    if (down && p.jumpf && !p.k_landf) StartHover(p);
    else StartJump(p);
}

static void EndHover(PlayerRecord& p)
{
    if (!p.k_landf || p.hoverTime >= HoverEndsBelow || p.y == p.py[4]) return;
    p.k_landf = 0;
    p.crouching = 0;
    p.time = 0;
    SetStandOrAir(p);
}

static void PressDash(PlayerRecord& p)
{
    if (DashPressAllowed(p)) StartPlayerDash(p);
}

static void CountTime(PlayerRecord& p)
{
    if (!IsTick()) return;
    p.time++;
    if (p.skillStance) p.stanceTime++;
}

static void UpdatePlayerFlight(PlayerRecord& p)
{
    bool up = Held(GameInputUp), down = Held(GameInputDown);
    bool right = Held(GameInputRight) && !Held(GameInputLeft);
    bool left = Held(GameInputLeft) && !Held(GameInputRight);
    bool steering = true;
    if (right) {
        p.flightAngle = up ? 90 : down ? 630 : 0;
        p.facing = 0;
    } else if (left) {
        p.flightAngle = up ? 270 : down ? 450 : 360;
        p.facing = 1;
    } else if (up && !down) {
        p.flightAngle = 180;
    } else if (down && !up) {
        p.flightAngle = 540;
    } else {
        steering = false;
    }
    int angle = p.flightAngle % HalfDegreeTurn;
    float targetX = steering ? PlayerMoveSpeed * CosTable[angle] : 0.0f;
    float targetY = steering ? PlayerMoveSpeed * NegSinTable[angle] : 0.0f;
    CountTime(p);
    ReadPlayerAttackButtons(p);
    FirePlayerSkill(p);
    if (GameInputButton3 == 1 && PlayerMeter >= 100) StartPlayerDash(p);
    float previousDy = p.dy;
    p.dx = ApproachValue(p.dx, targetX, 32);
    p.dy = ApproachValue(p.dy, targetY, 32);
    // The air motion restarts its loop when the flight turns between rising and sinking.
    bool turned = (p.dy > 0 && previousDy < 0) || (p.dy < 0 && previousDy > 0);
    if (p.state == PlayerStateAir && turned) p.time = 0;
}

void UpdatePlayerFreeState(PlayerRecord& p)
{
    if (p.flying) {
        UpdatePlayerFlight(p);
        return;
    }
    ReleaseCrouch(p);
    float h = ReadWalking(p);
    if (p.state == PlayerStateCrouch) {
        h = 0;
    } else if (Held(GameInputDown) && !p.jumpf && !p.jumpSquat) {
        SetFreeState(p, PlayerStateCrouch);
        p.time = 0;
        p.crouching = 1;
    }
    CountTime(p);
    if (p.jumpSquat != 0) {
        if (IsTick()) p.jumpSquat--;
        if (p.jumpSquat != 0) {
            if (p.jumpf) p.dy = ApproachValue(p.dy, 0, 4);
            p.dx = ApproachValue(p.dx, h, p.jumpf ? 44 : 24);
            if (fabsf(p.dx) < 0.05f) p.dx = 0;
        } else {
            LaunchJump(p);
        }
        ReadPlayerAttackButtons(p);
        FirePlayerSkill(p);
        return;
    }
    PressJump(p);
    EndHover(p);
    PressDash(p);
    p.dx = ApproachValue(p.dx, h, p.jumpf ? 48 : 8);
    if (fabsf(p.dx) < 0.01f) p.dx = 0;
    ReadPlayerAttackButtons(p);
    // The spell press is taken a second time, with the same tests.
    if (GameInputButton5 == 1 && PlayerSpellAllowed(p)) StartPlayerAttack(p, 555);
    FirePlayerSkill(p);
    if (p.jumpf && p.dy < 0 && p.time < DustRiseFrames && p.time % 2 == 0 && IsTick())
        SpawnBackEffect(0, p.x, p.y + 30, EffectPuff, 24, 8 - p.time / 2, RandomInt(255));
}

void UpdatePlayerVerticalMotion(PlayerRecord& p)
{
    if (p.state == PlayerStateAirAttack || p.state == PlayerStateDash || p.k_landf || p.flying || p.jumpf != 1) return;
    // A held jump button suspends gravity for the rise.
    if (p.riseTime != 0 && !p.superJump) {
        if (GameInputButton2 < 1) p.riseTime = 0;
        else if (IsTick()) p.riseTime--;
        return;
    }
    if (p.stun != 0) return;
    bool down = p.state == PlayerStateKnockedDown || p.state == PlayerStateBlownAway;
    if (!down) {
        float g = PlayerGravity;
        if (p.superJump && p.dy < 0 && IsSlowed()) g *= 16;
        if (!IsSlowed()) g *= 4;
        p.dy += g;
    } else {
        p.dy += IsSlowed() ? 0.025f : 0.1f;
    }
    // Wall and floor slams throw the player down faster than any fall.
    bool slammed = down && (p.knockKind == 3 || p.knockKind == 6);
    if (!slammed && p.dy > PlayerJumpSpeed) p.dy = PlayerJumpSpeed;
}
