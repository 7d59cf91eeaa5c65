// The white fuzzball's shots: the body of its lunge (kind 6), and the hazard shots the stage's
// gimmicks fire under its type (kinds 8 to 13): trap bites, spear thrusts, the rolling boulder,
// the debris of the wildfires and the wave band of the magma.
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum WhiteFuzzballShotKind : uint8_t {
    ShotBody = 6,
    ShotTrapBite = 8,
    ShotSpears = 10,
    ShotBoulder = 11,
    ShotDebris = 12,
    ShotWaveBand = 13,
};

constexpr uint8_t BoulderWaits = 2;        // held by its gimmick until released
constexpr int WaitingBoulderTrait = 9;
constexpr int BoulderRollFrom = 16;
constexpr int BoulderRumblePeriod = 30;
constexpr int BoulderBelowMap = 128;
constexpr int DebrisLife = 25;
constexpr int DebrisSheet = 95;            // "e_ef_19"
constexpr int BoulderLayer = 6;            // the stage's background layer that pictures the boulder

static void InitBoulder(ShotRecord& shot, int gimmick)
{
    // The pattern names the firing gimmick; a bad one is not touched.
    bool known = gimmick >= 0 && gimmick < GimmickCapacity;
    if (known && GimmickTable[gimmick].link == WaitingBoulderTrait) shot.active = BoulderWaits;
    PlaySoundEffect(SoundAct01);
    shot.pointHit = 1;
    shot.piercing = 1;
    shot.falling = 1;
    shot.param = 0;
    if (known) GimmickTable[gimmick].param = (int16_t)shot.recordIndex;
}

static void InitDebris(ShotRecord& shot)
{
    shot.piercing = 1;
    shot.vy = -0.5f - 0.01f * (float)RandomInt(16);
    shot.vx = 0.01f * (float)RandomInt(16) - 0.08f;
    // The fires burn higher in the white fairy's and the black fuzzball's special states.
    if (SpecialStateIs(SpecialKindWhiteFairy) || SpecialStateIs(SpecialKindBlackFuzzball)) {
        shot.vx *= 2;
        shot.vy *= 2.5f;
    }
    shot.x += (float)(RandomInt(16) - 8);
    shot.y -= (float)RandomInt(8);
    shot.param = (int16_t)RandomInt(1);
    shot.work = (int16_t)RandomInt(8);
}

void WhiteFuzzballShotInit(ShotRecord& shot, int pattern)
{
    if (shot.kind == ShotBody) {
        // Both the harmless shot and the bite stop the lunge where it is.
        EnemyRecord* shooter = EnemyShotShooter(shot);
        if (shooter) shooter->E_DX = shooter->E_DY = 0;
        if (!shot.harmless) PlaySoundEffect(SoundAct12);
        return;
    }
    if (shot.kind < ShotTrapBite || shot.kind > ShotWaveBand) return;
    shot.spawnFrame = (uint8_t)pattern;   // the firing gimmick
    switch (shot.kind) {
    case ShotTrapBite: PlaySoundEffect(SoundAct01); break;
    case ShotSpears: shot.piercing = 1; break;
    case ShotBoulder: InitBoulder(shot, pattern); break;
    case ShotDebris: InitDebris(shot); break;
    default: break;
    }
}

static int GroundLineType(const ShotRecord& shot)
{
    return shot.groundLine < CurrentLineCount() ? CurrentArea()->lines[shot.groundLine].TYPE : (int)LineNone;
}

