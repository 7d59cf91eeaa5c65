// The back layer's long-lived effects that change their look in phases of their life, or draw an
// actor's own pictures: the stage-0 boss's doubles, the stage-1 boss's orbs, aura and blast, the
// boss fields, the gimmick field and the move-zoom glow.
#include "render/effects/effect_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// The stage-0 boss's picture of an action and frame, with the frame's pivot; null when the roster
// holds no such picture.
struct BossPicture {
    // Cell of the stage-0 boss's image for the requested action and frame, taken from EnemyImages.
    ImageCell image;
    // Row of FrameTable for the same slot, action and frame; pivotX, pivotY and cellWidth come
    // from it.
    const FrameRow* row;
};

// Finds the roster slot of EnemyTypeBossMip and checks the slot, action and frame against every
// table bound. The frame must be below both the image-cell count and the action frame count. On
// any miss it returns false and leaves out unwritten, so callers draw nothing.
bool FindMipPicture(int action, int frame, BossPicture* out)
{
    int slot = TypeSlotMap[EnemyTypeBossMip];
    if (slot < 0 || slot >= TypeSlotCount || action < 0 || action >= EnemyActionCount || frame < 0 ||
        frame >= EnemyImageCellCount || frame >= ActionFrameCount)
        return false;
    out->image = EnemyImages[slot][action][frame];
    out->row = &FrameTable[slot][action][frame];
    return true;
}

// The pivot lands on the record whether the picture is mirrored or not.
void DrawMipPicture(const EffectDraw& d, int action, int frame, bool mirrored, int jitter)
{
    BossPicture picture;
    if (!FindMipPicture(action, frame, &picture)) return;
    // The top edge puts the frame's pivotY on the record, in screen space, plus the draw's
    // vertical offset d.s.
    int y = (int)d.e->y - picture.row->pivotY - (int)CameraY + d.s;
    // When mirrored, the pivot is measured from the right edge. With x 300, pivotX 20, cellWidth
    // 64 and the camera at 0, the left edge is 256, and the flipped pivot (64-20=44 px in) lands
    // on 300.
    if (mirrored)
        DrawImageMirrored((int)d.e->x + picture.row->pivotX - picture.row->cellWidth - (int)CameraX + jitter, y,
                          picture.image.handle, 1);
    else
        DrawImage((int)d.e->x - picture.row->pivotX - (int)CameraX + jitter, y, picture.image.handle, 1);
}

// A double of the stage-0 boss steps out, strikes and is squashed into a streak.
void MipShotEmitterDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // b is the full alpha, dimmed to 96 while SpecialState is active.
    double b = SpecialState.active ? 96 : 255;
    double alpha = b;
    int action, frame;
    // Between 477 and 500 the computed frame is below 7, so the frame loops 4, 5, 6 every three
    // ticks. From 476 down to 451 it counts from 7 up to 15.
    if (L > 450) {
        action = 2;
        frame = (500 - L) / 3 - 1;
        if (frame == -1 || frame < 7) frame = (L / 3) % 3 + 4;
    } else if (d.P == 0) {
        action = 16;
        if (L > 420) frame = (450 - L) / 4 < 3 ? (450 - L) / 4 : 3;
        else if (L > 240) {
            frame = ((400 - L) / 4) % 4 + 4;
            if (frame == 7) frame = 3;
        } else frame = (240 - L) / 6 + 7 < 8 ? (240 - L) / 6 + 7 : 8;
        if (L < 240) alpha = (l - 228) * b / 12;
    } else {
        action = 14;
        if (L > 370) frame = (450 - L) / 6 < 3 ? (450 - L) / 6 : 3;
        else if (L > 320) frame = 3;
        else frame = (320 - L) / 10 + 4 < 8 ? (320 - L) / 10 + 4 : 8;
        if (L < 260) alpha = (l - 248) * b / 12;
    }
    // In the last 24 ticks the picture shakes ±1 px, switching every two ticks: L 24 gives +1 and
    // L 22 gives -1.
    int jitter = L <= 24 ? 1 - 2 * ((L / 2) % 2) : 0;
    bool mirrored = d.e->facing == 0;
    // In the last 12 ticks a fixed picture (action 4, frame 1) is squashed. Its width grows from
    // 112 by 64 a tick while its height shrinks to 0. At l 6 the quad is 496 by 56 at half of b.
    if (L <= 12) {
        BossPicture picture;
        if (!FindMipPicture(4, 1, &picture)) return;
        EffectBlend(BlendAlpha, b * l / 12);
        DrawRotatedQuad(0, picture.image, d.e->x + jitter, d.e->y - 16, (float)(112 + (12 - l) * 768 / 12),
                        (float)(112 * l / 12), mirrored ? 1 : 0, 1);
        return;
    }
    EffectBlend(BlendAlpha, alpha);
    DrawMipPicture(d, action, frame, mirrored, jitter);
}

void MipPhaseEmitterDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // The cell is picked by life: 0 from 9511 up, 1 from 9451 to 9510, 2 below that.
    ImageCell image = EffectCell(Sheet_e_ef_38, L >= 9511 ? 0 : L >= 9451 ? 1 : 2);
    double g = SpecialState.active ? 0.25 : 1;
    // Red stays 255 while green and blue swing about 127 by 64 times Ns of the life.
    int w = (int)(64 * Ns((12 * L) % 720) + 127);
    EffectTint(255, w, w);
    int x = (int)d.e->x;
    int y = (int)d.e->y + d.s;
    // From l 10000 down to 9988 the quad goes from 364 wide and 0 high to 64 by 64.
    if (L >= 9988) {
        // A wide flat streak gathers into the picture.
        EffectBlend(BlendAlpha, 255);
        DrawRotatedQuad(0, image, (float)x, (float)y, (float)(int)(64 + (l - 9988) * 300 / 12),
                        (float)(int)((10000 - l) * 64 / 12), 0, 1);
    } else if (L >= 9570 && L < 9630) {
        // Four copies drift out to each side and close in again.
        bool out = L >= 9600;
        EffectBlend(BlendAlpha, (out ? l - 9600 : 9600 - l) * 24 * g / 30);
        double spread = out ? 9630 - l : l - 9570;
        for (int k = 0; k < 8; k++) {
            int cx = (int)(x + (1 - 2 * (k / 4)) * spread * ((k % 4) * 0.5 + 0.25));
            DrawRotatedAtWorld(0, image, 1, cx, y, 1, 1, 0);
        }
    } else {
        // The body fades out over the last 8 ticks.
        EffectBlend(BlendAlpha, L <= 8 ? 240 * g * l / 8 : 240 * g);
        DrawRotatedAtWorld(0, image, 1, x, y, 1, 1, 0);
    }
    // The tint is cleared so it does not leak into later draws.
    ResetEffectTint();
}

