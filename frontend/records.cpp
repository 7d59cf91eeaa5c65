// The records screens: the bests of each story stage with their grade letters and of a cleared
// game (seven pages, the title's), and the bests of the extra modes (three pages, the extra
// menu's). Both only read the records.
#include <cstdlib>
#include "core/core.h"
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/viewer_frame.h"
#include "platform/graphics.h"
#include "render/numbers.h"
#include "stage/stage.h"

// Each scene call steps then draws: StepViewerPages reads the keys and moves the page and slide,
// CurrentPageLook turns the slide into alphas and a shift, and the page draws with that look. The
// story pages read Play's records for Difficulty & 1. Several bests are stored plus one, so 0
// means none; they are drawn minus one, or not at all. Scores are stored at a tenth of the shown
// figure and drawn times ten, and grade letters wait until the slide has stopped.
enum {
    RecordsLastPage = 6,      // the game-clear page; 0..5 are the stages
    ExtraRecordsLastPage = 2, // score attack, boss rush, hard boss rush
    // The row argument passed to DrawNumber for the small figures.
    SmallRow = 4,
    SmallStyle = 3,           // small digits, 14 px apart
    LargeStyle = 4,           // large digits, 18 px apart
    SeparatorGlyph = 66,      // of NumberGlyphsSmall
    PointGlyph = 62,
};

// The page turns with left and right; cancel leaves.
static void StepViewerPages(int* page, int last, int firstPage, int leaveTo)
{
    // A page left out of range by other code falls back to the first page before any key is read.
    if (*page < 0 || *page > last) *page = firstPage;
    if (HeldRight.slot[0] == 1) {
        *page = *page == last ? 0 : *page + 1;
        ViewerSlide = -ViewerSlideFrames;
    }
    if (HeldLeft.slot[0] == 1) {
        *page = *page == 0 ? last : *page - 1;
        ViewerSlide = ViewerSlideFrames;
    }
    // Cancel returns before the frame count and slide step, leaving both at 0 for the next entry.
    if (HeldButton1.slot[0] == 1) {
        SceneNumber = leaveTo;
        ViewerSlide = 0;
        ViewerFrames = 0;
        PlaySoundEffect(SoundCancel);
        return;
    }
    // On the first frame after entry the page is forced to the first page, overriding any key read
    // this frame.
    if (ViewerFrames == 0) {
        *page = firstPage;
        ViewerSlide = ViewerSlideFrames;
    }
    ViewerFrames++;
    StepViewerSlide();
}

// The page contents fade (v, 0..100) and shift (m pixels) while the page slides.
struct PageLook {
    int o, v, w, m;
};

static PageLook CurrentPageLook()
{
    int s = ViewerSlide;
    int v = 100 - abs(s) * 100 / ViewerSlideFrames;
    // v falls from 100 as the slide moves off 0: at half the slide frames v is 50 and w 127. m
    // keeps the slide's sign, so the contents shift with the slide's direction.
    return {ViewerFade(), v, v * 255 / 100, s * s * s * 100 / EaseCube24 * 96 / 100};
}

static void DrawSmallGlyph(int glyph, int x, int y)
{
    DrawImageRotated(x, y, 1.0, 0.0, NumberGlyphsSmall[glyph].handle, 1, 0);
}

static void DrawSmall(int x, int y, uint64_t value)
{
    DrawNumber(x, y, value, 0, SmallRow, SmallStyle);
}

static void DrawLarge(int x, int y, uint64_t value)
{
    DrawNumber(x, y, value, 0, 0, LargeStyle);
}

// A per-mille figure as tenths with its point: whole part ending at x, the point and the tenth
// to its right.
static void DrawTenths(int x, int y, uint32_t perMille)
{
    // Example: 734 per mille draws as 73, the point 13 px right of x, then 4 at x + 24.
    DrawSmall(x, y, perMille / 10);
    DrawSmallGlyph(PointGlyph, x + 13, y);
    DrawSmall(x + 24, y, perMille % 10);
}

// Where a stage page shows each result item.
struct RecordItemPlace {
    int labelX, y;
    int valueX;           // the value ends here
    int unitCell, unitX;  // "font_25" cell, -1 none
    int gradeX, gradeY;
    int gradeFrameOffset; // the letters appear one after another from the last item
};

