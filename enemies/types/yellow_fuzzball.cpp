// The yellow fuzzball: it keeps to its post in a crackling aura, and when the player passes
// beneath it hops up and away, drops, and on landing throws a fan of six sparks.
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "render/layer_drawing.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int16_t GuardingFlash = -2;
constexpr int AuraPattern = 100;
constexpr int Easing = 48;
constexpr int PostRadiusSquared = 145;   // at its post within 12 px
constexpr int PostOffset = 16;           // the post is the placement's chip centre
constexpr int FanFrame = 6;
constexpr int FanShots = 6;
constexpr float HopFall = 0.1f;          // per frame; a quarter of it per slowed step
constexpr float HopFallCap = 4.0f;
constexpr int FanSlowAge = 4;
constexpr int FanLife = 48;
constexpr int SparkEffect = 75;

static const FuzzballActionRow YellowFuzzballRows[] = {
    // 6 attack 0: the fan, fired by the attack itself
    {150, 100, 24, 20, 0, 2, 1, 0, 4, 40, 40, 0, {6, 4, 4, 64, 2, 2, 180, 4, 6, 6}, 0},
    // 7 the aura
    {150, 100, 24, 20, 0, 2, 1, 0, 0, 80, 80, 0, {}, 0},
};
constexpr int YellowFuzzballRowCount = sizeof YellowFuzzballRows / sizeof YellowFuzzballRows[0];

void YellowFuzzballDefineActions(int32_t slot)
{
    DefineFuzzballActions(slot, YellowFuzzballRows, YellowFuzzballRowCount);
}

void YellowFuzzballDefineFrames(int32_t slot)
{
    DefineFuzzballFrames(slot, YellowFuzzballRows, YellowFuzzballRowCount);
}

// At its post it waits for the player below it; away from it, it flies back at speed 1.
static void KeepPost(EnemyRecord& e, float* targetX, float* targetY)
{
    int postX, postY;
    if (FuzzballHomePoint(e, &postX, &postY)) {
        postX += PostOffset;
        postY += PostOffset;
    }
    int x = WholePixels(e.E_X), y = WholePixels(e.E_Y);
    int64_t dx = (int64_t)postX - x, dy = (int64_t)postY - y;
    if (dx * dx + dy * dy < PostRadiusSquared) {
        float px = Player.x - e.E_X, py = Player.y - e.E_Y;
        if ((px < 0 ? -px : px) < 96 && py > -64 && py < 232) StartFuzzballAttack(e);
        return;
    }
    int heading = AngleToPoint(x, y, postX, postY);
    *targetX = CosTable[heading];
    *targetY = NegSinTable[heading];
}

void YellowFuzzballAct(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    e.onGroundLine = 0;
    float targetX = 0, targetY = 0;
    switch (e.state) {
    case EnemyStateSpawned:
        if (FuzzballLeavesSpawn(e)) e.param = 0;
        break;
    case EnemyStateGround:
        if (FuzzballSetsOff(e, false)) FireFuzzballCopyShot(e, AuraPattern);
        break;
    case EnemyStateMove:
    case EnemyStateAir:
        e.action = 2;
        KeepPost(e, &targetX, &targetY);
        break;
    default: break;
    }
    e.E_DX = ApproachValue(e.E_DX, targetX, Easing);
    e.E_DY = ApproachValue(e.E_DY, targetY, Easing);
    BobFuzzball(e);
    MoveFuzzball(e, false);
}

// The hop goes up and away from the player; a landing before frame 6 throws the fan at once.
void YellowFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    if (e.attackNumber != 0) return;
    if (IsTick() && e.frame == 0 && e.E_TIME == 1) {
        e.E_DX = (Player.x - e.E_X) / -480.0f;
        e.E_DY = -1.25f;
        FlashFuzzballStrike(e);
    }
    if (e.airborne) e.E_DY += IsSlowed() ? HopFall / 4 : HopFall;
    if (e.E_DY > HopFallCap) e.E_DY = HopFallCap;
    if (e.frame < FanFrame && !e.airborne) {
        e.E_DX = e.E_DY = 0;
        e.frame = FanFrame;
        e.E_TIME = 0;
        for (int p = 0; p < FanShots; p++) SpawnEnemyShot(e, p, 0);
    }
}

void YellowFuzzballShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == 6) {
        // Six sparks 30 degrees apart, the first 15 degrees above the right-hand flat.
        AimFuzzballShot(shot, 4.0f, 60 * pattern + 30);
        shot.piercing = 1;
        shot.pointHit = 1;
        PlaySoundEffect(SoundAct12);
        PlaySoundEffect(SoundShot10);
        return;
    }
    if (shot.kind != 7) return;
    shot.vx = shot.vy = 0;
    // Grazing the aura never marks the fuzzball.
    shot.unmarkedGraze = 1;
    shot.pointHit = 1;
    shot.angle = (uint16_t)RandomInt(719);
    PlaySoundEffect(SoundAct01);
}

// A crackle just outside the aura, while it is near enough to the screen to be seen.
static void SpawnAuraCrackle(const ShotRecord& shot)
{
    bool seen = shot.x + 8 > CameraX && shot.x - 8 < CameraX + 800 && shot.y + 8 > CameraY &&
                shot.y - 8 < CameraY + 450;
    if (!seen) return;
    int a = RandomInt(719);
    float x = shot.x - (float)(24 + RandomInt(16)) * CosTable[a];
    float y = shot.y - (float)(24 + RandomInt(16)) * NegSinTable[a];
    int param = 1000 * RandomInt(4);
    param += RandomInt(32) + 6120;
    SpawnBackEffect(0, x, y, SparkEffect, 16, param, a);
}

bool YellowFuzzballShotMove(ShotRecord& shot)
{
    if (shot.kind == 6) {
        if (IsTick() && shot.age == FanSlowAge) {
            shot.vx *= 0.03f;
            shot.vy *= 0.03f;
        }
        FlyFuzzballShot(shot);
        if (shot.age >= FanLife) shot.active = 0;
        return true;
    }
    const EnemyRecord* shooter = FuzzballShotShooter(shot);
    if (!shooter || !shooter->airborne || shooter->state == EnemyStateFree ||
        shooter->state >= EnemyStateKnockback) {
        shot.active = 0;
        return true;
    }
    shot.x = shooter->E_X;
    shot.y = shooter->E_Y;
    if (IsTick() && shot.age % 2 == 1) SpawnAuraCrackle(shot);
    return true;
}

// Both flicker every other step, turning a mirrored face; the aura spins wide and faint, each
// spark of the fan at a speed of its own.
void YellowFuzzballShotDraw(ShotRecord& shot)
{
    int flicker = (shot.age / 2) % 2;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    int spark = SheetImage(Sheet_e_ef_73, 0);
    if (shot.kind == 7) {
        SetBlendMode(BlendAdd, 16 + 64 * flicker);
        DrawImageRotated(at.x, at.y, 1.25, ShotSpinRadians((int)(531LL * shot.age % 720)), spark, 1, flicker);
    } else if (shot.kind == 6) {
        SetBlendMode(BlendAdd, 64 + 48 * flicker);
        DrawImageRotated(at.x, at.y, 0.75, ShotSpinRadians((int)(531LL * shot.recordIndex * shot.age % 720)), spark, 1, flicker);
    }
}

void YellowFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    int spark = SparkBetweenPlayerAndShot(p, shot);
    if (PlayerIsDown(p)) {
        float t = FaceShot(p, shot);
        p.stun = 24;
        p.dx = -t;
        p.dy = -2.5f;
    }
    for (int q = 0; q < HalfDegreeTurn; q += 180) {
        int a = q + RandomInt(179);
        float x = shot.x - (float)(24 + RandomInt(16)) * CosTable[a];
        float y = shot.y - (float)(24 + RandomInt(16)) * NegSinTable[a];
        int param = RandomInt(32);
        param += q % 360 == 0 ? 1000 * RandomInt(12) + 32120 : 1000 * RandomInt(8) + 24120;
        SpawnFrontEffect(0, x, y, EffectSpreadBurst, 16, param, a);
    }
    PlaySoundEffect(SoundHit01);
    BlurAtEffect(spark);
}
