// The motes: smoke puffs of "p_ef_30" in their colours, rising and falling sparks of light, the
// special states' weather and wisps, and the motes that swell and ebb with the moves.
#include <cmath>
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

int Min(int a, int b)
{
    return a < b ? a : b;
}

// The smoke motes share one cell run of "p_ef_30"; each type has its colour and growth.
void DrawSmokeMote(const EffectDraw& d, double grow, int red, int green, int blue)
{
    EffectTint(red, green, blue);
    // The cell steps once per two units of L: cell 0 at L = 24 and 23, cell 12 at L = 0. The scale
    // starts at 0.2, adds 0.01 per P, and grows by grow per unit of 24 - l.
    EffectSprite(d, EffectCell(Sheet_p_ef_30, (24 - d.L) / 2), d.P * 0.01 + 0.2 + (24 - d.l) * grow, TurnedBy(d.A));
    ResetEffectTint();
}

double DimSmokeAlpha(const EffectDraw& d)
{
    // The alpha rises as 8 * l to 64 at l = 8 and then holds, so the two branches meet.
    return d.L <= 8 ? 8 * d.l : 64;
}

void DrawRisingSpray(const EffectDraw& d, int blue)
{
    if (!EffectNear(d, 64)) return;
    // 16 * l meets the held 128 at l = 8. The scale is 0.01 * P + 0.5, shrunk by l / 24.
    EffectBlend(BlendAdd, d.L <= 8 ? 16 * d.l : 128);
    EffectTint(245, 204, blue);
    EffectSprite(d, EffectCell(Sheet_e_ef_39, 0), (d.P * 0.01 + 0.5) * d.l / 24, TurnedBy(d.A));
    ResetEffectTint();
}

// The weather of a special state: two pictures of "wheather_00" turning by param.
void DrawWeatherMote(const EffectDraw& d, double alpha)
{
    EffectBlend(BlendAdd, alpha);
    // P picks the cell by parity. Through (P / 2) * 360 it adds 360 to the turn when P / 2 is odd,
    // so P mod 4 gives four looks.
    EffectSprite(d, EffectCell(Sheet_wheather_00, d.P % 2), 2, TurnedBy((d.A + (d.P / 2) * 360) % 720));
}

// Two squares of the mote picture, the lower one larger and fainter.
void MoteSquares(const EffectDraw& d, int sheet, float y1, double alpha1, double half1, float y2, double alpha2,
                 double half2, int turn, int spin)
{
    ImageCell image = EffectCell(sheet, 0);
    EffectBlend(BlendAdd, alpha1);
    // Both squares share the turn, the tilt of 150 and the spin; only height, alpha and size
    // differ.
    EffectSquare(d, y1, (int)half1, turn, 150, spin, 1, 0, image);
    EffectBlend(BlendAdd, alpha2);
    EffectSquare(d, y2, (int)half2, turn, 150, spin, 1, 0, image);
}

}  // namespace

void EffectAttackMoteDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 16)) return;
    // In slow motion q counts four steps for each G_TIME, plus SlowMotionPhase. q % 4 steps the
    // peak through 160, 184, 208 and 232, scaled by l / 16.
    int q = SlowMotion > 0 ? G_TIME * 4 + SlowMotionPhase : G_TIME;
    EffectBlend(BlendAdd, d.l * (160 + 24 * (q % 4)) / 16);
    DrawRectRotatedAtWorld(0, (int)d.e->y + d.s, EffectCell(Sheet_p_ef_11, 1), (int)d.e->x, 16, 16, 0.8, TurnedBy(d.A));
}

void EffectOrbTrailDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 12)) return;
    // 12 * l reaches the held 96 at l = 8. Neighbouring records alternate between cells 0 and 1 by
    // i.
    EffectBlend(BlendAdd, d.L <= 8 ? 12 * d.l : 96);
    EffectSprite(d, EffectCell(Sheet_p_ef_11, d.i % 2), 0.75 * d.l / 16, TurnedBy(d.A));
}

void EffectMoveMoteDrawBack(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    EffectBlend(BlendAlpha, DimSmokeAlpha(d));
    DrawSmokeMote(d, 0.02, 255, 32, 0);
}

