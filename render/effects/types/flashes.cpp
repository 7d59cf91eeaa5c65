// The flashes: bursts at the player, the boss or the locked enemy, the skill's flashes at the aim
// point, the special state's flash, signs and blinks before an attack, and glows that spin as
// squares turned in three dimensions.
#include "render/effects/effect_rules.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// Green and blue scale by (24 - L) / 16 in integer steps, so the tint is (255, 102, 96) at L = 16
// and pure red at L = 24.
void SkillFlashTint(const EffectDraw& d)
{
    EffectTint(255, 204 * (24 - d.L) / 16, 192 * (24 - d.L) / 16);
}

// The player's aim point, 16 px along the skill's aim angle.
void SkillAimPoint(const EffectDraw& d, int* x, int* y)
{
    *x = (int)(16 * Cs(Player.KRAD) + (int)Player.aimX);
    *y = (int)(16 * Ns(Player.KRAD) + (int)Player.aimY + d.s);
}

// The burst flashes: a hot core and a ring that opens, over 3 or 16 frames.
void BurstFlashDraw(const EffectDraw& d, int sx, int sy, int span)
{
    double l = d.l;
    double D = span;
    bool early = span == 3 ? d.L >= 3 : d.L >= 8;
    if (early) {
        // The core's alpha is (span - l) * 255. It is 0 when l reaches the span and already 255
        // one unit below it, so only the last stretch of the early phase fades.
        EffectBlend(BlendAdd, (D - l) * 255);
        EffectTint(192, 6, 0);
    } else {
        EffectBlend(BlendAdd, 255);
        double k = span == 3 ? 1 : 0.25;
        // With k, green and blue fall so that the short burst reaches (192, 6, 0) at l = 2 and the
        // long one at l = 8. That is the tint the early phase uses, so the switch shows no jump in
        // colour.
        EffectTint(192, 120 - (int)(57 * k * l), 120 - (int)(60 * k * l));
    }
    // The core's scale is l for the short burst and l / 4 for the long one, so both measure 2 at
    // the points where their tints meet.
    EffectSpriteAt((float)sx, (float)sy, 0, EffectCell(Sheet_e_ef_61, 0), span == 3 ? l : l / 4, TurnedBy(d.A));
    double q = l * l / (D * D);
    // The ring's tint follows q = l² / span², running from (255, 160, 160) at l = 0 to (255, 12,
    // 0) at l = span.
    EffectTint(255, 160 - (int)(148 * q), 160 - (int)(160 * q));
    double open = (D - l) / D;
    // The scale is 1.6 * (1 - open³): 0 at l = 0 and 1.6 at l = span. For the long burst at l = 8,
    // open is 0.5 and the scale is 1.4.
    EffectSpriteAt((float)sx, (float)sy, 0, EffectCell(Sheet_p_ef_18, 0), 1.6 * (1 - open * open * open), TurnedBy(d.A));
    ResetEffectTint();
}

// The actors' points are truncated after the shake is added.
void BurstFlashAtActor(const EffectDraw& d, float x, float y, int span)
{
    // The flash is centred 12 px above the actor's point, shaken by s.
    BurstFlashDraw(d, (int)x, (int)(y - 12 + d.s), span);
}

void SquareTwice(const EffectDraw& d, int sheet, int half, int turn, int tilt, int spin, int look, int ortho)
{
    // Both callers set an additive blend first, so the second pass adds the square's light again
    // rather than covering the first.
    for (int k = 0; k < 2; k++) EffectSquare(d, d.e->y, half, turn, tilt, spin, look, ortho, EffectCell(sheet, 0));
}

void AttackStartRing(const EffectDraw& d, int red, int green, int blue)
{
    EffectTint(red, green, blue);
    // The strip's two bounds differ by 0.09375 * l², which is 6 at l = 8 and 24 at l = 16, and
    // both end at P + 16. Its start angle turns 16 steps per unit of l, wrapped to 0..719.
    EffectBlend(BlendAdd, 6 * d.l);
    DrawJitterStrip(d.e->x, d.e->y + d.s, (float)(d.P + 16 - 0.09375 * d.l * d.l), (float)(d.P + 16),
                    (int)(16 * d.l) % 720, 1, EffectCell(Sheet_p_ef_48, 0), 1, 0);
    ResetEffectTint();
}

}  // namespace