// The boulder falls, then rolls down slopes ever faster, rumbling as it goes.
static void MoveBoulder(ShotRecord& shot)
{
    if (shot.active == BoulderWaits) return;
    if (shot.falling) {
        shot.vy += IsSlowed() ? 0.028f : 0.112f;
    } else {
        shot.vy = 0;
        int type = GroundLineType(shot);
        if (type == LineDown || type == LineUp) {
            if (shot.age >= BoulderRollFrom) {
                int gather = (shot.age - BoulderRollFrom) / 8;
                float speed = 0.25f * (float)(1 + (gather < 7 ? gather : 7));
                shot.vx = type == LineDown ? speed : -speed;
            }
            if (IsTick() && shot.age % BoulderRumblePeriod == 1) PlaySoundEffect(SoundAct11);
        }
    }
    FlyEnemyShotStraight(shot);
    if (shot.y >= (float)(MapHeight + BoulderBelowMap)) shot.active = 0;
}

static void MoveDebris(ShotRecord& shot)
{
    if (IsTick() && (shot.age == 10 || shot.age == 20 || shot.age == 24)) {
        int param = 48 + RandomInt(12);
        SpawnMovingBackEffect(180, shot.x, shot.y + 8, -shot.vy, EffectShotTrail, 24, 1, param, RandomInt(255));
    }
    if (shot.age >= DebrisLife) {
        shot.active = 0;
        return;
    }
    FlyEnemyShotStraight(shot);
}

bool WhiteFuzzballShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case ShotTrapBite:
        if (shot.age >= 3) shot.active = 0;
        break;
    case ShotSpears:
        // The tutorial's spears stay out long enough to be seen.
        if (shot.age >= (StageNumber == 0 ? 121 : 3)) shot.active = 0;
        break;
    case ShotBoulder: MoveBoulder(shot); break;
    case ShotDebris: MoveDebris(shot); break;
    case ShotWaveBand:
        shot.x = CameraX + 400;
        if (shot.age >= 8) shot.active = 0;
        break;
    default: break;
    }
    return true;
}

// Facing the shot: left when the player stands right of it.
static void FaceShotStrictly(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = p.x > shot.x ? 1 : 0;
}

static void BoulderHit(PlayerRecord& p, const ShotRecord& shot)
{
    // The boulder throws a fallen player back over itself.
    int a = 244 - 128 * p.facing;
    if (PlayerIsDown(p)) {
        FaceShotStrictly(p, shot);
        a = 244 - 128 * p.facing;
        p.dx = -1.75f * (float)(1 - 2 * p.facing);
        p.dy = -2.25f;
    } else {
        p.muteki = 48;
    }
    SparkBetweenPlayerAndShot(p, shot);
    BlurAtEffect(SpawnHitBurstBetween(PointOf(p), PointOf(shot), a));
    PlaySoundEffect(SoundHit01);
}

static void ShotMotes(float x1, float y1, float x2, float y2)
{
    int r = RandomInt(20);
    int param = 24 + RandomInt(4);
    SpawnMovingFrontEffect(170 + r, x1, y1, 0.2f, EffectShotHitMote, 25, param, r - 10);
    param = 24 + RandomInt(4);
    SpawnMovingFrontEffect(170 + r, x2, y2, 0.2f, EffectShotHitMote, 25, param, r - 10);
}

static void DebrisHit(PlayerRecord& p, const ShotRecord& shot)
{
    p.facing = shot.x > p.x ? 0 : 1;
    float x = p.x + 6 - 12 * (float)p.facing, y = p.y - 24;
    ShotMotes(x, y, x, y);
    float away = p.facing == 1 ? 1.0f : -1.0f;
    if (PlayerIsDown(p)) {
        p.knockKind = 4;
        SpawnImpactRingBetween(PointOf(p), PointOf(shot));
        p.dx = 2 * away;
        p.stun = 12;
        ScreenShakeCounter = 48;
    } else if (p.state == PlayerStateHurt) {
        p.dx = 0.5f * away;
        p.muteki = 3;
    } else {
        p.muteki = 8;
    }
    PlaySoundEffect(SoundDamage);
}

