// The stage's ambient particles: pass A behind the terrain in StageTarget, pass B in front of it
// in WorkTargetA. Records are walked in index order and drawn only while active is exactly 1.
#include <algorithm>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/frame_chain.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// What one record's drawing needs: its integer life L for thresholds and cells, the smoothed
// life t for fades and growths, and its world point with the shake.
struct AmbientDraw {
    const EffectRecord& e;
    int L;
    float t;
    int shake;
};

ImageCell Layer(int n)
{
    return BackgroundLayers[n];
}

// The 180-frame envelope of the motes: in over 30 frames, a flicker of up to 7 around the peak,
// out over the last 60.
int MoteEnvelope(const AmbientDraw& d, int peak)
{
    if (d.L > 150) return (180 - d.L) * peak / 30;
    if (d.L > 60) return peak - 3 + (int)(d.e.y + (float)d.L) % 7;
    return d.L * peak / 60;
}

void DrawAt(const AmbientDraw& d, ImageCell image, float x, float y, double scale, double angle, int mirror)
{
    DrawRotatedAtWorldF(mirror, image, x, y + (float)d.shake, 1, scale, angle);
}

void DrawRisingMote(const AmbientDraw& d)
{
    SetBlendMode(BlendAdd, MoteEnvelope(d, 64));
    DrawAt(d, Layer(8), d.e.x + 0.4f * CameraX, d.e.y + 0.2f * CameraY, d.e.variant * 0.05 + 0.2,
           RecordAngleRadians(d.e.angle), 0);
}

void DrawParallaxMote(const AmbientDraw& d)
{
    float x = d.e.x + 0.2f * CameraX;
    double angle = RecordAngleRadians(d.e.angle);
    if (d.e.lifeTotal == 1) {
        SetDrawTint(255, 32, 0);
        SetBlendMode(BlendAdd, MoteEnvelope(d, 64));
        DrawAt(d, Layer(3), x, d.e.y, d.e.variant * 0.1 + 3, angle, 0);
        ResetTint();
        return;
    }
    if (d.L < 60) SetDrawTint(255, d.L * 255 / 60, d.L * 255 / 60);
    SetBlendMode(BlendAdd, MoteEnvelope(d, 192));
    DrawAt(d, Layer(3), x, d.e.y, d.e.variant * 0.05 + 0.5, angle, 0);
    SetBlendMode(BlendAdd, MoteEnvelope(d, 32));
    DrawAt(d, Layer(3), x, d.e.y, d.e.variant * 0.1 + 3, angle, 0);
    ResetTint();
}

// The drifting backdrop picture of a declaration: in over 40 frames, out over the last 40; while
// a special state runs it shows as its negative, and over the state's last 32 ticks the negative
// hands over to the plain picture.
void DrawSideDrift(const AmbientDraw& d, float x, float y)
{
    if (d.L > 300) return;
    ImageCell image = SheetCell(Sheet_spbg_04, d.e.param);
    auto envelope = [&](int peak) {
        if (d.L > 260) return (300 - d.L) * peak / 40;
        if (d.L < 40) return d.L * peak / 40;
        return peak;
    };
    if (!SpecialState.active) {
        SetBlendMode(BlendAlpha, envelope(160));
        DrawAt(d, image, x, y, 1.5, 0.0, 0);
        return;
    }
    int duration = SpecialState.duration, time = SpecialState.time;
    int peak = 160;
    int ending = time > duration - 32;
    if (ending) peak = (int)(((float)(duration - time) + SlowMotionQuarter()) * 160 / 32);
    SetBlendMode(BlendAlphaInverted, envelope(peak));
    DrawAt(d, image, x, y, 1.5, 0.0, 0);
    if (!ending) return;
    SetBlendMode(BlendAlpha, envelope(160 - peak));
    DrawAt(d, image, x, y, 1.5, 0.0, 0);
}

// The jump ring (kind 1) and the gimmick burst (kind 8, turned over): a bolt that fades in, holds
// and in its last 8 frames stretches wide and flattens.
void DrawBolt(const AmbientDraw& d, int fadeStart, int fadeEnd, double angle)
{
    ImageCell image = SheetCell(Sheet_p_ef_22, (G_TIME / 4) % 3);
    if (d.L > 8) {
        if (d.L > fadeEnd) SetBlendMode(BlendAdd, (int)((fadeStart - d.t) * 255 / 8));
        else SetBlendMode(BlendNone, 255);
        DrawAt(d, image, d.e.x, d.e.y, 1.0, angle, 0);
        return;
    }
    SetBlendMode(BlendAlpha, (int)(d.t * 255 / 8));
    DrawRotatedQuad(0, image, d.e.x, d.e.y + (float)d.shake, (float)((8 - d.L) * 100 + 80), d.t * 9, 0, 1);
}

void DrawEnemySpark(const AmbientDraw& d)
{
    SetDrawTint(255, 32, 0);
    SetBlendMode(BlendAlpha, d.L <= 8 ? (int)(d.t * 16) : 128);
    DrawAt(d, SheetCell(Sheet_p_ef_30, (24 - d.L) / 2), d.e.x, d.e.y, d.e.param * 0.01 + 0.2 + (24 - d.t) * 0.02,
           RecordAngleRadians(d.e.angle), 0);
    ResetTint();
}

