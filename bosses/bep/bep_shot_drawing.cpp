// The stage-3 boss's shot pictures: red slashes and bolts with fading copies along their path, the
// orb's two rings of crackling lightning cut off at the arena floor, and one glowing ball with a
// beating pulse for the beacons, the trail pieces and the volleys. The pillars, the blast, the
// lunge, the finishing cut and the ring strike show only through the effects they spawned.
#include <cmath>
#include "bosses/bep/bep_shots.h"
#include "bosses/boss_shot_drawing.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr int Trail = 4, TrailStride = 4;
constexpr int NearScreenMargin = 64;
constexpr int OrbCrackle = 16;   // how far the lightning rings' points jump

// Turned by the spin angle the shot keeps.
static void Sprite(float x, float y, double scale, int angle, const ImageCell& image)
{
    DrawBossShotSprite(x, y, scale, ShotSpinRadians(angle), image);
}

static bool NearScreen(const ShotRecord& shot)
{
    return IsNearScreen((int)shot.y, (int)shot.x, NearScreenMargin) != 0;
}

// Copies along the shot's recent path, each once the shot is old enough to have left it.
static void PathCopies(const ShotRecord& shot, const ImageCell& image, double scale, int mode, const int* alphas)
{
    for (int j = 0; j < Trail; j++) {
        if (shot.age < j + 1) continue;
        int h = TrailStride * j;
        SetBlendMode(mode, alphas[j]);
        Sprite(shot.xHistory[h], shot.yHistory[h], scale, shot.angleHistory[h], image);
    }
}

static const int FaintCopies[Trail] = {64, 48, 32, 16};
static const int BoltCopies[Trail] = {96, 72, 48, 24};

static void DrawSlash(const ShotRecord& shot)
{
    if (!NearScreen(shot)) return;
    const ImageCell& slash = BossShotCell(Sheet_e_ef_14, 0);
    SetDrawTint(255, 0, 0);
    PathCopies(shot, slash, 1.0, BlendAdd, FaintCopies);
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendNone, 255);
    Sprite(shot.x, shot.y, 1.0, shot.angle, slash);
}

static void DrawBolt(const ShotRecord& shot)
{
    const ImageCell& bolt = BossShotCell(Sheet_e_ef_75, shot.work == 1 ? 1 : 0);
    SetDrawTint(255, 0, 0);
    PathCopies(shot, bolt, 1.0, BlendAlpha, BoltCopies);
    if (BossShotFlicker() == 1) SetDrawTint(255, 128, 128);
    else SetDrawTint(255, 255, 255);
    SetBlendMode(BlendNone, 255);
    Sprite(shot.x, shot.y, 1.0, shot.angle, bolt);
    SetDrawTint(255, 255, 255);
}

constexpr int FloorY = 478;
constexpr float OrbFlashTime = 16, OrbCollapseFrom = 1188, OrbLifeEnd = 1200;

static void DrawOrb(const ShotRecord& shot)
{
    float t = ShotSmoothAge(shot.age);
    if (t < OrbFlashTime) {
        SetDrawTint(255, 0, 0);
        SetBlendMode(BlendAdd, (int)((OrbFlashTime - t) * 10));
        Sprite(shot.x, shot.y, 0.2 + 0.2 * t, shot.angle, BossShotCell(Sheet_e_ef_52, 0));
        SetDrawTint(255, 255, 255);
    }
    float half = (float)(shot.width / 2);
    float r = half - 48 > 0 ? half - 48 : 0;
    int alpha = 224;
    if (t >= OrbCollapseFrom) {
        alpha = (int)((OrbLifeEnd - t) * 204 / 12);
        r += (t - OrbLifeEnd + 12) * 80 / 12;
    }
    SetBlendMode(BlendAdd, alpha > 0 ? alpha : 0);
    int floor = FloorY - WholePixels(CameraY);
    ClipAboveScreenRow(floor);
    int phase = (int)(16 * t) % 720;
    float cy = shot.y + (float)GetScreenShakeOffset();
    SetDrawTint(255, 128, 16);
    DrawJitterStrip(shot.x, cy, r, half + 32, phase, 1, BossShotCell(Sheet_e_ef_26, 0), 1, OrbCrackle);
    SetDrawTint(255, 255, 255);
    DrawJitterStrip(shot.x, cy, r + 8, half + 56, phase, 1, BossShotCell(Sheet_e_ef_68, 0), 1, OrbCrackle);
    ClipToWholeScreen();
}

// The glowing ball: body, core, a spinning spark and the pulse that beats every four ticks. The
// volleys draw every layer from their own cell.
struct BallLook {
    int bodyCell, coreCell, sparkCell;
    float k;
};

