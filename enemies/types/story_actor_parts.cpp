// What the four story actors share: their table shape, the Act they all run with small
// differences, the held gesture and the air pose. None of it fights: every step refreshes
// guardFlash, which the player's attack objects skip, and no row of theirs fires a shot.
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "stage/story/story.h"

constexpr int AutoMoveRight = 2, AutoMoveLeft = 6;
constexpr float WalkSpeed = 0.75f;
constexpr float HopSpeed = 1.25f, HopRise = -1.8f;
constexpr int SpawnSteps = 11;   // Ground from the 12th step
constexpr float Gravity = 0.14f, FallCap = 2.0f;
constexpr float AirDamping = 0.92f, HangDamping = 0.95f, GestureDamping = 0.95f;
constexpr int GestureHold = 64;
constexpr int AirStripLastCell = 10;

// The hit values of the rows never apply: an actor cannot be hit and fires nothing.
static const BrawlerHitRow ActorGestureHit = {150, 26, 20, 100, 1, 6};

static bool ValidSlot(int32_t slot)
{
    return slot >= 0 && slot < TypeSlotCount;
}

void DefineStoryActorActions(int32_t slot, const ActorStrip (&strips)[ActorStripCount])
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    for (int a = 0; a < ActorStripCount; a++) {
        const ActorStrip& s = strips[a];
        ActionRow& row = ActionTable[slot][a];
        DefineBrawlerAction(row, s.cells, s.columns, s.rows, a < 6 ? BrawlerPoseHit : ActorGestureHit);
        row.archive = s.archive;
        row.spareWord = 1;
    }
}

void DefineStoryActorFrames(int32_t slot, const ActorStrip (&strips)[ActorStripCount])
{
    if (!ValidSlot(slot)) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    for (int a = 0; a < ActorStripCount; a++) {
        const ActorStrip& s = strips[a];
        // The poses pick their cell from E_TIME; the gesture's frames hold until the Attack ends it.
        uint16_t duration = a < 6 ? 1 : 9999;
        for (int f = 0; f < s.cells && f < ActionFrameCount; f++) {
            FrameRow& row = FrameTable[slot][a][f];
            FillBrawlerFrame(row, duration, s.width, s.height, s.pivotX, s.pivotY);
            row.shotOffsetX = 32;
            row.shotOffsetY = 32;
            row.shotWidth = row.shotHeight = 32;
        }
    }
}

static void StartHop(EnemyRecord& e)
{
    e.param = 0;
    e.airborne = 1;
    e.state = EnemyStateAir;
    e.onGroundLine = 0;
    e.E_TIME = 0;
    e.E_DX = TowardFacing(e, HopSpeed);
    e.E_DY = HopRise;
}

static void ActSpawned(EnemyRecord& e, const StoryActorRule& rule)
{
    e.action = 0;
    if (rule.entersWithGesture) {
        e.E_DX = e.E_DY = 0;
        if (e.param == 1) StartEnemyAttack(e, 0);   // clears param: the appear gesture runs once
    } else if (e.param == 1) {
        StartHop(e);
    }
    if (e.E_TIME > SpawnSteps) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
    }
}

// The story's walk counters are global, so every standing actor walks with them; right is
// tested first.
static void ActGround(EnemyRecord& e, const StoryActorRule& rule)
{
    e.action = 0;
    e.E_DX = Damped(e.E_DX, rule.groundDamping);
    e.E_DY = Damped(e.E_DY, rule.groundDamping);
    if (AutoMove_R[AutoMoveRight] >= 1) {
        e.facing = 0;
        e.state = EnemyStateMove;
    } else if (AutoMove_R[AutoMoveLeft] >= 1) {
        e.facing = 1;
        e.state = EnemyStateMove;
    }
}

static void ActMove(EnemyRecord& e)
{
    e.action = 1;
    e.E_DX = TowardFacing(e, WalkSpeed);
    if (AutoMove_R[AutoMoveRight] == 0 && AutoMove_R[AutoMoveLeft] == 0) e.state = EnemyStateGround;
}

static void ActAir(EnemyRecord& e, const StoryActorRule& rule)
{
    e.action = 2;
    if (rule.air == ActorAirHangs) {
        e.E_DX = Damped(e.E_DX, HangDamping);
        e.E_DY = Damped(e.E_DY, HangDamping);
        return;
    }
    if (!e.airborne) e.E_DX = Damped(e.E_DX, AirDamping);
    if (e.airborne && rule.air == ActorAirFallsTwice) BrawlerFall(e, Gravity, FallCap);
    if (e.airborne) BrawlerRisingDust(e);
}

void RunStoryActorAct(EnemyRecord& e, const StoryActorRule& rule)
{
    e.guardFlash = 2;
    switch (e.state) {
    case EnemyStateSpawned: ActSpawned(e, rule); break;
    case EnemyStateGround: ActGround(e, rule); break;
    case EnemyStateMove: ActMove(e); break;
    case EnemyStateAir: ActAir(e, rule); break;
    default: break;
    }
    if (e.airborne && e.hitStop == 0 && rule.air != ActorAirHangs) BrawlerFall(e, Gravity, FallCap);
    MoveBrawler(e);
}

void HoldStoryActorGesture(EnemyRecord& e)
{
    e.E_DX = Damped(e.E_DX, GestureDamping);
    e.E_DY = Damped(e.E_DY, GestureDamping);
    if (e.E_TIME > GestureHold) e.E_TIME = GestureHold;
}

// Poses past a strip's last cell draw nothing; a long hang saturates rather than wrapping back
// into the strip.
static uint8_t SaturatedPose(int pose)
{
    return (uint8_t)(pose < 0 ? 0 : pose > 255 ? 255 : pose);
}

uint8_t StoryActorAirPose(const EnemyRecord& e)
{
    int t = e.E_TIME;
    if (!e.airborne) return t < 4 ? 0 : 1;
    int pose = t / 6 + 2;
    if (e.param != 0 && pose > AirStripLastCell) pose = AirStripLastCell;
    return SaturatedPose(pose);
}

uint8_t StoryActorGesturePose(const EnemyRecord& e)
{
    int t = e.E_TIME;
    switch (e.param) {
    case 0: return (uint8_t)ClampPose(t / 3, 0, 7);     // 0 .. 7
    case 1: return (uint8_t)ClampPose(t / 5 + 8, 8, 11); // 8 .. 11, the held end pose
    case 2: return 12;
    case 3: return 13;
    case 4: return 14;
    default: return 0;
    }
}
