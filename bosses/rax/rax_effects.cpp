// The stage-1 boss's own effect types: ten orbs gathering into its charge, the aura it keeps while
// it fights, the great blast that slows the game as it lets go, and its shots' glows and motes.
#include "bosses/rax/rax_effects.h"
#include "core/resources.h"
#include "platform/random.h"
#include "render/effects/effect_rules.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

// The slow blue pulse of the boss's blasts.
void RaxPulseTint()
{
    // The phase steps 4 per global tick and wraps at 720, so the pulse repeats every 180 ticks.
    float u = Ns((4 * G_TIME) % 720);
    // Blue stays at 255; at u = 0 the tint is (48, 160, 255), and each unit of u adds 48 to red
    // and 32 to green.
    EffectTint((int)(48 + 48 * u), (int)(160 + 32 * u), 255);
}

}  // namespace

// Ten orbs come in one by one on a turning ellipse, pulse, then spiral into the centre.
void EffectRaxChargeDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    double slow = SlowMotionQuarter();
    for (int k = 0; k < 10; k++) {
        // Orb k appears when L falls to Tk, so orb 0 comes at 270 and orb 9 at 126, 16 ticks
        // apart; these are the lives at which EffectRaxChargeUpdate plays its sound.
        int Tk = 270 - 16 * k;
        if (L > Tk) continue;
        // The jitter is -2 to 1 whenever the product is non-negative, and it changes every tick
        // with G_TIME.
        int jx = (d.A * (133 * k + G_TIME + 1)) % 4 - 2;
        int jy = (d.P * (133 * k + G_TIME + 1)) % 4 - 2;
        double radius = 1;
        // The ten orbs sit 72 apart, which fills the 720 range once, and the ring turns as L
        // falls; L is at most 270 here, so the sum stays non-negative.
        int a = (300 + 72 * k - L) % 720;
        if (L <= 64) {
            double e = 64 - l;
            // In the last 64 ticks the ring shrinks: l = 64 gives radius 1, l = 32 gives 0.75, and
            // l = 0 gives 0.
            radius = 1 - e * e / 4096;
            // Adding 0.1 e² turns the ring faster as it closes; at l = 0 that adds about 409.
            a = ((int)(0.1 * e * e) % 720 + 300 + 72 * k - L) % 720;
        }
        // The horizontal semi-axis is 240 and the vertical one 150, both scaled by radius; d.s is
        // added to y only.
        int x = (int)((int)d.e->x + jx + 240 * radius * Cs(a));
        int y = (int)((int)d.e->y + jy + 150 * radius * Ns(a) + d.s);
        ImageCell orb = EffectCell(Sheet_e_ef_22, k);
        if (L > Tk - 12) {
            // For its first 12 ticks an orb comes in large and faint. At l = Tk it has scale 2.8
            // and alpha 0; by l = Tk - 11 it has scale about 1.15 and alpha about 234. Then it
            // skips the pulses.
            double scale = 1 + 0.15 * (l - Tk + 12);
            EffectBlend(BlendMultiplyMasked, (Tk - l) * 255 / 12);
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, scale, 0);
            EffectBlend(BlendAlpha, (Tk - l) * 128 / 12);
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, scale, 0);
            continue;
        }
        // Two pulses run half of a 32-tick cycle apart; subtracting the slow-motion quarter keeps
        // their growth smooth on slowed frames.
        double p = (Tk - 12 - L) % 32 - slow;
        double p2 = (Tk + 4 - L) % 32 - slow;
        bool collapse = L <= 64;
        if (collapse) {
            double q = (Tk - 12 - L) % 16 - slow;
            // While the orbs close in, the base orb fades with l/64 and also flickers on a 16-tick
            // sawtooth.
            EffectBlend(BlendMultiplyMasked, 255 * (l / 64) * (16 - q) / 16);
        } else {
            EffectBlend(BlendMultiplyMasked, 255);
        }
        DrawRotatedAtWorld(0, orb, 1, x, y, 1, 1, 0);
        for (double pulse : {p, p2}) {
            if (collapse) EffectBlend(BlendAdd, (32 - pulse) * 160 * (l / 64) / 32);
            else EffectBlend(BlendAlpha, (32 - pulse) * 4);
            // Each pulse tick grows the copy by 1%, up to about 1.31.
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, 1 + 0.01 * pulse, 0);
        }
    }
}

void EffectRaxAuraDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_23, 0);
    // A life above 9000 shrinks toward scale 2.5 at 0.8 per tick. The update refills life to 9000
    // whenever it drops under 1000, so the aura then stays on the branch below.
    if (d.L > 9000) {
        EffectBlend(BlendAlpha, 160);
        EffectSprite(d, image, 2.5 + 0.8 * (d.l - 9000), 0);
        return;
    }
    // q runs through 1440 ticks, so the half-step turn goes once through all 720 angles in that
    // time.
    int q = (int)(9000 - d.l) % 1440;
    // The alpha is a 60-tick sawtooth from about 255 down to 160.
    EffectBlend(BlendAlpha, 160 + 95 * (d.L % 60 - SlowMotionQuarter()) / 60);
    EffectSprite(d, image, 2.5, TurnedBy(q / 2.0));
}

void EffectRaxGrowthDraw(const EffectDraw& d)
{
    float speed = d.e->speed;
    // The strip's inner edge trails the outer edge (speed + 36) by 80 once speed reaches 44; below
    // that the inner edge stays at 0.
    double w = speed - 44 > 0 ? speed - 44 : 0;
    if (d.L < 13) {
        EffectBlend(BlendAdd, 224 * d.l / 12);
        // During the first 12 ticks the strip fades in, and its inner edge starts up to 80 further
        // out. At l = 0 this adds 80.
        w += (12 - d.l) * 80 / 12;
    } else {
        EffectBlend(BlendAdd, 224);
    }
    DrawJitterStrip(d.e->x, d.e->y + d.s, (float)w, speed + 36, (int)(16 * d.l) % 720, 1, EffectCell(Sheet_e_ef_26, 0),
                    1, 0);
}

void EffectRaxShotGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // The width factor holds at 0.1 while L is 41 or more. It then grows linearly over eight
    // ticks, from 0.1 at l = 40 to 1.0 at l = 32, so the strip goes from 5.6 to 56 wide.
    double k = d.L >= 41 ? 0.1 : d.L >= 33 ? (40 - l) * 0.9 / 8 + 0.1 : 1;
    EffectBlend(BlendAdd, d.L < 13 ? 224 * l / 12 : 224);
    DrawRotatedQuad(d.A, EffectCell(Sheet_e_ef_27, 0), d.e->x + 800 * Cs(d.A), d.e->y + 800 * Ns(d.A) + d.s, 1600,
                    (float)(56 * k), 0, 1);
}

void EffectRaxShotMoteDraw(const EffectDraw& d)
{
    // The mote is skipped entirely when EffectNear fails with a margin of 48.
    if (!EffectNear(d, 48)) return;
    EffectBlend(BlendAdd, d.L < 17 ? 255 * d.l / 16 : 255);
    // The scale shrinks by 0.01 as l falls and grows by 0.02 per unit of P; odd P values draw
    // mirrored.
    EffectSprite(d, EffectCell(Sheet_e_ef_29, 0), (32 - d.l) * 0.01 + 0.6 + d.P * 0.02, TurnedBy(d.A), d.P % 2 != 0);
}

void EffectRaxShotFlashDraw(const EffectDraw& d)
{
    // The flash follows the shot whose index is P. When EffectShot returns null it draws nothing.
    const ShotRecord* shot = EffectShot(d.P);
    if (!shot) return;
    // At l = 32 the alpha is 224, and it fades linearly toward 0.
    EffectBlend(BlendAlpha, 7 * d.l);
    EffectSpriteAt(shot->x, shot->y, d.s, EffectCell(Sheet_e_ef_24, 0), 0.4 + 1.5 * d.l / 32, TurnedBy(24 * d.l));
}