static const RecordItemPlace RecordItemPlaces[ScoreItemCount] = {
    {86, 135, 311, -1, 0, 355, 125, 118},   // clear time
    {86, 187, 290, 2, 327, 355, 177, 112},  // continues
    {86, 239, 259, 1, 293, 355, 229, 106},  // damage dealt
    {86, 291, 259, 1, 293, 355, 281, 100},  // damage taken
    {86, 343, 266, 3, 327, 355, 333, 94},   // collectibles, per mille as tenths
    {486, 135, 674, 0, 711, 755, 125, 88},  // moves used
    {486, 187, 666, 3, 727, 755, 177, 82},  // balance, as tenths
    {486, 239, 690, 2, 727, 755, 229, 76},  // special states
    {486, 291, 690, 2, 727, 755, 281, 70},  // window hits, none on stage 0
    {486, 343, 666, 3, 727, 755, 333, 64},  // graze ratio, as tenths
};

// Stage 0 has no windows to hit: its item is greyed, without value or grade.
static bool ItemShown(int item, int stage)
{
    // Only the window-hits item is ever hidden, and only on stage 0.
    return item != ItemWindowHits || stage >= 1;
}

// Items whose best is stored plus one show nothing, and get no letter, without a record; nor
// does a clear time that was never set.
static bool ItemGraded(int item, const StageRecordRow& r, int stage)
{
    switch (item) {
    // A zero here means no record, so the item gets no letter.
    case ItemClearTime: return r.bestClearTime != 0;
    case ItemContinues: return r.fewestContinues != 0;
    case ItemDamageTaken: return r.leastDamageTaken != 0;
    case ItemBalance: return r.bestBalance != 0;
    default: return ItemShown(item, stage);
    }
}

static void DrawItemValue(int item, const StageRecordRow& r, int x, int y)
{
    switch (item) {
    case ItemClearTime:
        DrawFrameTime(x, y, r.bestClearTime, SmallRow, 0);
        // The two separators sit 27 and 69 px left of the time's end, between its fields.
        DrawSmallGlyph(SeparatorGlyph, x - 27, y);
        DrawSmallGlyph(SeparatorGlyph, x - 69, y);
        break;
    case ItemContinues:
        // Stored plus one: a stored 1 draws as 0 continues, and 0 draws nothing.
        if (r.fewestContinues != 0) DrawSmall(x, y, r.fewestContinues - 1);
        break;
    case ItemDamageDealt: DrawSmall(x, y, r.mostDamageDealt); break;
    case ItemDamageTaken:
        if (r.leastDamageTaken != 0) DrawSmall(x, y, r.leastDamageTaken - 1);
        break;
    case ItemCollectibles: DrawTenths(x, y, r.bestCollectibleShare); break;
    case ItemMoveVariety: DrawSmall(x, y, r.mostMoveVariety); break;
    case ItemBalance:
        if (r.bestBalance != 0) DrawTenths(x, y, r.bestBalance - 1);
        else DrawSmallGlyph(PointGlyph, x + 13, y);
        break;
    case ItemSpecialStates: DrawSmall(x, y, r.mostSpecialStates); break;
    case ItemWindowHits: DrawSmall(x, y, r.mostWindowHits); break;
    case ItemDashRatio: DrawTenths(x, y, r.bestDashRatio); break;
    }
}

static void DrawStageFigures(const StageRecordRow& r, int stage, int m)
{
    for (int k = 0; k < ScoreItemCount; k++) {
        const RecordItemPlace& place = RecordItemPlaces[k];
        if (ItemShown(k, stage)) DrawItemValue(k, r, place.valueX - m, place.y);
    }
}

static void DrawStageHeading(int stage, const PageLook& look)
{
    // Stage 5 uses heading cells 7 and 8 where the others use cell 0 and cell 1 plus the stage.
    int middle = stage == 5 ? 8 : 1 + stage;
    int first = stage == 5 ? 7 : 0;
    int alpha = look.v * 128 / 100;
    DrawSheetCell(Sheet_font_04, first, 350, 24, BlendAlpha, alpha);
    DrawSheetCell(Sheet_font_04, middle, 400, 24, BlendAlpha, alpha);
    DrawSheetCell(Sheet_font_04, 9, 450, 24, BlendAlpha, alpha);
    DrawSheetCell(Sheet_font_22, 0, 200, 95, BlendAlpha, look.o * 255 / 100);
    DrawSheetCell(Sheet_font_22, 1, 600, 95, BlendAlpha, look.o * 255 / 100);
    SetBlendMode(BlendAlpha, look.o * 80 / 100);
    // Five underline bars per column, one under each of the five items in that column.
    for (int k = 0; k < 5; k++) {
        DrawImageStretched(20, 145 + 52 * k, 320, 153 + 52 * k, SheetImage(Sheet_r_window04, 0), 1);
        DrawImageStretched(420, 145 + 52 * k, 720, 153 + 52 * k, SheetImage(Sheet_r_window04, 0), 1);
    }
}

