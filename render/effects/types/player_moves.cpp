// The looks of the player's moves and attacks: the dash, the aura of a move, its glows, flashes,
// flares and cut-ins, the spins and rings of an attack, the ribbon behind an attack object and
// the lock-on mark.
#include "core/eases.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

int Min(int a, int b)
{
    return a < b ? a : b;
}

double MoveFlareAlpha(const EffectDraw& d)
{
    // The alpha is 245 at l = 16 and holds after.
    return d.L < 16 ? 245 * d.l / 16 : 245;
}

void PillarRect(const EffectDraw& d, double halfWidth, double top)
{
    // The rectangle is 2 * halfWidth wide and runs from top above the record down to 12 px below
    // it; both edges take the shake.
    DrawStretchedAtWorld((int)(d.e->x - halfWidth), (int)(d.e->y - top) + d.s, (int)(d.e->x + halfWidth),
                         (int)(d.e->y + 12) + d.s, EffectCell(Sheet_p_ef_39, 0), 1, 1);
}

}  // namespace

// The dash: eight echoes of the square's earlier spin, the square, then two glows.
void EffectPlayerDashDraw(const EffectDraw& d)
{
    ImageCell square = EffectCell(Sheet_p_ef_25, 0);
    // k = 0..7 are echoes with alpha from 48 down to 6, each reading the spin and size at L + k +
    // 1, less the slow-motion quarter. k = 8 is the square itself at l, with alpha 128.
    for (int k = 0; k <= 8; k++) {
        bool echo = k < 8;
        double a = echo ? 48 - 6 * k : 128;
        double m = echo ? d.L + k + 1 - SlowMotionQuarter() : d.l;
        EffectBlend(BlendAdd, d.L > 12 ? a : d.l * a / 12);
        // The half-size is 200 - 0.006 * m³: 194 at m = 10 and 117 at m = 24.
        EffectSquare(d, d.e->y, (int)(200 - 0.006 * Cubed(m)), d.A, (int)(16 * m + d.P) % 720, (int)(8 * m) % 720, 0, 0,
                     square);
    }
    ImageCell glow = EffectCell(Sheet_p_ef_26, 0);
    EffectBlend(BlendAdd, d.L > 12 ? 255 : 255 * d.l / 12);
    // The first glow's scale is about 1.43 at l = 0. The second's is 2 at l = 0, with alpha 108 *
    // l / 16.
    EffectSprite(d, glow, (200 - 0.004 * Cubed(d.l)) / 140, 0);
    EffectBlend(BlendAdd, 108 * d.l / 16);
    EffectSprite(d, glow, 2 - 0.0014 * d.l * d.l, 0);
}

// An echo grows and fades over the first frames, the picture then holds and blinks, and at the
// end it swells and fades.
void EffectPlayerAuraDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_status09, 0);
    float y = Player.y - 72;
    if (d.L < 17) {
        EffectBlend(BlendAdd, 4 * d.l);
        // Below L 17 only the growing echo shows, at scale 1.8 at L = 0 down to 1 at L = 16.
        EffectSpriteAt(Player.x, y, d.s, image, (16 - d.L) * 0.05 + 1, 0);
        return;
    }
    // From L 17 the picture is drawn unblended, then a 32 additive pass on every other pair of
    // counts makes it blink.
    EffectBlend(BlendNone, 255);
    EffectSpriteAt(Player.x, y, d.s, image, 1, 0);
    EffectBlend(BlendAdd, 32 * ((d.L / 2) % 2));
    EffectSpriteAt(Player.x, y, d.s, image, 1, 0);
    // From L 109 a larger copy fades in, at scale 3.8 at L = 109 down to 1 at L = 116, with alpha
    // 10 per unit above 108.
    if (d.L >= 109) {
        EffectBlend(BlendAlpha, (d.l - 108) * 10);
        EffectSpriteAt(Player.x, y, d.s, image, (116 - d.L) * 0.4 + 1, 0);
    }
}

void EffectMoveGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    // The cell is 0 at L = 48 and 47, 1 at 46 and 45, and 2 from 44 down.
    int cell = (48 - L) / 2 < 2 ? (48 - L) / 2 : 2;
    EffectBlend(BlendAlpha, L < 16 ? 245 * d.l / 16 : 245);
    EffectSprite(d, EffectCell(Sheet_p_ef_20, cell), 1, 0);
}

