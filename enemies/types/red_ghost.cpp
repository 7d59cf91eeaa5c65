// The red ghost: while the player is near it turns a two-armed spiral, a pair of shots every four
// ticks, the arms 4 degrees further each time (clockwise for the odd traits). For 180 ticks of
// every 240 its shots cannot mark it when dashed through; the last 60 can, and are heard.
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/layer_drawing.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

constexpr uint8_t GhostShotKind = 6;
constexpr uint8_t TouchedTerrain = 9;
constexpr int SpiralCycle = 240;
constexpr int SpiralWindUp = 160;
constexpr int SpiralMarkingFrom = 180;     // from here on the pairs are of group 1
constexpr int SpiralPeriod = 4;
constexpr int GroupPatterns = 100;         // pattern = 100 x group + arm
constexpr int ArmTurn = 180;               // the two arms fly apart
constexpr int ShotLife = 24;
constexpr int DrawMargin = 32;

static const GhostShotRow RedGhostShots[2] = {
    {6, 4, 16, 10, 1, 1, 3.0f, 28},    // 6 the spiral's shots, gone at the first wall
    {12, 4, 8, 8, 2, 1, 2.0f, 16},     // 7 fired by nothing
};

void RedGhostDefineActions(int32_t slot)
{
    DefineGhostActions(slot, RedGhostShots);
}

void RedGhostDefineFrames(int32_t slot)
{
    DefineGhostFrames(slot, RedGhostShots);
}

static void RedGhostFire(EnemyRecord& e)
{
    int q = e.E_TIME % SpiralCycle;
    if (q == SpiralWindUp) SpawnGhostWindUp(e);
    if (e.E_TIME % SpiralPeriod == 1) FireGhostVolley(e, q < SpiralMarkingFrom ? 0 : GroupPatterns, 2);
}

static const GhostRule RedGhostRule = {600, 350, 650, 400, 1, EffectGhostMote, EffectGhostMoteSmall, RedGhostFire};

void RedGhostAct(EnemyRecord& e)
{
    RunGhostAct(e, RedGhostRule);
}

// The spiral ignores the player: its arms turn with the ghost's clock alone.
void RedGhostShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind != GhostShotKind) return;
    const EnemyRecord* shooter = EnemyShotShooter(shot);
    int64_t time = shooter ? shooter->E_TIME : 0;
    int group = pattern / GroupPatterns, arm = pattern % GroupPatterns;
    shot.param = (int16_t)group;
    int angle = WrapHalfDegree((int)(2 * ((int64_t)ArmTurn * arm + time) % HalfDegreeTurn));
    if (shooter && shooter->subPattern % 2 != 0) angle = (HalfDegreeTurn - angle) % HalfDegreeTurn;
    AimFuzzballShot(shot, shot.speed, angle);
    // The pair leaves the ghost's cloud at once: one frame of normal speed ahead.
    shot.x += 4 * shot.vx;
    shot.y += 4 * shot.vy;
    if (group == 0) shot.unmarkedGraze = 1;
    else if (group > 0) PlaySoundEffect(SoundAct03);
}

bool RedGhostShotMove(ShotRecord& shot)
{
    if (shot.kind != GhostShotKind) return true;
    if (shot.active == TouchedTerrain || shot.age >= ShotLife) shot.active = 0;
    FlyEnemyShotStraight(shot);
    return true;
}

// The shots that cannot mark the ghost are smaller and tinted.
void RedGhostShotDraw(ShotRecord& shot)
{
    if (shot.kind != GhostShotKind || shot.active != 1) return;
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), DrawMargin)) return;
    int unmarkable = shot.unmarkedGraze ? 1 : 0;
    if (unmarkable) SetDrawTint(255, 128, 128);
    DrawGhostShotTrail(shot, unmarkable, 1.5 - 0.5 * unmarkable);
    ResetTint();
}
