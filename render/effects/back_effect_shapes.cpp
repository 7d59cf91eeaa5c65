// The back layer's shapes: squares turned in three dimensions, ribbons along chains of copies,
// rings, beams, laser bands and pillars of light.
#include "render/effects/effect_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// Sizes built on this stay near their start and then fall fast: 256 - 0.02 * Cube(l) is 236 at l
// 10 and 96 at l 20.
double Cube(double v)
{
    return v * v * v;
}

// The plain glow squares of "p_ef_09": a disc seen edge-on that shrinks as it spins back.
void GlowSquare(const EffectDraw& d, int sheet, double half, int spinRate)
{
    // The spin counts down from 719. With spinRate 24 and l 10, the product is 240, so the spin is
    // 479. The half size is truncated to int.
    EffectSquare(d, d.e->y, (int)half, d.A, d.P, 719 - ((int)(spinRate * d.l) % 720), 1, 0, EffectCell(sheet, 0));
}

// A nonzero P draws one spinning glow square whose red and green rise with l. A zero P draws a
// ribbon along the chain with a sprite at its head.
void BurstStreakDraw(const EffectDraw& d)
{
    double l = d.l;
    if (d.P != 0) {
        EffectBlend(BlendAdd, 128 * l / 24);
        EffectTint((int)(255 * l / 24), 63 + (int)(8 * l), 255);
        EffectSquare(d, d.e->y, (int)(256 - 0.02 * Cube(l)), d.A, d.T, 719 - ((int)(24 * l) % 720), 1, 0,
                     EffectCell(Sheet_p_ef_09, 0));
        ResetEffectTint();
        return;
    }
    // The width is capped at 16, so the head sprite's scale w / 32 never passes 0.5.
    double w = l < 16 ? l : 16;
    EffectBlend(BlendAdd, 64);
    TrailPoints trail;
    // The head sprite needs the trail's first point, so nothing more is drawn when the ribbon
    // reports failure.
    if (!DrawEffectRibbon(d, 1, (int)w, 2, EffectCell(Sheet_p_ef_03, 0), &trail)) return;
    EffectBlend(BlendAdd, 224);
    EffectSpriteAt(trail.x[0], trail.y[0], d.s, EffectCell(Sheet_p_ef_05, 0), w / 32, TurnedBy(trail.angle[0]));
}

// Two squares of one picture, the second larger and fainter.
void DoubleSquare(const EffectDraw& d, int sheet, double alpha1, double alpha2, double half1, double half2, int turn,
                  int tilt, int spin, int look, int ortho)
{
    // Both passes share one image cell and one orientation. Only the half size and the blend alpha
    // set just before each pass differ.
    ImageCell image = EffectCell(sheet, 0);
    EffectBlend(BlendAdd, alpha1);
    EffectSquare(d, d.e->y, (int)half1, turn, tilt, spin, look, ortho, image);
    EffectBlend(BlendAdd, alpha2);
    EffectSquare(d, d.e->y, (int)half2, turn, tilt, spin, look, ortho, image);
}

// While L is under 12 this scales by l / 12: full 192 at l 6 gives 96. From L 12 on it returns
// full.
double FadeBelow12(const EffectDraw& d, double full)
{
    return d.L < 12 ? full * d.l / 12 : full;
}

// The dash: eight echoes of the square's earlier spin, the square, then two glows.
void PlayerDashDraw(const EffectDraw& d)
{
    ImageCell square = EffectCell(Sheet_p_ef_25, 0);
    // Passes k 0 to 7 are echoes with alpha 48 - 6k, from 48 down to 6, each placed k + 1 steps
    // later than L. Pass 8 is the square itself, at alpha 128 and driven by l.
    for (int k = 0; k <= 8; k++) {
        bool echo = k < 8;
        double a = echo ? 48 - 6 * k : 128;
        double m = echo ? d.L + k + 1 - SlowMotionQuarter() : d.l;
        // Up to L 12 every pass is scaled by l / 12, so the whole dash fades in together.
        EffectBlend(BlendAdd, d.L > 12 ? a : d.l * a / 12);
        // The size 200 - 0.006 m³ is 194 at m 10 and 152 at m 20. Tilt and spin both advance with
        // m and wrap at 720.
        EffectSquare(d, d.e->y, (int)(200 - 0.006 * Cube(m)), d.A, (int)(16 * m + d.P) % 720, (int)(8 * m) % 720, 0, 0,
                     square);
    }
    ImageCell glow = EffectCell(Sheet_p_ef_26, 0);
    EffectBlend(BlendAdd, d.L > 12 ? 255 : 255 * d.l / 12);
    // At l 0 the first glow's scale is 200 / 140, about 1.43.
    EffectSprite(d, glow, (200 - 0.004 * Cube(d.l)) / 140, 0);
    EffectBlend(BlendAdd, 108 * d.l / 16);
    // The outer glow brightens as 108 * l / 16 while its scale 2 - 0.0014 l² shrinks, to about
    // 1.64 at l 16.
    EffectSprite(d, glow, 2 - 0.0014 * d.l * d.l, 0);
}

