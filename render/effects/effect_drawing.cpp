// The shared pieces of the effect layer passes.
#include "render/effects/effect_drawing.h"
#include <cmath>
#include <cstring>
#include "render/render.h"
#include "render/world_drawing.h"

// Copies one record's fields under the short names the drawing rules use. d.e points into Effects,
// so a draw is only as current as that record. b2 is 0 for real frames 0 and 1 and 1 for frames 2
// and 3, and so on.
EffectDraw MakeEffectDraw(int index, int shake)
{
    const EffectRecord& e = Effects[index];
    EffectDraw d;
    d.e = &e;
    d.i = index;
    d.L = e.life;
    // l trails L by SlowMotionQuarter(): if that returns 0.25, a life of 10 gives l = 9.75.
    d.l = (double)e.life - SlowMotionQuarter();
    d.P = e.param;
    d.A = e.angle;
    d.V = e.variant;
    d.T = e.lifeTotal;
    d.s = shake;
    d.b2 = (RealFrameCount / 2) % 2;
    return d;
}

ImageCell EffectCell(int sheet, int cell)
{
    // Rejects negative or too-large indices from record fields by returning the {-1, 0, 0} cell
    // instead of reading outside SpriteSheetTable.
    if (sheet < 0 || sheet >= SpriteSheetCapacity || cell < 0 || cell >= SheetCellCapacity) return {-1, 0, 0};
    return SpriteSheetTable[sheet][cell];
}

double TurnedBy(double halfDegrees)
{
    // 720 half-degrees is a full turn, so 180 gives 540 * pi / 360 = 1.5 pi, the kit's form of a
    // quarter turn the other way, and 0 gives 2 pi.
    return (720.0 - halfDegrees) * M_PI / 360.0;
}

double ClockwiseBy(double halfDegrees)
{
    // 180 half-degrees gives pi / 2.
    return halfDegrees * M_PI / 360.0;
}

void EffectBlend(int mode, double alpha)
{
    // An alpha of 127.9 becomes 127.
    SetBlendMode(mode, (int)alpha);
}

void EffectTint(int red, int green, int blue)
{
    SetDrawTint(red, green, blue);
}

void ResetEffectTint()
{
    SetDrawTint(255, 255, 255);
}

float Cs(int angle)
{
    return CosTable[WrapHalfDegree(angle)];
}

float Ns(int angle)
{
    return NegSinTable[WrapHalfDegree(angle)];
}

double WeatherFade()
{
    if (!SpecialState.active) return 1.0;
    int left = SpecialState.duration - SpecialState.time;
    // With duration 100 and time 80, left is 20, so the fade is (20 + quarter) / 32, a little over
    // 0.625.
    return left < 32 ? (left + SlowMotionQuarter()) / 32.0 : 1.0;
}

void EffectSprite(const EffectDraw& d, ImageCell image, double scale, double angle, int mirror)
{
    // The pass's shake moves only y. EffectSpriteNoShake is the same draw without it.
    DrawRotatedAtWorld(mirror, image, 1, (int)d.e->x, (int)d.e->y + d.s, 1, scale, angle);
}

void EffectSpriteAt(float x, float y, int shake, ImageCell image, double scale, double angle, int mirror)
{
    DrawRotatedAtWorld(mirror, image, 1, (int)x, (int)y + shake, 1, scale, angle);
}

void EffectSpriteNoShake(const EffectDraw& d, ImageCell image, double scale, double angle, int mirror)
{
    DrawRotatedAtWorld(mirror, image, 1, (int)d.e->x, (int)d.e->y, 1, scale, angle);
}

int EffectNear(const EffectDraw& d, int margin)
{
    // IsNearScreen takes y before x.
    return IsNearScreen((int)d.e->y, (int)d.e->x, margin);
}

void EffectSquare(const EffectDraw& d, float y, int halfSize, int turn, int tilt, int spin, int look, int ortho,
                  ImageCell image)
{
    // y is separate from the record so a square can be drawn at another height, while x and shake
    // still come from d.
    DrawProjectedSquare(d.e->x, y, d.s, (float)halfSize, turn, tilt, spin, look, ortho, image);
}

const EnemyRecord* EffectEnemy(int index)
{
    return index >= 0 && index < EnemyRecordCount ? &EnemyRecords[index] : nullptr;
}

const ShotRecord* EffectShot(int index)
{
    return index >= 0 && index < ShotCapacity ? &ShotArray[index] : nullptr;
}

// Fills entries n down to 0, so the head lands at index n. n is clamped so n + 1 entries fit. On a
// broken link, entries written so far stay and the rest stay zero.
TrailPoints SampleEffectTrail(int n, int head)
{
    TrailPoints t;
    memset(&t, 0, sizeof t);
    if (n > TrailPointCapacity - 1) n = TrailPointCapacity - 1;
    int at = head;
    for (int j = n; j >= 0; j--) {
        if (at < 0 || at >= EffectCapacity || Effects[at].active == 0) {
            t.broken = 1;
            break;
        }
        const EffectRecord& e = Effects[at];
        t.x[j] = e.x;
        t.y[j] = e.y;
        t.angle[j] = e.angle;
        // A chain shorter than the sample holds its far end for the entries left.
        if (e.chainNext == 0) {
            for (int k = j - 1; k >= 0; k--) {
                t.x[k] = e.x;
                t.y[k] = e.y;
                t.angle[k] = e.angle;
            }
            break;
        }
        at = e.chainNext;
    }
    return t;
}

bool DrawEffectRibbon(const EffectDraw& d, int steps, int halfWidth, int triangles, ImageCell image,
                      TrailPoints* trail)
{
    *trail = SampleEffectTrail(steps, d.i);
    // trail is overwritten even when false is returned.
    if (trail->broken) return false;
    DrawTriangleFan(*trail, d.s, halfWidth, triangles, image, 0);
    return true;
}

