// The blue fuzzball: while on screen it sprays arcs of falling drops in bursts, and darts at a
// player who slips behind it.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render/layer_drawing.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

constexpr int16_t GuardingFlash = -2;
constexpr int Easing = 48;
constexpr int AwakeMargin = 60;              // further off screen it neither sprays nor darts
constexpr int DartRadiusSquared = 160000;    // 400 px
constexpr int BehindDistance = 60;
constexpr int SprayCycle = 300;              // sprays through the first 180 steps of every 300
constexpr int SprayRun = 180;
constexpr int DartLife = 48;
constexpr int DropLife = 96;
constexpr int DropletEffect = 43;

static const FuzzballActionRow BlueFuzzballRows[] = {
    // 6 attack 0: the dart, fired by the attack itself
    {120, 60, 24, 16, 0, 0, 1, 1, 4, 40, 40, 0, {6, 4, 4, 42, 2, 2, 180, 4, 6, 6}, 0},
    // 7 the spray drops
    {8, 8, 12, 4, 1, 0, 1, 1, 2, 16, 16, -24, {}, 0},
};
constexpr int BlueFuzzballRowCount = sizeof BlueFuzzballRows / sizeof BlueFuzzballRows[0];

void BlueFuzzballDefineActions(int32_t slot)
{
    DefineFuzzballActions(slot, BlueFuzzballRows, BlueFuzzballRowCount);
}

void BlueFuzzballDefineFrames(int32_t slot)
{
    DefineFuzzballFrames(slot, BlueFuzzballRows, BlueFuzzballRowCount);
}

static bool PlayerBehind(const EnemyRecord& e)
{
    return e.facing == 1 ? Player.x > e.E_X + BehindDistance : Player.x < e.E_X - BehindDistance;
}

void BlueFuzzballAct(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    switch (e.state) {
    case EnemyStateSpawned:
        if (FuzzballLeavesSpawn(e)) e.param = 0;
        break;
    case EnemyStateGround: FuzzballSetsOff(e, true); break;
    case EnemyStateMove:
    case EnemyStateAir:
        e.action = 2;
        if (!IsNearScreen(WholePixels(e.E_Y), WholePixels(e.E_X), AwakeMargin)) break;
        if (FuzzballDistanceSquared(e, Player.x, Player.y) < DartRadiusSquared && PlayerBehind(e))
            StartFuzzballAttack(e);
        else if (IsTick() && e.E_TIME % SprayCycle < SprayRun && e.E_TIME % 3 == 1)
            FireFuzzballCopyShot(e, (e.E_TIME / 3) % 2);
        break;
    default: break;
    }
    e.E_DX = ApproachValue(e.E_DX, 0, Easing);
    e.E_DY = ApproachValue(e.E_DY, 0, Easing);
    BobFuzzball(e);
    MoveFuzzball(e, false);
}

// It slows down behind a warning flash and lets the dart go on frame 6.
void BlueFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    if (e.attackNumber != 0) return;
    BrakeFuzzball(e, 0.95f);
    if (!IsTick()) return;
    if (e.frame == 0 && e.E_TIME == 1) SpawnBackEffect(0, e.E_X, e.E_Y, 91, 48, 0, 0);
    if (e.frame == 6 && e.E_TIME == 1) SpawnEnemyShot(e, 0, 0);
}

void BlueFuzzballShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == 6) {
        int angle = AngleToPoint(WholePixels(shot.x), WholePixels(shot.y), WholePixels(Player.x),
                                 WholePixels(Player.y));
        AimFuzzballShot(shot, 4.0f, angle);
        PlaySoundEffect(SoundAct12);
        PlaySoundEffect(SoundShot07);
        return;
    }
    if (shot.kind != 7) return;
    // Grazing a drop never marks the fuzzball.
    shot.unmarkedGraze = 1;
    float speed = 2.0f + 0.1f * (float)RandomInt(8);
    AimFuzzballShot(shot, speed, 120 + 60 * pattern + RandomInt(60));
    shot.param = (int16_t)RandomInt(24);
    shot.x += 2 * shot.vx;
    shot.y += 2 * shot.vy;
    PlaySoundEffect(SoundAct01);
}

// A splash of droplets below the shot, falling away.
static void SpawnDroplet(const ShotRecord& shot)
{
    int direction = 170 + RandomInt(20);
    float speed = 0.5f + 0.02f * (float)RandomInt(16);
    int param = 12 + RandomInt(8);
    int drawAngle = RandomInt(719);
    SpawnMovingFrontEffect(direction, shot.x, shot.y + 16, speed, DropletEffect, 40, param, drawAngle);
}

// Both end in a splash on the terrain; the dart trails droplets, a drop falls in an arc.
bool BlueFuzzballShotMove(ShotRecord& shot)
{
    if (shot.active == 9) {
        SpawnDroplet(shot);
        shot.active = 0;
        return true;
    }
    if (shot.kind == 6) {
        FlyFuzzballShot(shot);
        if (IsTick() && shot.age % 2 == 1) SpawnDroplet(shot);
        if (shot.age >= DartLife) shot.active = 0;
        return true;
    }
    shot.vx = Damped(shot.vx, 0.995f);
    shot.vy += IsSlowed() ? 0.03f : 0.12f;
    FlyFuzzballShot(shot);
    if (shot.age >= DropLife) shot.active = 0;
    return true;
}

// A spinning droplet: a soft dark rim under a bright core; the dart trails four fading copies
// of itself along its path.
void BlueFuzzballShotDraw(ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    if (shot.kind == 6) {
        static const int trailAlpha[4] = {96, 72, 48, 24};
        for (int i = 0; i < 4; i++) {
            if (shot.age < i + 1) continue;
            ShotScreenPoint at = ShotScreenPosition(shot.xHistory[4 * i], shot.yHistory[4 * i]);
            SetBlendMode(BlendAlpha, trailAlpha[i]);
            DrawImageRotated(at.x, at.y, 0.75 + 0.1 * (i + 1), ShotSpinRadians((int)((t - (float)i) * 28)),
                             SheetImage(Sheet_e_ef_17, 1), 1, 0);
        }
    }
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), 64)) return;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double scale = shot.kind == 6 ? 0.75 : 0.3;
    double spin = ShotSpinRadians((int)(t * (float)(shot.param - 12)));
    SetBlendMode(BlendAlpha, 128);
    DrawImageRotated(at.x, at.y, scale, spin, SheetImage(Sheet_e_ef_17, 2), 1, 0);
    SetBlendMode(BlendAdd, 192);
    DrawImageRotated(at.x, at.y, scale, spin, SheetImage(Sheet_e_ef_17, 0), 1, 0);
}

void BlueFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    SparkBetweenPlayerAndShot(p, shot);
    int angle = 170 + RandomInt(20);
    float speed = 0.5f + 0.02f * (float)RandomInt(16);
    int param = 12 + RandomInt(8);
    SpawnMovingFrontEffect(angle, shot.x, shot.y + 16, speed, EffectEnemyMark, 40, param, RandomInt(719));
    PlaySoundEffect(SoundDamage);
}