void GolHomingDraw(const EffectDraw& d)
{
    // Nothing is drawn once L reaches 56.
    if (d.L >= 56) return;
    double l = d.l;
    // q follows l up to 16, holds 16 until l passes 48, then falls as 2 * (56 - l): 8 at l 52. At
    // q 16 the alpha is 255.
    double q = l > 48 ? 2 * (56 - l) : (l < 16 ? l : 16);
    EffectBlend(BlendAlpha, q * 255 / 16);
    EffectTint(36, 0, 42);
    TrailPoints trail;
    // The ribbon width is min(l, 36) * 32 / 36, so it never exceeds 32.
    DrawEffectRibbon(d, 16, (int)((l < 36 ? l : 36) * 32 / 36), 32, EffectCell(Sheet_e_ef_51, 0), &trail);
    ResetEffectTint();
}

// A beam 1280 px along the shot's angle, its texture streaming outward.
void KavShotHaloDraw(const EffectDraw& d)
{
    const ShotRecord* shot = EffectShot(d.P);
    // Without a shot record for P there is no angle to aim the beam, so nothing is drawn.
    if (!shot) return;
    int a = shot->angle;
    // Both points share the shot's angle, so the fan runs straight from the effect to the point
    // 1280 px out.
    TrailPoints beam = {};
    beam.x[0] = d.e->x;
    beam.y[0] = d.e->y;
    beam.x[1] = d.e->x + 1280 * Cs(a);
    beam.y[1] = d.e->y + 1280 * Ns(a);
    beam.angle[0] = beam.angle[1] = (uint16_t)a;
    double l = d.l;
    // f is 0.1 above L 92. From L 85 to 92 it is (92 - l) / 8, so 0.5 at l 88. It is 1 from L 25
    // to 84, and l / 24 at L 24 or below.
    double f = d.L > 92 ? 0.1 : d.L > 84 ? (92 - l) / 8 : d.L > 24 ? 1 : l / 24;
    // The wrap is taken in 64 bits before the cast, which keeps the scroll offset within int
    // range.
    int offset = (int)((int64_t)(32 * (G_TIME + SlowMotionQuarter())) % 100000000);
    ImageCell image = EffectCell(Sheet_e_ef_96, 0);
    EffectTint(224, 192, 255);
    // The same beam is drawn twice at one width, first multiplied and masked at 128, then added at
    // full strength.
    EffectBlend(BlendMultiplyMasked, 128);
    DrawTriangleFan(beam, d.s, (int)(40 * f), 2, image, offset);
    EffectBlend(BlendAdd, 255);
    DrawTriangleFan(beam, d.s, (int)(40 * f), 2, image, offset);
    // p climbs from 0 toward 8 within each group of 8 L steps. The third beam narrows and
    // brightens as p grows: at p 0 its width is 88f and its alpha 0.
    double p = d.L % 8 + SlowMotionQuarter();
    EffectBlend(BlendAdd, 4 * p);
    DrawTriangleFan(beam, d.s, (int)(((8 - p) * 6 + 40) * f), 2, image, offset);
    ResetEffectTint();
}

void AttackStartRing(const EffectDraw& d, int red, int green, int blue)
{
    EffectTint(red, green, blue);
    EffectBlend(BlendAdd, 6 * d.l);
    // The two float arguments differ by 0.09375 l², which is 24 at l 16. The alpha 6l grows with
    // them.
    DrawJitterStrip(d.e->x, d.e->y + d.s, (float)(d.P + 16 - 0.09375 * d.l * d.l), (float)(d.P + 16),
                    (int)(16 * d.l) % 720, 1, EffectCell(Sheet_p_ef_48, 0), 1, 0);
    ResetEffectTint();
}

// The slow blue pulse of the stage-1 boss's blasts.
void RaxPulseTint()
{
    float u = Ns((4 * G_TIME) % 720);
    // Red and green swing together with u, while blue stays at 255.
    EffectTint((int)(48 + 48 * u), (int)(160 + 32 * u), 255);
}

