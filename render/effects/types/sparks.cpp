// The sparks of a hit: the hit spark in its four sizes, the burst streaks and impact rings around
// it, flying and falling sparks, and the glows that flash where a blow lands.
#include "core/eases.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

// White turning orange as a spark dies.
void HitSparkTint(const EffectDraw& d)
{
    EffectTint(255, 160 + (int)(95 * d.l / 8), (int)(255 * d.l / 8));
}

struct SparkLayers {
    double glowBase, glowGrow;           // "p_ef_01" while bright
    double coreBase, coreGrow;           // "p_ef_00" [0] while bright
    double coreFade;                     // its scale per life in the last frames
    double ringAlpha, ringBase, ringGrow;
    double haloAlpha, haloBase, haloGrow;
};

// The common spark: a glow and a core while L >= 4, then the core shrinks and two rings open.
void DrawSparkLayers(const EffectDraw& d, const SparkLayers& k)
{
    double turn = TurnedBy(d.A);
    ImageCell glow = EffectCell(Sheet_p_ef_01, 0);
    ImageCell core = EffectCell(Sheet_p_ef_00, 0);
    ImageCell ring = EffectCell(Sheet_p_ef_00, 1);
    double glowScale = k.glowBase + k.glowGrow * (8 - d.l);
    if (d.L >= 4) {
        EffectBlend(BlendAlpha, 192);
        EffectSprite(d, glow, glowScale, turn);
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, core, k.coreBase + k.coreGrow * (8 - d.l), turn);
        return;
    }
    EffectBlend(BlendAlpha, 48 * d.l);
    EffectSprite(d, glow, glowScale, turn);
    EffectBlend(BlendAdd, 255);
    EffectSprite(d, core, k.coreFade * d.l, turn);
    EffectBlend(BlendAdd, k.ringAlpha * d.l);
    EffectSprite(d, ring, k.ringBase + k.ringGrow * (4 - d.l), turn);
    EffectBlend(BlendAdd, k.haloAlpha * d.l);
    EffectSprite(d, ring, k.haloBase + k.haloGrow * (4 - d.l), turn);
}

const SparkLayers SparkLarge = {1, 0.015, 0.8, 0.03, 0.2, 85, 1, 0.3, 8, 0.5, 0.75};
const SparkLayers SparkMedium = {0.75, 0.01, 0.6, 0.02, 0.15, 63.75, 0.75, 0.2, 12, 0.4, 0.6};
const SparkLayers SparkBossShot = {0.5, 0.005, 0.4, 0.01, 0.1, 63.75, 0.5, 0.1, 12, 0.2, 0.4};

void SmallHitSparkDraw(const EffectDraw& d)
{
    double turn = TurnedBy(d.A);
    int g = d.L > 6 ? 255 : (int)(255 * d.l / 7);
    EffectTint(255, g, g);
    if (d.L >= 4) {
        EffectBlend(BlendAlpha, 128);
        EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), 0.33 + 0.015 * (8 - d.l), turn);
        EffectBlend(BlendAdd, 224);
        EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), 0.3 + 0.03 * (8 - d.l), turn);
        EffectBlend(BlendAdd, 18 * (d.l - 4));
        EffectSprite(d, EffectCell(Sheet_p_ef_12, 0), 2 - 1.8 * (d.l - 4) * (d.l - 4) / 16, turn);
    } else {
        EffectBlend(BlendAdd, 8 * d.l);
        EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), 0.4 + 0.2 * (6 - d.l), turn);
    }
}

// The long slash: a dark band, a bright band while it is fresh, and a spinning flare.
void SlashHitSparkDraw(const EffectDraw& d)
{
    double turn = TurnedBy(d.A);
    int x = (int)d.e->x;
    int y = (int)d.e->y + d.s;
    EffectBlend(BlendMultiplyMasked, 160 * d.l * d.l / 256);
    DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_29, 0), (float)x, (float)y, 2400, (float)(int)(8 * d.l), 0, 1);
    if (d.L >= 12) {
        HitSparkTint(d);
        EffectBlend(BlendAlpha, 192);
        EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), 0.75 + 0.01 * (16 - d.l), turn);
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, EffectCell(Sheet_p_ef_00, 0), 0.6 + 0.02 * (16 - d.l), turn);
        ResetEffectTint();
        EffectBlend(BlendAdd, 255);
        DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_27, 0), (float)x, (float)y, 2400, (float)(int)(24 * (d.l - 12)), 0,
                        1);
    } else if (d.L >= 8) {
        HitSparkTint(d);
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, EffectCell(Sheet_p_ef_00, 0), 0.15 * (d.l - 8), turn);
        ResetEffectTint();
    }
    // The record index gives each slash its own spin.
    int spin = (((int)(d.l * d.l) * 960) / 256 + d.A * d.i) % 720;
    EffectBlend(BlendAdd, 255 * d.l / 8);
    EffectSprite(d, EffectCell(Sheet_p_ef_28, 0), 1.2 - 0.5 * d.l * d.l * d.l / EaseCube16, ClockwiseBy(spin));
}

// The mote counter of the sparks: quarter frames in slow motion, so the flicker keeps its pace.
int SparkFlicker(int base, int step, int divide)
{
    int q = SlowMotion > 0 ? 4 * G_TIME + SlowMotionPhase : G_TIME;
    return base + step * ((q % 4) / divide);
}

void DrawFallingSparkCell(const EffectDraw& d, int sheet)
{
    EffectSprite(d, EffectCell(sheet, (40 - d.L) / 2), (40 - d.l) * 0.01 + 1 + d.P * 0.02, TurnedBy(d.A));
    ResetEffectTint();
}

}  // namespace

