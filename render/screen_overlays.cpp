// The overlays on the finished picture after the HUD: the defeat tint, the chapter card, the
// stage-clear banner, the score attack's countdown, the run-start dissolve, the clear fade and
// the stage-6 white-out; and the phase-bonus banner after the message window.
#include "bosses/bosses.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/layer_drawing.h"
#include "render/numbers.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// Draws one cell of a sheet at the screen point x, y, scaled and rotated, with whatever blend mode
// the caller set just before; every overlay below draws through this.
void DrawCentred(float x, float y, int sheet, int cell, double scale, double angle)
{
    DrawImageRotatedF(x, y, scale, angle, SheetImage(sheet, cell), 1, 0);
}

// The red of a defeat: the picture darkens into red with the storm picture overlaid; in the
// extra modes it goes black before the result.
void DrawDefeatTint()
{
    // d is clamped to 120, so the tint reaches full strength after 120 frames and then holds. At d
    // = 60 the filter gets 24 and 191, the red multiply alpha is 127 and the overlay blend 24.
    int d = PlayerDefeatTimer;
    if (d <= 0) return;
    if (d > 120) d = 120;
    FilterImage(ScreenTarget, FilterLevel, 48 * d / 120, 255 - 128 * d / 120, 100, 0, 255);
    SetBlendMode(BlendMultiplyMasked, 255 * d / 120);
    FullScreenBox(ColorRed);
    // The storm picture is drawn into AlphaTargetB first and then overlaid onto ScreenTarget. The
    // target must be set back to ScreenTarget before BlendImages and before any later overlay
    // draws. The picture steps through its 8 cells at one cell every two frames.
    SetRenderTarget(AlphaTargetB);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 0, 800, 450, SheetImage(Sheet_bossev04, (RealFrameCount / 2) % 8), 0);
    SetRenderTarget(ScreenTarget);
    BlendImages(ScreenTarget, AlphaTargetB, 48 * d / 120, ImageBlendOverlay);
    // The black fade starts at d = 96 with alpha 10 and climbs by about 10.6 per frame.
    if (ExtraMode > 0 && d >= 96) {
        SetBlendMode(BlendAlpha, (d - 95) * 255 / 24);
        FullScreenBox(ColorBlack);
    }
}

// The three letters of the chapter: the stage's number between two fixed glyphs, or the last
// chapter's own three on stage 5.
int ChapterGlyph(int i)
{
    // i runs 0 to 2. On stage 2 the glyphs are 0, 3 and 9.
    static const int LastChapter[3] = {7, 8, 9};
    if (StageNumber == 5) return LastChapter[i];
    return i == 0 ? 0 : i == 1 ? StageNumber + 1 : 9;
}

void DrawChapterWindow(int x, int alpha, double scale)
{
    // Zero or negative alpha draws nothing. The banner relies on this for letters whose window has
    // not begun.
    if (alpha <= 0) return;
    SetBlendMode(BlendAlpha, alpha);
    DrawCentred((float)(x - 1), 200, Sheet_r_window02, 0, scale, 0.0);
}

void DrawChapterGlyph(int x, int i, int alpha, double scale, double angle)
{
    SetBlendMode(BlendAlpha, alpha);
    DrawCentred((float)x, 200, Sheet_font_04, ChapterGlyph(i), scale, angle);
}

// Each letter's window grows in, the letter spins in, holds, and both spin out, one after the
// other; the stage title slides in under them.
void DrawChapterCard()
{
    int c = CHAPTER_TIME;
    // Read with c falling. Letter i uses A = 60 - 12i and B = 210 - 12i. For i = 0 the window
    // grows in from c = 240 to 211, holds from 210 to 61, and grows and fades from 60 to 31. Each
    // later letter runs 12 frames behind. A glyph spins in over the 16 frames below B: at c = B it
    // has alpha 0, scale 0.2 and angle 256 x pi / 360, and at c = B - 15 it has alpha 239 and
    // angle pi / 360.
    if (c <= 0 || StageNumber >= 6 || StageNumber < 0) return;
    for (int i = 0; i < 3; i++) {
        int A = 60 - 12 * i, B = 210 - 12 * i, x = 281 + 120 * i;
        if (c > B && c <= A + 180) DrawChapterWindow(x, (A + 180 - c) * 128 / 30, 0.8 + 0.2 * (A + 180 - c) / 30);
        else if (c > A && c <= B) DrawChapterWindow(x, 128, 1.0);
        else if (c > A - 30 && c <= A) DrawChapterWindow(x, (c - A + 30) * 128 / 30, 1 + 0.5 * (A - c) / 30);
        if (c > B - 16 && c <= B)
            DrawChapterGlyph(x, i, (B - c) * 255 / 16, 0.2 + 0.8 * (B - c) / 16,
                             (c - B + 16) * (c - B + 16) * LayerPi / 360);
        else if (c > A && c <= B - 16) DrawChapterGlyph(x, i, 255, 1.0, 0.0);
        else if (c > A - 30 && c <= A)
            DrawChapterGlyph(x, i, (c - A + 30) * 255 / 30, 1 + 0.5 * (A - c) / 30, (A - c) * (A - c) * LayerPi / 360);
    }
    // The title fades in from c = 180 to 151, holds to 31 and fades out over the last 30. Its x
    // slides from 380 to 420, reaching 400 at c = 90.
    if (c > 180) return;
    SetBlendMode(BlendAlpha, c > 150 ? (180 - c) * 255 / 30 : c > 30 ? 255 : c * 255 / 30);
    DrawCentred(380 + 40.0f * (float)(180 - c) / 180, 260, Sheet_font_05, StageNumber, 1.0, 0.0);
}

