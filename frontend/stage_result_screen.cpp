// The stage result screen: the stage's last frame blurred and toned down behind a title, the ten
// score items sliding into two columns with their figures, points and grade letters, and the total
// counting up. Everything follows ResultFrame, which the result step advances (and jumps on a
// skip), so the screen keeps no state of its own and changes none.
#include <cmath>
#include "core/core.h"
#include "core/eases.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "player/player.h"
#include "render/numbers.h"
#include "stage/stage.h"

namespace {

const double Pi = 3.14159265358979323846;
const int ValueGlyphRow = 4;
const int ValueStyle = 3;         // small digits, 14 px apart
const int PointsStyle = 4;        // large digits, 18 px apart
const int SeparatorGlyph = 66;    // of NumberGlyphsSmall
const int PointGlyph = 62;
const int ItemSlideFrames = 16;
const int TotalCountStart = 230;
const int TotalCountFrames = 32;
const int PromptStart = 246;
const int FrameFadeStart = 12;

void DrawCell(int sheet, int cell, int x, int y, double scale = 1.0, double angle = 0.0)
{
    if (cell < 0 || cell >= SheetCellCapacity) return;
    DrawImageRotated(x, y, scale, angle, SpriteSheetTable[sheet][cell].handle, 1, 0);
}

void DrawCellStretched(int sheet, int x1, int y1, int x2, int y2)
{
    DrawImageStretched(x1, y1, x2, y2, SpriteSheetTable[sheet][0].handle, 1);
}

void DrawSmallGlyph(int glyph, int x, int y)
{
    DrawImageRotated(x, y, 1.0, 0.0, NumberGlyphsSmall[glyph].handle, 1, 0);
}

void Alpha(int a)
{
    SetBlendMode(BlendAlpha, a);
}

void Additive(int a)
{
    SetBlendMode(BlendAdd, a);
}

// The game turns counter-clockwise by half-degrees; the kit takes radians clockwise.
double CounterClockwise(int halfDegrees)
{
    return (720 - WrapHalfDegree(halfDegrees)) * Pi / 360;
}

// What an item shows: where its label, value and unit picture stand.
struct ItemLayout {
    int valueX;
    int unitCell;   // -1: none
    int unitX;
};

// Items 0..4 in the left column, 5..9 in the right one, as in ScoreItemKind.
const ItemLayout ItemLayouts[ScoreItemCount] = {
    {311, -1, 0},   // clear time, h m s with separators
    {290, 2, 327},  // continues
    {259, 1, 293},  // damage dealt
    {259, 1, 293},  // damage taken
    {290, 3, 327},  // collectible share, a per-mille figure shown as a percentage
    {674, 0, 711},  // distinct moves
    {690, 3, 727},  // action balance, shown with one decimal
    {690, 2, 727},  // special states started
    {690, 2, 727},  // window hits
    {690, 3, 727},  // graze ratio per dash, shown as a percentage
};

const int ItemAppearFrames[ScoreItemCount] = {40, 46, 52, 58, 64, 190, 196, 202, 208, 214};

int ItemRowY(int item)
{
    return 135 + 52 * (item % 5);
}

bool InRightColumn(int item)
{
    return item >= 5;
}

// A per-mille figure as tens with a point and the last digit: 1000 is 100.0, 50 is 05.0.
void DrawPerMille(int tensX, uint64_t value, int y, int minimumTens)
{
    DrawNumber(tensX, y, value / 10, minimumTens, ValueGlyphRow, ValueStyle);
    DrawSmallGlyph(PointGlyph, tensX + 13, y);
    DrawNumber(tensX + 24, y, value % 10, 0, ValueGlyphRow, ValueStyle);
}

void DrawItemValue(int item, int shift)
{
    int y = ItemRowY(item);
    int x = ItemLayouts[item].valueX - shift;
    switch (item) {
    case ItemClearTime:
        DrawFrameTime(x, y, (uint32_t)StageTime, ValueGlyphRow, 0);
        DrawSmallGlyph(SeparatorGlyph, 284 - shift, y);
        DrawSmallGlyph(SeparatorGlyph, 242 - shift, y);
        break;
    case ItemContinues: DrawNumber(x, y, (uint32_t)StageContinues, 0, ValueGlyphRow, ValueStyle); break;
    case ItemDamageDealt: DrawNumber(x, y, (uint32_t)EDAMAGE_SUM, 0, ValueGlyphRow, ValueStyle); break;
    case ItemDamageTaken: DrawNumber(x, y, DamageTaken, 0, ValueGlyphRow, ValueStyle); break;
    case ItemCollectibles: DrawPerMille(x - 24, (uint64_t)ScoreItemFigure(item), y, 1); break;
    case ItemMoveVariety: DrawNumber(x, y, (uint64_t)ScoreItemFigure(item), 0, ValueGlyphRow, ValueStyle); break;
    case ItemBalance: DrawPerMille(x - 24, (uint32_t)ActionBalance, y, 0); break;
    case ItemSpecialStates: DrawNumber(x, y, SpecialStateStarts, 0, ValueGlyphRow, ValueStyle); break;
    case ItemWindowHits: DrawNumber(x, y, WindowHitCount, 0, ValueGlyphRow, ValueStyle); break;
    case ItemDashRatio: DrawPerMille(x - 24, (uint64_t)ScoreItemFigure(item), y, 1); break;
    default: break;
    }
}

void DrawItemLabel(int item, int shift)
{
    DrawCell(Sheet_font_11, item, (InRightColumn(item) ? 486 : 86) - shift, ItemRowY(item));
}

void DrawItemUnit(int item, int shift)
{
    const ItemLayout& layout = ItemLayouts[item];
    if (layout.unitCell >= 0) DrawCell(Sheet_font_25, layout.unitCell, layout.unitX - shift, ItemRowY(item) + 1);
}

void DrawItemTexts(int item, int shift)
{
    DrawItemLabel(item, shift);
    DrawItemValue(item, shift);
    DrawItemUnit(item, shift);
}

void DrawItemPoints(int item, uint64_t shownPoints)
{
    DrawNumber(InRightColumn(item) ? 707 : 307, ItemRowY(item) - 11, shownPoints, 0, 0, PointsStyle);
}

// The points are shown ten times over; a freak figure near the 32-bit limit stays exact.
uint64_t ShownPoints(int item)
{
    return (uint64_t)(uint32_t)ResultItemPoints[item] * 10;
}

int Flicker2()
{
    return (RealFrameCount / 2) % 2;
}

// There is no window-hit item on the first stage: its row stays dimmed and empty.
bool ItemIsDimmed(int item)
{
    return item == ItemWindowHits && StageNumber == 0;
}

void DrawItem(int item, int F, StageRecordRow& row)
{
    int A = ItemAppearFrames[item];
    if (F < A) return;
    int f = F - A;
    bool sliding = f < ItemSlideFrames;
    int shift = 0;
    if (sliding) {
        int left = ItemSlideFrames - f;
        shift = left * left * left * 100 / EaseCube24 * 96 / 100;
    }
    if (ItemIsDimmed(item)) {
        Alpha(sliding ? f * 64 / ItemSlideFrames : 64);
        DrawItemLabel(item, shift);
        DrawItemUnit(item, shift);
        return;
    }
    if (sliding) {
        Alpha(f * 48 / ItemSlideFrames);
        DrawItemPoints(item, (uint64_t)f * ShownPoints(item) / ItemSlideFrames);
        Alpha(f * 255 / ItemSlideFrames);
        DrawItemTexts(item, shift);
        Additive(Flicker2() * f * 18 / ItemSlideFrames);
        DrawItemValue(item, shift);
        return;
    }
    uint8_t grade = EvaluateScoreItem(row, item, false);
    DrawGradeLetter(InRightColumn(item) ? 755 : 355, ItemRowY(item) - 10, grade, f - ItemSlideFrames);
    Alpha(48);
    DrawItemPoints(item, ShownPoints(item));
    Alpha(255);
    DrawItemTexts(item, 0);
    Additive(Flicker2() * 18);
    DrawItemValue(item, 0);
}

void DrawBackdrop(int s)
{
    int still = BlurredStill(s, -s / 3, s / 8);
    SetRenderTarget(SnapshotTarget);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1 + ResultFrameTotal * 0.0001, 0.0, still, 0, 0);
}

