// The oni: the heavy ground brawler of stages 3 and 4. It stands watch until it notices the
// player, then walks after it, strikes with a lunging and a charged blow that chain into each
// other, hops back out of reach, leaps at a distant player to come down in a diving stomp, and
// shakes the ground with every landing. It guards on every step.
#include <cmath>
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

// ---- Tables ------------------------------------------------------------------------------------

constexpr uint16_t OniCell = 96, OniPivotX = 48, OniPivotY = 64;

struct OniPoseRow {
    uint8_t cells, columns, rows;
};

// Actions 0..5, every frame one tick long, 96 x 96 cells.
static const OniPoseRow OniPoseRows[6] = {
    {8, 8, 1},    // 0 stand
    {8, 8, 1},    // 1 walk
    {14, 9, 2},   // 2 air (cells 12 and 13 are the landing crouch)
    {3, 3, 1},    // 3 knock-back
    {8, 8, 1},    // 4 defeat (the last cell lies lower, pivot y 56)
    {1, 1, 1},    // 5
};

// A frame that puts out the attack's shot at its first step.
struct OniShotFrame {
    int8_t frame;                   // -1: the attack has no shot
    uint16_t x;
    int16_t y;
    uint16_t width, height, life;
};

struct OniAttackRow {
    uint8_t frames;
    uint16_t durations[8];
    OniShotFrame shot;
    BrawlerHitRow hit;
};

// Actions 6..10, attacks 0..4. Every shot rides on the oni's current frame and ignores terrain.
static const OniAttackRow OniAttackRows[5] = {
    {8, {5, 6, 8, 6, 6, 2, 2, 40}, {5, 32, -4, 78, 56, 6}, {150, 52, 20, 20, 1, 0}},      // 0 lunging blow
    {8, {4, 4, 4, 64, 4, 4, 4, 4}, {-1, 0, 0, 0, 0, 0}, {0, 16, 12, 0, 1, 6}},            // 1 back hop
    {8, {4, 4, 4, 4, 4, 4, 4, 4}, {-1, 0, 0, 0, 0, 0}, {0, 16, 12, 0, 1, 6}},             // 2 never started
    {7, {36, 3, 2, 2, 5, 6, 56}, {2, 44, -32, 56, 88, 4}, {200, 26, 28, 100, 1, 5}},      // 3 charged blow
    {5, {6, 18, 3, 64, 24}, {2, 36, -4, 64, 64, 6}, {180, 36, 20, 20, 1, 0}},             // 4 diving stomp
};
// The lunging blow's first two frames lean forward.
static const uint16_t LungePivotX[8] = {56, 52, 48, 48, 48, 48, 48, 48};

static bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < TypeSlotCount;
}

void OniDefineActions(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    for (int a = 0; a < 6; a++) {
        const OniPoseRow& pose = OniPoseRows[a];
        DefineBrawlerAction(ActionTable[slot][a], pose.cells, pose.columns, pose.rows, BrawlerPoseHit);
        ActionTable[slot][a].spareWord = 1;
    }
    for (int k = 0; k < 5; k++) {
        const OniAttackRow& attack = OniAttackRows[k];
        DefineBrawlerAction(ActionTable[slot][6 + k], attack.frames, attack.frames, 1, attack.hit);
    }
}