// Ten orbs come in one by one on a turning ellipse, pulse, then spiral into the centre.
void RaxChargeDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    double slow = SlowMotionQuarter();
    for (int k = 0; k < 10; k++) {
        // Orb k appears once L reaches Tk, which is 270 for the first orb and 126 for the tenth.
        int Tk = 270 - 16 * k;
        if (L > Tk) continue;
        int jx = (d.A * (133 * k + G_TIME + 1)) % 4 - 2;
        int jy = (d.P * (133 * k + G_TIME + 1)) % 4 - 2;
        double radius = 1;
        // Orbs sit 72 steps apart on a 240 by 150 ellipse, turning one step a tick.
        int a = (300 + 72 * k - L) % 720;
        // In the last 64 ticks the radius shrinks as 1-e²/4096 and the turn gains 0.1e². At l 32
        // the radius is 0.75.
        if (L <= 64) {
            double e = 64 - l;
            radius = 1 - e * e / 4096;
            a = ((int)(0.1 * e * e) % 720 + 300 + 72 * k - L) % 720;
        }
        int x = (int)((int)d.e->x + jx + 240 * radius * Cs(a));
        int y = (int)((int)d.e->y + jy + 150 * radius * Ns(a) + d.s);
        ImageCell orb = EffectCell(Sheet_e_ef_22, k);
        // In an orb's first 12 ticks it shrinks from 2.8 times its size to 1.15 while fading in.
        if (L > Tk - 12) {
            double scale = 1 + 0.15 * (l - Tk + 12);
            EffectBlend(BlendMultiplyMasked, (Tk - l) * 255 / 12);
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, scale, 0);
            EffectBlend(BlendAlpha, (Tk - l) * 128 / 12);
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, scale, 0);
            continue;
        }
        // There are two pulses, 16 ticks apart in a 32-tick cycle, each growing by 0.01 a tick as
        // it fades.
        double p = (Tk - 12 - L) % 32 - slow;
        double p2 = (Tk + 4 - L) % 32 - slow;
        bool collapse = L <= 64;
        if (collapse) {
            double q = (Tk - 12 - L) % 16 - slow;
            EffectBlend(BlendMultiplyMasked, 255 * (l / 64) * (16 - q) / 16);
        } else {
            EffectBlend(BlendMultiplyMasked, 255);
        }
        DrawRotatedAtWorld(0, orb, 1, x, y, 1, 1, 0);
        for (double pulse : {p, p2}) {
            if (collapse) EffectBlend(BlendAdd, (32 - pulse) * 160 * (l / 64) / 32);
            else EffectBlend(BlendAlpha, (32 - pulse) * 4);
            DrawRotatedAtWorld(0, orb, 1, x, y, 1, 1 + 0.01 * pulse, 0);
        }
    }
}

void RaxAuraDraw(const EffectDraw& d)
{
    ImageCell image = EffectCell(Sheet_e_ef_23, 0);
    // Above 9000 the aura shrinks by 0.8 a tick to 2.5. At l 9005 it is 6.5.
    if (d.L > 9000) {
        EffectBlend(BlendAlpha, 160);
        EffectSprite(d, image, 2.5 + 0.8 * (d.l - 9000), 0);
        return;
    }
    // Below that its alpha saws over 60 ticks and it turns by half of q.
    int q = (int)(9000 - d.l) % 1440;
    EffectBlend(BlendAlpha, 160 + 95 * (d.L % 60 - SlowMotionQuarter()) / 60);
    EffectSprite(d, image, 2.5, TurnedBy(q / 2.0));
}

void RaxPulse()
{
    // This sets a blue tint that callers must clear with ResetEffectTint.
    float u = Ns((4 * G_TIME) % 720);
    EffectTint((int)(48 + 48 * u), (int)(160 + 32 * u), 255);
}