// The great blast: a ring opens, holds, closes, then bursts into a wide band.
void EffectRaxBlastDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // dd counts up as life falls from 300. r1 starts at 200 and loses 0.5 per tick, so at L = 150
    // the ring runs from 125 to 221.
    double dd = 300 - l;
    double r1 = 200 - 0.5 * dd;
    double r2 = r1 + 96;
    // c alternates between 128 and 160 every two ticks, which makes the glow flicker.
    int c = (4 + (L / 2) % 2) * 32;
    ImageCell ring = EffectCell(Sheet_e_ef_33, 0);
    ImageCell glow = EffectCell(Sheet_e_ef_08, 0);
    ImageCell core = EffectCell(Sheet_e_ef_35, 0);
    float cx = d.e->x;
    float cy = d.e->y + d.s;
    // Opening: over the first 40 ticks the ring's alphas rise to 128 and 224, and the glow grows
    // to scale 1.2.
    if (L > 260) {
        int start = (int)(12 * dd) % 720;
        EffectBlend(BlendMultiplyMasked, 128 * dd / 40);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        EffectBlend(BlendAlpha, 224 * dd / 40);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        RaxPulseTint();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.2 * dd / 40, 0);
        ResetEffectTint();
    } else if (L > 150) {
        int start = (int)(12 * dd) % 720;
        EffectBlend(BlendMultiplyMasked, 128);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        // (L % 16) / 14 is 1 only for L % 16 of 14 or 15, so the ring flashes 24 brighter for two
        // ticks in every 16.
        EffectBlend(BlendAlpha, 224 + 24 * ((L % 16) / 14));
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        RaxPulseTint();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.5, 0);
        ResetEffectTint();
        EffectBlend(BlendAdd, 255);
        // The core grows from 0 at l = 260 to 0.8 at l = 150.
        EffectSprite(d, core, 0.8 * (260 - l) / 110, 0);
    } else if (L > 60) {
        // Closing: h falls from 1 to 0 as l goes from 150 to 60, shrinking the ring. Meanwhile t
        // rises from 0 to 90, which speeds its spin by 0.25 t² and squeezes it down to 0.1.
        double h = (l - 60) / 90;
        double t = 150 - l;
        int start = (int)(0.25 * t * t + 12 * dd) % 720;
        float squeeze = (float)(1 - 0.01 * t);
        EffectBlend(BlendMultiplyMasked, 224 * h);
        DrawJitterStrip(cx, cy, (float)(r1 * h), (float)((t + r2) * h), start, squeeze, ring, 1, 0);
        EffectBlend(BlendAdd, (192 + 24 * ((L % 16) / 14)) * h);
        DrawJitterStrip(cx, cy, (float)(r1 * h), (float)((t + r2) * h), start, squeeze, ring, 1, 0);
        RaxPulseTint();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.5 + 0.01 * t, 0);
        ResetEffectTint();
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, core, 0.8 + 0.005 * t, 0);
    } else {
        // The burst adds light or takes it away by the boss's branch.
        int blend = EnemyRecords[0].subPattern != 0 ? BlendAdd : BlendSubtract;
        // k is 1 at l = 60 and reaches 0 at l = 0, so the band thins along a curve. Its length
        // grows from 1000 to 4000 over the same ticks.
        double k = 1 - (60 - l) * (60 - l) / 3600;
        float length = (float)(1000 + 50 * (60 - l));
        RaxPulseTint();
        EffectBlend(blend, (5 + (L / 2) % 2) * 32);
        DrawRotatedQuad(0, glow, d.e->x, d.e->y, length, (float)((218 + 16 * d.b2) * k), 0, 1);
        ResetEffectTint();
        EffectBlend(blend, 255);
        DrawRotatedQuad(0, core, d.e->x, d.e->y, length, (float)((208 + 16 * d.b2) * k), 0, 1);
        if (L > 30) {
            // z is ((l - 30) / 30)³. As l falls from 60 to 30, the flashes grow from scale 0 to 2
            // and 3 while their alpha falls to 0.
            double z = (l - 30) * (l - 30) * (l - 30) / 27000;
            ImageCell flash = EffectCell(Sheet_p_ef_18, 0);
            EffectBlend(blend, (l - 30) * 255 / 30);
            EffectSprite(d, flash, 2 - 2 * z, 0);
            EffectBlend(blend, (l - 30) * 128 / 30);
            EffectSprite(d, flash, 3 - 3 * z, 0);
        }
    }
}

void EffectRaxBlastPuffDraw(const EffectDraw& d)
{
    // The same branch test as the burst uses: subPattern 0, which EffectRaxBlastUpdate sets at
    // life 60, means subtract.
    int blend = EnemyRecords[0].subPattern == 0 ? BlendSubtract : BlendAdd;
    // The puff is spawned with life 24, so its far end starts at the boss and reaches 384 out.
    float reach = 16 * (24 - (float)d.l);
    float bx = d.e->x + reach * Cs(d.A);
    float by = d.e->y + reach * Ns(d.A);
    RaxPulseTint();
    EffectBlend(blend, (4 + (d.L / 2) % 2) * 32);
    DrawBeamBetween(d.e->x, d.e->y, bx, by, (float)(2 * d.l), d.A, EffectCell(Sheet_e_ef_08, 0), 0);
    ResetEffectTint();
    // The core beam holds alpha 224, then fades by 56 a tick over its last four ticks.
    EffectBlend(blend, d.L > 4 ? 224 : 56 * d.l);
    DrawBeamBetween(d.e->x, d.e->y, bx, by, (float)(2 * d.l), d.A, EffectCell(Sheet_e_ef_35, 0), 0);
}