void OniDefineFrames(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    for (int a = 0; a < 6; a++)
        for (int f = 0; f < OniPoseRows[a].cells; f++)
            FillBrawlerFrame(FrameTable[slot][a][f], 1, OniCell, OniCell, OniPivotX, OniPivotY);
    FrameTable[slot][4][7].pivotY = 56;
    for (int k = 0; k < 5; k++) {
        const OniAttackRow& attack = OniAttackRows[k];
        for (int f = 0; f < attack.frames; f++) {
            FrameRow& row = FrameTable[slot][6 + k][f];
            if (k == 2) FillBrawlerFrame(row, attack.durations[f], 64, 80, 32, 48);
            else FillBrawlerFrame(row, attack.durations[f], OniCell, OniCell, k == 0 ? LungePivotX[f] : OniPivotX, OniPivotY);
        }
        const OniShotFrame& shot = attack.shot;
        if (shot.frame < 0) continue;
        FrameRow& strike = FrameTable[slot][6 + k][shot.frame];
        strike.shotFlag = 1;
        strike.shotStep = 0;
        strike.shotOffsetX = shot.x;
        strike.shotOffsetY = shot.y;
        strike.shotWidth = shot.width;
        strike.shotHeight = shot.height;
        strike.shotLife = shot.life;
    }
}

// ---- Act ---------------------------------------------------------------------------------------

constexpr int16_t Guarding = -2;
constexpr float WalkSpeed = 0.3f;
constexpr float HopSpeed = 1.75f, HopRise = -0.75f;
constexpr int16_t EntryHopAsked = 1, EntryHopFlying = 9, HighLeap = 1, ShortLeap = 2, Stomping = 1;
constexpr int LandingQuakeAt = 11;   // one tick after the landing set the timer to 12
constexpr int Quake = 18, StrikeShake = 16;

static bool PlayerBackTurned(const EnemyRecord& e)
{
    return Player.facing == e.facing;
}

static bool PlayerOnGuard(const EnemyRecord&)
{
    return Player.state >= PlayerStateAttack || Player.skillStance;
}

// A hurt oni hops back more and blows less: its draws run over its life in hundreds.
static int LifeDraw(const EnemyRecord& e)
{
    return RandomInt(e.E_LIFE > 0 ? e.E_LIFE / 100 : 0);
}

static void StartOniAttack(EnemyRecord& e, uint8_t n)
{
    StartEnemyAttack(e, n);
    e.subPattern = 1;
}

// Attack 1 hopping away from the player: it turns its back first.
static void HopAway(EnemyRecord& e)
{
    StartOniAttack(e, 1);
    e.facing = Player.x - e.E_X >= 0 ? 1 : 0;
}

static void StartLeap(EnemyRecord& e)
{
    e.E_TIME = 0;
    e.E_DX = 0;
    e.state = EnemyStateAir;
    e.param = HighLeap;
}

static bool InWater(const EnemyRecord& e)
{
    return water > 0 && e.E_Y >= (float)water;
}

static void OniSpawned(EnemyRecord& e)
{
    e.action = 0;
    if (e.param == EntryHopAsked) {
        // The terrain pass lifts airborne once the hop leaves the floor.
        e.param = EntryHopFlying;
        e.state = EnemyStateAir;
        e.E_TIME = 0;
        e.E_DX = TowardFacing(e, HopSpeed);
        e.E_DY = HopRise;
        if (e.placementIndex == 999) e.subPattern = 1;   // sent by an event: it comes for the player
    }
    if (e.E_TIME >= 12) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
    }
}

static void OniWatch(EnemyRecord& e, float dx, float dy)
{
    if (PlayerInFront(e) && fabsf(dx) < 280 && fabsf(dy) < 160) {
        e.E_TIME = 0;
    } else if ((e.lifeDropTimer > 40 && fabsf(dx) < 500 && fabsf(dy) < 300) || (fabsf(dx) < 80 && fabsf(dy) < 16)) {
        e.E_TIME = 1;
        e.facing = FacingTowardPlayer(e);
    } else {
        return;
    }
    e.subPattern = 1;
    BrawlerAlertSign(e, 4);
}

