// The youkai rabbit: the big ground brawler of stage 0. It stands watch and now and then wanders
// along its platform; once it sees the player in front of it, or is hit, it waits a moment, runs
// at the player and strikes one heavy blow, guarding through the wind-up, or leaps at a player
// near but out of reach to strike from the air. Over a player its blow has laid down it follows
// with a further, harmless attack.
#include <cmath>
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

// ---- Tables ------------------------------------------------------------------------------------

struct RabbitPoseRow {
    uint8_t cells, columns, rows;
    uint16_t width, height, pivotX, pivotY;
};

// Actions 0..5, every frame one tick long.
static const RabbitPoseRow RabbitPoseRows[6] = {
    {10, 10, 1, 80, 80, 40, 48},    // 0 stand
    {8, 8, 1, 80, 96, 40, 64},      // 1 walk
    {11, 11, 1, 64, 112, 32, 72},   // 2 air (cells 0 and 1 crouch lower, pivot y 80)
    {3, 3, 1, 80, 80, 40, 48},      // 3 knock-back
    {17, 6, 3, 96, 96, 48, 64},     // 4 defeat (cells 7..11 lie lower, pivot y 56)
    {1, 1, 1, 96, 96, 48, 64},      // 5
};

struct RabbitAttackRow {
    uint8_t cells, columns, rows;
    uint16_t width, height, pivotX, pivotY;
    BrawlerHitRow hit;
    uint16_t durations[19];
};

// Actions 6..9, attacks 0..3.
static const RabbitAttackRow RabbitAttackRows[4] = {
    // 0 the blow
    {19, 7, 3, 160, 160, 80, 113, {150, 26, 20, 100, 1, 6},
     {4, 4, 4, 16, 3, 2, 2, 2, 32, 4, 4, 4, 4, 4, 6, 3, 3, 4, 200}},
    // 1 never started
    {6, 6, 1, 80, 80, 40, 80, {72, 16, 12, 30, 2, 6}, {4, 4, 4, 4, 4, 4}},
    // 2 never started; its cells serve a defeat pose
    {8, 8, 1, 64, 80, 32, 48, {72, 16, 12, 30, 2, 6}, {4, 4, 4, 4, 4, 4, 4, 4}},
    // 3 over a downed player
    {5, 5, 1, 96, 96, 48, 58, {72, 16, 12, 30, 2, 6}, {12, 6, 6, 6, 56}},
};

// Where the blow's shot rides on each frame of action 6: it is attached, so it follows the frame
// the rabbit shows on every step, not only the frame that spawned it.
static const int16_t BlowShotOffsets[19][2] = {
    {48, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4},   // 0..4 wind-up
    {8, -56},                                           // 5 the swing starts overhead
    {36, -8}, {36, -8},                                 // 6, 7
    {36, -4},                                           // 8
    {48, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4}, {48, -4},   // 9..14
    {36, -40},                                          // 15 the air blow's swing
    {12, 0},                                            // 16
    {0, 40},                                            // 17
    {48, -4},                                           // 18 landed
};
constexpr int BlowShotFrame = 5;
constexpr int BlowShotLife = 6;
constexpr int BlowShotBox = 88;

static bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < TypeSlotCount;
}

void YoukaiRabbitDefineActions(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    for (int a = 0; a < 6; a++) {
        const RabbitPoseRow& pose = RabbitPoseRows[a];
        DefineBrawlerAction(ActionTable[slot][a], pose.cells, pose.columns, pose.rows, BrawlerPoseHit);
    }
    for (int k = 0; k < 4; k++) {
        const RabbitAttackRow& attack = RabbitAttackRows[k];
        DefineBrawlerAction(ActionTable[slot][6 + k], attack.cells, attack.columns, attack.rows, attack.hit);
    }
    for (int a = 0; a < 10; a++) ActionTable[slot][a].spareWord = 1;
}

