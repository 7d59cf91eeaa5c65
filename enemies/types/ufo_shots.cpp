// The saucer's shots: the orb that charges at the saucer and flies at the player, the lance that
// waits where it was thrown and then lunges, and the bombs that fall under the saucer along the
// beam their carrier draws. In the boss fight only the shots of the colour the boss calls can be
// grazed to mark their saucer.
#include "bosses/bosses.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "enemies/types/ufo.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

constexpr uint8_t Flying = 1;
constexpr uint8_t Charging = 2;            // also the bomb carrier, which never hits
constexpr int OrbCharge = 18;
constexpr int LanceWait = 24;
constexpr float OrbSpeed = 2.0f;
constexpr float LanceSpeed = 3.0f;
constexpr float BombSpeed = 8.0f;
constexpr int StraightDown = 540;
constexpr int OrbLife = 90;
constexpr int LanceLife = 120;
constexpr int BombLife = 24;
constexpr int CarrierLife = 240;

static int AngleFromShot(const ShotRecord& shot, float x, float y)
{
    return AngleToPoint(WholePixels(shot.x), WholePixels(shot.y), WholePixels(x), WholePixels(y));
}

void UfoShotInit(ShotRecord& shot, int pattern)
{
    switch (shot.kind) {
    case UfoOrb: {
        int aim = AngleFromShot(shot, Player.x, Player.y);
        // The hover's fan: four half-degree steps about the aim, a little wider on hard.
        if (pattern != 0) aim = WrapHalfDegree(aim + (Difficulty == 1 ? 710 : 714) + 4 * pattern);
        shot.angle = (uint16_t)aim;
        shot.active = Charging;
        break;
    }
    case UfoLance:
        shot.piercing = 1;
        shot.param = (int16_t)pattern;
        shot.active = Charging;
        break;
    case UfoBomb:
        shot.param = pattern == UfoCarrier ? UfoCarrier : 0;
        if (pattern == UfoCarrier) shot.active = Charging;
        shot.speed = BombSpeed;
        shot.angle = StraightDown;
        shot.vx = BombSpeed * CosTable[StraightDown];
        shot.vy = BombSpeed * NegSinTable[StraightDown];
        break;
    default: break;
    }
}

// In the boss fight the boss calls one colour (its subPattern); the other saucers' shots give no mark.
static void MarkByBossCall(ShotRecord& shot, int colour)
{
    if (BOSS_BATTLETIME > 0) shot.unmarkedGraze = EnemyRecords[0].subPattern != colour ? 1 : 0;
}

static void Launch(ShotRecord& shot, float speed, int angle)
{
    shot.active = Flying;
    shot.age = 0;
    shot.speed = speed;
    shot.angle = (uint16_t)angle;
    shot.vx = speed * CosTable[angle];
    shot.vy = speed * NegSinTable[angle];
}

static void MoveOrb(ShotRecord& shot)
{
    MarkByBossCall(shot, 0);
    if (shot.active == Charging) {
        if (const EnemyRecord* saucer = EnemyShotShooter(shot)) {
            shot.x = saucer->E_X;
            shot.y = saucer->E_Y + 20;
        }
        if (shot.age < OrbCharge) return;
        Launch(shot, OrbSpeed, shot.angle % HalfDegreeTurn);
        PlaySoundEffect(SoundShot01);
    }
    // It slows a little after the launch, then speeds away.
    if (shot.age < 12) {
        shot.vx = Damped(shot.vx, 0.99f);
        shot.vy = Damped(shot.vy, 0.99f);
    } else if (shot.age <= 35) {
        shot.vx = Damped(shot.vx, 1.01f);
        shot.vy = Damped(shot.vy, 1.01f);
    }
    FlyEnemyShotStraight(shot);
    if (shot.age > OrbLife) shot.active = 0;
}

// The lances of one throw fan out: +60, -60, +90 and -90 half-degrees for patterns 1 to 4.
static int LanceTurn(int pattern)
{
    if (pattern <= 0) return 0;
    int p = pattern - 1;
    return (p % 2 == 0 ? 30 : -30) * (p / 2 + 2);
}