static void OniStandReady(EnemyRecord& e, float dx, float dy)
{
    e.facing = FacingTowardPlayer(e);
    if (IsTick() && e.E_TIME == 1 && e.placementIndex != 999 && (fabsf(dx) >= 800 || fabsf(dy) >= 450)) e.subPattern = 0;
    if (!IsTick() || e.E_TIME < 24 || RandomInt(8) != 1) return;
    if (fabsf(dx) >= 60) {
        e.state = EnemyStateMove;
        e.E_TIME = 0;
        e.E_DX = TowardFacing(e, WalkSpeed);
    } else if (PlayerBackTurned(e)) {
        StartOniAttack(e, 0);
    } else if (PlayerOnGuard(e) || RandomInt(14) == 1) {
        StartOniAttack(e, RandomInt(1) == 0 ? 1 : 0);
    }
}

static void OniGround(EnemyRecord& e)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    e.action = 0;
    e.jumpStarted = 0;
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    if (e.landingTimer != 0) {
        if (IsTick() && e.landingTimer == LandingQuakeAt) {
            RaiseScreenShake(Quake);
            PlaySoundEffect(SoundDown);
        }
        e.E_DX = Damped(e.E_DX, 0.5f);
        e.E_DY = Damped(e.E_DY, 0.5f);
    } else if (e.subPattern == 0) {
        OniWatch(e, dx, dy);
    } else {
        OniStandReady(e, dx, dy);
    }
}

// Close by, the oni picks its move from what the player is doing.
static void OniCloseMove(EnemyRecord& e, float dx, float dy)
{
    if (dy < -60) {
        StartOniAttack(e, 1);
    } else if (Player.state == PlayerStateDash) {
        StartOniAttack(e, 1);
        e.facing = (dx < 0 && Player.dx <= 0) || (dx >= 0 && Player.dx > 0) ? 1 : 0;
    } else if (PlayerBackTurned(e)) {
        StartOniAttack(e, 0);
    } else if (!PlayerOnGuard(e)) {
        if (RandomInt(2) != 1) {
            e.state = EnemyStateGround;
            e.E_TIME = 0;
        } else if (LifeDraw(e) < 12) {
            StartOniAttack(e, 1);
        } else {
            HopAway(e);
        }
    } else if (LifeDraw(e) > 18) {
        StartOniAttack(e, 1);
    } else if (LifeDraw(e) <= 10) {
        StartOniAttack(e, 0);
    } else {
        HopAway(e);
    }
}

static void OniMove(EnemyRecord& e)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    e.action = 1;
    e.jumpStarted = 0;
    if (dx < 0) e.facing = 1;
    else if (dx > 0) e.facing = 0;
    e.E_DX = TowardFacing(e, WalkSpeed);
    if (RandomInt(4) == 1) {
        if (fabsf(dx) < 60) {
            OniCloseMove(e, dx, dy);
            return;
        }
        if (fabsf(dx) > 200 && fabsf(dy) < 90) {
            int odds = 80 - 64 * Player.skillStance;
            if ((Player.skillStance && e.E_LIFE < e.lifeMax / 2) || RandomInt(odds > 0 ? odds : 0) == 1)
                StartLeap(e);
            return;
        }
    }
    if (e.E_TIME >= 180 + RandomInt(120)) {
        e.state = EnemyStateGround;
        e.E_DX *= 0.4f;
        e.E_TIME = 0;
    } else if ((e.onGroundLine == 0 && BrawlerFloorMissing(e, 1, 16)) || InWater(e)) {
        StartLeap(e);
    }
}

static void OniAir(EnemyRecord& e)
{
    e.action = 2;
    e.jumpStarted = 1;
    if (e.airborne) {
        BrawlerRisingDust(e);
        return;
    }
    // Crouched for the leap.
    e.E_DX = Damped(e.E_DX, 0.92f);
    if (e.param == HighLeap && IsTick() && e.E_TIME == 16) BrawlerTakeOff(e, InWater(e));
}