// Three copies in red, green and blue, the red one shifted left and the blue one right by spread.
void DrawSplitCopies(const AmbientDraw& d, ImageCell image, float spread, double scale, int mirror, double angle)
{
    static const int Tints[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (int k = 0; k < 3; k++) {
        SetDrawTint(Tints[k][0], Tints[k][1], Tints[k][2]);
        DrawAt(d, image, d.e.x + (float)(k - 1) * spread, d.e.y, scale, angle, mirror);
    }
    ResetTint();
}

// The boss's long-lived pictures (kinds 3 and 4, 9000 frames): they arrive split into colours,
// flash white, stand, and leave split again.
void DrawRaxPicture(const AmbientDraw& d)
{
    ImageCell image = SheetCell(Sheet_e_ef_16, 0);
    int mirror = d.e.param == 0;
    double angle = RecordAngleRadians(d.e.angle);
    if (d.L >= 8970) {
        SetBlendMode(BlendAdd, (int)((9000 - d.t) / 30 * 224));
        DrawSplitCopies(d, image, (d.t - 8970) * 0.015f, 1.01, mirror, angle);
    } else if (d.L >= 8954) {
        SetBlendMode(BlendNone, 255);
        DrawAt(d, image, d.e.x, d.e.y, 1.0, angle, mirror);
        SetBlendMode(BlendAdd, (int)((d.t - 8954) / 16 * 255));
        DrawAt(d, image, d.e.x, d.e.y, 1.0, angle, mirror);
        SetBlendMode(BlendAdd, (int)((d.t - 8954) / 16 * 96));
        DrawAt(d, image, d.e.x, d.e.y, 1 + (8970 - d.t) * 0.01, angle, mirror);
    } else if (d.L >= 16) {
        SetBlendMode(BlendNone, 255);
        DrawAt(d, image, d.e.x, d.e.y, 1.0, angle, mirror);
    } else {
        SetBlendMode(BlendAdd, (int)(d.t / 16 * 224));
        DrawSplitCopies(d, image, 2 * (16 - d.t), 1.0, mirror, angle);
    }
}

// Four blades about the point, from the one pointing along the record's angle round the turn, so
// that the order follows the angle's quadrant.
void DrawGolRing(const AmbientDraw& d)
{
    int alpha = 192;
    if (d.L > 9940) alpha = (int)((10000 - d.t) * 192 / 60);
    else if (d.L < 5060) alpha = (int)((5060 - d.t) * 192 / 60);
    if (d.e.lifeTotal > 0 && (RealFrameCount / 2) % 2) SetDrawTint(255, 0, 0);
    else SetDrawTint(96, 96, 96);
    SetBlendMode(BlendAlpha, alpha);
    ImageCell image = SheetCell(Sheet_e_ef_53, 0);
    int quadrant = (d.e.angle % HalfDegreeTurn) / 180;
    for (int i = 0; i < 4; i++) {
        int a = WrapHalfDegree(d.e.angle + 180 * ((quadrant + i) % 4));
        float reach = (12.0f + 48.0f) / 2;
        float x = d.e.x + reach * CosTable[a];
        float y = d.e.y + reach * NegSinTable[a];
        DrawProjectedRect(x, y, d.shake, (48.0f - 12.0f) / 2, (float)image.height / 2, a, 0, 1, 0, 0, 0, image);
    }
    ResetTint();
}

void DrawKavField(const AmbientDraw& d)
{
    static const float Offsets[4][2] = {{-80, -40}, {80, -40}, {-54, 56}, {54, 56}};
    static const int Turns[4] = {60, 300, 660, 420};
    const EnemyRecord& boss = EnemyRecords[0];
    float half = 128;
    if (d.L > 9000) {
        SetBlendMode(BlendAdd, (int)((d.t - 9000) * 128 / 24));
        half = 128 + (9024 - d.t) * 8;
    } else {
        SetBlendMode(BlendAlpha, 255);
    }
    ImageCell image = SheetCell(Sheet_e_ef_92, 0);
    for (int k = 0; k < 4; k++)
        DrawProjectedSquare(boss.E_X + Offsets[k][0], boss.E_Y + Offsets[k][1], d.shake, half, Turns[k], 140,
                            d.L % HalfDegreeTurn, 0, 0, image);
}

void DrawDeepMote(const AmbientDraw& d)
{
    float x = d.e.x + 0.2f * CameraX;
    if (d.e.lifeTotal == 1) {
        SetDrawTint(128, 0, 128);
        SetBlendMode(BlendAdd, MoteEnvelope(d, 64));
        DrawAt(d, Layer(5), x, d.e.y, d.e.variant * 0.1 + 3, 0.0, 0);
        ResetTint();
        return;
    }
    int green = d.L < 60 ? 128 + (60 - d.L) * 127 / 60 : 128;
    SetDrawTint(255, green, 255);
    SetBlendMode(BlendAdd, MoteEnvelope(d, 144));
    DrawAt(d, Layer(5), x, d.e.y, d.e.variant * 0.05 + 1.5, 0.0, 0);
    DrawAt(d, Layer(5), x, d.e.y, d.e.variant * 0.1 + 6, 0.0, 0);
    ResetTint();
}

void DrawZorFlash(const AmbientDraw& d)
{
    SetBlendMode(BlendAdd, (int)(d.t * 255 / 8));
    double scale = 1.2;
    if (d.L <= 6) {
        SetDrawTint(0, 0, 255);
        scale = 1.2 + (6 - d.t) * 0.06;
    }
    DrawAt(d, SheetCell(Sheet_e_ef_103, 0), d.e.x, d.e.y, scale, 0.0, d.e.variant != 0);
    ResetTint();
}

void DrawCentreMote(const AmbientDraw& d)
{
    SetBlendMode(BlendAdd, MoteEnvelope(d, 64));
    DrawAt(d, Layer(5), d.e.x, d.e.y, d.e.variant * 0.05 + 0.2, 0.0, 0);
}

void DrawBackdropStack(const AmbientDraw& d)
{
    static const float Falloff[5] = {1.0f, 0.8f, 0.6f, 0.4f, 0.2f};
    int n = (RealFrameCount / 2) % 2;
    for (int k = 0; k < 5; k++) {
        SetBlendMode(BlendAdd, (int)(24 * (6 - n) * Falloff[k]));
        DrawProjectedSquare((float)MapHalfWidth, (float)(MapHeight - 138 - 16 * k), d.shake, 108, 180, 150, 0, 0, 0,
                            Layer(6));
    }
}

// The story actors' mark and hold: a band that opens over its first 24 frames (life 100 to 76),
// holds and closes over its last 24. The curves are parabolas in the frames from full height, so
// the band eases into and out of it; squared counts taken from the life itself would give heights
// far below zero, a quad turned inside out over the whole screen.
void DrawActorBand(const AmbientDraw& d, float peak, int angle)
{
    float fromFull = 0;
    if (d.L > 76) fromFull = d.t - 76;
    else if (d.L < 25) fromFull = 24 - d.t;
    fromFull = std::min(24.0f, std::max(0.0f, fromFull));
    float height = peak - fromFull * fromFull * peak / 576;
    ImageCell image = SheetCell(Sheet_e_ef_109, 0);
    SetBlendMode(BlendAlpha, 255);
    DrawRotatedQuad(angle, image, d.e.x, d.e.y + (float)d.shake, 512, height, 0, 1);
    SetBlendMode(BlendAdd, 24 * ((RealFrameCount / 2) % 2));
    DrawRotatedQuad(angle, image, d.e.x, d.e.y + (float)d.shake, 512, height, 0, 1);
}

int AmbientKindOf(const EffectRecord& e)
{
    return e.type >= AmbientTypeBase ? e.type - AmbientTypeBase : -1;
}

AmbientDraw MakeDraw(const EffectRecord& e, int shake)
{
    float t = (float)e.life;
    if (SlowMotion > 0) t -= (float)SlowMotionPhase * 0.25f;
    return {e, e.life, t, shake};
}

}   // namespace

