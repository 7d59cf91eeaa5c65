// The stage-4 boss's own effect types: the quake that shakes the screen while it lives, the
// pillars of its summons and its attack, the beams, blinks and ribbons of its shots and the
// emitter that fires sixteen shots from the boss at once.
#include <cmath>
#include "bosses/kav/kav_effects.h"
#include "core/eases.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

bool BossPhaseRuns()
{
    return GaugeSlots[GaugeSlotBossPhase].active != 0;
}

// How far a pillar is open: opening over openLength frames from openFrom, closing over the last 12.
double BandFactor(const EffectDraw& d, int openFrom, int openLength)
{
    // Returns the opening fraction. For the quake (208, 12), it rises from 0 at l 220 to 1 at l
    // 208. It falls as l / 12 over the last 12 frames and holds 1 in between.
    if (d.L > openFrom) return (openFrom + openLength - d.l) / openLength;
    if (d.L < 12) return d.l / 12;
    return 1;
}

void PillarBand(const EffectDraw& d, int sheet, double length, double thickness)
{
    // Drawn at angle 180 with the given length and thickness.
    DrawRotatedQuad(180, EffectCell(sheet, 0), d.e->x, d.e->y, (float)length, (float)thickness, 0, 1);
}

}  // namespace

void EffectKavShotFlashDraw(const EffectDraw& d)
{
    const EnemyRecord* enemy = EffectEnemy(d.P);
    // The flash draws only while the record in its param holds an enemy. It draws at that enemy's
    // position, so it follows the segment.
    if (!enemy || !EffectNear(d, 48)) return;
    // The tint starts pure green at 24 life and whitens as life runs down.
    EffectTint(12 * (24 - d.L), 255, 12 * (24 - d.L));
    // Additive alpha rises from 32 at l 24 to 255 at l 8, then holds full.
    EffectBlend(BlendAdd, d.L <= 8 ? 255 : 32 + 223 * (24 - d.l) / 16);
    // It shrinks from a scale of 2.55 at l 24 toward 0.15.
    EffectSpriteAt(enemy->E_X, enemy->E_Y, d.s, EffectCell(Sheet_e_ef_35, 0), 0.1 * d.l + 0.15, 0);
    ResetEffectTint();
}

void EffectKavShotFlareDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    EffectBlend(BlendMultiplyMasked, 255 * l / 16);
    EffectTint(3 * L, 0, 42 * L / 16);
    EffectSquare(d, d.e->y, (int)(500 - 0.08 * Cubed(l)), d.A, 160, d.P, 1, 0, EffectCell(Sheet_e_ef_52, 0));
    ResetEffectTint();
}

// A dark blade that takes light away, deep blue as it fades.
void EffectKavMoteDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendMultiplyMasked, 255 * l / 16);
    EffectTint((int)(1.5 * l), 0, 42 + (int)(95 * l / 32));
    DrawShardBlade(d, d.P);
    ResetEffectTint();
}

void EffectKavFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    // In its last 8 frames the tint goes from (192, 6, 0) back toward (192, 120, 120).
    if (d.L < 8) {
        EffectBlend(BlendAdd, 255);
        EffectTint(192, 120 - (int)(114 * l / 8), 120 - (int)(120 * l / 8));
    } else {
        EffectBlend(BlendAdd, (16 - l) * 255);
        EffectTint(192, 6, 0);
    }
    EffectSprite(d, EffectCell(Sheet_e_ef_61, 0), l / 4, TurnedBy(d.A));
    EffectTint(255, 160 - (int)(148 * l * l / 256), 160 - (int)(160 * l * l / 256));
    // open grows as l falls from 16, so the second sprite's scale 1.6·(1 − open) shrinks.
    double open = (16 - l) * (16 - l) * (16 - l) / EaseCube16;
    EffectSprite(d, EffectCell(Sheet_p_ef_18, 0), (1 - open) * 1.6, TurnedBy(d.A));
    ResetEffectTint();
}

void EffectKavShotBlinkDraw(const EffectDraw& d)
{
    double a = 8 - d.l;
    ImageCell image = EffectCell(Sheet_e_ef_77, 0);
    // Sizes grow as life falls. At l 8, the layers are 80 by 150 and 100 by 160.
    const float sizes[2][2] = {{(float)(int)(60 * a + 80), (float)(int)(120 * a + 150)},
                               {(float)(int)(80 * a + 100), (float)(int)(150 * a + 160)}};
    for (int k = 0; k < 2; k++) {
        EffectBlend(BlendAdd, (k == 0 ? 255 : 224) * d.l / 8);
        // Each layer is drawn twice, half a turn apart.
        for (int turn : {0, 360})
            DrawProjectedRect(d.e->x, d.e->y, d.s, sizes[k][0], sizes[k][1], turn, k == 0 ? 160 : 150, 1, 1, 0, 0,
                              image);
    }
}