void DrawStageClearBanner()
{
    int T = StageClearTimer;
    if (T <= 60) return;
    // k counts up from 0 once the timer passes 60. The third filter figure goes from 0 to -64 over
    // the first 30 frames, while the big window fades in additively.
    int k = T - 60;
    FilterImage(ScreenTarget, FilterHsb, 0, 0, k < 30 ? -(64 * k / 30) : -64, 0);
    SetBlendMode(BlendAdd, k < 30 ? k * 255 / 30 : 255);
    DrawCentred(400, 225, Sheet_r_window01, 0, 2.0, 0.0);
    for (int i = 0; i < 3; i++) {
        int S = 30 + 12 * i, x = 281 + 120 * i;
        // With S = 30 + 12i, window 1 starts at alpha (k - 12) x 128 / 30. That is negative until
        // k = 12, so it stays hidden until then. Each glyph spins in over 16 frames, with an angle
        // that shrinks as (16 - (k - S)) squared.
        if (k < S) DrawChapterWindow(x, (k + 30 - S) * 128 / 30, 0.8 + 0.2 * (k + 30 - S) / 30);
        else DrawChapterWindow(x, 128, 1.0);
        if (k >= S && k < S + 16)
            DrawChapterGlyph(x, i, (k - S) * 255 / 16, 0.2 + 0.8 * (k - S) / 16,
                             (16 - (k - S)) * (16 - (k - S)) * LayerPi / 360);
        else if (k >= S + 16) DrawChapterGlyph(x, i, 255, 1.0, 0.0);
    }
    if (k < 100) return;
    // From k = 100 to 139, cell 0 fades in while an additive copy of cell 1 fades out. Both shrink
    // from scale 1.1 to 1.0, so at k = 120 each has alpha 127 and scale 1.05.
    if (k < 140) {
        double scale = 1 + 0.1 * (140 - k) / 40;
        SetBlendMode(BlendAlpha, (k - 100) * 255 / 40);
        DrawCentred(400, 270, Sheet_font_08, 0, scale, 0.0);
        SetBlendMode(BlendAdd, (140 - k) * 255 / 40);
        DrawCentred(400, 270, Sheet_font_08, 1, scale, 0.0);
    } else {
        SetBlendMode(BlendNone, 255);
        DrawCentred(400, 270, Sheet_font_08, 0, 1.0, 0.0);
    }
}

// The band of the countdown: its height and angle (half-degrees) by ENBU; height 0 draws none.
struct BandShape {
    float height;
    int angle;
};

BandShape CountdownBand(int E)
{
    // Read with E falling. Above 850 the height grows as a cube: at E = 880 it is 696. At 188
    // half-degrees the band stands near upright. It squashes to nothing at 708, regrows flat
    // (angle 0) to 96 by 696, holds, and collapses from 612 down to 0 at 600.
    if (E > 850) return {(float)(E - 850) * (E - 850) * (E - 850) / 45 + 96, 188};
    if (E > 720) return {96, 188};
    if (E > 708) return {(float)(E - 708) * (E - 708) * 96 / 144, 188};
    if (E > 696) return {(float)(708 - E) * (708 - E) * 96 / 144, 0};
    if (E > 612) return {96, 0};
    if (E > 600) return {(float)(E - 600) * (E - 600) * 96 / 144, 0};
    return {0, 0};
}