void EffectMoveGlowLongDraw(const EffectDraw& d)
{
    double l = d.l;
    // Between L 17 and 28 nothing is drawn. Past 28 the red flash grows by 0.9 per unit from 0.2.
    if (d.L > 28) {
        EffectBlend(BlendAdd, 192);
        EffectTint(255, 16, 8);
        EffectSprite(d, EffectCell(Sheet_e_ef_61, 0), (l - 28) * 0.9 + 0.2, (double)d.P);
        ResetEffectTint();
    } else if (d.L <= 16) {
        // At l = 16 the tint is (255, 160, 160) and the second sprite's scale 0.6. At l = 0 it is
        // pure red at scale 8.6.
        int c = (int)(10 * l);
        EffectBlend(BlendAdd, 255 * l / 16);
        EffectTint(255, c, c);
        EffectSprite(d, EffectCell(Sheet_e_ef_47, 0), l / 16, 0);
        EffectSprite(d, EffectCell(Sheet_e_ef_52, 0), (17 - l) * 0.5 + 0.1, TurnedBy(d.P));
        ResetEffectTint();
    }
}

void EffectMoveGlowBackDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectTint(255, 0, 0);
    // Both strengths fall to 0 at l = 24, and the third square is 1.25 percent larger.
    EffectBlend(BlendAdd, 255 - 255 * l / 24);
    DrawGlowSquare(d, Sheet_p_ef_09, 16 * l, 48);
    DrawGlowSquare(d, Sheet_p_ef_09, 16 * l, 48);
    EffectBlend(BlendAdd, 64 - 64 * l / 24);
    DrawGlowSquare(d, Sheet_p_ef_09, 16.2 * l, 48);
    ResetEffectTint();
}

// A four-picture cut-in beside the player; black while a finishing hit holds the locked enemy.
void EffectMoveGlowFrontDraw(const EffectDraw& d)
{
    int F = Player.facing;
    // F = 0 puts the cut-in 100 px right of the player, F = 1 100 px left.
    float x = Player.x + 100 - 200 * F;
    float y = Player.y - 92;
    const EnemyRecord* locked = EffectEnemy(LockedEnemy);
    // The dark tint needs both a locked enemy in state 9 or more and GlobalHitStop above 0.
    if (locked && locked->state >= 9 && GlobalHitStop > 0) EffectTint(8, 0, 0);
    int L = d.L;
    double l = d.l;
    struct Shown {
        bool on;
        bool fading;
        double fade;
    };
    // Each row gives whether the picture is shown, whether it fades in additively, and its fade.
    // At L = 26 picture 0 adds at 85, picture 1 at about 223, picture 2 is opaque and picture 3 is
    // hidden.
    const Shown pictures[4] = {
        {L > 24, L <= 30, 255 * (l - 24) / 6},
        {L >= 20 && L <= 30, L < 28, 255 * (l - 19) / 8},
        {L >= 17 && L <= 27, L < 25, 255 * (l - 16) / 8},
        {L <= 24, L < 22, 255 * l / 21},
    };
    for (int k = 0; k < 4; k++) {
        if (!pictures[k].on) continue;
        if (pictures[k].fading) EffectBlend(BlendAdd, pictures[k].fade);
        else EffectBlend(BlendAlpha, 255);
        EffectSpriteAt(x, y, d.s, EffectCell(Sheet_p_ef_59, k), 1.25, 0, 1 - F);
    }
    ResetEffectTint();
}

void EffectMoveFlashDraw(const EffectDraw& d)
{
    if (d.L > 6) return;
    // The flash sits 12 px ahead for facing 0 and 12 px behind for facing 1, 8 px above the
    // player.
    float x = Player.x + 12 - 24 * Player.facing;
    float y = Player.y - 8;
    ImageCell image = EffectCell(Sheet_e_ef_61, 0);
    EffectBlend(BlendAdd, 255);
    EffectTint(255, 0, 0);
    EffectSpriteAt(x, y, d.s, image, 1.05 * d.l, (double)d.P);
    ResetEffectTint();
    // A red sprite 5 percent larger sits under a plain one, whose alpha falls from 255 at l = 0 to
    // 128 at l = 6.
    EffectBlend(BlendAdd, 128 + (int)(127 * (6 - d.l) / 6));
    EffectSpriteAt(x, y, d.s, image, d.l, (double)d.P);
}

void EffectMoveFlashBackDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAlpha, 255 * l / 16);
    // The half-size is 300 at l = 0 and 95 at l = 16.
    EffectSquare(d, d.e->y, (int)(300 - 0.05 * Cubed(l)), d.A, d.P, 0, 1, 0, EffectCell(Sheet_e_ef_52, 0));
}

// Drawn alike in both layers.
void EffectMoveFlashBothDraw(const EffectDraw& d)
{
    DrawMoveFlashBoth(d, 255, 128, 128);
}

void EffectMoveFlareDraw(const EffectDraw& d)
{
    EffectBlend(BlendAlpha, MoveFlareAlpha(d));
    EffectSprite(d, EffectCell(Sheet_p_ef_53, Min((48 - d.L) / 2, 2)), 1, 0, d.P);
}

void EffectMoveBlinkDraw(const EffectDraw& d)
{
    EffectBlend(BlendAdd, 204);
    DrawRotatedQuad(d.A, EffectCell(Sheet_p_ef_43, 0), (float)(int)d.e->x, (float)((int)d.e->y + d.s),
                    (float)(d.P + 128), (float)(16 * d.l), 1, 1);
}

// A short glow that widens, then an outer glow rising and spreading about a fixed core column.
void EffectMoveAuraDraw(const EffectDraw& d)
{
    double l = d.l;
    double m = 114 - l;
    // Each unit of b2 adds 24 to both strengths.
    int c1 = 192 + 24 * d.b2;
    int c2 = 108 + 24 * d.b2;
    double fade = d.L < 17 ? l / 16 : 1;
    EffectTint(255, 0, 0);
    // From L 115 one pillar narrows, with a half-width of 80 at l = 126 and 124 at l = 115.
    if (d.L >= 115) {
        EffectBlend(BlendAdd, c1);
        PillarRect(d, (126 - l) * 4 + 80, 96);
    } else if (d.L >= 107) {
        EffectBlend(BlendAdd, c1);
        PillarRect(d, m * 1.5 + 128, m * 8 + 96);
        EffectBlend(BlendAdd, c2);
        PillarRect(d, m * 13.5, 256);
    } else {
        EffectBlend(BlendAdd, c1 * fade);
        PillarRect(d, m * 1.5 + 128, m * 8 + 96);
        EffectBlend(BlendAdd, c2 * fade);
        PillarRect(d, 108, 256);
    }
    ResetEffectTint();
}

void EffectMoveZoomDraw(const EffectDraw& d)
{
    // This look follows Player.tmp2 rather than the record's counts.
    int t = Player.tmp2;
    ImageCell image = EffectCell(Sheet_p_ef_60, 0);
    int x = (int)d.e->x;
    int y = (int)(d.e->y + d.s);
    // From 96 to 131 the picture is added three times. From 132 to 147 it fades and grows: at t =
    // 140 the alpha is 127.5 and the scales are 3 and 5.
    if (t >= 96 && t < 132) {
        EffectBlend(BlendAdd, 255);
        for (int k = 0; k < 3; k++) DrawRotatedAtWorld(1, image, 1, x, y, 1, 1, 0);
    } else if (t >= 132 && t < 148) {
        EffectBlend(BlendAdd, (148 - t) * 255 / 16);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.25 * (t - 132), 0);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.25 * (t - 132), 0);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.5 * (t - 132), 0);
    }
}

void EffectAttackSpinDraw(const EffectDraw& d)
{
    double l = d.l;
    int chain = d.e->chainLength;
    int c = 255 - 48 * d.b2;
    // m is 0..3 by the chain length, plus 6 per step that P / 8 falls below 6, so P = 0 gives 36
    // to 39. The half-size is 24 plus m * (48 - l) percent, which is 41 for m = 36 at l = 0.
    int m = (137 * chain) % 4 + 6 * (6 - d.P / 8);
    EffectBlend(BlendAdd, d.L > 16 ? c : c * l / 16);
    EffectTint(255, 64, 32);
    EffectSquare(d, d.e->y, 24 + (int)(m * (48 - l) * 0.01), d.T, (247 * chain + (int)(8 * l)) % 720, d.A, 0, 1,
                 EffectCell(Sheet_p_ef_36, 0));
    ResetEffectTint();
}