void EffectComboFlashDraw(const EffectDraw& d)
{
    BurstFlashAtActor(d, Player.x, Player.y, 3);
}

void EffectBossBlinkDraw(const EffectDraw& d)
{
    // The boss's blink and attack flash both use EnemyRecords[0] and differ only in the span, 3
    // against 16.
    BurstFlashAtActor(d, EnemyRecords[0].E_X, EnemyRecords[0].E_Y, 3);
}

void EffectBossAttackFlashDraw(const EffectDraw& d)
{
    BurstFlashAtActor(d, EnemyRecords[0].E_X, EnemyRecords[0].E_Y, 16);
}

void EffectMoveBlinkBackDraw(const EffectDraw& d)
{
    // Nothing is drawn when EffectEnemy finds no record for LockedEnemy.
    if (const EnemyRecord* enemy = EffectEnemy(LockedEnemy)) BurstFlashAtActor(d, enemy->E_X, enemy->E_Y, 3);
}

void EffectSkillFlashSmallDraw(const EffectDraw& d)
{
    int x, y;
    SkillAimPoint(d, &x, &y);
    BurstFlashDraw(d, x, y, 16);
}

void EffectSkillFlashDraw(const EffectDraw& d)
{
    if (!EffectNear(d, 64)) return;
    SkillFlashTint(d);
    // From L 9 on the alpha is 32 + 223 * (24 - l) / 16. That gives 255 at l = 8, matching the
    // held value, about 143 at l = 16 and 32 at l = 24. The scale reaches 5 at l = 24.
    EffectBlend(BlendAdd, d.L <= 8 ? 255 : 32 + 223 * (24 - d.l) / 16);
    EffectSprite(d, EffectCell(Sheet_e_ef_35, 0), 0.2 * d.l + 0.2, 0);
    ResetEffectTint();
}

void EffectSkillGlowDraw(const EffectDraw& d)
{
    int x, y;
    SkillAimPoint(d, &x, &y);
    SkillFlashTint(d);
    // The glow's two branches meet the same way: 128 at l = 8, falling to 32 at l = 24.
    EffectBlend(BlendAdd, d.L <= 8 ? 128 : 32 + 6 * (24 - d.l));
    EffectSpriteAt((float)x, (float)y, 0, EffectCell(Sheet_e_ef_35, 0), 0.2 * d.l + 0.2, 0);
    ResetEffectTint();
}

void EffectSpecialStateFlashDraw(const EffectDraw& d)
{
    // g adds SlowMotionQuarter() to P, which EffectSpecialStateFlashUpdate raises by one each
    // update.
    double g = d.P + SlowMotionQuarter();
    ImageCell image = EffectCell(Sheet_p_ef_33, 0);
    EffectTint(255, 12, 0);
    // The outer sprite's alpha stays at 255 or above until g = 13 and reaches 0 at g = 16. The
    // inner one's runs from 256 at g = 0 to 0 at g = 16, and it grows half as fast.
    EffectBlend(BlendAdd, (16 - g) * 255 / 3);
    EffectSprite(d, image, 0.5 + 0.3 * g, 0);
    EffectBlend(BlendAdd, (16 - g) * 16);
    EffectSprite(d, image, 0.5 + 0.15 * g, 0);
    ResetEffectTint();
}

void EffectDownFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 80 * l / 12);
    // The scale runs from 0.7 at l = 12 to 1.18 at l = 0, and the turn advances 24 per unit of l.
    EffectSprite(d, EffectCell(Sheet_e_ef_40, 0), 0.7 + 0.04 * (12 - l), ClockwiseBy((int)(d.P + 24 * l)));
}

void EffectDownPuffDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, 224 * l / 12);
    // The half-size is 96 times the down flash's scale, 67 at l = 12 and 113 at l = 0. The turn
    // steps by 120 for each A.
    EffectSquare(d, d.e->y, (int)(96 * (0.7 + 0.04 * (12 - l))), 120 * (d.A + 1), 130, (int)(d.P + 24 * l) % 720, 0, 1,
                 EffectCell(Sheet_e_ef_40, 0));
}