void DrawCountdownBand(int E)
{
    // Above 880 the screen is plain white. From 880 down to 865 the added white fades, from 255 to
    // 15.
    if (E > 880) {
        SetBlendMode(BlendAlpha, 255);
        FullScreenBox(ColorWhite);
        return;
    }
    if (E >= 865) {
        SetBlendMode(BlendAdd, (E - 864) * 255 / 16);
        FullScreenBox(ColorWhite);
    }
    SetBlendMode(BlendAlpha, 255);
    ImageCell band = SheetCell(Sheet_font_38, 0);
    if (E > 600) {
        BandShape b = CountdownBand(E);
        DrawRotatedQuad(b.angle, band, 400, 230, 800, b.height, 0, 0);
    } else if (E > 570) {
        // Below 600 the band curls into a ring of inner radius r. At E = 600, r is 332 - 27000 /
        // 90 = 32 and the outer edge is 128. By E = 571 it has opened to nearly 332, only 3.2 px
        // thick. Jitter 0 and world 0 keep it still and in screen space.
        float r = 332 - (float)(E - 570) * (E - 570) * (E - 570) / 90;
        DrawJitterStrip(400, 230, r, r + 3.2f * (float)(E - 570), 0, 0.9f, band, 0, 0);
    }
}

void DrawCountdownLabels(int E)
{
    // From E = 900 down to 881 the two labels shrink from scale 2 to about 1 while fading in.
    if (E > 880) {
        SetBlendMode(BlendAlpha, (900 - E) * 255 / 20);
        double scale = 1 + (double)(E - 880) * (E - 880) / 400;
        DrawCentred(390, 145, Sheet_font_35, 0, scale, 0.0);
        DrawCentred(410, 310, Sheet_font_35, 1, scale, 0.0);
    } else if (E >= 705) {
        // Between 720 and 705 the labels are added with alpha falling from 255 to 15. Their drift
        // apart grows by 0.1 px per frame.
        if (E >= 721) SetBlendMode(BlendAlpha, 255);
        else SetBlendMode(BlendAdd, (E - 704) * 255 / 16);
        float drift = 0.1f * (float)(880 - E);
        DrawCentred(390 - drift, 145, Sheet_font_35, 0, 1.0, 0.0);
        DrawCentred(410 + drift, 310, Sheet_font_35, 1, 1.0, 0.0);
    } else if (E >= 603) {
        SetBlendMode(BlendAlpha, 255);
        float x;
        // The single label enters from x = 290 at E = 704 and eases to 390 at 689. It creeps to
        // about 410 by 619, then speeds off to about 498 at 603.
        if (E >= 689) x = 390 - (float)(E - 688) * (E - 688) * 100 / 256;
        else if (E >= 619) x = 390 + 20.0f * (float)(688 - E) / 70;
        else x = 410 + (float)(618 - E) * (618 - E) * 100 / 256;
        DrawCentred(x, 230, Sheet_font_34, 0, 1.0, 0.0);
    } else if (E <= 0 && E >= -11) {
        // From E = 0 to -11 the label shrinks from scale 2 toward 1. Its alpha reaches 255 by E =
        // -6. Below -12 it shrinks by 0.0005 per frame, and an additive copy fades from 255 to 7
        // by E = -47.
        SetBlendMode(BlendAlpha, -E * 255 / 6 < 255 ? -E * 255 / 6 : 255);
        DrawCentred(400, 230, Sheet_font_36, 0, 1 + (double)(E + 12) * (E + 12) / 144, 0.0);
    } else if (E <= -12) {
        double scale = 1 - 0.0005 * (-12 - E);
        SetBlendMode(BlendAlpha, 255);
        DrawCentred(400, 230, Sheet_font_36, 0, scale, 0.0);
        if (E > -48) {
            SetBlendMode(BlendAdd, (E + 48) * 255 / 36);
            DrawCentred(400, 230, Sheet_font_36, 0, scale, 0.0);
        }
    }
}

// The clock keeps showing 0 once the countdown has run out.
void DrawCountdownTimer(int E)
{
    if (E > 690) return;
    double scale = 1.0;
    // From E = 690 down to 671 the clock fades in while shrinking from scale 1.6 to 1.03.
    if (E >= 671) {
        SetBlendMode(BlendAlpha, (690 - E) * 255 / 20);
        scale = 1 + 0.03 * (E - 670);
    } else {
        SetBlendMode(BlendAlpha, 255);
    }
    DrawCentred(400, 133, Sheet_font_37, 0, scale, 0.0);
    // Clamped to 0..600, so the shown time sits at 600 until E drops below it.
    int shown = E < 0 ? 0 : E > 600 ? 600 : E;
    DrawFrameTime(436, 156, (uint64_t)shown, 0, 5);
    DrawImageRotated(398, 156, 1.0, 0.0, NumberGlyphsLarge[14].handle, 1, 0);
}