void YoukaiRabbitDefineFrames(int32_t slot)
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    for (int a = 0; a < 6; a++) {
        const RabbitPoseRow& pose = RabbitPoseRows[a];
        for (int f = 0; f < pose.cells; f++) {
            uint16_t pivotY = pose.pivotY;
            if (a == 2 && f < 2) pivotY = 80;
            if (a == 4 && f >= 7 && f <= 11) pivotY = 56;
            FillBrawlerFrame(FrameTable[slot][a][f], 1, pose.width, pose.height, pose.pivotX, pivotY);
        }
    }
    for (int k = 0; k < 4; k++) {
        const RabbitAttackRow& attack = RabbitAttackRows[k];
        for (int f = 0; f < attack.cells; f++)
            FillBrawlerFrame(FrameTable[slot][6 + k][f], attack.durations[f], attack.width, attack.height, attack.pivotX,
                      attack.pivotY);
    }
    for (int f = 0; f < RabbitAttackRows[0].cells; f++) {
        FrameRow& row = FrameTable[slot][6][f];
        row.shotOffsetX = (uint16_t)BlowShotOffsets[f][0];
        row.shotOffsetY = BlowShotOffsets[f][1];
    }
    FrameRow& swing = FrameTable[slot][6][BlowShotFrame];
    swing.shotFlag = 1;
    swing.shotStep = 0;
    swing.shotLife = BlowShotLife;
    swing.shotWidth = swing.shotHeight = BlowShotBox;
}

// ---- Act ---------------------------------------------------------------------------------------

constexpr float RunSpeed = 1.25f;
constexpr float WanderSpeed = 0.75f;
constexpr float HopSpeed = 1.25f, HopRise = -0.75f;
constexpr float StopKeep = 0.4f;
constexpr int LeashDistance = 1200;
// param: the entry hop asked for at spawn, then the kind of leap in flight.
constexpr int16_t EntryHop = 1, HighLeap = 1, ShortLeap = 2, AirBlow = 1;

// Is the player in front of the rabbit and strictly inside the window?
static bool InFrontWithin(const EnemyRecord& e, float width, float height)
{
    return PlayerInFront(e) && fabsf(Player.x - e.E_X) < width && fabsf(Player.y - e.E_Y) < height;
}

static void Alert(EnemyRecord& e, int32_t time)
{
    e.subPattern = 1;
    e.E_TIME = time;
    BrawlerAlertSign(e, 0);
}

static void StartBlow(EnemyRecord& e)
{
    StartEnemyAttack(e, 0);
    e.subPattern = 1;
}

static void StartLeap(EnemyRecord& e)
{
    e.state = EnemyStateAir;
    e.E_TIME = 0;
    e.E_DX = 0;
    e.param = HighLeap;
}

static void Stop(EnemyRecord& e)
{
    e.state = EnemyStateGround;
    e.E_TIME = 0;
    e.E_DX *= StopKeep;
}

static void RabbitSpawned(EnemyRecord& e)
{
    e.action = 0;
    if (e.param == EntryHop) {
        // The terrain pass lifts airborne once the hop leaves the floor.
        e.state = EnemyStateAir;
        e.E_TIME = 0;
        e.param = 0;
        e.E_DX = TowardFacing(e, HopSpeed);
        e.E_DY = HopRise;
    }
    if (e.E_TIME >= 12) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
    }
}

static void RabbitWatch(EnemyRecord& e)
{
    float dx = fabsf(Player.x - e.E_X), dy = fabsf(Player.y - e.E_Y);
    if (InFrontWithin(e, 300, 120)) {
        Alert(e, 0);
    } else if (e.lifeDropTimer > 40 && dx < 500 && dy < 300) {
        // Alerted at 1 it skips the give-up test and may strike on the very next tick.
        e.facing = FacingTowardPlayer(e);
        Alert(e, 1);
    } else if (e.E_TIME >= 64 && RandomInt(16) == 1) {
        e.state = EnemyStateMove;
        e.E_TIME = 0;
        e.E_DX = TowardFacing(e, WanderSpeed);
    }
}

static void RabbitStandReady(EnemyRecord& e)
{
    if (IsTick() && e.E_TIME == 1 && !InFrontWithin(e, 360, 160)) e.subPattern = 0;
    if (e.E_TIME >= 2 && e.E_TIME <= 12 && InFrontWithin(e, 120, 90)) StartBlow(e);
    if (e.E_TIME >= 24 && RandomInt(8) == 1) {
        e.state = EnemyStateMove;
        e.E_TIME = 0;
        e.E_DX = TowardFacing(e, RunSpeed);
        e.facing = FacingTowardPlayer(e);
    }
}

static void RabbitGround(EnemyRecord& e)
{
    e.action = 0;
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    if (e.subPattern == 0) RabbitWatch(e);
    else RabbitStandReady(e);
}

