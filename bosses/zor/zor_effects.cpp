// The stage-5 boss's own effect types: blue sparks and a spinning flash, a glow disc, jagged
// bursts laid as lines of nine, and the motes and ribbons of its shots.
#include "bosses/zor/zor_effects.h"
#include "render/effects/effect_rules.h"

namespace {

// The spark picture, blue in its last 6 frames.
void DrawZorSpark(const EffectDraw& d, double alpha, double scale, int mirror)
{
    EffectBlend(BlendAdd, alpha);
    if (d.L < 6) EffectTint(0, 0, 255);
    EffectSprite(d, EffectCell(Sheet_e_ef_103, 0), scale, TurnedBy(d.A), mirror);
    if (d.L < 6) ResetEffectTint();
}

}  // namespace

void EffectZorShotMoteDraw(const EffectDraw& d)
{
    int L = d.L;
    // Two frames of every eight left out, offset by the record so neighbours flicker apart.
    if ((L + 7 * d.i) % 8 < 2) return;
    EffectBlend(BlendAdd, L < 9 ? 255 * d.l / 8 : 255);
    EffectSprite(d, EffectCell(Sheet_e_ef_102, 7 - (119 * d.i + L) % 8), (16 - d.l) * 0.1 + 0.1, TurnedBy(d.A), d.P);
}

void EffectZorGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 64 * l / 24);
    EffectTint((int)(255 * l / 24), 63 + (int)(8 * l), 255);
    DrawGlowSquare(d, Sheet_p_ef_09, 140 - 0.01 * Cubed(l), 36);
    ResetEffectTint();
}

void EffectZorSpreadBurstDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    if (!(L < 16 && L % 6 >= 2)) return;
    int c = (int)(255 * l / 16);
    EffectBlend(BlendAdd, 255 * l / 16);
    EffectTint(c, c, 255);
    TrailPoints trail;
    DrawEffectRibbon(d, 8, (int)(2 * (l < 8 ? l : 8)), 16, EffectCell(d.i % 2 == 0 ? Sheet_e_ef_98 : Sheet_e_ef_99, 0),
                     &trail);
    ResetEffectTint();
}

void EffectZorSparkDraw(const EffectDraw& d)
{
    double l = d.l;
    DrawZorSpark(d, 255 * l / 8, d.L < 6 ? 0.75 + 0.04 * (6 - l) : 0.75, d.P);
}

void EffectZorSparkSmallDraw(const EffectDraw& d)
{
    double l = d.l;
    DrawZorSpark(d, 28 * l, (d.L < 6 ? 1.2 + 0.06 * (6 - l) : 1.2) * d.P / 60, d.A % 2);
}

void EffectZorFlashDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_103, 0);
    int c = (int)(255 * d.l / 16);
    EffectTint(c, c, 255);
    EffectBlend(BlendAdd, 255 * d.l / 16);
    EffectSprite(d, image, 2 + 0.4 * (16 - d.l), TurnedBy(d.A), d.P);
    EffectBlend(BlendAdd, 4 * d.l);
    EffectSprite(d, image, 2.25 + 0.8 * (16 - d.l), TurnedBy(d.A / 2), d.P);
    EffectBlend(BlendAdd, 2 * d.l);
    EffectSprite(d, image, 2.5 + (16 - d.l), TurnedBy(d.A / 3), d.P);
    EffectBlend(BlendAdd, 6 * d.l);
    EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), 0.25 + (16 - d.l), TurnedBy(d.A / 3));
    ResetEffectTint();
}

void EffectZorShotTrackerDraw(const EffectDraw& d)
{
    int L = d.L;
    if (L >= 960) return;
    EffectBlend(BlendAdd, 180 + 64 * d.b2);
    TrailPoints trail;
    DrawEffectRibbon(d, 16, (int)(6 * Lesser(d.l, 8)), 32, EffectCell(Sheet_e_ef_104 + (L / 2) % 4, 0), &trail);
}

// Stands still in time while the boss is in hit-stop.
void EffectZorShotMoteUpdate(EffectRecord& e)
{
    if (Boss().hitStop != 0 && TickFrame()) e.life++;
}

void EffectZorSpreadBurstUpdate(int index)
{
    UpdateJaggedLine(index);
}

void EffectZorShotTrackerUpdate(int index)
{
    FollowShotWithRibbon(index);
}