static void DrawBestTotal(const StageRecordRow& r, const PageLook& look)
{
    // The stored best is a tenth of the shown total.
    uint64_t total = (uint64_t)r.bestTotal * 10;
    for (int j = 1; j <= 8; j++) {
        // Eight fading copies 2 px apart above and below form a glow: j 1 draws at 24 of full
        // alpha, j 8 at 3, both scaled by v.
        SetBlendMode(BlendAlpha, (216 - 24 * j) / 8 * look.v / 100);
        DrawLarge(730, 402 - 2 * j, total);
        DrawLarge(730, 402 + 2 * j, total);
    }
    SetBlendMode(BlendAlpha, look.w);
    DrawLarge(730, 402, total);
    // The additive copy is drawn on every other pair of frames, making the figures flicker.
    if ((RealFrameCount / 2) % 2 == 1) {
        SetBlendMode(BlendAdd, look.v * 18 / 100);
        DrawLarge(730, 402, total);
    }
    DrawSheetCell(Sheet_font_01, 0, 510, 402, BlendAlpha, look.w);
}

static void DrawStagePage(int stage, const PageLook& look)
{
    // Only the low bit of Difficulty chooses between the two record sets.
    const StageRecordRow& r = Play.stageRecords[Difficulty & 1][stage];
    DrawStageHeading(stage, look);
    DrawBestTotal(r, look);
    for (int k = 0; k < ScoreItemCount; k++) {
        const RecordItemPlace& place = RecordItemPlaces[k];
        // The hidden window-hits item keeps its label greyed at a quarter of v rather than
        // vanishing.
        int alpha = ItemShown(k, stage) ? look.w : look.v * 64 / 100;
        DrawSheetCell(Sheet_font_11, k, place.labelX - look.m, place.y, BlendAlpha, alpha);
        if (place.unitCell >= 0) DrawSheetCell(Sheet_font_25, place.unitCell, place.unitX - look.m, place.y, BlendAlpha, alpha);
    }
    SetBlendMode(BlendAlpha, look.w);
    DrawStageFigures(r, stage, look.m);
    if ((RealFrameCount / 2) % 2 == 1) {
        SetBlendMode(BlendAdd, look.v * 18 / 100);
        DrawStageFigures(r, stage, look.m);
    }
    // Letters wait for the slide to end, and their frame offsets make them appear one by one.
    if (ViewerSlide != 0) return;
    for (int k = 0; k < ScoreItemCount; k++) {
        const RecordItemPlace& place = RecordItemPlaces[k];
        if (ItemGraded(k, r, stage))
            DrawGradeLetter(place.gradeX, place.gradeY, GradeRecordItem(k, r), ViewerFrames + place.gradeFrameOffset);
    }
}

// The flicker of the figures off the stage pages: additively on one frame pair in four.
static bool SetFigureFlicker(const PageLook& look)
{
    if ((RealFrameCount / 2) % 4 != 3) return false;
    SetBlendMode(BlendAdd, 48 * look.v / 100);
    return true;
}

static void DrawClearFigures(int m)
{
    int d = Difficulty & 1;
    DrawLargeFrameTime(590 - m, 160, Play.bestAllTime[d]);
    // Stored plus one; with no record this line stays empty.
    if (Play.fewestCredits[d] != 0) DrawLarge(590 - m, 220, Play.fewestCredits[d] - 1);
    DrawLarge(590 - m, 280, (uint64_t)Play.bestAllScore[d] * 10);
}

static void DrawClearPage(const PageLook& look)
{
    for (int k = 0; k < 3; k++) DrawSheetCell(Sheet_font_27, k, 280 - look.m, 160 + 60 * k, BlendAlpha, look.w);
    SetBlendMode(BlendAlpha, look.w);
    DrawClearFigures(look.m);
    if (SetFigureFlicker(look)) DrawClearFigures(look.m);
}

void RunRecordsScene()
{
    // The story records reuse StageNumber as the page and open on the game-clear page; cancel goes
    // back to the title.
    StepViewerPages(&StageNumber, RecordsLastPage, RecordsLastPage, SceneTitle);
    PageLook look = CurrentPageLook();
    DrawViewerFrame(Sheet_font_28, 0, 148, 48, look.o, true);
    DrawViewerArrows(304, 496, 52);
    DrawViewerHint();
    DrawSheetCell(Sheet_font_05, StageNumber, 400, 54, BlendAlpha, look.w);
    DrawSheetCell(Sheet_font_24, 1, 710, 439, BlendAlpha, look.w);
    // Pages 0..5 are stages and page 6 the cleared game.
    if (StageNumber < RecordsLastPage) DrawStagePage(StageNumber, look);
    else DrawClearPage(look);
}