// A placed rabbit wanders no further than 1200 px from its placement; one spawned by an event has
// no home to keep to.
static void KeepToLeash(EnemyRecord& e)
{
    if (e.placementIndex == 999 || e.placementIndex >= PlacementCapacity) return;
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity) return;
    float d = e.E_X - (float)EnemyPlacementTable[AreaNumber][e.placementIndex].X;
    if (d > LeashDistance && e.facing == 0) {
        e.E_DX = -e.E_DX;
        e.facing = 1;
    } else if (d < -LeashDistance && e.facing == 1) {
        e.facing = 0;
        e.E_DX = -e.E_DX;
    }
}

// Returns false when the rabbit is done for this call.
static bool RabbitWander(EnemyRecord& e)
{
    if (e.E_TIME > 24 && RandomInt(8) == 1 && InFrontWithin(e, 300, 80)) {
        e.state = EnemyStateGround;
        e.subPattern = 1;
        e.E_DX *= StopKeep;
        e.E_TIME = 0;
        BrawlerAlertSign(e, 0);
        return false;
    }
    if (e.E_TIME >= 60 + RandomInt(120)) {
        Stop(e);
        return true;
    }
    if (e.E_X == e.trailX[4] && e.E_TIME > 8) {
        // Walked into something: it turns about and stops.
        e.state = EnemyStateGround;
        e.facing ^= 1;
        e.E_TIME = 0;
        e.E_DX = -StopKeep * e.E_DX;
    } else if (e.onGroundLine == 0 && BrawlerFloorMissing(e, 1, 16)) {
        e.facing ^= 1;
        e.E_DX = -e.E_DX;
    }
    KeepToLeash(e);
    return true;
}

static bool RabbitChase(EnemyRecord& e)
{
    if (e.E_TIME > 24 && PlayerInFront(e)) {
        float dx = fabsf(Player.x - e.E_X), dy = fabsf(Player.y - e.E_Y);
        if (dy < 90 && dx < 120) {
            StartBlow(e);
            return false;
        }
        if (dx < 200 && dy < 200) {
            StartLeap(e);
            return false;
        }
    }
    if (IsTick() && e.E_TIME % 30 == 1) {
        float dx = Player.x - e.E_X;
        if (dx > 0) e.facing = 0;
        else if (dx < 0) e.facing = 1;
        e.E_DX = TowardFacing(e, RunSpeed);
    }
    if (e.E_TIME >= 100 + RandomInt(120)) Stop(e);
    else if (e.onGroundLine == 0 && BrawlerFloorMissing(e, 1, 16)) StartLeap(e);   // leaps a gap
    return true;
}

static bool RabbitMove(EnemyRecord& e)
{
    e.action = 1;
    return e.subPattern == 0 ? RabbitWander(e) : RabbitChase(e);
}

static void RabbitAir(EnemyRecord& e)
{
    e.action = 2;
    if (e.airborne) {
        BrawlerRisingDust(e);
        return;
    }
    // Crouched for the leap.
    e.E_DX = Damped(e.E_DX, 0.92f);
    if (e.param == HighLeap && IsTick() && e.E_TIME == 16) BrawlerTakeOff(e, false);
}

// In flight a leap turns into the air blow; the entry hop (and any other fall) only falls.
static void RabbitFlight(EnemyRecord& e)
{
    if (!e.airborne) return;
    int blowAt;
    if (e.param == HighLeap) {
        BrawlerFall(e, 0.1f, 2.75f);
        if (IsTick() && e.E_TIME == 5) BrawlerFlash(e);
        blowAt = 16;
    } else if (e.param == ShortLeap) {
        BrawlerFall(e, 0.072f, 2.0f);
        if (IsTick() && e.E_TIME == 1) BrawlerFlash(e);
        blowAt = 12;
    } else {
        BrawlerFall(e, 0.14f, 2.0f);
        return;
    }
    if (e.E_TIME == blowAt) {
        StartBlow(e);
        e.param = AirBlow;
    }
}

void YoukaiRabbitAct(EnemyRecord& e)
{
    switch (e.state) {
    case EnemyStateSpawned: RabbitSpawned(e); break;
    case EnemyStateGround: RabbitGround(e); break;
    case EnemyStateMove:
        if (!RabbitMove(e)) return;
        break;
    case EnemyStateAir: RabbitAir(e); break;
    default: break;
    }
    RabbitFlight(e);
    MoveBrawler(e);
}

// ---- Attack ------------------------------------------------------------------------------------

constexpr float LungeSpeed = 2.0f;
constexpr int GuardedFrames = 8;
constexpr int BlowEndFrame = 14;
constexpr int LandedFrame = 18;
constexpr int LandedHold = 170;   // frame 18 lasts 200: a landed air blow holds 30 ticks

