// The HUD's time-driven pieces: the letterbox, the boss rush's clear banner, the mark over the
// marked enemy, the grade of a finished phase, the armour-break banner, the special-state display
// and the notice dissolve over warps and scene changes.
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/eases.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/hud.h"
#include "render/layer_drawing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

void DrawAt(float x, float y, int sheet, int cell, double scale, double halfDegrees)
{
    DrawImageRotatedF(x, y, scale, HalfDegreeRadians(halfDegrees), SheetImage(sheet, cell), 1, 0);
}

int Blink()
{
    return (RealFrameCount / 2) % 2;
}

// The backdrop tint of each special-state kind (emblem ring and plate).
const uint8_t StateColours[][3] = {
    {0, 128, 255},   {0, 128, 255},   {224, 128, 8},   {224, 128, 8},   {118, 118, 128}, {0, 204, 32},
    {0, 204, 32},    {32, 128, 128},  {32, 128, 128},  {32, 160, 128},  {128, 128, 255}, {128, 128, 255},
    {192, 160, 0},   {192, 160, 0},   {160, 32, 224},  {160, 32, 224},  {255, 24, 64},   {255, 32, 0},
    {96, 64, 128},   {64, 96, 224},   {128, 108, 118}, {128, 108, 118}, {224, 64, 64},   {64, 96, 224},
};
// StateColours' row count sets StateKindCount. DrawSpecialStateDisplay checks the state's type
// against it before either table is read.
constexpr int StateKindCount = sizeof StateColours / sizeof StateColours[0];

// The icons of each kind: a count, then up to three cells of "p_ef_42" (99 none).
const uint8_t StateIcons[StateKindCount][4] = {
    {3, 0, 23, 25},  {3, 5, 23, 25},  {3, 3, 9, 26},   {3, 6, 10, 26},  {1, 7, 99, 99},  {3, 1, 6, 11},
    {1, 12, 99, 99}, {3, 1, 24, 22},  {3, 0, 11, 22},  {2, 13, 24, 99}, {3, 13, 14, 23}, {2, 14, 23, 99},
    {1, 27, 99, 99}, {1, 27, 99, 99}, {3, 2, 8, 18},   {2, 15, 17, 99}, {2, 16, 19, 99}, {2, 16, 21, 99},
    {2, 16, 3, 99},  {2, 16, 4, 99},  {2, 16, 20, 99}, {2, 16, 1, 99},  {2, 16, 18, 99}, {2, 2, 8, 99},
};

void DrawEmblem(int kind, float y, double scale, double halfDegrees)
{
    DrawAt(400, y, Sheet_p_ef_31, kind, scale, halfDegrees);
}

// The time left as a ring; a state without a duration has none to show.
void DrawStateRing(float y)
{
    // Without a duration no ring is drawn. Otherwise the ring falls from 95 at time 0 to 5 at the
    // end: duration 600 at time 300 gives 300*90/600 + 5 = 50.
    int d = SpecialState.duration;
    if (d <= 0) return;
    double percent = (double)(d - SpecialState.time) * 90 / d + 5;
    int ring = SheetImage(Sheet_p_ef_12, 0);
    // The ring is drawn twice, as a multiply-masked base and then an additive copy that blinks
    // between 160 and 128.
    SetBlendMode(BlendMultiplyMasked, 96);
    DrawImageCircleGauge(400, (int)y, percent, ring);
    SetBlendMode(BlendAdd, Blink() ? 160 : 128);
    DrawImageCircleGauge(400, (int)y, percent, ring);
}

