// The stage-3 boss's own effect types: the field it spreads for as long as it fights, the beams
// that grow ahead of its shots, the blinks where they start and the glows of its attacks.
#include "bosses/bep/bep_effects.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"

void EffectBepFieldDraw(const EffectDraw& d)
{
    int c = 224 + 24 * ((d.L / 2) % 2);
    EffectBlend(BlendMultiplyMasked, d.L > 940 ? c * (1000 - d.l) / 60 : c);
    ImageCell image = EffectCell(Sheet_e_ef_63, d.T);
    for (int k = 0; k < 2; k++)
        DrawRotatedAtWorld(1 - d.P, image, 1, (int)d.e->x, (int)(d.e->y + d.s), 1, 2.5, 0);
}

// A beam that grows out ahead of the record; on the hard difficulty twice as long.
void EffectBepShotFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    bool hard = Difficulty == 1;
    double behind = hard ? 48 : 24;
    double ahead = hard ? (12 - l) * 72 + 64 : (12 - l) * 36 + 32;
    int c = (int)(255 * l / 12);
    EffectTint(255, c, c);
    EffectBlend(BlendAdd, 224 * l / 12);
    float cx = Cs(d.A), cy = Ns(d.A);
    DrawBeamBetween((float)(d.e->x - behind * cx), (float)(d.e->y - behind * cy), (float)(d.e->x + ahead * cx),
                    (float)(d.e->y + ahead * cy), (float)(14 * l), d.A, EffectCell(Sheet_e_ef_64, 0), 1);
    ResetEffectTint();
}

void EffectBepAttackGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    EffectBlend(BlendAdd, L < 24 ? 224 * l / 24 : L <= 55 ? 224 : (64 - l) * 28);
    EffectSquare(d, d.e->y + 8, (int)(32 * l), d.A, d.P, (72 * d.i) % 720, 1, 0, EffectCell(Sheet_e_ef_67, 0));
}

void EffectBepShotBlinkDraw(const EffectDraw& d)
{
    DrawSquareOrSpriteFlash(d, Sheet_e_ef_77, 214, 7, 50, 140, 0.8, 0.4);
}

void EffectBepAttackFlashDraw(const EffectDraw& d)
{
    int L = d.L;
    EffectBlend(BlendAdd, L <= 10 ? 9.6 * d.l : 96);
    EffectTint(255, 16 * L + 32, 128 * L / 12);
    EffectSprite(d, EffectCell(Sheet_e_ef_46, d.P), 0.5 + 0.5 * (12 - d.l), TurnedBy(d.A));
    ResetEffectTint();
}

// The field lasts while the boss fights, its picture changing at random on odd ticks.
void EffectBepFieldUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    if (TickFrame() && e.life % 2 != 0) e.lifeTotal = (uint16_t)RandomInt(2);
    if (e.life < 500) e.life = 900;
}
