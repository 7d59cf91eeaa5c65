// The stage-5 boss's shot pictures: glowing orbs with a blue halo for the star points, spirals and
// sparks, the rays of the star points and the lasers drawn with the animated beam texture, and
// the pillar's column. The blade, the aura, the fans, the body blow, the crash, the star's core
// and the ray pieces show only through the effects they spawn or the rays they carry.
#include "bosses/zor/zor_shots.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr int PillarMargin = 64, SparkMargin = 48;
constexpr int BeamCells = 4;

static const ImageCell& Orb()
{
    return SpriteSheetTable[Sheet_e_ef_100][0];
}

// The beam texture steps through its four cells and mirrors every eighth tick.
static const ImageCell& BeamCell(const ShotRecord& shot)
{
    return SpriteSheetTable[Sheet_e_ef_101][(shot.age / 2) % BeamCells];
}

static int BeamMirrored(const ShotRecord& shot)
{
    return (shot.age / 8) % 2;
}

static void Sprite(const ShotRecord& shot, double scale, int angle, const ImageCell& image, float below = 0)
{
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y + below);
    DrawImageRotated(at.x, at.y, scale, ShotSpinRadians(angle), image.handle, 1, 0);
}

static int Clamped(int alpha)
{
    return alpha < 0 ? 0 : alpha > 255 ? 255 : alpha;
}

// An orb and its blue halo, which turns by the spin times the record so no two turn alike.
static void OrbWithHalo(const ShotRecord& shot, double scale, int haloAlpha)
{
    SetBlendMode(BlendAdd, 255);
    Sprite(shot, scale, shot.param, Orb());
    SetDrawTint(0, 0, 255);
    SetBlendMode(BlendAdd, haloAlpha);
    Sprite(shot, 1.5, WrapHalfDegree(shot.param * shot.recordIndex), Orb());
    SetDrawTint(255, 255, 255);
}

constexpr float PillarCellBelow = 32;

static void DrawPillar(const ShotRecord& shot)
{
    if (shot.active != ActiveHitting || !IsNearScreen((int)shot.y, (int)shot.x, PillarMargin)) return;
    SetBlendMode(BlendAlpha, 255);
    Sprite(shot, 1.0, 0, SpriteSheetTable[Sheet_e_ef_110][(shot.age / 2) % BeamCells], PillarCellBelow);
}

constexpr float RayWidths[] = {96, 108};
constexpr int FadingRayLength = 700;
constexpr float FadeTicks = 16;

static void Ray(const ShotRecord& shot, float length, float width)
{
    int angle = ZorRayAngle(shot);
    float y = shot.y + (float)GetScreenShakeOffset();
    DrawBeamBetween(shot.x, y, shot.x + length * CosTable[angle], y + length * NegSinTable[angle], width, angle,
                    BeamCell(shot), BeamMirrored(shot));
}

static void DrawStarShot(const ShotRecord& shot)
{
    if (shot.active == ZorStarCorePhase || IsZorRayPiece(shot)) return;
    if (shot.active == ZorPointFading) {
        float t = ShotSmoothAge(shot.age);
        float width = (FadeTicks - t) * 6;
        SetBlendMode(BlendAdd, Clamped((16 - shot.age) * 255 / 16));
        Ray(shot, FadingRayLength, width > 0 ? width : 0);
        return;
    }
    OrbWithHalo(shot, 1.0, 48);
    SetBlendMode(BlendAdd, 255);
    float length = (float)ZorRayLength(shot.age);
    for (float width : RayWidths) Ray(shot, length, width);
}

static void DrawSpark(const ShotRecord& shot)
{
    if (!IsNearScreen((int)shot.y, (int)shot.x, SparkMargin)) return;
    // A blade's spark grows in over its first twelve ticks.
    float e = shot.work == ZorSparkBlade && shot.age < 12 ? ShotSmoothAge(shot.age) / 12 : 1;
    SetBlendMode(BlendAdd, (int)((float)(((shot.age / 2) % 2) * 80 + 128) * e));
    Sprite(shot, 1.5 - e, shot.param, Orb());
    SetBlendMode(BlendAdd, (int)(48 * e));
    Sprite(shot, (shot.age % 4) * 0.1 + 0.6 + (1 - e), 0, Orb());
}

constexpr float LaserLength = 1600, WarningThickness = 8, BeamThickness = 80, LaserFadeEnd = 128;
constexpr int32_t LaserWarns = 48, LaserBurnsUntil = 111;

static void DrawEmitter(const ShotRecord& shot)
{
    if (shot.active != ZorLaserEmitter) return;
    float h = WarningThickness;
    if (shot.age > LaserBurnsUntil) h = (LaserFadeEnd - ShotSmoothAge(shot.age)) * 5;
    else if (shot.age >= LaserWarns) h = BeamThickness;
    if (h < 0) h = 0;
    float y = shot.y + (float)GetScreenShakeOffset();
    SetBlendMode(BlendAdd, 255);
    DrawRotatedQuad(shot.angle, BeamCell(shot), shot.x, y, LaserLength, h, BeamMirrored(shot), 1);
    DrawRotatedQuad(shot.angle, BeamCell(shot), shot.x, y, LaserLength, h * 1.2f, BeamMirrored(shot), 1);
}

void BossZorShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    switch (shot.kind) {
    case ZorActionRisingCut: DrawPillar(shot); break;
    case ZorActionStar: DrawStarShot(shot); break;
    case ZorActionSpiral: OrbWithHalo(shot, 0.8, 64); break;
    case ZorActionSparks: DrawSpark(shot); break;
    case ZorActionLaser: DrawEmitter(shot); break;
    default: break;
    }
}