static void MoveLance(ShotRecord& shot)
{
    MarkByBossCall(shot, 1);
    if (shot.active == Charging) {
        if (shot.age < LanceWait) return;
        Launch(shot, LanceSpeed, WrapHalfDegree(AngleFromShot(shot, Player.x, Player.y) + LanceTurn(shot.param)));
        PlaySoundEffect(SoundShot00);
        PlaySoundEffect(SoundAct05);
    }
    FlyEnemyShotStraight(shot);
    if (shot.age > LanceLife) shot.active = 0;
}

// Bombs and their carrier stay under the saucer and end with it.
static void MoveBomb(ShotRecord& shot)
{
    MarkByBossCall(shot, 2);
    const EnemyRecord* saucer = EnemyShotShooter(shot);
    if (!saucer || saucer->state == EnemyStateFree || saucer->state >= EnemyStateKnockback) {
        shot.active = 0;
        return;
    }
    shot.x = saucer->E_X;
    FlyEnemyShotStraight(shot);
    if (shot.active == Charging) {
        if (IsTick() && shot.age % 2 == 1 && shot.age > 52 && shot.age < 232)
            SpawnFrontEffect(0, shot.x, shot.y, EffectUfoFlash, 8, RandomInt(719), 0);
        if (shot.age > CarrierLife) shot.active = 0;
    } else if (shot.age > BombLife) {
        shot.active = 0;
    }
}

bool UfoShotMove(ShotRecord& shot)
{
    switch (shot.kind) {
    case UfoOrb: MoveOrb(shot); break;
    case UfoLance: MoveLance(shot); break;
    case UfoBomb: MoveBomb(shot); break;
    default: break;
    }
    return true;
}

// ---- Drawing --------------------------------------------------------------------------------

constexpr int OrbMargin = 100;
constexpr int ChargeSheet = Sheet_e_ef_47;
constexpr int OrbSheet = Sheet_e_ef_45;
constexpr int LanceSheet = Sheet_e_ef_28;
constexpr int BeamSheet = Sheet_e_ef_55;

// The charge: a tinted glow that darkens the scene under a bright core, both shrinking onto the
// shot as it fills.
static void DrawCharge(const ShotRecord& shot, float t, int steps, int red, int green, int blue)
{
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double angle = ShotHeadingRadians(shot.angle);
    int image = SheetImage(ChargeSheet, 0);
    SetDrawTint(red, green, blue);
    SetBlendMode(BlendSubtract, (int)(t * 160 / (float)steps));
    DrawImageRotated(at.x, at.y, (steps - t) * 1.7 / steps, angle, image, 1, 0);
    SetBlendMode(BlendAdd, (int)(t * 255 / (float)steps));
    DrawImageRotated(at.x, at.y, (steps - t) * 1.5 / steps, angle, image, 1, 0);
    ResetTint();
}

static void DrawOrb(const ShotRecord& shot, float t)
{
    if (!IsNearScreen(WholePixels(shot.y), WholePixels(shot.x), OrbMargin)) return;
    if (shot.active == Charging) {
        DrawCharge(shot, t, OrbCharge, 255, 160, 0);
        return;
    }
    double angle = ShotHeadingRadians(shot.angle);
    int image = SheetImage(OrbSheet, 1);
    // After-images from the history, fainter further back, each once the orb has flown that long.
    static const int TrailAlpha[4] = {64, 48, 32, 16};
    for (int k = 0; k < 4; k++) {
        int i = 4 * k;
        if (shot.age < i / 4 + 1) continue;
        ShotScreenPoint at = ShotScreenPosition((float)shot.xHistory[i], (float)shot.yHistory[i]);
        SetBlendMode(BlendAlpha, TrailAlpha[k]);
        DrawImageRotated(at.x, at.y, 1.2, angle, image, 1, 0);
    }
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(at.x, at.y, 1.2, angle, image, 1, 0);
}

