// The final form's shot pictures: a volley shot is a dark core under a bright one, a spark a
// streak printed dark then bright, fading over its last 12 ticks. The marker, the sweeps, the
// mines and the storm's shots show only through the boss's pull and the effects they spawn.
#include "bosses/final/final_shots.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

constexpr double VolleyScale = 0.6;
constexpr int SparkPivotX = 144, SparkPivotY = 48;
constexpr float SparkFade = 12.0f;

static const ImageCell& Cell(int sheet)
{
    return SpriteSheetTable[sheet][0];
}

// The volley's pulse: two frames dark, two bright, counted in quarter frames while slowed.
static int PulseBit(const ShotRecord& shot)
{
    int f = IsSlowed() ? 4 * shot.age + SlowMotionPhase : shot.age;
    return (f % 4) / 2;
}

static void DrawVolleyShot(const ShotRecord& shot)
{
    ShotScreenPoint at = ShotScreenPosition(shot.x, shot.y);
    double turn = ShotSpinRadians(shot.angle);
    int bit = PulseBit(shot);
    SetBlendMode(BlendMultiplyMasked, bit * 64 + 160);
    DrawImageRotated(at.x, at.y, VolleyScale, turn, Cell(Sheet_p_ef_46).handle, 1, 0);
    SetBlendMode(BlendAdd, (bit + 14) * 16);
    DrawImageRotated(at.x, at.y, VolleyScale, turn, Cell(Sheet_p_ef_45).handle, 1, 0);
}

static void DrawSpark(const ShotRecord& shot)
{
    double scale = 0.4 + 0.05 * shot.param;
    double turn = ShotSpinRadians(shot.angle);
    int y = WholePixels(shot.y) + GetScreenShakeOffset();
    int bright = ((shot.age / 2) % 2) * 15 + 240;
    float k = shot.active == FinalSparkFading ? SparkFade - ShotSmoothAge(shot.age) : SparkFade;
    if (k < 0) k = 0;
    const ImageCell& streak = Cell(Sheet_p_ef_49);
    SetBlendMode(BlendMultiplyMasked, (int)(k * 80 / SparkFade));
    DrawRectRotatedAtWorld(0, y, streak, WholePixels(shot.x), SparkPivotX, SparkPivotY, scale, turn);
    SetBlendMode(BlendAdd, (int)(k * (float)bright / SparkFade));
    DrawRectRotatedAtWorld(0, y, streak, WholePixels(shot.x), SparkPivotX, SparkPivotY, scale, turn);
}

void BossFinalShotDraw(ShotRecord& shot)
{
    SetSamplingMode(SamplingBilinear);
    switch (shot.kind) {
    case FinalActionVolley:
        if (!IsFinalMarker(shot)) DrawVolleyShot(shot);
        break;
    case FinalActionSpark: DrawSpark(shot); break;
    default: break;
    }
}