// Outside the boss's phases, and on its first branch, the puff takes light away.
void EffectRaxShotPuffDraw(const EffectDraw& d)
{
    bool dark = !GaugeSlots[GaugeSlotBossPhase].active && EnemyRecords[0].subPattern == 0;
    // The alpha is 8 per remaining tick.
    EffectBlend(dark ? BlendSubtract : BlendAdd, 8 * d.l);
    EffectSprite(d, EffectCell(Sheet_e_ef_29, 0), 0.9 + 0.05 * d.P + 0.02 * (24 - d.l), TurnedBy(d.A));
}

void EffectRaxAttackGlowDraw(const EffectDraw& d)
{
    double l = d.l;
    // The squares shrink from 192 at l = 0 to 32 at l = 40, and they spin faster the longer their
    // life is.
    DrawDoubleSquare(d, Sheet_e_ef_24, FadeBelow12(d, 255), FadeBelow12(d, 255), 192 - 0.1 * l * l, 192 - 0.1 * l * l,
                     d.P, 130, (int)(2 * l * l + d.A) % 720, 0, 1);
}

void EffectRaxHaloDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_08, 0);
    // b2 raises the glow by 20 per unit above its base of 56.
    EffectBlend(BlendAdd, 20 * d.b2 + 56);
    EffectTint(128, 235, 255);
    EffectSprite(d, image, 0.75, 0);
    EffectSprite(d, image, 0.1, 0);
    ResetEffectTint();
}

void EffectRaxChargeUpdate(EffectRecord& e)
{
    // The sound plays at lives 270, 254 and on down to 126, ten times, once as each orb appears.
    // TickFrame keeps slowed frames from repeating it.
    if (TickFrame() && e.life >= 126 && e.life <= 270 && (270 - e.life) % 16 == 0) PlaySoundEffect(SoundAct05);
    // param and angle are redrawn from RandomInt(64) on every update.
    e.param = RandomInt(64);
    e.angle = (uint16_t)RandomInt(64);
}

// Kept alive for as long as the boss fights.
void EffectRaxAuraUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    // Refilling to 9000 keeps the aura alive until EndWithBoss ends it.
    if (e.life < 1000) e.life = 9000;
}

// Grows faster and faster while its life is long, then steadily.
void EffectRaxGrowthUpdate(EffectRecord& e)
{
    if (EndWithBoss(e)) return;
    // Above life 276 the step depends on life. At life 300 a slowed frame adds 25 × 0.09 + 0.11 =
    // 2.36, and a full frame adds 25 × 0.36 + 0.11 = 9.11.
    if (e.life <= 276) e.speed += FrameShare(0.8f);
    else if (SlowFrame()) e.speed += (float)(e.life - 275) * 0.09f + 0.11f;
    else e.speed += (float)(e.life - 275) * 0.09f * 4.0f + 0.11f;
}

// The blast: puffs and a growing shake, the camera on the boss, a flash, and slow motion as it
// lets go (the boss reads subPattern 3000 as the release).
void EffectRaxBlastUpdate(EffectRecord& e)
{
    // From life 33 to 157, every fourth tick spawns two puffs 180 apart. The side switches by 360
    // each time, and the shake rises from 0 at life 157 to 12 at life 61.
    if (e.life >= 31 && e.life <= 159 && e.life % 4 == 1) {
        int side = ((e.life / 4) % 2) * 360;
        int first = RandomInt(179) + side;
        SpawnBackEffect(0, e.x, e.y, EffectRaxBlastPuff, 24, 0, first);
        int second = RandomInt(179) + side + 180;
        SpawnBackEffect(0, e.x, e.y, EffectRaxBlastPuff, 24, 0, second);
        if (e.life > 60) RaiseScreenShake((160 - e.life) / 8);
    }
    // The one-shot events below wait for a ticking frame, so each fires once.
    if (!TickFrame()) return;
    EnemyRecord& boss = Boss();
    switch (e.life) {
    case 160:
        ScreenShakeCounter = 32;
        CameraMode = CameraCentreBoss;
        break;
    case 60:
        // subPattern 0 turns the burst's and the puffs' blend to subtraction.
        boss.subPattern = 0;
        ScreenFlashFrames = ScreenFlashLength = 2;
        ScreenShakeCounter = 48;
        break;
    case 52:
        boss.subPattern = 3000;
        ScreenFlashFrames = ScreenFlashLength = 16;
        SlowMotion = 48;
        break;
    default: break;
    }
}

// The halo rides 8 px above the boss and lasts as its aura does.
void EffectRaxHaloUpdate(EffectRecord& e)
{
    e.y = Boss().E_Y - 8.0f;
    // The halo shares the aura's refill and ends with the boss.
    EffectRaxAuraUpdate(e);
}