// A leap turns into the diving stomp: a high one only while it passes within 200 px of the
// player between its flight ticks 16 and 48, a short one always at tick 12.
static void OniFlight(EnemyRecord& e)
{
    if (!e.airborne) return;
    bool stomp = false;
    if (e.param == HighLeap) {
        if (e.hitStop == 0) BrawlerFall(e, 0.1f, 2.75f);
        if (IsTick() && e.E_TIME == 5) BrawlerFlash(e);
        stomp = e.E_TIME >= 16 && e.E_TIME <= 48 && fabsf(e.E_X - Player.x) < 200;
    } else if (e.param == ShortLeap) {
        BrawlerFall(e, 0.072f, 2.0f);
        if (IsTick() && e.E_TIME == 1) BrawlerFlash(e);
        stomp = e.E_TIME == 12;
    } else {
        BrawlerFall(e, 0.14f, 2.0f);
    }
    if (stomp) {
        StartOniAttack(e, 4);
        e.param = Stomping;
    }
}

void OniAct(EnemyRecord& e)
{
    e.guardFlash = Guarding;
    switch (e.state) {
    case EnemyStateSpawned: OniSpawned(e); break;
    case EnemyStateGround: OniGround(e); break;
    case EnemyStateMove: OniMove(e); break;
    case EnemyStateAir: OniAir(e); break;
    default: break;
    }
    OniFlight(e);
    MoveBrawler(e);
}

// ---- Attack ------------------------------------------------------------------------------------

// The tick where the running attack shows frame f at step n.
static bool AtStep(const EnemyRecord& e, int frame, int step)
{
    return IsTick() && e.frame == frame && e.E_TIME == step;
}

static float DistanceToPlayer(const EnemyRecord& e)
{
    return fabsf(e.E_X - Player.x);
}

static void OniLungingBlow(EnemyRecord& e)
{
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    if (AtStep(e, 4, 1)) {
        e.E_DX = TowardFacing(e, 3.0f);
        RaiseScreenShake(StrikeShake);
    }
    if (e.frame == 7 && e.E_TIME >= 16 && DistanceToPlayer(e) < 128) StartOniAttack(e, 3);
}

static void OniBackHop(EnemyRecord& e)
{
    if (e.airborne) {
        BrawlerFall(e, 0.12f, 1e9f);
        // No floor behind: it drops straight down instead of sailing past the ledge.
        if (BrawlerFloorMissing(e, -1, 32)) e.E_DX = 0;
        return;
    }
    if (AtStep(e, 1, 1)) {
        e.airborne = 1;
        e.onGroundLine = 0;
        e.E_DX = TowardFacing(e, -2.75f);
        e.E_DY = -1.0f;
        PlaySoundEffect(SoundJump);
        return;
    }
    if (e.frame == 2 || e.frame == 3) {
        e.frame = 4;   // landed: on to the recovery
        e.E_TIME = 0;
    }
    if (AtStep(e, 6, 1)) {
        float distance = DistanceToPlayer(e);
        if (distance < 108 && PlayerInFront(e) && PlayerBackTurned(e)) StartOniAttack(e, 0);
        else if (distance >= 108 && Player.y - e.E_Y < -60) StartLeap(e);
    }
    e.E_DX = Damped(e.E_DX, 0.8f);
}

static void OniChargedBlow(EnemyRecord& e)
{
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    if (AtStep(e, 0, 1)) BrawlerFlash(e);
    if (AtStep(e, 0, 8)) e.facing = FacingTowardPlayer(e);
    if (AtStep(e, 2, 1)) {
        e.E_DX = TowardFacing(e, 3.0f);
        RaiseScreenShake(StrikeShake);
    }
    if (e.frame == 6 && e.E_TIME >= 16 && DistanceToPlayer(e) < 64) {
        StartOniAttack(e, 1);
        e.facing = FacingTowardPlayer(e);
    }
}