// ---- Types drawn alike in both layers --------------------------------------------------------

// ---- Looks that several types share ----------------------------------------------------------

int SmokeMoteCell(const EffectDraw& d)
{
    // L = 24 gives cell 0 and L = 1 gives cell 11. A life above 24 gives a negative cell, which
    // EffectCell turns into the empty cell.
    return (24 - d.L) / 2;
}

double SmokeMoteScale(const EffectDraw& d)
{
    // P = 50 and l = 12 give 0.5 + 0.2 + 0.24 = 0.94.
    return d.P * 0.01 + 0.2 + (24 - d.l) * 0.02;
}

double FadeBelow12(const EffectDraw& d, double full)
{
    // full 255 at l = 6 gives 127.5.
    return d.L < 12 ? full * d.l / 12 : full;
}

void DrawDoubleSquare(const EffectDraw& d, int sheet, double alpha1, double alpha2, double half1, double half2,
                      int turn, int tilt, int spin, int look, int ortho)
{
    ImageCell image = EffectCell(sheet, 0);
    EffectBlend(BlendAdd, alpha1);
    EffectSquare(d, d.e->y, (int)half1, turn, tilt, spin, look, ortho, image);
    EffectBlend(BlendAdd, alpha2);
    EffectSquare(d, d.e->y, (int)half2, turn, tilt, spin, look, ortho, image);
}

void DrawGlowSquare(const EffectDraw& d, int sheet, double half, int spinRate)
{
    // spinRate 8 at l = 10 gives 719 - 80 = 639. A non-negative product keeps spin within 0 to
    // 719.
    EffectSquare(d, d.e->y, (int)half, d.A, d.P, 719 - ((int)(spinRate * d.l) % 720), 1, 0, EffectCell(sheet, 0));
}

void DrawSquareOrSpriteFlash(const EffectDraw& d, int sheet, int addAlpha, double squareGrow, double squareBase,
                             int tilt, double spriteGrow, double spriteBase)
{
    // a grows from 0 as life drains toward 0. In the last 5 frames the alpha is 32 * l, so l = 4
    // gives 128.
    double a = 8 - d.l;
    if (d.L < 5) EffectBlend(BlendAlpha, 32 * d.l);
    else EffectBlend(BlendAdd, addAlpha);
    ImageCell image = EffectCell(sheet, 0);
    if (d.A != 0) EffectSquare(d, d.e->y, (int)(a * squareGrow + squareBase), 540, tilt, d.P, 0, 1, image);
    else EffectSprite(d, image, a * spriteGrow + spriteBase, TurnedBy(d.P));
}

void DrawSpinningSquarePair(const EffectDraw& d)
{
    double l = d.l;
    // At l = 10, s is 216 and the inner square is 172. 4 * d.i staggers neighbouring records'
    // spins, and % 720 keeps the spin in range.
    double s = 256 - 0.4 * l * l;
    EffectBlend(BlendAdd, d.L < 12 ? 255 * l / 12 : 255);
    for (int k = 0; k < 2; k++) {
        EffectSquare(d, d.e->y, (int)(0.8 * s), d.P, 150, (int)(4 * d.i + 2.5 * l * l) % 720, 0, 1,
                     EffectCell(Sheet_e_ef_07, 0));
        EffectSquare(d, d.e->y, (int)s, d.P, 150, (int)(4 * d.i + 2 * l * l) % 720, 0, 1, EffectCell(Sheet_e_ef_06, 0));
    }
}

void DrawFlatSquareFlash(const EffectDraw& d, int green, int blue)
{
    EffectBlend(BlendAdd, 255 * d.l / 16);
    EffectTint(255, green, blue);
    // At l = 16 the half size is 450 - 307.2, truncated to 142.
    EffectSquare(d, d.e->y, (int)(450 - 0.075 * Cubed(d.l)), d.A, d.P, 0, 1, 0, EffectCell(Sheet_e_ef_52, 0));
    // Resets the tint so later draws are untinted.
    ResetEffectTint();
}

void DrawMoveFlashBoth(const EffectDraw& d, int red, int green, int blue)
{
    EffectBlend(BlendAdd, d.L < 6 ? 255 * d.l / 6 : 255);
    EffectTint(red, green, blue);
    // At l = 6 the half size is 100.
    EffectSquare(d, d.e->y, (int)(160 - 10 * d.l), d.P, 140, d.A, 1, 0, EffectCell(Sheet_p_ef_13, 0));
    ResetEffectTint();
}

void DrawMovePhaseMote(const EffectDraw& d, double scale, double angle)
{
    // At l = 24 the alpha is 228. From life 20 down it stays at 180.
    EffectBlend(BlendAdd, d.L > 20 ? (d.l - 20) * 12 + 180 : 180);
    EffectSprite(d, EffectCell(Sheet_p_ef_05, 2), scale, angle);
    // Clears the tint the caller set before this draw.
    ResetEffectTint();
}

double MovePhaseScale(const EffectDraw& d, int phase, double swing, double base)
{
    // The life factor is 1 at l = 24 and 3 at l = 0.
    return (Ns(phase) * swing + base) * ((24 - d.l) * 4 + 48) / 48;
}

void DrawShardBlade(const EffectDraw& d, int cell)
{
    // The length scale is 1 at l = 16 and 2 at l = 6.
    DrawRectRotatedAtWorld(0, (int)d.e->y + d.s, EffectCell(Sheet_p_ef_04, cell), (int)d.e->x, 0, 128,
                           1 + 0.1 * (16 - d.l), TurnedBy(d.A));
}
