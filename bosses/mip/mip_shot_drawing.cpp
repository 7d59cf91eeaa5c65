// The stage-0 boss's shot pictures: red streaks with fading after-images for the flying shots, and
// the turning stack of rings of the seal. Blasts, mines and the beam show only through their effects.
#include "bosses/mip/mip.h"
#include "core/resources.h"
#include "core/sprite_sheets.h"
#include "enemies/enemy_shot_drawing.h"
#include "enemies/enemy_shots.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"

// Copy j of the trail is drawn from history slot 4*j, so the four copies sit at slots 0, 4, 8 and
// 12, each fainter than the one before.
constexpr int AfterImages = 4, AfterImageStride = 4;
static const int AfterImageAlpha[AfterImages] = {64, 48, 32, 16};
constexpr int NearScreenMargin = 18;

static void Streak(float x, float y, int angle, int shake)
{
    // Shot and camera are each rounded to whole pixels before the subtraction, and the shake moves
    // the picture up or down only.
    ShotScreenPoint at{WholePixels(x) - WholePixels(CameraX), WholePixels(y) - WholePixels(CameraY) + shake};
    DrawImageRotated(at.x, at.y, 1.0, ShotSpinRadians(angle), SpriteSheetTable[Sheet_e_ef_14][0].handle, 1, 0);
}

// Additive red copies along the shot's recent path, each once the shot is old enough to have one.
static void AfterImageTrail(const ShotRecord& shot, int shake)
{
    // The red tint is set once for all copies; inside the loop only the additive alpha changes.
    SetDrawTint(255, 0, 0);
    for (int j = 0; j < AfterImages; j++) {
        // A copy needs an age of at least j + 1: at age 1 only the copy from slot 0 is drawn, and
        // from age 4 on all four are.
        if (shot.age < j + 1) continue;
        int h = AfterImageStride * j;
        SetBlendMode(BlendAdd, AfterImageAlpha[j]);
        Streak(shot.xHistory[h], shot.yHistory[h], shot.angleHistory[h], shake);
    }
}

static void DrawFlyingShot(const ShotRecord& shot, int shake)
{
    // A shot beyond the margin around the screen draws nothing, its trail included.
    if (!IsNearScreen((int)shot.y, (int)shot.x, NearScreenMargin)) return;
    AfterImageTrail(shot, shake);
    // The trail leaves a red tint and an additive blend behind, so both are reset before the head
    // is drawn opaque.
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendNone, 255);
    Streak(shot.x, shot.y, shot.angle, shake);
}

static void DrawBurstingShot(const ShotRecord& shot, int shake)
{
    // Only a bursting shot still in its harmless flight is drawn; once it has become a hitting
    // blast it has no picture here.
    if (shot.active != ActiveFading) return;
    AfterImageTrail(shot, shake);
    // RealFrameCount / 2 changes parity every two frames, so the head blinks pink on frames 2–3,
    // 6–7 and so on.
    if ((RealFrameCount / 2) % 2 == 1) SetDrawTint(255, 128, 128);
    else SetDrawTint(255, 255, 255);
    SetBlendMode(BlendNone, 255);
    Streak(shot.x, shot.y, shot.angle, shake);
    // Leaves the tint white for whatever is drawn next.
    SetDrawTint(255, 255, 255);
}

constexpr int SealTilt = 240, SealFlatTilt = 120;

static void Ring(const ShotRecord& shot, int shake, int sheet, int size, int tilt, int spin, int turn)
{
    // Folds any spin, negative ones included, into 0..719: a spin of -10 becomes 710.
    int wrapped = (spin % 720 + 720) % 720;
    DrawProjectedSquare(shot.x, shot.y, shake, (float)size, turn, tilt, wrapped, 0, 0, SpriteSheetTable[sheet][0]);
}

// Only the middle of the seal's three hit areas carries the picture, and only while it hurts.
static void DrawSeal(const ShotRecord& shot, int shake)
{
    if (shot.param != 1 || shot.active != ActiveHitting) return;
    float w = (float)shot.width + 24;
    float t = ShotSmoothAge(shot.age);
    // The shot's angle mirrored into 0..719 and used as the turn of every ring: an angle of 100
    // gives 620, and 0 stays 0.
    int d = (720 - shot.angle % 720) % 720;
    // The back layers turn one way as the smoothed age grows and the fore layers turn the other;
    // at t = 0 back is 6400 and fore is 0, and Ring folds both.
    int back = (int)((400 - t) * 16), fore = (int)(24 * t);
    SetDrawTint(255, 0, 0);
    SetBlendMode(BlendAdd, 255);
    // Two red additive rings at one and a half times the width, one tilted flatter than the rest.
    Ring(shot, shake, Sheet_e_ef_08, (int)(1.5f * w), SealFlatTilt, 0, d);
    Ring(shot, shake, Sheet_e_ef_08, (int)(1.5f * w), SealTilt, 0, d);
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendAlpha, 128);
    Ring(shot, shake, Sheet_e_ef_07, (int)(1.2f * w), SealTilt, back, d);
    Ring(shot, shake, Sheet_e_ef_06, (int)(1.2f * w), SealTilt, fore, d);
    SetBlendMode(BlendAdd, 255);
    Ring(shot, shake, Sheet_e_ef_07, (int)(0.6f * w), SealTilt, (int)((400 - t) * 32), d);
    Ring(shot, shake, Sheet_e_ef_06, (int)(0.6f * w), SealTilt, (int)(36 * t), d);
    Ring(shot, shake, Sheet_e_ef_05, (int)(1.1f * w), SealTilt, back, d);
    Ring(shot, shake, Sheet_e_ef_04, (int)(1.1f * w), SealTilt, fore, d);
    Ring(shot, shake, Sheet_e_ef_05, (int)w, SealTilt, back, d);
    Ring(shot, shake, Sheet_e_ef_04, (int)w, SealTilt, fore, d);
    // Every 16 ages a ring grows from nothing to 1.5w*15/12, about 1.9 times the width, while its
    // alpha falls from 255 at pulse 0 to 15 at pulse 15.
    int pulse = shot.age % 16;
    SetBlendMode(BlendAdd, (16 - pulse) * 255 / 16);
    int pulseSize = (int)(1.5f * w * (float)pulse / 12);
    Ring(shot, shake, Sheet_e_ef_07, pulseSize, SealTilt, back, d);
    Ring(shot, shake, Sheet_e_ef_06, pulseSize, SealTilt, fore, d);
}

void BossMipShotDraw(ShotRecord& shot)
{
    int shake = GetScreenShakeOffset();
    SetSamplingMode(SamplingBilinear);
    // Lunge, beam, mine and strike kinds fall to the default and draw nothing here.
    switch (shot.kind) {
    case MipActionFanLevel:
    case MipActionFanUp:
    case MipActionSatellite: DrawFlyingShot(shot, shake); break;
    case MipActionSeal:
    case MipActionSealDown: DrawSeal(shot, shake); break;
    case MipActionBurst:
    case MipActionBurstUp:
    case MipActionBurstDown:
    case MipActionDashShot: DrawBurstingShot(shot, shake); break;
    default: break;
    }
}
