// The shared pieces of the effect layer passes.
#include "render/effects/effect_drawing.h"
#include <cmath>
#include <cstring>
#include "render/render.h"
#include "render/world_drawing.h"

EffectDraw MakeEffectDraw(int index, int shake)
{
    const EffectRecord& e = Effects[index];
    EffectDraw d;
    d.e = &e;
    d.i = index;
    d.L = e.life;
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
    if (sheet < 0 || sheet >= SpriteSheetCapacity || cell < 0 || cell >= SheetCellCapacity) return {-1, 0, 0};
    return SpriteSheetTable[sheet][cell];
}

double TurnedBy(double halfDegrees)
{
    return (720.0 - halfDegrees) * M_PI / 360.0;
}

double ClockwiseBy(double halfDegrees)
{
    return halfDegrees * M_PI / 360.0;
}

void EffectBlend(int mode, double alpha)
{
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
    return left < 32 ? (left + SlowMotionQuarter()) / 32.0 : 1.0;
}

void EffectSprite(const EffectDraw& d, ImageCell image, double scale, double angle, int mirror)
{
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
    return IsNearScreen((int)d.e->y, (int)d.e->x, margin);
}

void EffectSquare(const EffectDraw& d, float y, int halfSize, int turn, int tilt, int spin, int look, int ortho,
                  ImageCell image)
{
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
    if (trail->broken) return false;
    DrawTriangleFan(*trail, d.s, halfWidth, triangles, image, 0);
    return true;
}

// ---- Types drawn alike in both layers --------------------------------------------------------

void DrawArcChip(const EffectDraw& d, int sheet)
{
    EffectBlend(BlendAlpha, d.L < 8 ? 255 * d.l / 8 : 255);
    EffectSprite(d, EffectCell(sheet, d.P), 1, TurnedBy(d.A));
}

static int MoteCell(const EffectDraw& d)
{
    return (24 - d.L) / 2;
}

static double MoteScale(const EffectDraw& d)
{
    return d.P * 0.01 + 0.2 + (24 - d.l) * 0.02;
}

void DrawPuff(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    int a = 24 * d.P + 8 < 192 ? 24 * d.P + 8 : 192;
    EffectBlend(BlendAlpha, d.L <= 8 ? a * d.l / 8 : a);
    EffectTint(224, 224, 192);
    EffectSprite(d, EffectCell(Sheet_p_ef_30, MoteCell(d)), MoteScale(d), TurnedBy(d.A));
    ResetEffectTint();
}

// In the front layer the mote pales while the stage-1 boss winds up its ninth attack.
void DrawGolMote(const EffectDraw& d, bool bossScaled)
{
    int red = d.L * 42 / 24;
    int blue = d.L * 48 / 24;
    const EnemyRecord& boss = EnemyRecords[0];
    if (bossScaled && boss.phaseGroup == 1 && boss.state == 6 && boss.attackNumber == 9 && boss.param > 120) {
        float f = boss.param > 150 ? 0.0f : (150 - boss.param) / 30.0f;
        red = d.L * (int)(42 * f) / 24;
        blue = d.L * (int)(48 * f) / 24;
    }
    EffectBlend(BlendAlpha, d.L <= 8 ? 28 * d.l : 224);
    EffectTint(red, 0, blue);
    ImageCell image = EffectCell(Sheet_p_ef_30, MoteCell(d));
    for (int k = 0; k < 2; k++) EffectSprite(d, image, MoteScale(d), TurnedBy(d.A));
    ResetEffectTint();
}

void DrawEnemyMark(const EffectDraw& d, int margin)
{
    if (!EffectNear(d, margin)) return;
    EffectBlend(BlendAdd, 96);
    EffectSprite(d, EffectCell(Sheet_e_ef_18, (40 - d.L) / 2), (40 - d.l) * 0.01 + 1 + d.P * 0.02, TurnedBy(d.A));
}

void DrawMoveFlashBoth(const EffectDraw& d, int red, int green, int blue)
{
    EffectBlend(BlendAdd, d.L < 6 ? 255 * d.l / 6 : 255);
    EffectTint(red, green, blue);
    EffectSquare(d, d.e->y, (int)(160 - 10 * d.l), d.P, 140, d.A, 1, 0, EffectCell(Sheet_p_ef_13, 0));
    ResetEffectTint();
}

// Four frames shown and two skipped in the last 16; the two neighbouring chains use the two
// halves of the streak picture.
void DrawSpreadBurst(const EffectDraw& d, int green, int blue)
{
    if (!(d.L < 16 && d.L % 6 >= 2)) return;
    EffectBlend(BlendAdd, 255 * d.l / 16);
    EffectTint(255, green, blue);
    TrailPoints trail;
    int w = (int)(2 * (d.l < 8 ? d.l : 8));
    DrawEffectRibbon(d, 8, w, 16, EffectCell(d.i % 2 == 0 ? Sheet_p_ef_56 : Sheet_p_ef_57, 0), &trail);
    ResetEffectTint();
}

void DrawGolShotTracker(const EffectDraw& d)
{
    if (d.L >= 960) return;
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    const EnemyRecord& boss = EnemyRecords[0];
    bool red = boss.phaseGroup == 1 && GaugeSlots[GaugeSlotBossPhase].row == 5;
    int w = (int)(1.5 * (d.l < 8 ? d.l : 8));
    double endAngle = TurnedBy(shot->angle);
    TrailPoints trail;
    for (int pass = 0; pass < 3; pass++) {
        bool tinted = pass != 1;
        if (tinted && red) EffectTint(255, 0, 0);
        EffectBlend(pass == 1 ? BlendAdd : BlendAlpha, pass == 1 ? 127 + 128 * d.b2 : 255);
        ImageCell ribbon = EffectCell(pass == 2 ? Sheet_e_ef_43 : Sheet_e_ef_44, 0);
        ImageCell end = EffectCell(pass == 2 ? Sheet_e_ef_41 : Sheet_e_ef_42, 0);
        if (DrawEffectRibbon(d, 16, w, 32, ribbon, &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, end, 1, endAngle);
        if (tinted) ResetEffectTint();
    }
}