// It stands at the arena's middle, wherever the record lies.
void EffectKavAttackFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    double k = 255 * l / 12;
    EffectBlend(BlendAdd, k);
    EffectTint(255, (int)k, (int)k);
    // The thickness widens from 128 at l 12 to 288 at l 0, while k dims the white toward red.
    DrawRotatedQuad(180, EffectCell(Sheet_p_ef_74, 0), (float)MapHalfWidth, (float)(280 + d.s), 1200,
                    (float)(128 + 160 * (12 - l) / 12), 0, 1);
    ResetEffectTint();
}

void EffectKavShotPuffDraw(const EffectDraw& d)
{
    EffectBlend(BlendAdd, 2 * d.l);
    EffectSprite(d, EffectCell(Sheet_e_ef_83, 1), 1 + 0.02 * (24 - d.l), 0);
}

void EffectKavShotTrackerDraw(const EffectDraw& d)
{
    // Draws nothing while life is 960 or more, or when its shot is gone.
    if (d.L >= 960) return;
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    // The ribbon is 10 px wide until l drops below 8, then narrows with it.
    int w = (int)(1.25 * Lesser(d.l, 8));
    double endAngle = TurnedBy(shot->angle);
    TrailPoints trail;
    // Over each 8-frame cycle of RealFrameCount / 2 mod 4, value 0 draws the tinted ribbon only, 2
    // draws both ribbons, and 1 and 3 draw the plain one only.
    if ((RealFrameCount / 2) % 2 == 0) {
        float s = Ns((32 * d.i + 6 * G_TIME) % 720);
        EffectTint(192 - (int)(63 * s), 63 - (int)(-192 * s), 63 - (int)(-192 * s));
        // Alpha alternates between 192 and 255 every four frames.
        EffectBlend(BlendAlpha, 192 + 63 * ((RealFrameCount / 4) % 2));
        if (DrawEffectRibbon(d, 16, w, 32, EffectCell(Sheet_e_ef_88, 0), &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_e_ef_86, 0), 0.8, endAngle);
        ResetEffectTint();
    }
    if ((RealFrameCount / 2) % 4 != 0) {
        EffectBlend(BlendAlpha, 255);
        if (DrawEffectRibbon(d, 16, w, 32, EffectCell(Sheet_e_ef_87, 0), &trail))
            EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_e_ef_85, 0), 0.8, endAngle);
    }
}

void EffectKavShotMoteDraw(const EffectDraw& d)
{
    EffectTint(128, 96, 255);
    DrawMovePhaseMote(d, MovePhaseScale(d, d.A, 0.5, 1.1), 3 * M_PI / 2);
}

void EffectKavShotFlashFrontDraw(const EffectDraw& d)
{
    DrawMoveFlashBoth(d, 128, 96, 255);
}

void EffectKavQuakeDraw(const EffectDraw& d)
{
    // The quake opens between l 220 and 208. m runs 0..11, and the outer bands pulse with it.
    double f = BandFactor(d, 208, 12);
    int m = d.L % 12;
    EffectTint(255, 0, 128);
    EffectBlend(BlendAdd, (12 + d.b2) * 16);
    PillarBand(d, Sheet_p_ef_74, 1024, (256 + 24 * d.b2) * f);
    EffectBlend(BlendAdd, 64 * m / 12.0);
    PillarBand(d, Sheet_p_ef_74, 1024, ((16 - m) * 128 / 12.0 + 256) * f);
    EffectBlend(BlendAdd, 32 * m / 12.0);
    PillarBand(d, Sheet_p_ef_74, 1024, ((16 - m) * 320 / 12.0 + 280) * f);
    ResetEffectTint();
}

void EffectKavSummonGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // While life is above 104 a sprite grows: scale 0.2 at l 120, 3.4 at l 104.
    if (d.L > 104) {
        EffectBlend(BlendAdd, 8 * (l - 104));
        EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), 0.2 + 0.2 * (120 - l), 0);
        return;
    }
    // Between 96 and 104 nothing is drawn, then the pillar opens from l 96 to 80.
    if (d.L > 96) return;
    double f = BandFactor(d, 80, 16);
    int m = d.L % 12;
    // The length grows by 8 per frame below 120. At l 60 it is 1504.
    double length = 1024 + 8 * (120 - l);
    EffectBlend(BlendAdd, 128 + 12 * d.b2);
    PillarBand(d, Sheet_p_ef_75, length, (512 + 48 * d.b2) * f);
    EffectBlend(BlendAdd, 3 * m);
    PillarBand(d, Sheet_p_ef_75, length, ((16 - m) * 256 / 12.0 + 512) * f);
    EffectBlend(BlendAdd, 16 * m / 12.0);
    PillarBand(d, Sheet_p_ef_75, length, ((16 - m) * 640 / 12.0 + 512) * f);
}

