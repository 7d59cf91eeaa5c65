// The green fuzzball: wrapped in a hurting aura, it bobs up and down about its home, leaves a
// trail of spore puffs, and bursts in a wide ring when the player comes close.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render/layer_drawing.h"
#include "render/world_drawing.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int16_t GuardingFlash = -2;
constexpr int AuraPattern = 100;
constexpr float BobSpeed = 1.5f;
constexpr int Easing = 96;
constexpr int BurstRadiusSquared = 14400;   // the player within 120 px sets off the burst
constexpr int BurstPatience = 60;
constexpr int BurstSilentAge = 8;            // the ring stops hurting here
constexpr int BurstLife = 24;
constexpr int PuffSilentAge = 16;
constexpr int PuffLife = 25;

static const FuzzballActionRow GreenFuzzballRows[] = {
    // 6 attack 0: the burst, fired by the attack itself
    {160, 100, 24, 16, 1, 5, 1, 0, 0, 240, 240, 0, {4, 4, 4, 32, 2, 2, 160, 4, 6, 6}, 0},
    // 7 the puffs and the aura
    {80, 40, 12, 8, 1, 0, 1, 0, 0, 96, 32, 0, {}, 0},
};
constexpr int GreenFuzzballRowCount = sizeof GreenFuzzballRows / sizeof GreenFuzzballRows[0];

void GreenFuzzballDefineActions(int32_t slot)
{
    DefineFuzzballActions(slot, GreenFuzzballRows, GreenFuzzballRowCount);
}

void GreenFuzzballDefineFrames(int32_t slot)
{
    DefineFuzzballFrames(slot, GreenFuzzballRows, GreenFuzzballRowCount);
}

// The bob turns where it strays further than its trait from its home's height.
static float BobTarget(EnemyRecord& e)
{
    int homeX, homeY;
    FuzzballHomePoint(e, &homeX, &homeY);
    float offset = e.E_Y - (float)homeY;
    if (offset > (float)e.param) e.subPattern = 1;
    if (offset < -(float)e.param) e.subPattern = 0;
    return e.subPattern == 1 ? -BobSpeed : BobSpeed;
}

void GreenFuzzballAct(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    float targetY = 0;
    switch (e.state) {
    case EnemyStateSpawned:
        if (FuzzballLeavesSpawn(e)) FireFuzzballCopyShot(e, AuraPattern);
        break;
    case EnemyStateGround: FuzzballSetsOff(e, true); break;
    case EnemyStateMove:
    case EnemyStateAir:
        e.action = 2;
        targetY = BobTarget(e);
        if (!IsTick()) break;
        if (e.E_TIME % 4 == 1) FireFuzzballCopyShot(e, (e.E_TIME / 4) % 2);
        if (e.E_TIME > BurstPatience && FuzzballDistanceSquared(e, Player.x, Player.y) < BurstRadiusSquared)
            StartFuzzballAttack(e);
        break;
    default: break;
    }
    e.E_DX = ApproachValue(e.E_DX, 0, Easing);
    e.E_DY = ApproachValue(e.E_DY, targetY, Easing);
    MoveFuzzball(e, true);
}

// It slows to a stop, flashes and bursts on frame 6.
void GreenFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    if (e.attackNumber != 0) return;
    BrakeFuzzball(e, 0.95f);
    if (!IsTick()) return;
    if (e.frame == 3 && e.E_TIME == 6) FlashFuzzballStrike(e);
    if (e.frame == 6 && e.E_TIME == 1) SpawnEnemyShot(e, 0, 0);
}

void GreenFuzzballShotInit(ShotRecord& shot, int pattern)
{
    shot.vx = shot.vy = 0;
    if (shot.kind == 6) {
        shot.pointHit = 1;
        shot.piercing = 1;
        PlaySoundEffect(SoundAct12);
        PlaySoundEffect(SoundShot07);
        if (ScreenShakeCounter < 16) ScreenShakeCounter = 16;
        StartZoomBlur(4, 0, 12, shot.x, shot.y);
        return;
    }
    if (shot.kind != 7) return;
    // Neither the aura nor a puff marks the fuzzball when grazed.
    shot.unmarkedGraze = 1;
    shot.angle = (uint16_t)RandomInt(719);
    if (pattern == AuraPattern) {
        shot.param = 8;
        shot.work = 1;
        shot.piercing = 1;
    } else {
        shot.param = (int16_t)(RandomInt(8) + 8 * pattern);
        shot.work = 0;
    }
}