void DrawStateEmblem(int kind, int s, int dy)
{
    // y0 is 10 pixels above y1. The emblem moves from y1 to y0 over frames 96..107 and then stays
    // there.
    float y0 = (float)(28 - dy), y1 = (float)(38 - dy);
    // From 4 to 27, three copies converge and turn into place, with scale 1 + (28-s)*0.1 going
    // from 3.4 to 1.1. At s = 27 the first copy's alpha is 3*23*16/24 = 46.
    if (s >= 4 && s <= 27) {
        static const int Strength[3][2] = {{3, 16}, {3, 32}, {9, 16}};
        static const int Turn[3] = {60, 48, 36};
        for (int k = 0; k < 3; k++) {
            SetBlendMode(BlendAlpha, (Strength[k][0] * s - 4 * Strength[k][0]) * Strength[k][1] / 24);
            DrawEmblem(kind, y1, 1 + (28 - s) * 0.1, (27 - s) * Turn[k] % 720);
        }
        return;
    }
    // This check is reached only for s below 4, since 4..27 return above, so nothing is drawn
    // before frame 4.
    if (s < 28) return;
    DrawStateRing(y0);
    if (s <= 95) {
        // Over 28..51, four additive copies burst out at scales near 2..2.6 and fall back to 1 as
        // the cube of the frames left to 52 shrinks.
        if (s < 52) {
            float c = (float)(52 - s) * (52 - s) * (52 - s) / EaseCube24;
            const double scales[4] = {2 - c, 2.2 - 1.2 * c, 2.4 - 1.4 * c, 2.6 - 1.6 * c};
            for (int k = 0; k < 4; k++) {
                SetBlendMode(BlendAdd, (52 - s) * 16 * (k + 1) / 24);
                DrawEmblem(kind, y1, scales[k], 0);
            }
        }
        SetBlendMode(BlendNone, 255);
        DrawEmblem(kind, y1, 1.0, 0);
    } else if (s <= 107) {
        SetBlendMode(BlendNone, 255);
        // Over 96..107 the emblem rises and shrinks. At 107 it is about 9 pixels up at scale 0.63,
        // close to the resting place at 0.6.
        DrawEmblem(kind, y1 - (float)(s - 96) * 10 / 12, 1 - (s - 96) * 0.4 / 12, 0);
    } else {
        SetBlendMode(BlendNone, 255);
        DrawEmblem(kind, y0, 0.6, 0);
    }
}

// Four pieces stand in a row at the top and spread slowly from the centre; they flare out at 56.
void DrawStatePieces(int s)
{
    static const int Cells[4] = {2, 1, 3, 0};
    static const int Multipliers[4] = {1, -1, 3, -3};
    if (s >= 72) return;
    for (int k = 0; k < 4; k++) {
        // The spread grows ever slower: s = 0 places the pieces at 400 ± 12 and ± 36, and s = 50
        // gives 12 + 50/6 = 20.3, so ± 20 and ± 61.
        float x = (float)(int)(400 + Multipliers[k] * (12 + s / (0.08 * s + 2)));
        if (s < 56) {
            SetBlendMode(BlendNone, 255);
            DrawAt(x, 100, Sheet_p_ef_08, Cells[k], 1.0, 0);
            // The additive copy starts the pieces white and fades out over their first 16 frames.
            if (s < 16) {
                SetBlendMode(BlendAdd, (16 - s) * 255 / 16);
                DrawAt(x, 100, Sheet_p_ef_08, Cells[k], 1.0, 0);
            }
        } else {
            // Over 56..71 the pieces spin 32 half degrees per frame and fade out by 72. The outer
            // copy grows ten times faster than the inner one.
            int turn = (s - 56) * 32 % 720;
            SetBlendMode(BlendAdd, (72 - s) * 255 / 16);
            DrawAt(x, 100, Sheet_p_ef_08, Cells[k], 1 + 0.05 * (s - 56), turn);
            SetBlendMode(BlendAdd, (72 - s) * 96 / 16);
            DrawAt(x, 100, Sheet_p_ef_08, Cells[k], 1 + 0.5 * (s - 56), turn);
        }
    }
    if (s < 16) {
        SetBlendMode(BlendAdd, 255);
        // During the first 16 frames a band across the screen narrows from 80 pixels high to 5.
        DrawRotatedQuad(0, SheetCell(Sheet_p_ef_32, 0), 400, 100, 800, (float)(5 * (16 - s)), 0, 0);
    }
}

// The kind's icons slide in from the left and fade out over the state's last 16 frames.
void DrawStateIcons(int kind, int s, int d, int dx)
{
    if (s < 84) return;
    // The icons arrive from the left along a cubic ease and rest at x 50 from frame 108. They move
    // with dx like the side frames.
    int x = s >= 108 ? 50 - dx : (int)(50 - (float)(108 - s) * (108 - s) * (108 - s) * 100 / EaseCube24 - dx);
    if (s >= d - 16) SetBlendMode(BlendAlpha, (d - s) * 255 / 16);
    else SetBlendMode(BlendNone, 255);
    const uint8_t* icons = StateIcons[kind];
    // The count is held at three, and cells marked 99 are skipped.
    for (int k = 0; k < icons[0] && k < 3; k++)
        if (icons[k + 1] != 99) DrawAt((float)x, (float)(100 + 16 * k), Sheet_p_ef_42, icons[k + 1], 1.0, 0);
}

}   // namespace

