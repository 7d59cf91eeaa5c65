// The white ghost: while the player is near it fires, on a clock of its own, aimed bursts of three
// that sway more with every burst, or a ring of 36; a third kind only haunts. Its shots slow, then
// speed off, and pass through walls and floors.
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum WhiteGhostVariant { WhiteGhostBursts = 0, WhiteGhostRing = 1 };

constexpr uint8_t GhostShotKind = 6;
constexpr int BurstCycle = 360;
constexpr int BurstWindUp = 104;
constexpr int BurstFirst = 130;            // 14 bursts, every third tick up to 169
constexpr int BurstLast = 169;
constexpr int BurstPeriod = 3;
constexpr int BurstShots = 3;              // the aim - 60, the aim and the aim + 60
constexpr int BurstSpread = 60;
constexpr int BurstFirstTurn = 11;         // 60 x 11 = 660, the aim - 60 for pattern 0
constexpr int WobbleRate = 48;
constexpr int RingCycle = 300;
constexpr int RingWindUp = 122;
constexpr int RingAt = 148;
constexpr int RingPattern = 100;           // patterns 100..135; 108 flies straight at the player
constexpr int RingShots = 36;
constexpr int RingSpacing = 20;
constexpr float ShotSpeed = 3.0f;
constexpr int BurstSlowUntil = 24;
constexpr int BurstEnd = 64;
constexpr int RingSlowFrom = 8, RingSlowUntil = 36;
constexpr int RingFastFrom = 64, RingEnd = 96;
constexpr int DrawMargin = 32;
constexpr double ShotScale = 0.8;

static const GhostShotRow WhiteGhostShots[2] = {
    {6, 4, 16, 10, 2, 0, 0.0f, 28},    // 6 the bursts and the ring, through walls and floors
    {12, 4, 8, 8, 2, 0, 0.0f, 16},     // 7 fired by nothing
};

void WhiteGhostDefineActions(int32_t slot)
{
    DefineGhostActions(slot, WhiteGhostShots);
}

void WhiteGhostDefineFrames(int32_t slot)
{
    DefineGhostFrames(slot, WhiteGhostShots);
}

static void WhiteGhostFire(EnemyRecord& e)
{
    if (e.subPattern == WhiteGhostBursts) {
        int q = e.E_TIME % BurstCycle;
        if (q == BurstWindUp) SpawnGhostWindUp(e);
        if (q >= BurstFirst && q <= BurstLast && e.E_TIME % BurstPeriod == 1) FireGhostVolley(e, 0, BurstShots);
    } else if (e.subPattern == WhiteGhostRing) {
        int q = e.E_TIME % RingCycle;
        if (q == RingWindUp) SpawnGhostWindUp(e);
        if (q == RingAt) FireGhostVolley(e, RingPattern, RingShots);
    }
}

static const GhostRule WhiteGhostRule = {500, 300, 550, 350, 0, EffectRisingMote, EffectRisingSpray, WhiteGhostFire};

void WhiteGhostAct(EnemyRecord& e)
{
    RunGhostAct(e, WhiteGhostRule);
}

// The triple sways by a wobble that grows from 0 on the window's first burst to 13 on its last.
static int BurstWobble(const ShotRecord& shot)
{
    const EnemyRecord* shooter = EnemyShotShooter(shot);
    if (!shooter) return 0;
    int q = shooter->E_TIME % BurstCycle;
    return (int)(NegSinTable[WrapHalfDegree(WobbleRate * q)] * (float)((q - BurstFirst) / BurstPeriod));
}

void WhiteGhostShotInit(ShotRecord& shot, int pattern)
{
    PlaySoundEffect(SoundAct01);
    if (shot.kind != GhostShotKind) return;
    int aim = AngleToPoint(WholePixels(shot.x), WholePixels(shot.y), WholePixels(Player.x), WholePixels(Player.y));
    if (pattern < RingPattern) {
        shot.param = 0;
        AimFuzzballShot(shot, ShotSpeed, aim + BurstWobble(shot) + BurstSpread * (pattern + BurstFirstTurn));
    } else {
        shot.param = 1;
        AimFuzzballShot(shot, ShotSpeed, aim + RingSpacing * pattern);
    }
}

static void Scale(ShotRecord& shot, float factor)
{
    shot.vx = Damped(shot.vx, factor);
    shot.vy = Damped(shot.vy, factor);
}

// A burst brakes for 24 ticks and speeds off; the ring holds still a moment, brakes hard, waits
// and then speeds off.
bool WhiteGhostShotMove(ShotRecord& shot)
{
    if (shot.kind != GhostShotKind) return true;
    if (shot.param == 1) {
        if (shot.age > RingSlowFrom && shot.age < RingSlowUntil) Scale(shot, 0.97f);
        if (shot.age > RingFastFrom && shot.age < RingEnd) Scale(shot, 1.01f);
        if (shot.age >= RingEnd) shot.active = 0;
    } else {
        Scale(shot, shot.age < BurstSlowUntil ? 0.98f : 1.01f);
        if (shot.age >= BurstEnd) shot.active = 0;
    }
    FlyEnemyShotStraight(shot);
    return true;
}

void WhiteGhostShotDraw(ShotRecord& shot)
{
    if (shot.kind != GhostShotKind || shot.active != 1) return;
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), DrawMargin)) return;
    DrawGhostShotTrail(shot, 0, ShotScale);
}