void RaxBlastPuffDraw(const EffectDraw& d)
{
    // The blend subtracts while the first enemy record's subPattern is 0 and adds otherwise.
    int blend = EnemyRecords[0].subPattern == 0 ? BlendSubtract : BlendAdd;
    // reach is 384 at l 0 and 0 at l 24, so the beam's far end closes in on the effect as l rises.
    float reach = 16 * (24 - (float)d.l);
    float bx = d.e->x + reach * Cs(d.A);
    float by = d.e->y + reach * Ns(d.A);
    RaxPulseTint();
    // The alpha flips between 128 and 160 each time L / 2 changes parity.
    EffectBlend(blend, (4 + (d.L / 2) % 2) * 32);
    DrawBeamBetween(d.e->x, d.e->y, bx, by, (float)(2 * d.l), d.A, EffectCell(Sheet_e_ef_08, 0), 0);
    ResetEffectTint();
    EffectBlend(blend, d.L > 4 ? 224 : 56 * d.l);
    DrawBeamBetween(d.e->x, d.e->y, bx, by, (float)(2 * d.l), d.A, EffectCell(Sheet_e_ef_35, 0), 0);
}

// A laser from the record along its angle: a hairline that swells to full width and flickers.
void GolLaserDraw(const EffectDraw& d, bool aimer)
{
    double l = d.l;
    // A hairline of 0.1 above L 24, growing to 0.55 at l 20, then full width: 0.5 for the aimer
    // and 1 for the emitter. The quad's width is 56f.
    double f = d.L > 24 ? 0.1 : d.L > 16 ? 0.1 + 0.9 * (24 - l) / 8 : aimer ? 0.5 : 1;
    if (!aimer) EffectTint(255, 0, 224);
    else if (d.L > 24) EffectTint(192, 0, 108);
    else EffectTint(255, 0, 80);
    // Records with b2 set are drawn brighter, at 255 instead of 224, and fade in below L 12.
    int c = 224 + 31 * d.b2;
    EffectBlend(BlendAdd, d.L > 12 ? c : c * l / 12);
    // The quad is centred 800 px along A with length 1600, so it runs from the effect's position
    // outward.
    DrawRotatedQuad(d.A, EffectCell(Sheet_e_ef_27, 0), d.e->x + 800 * Cs(d.A), d.e->y + 800 * Ns(d.A) + d.s, 1600,
                    (float)(56 * f), 0, 1);
    ResetEffectTint();
}

double BandFactor(const EffectDraw& d, int openFrom, int openLength)
{
    // After openFrom the band narrows: with openFrom 208 and length 12, l 214 gives 0.5. Below L
    // 12 it widens as l / 12. Otherwise the factor is 1.
    if (d.L > openFrom) return (openFrom + openLength - d.l) / openLength;
    if (d.L < 12) return d.l / 12;
    return 1;
}

void PillarBand(const EffectDraw& d, int sheet, double length, double thickness)
{
    DrawRotatedQuad(180, EffectCell(sheet, 0), d.e->x, d.e->y, (float)length, (float)thickness, 0, 1);
}

void KavQuakeDraw(const EffectDraw& d)
{
    double f = BandFactor(d, 208, 12);
    // m cycles 0 to 11. The outer bands brighten as they narrow: at m 6 the second band has alpha
    // 32 and width about 363f.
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

void KavSummonGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // Past L 104 only a fading, shrinking sprite shows: alpha 128 and scale 0.2 at l 120.
    if (d.L > 104) {
        EffectBlend(BlendAdd, 8 * (l - 104));
        EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), 0.2 + 0.2 * (120 - l), 0);
        return;
    }
    // From L 97 to 104 nothing is drawn.
    if (d.L > 96) return;
    double f = BandFactor(d, 80, 16);
    int m = d.L % 12;
    // The pillar lengthens as l falls, from 1024 at l 120.
    double length = 1024 + 8 * (120 - l);
    EffectBlend(BlendAdd, 128 + 12 * d.b2);
    PillarBand(d, Sheet_p_ef_75, length, (512 + 48 * d.b2) * f);
    EffectBlend(BlendAdd, 3 * m);
    PillarBand(d, Sheet_p_ef_75, length, ((16 - m) * 256 / 12.0 + 512) * f);
    EffectBlend(BlendAdd, 16 * m / 12.0);
    PillarBand(d, Sheet_p_ef_75, length, ((16 - m) * 640 / 12.0 + 512) * f);
}

}  // namespace