// The bars fade in and out while the panels slide away; they do not grow.
void DrawLetterbox()
{
    int h = LetterboxHeight;
    ImageCell cover = SheetCell(Sheet_fade00, 0);
    // The cover fades with the letterbox height, 224 at full: h = 12 gives 112. The bottom band is
    // cut from the cover's last 50 rows.
    SetBlendMode(BlendAlpha, h * 224 / 24);
    DrawImagePart(0, 0, 0, 0, 800, 50, cover.handle, 1);
    DrawImagePart(0, 400, 0, cover.height - 50, 800, 50, cover.handle, 1);
    SetBlendMode(BlendAlpha, h * 255 / 24);
    DrawAt(690, 410, Sheet_tit01, 0, 1.0, 0);
}

void DrawBossRushClearBanner()
{
    int t = BossDefeatTimer;
    // Nothing shows before frame 30. The two bands then fade in multiply-masked over frames
    // 30..53.
    if (t < 30) return;
    // The stage-5 banner uses its own three cells (7, 8, 9) and the second subtitle cell. Other
    // stages use cells StageNumber, 5 and 6.
    int last = StageNumber == 5;
    SetBlendMode(BlendMultiplyMasked, t < 53 ? (t - 30) * 255 / 24 : 255);
    int band = SheetImage(Sheet_e_ef_25, 0);
    DrawImageStretched(0, 145, 800, 45, band, 1);
    DrawImageStretched(0, 145, 800, 245, band, 1);
    const int cells[3] = {last ? 7 : StageNumber, last ? 8 : 5, last ? 9 : 6};
    static const float Ghosts[4] = {0.005f, 0.01f, 0.015f, 0.02f};
    static const int GhostStrength[4] = {255, 160, 96, 48};
    for (int k = 0; k < 3; k++) {
        // The three words start 24 frames apart, at 60, 84 and 108. Each fades in over 36 frames
        // while shrinking from 1 + 0.002*36*36 = 3.59 to 1.
        int t0 = 60 + 24 * k;
        float x = (float)(245 + 155 * k);
        if (t < t0) continue;
        if (t < t0 + 36) {
            SetBlendMode(BlendAlpha, (t - t0) * 255 / 36);
            DrawAt(x, 145, Sheet_font_30, cells[k], 1 + 0.002 * (t0 + 36 - t) * (t0 + 36 - t), 0);
            continue;
        }
        SetBlendMode(BlendNone, 255);
        DrawAt(x, 145, Sheet_font_30, cells[k], 1.0, 0);
        if (t >= t0 + 60) continue;
        // For 24 frames after a word settles, four ghosts grow out of it and fade with it.
        for (int g = 0; g < 4; g++) {
            SetBlendMode(BlendAdd, (t0 + 60 - t) * GhostStrength[g] / 24);
            DrawAt(x, 145, Sheet_font_30, cells[k], 1 + Ghosts[g] * (float)(t - t0 - 36), 0);
        }
    }
    if (t >= 120) {
        if (t < 160) SetBlendMode(BlendAlpha, (t - 120) * 255 / 40);
        else SetBlendMode(BlendNone, 255);
        // The subtitle slides in from 400 - 0.1*1600 = 240 at frame 120 to the centre at 160.
        float x = t < 160 ? 400 - 0.1f * (float)(160 - t) * (160 - t) : 400;
        DrawAt(x, 228, Sheet_font_31, last, 1.0, 0);
    }
    // The fireworks of the boss rush carry the banner's sparks.
    for (int i = FrontLayerRange.first; i <= FrontLayerRange.last; i++) {
        const EffectRecord& e = Effects[i];
        if (!e.active || e.type != 172) continue;
        int life = e.life;
        // Each spark fades in over its first 12 frames of life and out from 28. Life 30 gives
        // (32-30)*255/4 = 127.
        SetBlendMode(BlendAdd, life <= 12 ? life * 255 / 12 : life >= 28 ? (32 - life) * 255 / 4 : 255);
        DrawRotatedAtWorldF(0, SheetCell(Sheet_font_32, last), e.x, e.y, 1, 1.0, 0.0);
    }
}