// The wave band splashes around the player; a defeat by it is the drowning in the magma's wave.
static void WaveBandHit(PlayerRecord& p, const ShotRecord& shot)
{
    int r = RandomInt(20);
    float m = (p.y + shot.y) / 2;
    int param = 24 + RandomInt(4);
    float x = p.x - (float)RandomInt(24);
    float y = m + 12 - (float)RandomInt(48);
    SpawnMovingFrontEffect(170 + r, x, y, 0.2f, EffectShotHitMote, 25, param, r - 10);
    param = 24 + RandomInt(4);
    x = p.x + (float)RandomInt(24);
    y = m + 12 - (float)RandomInt(48);
    SpawnMovingFrontEffect(170 + r, x, y, 0.2f, EffectShotHitMote, 25, param, r - 10);
    if (PlayerIsDown(p)) {
        FaceShotStrictly(p, shot);
        p.dx = 0.2f * (float)RandomInt(10) - 1;
        p.dy = -2.25f;
        p.bounced = 1;
        BlurAtEffect(SparkBetweenPlayerAndShot(p, shot));
    }
    p.stun /= 2;
    p.muteki = 8;
    p.defeatCause = 2;
    PlaySoundEffect(SoundDamage);
}

void WhiteFuzzballShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case ShotBoulder: BoulderHit(p, shot); break;
    case ShotDebris: DebrisHit(p, shot); break;
    case ShotWaveBand: WaveBandHit(p, shot); break;
    default:
        SparkBetweenPlayerAndShot(p, shot);
        PlaySoundEffect(SoundDamage);
        break;
    }
}

// ---- Drawing --------------------------------------------------------------------------------

static void DrawBoulder(const ShotRecord& shot)
{
    if (shot.active != 1 || !IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), 160)) return;
    SetBlendMode(BlendNone, 255);
    // About one turn per 400 px rolled.
    double spin = (double)(WholePixels(shot.x + 1000) % 400) * 0.01570796;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    DrawImageRotated(at.x, at.y, 1.0, spin, BackgroundLayers[BoulderLayer].handle, 1, 0);
}

static void DrawDebris(const ShotRecord& shot)
{
    if (shot.active != 1 || !IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), 100)) return;
    float t = ShotSmoothAge(shot.age);
    int alpha = (int)ShotPuffAlpha(t, 224, 224);
    if (alpha <= 0) return;
    SetBlendMode(BlendAdd, alpha);
    int cell = shot.age % DebrisLife;
    double scale = 1.5 + 0.05 * shot.work + 0.01 * t;
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    DrawImageRotated(at.x, at.y, scale, 0.0, SheetImage(DebrisSheet, cell), 1, shot.param == 1);
    SetBlendMode(BlendNone, 255);
}

void WhiteFuzzballShotDraw(ShotRecord& shot)
{
    if (shot.kind == ShotBoulder) DrawBoulder(shot);
    else if (shot.kind == ShotDebris) DrawDebris(shot);
}

constexpr int BoulderNearSquared = 160000;  // within 400 px the boulder's landing shakes harder

// The boulder's first landing slows it and shakes the screen, harder near the player.
static void LandBoulder(ShotRecord& shot)
{
    shot.active = ActiveHitting;
    if (shot.param != 0) return;
    shot.age = 0;
    shot.vx *= shot.falling ? 0.5f : 0.2f;
    PlaySoundEffect(SoundAct10);
    int64_t dx = (int64_t)WholePixels(shot.x) - WholePixels(Player.x);
    int64_t dy = (int64_t)WholePixels(shot.y) - WholePixels(Player.y);
    int shake = dx * dx + dy * dy < BoulderNearSquared ? 20 : 10;
    if (ScreenShakeCounter < shake) ScreenShakeCounter = shake;
    shot.param = 1;
}

void WhiteFuzzballShotTerrain(ShotRecord& shot, float, float)
{
    if (shot.kind == ShotBoulder) LandBoulder(shot);
}

bool WhiteFuzzballShotIsBoulder(const ShotRecord& shot)
{
    return shot.kind == ShotBoulder;
}