static void RabbitGroundBlow(EnemyRecord& e)
{
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    if (IsTick() && e.frame == 0 && e.E_TIME == 1) BrawlerFlash(e);
    if (IsTick() && e.frame == 4 && e.E_TIME == 1) e.E_DX = TowardFacing(e, LungeSpeed);
    if (e.frame < GuardedFrames) e.guardFlash = -2;
    if (e.frame == BlowEndFrame && e.E_TIME >= 4) {
        if (Player.state < PlayerStateKnockedDown) {
            e.action = 0;
            e.E_DX = e.E_DY = 0;
            e.E_TIME = 0;
            e.state = EnemyStateGround;
        } else {
            // The player lies: the follow-up over it.
            StartEnemyAttack(e, 3);
            e.subPattern = 1;
        }
    }
}

static void RabbitAirBlow(EnemyRecord& e)
{
    if (e.airborne) {
        BrawlerFall(e, 0.1f, 3.0f);
    } else {
        e.frame = LandedFrame;
        if (e.E_TIME < LandedHold) e.E_TIME = LandedHold;
        e.E_DX = Damped(e.E_DX, 0.95f);
        e.E_DY = Damped(e.E_DY, 0.95f);
    }
    if (e.frame == 3 && e.E_TIME > 4) {
        e.frame = 4;   // the crouch is cut to five ticks
        e.E_TIME = 0;
    }
    if (e.frame == 6) {
        e.frame = 15;   // straight from the swing to the air strike
        e.E_TIME = 0;
    }
}

void YoukaiRabbitAttack(EnemyRecord& e)
{
    if (e.attackNumber != 0) return;
    if (e.param == 0) RabbitGroundBlow(e);
    else RabbitAirBlow(e);
}

// ---- Pose --------------------------------------------------------------------------------------

static int RabbitDefeatPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    if (t > 535) return ClampPose((t - 536) / 3 + 10, 10, 16);
    if (!e.airborne) return t < 500 ? 7 : ClampPose((t - 500) / 4 + 6, 7, 9);
    int v;
    switch (e.knockbackKind) {
    case 4:
    case 14: v = t / 5 - 5; break;
    case 7:
        if (t < 2) return 0;
        if (t < 32) {
            e.action = 8;   // the cells of attack 2, for the drawing alone
            return (t / 2) % 8;
        }
        v = (t - 32) / 5 + 2;
        break;
    default: v = t / 5 - 2; break;
    }
    if (v < 0) return (t / 5) % 3;
    if (v <= 3) return v;
    return (t / 5) % 3 + 4;
}

static int RabbitAttackPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    if (e.param == 0) return e.frame;
    if (!e.airborne) return ClampPose((t - 167) / 8 + 11, 11, 14);
    if (e.frame == LandedFrame && t > 4) {
        e.action = 2;   // still falling after the strike: the air strip's tumble
        return (t / 3) % 3 + 8;
    }
    return e.frame;
}

uint8_t YoukaiRabbitPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround: return (uint8_t)((t / 6) % 10);
    case EnemyStateMove: return (uint8_t)((t / 5) % 8);
    case EnemyStateAir:
        if (!e.airborne) return (uint8_t)(t / 4 > 1 ? 1 : t / 4);
        // A long fall without a leap runs past the strip's last cell and shows nothing.
        if (e.param == 0) return (uint8_t)(t / 6 + 2);
        return (uint8_t)(t / 6 + 2 > 10 ? 10 : t / 6 + 2);
    case EnemyStateAttack: return (uint8_t)RabbitAttackPose(e);
    case EnemyStateKnockback: return (uint8_t)(t / 3 > 2 ? 2 : t / 3);
    case EnemyStateDefeat: return (uint8_t)RabbitDefeatPose(e);
    default: return 0;
    }
}

// The rabbit's body blows hit by radius.
void YoukaiRabbitShotInit(ShotRecord& shot, int)
{
    shot.pointHit = 1;
    PlaySoundEffect(SoundAct00);
}

void YoukaiRabbitShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (PlayerIsHurt(p)) p.dx = shot.facing == 1 ? -2.0f : 2.0f;
    SparkBetweenPlayerAndShot(p, shot);
    int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), shot.facing == 1 ? 480 : 600);
    BlurAtEffect(burst);
    PlaySoundEffect(SoundHit01);
}