// The great blast: a ring opens, holds, closes, then bursts into a wide band.
void RaxBlastDraw(const EffectDraw& d)
{
    int L = d.L;
    double l = d.l;
    // dd rises as life falls. At L 280, dd is 20, r1 is 190 and r2 is 286.
    double dd = 300 - l;
    double r1 = 200 - 0.5 * dd;
    double r2 = r1 + 96;
    // c alternates between 128 and 160 every two ticks.
    int c = (4 + (L / 2) % 2) * 32;
    ImageCell ring = EffectCell(Sheet_e_ef_33, 0);
    ImageCell glow = EffectCell(Sheet_e_ef_08, 0);
    ImageCell core = EffectCell(Sheet_e_ef_35, 0);
    float cx = d.e->x;
    float cy = d.e->y + d.s;
    // Opening phase, 261 to 300: alpha and glow scale ramp up with dd/40.
    if (L > 260) {
        int start = (int)(12 * dd) % 720;
        EffectBlend(BlendMultiplyMasked, 128 * dd / 40);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        EffectBlend(BlendAlpha, 224 * dd / 40);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        RaxPulse();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.2 * dd / 40, 0);
        ResetEffectTint();
    } else if (L > 150) {
        int start = (int)(12 * dd) % 720;
        EffectBlend(BlendMultiplyMasked, 128);
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        // Adds 24 on the two ticks where L%16 is 14 or 15.
        EffectBlend(BlendAlpha, 224 + 24 * ((L % 16) / 14));
        DrawJitterStrip(cx, cy, (float)r1, (float)r2, start, 1, ring, 1, 0);
        RaxPulse();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.5, 0);
        ResetEffectTint();
        EffectBlend(BlendAdd, 255);
        // The core grows to 0.8 by L 150.
        EffectSprite(d, core, 0.8 * (260 - l) / 110, 0);
    } else if (L > 60) {
        // Closing phase: h shrinks the strip to nothing while the spin speeds up. At l 105, h is
        // 0.5 and squeeze is 0.55.
        double h = (l - 60) / 90;
        double t = 150 - l;
        int start = (int)(0.25 * t * t + 12 * dd) % 720;
        float squeeze = (float)(1 - 0.01 * t);
        EffectBlend(BlendMultiplyMasked, 224 * h);
        DrawJitterStrip(cx, cy, (float)(r1 * h), (float)((t + r2) * h), start, squeeze, ring, 1, 0);
        EffectBlend(BlendAdd, (192 + 24 * ((L % 16) / 14)) * h);
        DrawJitterStrip(cx, cy, (float)(r1 * h), (float)((t + r2) * h), start, squeeze, ring, 1, 0);
        RaxPulse();
        EffectBlend(BlendAdd, c);
        EffectSprite(d, glow, 1.5 + 0.01 * t, 0);
        ResetEffectTint();
        EffectBlend(BlendAdd, 255);
        EffectSprite(d, core, 0.8 + 0.005 * t, 0);
    } else {
        // The burst adds light or takes it away by the boss's branch.
        int blend = EnemyRecords[0].subPattern != 0 ? BlendAdd : BlendSubtract;
        // k takes the band's height from full at 60 to 0 at 0, while its length grows from 1000 to
        // 4000.
        double k = 1 - (60 - l) * (60 - l) / 3600;
        float length = (float)(1000 + 50 * (60 - l));
        RaxPulse();
        EffectBlend(blend, (5 + (L / 2) % 2) * 32);
        DrawRotatedQuad(0, glow, d.e->x, d.e->y, length, (float)((218 + 16 * d.b2) * k), 0, 1);
        ResetEffectTint();
        EffectBlend(blend, 255);
        DrawRotatedQuad(0, core, d.e->x, d.e->y, length, (float)((208 + 16 * d.b2) * k), 0, 1);
        if (L > 30) {
            // The flash starts at scale 0 and full alpha at 60, and grows as it fades. At l 45 it
            // is drawn at 1.75 and 2.625.
            double z = (l - 30) * (l - 30) * (l - 30) / 27000;
            ImageCell flash = EffectCell(Sheet_p_ef_18, 0);
            EffectBlend(blend, (l - 30) * 255 / 30);
            EffectSprite(d, flash, 2 - 2 * z, 0);
            EffectBlend(blend, (l - 30) * 128 / 30);
            EffectSprite(d, flash, 3 - 3 * z, 0);
        }
    }
}

// Follows the boss, 128 px above it, shaken by up to 2 px without the screen shake.
void GolBackFlashDraw(const EffectDraw& d)
{
    const EnemyRecord& boss = EnemyRecords[0];
    // The two jitters mix G_TIME with both actors' positions.
    int j1 = (113 * (int)(G_TIME + Player.y + boss.E_X) + 323 * G_TIME) % 5;
    int j2 = (313 * (int)(G_TIME + Player.x + boss.E_Y) + 197 * G_TIME) % 5;
    EffectBlend(BlendAdd, 6.75 * d.l);
    DrawRotatedAtWorld(1 - boss.facing, EffectCell(Sheet_e_ef_57, d.P), 1, (int)(boss.E_X - 2 + j2),
                       (int)(boss.E_Y - 2 + j1 - 128), 1, 1, 0);
}