void EffectEnemyAttackSignDraw(const EffectDraw& d)
{
    const EnemyRecord* enemy = EffectEnemy(d.P);
    if (!enemy) return;
    ImageCell image = EffectCell(Sheet_e_ef_40, 0);
    // 233 * i gives neighbouring signs different turns, and 48 * l spins them, wrapped to 0..719.
    double turn = TurnedBy((int)(233 * d.i + 48 * d.l) % 720);
    EffectTint(192, (int)(4 * d.l), 48);
    // For L of 12 and above both sprites fade to 0 at l = 16. At l = 12 they give 16 and 128, the
    // values held below L 12.
    EffectBlend(BlendAdd, d.L >= 12 ? 4 * (16 - d.l) : 16);
    EffectSpriteAt(enemy->E_X, enemy->E_Y - d.A, d.s, image, d.l / 4, turn);
    EffectBlend(BlendAdd, d.L >= 12 ? 32 * (16 - d.l) : 128);
    EffectSpriteAt(enemy->E_X, enemy->E_Y - d.A, d.s, image, 0.15 * d.l, turn);
    ResetEffectTint();
}

void EffectSmallFlashDraw(const EffectDraw& d)
{
    double l = d.l;
    // It fades in over L 0..3, for example 127.5 at l = 2, while the half-size shrinks as 96 - 6 *
    // l.
    EffectBlend(BlendAdd, d.L < 4 ? 255 * l / 4 : 255);
    SquareTwice(d, Sheet_p_ef_13, (int)(96 - 6 * l), d.P, 130, d.A, 1, 0);
}

void EffectShotGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    EffectBlend(BlendAdd, d.L < 12 ? 255 * l / 12 : 255);
    // The half-size shrinks with l², to 53 at l = 12 and 20 at l = 24, while the spin quickens by
    // 2 * l².
    SquareTwice(d, Sheet_e_ef_11, (int)(64 - 0.075 * l * l), d.P, 130, (int)(d.A + 2 * l * l) % 720, 0, 1);
}

// Neighbouring records spin opposite ways.
void EffectShotFlareDraw(const EffectDraw& d)
{
    double k = 1 + Ns(d.P + 180) / 4;
    if (d.L < 12) k = k * d.l / 12;
    EffectBlend(BlendAdd, 192 * k);
    DrawCircleAtWorld(1, (int)(16 * k), ColorRed, (int)d.e->x, (int)d.e->y + d.s);
    int sign = d.i % 2 != 0 ? -1 : 1;
    // The remainder lies strictly between -720 and 720, so adding 720 keeps the turn above zero
    // whatever the sign.
    int spin = 601 * d.i - (((d.A + 4 * d.L) * sign) % 720) + 720;
    EffectBlend(BlendAdd, 224 * k);
    EffectSprite(d, EffectCell(Sheet_e_ef_11, 0), (24 - d.l) * 0.01 + 0.75, ClockwiseBy(spin));
}

void EffectAttackBlinkDraw(const EffectDraw& d)
{
    double l = d.l;
    double turn = TurnedBy(d.A);
    ImageCell image = EffectCell(Sheet_p_ef_51, 0);
    // The alpha-blended copy and the added one split 255 between them, both 127.5 at l = 2. The
    // last added copy grows from scale 1 at l = 4 to 2 at l = 0.
    EffectBlend(BlendAlpha, (4 - l) * 255 / 4);
    EffectSprite(d, image, 1, turn);
    EffectBlend(BlendAdd, l * 255 / 4);
    EffectSprite(d, image, 1, turn);
    EffectSprite(d, image, (4 - l) * 0.25 + 1, turn);
}

void EffectAttackFlashFrontDraw(const EffectDraw& d)
{
    DrawFlatSquareFlash(d, 32, 4);
}

void EffectSpecialGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // The subtractive blend darkens most at l = 24, where the square has shrunk from 210 to about
    // 2.6 (210 - 0.015 * 24³).
    EffectBlend(BlendSubtract, 255 * l / 24);
    DrawGlowSquare(d, Sheet_p_ef_09, 210 - 0.015 * Cubed(l), 24);
}

