// What flies off a blow or a defeat: shards, defeat debris and its dark ring, the chips thrown
// up in an arc, and the glow of an enemy appearing.
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"

namespace {

void DrawArcChip(const EffectDraw& d, int sheet)
{
    EffectBlend(BlendAlpha, d.L < 8 ? 255 * d.l / 8 : 255);
    EffectSprite(d, EffectCell(sheet, d.P), 1, TurnedBy(d.A));
}

// Chips thrown up in an arc: a kick upward at one life value, then gravity.
void ArcChipFall(EffectRecord& e, int kickLife)
{
    if (TickFrame() && e.life == kickLife) e.vy -= 2.0f;
    e.vx *= FrameDamping(0.995f);
    e.vy += FrameShare(0.12f);
}

}  // namespace

// Param 0 takes light away, any other adds it.
void EffectShardDraw(const EffectDraw& d)
{
    EffectBlend(d.P == 0 ? BlendMultiplyMasked : BlendAdd, 255 * d.l / 16);
    DrawShardBlade(d, d.V);
}

void EffectDefeatDebrisDraw(const EffectDraw& d)
{
    if (d.V == 0) {
        if (d.L <= 24 || !EffectNear(d, 48)) return;
        EffectBlend(BlendAdd, (d.l - 24) * 160 / 24);
        EffectSprite(d, EffectCell(Sheet_e_ef_00, 0), 1.5 - 0.03 * (48 - d.l), TurnedBy(d.A));
        return;
    }
    double f = d.l / 48;
    EffectBlend(BlendAdd, 32 * d.l / 48);
    EffectSprite(d, EffectCell(Sheet_e_ef_00, d.V), 3.5 - 0.1 * ((23 * d.i) % 16) - 3 * f * f * f, TurnedBy(d.A));
}

// A dark shock shrinks in while the ring grows out.
void EffectDefeatRingDraw(const EffectDraw& d)
{
    double l = d.l;
    if (d.L > 16) {
        EffectBlend(BlendSubtract, 2.25 * (l - 16));
        EffectSprite(d, EffectCell(Sheet_e_ef_01, 0), 0.5 + 0.4 * (24 - l), 0);
    }
    DrawDoubleSquare(d, Sheet_e_ef_01, FadeBelow12(d, 160), FadeBelow12(d, 42), 250 - 0.01 * Cubed(l),
                     350 - 0.015 * Cubed(l), d.A, d.T, 0, 0, 1);
}

// Drawn alike in both layers.
void EffectArcChipDraw(const EffectDraw& d)
{
    DrawArcChip(d, Sheet_p_ef_23);
}

void EffectAttackArcChipDraw(const EffectDraw& d)
{
    DrawArcChip(d, Sheet_p_ef_41);
}

void EffectShotArcChipDraw(const EffectDraw& d)
{
    DrawArcChip(d, Sheet_e_ef_71);
}

void EffectArcChipLargeDraw(const EffectDraw& d)
{
    EffectBlend(BlendAlpha, d.L < 8 ? 255 * d.l / 8 : 255);
    EffectSprite(d, EffectCell(d.P < 2 ? Sheet_e_ef_75 : Sheet_e_ef_76, d.P % 2), 1, TurnedBy(d.A));
}

void EffectEnemyAppearDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_01, d.V);
    double cube = d.l * d.l * d.l / 32768;
    EffectBlend(BlendAdd, d.l / 2);
    EffectSprite(d, image, 0.8 - 0.7 * cube, TurnedBy(d.A));
    EffectBlend(BlendAdd, 5 * d.l);
    EffectSprite(d, image, 1 - 0.8 * cube, TurnedBy(d.A));
}

void EffectShardUpdate(EffectRecord& e)
{
    // A shard spawned with param 99 picks its look on its first update.
    if (e.param == 99) {
        e.variant = (uint16_t)RandomInt(5);
        e.param = 1;
    }
    Damp(e, 0.97f);
}

// Debris of variant 1 slows down; the rest drift sideways and float up.
void EffectDefeatDebrisUpdate(EffectRecord& e)
{
    if (e.variant == 1) {
        Damp(e, 0.98f);
        return;
    }
    e.vx *= FrameDamping(0.99f);
    e.vy -= FrameShare(0.012f);
}

void EffectDefeatRingUpdate(EffectRecord& e)
{
    e.lifeTotal = (uint16_t)WrapIndex((int64_t)e.lifeTotal + QuarterStepsPerFrame() * e.variant + 720);
}

// The small chips of every kind are kicked up at life 32.
void EffectArcChipUpdate(EffectRecord& e)
{
    ArcChipFall(e, 32);
}

void EffectArcChipLargeUpdate(EffectRecord& e)
{
    ArcChipFall(e, 48);
}