void BepFieldDraw(const EffectDraw& d)
{
    // c flickers between 224 and 248. From 1000 down to 940 the field fades in.
    int c = 224 + 24 * ((d.L / 2) % 2);
    EffectBlend(BlendMultiplyMasked, d.L > 940 ? c * (1000 - d.l) / 60 : c);
    ImageCell image = EffectCell(Sheet_e_ef_63, d.T);
    for (int k = 0; k < 2; k++)
        DrawRotatedAtWorld(1 - d.P, image, 1, (int)d.e->x, (int)(d.e->y + d.s), 1, 2.5, 0);
}

// The field opens from a streak, bobs for its life and closes into a streak again.
void GimmickFieldDraw(const EffectDraw& d)
{
    int L = d.L;
    ImageCell image = EffectCell(Sheet_p_ef_22, (G_TIME / 4) % 3);
    // d.i shifts the phase so fields bob out of step.
    float y = d.e->y + 2 * Ns(((G_TIME + 8 * d.i) * 24) % 720);
    // At L 3000 the quad is 880 long and 0 thick, at 2993 it is 180 by 63, and closing runs the
    // same in reverse.
    if (L > 2992 || L <= 8) {
        bool opening = L > 2992;
        EffectBlend(BlendAdd, opening ? 255 * (3000 - d.l) / 8 : 255 * d.l / 8);
        float length = (float)(80 + (opening ? L - 2992 : 8 - L) * 100);
        float thickness = (float)(72 * (opening ? 3000 - L : L) / 8.0);
        DrawRotatedQuad(0, image, d.e->x, y + d.s, length, thickness, 0, 1);
        return;
    }
    EffectBlend(BlendNone, 255);
    DrawRotatedAtWorld(0, image, 1, (int)d.e->x, (int)y + d.s, 1, 1, 0);
}

void MoveZoomDraw(const EffectDraw& d)
{
    // Driven by Player.tmp2, not by the record's life.
    int t = Player.tmp2;
    ImageCell image = EffectCell(Sheet_p_ef_60, 0);
    int x = (int)d.e->x;
    int y = (int)(d.e->y + d.s);
    if (t >= 96 && t < 132) {
        EffectBlend(BlendAdd, 255);
        for (int k = 0; k < 3; k++) DrawRotatedAtWorld(1, image, 1, x, y, 1, 1, 0);
    } else if (t >= 132 && t < 148) {
        // At t 140 alpha is 127 and the copies are at 3 and 5.
        EffectBlend(BlendAdd, (148 - t) * 255 / 16);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.25 * (t - 132), 0);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.25 * (t - 132), 0);
        DrawRotatedAtWorld(1, image, 1, x, y, 1, 1 + 0.5 * (t - 132), 0);
    }
}

}  // namespace

// Returns false for types it does not handle, so the caller can try its other tables.
bool DrawBackPhasedType(const EffectDraw& d)
{
    switch (d.e->type) {
    case EffectMipShotEmitter:
        MipShotEmitterDraw(d);
        break;
    case EffectMipFallingMote:
        EffectBlend(BlendAlpha, 255 * d.l / 32);
        // The frame runs from 3 at L 32 to 13 at L 2.
        DrawMipPicture(d, 18, 3 + (32 - d.L) / 3, d.P != 0, 0);
        break;
    case EffectMipPhaseEmitter:
        MipPhaseEmitterDraw(d);
        break;
    case EffectRaxCharge:
        RaxChargeDraw(d);
        break;
    case EffectRaxAura:
        RaxAuraDraw(d);
        break;
    case EffectRaxBlast:
        RaxBlastDraw(d);
        break;
    case EffectGolBackFlash:
        GolBackFlashDraw(d);
        break;
    case EffectBepField:
        BepFieldDraw(d);
        break;
    case EffectGimmickField:
        GimmickFieldDraw(d);
        break;
    case EffectMoveZoom:
        MoveZoomDraw(d);
        break;
    default:
        return false;
    }
    return true;
}