// The mark over the enemy whose strike starts the special state: it opens, stands and closes
// over 53 frames, with a warm ring.
void DrawEnemyMark()
{
    const PlayerRecord& p = Player;
    int m = p.markShowTime;
    // The marked index is checked against EnemyRecordCount before the record is read.
    if (m <= 0 || p.markedEnemy < 0 || p.markedEnemy >= EnemyRecordCount) return;
    EffectPoint centre = HitCentreOf(EnemyRecords[p.markedEnemy]);
    // The position is the enemy's hit centre in screen space, with the camera truncated to whole
    // pixels.
    float x = centre.x - (float)(int)CameraX, y = centre.y - (float)(int)CameraY;
    double scale = 1.25 - 0.005 * m;
    SetBlendMode(BlendAlpha, 128);
    // From 41 up, the cells step as m - 40. From 14 to 40 cell 0 is held with an additive glow.
    // Below 14 the cells run 14 - m.
    if (m >= 41) {
        DrawAt(x, y, Sheet_p_ef_35, m - 40, scale, 0);
    } else if (m >= 14) {
        DrawAt(x, y, Sheet_p_ef_35, 0, scale, 0);
        DrawAt(x, y, Sheet_p_ef_35, 0, scale, 0);
        SetBlendMode(BlendAdd, (3 * m - 39) * 32 / 27);
        DrawAt(x, y, Sheet_p_ef_35, 0, scale, 0);
        if (m >= 33) {
            // From 33 to 40 a second sheet plays cell m - 33, starting at 0.7 wider than the mark.
            SetBlendMode(BlendAdd, (5 * m - 160) * 32 / 8);
            DrawAt(x, y, Sheet_p_ef_34, m - 33, scale + (40 - m) * 0.1, 0);
        }
    } else {
        DrawAt(x, y, Sheet_p_ef_35, 14 - m, scale, 0);
    }
    SetDrawTint(255, 160, 128);
    SetBlendMode(BlendAdd, m < 17 ? m * 128 / 16 : 128);
    DrawAt(x, y, Sheet_p_ef_18, 0, 0.5 - 0.001 * m, 0);
    double outer = 0.65 - 0.001 * m;
    // Above 40 the outer ring shrinks faster: m = 53 gives 0.65 - 0.053 - 0.15 = 0.447.
    if (m > 40) outer -= (m - 40) * (m - 40) * 0.15 / 169;
    DrawAt(x, y, Sheet_p_ef_18, 0, outer, 0);
    ResetTint();
}

int DrawPhaseGrade()
{
    int T = BossTalkTimer;
    // Returns 0 unless the boss battle runs, the boss record is in its defeat state and the timer
    // is positive. In that case DrawHud draws the guard-break banner instead.
    if (BOSS_BATTLETIME <= 0 || EnemyRecords[0].state != EnemyStateDefeat || T <= 0) return 0;
    // The screen is filtered even when the grade is out of range. It still returns 1, so the guard
    // banner stays hidden.
    if (T >= 54) {
        FilterImage(ScreenTarget, FilterInvert);
        FilterImage(ScreenTarget, FilterHsb, 1, 0, 64, 0);
        FilterImage(ScreenTarget, FilterLevel, 0, 230, 100, 0, 255);
    } else {
        // Below 54 only a level filter applies, its bound falling with T: T = 27 gives 255 - 80 =
        // 175.
        FilterImage(ScreenTarget, FilterLevel, 0, 255 - T * 160 / 54, 100, 0, 255);
    }
    int g = PhaseGrade;
    if (g < 0 || g > 2) return 1;
    // The halves start apart and close in: T = 96 puts them at 300 and 500, and T = 24 at 282 and
    // 518.
    float spread = (float)(96 - T) / 4;
    float left = 300 - spread, right = 500 + spread;
    if (T >= 24) {
        // Above 92 the grade starts large: 3*(T-92)/4 is integer division, and T = 96 gives scale
        // 4.
        double scale = T > 92 ? 1 + 3 * (T - 92) / 4 : 1;
        SetBlendMode(BlendMultiplyMasked, 96);
        DrawAt(left, 225, Sheet_font_01, 2 * g, scale, 0);
        DrawAt(right, 225, Sheet_font_01, 2 * g + 1, scale, 0);
        SetBlendMode(BlendNone, 255);
        DrawAt(left, 225, Sheet_font_01, 2 * g, scale, 0);
        DrawAt(right, 225, Sheet_font_01, 2 * g + 1, scale, 0);
        return 1;
    }
    // Below 24 three additive copies grow apart as T falls, with strength T*2.
    SetBlendMode(BlendAdd, T * 48 / 24);
    static const double Growth[3] = {0.0, 0.01, 0.02};
    for (double grow : Growth) {
        double scale = 1 + (24 - T) * grow;
        DrawAt(left, 225, Sheet_font_01, 2 * g, scale, 0);
        DrawAt(right, 225, Sheet_font_01, 2 * g + 1, scale, 0);
    }
    return 1;
}