// A beam 1280 px along the shot's angle, its texture streaming outward.
void EffectKavShotHaloDraw(const EffectDraw& d)
{
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    int a = shot->angle;
    TrailPoints beam = {};
    beam.x[0] = d.e->x;
    beam.y[0] = d.e->y;
    beam.x[1] = d.e->x + 1280 * Cs(a);
    beam.y[1] = d.e->y + 1280 * Ns(a);
    beam.angle[0] = beam.angle[1] = (uint16_t)a;
    double l = d.l;
    // The beam is thin (0.1) while life is above 92, widens over 92..84, stays full down to 24,
    // then narrows to 0.
    double f = d.L > 92 ? 0.1 : d.L > 84 ? (92 - l) / 8 : d.L > 24 ? 1 : l / 24;
    // Wrapping at 100000000 keeps the texture offset in int range as G_TIME grows.
    int offset = (int)((int64_t)(32 * (G_TIME + SlowMotionQuarter())) % 100000000);
    ImageCell image = EffectCell(Sheet_e_ef_96, 0);
    EffectTint(224, 192, 255);
    EffectBlend(BlendMultiplyMasked, 128);
    DrawTriangleFan(beam, d.s, (int)(40 * f), 2, image, offset);
    EffectBlend(BlendAdd, 255);
    DrawTriangleFan(beam, d.s, (int)(40 * f), 2, image, offset);
    // p runs 0..8 every 8 frames. The third fan grows wider and brighter with it.
    double p = d.L % 8 + SlowMotionQuarter();
    EffectBlend(BlendAdd, 4 * p);
    DrawTriangleFan(beam, d.s, (int)(((8 - p) * 6 + 40) * f), 2, image, offset);
    ResetEffectTint();
}

void EffectKavShotBlinkFrontDraw(const EffectDraw& d)
{
    double scale = (8 - d.l) * 0.05 + 0.25;
    EffectTint(224, 192, 255);
    EffectBlend(BlendMultiplyMasked, 20 * d.l);
    EffectSprite(d, EffectCell(Sheet_p_ef_01, 0), scale, TurnedBy(d.P));
    EffectBlend(BlendAdd, 255 * d.l / 8);
    EffectSprite(d, EffectCell(Sheet_p_ef_13, 0), scale, TurnedBy(d.P));
    ResetEffectTint();
}

// Shows only in its last 16 frames, as the shots leave.
void EffectKavShotEmitterDraw(const EffectDraw& d)
{
    // Hidden until life is 16 or less, which is when the emitter update fires.
    if (d.L > 16) return;
    DrawFlatSquareFlash(d, 16, 32);
}

void EffectKavShotTrackerUpdate(int index)
{
    FollowShotWithRibbon(index);
}

// The screen keeps shaking while the quake lives.
void EffectKavQuakeUpdate()
{
    // Each time the counter falls below 4 it is raised back to 8, so the shake never runs out.
    if (ScreenShakeCounter < 4) ScreenShakeCounter = 8;
}

// Fades out over 24 ticks once its shot or the boss is gone; angle 1 loops while they last.
void EffectKavShotHaloUpdate(EffectRecord& e)
{
    // param has to index ShotArray. The emitter passes its own record index.
    if (e.param < 0 || e.param >= ShotCapacity) return;
    // When its shot is inactive or the boss is out, looping stops and life drops to 24 for a
    // single pass of the draw's fade. The guard on life keeps this from repeating.
    if (e.life > 24 && (BossOut() || !ShotArray[e.param].active)) {
        e.angle = 0;
        e.life = 24;
    }
    // With angle 1 the halo loops: at life 31 it jumps to 64, inside the draw's full-width band.
    // The emitter passes 1 here only when it is the slow kind.
    if (e.angle == 1 && e.life < 32) e.life = 64;
}

// Sixteen shots at once from the boss itself, once.
void EffectKavShotEmitterUpdate(EffectRecord& e)
{
    // With no boss phase, or the boss out, the emitter is cut to life 1 and fires nothing.
    if (!BossPhaseRuns() || BossOut()) {
        e.life = 1;
        return;
    }
    // Firing needs a tick frame at exactly life 16, so it fires once at most.
    if (!TickFrame() || e.life != 16) return;
    const EnemyRecord& boss = Boss();
    // Patterns 10 through 25 are the sixteen shots.
    for (int pattern = 10; pattern <= 25; pattern++)
        FireBossShotCopy(e.type, boss.E_X, boss.E_Y, 10, KeepFacing, pattern, NoAim);
    RaiseScreenShake(12);
}