void DrawDecorations(int e, int d)
{
    Additive(e);
    DrawCell(Sheet_r_window01, 0, 400, 225, 2.0);
    SetBlendMode(BlendMultiplyMasked, 100);
    DrawCell(Sheet_r_window00, 0, 400, 225, 1 + d / 100.0);
    Alpha(e);
    SetDrawTint(255, 208, 208);
    int turn = G_TIME * 2 % 720;
    DrawCell(Sheet_r_window06, 0, 64, 48, 1.0, CounterClockwise(turn));
    DrawCell(Sheet_r_window06, 0, 736, 402, 1.0, CounterClockwise(720 - turn));
    SetDrawTint(255, 255, 255);
    int slide = d * 96 / 100;
    DrawCell(Sheet_font_03, 0, 118 - slide, 48);
    DrawCell(Sheet_font_02, 0, 510 - slide, 402);
}

void DrawTotal(int F, int s, int e)
{
    uint64_t T = (uint64_t)(uint32_t)ResultTotal * 10;
    uint64_t shown = F < TotalCountStart ? 0 : F < TotalCountStart + TotalCountFrames ? (F - TotalCountStart) * T / TotalCountFrames : T;
    for (int k = 0; k < 8; k++) {
        Alpha((24 - 3 * k) * s / 400);
        DrawNumber(730, 400 - 2 * k, shown, 0, 0, PointsStyle);
        DrawNumber(730, 404 + 2 * k, shown, 0, 0, PointsStyle);
    }
    Alpha(e);
    DrawNumber(730, 402, shown, 0, 0, PointsStyle);
    Additive((RealFrameCount / 2) % 4 == 3 ? 48 * s / 400 : 0);
    DrawNumber(730, 402, shown, 0, 0, PointsStyle);
}