// The variant chooses the spark: large, medium, small or the long slash.
void EffectHitSparkDraw(const EffectDraw& d)
{
    switch (d.V) {
    case 0:
    case 1:
        HitSparkTint(d);
        DrawSparkLayers(d, d.V == 0 ? SparkLarge : SparkMedium);
        break;
    case 2: SmallHitSparkDraw(d); break;
    case 3: SlashHitSparkDraw(d); break;
    default: return;
    }
    ResetEffectTint();
}

void EffectBossShotSparkDraw(const EffectDraw& d)
{
    HitSparkTint(d);
    DrawSparkLayers(d, SparkBossShot);
    ResetEffectTint();
}

void EffectBurstFlashDraw(const EffectDraw& d)
{
    EffectBlend(BlendAdd, d.L <= 3 ? 224 * d.l / 3 : 224);
    EffectTint(255, 180, 96);
    EffectSprite(d, EffectCell(Sheet_p_ef_05, 1), (8 - d.L) * 0.1 + 1.2, TurnedBy(d.A));
    ResetEffectTint();
}

void UnspawnedSparkCellsDraw(const EffectDraw& d)
{
    EffectBlend(BlendAdd, 224);
    EffectSprite(d, EffectCell(Sheet_p_ef_08, d.V + 4 * d.T), 0.75 * d.l / 16, TurnedBy(d.A));
}

// A flying spark grows as it dies; a skill's mote shrinks.
void EffectFlyingSparkDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 8)) return;
    int c = SparkFlicker(128, 48, 2);
    EffectBlend(BlendAdd, d.L > 8 ? c : c * d.l / 8);
    EffectSprite(d, EffectCell(Sheet_p_ef_11, d.i % 2), 0.5 * d.P + d.l / 32, TurnedBy(d.A));
}

void EffectSkillMoteDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 8)) return;
    int c = SparkFlicker(128, 48, 2);
    EffectBlend(BlendAdd, d.L >= 8 ? c * (16 - d.l) / 8 : c);
    EffectSprite(d, EffectCell(Sheet_p_ef_11, d.i % 2), 0.5 * d.P + (16 - d.l) / 32, TurnedBy(d.A));
}

void EffectBurstStreakDraw(const EffectDraw& d)
{
    double l = d.l;
    if (d.P != 0) {
        EffectBlend(BlendAdd, 128 * l / 24);
        EffectTint((int)(255 * l / 24), 63 + (int)(8 * l), 255);
        EffectSquare(d, d.e->y, (int)(256 - 0.02 * Cubed(l)), d.A, d.T, 719 - ((int)(24 * l) % 720), 1, 0,
                     EffectCell(Sheet_p_ef_09, 0));
        ResetEffectTint();
        return;
    }
    double w = l < 16 ? l : 16;
    EffectBlend(BlendAdd, 64);
    TrailPoints trail;
    if (!DrawEffectRibbon(d, 1, (int)w, 2, EffectCell(Sheet_p_ef_03, 0), &trail)) return;
    EffectBlend(BlendAdd, 224);
    EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_p_ef_05, 0), w / 32, TurnedBy(trail.angle[0]));
}

void EffectImpactRingDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectTint((int)(255 * l / 32), 160 + (int)(95 * l / 32), 255);
    DrawDoubleSquare(d, Sheet_p_ef_02, FadeBelow12(d, 192), FadeBelow12(d, 48), 424 - 0.01 * Cubed(l),
                     520 - 0.015 * Cubed(l), d.A, d.P, (int)(0.06 * Cubed(l) + 4 * d.i) % 720, 1, 0);
    ResetEffectTint();
}

void UnspawnedGlowSquareDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 128 * l / 24);
    DrawGlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cubed(l), 24);
}

void EffectImpactGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 255 * l / 24);
    EffectTint(255, 0, 0);
    DrawGlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cubed(l), 24);
    DrawGlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cubed(l), 24);
    ResetEffectTint();
}

void EffectHitFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 12 * l);
    EffectSquare(d, d.e->y, (int)(200 - 1.2 * l * l), d.A, d.P, (int)(8 * l) % 720, 0, 1, EffectCell(Sheet_p_ef_12, 0));
}

void EffectFallingSparkDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 120)) return;
    EffectBlend(BlendAdd, 144);
    EffectTint(255, 127 + (int)(3.2 * d.l), (int)(255 * d.l / 40));
    DrawFallingSparkCell(d, Sheet_e_ef_62);
}

void EffectFallingSparkLongDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 120)) return;
    EffectBlend(BlendAdd, 56);
    EffectTint(192, 192 + (int)(63 * d.l / 40), 224);
    DrawFallingSparkCell(d, Sheet_e_ef_18);
}

void EffectFlyingSparkUpdate(EffectRecord& e)
{
    Damp(e, 0.97f);
}

// The head of a streak waits while its copy flies ahead; when the streak is over the copy stays
// behind as a still spark for 24 more ticks.
void EffectBurstStreakUpdate(EffectRecord& e)
{
    if (e.holdFrames != 0) {
        if (TickFrame()) e.holdFrames--;
        return;
    }
    if (e.param != 0) return;
    Damp(e, 0.96f);
    if (e.life <= 1 && e.chainLength == 0) {
        e.vx = e.vy = 0.0f;
        e.param = 1;
        e.life = 24;
        e.angle = (uint16_t)RandomInt(719);
        e.lifeTotal = (uint16_t)RandomInt(719);
        e.chainHidden = 0;
    }
}

// Falling sparks, and the enemy marks, sink under a light gravity.
void EffectFallingSparkUpdate(EffectRecord& e)
{
    e.vy += FrameShare(0.04f);
}