// In front the move's mote is drawn twice, alpha-blended and then added.
void EffectMoveMoteDrawFront(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    if (!EffectNear(d, 64)) return;
    ImageCell image = EffectCell(Sheet_p_ef_30, (24 - L) / 2);
    double scale = (24 - l) * 0.02 + d.P * 0.01 + 0.2;
    EffectTint(255, 24, 0);
    // The alpha-blended pass reaches 64 and the added pass 48, both at l = 8, so the colour is
    // laid down and then brightened.
    EffectBlend(BlendAlpha, L < 9 ? 8 * l : 64);
    EffectSprite(d, image, scale, TurnedBy(d.A));
    EffectBlend(BlendAdd, L < 9 ? 6 * l : 48);
    EffectSprite(d, image, scale, TurnedBy(d.A));
    ResetEffectTint();
}

void EffectRisingMoteDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    EffectBlend(BlendAlpha, DimSmokeAlpha(d));
    DrawSmokeMote(d, 0.005, 64, 8, 48);
}

void EffectGhostMoteDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    EffectBlend(BlendAlpha, DimSmokeAlpha(d));
    DrawSmokeMote(d, 0.005, 64, 12, 0);
}

void EffectShotTrailDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    if (!EffectNear(d, 96)) return;
    // The alpha has three phases. It rises as 24 * l to 192 at l = 8, holds through L = 16, then
    // follows (24 - l) * 24 from 192 at l = 16 to 0 at l = 24.
    EffectBlend(BlendAlpha, L > 16 ? (24 - l) * 24 : L > 8 ? 192 : 24 * l);
    DrawSmokeMote(d, 0.02, 24, 8, 4);
}

void EffectAttackPuffDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    // 13.5 * l reaches the held 108 at l = 8.
    EffectBlend(BlendAdd, d.L <= 8 ? 13.5 * d.l : 108);
    DrawSmokeMote(d, 0.02, 255, 32, 0);
}

// Drawn alike in both layers.
void EffectPuffDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    // The peak grows 24 per P from 8 and stops at 192: P = 7 gives 176, and P of 8 or more gives
    // 192.
    int a = 24 * d.P + 8 < 192 ? 24 * d.P + 8 : 192;
    EffectBlend(BlendAlpha, d.L <= 8 ? a * d.l / 8 : a);
    EffectTint(224, 224, 192);
    EffectSprite(d, EffectCell(Sheet_p_ef_30, SmokeMoteCell(d)), SmokeMoteScale(d), TurnedBy(d.A));
    ResetEffectTint();
}

void EffectRisingSprayDraw(const EffectDraw& d)
{
    DrawRisingSpray(d, 235);
}

void EffectGhostMoteSmallDraw(const EffectDraw& d)
{
    DrawRisingSpray(d, 204);
}

void EffectShotHitMoteDraw(const EffectDraw& d)
{
    int L = d.L;
    int P = d.P;
    if (!EffectNear(d, 64)) return;
    // 16 * l reaches the held 192 at l = 12. The cell runs from 0 at L = 25 to 24 at L = 1, and
    // the scale adds 0.02 per P.
    EffectBlend(BlendAdd, L < 13 ? 16 * d.l : 192);
    EffectSprite(d, EffectCell(Sheet_e_ef_19, (25 - L) % 25), (25 - d.l) * 0.01 + 0.5 + P * 0.02, TurnedBy(d.A),
                 P % 2 != 0);
}

void EffectFairyShotMoteDraw(const EffectDraw& d)
{
    int L = d.L;
    int P = d.P;
    if (!EffectNear(d, 64)) return;
    // The peak is 16 * P + 8, capped at 96: P = 5 gives 88, and P of 6 or more gives 96.
    int a = Min(16 * P + 8, 96);
    EffectBlend(BlendAdd, L <= 8 ? a * d.l / 8 : a);
    EffectSprite(d, EffectCell(Sheet_p_ef_30, (24 - L) / 2), P * 0.01 + 0.5 + (24 - d.l) * 0.02, TurnedBy(d.A));
}

void EffectJitterMoteDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // The grey dims with L, from 255 at L = 24 to 127 at L = 12.
    int c = 255 * L / 24;
    // The alpha rises to 160 at l = 12, holds through L = 24, then falls by 20 per unit to 0 at l
    // = 32. The scale grows from 1 at l = 32 to 1.64 at l = 0.
    EffectBlend(BlendAlpha, L >= 25 ? (32 - l) * 20 : L >= 13 ? 160 : 160 * l / 12);
    EffectTint(c, c, c);
    EffectSprite(d, EffectCell(Sheet_e_ef_82, d.P), (32 - l) * 0.02 + 1, TurnedBy(d.A));
    ResetEffectTint();
}