// ---- The extra records -------------------------------------------------------------------------

static void DrawPlaceholders(int count, int x, int y, int step, const PageLook& look)
{
    // Each placeholder marks a missing best, one per figure line.
    for (int k = 0; k < count; k++) DrawSheetCell(Sheet_t_ef_14, 0, x - look.m, y + step * k, BlendAlpha, look.w);
}

static void DrawScoreAttackBests(int m)
{
    DrawLarge(590 - m, 172, ExtraModes.scoreAttackScore);
    DrawLarge(590 - m, 232, ExtraModes.scoreAttackHits);
}

static void DrawScoreAttackPage(const PageLook& look)
{
    int m = look.m;
    DrawSheetCell(Sheet_t_ef_13, 0, 276 - m, 172, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_13, 1, 276 - m, 232, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_12, 1, 362 - m, 352, BlendAlpha, look.w);
    DrawSheetCell(Sheet_font_25, 2, 491 - m, 354, BlendAlpha, look.w);
    SetBlendMode(BlendAlpha, look.w);
    // The play count shows even before a first play; the bests wait for one.
    DrawSmall(456 - m, 352, (uint32_t)ExtraModes.scoreAttackPlays);
    if (ExtraModes.scoreAttackPlays < 1) {
        DrawPlaceholders(2, 550, 172, 60, look);
        return;
    }
    DrawScoreAttackBests(m);
    if (SetFigureFlicker(look)) DrawScoreAttackBests(m);
}

static void DrawRushBests(int d, int m)
{
    const ExtraModeRecord& e = ExtraModes;
    DrawLargeFrameTime(590 - m, 172, e.rushTime[d]);
    DrawLarge(590 - m, 212, (uint64_t)e.rushScore[d] * 10);
    // Without a record the damage line shows 0, unlike the story pages, which leave it empty.
    DrawLarge(590 - m, 252, e.rushDamage[d] != 0 ? e.rushDamage[d] - 1 : 0);   // stored plus one
    DrawLarge(590 - m, 292, e.rushPerfectPhases[d]);
}

static void DrawRushPage(int d, const PageLook& look)
{
    int m = look.m;
    DrawSheetCell(Sheet_font_27, 0, 290 - m, 172, BlendAlpha, look.w);
    DrawSheetCell(Sheet_font_27, 2, 290 - m, 212, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_13, 2, 276 - m, 252, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_13, 3, 276 - m, 292, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_12, 1, 234 - m, 352, BlendAlpha, look.w);
    DrawSheetCell(Sheet_font_25, 2, 363 - m, 354, BlendAlpha, look.w);
    DrawSheetCell(Sheet_t_ef_12, 2, 479 - m, 352, BlendAlpha, look.w);
    DrawSheetCell(Sheet_font_25, 2, 608 - m, 354, BlendAlpha, look.w);
    SetBlendMode(BlendAlpha, look.w);
    DrawSmall(328 - m, 352, (uint32_t)ExtraModes.rushPlays[d]);
    DrawSmall(573 - m, 352, (uint32_t)ExtraModes.rushClears[d]);
    // The bests show only after a clear; until then four placeholders fill their lines.
    if (ExtraModes.rushClears[d] < 1) {
        DrawPlaceholders(4, 550, 172, 40, look);
        return;
    }
    DrawRushBests(d, m);
    if (SetFigureFlicker(look)) DrawRushBests(d, m);
}

void RunExtraRecordsScene()
{
    // The page goes through an int so StepViewerPages can write it, then back into the byte
    // ViewerCursor.
    int page = ViewerCursor;
    StepViewerPages(&page, ExtraRecordsLastPage, 0, SceneExtraMenu);
    ViewerCursor = (uint8_t)page;
    PageLook look = CurrentPageLook();
    DrawViewerFrame(Sheet_t_ef_05, 5, 180, 48, look.o, true);
    DrawViewerArrows(240, 560, 98);
    DrawViewerHint();
    // The page title cell is 8 plus the page.
    DrawSheetCell(Sheet_t_ef_05, 8 + page, 404 - look.m, 98, BlendAlpha, look.w);
    // Page 0 is score attack; pages 1 and 2 pass d 0 and 1 to the rush page.
    if (page == 0) DrawScoreAttackPage(look);
    else DrawRushPage(page - 1, look);
}