void EffectAttackRingDraw(const EffectDraw& d)
{
    // q = l² / 4 is 64 at l = 16. The outer strip repeats the inner bounds 1.3 times wider at a
    // fifth of the alpha.
    double q = d.l * d.l / 4;
    int start = (int)(16 * d.l) % 720;
    ImageCell image = EffectCell(Sheet_p_ef_48, 0);
    float cy = d.e->y + d.s;
    EffectTint(255, 16, 12);
    EffectBlend(BlendAdd, 10 * d.l);
    DrawJitterStrip(d.e->x, cy, (float)(d.P - q), (float)d.P, start, 1, image, 1, 0);
    EffectBlend(BlendAdd, 2 * d.l);
    DrawJitterStrip(d.e->x, cy, (float)(1.3 * (d.P - q)), (float)(1.3 * d.P), start, 1, image, 1, 0);
    ResetEffectTint();
}

void EffectAttackFlareDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    // At P of exactly 100 a band 1600 px wide is added, 320 + 2 * (64 - l) tall, blinking by 16 on
    // every other pair of counts.
    if (d.P == 100) {
        EffectTint(255, 64, 0);
        double c = 16 * ((L / 2) % 2) + 192;
        EffectBlend(BlendAdd, L < 25 ? c * l / 24 : c);
        double reach = 64 - l;
        DrawStretchedAtWorld((int)(d.e->x - 800), (int)(d.e->y - 160 - reach), (int)(d.e->x + 800),
                             (int)(d.e->y + 160 + reach), EffectCell(Sheet_p_ef_32, 0), 1, 1);
        ResetEffectTint();
    }
    ImageCell image = EffectCell(Sheet_p_ef_52, 0);
    // P sets the size in hundredths, so P = 50 halves every sprite below.
    double size = d.P / 100.0;
    double k = (0.05 * ((L / 2) % 2) + (60 - l) * 0.005 + 1) * size;
    EffectBlend(BlendAlpha, L < 25 ? 160 * l / 24 : 160);
    EffectSprite(d, image, 1.1 * k, TurnedBy((int)(24 * l) % 720));
    // Below L 24 the added sprite instead grows with l², from 0.2 at l = 0 to 1.18 at l = 24,
    // times the size.
    if (L < 24) k = (0.98 * l * l / 576 + 0.2) * size;
    double spin = ClockwiseBy((int)(18 * l) % 720);
    EffectBlend(BlendAdd, L < 25 ? 224 * l / 24 : 224);
    EffectSprite(d, image, k, spin);
    // From L 53 a third sprite fades in at 64 * (l - 52) / 12, reaching 64 at l = 64.
    if (L >= 53) {
        double z = l - 52;
        EffectBlend(BlendAdd, 64 * z / 12);
        EffectSprite(d, image, (2 - z * z * z / EaseCube12) * size, spin);
    }
}

// A yellow pair of spinning squares.
void EffectAttackGlowDraw(const EffectDraw& d)
{
    EffectTint(255, 255, 0);
    DrawSpinningSquarePair(d);
    ResetEffectTint();
}

// Only the 12 segments nearest the far end of the 16-step chain are covered.
void EffectAttackTrackerDraw(const EffectDraw& d)
{
    if (d.L >= 360) return;
    double l = d.l;
    // v rises to 16, holds to 352, then falls by 2 per unit to 0 at 360, so the alpha peaks at
    // 192.
    double v = l > 352 ? 2 * (360 - l) : l > 16 ? 16 : l;
    EffectBlend(BlendAdd, 12 * v);
    TrailPoints trail;
    DrawEffectRibbon(d, 16, 24, 24, EffectCell(Sheet_p_ef_58, 0), &trail);
}

// param carries the size step in its upper bits and the facing in its lowest.
void EffectDelayedAttackDraw(const EffectDraw& d)
{
    int P = d.P;
    // A size of 2 lifts the sprite 76 px at scale 1.0. An odd P passes 0 as the last argument, an
    // even P passes 1.
    int size = P / 2;
    EffectBlend(BlendAlpha, MoveFlareAlpha(d));
    EffectSpriteAt(d.e->x, d.e->y - (13 * size + 50), d.s, EffectCell(Sheet_p_ef_55, Min((48 - d.L) / 2, 2)),
                   0.15 * size + 0.7, 0, 1 - P % 2);
}