void DrawAmbientPassA(int shake)
{
    for (const EffectRecord& e : AmbientEffects) {
        if (e.active != 1) continue;
        AmbientDraw d = MakeDraw(e, shake);
        switch (AmbientKindOf(e)) {
        case AmbientRisingMote: DrawRisingMote(d); break;
        case AmbientParallaxMote: DrawParallaxMote(d); break;
        case AmbientSideDrift:
            if (IsDeclarationRunning()) DrawSideDrift(d, e.x + 0.4f * CameraX, e.y + 0.2f * CameraY);
            break;
        default: break;
        }
    }
}

void DrawAmbientPassB(int shake)
{
    for (const EffectRecord& e : AmbientEffects) {
        if (e.active != 1) continue;
        AmbientDraw d = MakeDraw(e, shake);
        switch (AmbientKindOf(e)) {
        case AmbientJumpRing: DrawBolt(d, 24, 20, 0.0); break;
        case AmbientEnemySpark: DrawEnemySpark(d); break;
        case AmbientRaxLower:
        case AmbientRaxUpper: DrawRaxPicture(d); break;
        case AmbientSideDrift:
            if (IsBossPhaseRow(5)) DrawSideDrift(d, e.x, e.y + 0.1f * CameraY);
            break;
        case AmbientGolRing: DrawGolRing(d); break;
        case AmbientGimmickBurst: DrawBolt(d, 36, 28, LayerPi); break;
        case AmbientKavField: DrawKavField(d); break;
        case AmbientDeepMote:
            if (GaugeSlots[GaugeSlotBossPhase].active) DrawDeepMote(d);
            break;
        case AmbientZorFlash: DrawZorFlash(d); break;
        case AmbientCentreMote: DrawCentreMote(d); break;
        case AmbientBackdrop: DrawBackdropStack(d); break;
        case AmbientActorMark: DrawActorBand(d, 256, 180); break;
        case AmbientActorHold: DrawActorBand(d, 192, 0); break;
        default: break;
        }
    }
}