// The ring and the puffs stay where they appeared; the aura rides its fuzzball until it is
// knocked back, defeated or gone.
bool GreenFuzzballShotMove(ShotRecord& shot)
{
    if (shot.kind == 7 && shot.work == 1) {
        const EnemyRecord* shooter = FuzzballShotShooter(shot);
        if (!shooter || shooter->state == EnemyStateFree || shooter->state >= EnemyStateKnockback) {
            shot.active = 0;
            return true;
        }
        shot.x = shooter->E_X;
        shot.y = shooter->E_Y;
        return true;
    }
    int silent = shot.kind == 6 ? BurstSilentAge : PuffSilentAge;
    int life = shot.kind == 6 ? BurstLife : PuffLife;
    if (IsTick() && shot.age == silent && shot.active == 1) shot.active = 2;
    if (shot.age >= life) shot.active = 0;
    return true;
}

// The burst: a green ring that swells to 128 px and thins from the inside, over a flash of the
// core; the ring and core fade from age 8.
static void DrawBurst(const ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    float u = BurstLife - t;
    float outer = 128 - 32 * (u / 24) * (u / 24) * (u / 24);
    float inner = shot.age < 4 ? 0 : 128 - 0.32f * u * u;
    int alpha = shot.age < BurstSilentAge ? 224 : (int)(14 * u);
    SetDrawTint(0, 224, 128);
    SetBlendMode(BlendAdd, alpha);
    float y = shot.y + (float)GetScreenShakeOffset();
    DrawJitterStrip(shot.x, y, inner, outer, (int)(16 * t) % 720, 1, SheetCell(Sheet_e_ef_60, 0), 1, 0);
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    int core = SheetImage(Sheet_p_ef_33, 0);
    DrawImageRotated(at.x, at.y, 0.5 + 0.05 * t, 0, core, 1, 0);
    if (shot.age < 12) {
        SetBlendMode(BlendAdd, (int)(16 * (12 - t)));
        DrawImageRotated(at.x, at.y, 0.2 + 0.2 * t, 0, core, 1, 0);
    }
    ResetTint();
}

// The aura and the puffs: two layers of a spore cloud, cycling through the sheet's 16 cells
// from a point of their own; the puffs grow and fade away, the aura holds.
void GreenFuzzballShotDraw(ShotRecord& shot)
{
    if (shot.kind == 6) {
        DrawBurst(shot);
        return;
    }
    if (shot.kind != 7 || !IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), 80)) return;
    float t = ShotSmoothAge(shot.age);
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    int cloud = SheetImage(Sheet_e_ef_59, (shot.recordIndex * 7 + shot.age) % 16);
    double size = 0.5 + 0.02 * shot.param;
    if (shot.work == 1) {
        SetBlendMode(BlendAdd, 48);
        DrawImageRotated(at.x, at.y, size, 0, cloud, 1, 0);
        SetBlendMode(BlendAdd, 108);
        DrawImageRotated(at.x, at.y, size + 0.01 * t, 0, cloud, 1, 0);
        return;
    }
    size += 0.01 * t;
    SetBlendMode(BlendAlpha, (int)ShotPuffAlpha(t, 48, 64));
    DrawImageRotated(at.x, at.y, size, 0, cloud, 1, 0);
    SetBlendMode(BlendAdd, (int)ShotPuffAlpha(t, 80, 96));
    DrawImageRotated(at.x, at.y, size, 0, cloud, 1, 0);
}

void GreenFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    if (shot.kind == 6) {
        // The burst throws a fallen player away from its centre.
        int a = AngleToPoint(WholePixels(shot.x), WholePixels(shot.y), WholePixels(p.x), WholePixels(p.y));
        int burst = SpawnHitBurstBetween(PointOf(p), PointOf(shot), a);
        if (PlayerIsDown(p)) {
            FaceShot(p, shot);
            p.bounced = 1;
            p.dx = 2 * CosTable[a];
            p.dy = 2 * NegSinTable[a];
        }
        PlaySoundEffect(SoundHit01);
        BlurAtEffect(burst);
        return;
    }
    SparkAndSound(p, shot);
    if (p.state == PlayerStateHurt) {
        p.muteki = 24;
        p.dx = -3 * FaceShot(p, shot);
    } else if (PlayerIsDown(p)) {
        p.dx = -1.5f * FaceShot(p, shot);
    }
}