static void OniStomp(EnemyRecord& e)
{
    if (e.airborne) {
        if (e.frame <= 1) {
            e.E_DX = Damped(e.E_DX, 0.2f);   // it hangs in the air
            e.E_DY = Damped(e.E_DY, 0.2f);
        }
        if (AtStep(e, 2, 1)) {
            e.E_DX = TowardFacing(e, 4.0f);
            e.E_DY = 4.0f;
        }
        return;
    }
    if (e.frame < 4) {
        e.frame = 4;
        e.E_TIME = 0;
        e.E_DX *= 0.3f;
        RaiseScreenShake(Quake);
    }
    if (e.frame == 4 && e.E_TIME >= 12 && DistanceToPlayer(e) < 128) {
        StartOniAttack(e, 0);
        e.facing = FacingTowardPlayer(e);
    }
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
}

void OniAttack(EnemyRecord& e)
{
    e.guardFlash = Guarding;
    e.jumpStarted = 1;
    switch (e.attackNumber) {
    case 0: OniLungingBlow(e); break;
    case 1: OniBackHop(e); break;
    case 3: OniChargedBlow(e); break;
    case 4: OniStomp(e); break;
    default: break;   // attack 2 has no path that starts it
    }
}

// ---- Pose --------------------------------------------------------------------------------------

// The landing crouch is the air strip's cells 12 and 13.
static int LandingCrouch(EnemyRecord& e, int step)
{
    e.action = 2;
    return step > 13 ? 13 : step;
}

static int OniDefeatPose(const EnemyRecord& e)
{
    int t = e.E_TIME;
    bool launched = e.knockbackKind == 4 || e.knockbackKind == 14;
    if (e.airborne) return ClampPose(t / 5 - (launched ? 4 : 1), 1, 4);
    if (t < 500) return 5;
    return ClampPose((t - 500) / (launched ? 5 : 4) + 5, 5, 7);
}

uint8_t OniPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround:
        if (e.landingTimer != 0) return (uint8_t)LandingCrouch(e, 12 + (12 - e.landingTimer) / 4);
        return (uint8_t)((t / 8) % 8);
    case EnemyStateMove: return (uint8_t)((t / 8) % 8);
    case EnemyStateAir:
        if (!e.airborne) return (uint8_t)(t / 4 + 1 > 2 ? 2 : t / 4 + 1);
        return (uint8_t)ClampPose(t / 4 + 2, 3, 11);
    case EnemyStateAttack:
        if (e.param == 0) return e.frame;
        if (!e.airborne) return (uint8_t)LandingCrouch(e, t / 4 + 12);
        if (e.frame == 3) return (uint8_t)(2 + (t / 3) % 3);
        return e.frame;
    case EnemyStateKnockback: return (uint8_t)(t / 3 > 2 ? 2 : t / 3);
    case EnemyStateDefeat: return (uint8_t)OniDefeatPose(e);
    default: return 0;
    }
}

// The swing (action 6) grazes without marking it.
void OniShotInit(ShotRecord& shot, int)
{
    if (shot.kind == 6) {
        shot.unmarkedGraze = 1;
        PlaySoundEffect(SoundAct00);
    } else if (shot.kind == 10) {
        PlaySoundEffect(SoundAct00);
    } else {
        PlaySoundEffect(SoundAct01);
    }
}

void OniShotHit(PlayerRecord& p, ShotRecord& shot)
{
    bool left = shot.facing == 1;
    if (shot.kind == 6 || shot.kind == 10) {
        if (PlayerIsHurt(p)) p.dx = left ? -3.0f : 3.0f;
        BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
        PlaySoundEffect(SoundDamage);
    } else if (shot.kind == 9) {
        // The upswing throws the player up and away.
        if (PlayerIsHurt(p)) {
            p.facing = left ? 0 : 1;
            p.dx = left ? -1.0f : 1.0f;
            SpawnHitBurstBetween(PointOf(p), PointOf(shot), left ? 220 : 140);
            p.dy = -3;
            p.bounced = 1;
        }
        BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
        PlaySoundEffect(SoundHit01);
    }
}