static void DrawBall(const ShotRecord& shot, const BallLook& look)
{
    float t = ShotSmoothAge(shot.age);
    int b = BossShotFlicker();
    double scale = (0.85 + 0.05 * b) * look.k;
    SetBlendMode(BlendAlpha, 160);
    Sprite(shot.x, shot.y, scale, shot.angle, BossShotCell(Sheet_e_ef_49, look.bodyCell));
    SetBlendMode(BlendAdd, 128);
    Sprite(shot.x, shot.y, scale, shot.angle, BossShotCell(Sheet_e_ef_49, look.coreCell));
    SetBlendMode(BlendAdd, 224);
    Sprite(shot.x, shot.y, 1.0 + 0.15 * b, shot.work, BossShotCell(Sheet_e_ef_50, look.sparkCell));
    float beat = fmodf(t, 4);
    SetBlendMode(BlendAdd, (int)((4 - beat) * 16));
    Sprite(shot.x, shot.y, (0.85 + 0.1 * beat + 0.05 * b) * look.k, shot.angle,
           BossShotCell(Sheet_e_ef_49, look.coreCell));
}

// A waiting trail piece or volley: only its small spark.
static void DrawSpark(const ShotRecord& shot, int cell)
{
    SetBlendMode(BlendAdd, 224);
    Sprite(shot.x, shot.y, 0.2 + 0.15 * BossShotFlicker(), shot.work, BossShotCell(Sheet_e_ef_50, cell));
}

static void DrawBeacon(const ShotRecord& shot)
{
    if (!NearScreen(shot)) return;
    float k = shot.active == BepShotWaiting ? (8 - ShotSmoothAge(shot.age)) / 8 : 1;
    DrawBall(shot, BallLook{1, 0, 1, k});
}

static void DrawTrail(const ShotRecord& shot)
{
    if (shot.active == BepShotSpinning || !NearScreen(shot)) return;
    if (shot.active == BepShotWaiting) {
        DrawSpark(shot, 1);
        return;
    }
    float k = (float)shot.width / 80;
    if (shot.active == BepShotEnding) k *= (8 - ShotSmoothAge(shot.age)) / 8;
    DrawBall(shot, BallLook{1, 0, 1, k});
}

static void DrawVolley(const ShotRecord& shot)
{
    if (!NearScreen(shot)) return;
    int c = shot.param > BepLastVolleyOfTheLunge ? 1 : 0;
    if (shot.active == BepShotWaiting) {
        DrawSpark(shot, c);
        return;
    }
    float k = (float)shot.width / 80;
    if (shot.active == BepShotEnding) k *= (12 - ShotSmoothAge(shot.age)) / 12;
    DrawBall(shot, BallLook{c, c, c, k});
}

static void DrawEmitterBolt(const ShotRecord& shot)
{
    if (shot.active == BepShotWaiting || !NearScreen(shot)) return;
    float t = ShotSmoothAge(shot.age);
    int b = BossShotFlicker();
    double scale = 1.0 + 0.05 * b;
    const ImageCell& body = BossShotCell(Sheet_e_ef_49, 3);
    PathCopies(shot, body, scale, BlendAdd, FaintCopies);
    SetBlendMode(BlendAlpha, 160);
    Sprite(shot.x, shot.y, scale, shot.angle, body);
    SetBlendMode(BlendAdd, 128);
    Sprite(shot.x, shot.y, scale, shot.angle, BossShotCell(Sheet_e_ef_49, 2));
    Sprite(shot.x, shot.y, 1.75 + 0.2 * b, shot.work, BossShotCell(Sheet_e_ef_50, 3));
    Sprite(shot.x, shot.y, 1.5 + 0.2 * b, shot.work, BossShotCell(Sheet_e_ef_50, 2));
    float beat = fmodf(t, 4);
    SetBlendMode(BlendAdd, (int)((4 - beat) * 16));
    Sprite(shot.x, shot.y, 1.0 + 0.1 * beat + 0.05 * b, shot.angle, body);
}

void BossBepShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    switch (shot.kind) {
    case BepActionStepSlash:
    case BepActionHeavySlash: DrawSlash(shot); break;
    case BepActionOrb:
        if (IsBepOrb(shot)) DrawOrb(shot);
        break;
    case BepActionBolts: DrawBolt(shot); break;
    case BepActionBeacons: DrawBeacon(shot); break;
    case BepActionSpinners: DrawTrail(shot); break;
    case BepActionFinisher: DrawEmitterBolt(shot); break;
    case BepActionVolley: DrawVolley(shot); break;
    default: break;
    }
}