void EffectLockOnMarkDraw(const EffectDraw& d)
{
    const EnemyRecord* locked = EffectEnemy(LockedEnemy);
    if (d.L > 96 || !locked) return;
    EffectTint(255, 0, 0);
    EffectBlend(BlendAdd, 32 * d.b2 + 108);
    // The mark sits 12 px above the locked enemy, shrinking from scale 9.7 at l = 0 to 0.1 at l =
    // 96.
    EffectSpriteAt(locked->E_X, locked->E_Y - 12, d.s, EffectCell(Sheet_e_ef_08, 0), (96 - d.l) * 0.1 + 0.1, 0);
    ResetEffectTint();
}

void EffectKnockdownSpinDraw(const EffectDraw& d)
{
    double l = d.l;
    // The blue tint warms by 4 red and 8 green per unit of l, reaching (48, 96, 255) at l = 12.
    EffectTint((int)(4 * l), (int)(8 * l), 255);
    DrawDoubleSquare(d, Sheet_e_ef_01, FadeBelow12(d, 224), FadeBelow12(d, 42), 350 - 0.01 * Cubed(l),
                     420 - 0.015 * Cubed(l), d.A, d.P, 0, 0, 1);
    ResetEffectTint();
}

// Every fourth frame of the move's count blurs the screen toward the record from 88 on and, until
// 156, throws four shards out around it, turned by the way the player faces.
void EffectMoveZoomUpdate(EffectRecord& e)
{
    int t = Player.tmp2;
    // Only counts with t % 4 equal to 1 act, so the blur first fires at 89, then 93 and so on.
    if (t % 4 != 1) return;
    if (t >= 88) StartZoomBlur(4, 0, 12, e.x, e.y);
    if (t >= 156) return;
    int s = 20 - 40 * Player.facing;
    // The four shards are 180 apart. For facing 0, s = 20 and they fly at 110, 290, 470 and 650,
    // each taking its direction as its turn too.
    for (int d = s + 90; d <= s + 630; d += 180) SpawnMovingBackEffect(d, e.x, e.y, 4.0f, EffectShard, 16, 1, 99, d);
}

// Long-lived spins pick their own turn once; every spin turns its angle by its variant and its
// second angle by its speed.
void EffectAttackSpinUpdate(EffectRecord& e)
{
    Damp(e, 0.985f);
    // This happens only at life 9980 on a tick frame; other records keep the lifeTotal and speed
    // they were given.
    if (TickFrame() && e.life == 9980) {
        e.lifeTotal = (uint16_t)RandomInt(719);
        e.speed = (float)(RandomInt(16) - 8);
    }
    // The + 720 keeps a negative step from taking the value below zero before WrapIndex.
    e.angle = (uint16_t)WrapIndex((int64_t)e.angle + e.variant * QuarterStepsPerFrame() + 720);
    e.lifeTotal = (uint16_t)WrapIndex((int64_t)(e.speed * (float)QuarterStepsPerFrame()) + e.lifeTotal + 720);
}

// The ring's radius grows from 64 to 160 over a life of 16, smoothly in slow motion.
void EffectAttackRingUpdate(EffectRecord& e)
{
    float t = SlowFrame() ? (float)e.life - 0.25f * (float)SlowMotionPhase : (float)e.life;
    // t = 0 gives 160, t = 8 gives 136 and t = 16 gives 64. In slow frames t drops by a quarter
    // per SlowMotionPhase, so the radius moves between whole counts.
    e.param = (int)(160.0f - 96.0f * t * t / 256.0f);
}

void EffectAttackTrackerUpdate(int index)
{
    FollowShotWithRibbon(index);
}

void EffectDelayedAttackUpdate(EffectRecord& e)
{
    // The copy fires only at life 45 on a tick, and only from records whose angle is 0, passing on
    // type, position and param.
    if (TickFrame() && e.life == 45 && e.angle == 0) FirePlayerAttackCopy(e.type, e.x, e.y, e.param);
}

void EffectLockOnMarkUpdate(EffectRecord& e)
{
    // A life of 1 ends the mark once the spell slot is off, tmp2 passes 96, or LockedEnemy no
    // longer equals param.
    if (!GaugeSlots[GaugeSlotSpell].active || Player.tmp2 > 96 || LockedEnemy != e.param) e.life = 1;
}

void EffectKnockdownSpinUpdate(EffectRecord& e)
{
    // The param advances by three per quarter step, wrapped by WrapIndex.
    e.param = WrapIndex((int64_t)e.param + 3 * QuarterStepsPerFrame());
}