// Shown only while a special state runs, fading with it.
void EffectSpecialFlareDraw(const EffectDraw& d)
{
    double l = d.l;
    if (!SpecialState.active) return;
    double k = WeatherFade();
    // The alpha rises with l / 24 to full at l = 24, then falls with (32 - l) / 8 to 0 at l = 32,
    // all scaled by WeatherFade().
    EffectBlend(BlendAdd, k * (l > 24 ? (32 - l) / 8 : l / 24) * 96);
    EffectTint(255, 0, 0);
    // The half-size is 256 at l = 0 and about 157 at l = 32. The spin counts down from 719 by 18
    // per unit of l.
    EffectSquare(d, d.e->y, (int)(256 - 0.003 * Cubed(l)), d.A, d.P, 719 - ((int)(18 * l) % 720), 1, 0,
                 EffectCell(Sheet_p_ef_09, 0));
    ResetEffectTint();
}

void EffectBossAttackGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    // From L 12 on the alpha is (l - 12) * 160 / 12, which is 80 at l = 18 and 160 at l = 24. The
    // half-size 350 * l / 24 is 175 at l = 12.
    EffectBlend(BlendAdd, L < 12 ? 160 : (l - 12) * 160 / 12);
    EffectSquare(d, d.e->y, (int)(350 * l / 24), d.A, d.P, (433 * d.i + 48 * L) % 720, 0, 1,
                 EffectCell(Sheet_e_ef_06, 0));
}

void EffectAttackStartDraw(const EffectDraw& d)
{
    AttackStartRing(d, 64, 192, 255);
}

void EffectAimFlashDraw(const EffectDraw& d)
{
    AttackStartRing(d, 255, 32, 8);
}

void EffectUfoFlashDraw(const EffectDraw& d)
{
    DrawSquareOrSpriteFlash(d, Sheet_e_ef_56, 224, 5, 38, 120, 0.06, 0.3);
}

void EffectFuzzballAttackGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    int L = d.L;
    ImageCell image = EffectCell(Sheet_e_ef_17, 1);
    double spin = TurnedBy((int)(24 * l) % 720);
    // Past L 24 both sprites fade from 224 and 32 to 0 at l = 48, where their scales reach 3.36
    // and 5.76.
    EffectBlend(BlendAdd, L > 24 ? (48 - l) * 224 / 24 : 224);
    EffectSpriteNoShake(d, image, 0.07 * l, spin);
    EffectBlend(BlendAdd, L > 24 ? (48 - l) * 32 / 24 : 32);
    EffectSpriteNoShake(d, image, 0.12 * l, spin);
}

// Fixed on the screen: it takes neither the camera nor the shake.
void EffectStageGlowDraw(const EffectDraw& d)
{
    int L = d.L;
    // The alpha rises to 128 by L = 12 and holds through L = 28. It then drops by 32 a step, to 96
    // at L = 29 and 0 at L = 32.
    EffectBlend(BlendAlpha, L < 13 ? 128 * L / 12 : L <= 28 ? 128 : (32 - L) * 32);
    // Stage 5 shows cell 1 of the sheet; every other stage shows cell 0.
    ImageCell image = EffectCell(Sheet_font_32, StageNumber == 5 ? 1 : 0);
    DrawImageRotated((int)d.e->x, (int)d.e->y, -Ns(4 * L), 1.3962634, image.handle, 1, 0);
}

// The special state's flash counts every update, hit-stop and slowed frames included.
void EffectSpecialStateFlashUpdate(EffectRecord& e)
{
    e.param++;
}

// Launched once, at life 24, along its own angle.
void EffectShotFlareUpdate(EffectRecord& e)
{
    // TickFrame() must be true in the same update in which life is 24; otherwise the record is
    // only damped.
    if (TickFrame() && e.life == 24) {
        // The direction is 45 steps per param, wrapped. The y speed is three times the x speed
        // before RotatePointAbout turns the pair by the record's angle.
        int a = WrapIndex((int64_t)45 * e.param);
        e.vx = 4.0f * CosTable[a];
        e.vy = 12.0f * NegSinTable[a];
        RotatePointAbout(e.angle, &e.vx, &e.vy, 0.0f, 0.0f);
    }
    // Damping runs on every update, before and after the launch.
    Damp(e, 0.97f);
}