// Returns false for a type it does not know, so the caller can try other tables. Each handled case
// returns true, even when its function drew nothing.
bool DrawBackShapeType(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    switch (d.e->type) {
    case EffectBurstStreak:
        BurstStreakDraw(d);
        break;
    case EffectImpactRing:
        // Red and green rise with l and reach 255 at l 32.
        EffectTint((int)(255 * l / 32), 160 + (int)(95 * l / 32), 255);
        DoubleSquare(d, Sheet_p_ef_02, FadeBelow12(d, 192), FadeBelow12(d, 48), 424 - 0.01 * Cube(l),
                     520 - 0.015 * Cube(l), d.A, d.P, (int)(0.06 * Cube(l) + 4 * d.i) % 720, 1, 0);
        ResetEffectTint();
        break;
    case EffectDefeatRing:
        // A dark shock shrinks in while the ring grows out.
        if (L > 16) {
            // The dark shock shows only past L 16. At l 24 its alpha is 18 and its scale 0.5.
            EffectBlend(BlendSubtract, 2.25 * (l - 16));
            EffectSprite(d, EffectCell(Sheet_e_ef_01, 0), 0.5 + 0.4 * (24 - l), 0);
        }
        DoubleSquare(d, Sheet_e_ef_01, FadeBelow12(d, 160), FadeBelow12(d, 42), 250 - 0.01 * Cube(l),
                     350 - 0.015 * Cube(l), d.A, d.T, 0, 0, 1);
        break;
    case EffectAttackSpin: {
        int chain = d.e->chainLength;
        int c = 255 - 48 * d.b2;
        // The 137 * chain term adds 0 to 3 per copy, so neighbouring copies differ in size. The
        // same holds for the 247 * chain offset in their spin.
        int m = (137 * chain) % 4 + 6 * (6 - d.P / 8);
        EffectBlend(BlendAdd, L > 16 ? c : c * l / 16);
        EffectTint(255, 64, 32);
        EffectSquare(d, d.e->y, 24 + (int)(m * (48 - l) * 0.01), d.T, (247 * chain + (int)(8 * l)) % 720, d.A, 0, 1,
                     EffectCell(Sheet_p_ef_36, 0));
        ResetEffectTint();
        break;
    }
    case EffectKnockdownSpin:
        EffectTint((int)(4 * l), (int)(8 * l), 255);
        DoubleSquare(d, Sheet_e_ef_01, FadeBelow12(d, 224), FadeBelow12(d, 42), 350 - 0.01 * Cube(l),
                     420 - 0.015 * Cube(l), d.A, d.P, 0, 0, 1);
        ResetEffectTint();
        break;
    case EffectBossAttackGlow:
        // Below L 12 the alpha holds at 160. Above that it follows l: 80 at l 18.
        EffectBlend(BlendAdd, L < 12 ? 160 : (l - 12) * 160 / 12);
        EffectSquare(d, d.e->y, (int)(350 * l / 24), d.A, d.P, (433 * d.i + 48 * L) % 720, 0, 1,
                     EffectCell(Sheet_e_ef_06, 0));
        break;
    case EffectRaxAttackGlow:
        // Both squares use the same alpha and the same size, with P as the turn and a fixed tilt
        // of 130.
        DoubleSquare(d, Sheet_e_ef_24, FadeBelow12(d, 255), FadeBelow12(d, 255), 192 - 0.1 * l * l,
                     192 - 0.1 * l * l, d.P, 130, (int)(2 * l * l + d.A) % 720, 0, 1);
        break;
    case EffectDownPuff:
        EffectBlend(BlendAdd, 224 * l / 12);
        // The size is 96 * (0.7 + 0.04 * (12 - l)): about 67 at l 12, larger for smaller l.
        EffectSquare(d, d.e->y, (int)(96 * (0.7 + 0.04 * (12 - l))), 120 * (d.A + 1), 130, (int)(d.P + 24 * l) % 720,
                     0, 1, EffectCell(Sheet_e_ef_40, 0));
        break;
    case 73:   // no spawner makes it
        EffectBlend(BlendAdd, 128 * l / 24);
        GlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cube(l), 24);
        break;
    case EffectImpactGlow:
        EffectBlend(BlendAdd, 255 * l / 24);
        EffectTint(255, 0, 0);
        // The same square is drawn twice so its additive light stacks.
        GlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cube(l), 24);
        GlowSquare(d, Sheet_p_ef_09, 256 - 0.02 * Cube(l), 24);
        ResetEffectTint();
        break;
    case EffectSpecialGlow:
        // The subtract blend darkens where this square lies.
        EffectBlend(BlendSubtract, 255 * l / 24);
        GlowSquare(d, Sheet_p_ef_09, 210 - 0.015 * Cube(l), 24);
        break;
    case EffectMoveFlashBoth:
        DrawMoveFlashBoth(d, 255, 128, 128);
        break;
    case EffectHitFlash:
        EffectBlend(BlendAdd, 12 * l);
        EffectSquare(d, d.e->y, (int)(200 - 1.2 * l * l), d.A, d.P, (int)(8 * l) % 720, 0, 1,
                     EffectCell(Sheet_p_ef_12, 0));
        break;
    case EffectZorGlow:
        EffectBlend(BlendAdd, 64 * l / 24);
        EffectTint((int)(255 * l / 24), 63 + (int)(8 * l), 255);
        GlowSquare(d, Sheet_p_ef_09, 140 - 0.01 * Cube(l), 36);
        ResetEffectTint();
        break;
    case EffectMoveGlowBack:
        EffectTint(255, 0, 0);
        EffectBlend(BlendAdd, 255 - 255 * l / 24);
        // The third square's half size, 16.2l, sits just outside the first two at 16l.
        GlowSquare(d, Sheet_p_ef_09, 16 * l, 48);
        GlowSquare(d, Sheet_p_ef_09, 16 * l, 48);
        EffectBlend(BlendAdd, 64 - 64 * l / 24);
        GlowSquare(d, Sheet_p_ef_09, 16.2 * l, 48);
        ResetEffectTint();
        break;
    case EffectMoveFlashBack:
        EffectBlend(BlendAlpha, 255 * l / 16);
        EffectSquare(d, d.e->y, (int)(300 - 0.05 * Cube(l)), d.A, d.P, 0, 1, 0, EffectCell(Sheet_e_ef_52, 0));
        break;
    case EffectPlayerDash:
        PlayerDashDraw(d);
        break;
    case EffectSpreadBurst:
        DrawSpreadBurst(d, 255, (int)(255 * l / 16));
        break;
    case EffectSpreadBurstFlash:
        DrawSpreadBurst(d, (int)(10 * l), (int)(10 * l));
        break;
    case EffectZorSpreadBurst: {
        // Draws only while L is under 16 and L % 6 is 2 to 5, so L 0, 1, 6, 7, 12 and 13 are
        // skipped and the ribbon flickers.
        if (!(L < 16 && L % 6 >= 2)) break;
        int c = (int)(255 * l / 16);
        EffectBlend(BlendAdd, 255 * l / 16);
        EffectTint(c, c, 255);
        TrailPoints trail;
        // The sheet alternates with the parity of i.
        DrawEffectRibbon(d, 8, (int)(2 * (l < 8 ? l : 8)), 16, EffectCell(d.i % 2 == 0 ? Sheet_e_ef_98 : Sheet_e_ef_99, 0),
                         &trail);
        ResetEffectTint();
        break;
    }
    case EffectGolHoming:
        GolHomingDraw(d);
        break;
    case EffectGolShotTracker:
        DrawGolShotTracker(d);
        break;
    case EffectKavShotHalo:
        KavShotHaloDraw(d);
        break;
    case EffectAttackStart:
        AttackStartRing(d, 64, 192, 255);
        break;
    case EffectAimFlash:
        AttackStartRing(d, 255, 32, 8);
        break;
    case EffectRaxBlastPuff:
        RaxBlastPuffDraw(d);
        break;
    case EffectGolShotEmitter:
    case EffectGolAimer:
        GolLaserDraw(d, d.e->type == EffectGolAimer);
        break;
    case EffectKavAttackFlash: {
        // It stands at the arena's middle, wherever the record lies.
        double k = 255 * l / 12;
        EffectBlend(BlendAdd, k);
        EffectTint(255, (int)k, (int)k);
        // The band thins from 288 at l 0 to 128 at l 12.
        DrawRotatedQuad(180, EffectCell(Sheet_p_ef_74, 0), (float)MapHalfWidth, (float)(280 + d.s), 1200,
                        (float)(128 + 160 * (12 - l) / 12), 0, 1);
        ResetEffectTint();
        break;
    }
    case EffectKavQuake:
        KavQuakeDraw(d);
        break;
    case EffectKavSummonGlow:
        KavSummonGlowDraw(d);
        break;
    default:
        // Unknown types fall through to the caller.
        return false;
    }
    return true;
}