// They always point straight down the screen.
void EffectMoveMoteFrontDraw(const EffectDraw& d)
{
    EffectTint(255, 128, 128);
    DrawMovePhaseMote(d, MovePhaseScale(d, d.A, 0.5, 1.1), 3 * M_PI / 2);
}

void EffectSpecialWispDraw(const EffectDraw& d)
{
    int L = d.L;
    int P = d.P;
    double l = d.l;
    if (!EffectNear(d, 32)) return;
    // The peak is 160 to 191, set by P mod 32. It fades in until l = 36, holds through L = 160 and
    // falls to 0 at l = 180. The scale runs 0.4 to 0.526 by P mod 64.
    double c = P % 32 + 160;
    EffectBlend(BlendAdd, L < 37 ? c * l / 36 : L <= 160 ? c : c * (180 - l) / 20);
    EffectSprite(d, EffectCell(Sheet_e_ef_21, 0), (P % 64) * 0.002 + 0.4, ClockwiseBy(20 - d.A - P % 40), P % 2 != 0);
}

// The weather of a special state, fading with its last 32 frames.
void EffectSpecialMoteDraw(const EffectDraw& d)
{
    if (!SpecialState.active) return;
    DrawWeatherMote(d, WeatherFade() * 96);
}

// From stage 6 on the falling motes stay without a special state, at full brightness.
void EffectFallingMoteDraw(const EffectDraw& d)
{
    bool lateStage = StageNumber >= 6;
    if (!SpecialState.active && !lateStage) return;
    // On a late stage k stays 1 even while a special state runs. Earlier stages use WeatherFade().
    double k = lateStage ? 1.0 : WeatherFade();
    DrawWeatherMote(d, k * 48);
}

void EffectFollowUpMoteDraw(const EffectDraw& d)
{
    double l = d.l;
    // p is 90 percent of P in integers, so P = 50 gives 45. At l = 48 the upper square's half-size
    // is then 45 and the lower one's 58.
    int p = d.P * 90 / 100;
    int spin = (int)(48 * l + d.A) % 720;
    float y = d.e->y;
    EffectTint(224, 255, 224);
    MoteSquares(d, Sheet_e_ef_70, y + 8, 64, (48 - l + p) * 1.3, y, 144, p + 48 - l, 150, spin);
    ResetEffectTint();
}

void EffectGimmickMoteDraw(const EffectDraw& d)
{
    double l = d.l;
    int p = d.P * 90 / 100;
    int spin = (int)(48 * l + d.A) % 720;
    float y = d.e->y;
    EffectTint(204, 245, 204);
    // Here the first square sits 16 px down at alpha 56 and 0.4 times the size; the second sits 24
    // px down at alpha 144 and 0.3 times.
    MoteSquares(d, Sheet_e_ef_70, y + 16, 56, (48 - l + p) * 0.4, y + 24, 144, (p + 48 - l) * 0.3, 150, spin);
    ResetEffectTint();
}

// Turned toward the way the player faces.
void EffectMoveMoteFastDraw(const EffectDraw& d)
{
    double l = d.l;
    // grow is 0 at l = 24 and 192 at l = 0. The turn is 140 for facing 0 and 220 for facing 1.
    double grow = (24 - l) * 8;
    EffectTint(255, 128, 128);
    MoteSquares(d, Sheet_e_ef_07, d.e->y + 8, 96, (grow + d.P) * 1.2, d.e->y, 255, d.P + grow, 80 * Player.facing + 140,
                (int)(d.A + 28 * l) % 720);
    ResetEffectTint();
}

void EffectMoveMoteShortDraw(const EffectDraw& d)
{
    double l = d.l;
    // hw changes sign with P, swapping the rectangle's left and right edges between P = 0 and P =
    // 1. At l = 12 the half-width is 64 and the half-height 32; at l = 0 the width is 0 and the
    // half-height 800.
    double hw = (1 - 2 * d.P) * l * l * 64 / 144;
    double hh = (12 - l) * 64 + 32;
    // The rectangle is placed in screen space by subtracting the camera, with the shake s applied
    // to y only.
    int X = (int)d.e->x - (int)CameraX;
    int Y = (int)d.e->y - (int)CameraY + d.s;
    EffectBlend(BlendAdd, 255 * l / 12);
    DrawImageStretched(X - (int)hw, Y - (int)hh, X + (int)hw, Y + (int)hh, EffectCell(Sheet_p_ef_61, 0).handle, 1);
}

void EffectRisingFlareDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    ImageCell image = EffectCell(Sheet_p_ef_30, (24 - L) / 2);
    double s = (d.P % 100) * 0.015 + 0.2 + (24 - l) * 0.02;
    double turn = TurnedBy(d.A);
    // Both alphas hold 192 and fall together from l = 19 to 0 at l = 24. The dark pass reaches 192
    // by l = 8, the tinted pass only by l = 12.
    double a1 = L >= 19 ? (24 - l) * 192 / 5 : L >= 13 ? 192 : 16 * l;
    double a2 = L >= 19 ? (24 - l) * 192 / 5 : L >= 9 ? 192 : 24 * l;
    // The tinted pass fades its red and blue with L. Each pass is drawn twice, and the dark pass
    // is 2 percent smaller.
    EffectTint(224 * L / 24, 0, 192 * L / 24);
    EffectBlend(BlendAlpha, a1);
    EffectSprite(d, image, 1.02 * s, turn);
    EffectSprite(d, image, 1.02 * s, turn);
    EffectTint(12, 0, 8);
    EffectBlend(BlendAlpha, a2);
    EffectSprite(d, image, s, turn);
    EffectSprite(d, image, s, turn);
    ResetEffectTint();
}

void EffectRisingMoteUpdate(EffectRecord& e)
{
    e.vy -= FrameShare(0.04f);
}

void EffectRisingSprayUpdate(EffectRecord& e)
{
    e.vx *= FrameDamping(0.995f);
    e.vy -= FrameShare(0.05f);
}

// Turns by -1, 0 or +1 every tick.
void EffectJitterMoteUpdate(EffectRecord& e)
{
    if (TickFrame() && e.life != -1) e.angle = (uint16_t)WrapIndex((int64_t)e.angle + RandomInt(2) + 719);
}

// A wisp wanders upward within 110..220 and fades out once the special state is over.
void EffectSpecialWispUpdate(EffectRecord& e)
{
    int turn;
    // RandomInt(1) == 1 chooses between a turn up and a turn down, and both steps scale by
    // QuarterStepsPerFrame().
    if (RandomInt(1) == 1) turn = RandomInt(2) * QuarterStepsPerFrame();
    else turn = -RandomInt(3) * QuarterStepsPerFrame();
    int a = e.angle + turn;
    // The angle is clamped to 110..220 before the speed is split along it, so the velocity always
    // stays within that arc.
    a = a < 110 ? 110 : a > 220 ? 220 : a;
    e.angle = (uint16_t)a;
    e.vx = e.speed * CosTable[a];
    e.vy = e.speed * NegSinTable[a];
    if (TickFrame() && e.life != -1) e.param = RandomInt(719);
    // The life only ever drops to 36 here, never rises.
    if (!SpecialState.active && e.life > 36) e.life = 36;
}

// Rises and slows; neighbouring records throw their jitter mote at different lives.
void EffectRisingFlareUpdate(int index)
{
    EffectRecord& e = Effects[index];
    // From param 100 on, the record neither moves nor spawns.
    if (e.param >= 100) return;
    e.vy -= FrameShare(0.16f);
    e.vx *= FrameDamping(0.98f);
    // The spawn life is 16 - (7 * index) % 12: index 0 spawns at 16, index 1 at 9 and index 2 at
    // 14.
    if (!TickFrame() || e.life != 16 - (7 * index) % 12) return;
    // Values of 675..719 stay as they are and the rest wrap to small values, giving a turn near
    // zero on either side.
    int drawAngle = (RandomInt(90) + 675) % 720;
    int param = RandomInt(19);
    int direction = RandomInt(360);
    float speed = (float)RandomInt(16) * 0.05f + 0.2f;
    int dy = RandomInt(48);
    int dx = RandomInt(48);
    // The mote appears within 24 px of the record on each axis and lives 32.
    SpawnMovingFrontEffect(direction, e.x - 24.0f + (float)dx, e.y - 24.0f + (float)dy, speed, EffectJitterMote, 32,
                           param, drawAngle);
}