// The two halves of the banner meet in the middle over an inverted band, then the banner
// flattens into a bar.
void DrawGuardBreakBanner()
{
    int A = GuardBreakBanner;
    if (A <= 0) return;
    // u counts the frames above 52. v is A - 40 held to 0..12.
    int u = A > 52 ? A - 52 : 0;
    int v = A - 40 < 0 ? 0 : A - 40 > 12 ? 12 : A - 40;
    if (A >= 37 && A <= 39) {
        // Frames 37..39 flash the screen white at 63, 127 and 191.
        SetBlendMode(BlendAdd, (A - 36) * 255 / 4);
        FullScreenBox(ColorWhite);
    }
    // The halves meet at the centre at A = 64, where meet is 120 and close is 0. At A = 52 they
    // stand at 274 and 526.
    float meet = (float)(120 * u * u) / 144;
    float close = (float)(64 - A) / 2;
    SetBlendMode(BlendAlphaInverted, A < 13 ? A * 64 / 12 : 64);
    DrawAt(280 + meet - close, 225, Sheet_p_ef_38, 0, 1.0, 0);
    DrawAt(520 - meet + close, 225, Sheet_p_ef_38, 1, 1.0, 0);
    SetBlendMode(BlendInvert, 255);
    if (A > 8) {
        // The inverted band widens with v squared: v = 12 gives 180, covering y 0..450. The thin
        // lines keep 2 pixels outside its edges.
        int w = 180 * v * v / 144;
        DrawRectangle(0, 180 - w, 800, 270 + w, ColorWhite, 1);
        DrawRectangle(0, 177 - w, 800, 178 - w, ColorWhite, 1);
        DrawRectangle(0, 272 + w, 800, 273 + w, ColorWhite, 1);
        // The bar image fades with u, from 160 at u = 0 to none at u = 12.
        SetBlendMode(BlendAlpha, (12 - u) * 160 / 12);
        DrawAt(400, 225, Sheet_p_ef_37, 0, 1 + 0.2 * u, 0);
        DrawAt(400, 225, Sheet_p_ef_37, 0, 1 + 0.2 * u, 0);
        return;
    }
    int half = v * v * 45 / 64;
    if (half > 0) DrawRectangle(0, 225 - half, 800, 225 + half, ColorWhite, 1);
    SetBlendMode(BlendAlpha, 255);
    // The banner ends as a flat bar 452 - 36*A wide and 22*A/8 high: A = 8 gives 164 by 22, and A
    // = 1 gives 416 by 2.
    DrawRotatedQuad(0, SheetCell(Sheet_p_ef_37, 0), 400, 225, (float)(452 - 36 * A), (float)(22 * A / 8), 0, 0);
}

void DrawSpecialStateDisplay(const HudSlide& slide)
{
    const SpecialStateRecord& state = SpecialState;
    // The type is checked against StateKindCount before it indexes either table.
    if (!state.active || state.type >= StateKindCount) return;
    int kind = state.type, s = state.frameCount, d = state.duration;
    float y0 = (float)(28 - slide.dy);
    SetDrawTint(StateColours[kind][0], StateColours[kind][1], StateColours[kind][2]);
    SetBlendMode(BlendAlpha, 128);
    // A plate tinted with the kind's colour sits under an additive ring that turns 28 half degrees
    // per frame.
    DrawAt(400, y0, Sheet_p_ef_07, 1, 0.9, 0);
    ResetTint();
    SetBlendMode(BlendAdd, 192);
    DrawAt(400, y0, Sheet_p_ef_07, 0, 0.8, s * 28 % 720);
    DrawStateEmblem(kind, s, slide.dy);
    DrawStatePieces(s);
    DrawStateIcons(kind, s, d, slide.dx);
}

// The cover over warps and scene changes: it closes through dissolve image 1 and opens through
// image 0; a notice above 180 shows nothing until it falls below.
void DrawHudNotice()
{
    int n = HudNoticeTimer;
    if (n < 1 || n > 179) return;
    int pattern = 1, border = 0;
    // From 150 to 179 the border rises from 0 to 246 on image 1. From 61 to 149 it is 0. From 30
    // to 60 it runs 0..255. Below 30 image 0 takes over, with the border rising as n falls: n = 15
    // gives 127.
    if (n >= 150) border = (n - 150) * 255 / 30;
    else if (n >= 61) border = 0;
    else if (n >= 30) border = (n - 30) * 255 / 30;
    else {
        pattern = 0;
        border = (30 - n) * 255 / 30;
    }
    SetBlendMode(BlendNone, 255);
    DrawImageDissolve(0, 0, SheetImage(Sheet_fade00, 0), 1, DissolveImages[pattern], border, 128);
}