// The flying lance: a beam from its tail, which stretches with its flight, to just ahead of it,
// with a head at the tip; a dark pass under a bright, narrower one.
static void DrawLanceBeam(const ShotRecord& shot, float t, float width)
{
    float cx = CosTable[shot.angle % HalfDegreeTurn], sy = NegSinTable[shot.angle % HalfDegreeTurn];
    float shake = (float)GetScreenShakeOffset();
    float back = t * 3 * shot.speed, ahead = t + 24;
    float tipX = shot.x + cx * ahead, tipY = shot.y + sy * ahead + shake;
    ImageCell image = SheetCell(LanceSheet, 0);
    DrawBeamBetween(shot.x - cx * back, shot.y - sy * back + shake, tipX, tipY, width, shot.angle, image, 0);
    DrawRotatedQuad(shot.angle, image, tipX, tipY, width, width, 0, 1);
}

static void DrawLance(const ShotRecord& shot, float t)
{
    if (shot.active == Charging) {
        DrawCharge(shot, t, LanceWait, 0, 192, 255);
        return;
    }
    SetBlendMode(BlendSubtract, 224);
    DrawLanceBeam(shot, t, 18);
    SetBlendMode(BlendAdd, 255);
    DrawLanceBeam(shot, t, 12);
}

// The carrier's bar from under the saucer down to the carrier: a thin flickering guide while
// the run winds up, widening into the bombs' beam, narrowing again at its end.
static int BeamWidth(int32_t age, float t)
{
    if (age < 52) return 2;
    if (age < 60) return 2 + (int)(3.75f * (t - 48));
    if (age < 232) return 32;
    return (int)(4 * (CarrierLife - t));
}

static void DrawBeam(const ShotRecord& shot, float t)
{
    const EnemyRecord* saucer = EnemyShotShooter(shot);
    if (shot.active != Charging || shot.param != UfoCarrier || !saucer) return;
    float top = saucer->E_Y + 32, bottom = shot.y + 12;
    float y = (top + bottom) / 2;
    float halfLength = (float)(int)((bottom - top) / 2);
    float halfWidth = (float)BeamWidth(shot.age, t) / 2;
    // The texture wraps, so the scroll keeps only its part of one turn; never 0, which stops the repeat.
    int scroll = (int)((int64_t)80 * G_TIME % 1000) + 1000;
    ImageCell image = SheetCell(BeamSheet, 0);
    int shake = GetScreenShakeOffset();
    int guide = (RealFrameCount / 2) % 2 != 0 ? 128 : 96;
    SetBlendMode(BlendAlpha, shot.age < 52 ? guide : 224);
    DrawProjectedRect(saucer->E_X, y, shake, halfLength, halfWidth, StraightDown, 0, 1, 0, 0, scroll, image);
    SetBlendMode(BlendAdd, (shot.age % 4) * 24);
    DrawProjectedRect(saucer->E_X, y, shake, halfLength, halfWidth, StraightDown, 0, 1, 0, 0, scroll, image);
}

void UfoShotDraw(ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    switch (shot.kind) {
    case UfoOrb: DrawOrb(shot, t); break;
    case UfoLance: DrawLance(shot, t); break;
    case UfoBomb: DrawBeam(shot, t); break;
    default: break;
    }
}

void UfoShotHit(PlayerRecord& p, ShotRecord& shot)
{
    switch (shot.kind) {
    case 6: SparkAndSound(p, shot); break;
    case 7:
        if (PlayerIsHurt(p)) {
            p.facing = shot.vx > 0 ? 1 : 0;
            float push = PlayerIsDown(p) ? 1.5f : 3.0f;
            p.dx = p.facing == 1 ? push : -push;
        }
        if (p.muteki < 8) p.muteki = 8;
        SparkAndSound(p, shot);
        break;
    case 8:
        SpawnHitSparkBetween(PointOf(p), PointOf(shot), 1, 0);
        PlaySoundEffect(SoundDamage);
        break;
    default: break;
    }
}

// A bomb on the ground: the one still glowing fades, the others are gone.
void UfoShotTerrain(ShotRecord& shot, float, float)
{
    if (shot.kind == UfoBomb) shot.active = shot.param == 1 ? ActiveFading : 0;
}