int FadeIn(int F, int start, int top)
{
    int a = (F - start) * top / 16;
    return a > top ? top : a;
}

void DrawFrameAndTitle(int F)
{
    int stage = StageNumber;
    Alpha(FadeIn(F, FrameFadeStart, 80));
    DrawCellStretched(Sheet_r_window04, 0, 70, 800, 78);
    DrawCellStretched(Sheet_r_window04, 0, 375, 800, 383);
    for (int r = 0; r < 5; r++) {
        DrawCellStretched(Sheet_r_window04, 20, 145 + 52 * r, 320, 153 + 52 * r);
        DrawCellStretched(Sheet_r_window04, 420, 145 + 52 * r, 720, 153 + 52 * r);
    }
    Alpha(FadeIn(F, FrameFadeStart, 128));
    // The fifth stage's title is a picture of two cells of its own.
    DrawCell(Sheet_font_04, stage == 5 ? 7 : 0, 350, 24);
    DrawCell(Sheet_font_04, stage == 5 ? 8 : 1 + stage, 400, 24);
    DrawCell(Sheet_font_04, 9, 450, 24);
    Alpha(FadeIn(F, FrameFadeStart, 255));
    DrawCell(Sheet_font_05, stage, 400, 54);
    DrawCell(Sheet_font_22, 0, 200, 95);
    DrawCell(Sheet_font_22, 1, 600, 95);
}

}  // namespace

void DrawGradeLetter(int x, int y, uint8_t grade, int frame)
{
    int a = (int)(((int64_t)RealFrameCount + frame) * 6 % 360);
    if (a < 0) a += 360;
    Alpha(128 + (int)(127 * -NegSinTable[a]));
    DrawCell(Sheet_r_window05, 0, x, y + 5);
    Alpha(255);
    DrawCell(Sheet_font_23, grade, x, y);
    Additive((grade * 16 + 12) * Flicker2() + 64);
    DrawCell(Sheet_font_23, grade, x, y);
    if (frame < 16) {
        Additive((grade + 5) * (16 - frame) * 20 / 16);
        DrawCell(Sheet_font_23, grade, x, y, 1 + frame * 0.1);
    }
}

void DrawStageResult()
{
    int F = ResultFrame;
    int s = 400, d = 0;
    if (F <= 24) {
        int left = 24 - F;
        s = F * F * F * 400 / EaseCube24;
        d = left * left * left * 100 / EaseCube24;
    }
    int e = s * 255 / 400;
    DrawBackdrop(s);
    DrawDecorations(e, d);
    DrawTotal(F, s, e);
    if (F >= PromptStart) {
        Alpha(FadeIn(F, PromptStart, 255));
        DrawCell(Sheet_font_24, 1, 710, 439);
    }
    if (F >= FrameFadeStart) DrawFrameAndTitle(F);
    // The grades are worked out again rather than kept from the tally: the figures cannot change
    // while this scene runs, and nothing is stored from here.
    StageRecordRow scratch = {};
    for (int item = 0; item < ScoreItemCount; item++) DrawItem(item, F, scratch);
    // Everything over the opaque zoomed still blends, which keeps its alpha opaque: the snapshot
    // is copied out texel for texel, the pixels of a plain drawing at a fraction of its cost.
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    CopyTargetPicture(SnapshotTarget);
}