// The picture the run starts from, by mode: the boss rush carries the last boss's picture on.
int RunStartPicture()
{
    // Any mode at or above ExtraModeBossRush after the first stage reuses CaptureImage. Modes
    // outside the switch get -1.
    if (ExtraMode >= ExtraModeBossRush && StageNumber > 0) return CaptureImage.handle;
    switch (ExtraMode) {
    case ExtraModeNone:
        if (StageContinues > 0) return SheetImage(Sheet_fade00, 0);
        return SheetImage(RunJustStarted ? Sheet_fade03 : Sheet_fade01, 0);
    case ExtraModeBossPractice: return SheetImage(Sheet_fade03, 0);
    case ExtraModeBossRush: return SheetImage(Sheet_fade05, 0);
    case ExtraModeBossRushHard: return SheetImage(Sheet_fade06, 0);
    default: return -1;
    }
}

void DrawRunStartDissolve()
{
    if (G_TIME >= 72) return;
    SetBlendMode(BlendNone, 255);
    int picture = RunStartPicture();
    // The picture stands whole for 13 frames. After that the dissolve figure rises from 4 at
    // G_TIME = 13 to 249 at 71.
    if (G_TIME <= 12) DrawImageRotated(400, 225, 1.0, 0.0, picture, 1, 0);
    else DrawImageDissolve(0, 0, picture, 1, DissolveImages[0], (G_TIME - 12) * 255 / 60, 128);
}

}   // namespace

void DrawLateOverlays()
{
    // The order sets the layering: later overlays cover earlier ones, so the stage-6 white-out
    // covers all the rest. Score attack draws its countdown instead of the run-start dissolve.
    DrawDefeatTint();
    DrawChapterCard();
    DrawStageClearBanner();
    if (ExtraMode == ExtraModeScoreAttack) {
        DrawCountdownBand(ENBU);
        DrawCountdownLabels(ENBU);
        DrawCountdownTimer(ENBU);
    } else {
        DrawRunStartDissolve();
    }
    int T = StageClearTimer;
    if (T >= 528) {
        // The clear fade takes 60 frames from 528. From 588 on it is drawn opaque with no
        // blending.
        if (T < 588) SetBlendMode(BlendAlpha, (T - 528) * 255 / 60);
        else SetBlendMode(BlendNone, 255);
        DrawCentred(400, 225, Sheet_fade02, 0, 1.0, 0.0);
    }
    if (StageNumber == 6 && BossDefeatTimer > 120) {
        // The white-out reaches alpha 127 at 175 and is full from 230.
        SetBlendMode(BlendAlpha, BossDefeatTimer < 230 ? (BossDefeatTimer - 120) * 255 / 110 : 255);
        FullScreenBox(ColorWhite);
    }
}

// The time bonus of a won phase: it zooms in, glints while it stands, and fades.
void DrawPhaseBonusBanner()
{
    int P = BonusShowTime;
    // Read with P falling. From 104 to 97 the banner zooms in from scale 1.64 to 1.08 while fading
    // in. It stands from 96 to 9 and fades out over the last 8.
    if (P <= 0 || P > 104) return;
    // A bonus of zero or below shows as 0. Any other bonus is shown ten times its stored value.
    uint64_t bonus = BonusShown > 0 ? (uint64_t)BonusShown * 10 : 0;
    double scale = 1.0;
    if (P >= 97) {
        SetBlendMode(BlendAlpha, (104 - P) * 255 / 8);
        scale = 1 + 0.08 * (P - 96);
    } else if (P >= 9) {
        SetBlendMode(BlendNone, 255);
    } else {
        SetBlendMode(BlendAlpha, P * 255 / 8);
    }
    DrawCentred(400, 134, Sheet_font_06, 0, scale, 0.0);
    DrawNumber(455, 160, bonus, 6, 0, 2);
    // While it stands, an additive copy at alpha 48 glints two frames on and two frames off.
    if (P >= 9 && P <= 96 && (P / 2) % 2) {
        SetBlendMode(BlendAdd, 48);
        DrawNumber(455, 160, bonus, 6, 0, 2);
    }
}
