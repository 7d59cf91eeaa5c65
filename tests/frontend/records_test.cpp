/*
 * Checks the records viewers (stage records and extra records) and related result screens, using
 * RecordsTest, which builds on ExtraSceneTest. EnterRecords enters a scene with StageNumber at 9
 * and runs one frame. ShowPage sets a stage, puts the page at rest and traces one frame.
 * GradePlaces and SmallDigitAt then search that frame's draw trace. Tests write Play.stageRecords
 * or the extra-mode counters directly and compare what gets drawn: grade letters, small digits,
 * placeholders, overlaps between ink boxes and the time separator glyph.
 */
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <vector>
#include "stage/stage.h"
#include "tests/frontend/extra_scene_fixture.h"

namespace {
struct RecordsTest : ExtraSceneTest {
    // Zeroes ViewerFrames and sets StageNumber to 9 before the first frame. In the records scene
    // that frame moves the page to 6, as the first test checks.
    void EnterRecords(int scene)
    {
        EnterScene(scene);
        ViewerFrames = 0;
        StageNumber = 9;
        RunFrames(1);
    }
    // The places of the grade letters drawn (each stands on a "r_window05" plate 5 pixels lower).
    static std::vector<std::pair<int, int>> GradePlaces()
    {
        std::vector<std::pair<int, int>> places;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // Letters are found through their plates. Each plate's position with y raised by 5
            // counts as one letter's place, in draw order, so expected lists must follow that
            // order.
            if (e->image == SpriteSheetTable[Sheet_r_window05][0].handle) places.push_back({(int)e->x[0], (int)e->y[0] - 5});
        }
        return places;
    }
    // Whether a small digit was drawn with its centre at (x, y).
    static bool SmallDigitAt(int x, int y)
    {
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // The match is exact: a draw counts only when its first corner equals (x, y).
            if (e->x[0] != x || e->y[0] != y) continue;
            for (int d = 0; d < 10; d++)
                if (e->image == NumberGlyphsSmall[52 + d].handle) return true;
        }
        return false;
    }
    // The page shown at rest, one frame traced.
    void ShowPage(int stage)
    {
        StageNumber = stage;
        // A slide of 0 shows the page at rest. While it slides, no grades are drawn.
        ViewerSlide = 0;
        RunTracedFrame();
    }
};
}   // namespace

TEST_F(RecordsTest, PagesOpenOnTheGameClearAndWrapBothWays)
{
    EnterRecords(SceneRecords);
    // The records scene opens on page 6 with the slide at 23, one frame after the 24 it starts
    // from.
    EXPECT_EQ(StageNumber, 6);
    EXPECT_EQ(ViewerSlide, 23);
    // Pages run 0..6 and wrap: right from 6 gives 0, and left from 0 gives 6.
    Tap(KeyRight);
    EXPECT_EQ(StageNumber, 0);
    Tap(KeyLeft);
    EXPECT_EQ(StageNumber, 6);
    Tap(KeyLeft);
    EXPECT_EQ(StageNumber, 5);
    EXPECT_EQ(ViewerSlide, 22);   // 24 on the press, two frames on
    Tap(KeyX);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(ViewerFrames, 0);

    EnterRecords(SceneExtraRecords);
    // Cursor 2 is set, and a frame with ViewerFrames at 0 resets it to 0. Extra pages run 0..2 and
    // wrap both ways.
    ViewerCursor = 2;
    ViewerFrames = 0;
    RunFrames(1);
    EXPECT_EQ(ViewerCursor, 0);
    Tap(KeyLeft);
    EXPECT_EQ(ViewerCursor, 2);
    Tap(KeyRight);
    Tap(KeyRight);
    EXPECT_EQ(ViewerCursor, 1);
    Tap(KeyX);
    EXPECT_EQ(SceneNumber, SceneExtraMenu);
}

TEST_F(RecordsTest, GradeLettersFollowWhatEachStageRecordHolds)
{
    // Grades stand at x 355 for items 0..4 (y 125 + 52 k) and x 755 for 5..9.
    auto place = [](int item) { return std::make_pair(item < 5 ? 355 : 755, 125 + 52 * (item % 5)); };
    struct Case {
        const char* name;
        int stage;
        bool cleared;
        std::vector<int> graded;
    } cases[] = {
        {"a cleared stage 1 grades every item", 1, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"stage 0 has no window hits", 0, true, {0, 1, 2, 3, 4, 5, 6, 7, 9}},
        {"a stage never cleared: nothing stored plus one, no time", 2, false, {2, 4, 5, 7, 8, 9}},
    };
    EnterRecords(SceneRecords);
    RunFrames(30);
    for (const Case& c : cases) {
        // Records are zeroed in each case, so an earlier case's row can't add grades.
        memset(&Play.stageRecords, 0, sizeof Play.stageRecords);
        if (c.cleared) {
            StageRecordRow& r = Play.stageRecords[0][c.stage];
            r.bestClearTime = 7000;
            r.fewestContinues = 1;
            r.leastDamageTaken = 1;
            r.bestBalance = 200;
            r.mostWindowHits = 3;
        }
        ShowPage(c.stage);
        std::vector<std::pair<int, int>> expected;
        for (int item : c.graded) expected.push_back(place(item));
        EXPECT_EQ(GradePlaces(), expected) << c.name;
    }
    // While the page slides no letter is drawn.
    Tap(KeyRight);
    RunTracedFrame();
    EXPECT_TRUE(GradePlaces().empty());
}

TEST_F(RecordsTest, ANeverClearedStageShowsNoContinuesDamageTakenOrBalance)
{
    memset(&Play.stageRecords, 0, sizeof Play.stageRecords);
    EnterRecords(SceneRecords);
    RunFrames(30);
    ShowPage(3);
    // With nothing stored, continues, damage taken and balance draw no digit, while damage dealt
    // and moves still draw 0.
    EXPECT_FALSE(SmallDigitAt(290, 187)) << "continues";
    EXPECT_FALSE(SmallDigitAt(259, 291)) << "damage taken";
    EXPECT_FALSE(SmallDigitAt(666, 187)) << "balance";
    EXPECT_TRUE(SmallDigitAt(259, 239)) << "damage dealt shows 0";
    EXPECT_TRUE(SmallDigitAt(674, 135)) << "moves show 0";
    // Stage 0: item 8's label greyed, no value.
    ShowPage(0);
    EXPECT_FALSE(SmallDigitAt(690, 291));
    ShowPage(1);
    // Stage 1 draws item 8's value where stage 0 draws none.
    EXPECT_TRUE(SmallDigitAt(690, 291));
}

TEST_F(RecordsTest, ExtraRecordsShowPlaceholdersWithoutAClear)
{
    struct Case {
        int page;
        int placeholders;
    } cases[] = {{0, 2}, {1, 4}, {2, 4}};
    // With no extra clears, page 0 shows 2 placeholders and pages 1 and 2 show 4 each.
    EnterRecords(SceneExtraRecords);
    RunFrames(30);
    for (const Case& c : cases) {
        ViewerCursor = (uint8_t)c.page;
        ViewerSlide = 0;
        RunTracedFrame();
        EXPECT_EQ(DrawsOf(Sheet_t_ef_14, 0), c.placeholders) << c.page;
    }
    // One score-attack play and a clear of rush 1 remove the placeholders on pages 0 and 2. Page 1
    // is not checked again.
    ExtraModes.scoreAttackPlays = 1;
    ExtraModes.rushClears[1] = 1;
    for (int page : {0, 2}) {
        ViewerCursor = (uint8_t)page;
        RunTracedFrame();
        EXPECT_EQ(DrawsOf(Sheet_t_ef_14, 0), 0) << page;
    }
}

// A person reads every label, figure, unit and grade of a stage page: none of them meets another
// (a grade letter stands on its glow, which meets nothing else), each stays on the screen, and a
// unit word stands as tall as the digits before it.
TEST_F(RecordsTest, AStagePagesWordsFiguresAndGradesStandApart)
{
    StageRecordRow& r = Play.stageRecords[0][1];
    r = {};
    r.bestTotal = 123456;
    // Evaluates to 19050.
    r.bestClearTime = 60 * 60 * 5 + 60 * 17 + 30;
    r.fewestContinues = 2;
    r.mostDamageDealt = 98765;
    r.leastDamageTaken = 151;
    r.bestCollectibleShare = 625;
    r.mostMoveVariety = 14;
    r.bestBalance = 321;
    r.mostSpecialStates = 4;
    r.mostWindowHits = 12;
    r.bestDashRatio = 87;
    EnterRecords(SceneRecords);
    RunFrames(30);
    ShowPage(1);
    int plate = SpriteSheetTable[Sheet_r_window05][0].handle;
    auto isLetter = [](int image) {
        for (int grade = 0; grade < 4; grade++)
            if (image == SpriteSheetTable[Sheet_font_23][grade].handle) return true;
        return false;
    };
    auto isUnit = [](int image) {
        for (int cell = 0; cell < 4; cell++)
            if (image == SpriteSheetTable[Sheet_font_25][cell].handle) return true;
        return false;
    };
    auto isSmallDigit = [](int image) {
        for (int d = 0; d < 10; d++)
            if (image == NumberGlyphsSmall[52 + d].handle) return true;
        return false;
    };
    std::vector<InkBox> ink;
    // The two ornament images and the page arrows are left out of the overlap checks.
    for (const InkBox& box : PlainInkDrawn(128))
        if (box.image != SpriteSheetTable[Sheet_r_window06][0].handle && box.image != SpriteSheetTable[Sheet_t_ef_09][0].handle &&
            box.image != SpriteSheetTable[Sheet_t_ef_09][1].handle)
            ink.push_back(box);   // the turning ornaments and the page arrows move
    int letters = 0, units = 0;
    float digitHeight = 0;
    for (const InkBox& box : ink) {
        letters += isLetter(box.image);
        if (isSmallDigit(box.image)) digitHeight = std::max(digitHeight, box.bottom - box.top);
    }
    // A cleared stage 1 grades all ten items, so ten letters are expected. At least one small
    // digit must be drawn, to give a height for the units.
    ASSERT_EQ(letters, 10);
    ASSERT_GT(digitHeight, 0);
    for (size_t i = 0; i < ink.size(); i++) {
        const InkBox& a = ink[i];
        // Every ink box must lie inside the 800 x 450 screen.
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= 800 && a.bottom <= 450)
            << "image " << a.image << " at " << a.left << ", " << a.top << " to " << a.right << ", " << a.bottom;
        if (isUnit(a.image)) {
            units++;
            EXPECT_GE(a.bottom - a.top, digitHeight) << "unit at " << a.left << ", " << a.top;
        }
        for (size_t j = i + 1; j < ink.size(); j++) {
            const InkBox& b = ink[j];
            if (!a.Meets(b)) continue;
            bool glowUnderLetter = (a.image == plate && isLetter(b.image)) || (b.image == plate && isLetter(a.image));
            // Both sides are sums of left and right, so the limit of 2 means the two centres lie
            // within 1 pixel of each other.
            bool sameColumn = std::abs((a.left + a.right) - (b.left + b.right)) <= 2;
            // The only overlap allowed is a plate under its own letter.
            EXPECT_TRUE(glowUnderLetter && sameColumn)
                << "image " << a.image << " at " << a.left << ", " << a.top << " to " << a.right << ", " << a.bottom
                << " meets image " << b.image << " at " << b.left << ", " << b.top << " to " << b.right << ", "
                << b.bottom;
        }
    }
    // Nine unit words are expected on this page.
    EXPECT_EQ(units, 9);
}

// The turning ornament in the top-left corner of the records and result screens stays clear of
// the screen's heading beside it.
TEST_F(RecordsTest, HeadingsStandClearOfTheCornerOrnament)
{
    struct Case {
        int scene, headingSheet, headingCell;
    } cases[] = {
        {SceneRecords, Sheet_font_28, 0},
        {SceneExtraResult, Sheet_font_03, 0},
        {SceneExtraRunResult, Sheet_font_03, 0},
        {SceneExtraRecords, Sheet_t_ef_05, 5},
        {SceneGallery, Sheet_t_ef_05, 11},
    };
    ExtraRunRecord.rushStages[0] = 6;
    auto drawnAt = [](int image, float* x, float* y) {
        bool found = false;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // Keeps the leftmost draw of the image: a later draw replaces the stored one only if
            // its x is smaller.
            if (e->image != image || (found && e->x[0] >= *x)) continue;
            *x = e->x[0], *y = e->y[0], found = true;   // the leftmost draw
        }
        return found;
    };
    for (const Case& c : cases) {
        EnterRecords(c.scene);
        RunFrames(40);
        RunTracedFrame();
        int ornamentImage = SpriteSheetTable[Sheet_r_window06][0].handle, headingImage = SpriteSheetTable[c.headingSheet][c.headingCell].handle;
        float ox = 0, oy = 0, hx = 0, hy = 0;
        ASSERT_TRUE(drawnAt(ornamentImage, &ox, &oy)) << c.scene;
        ASSERT_TRUE(drawnAt(headingImage, &hx, &hy)) << c.scene;
        // The ink boxes are rebuilt from the image and the found position, so the overlap test
        // uses drawn ink rather than the trace entry.
        InkBox ornament = InkBoxAt(ornamentImage, ox, oy), heading = InkBoxAt(headingImage, hx, hy);
        ASSERT_GT(heading.right, heading.left);
        // The ornament is a ring: turned, it keeps within its box.
        EXPECT_FALSE(ornament.Meets(heading)) << "scene " << c.scene << ": heading from x " << heading.left
                                              << ", ornament to x " << ornament.right;
    }
}

// Times are drawn as fields of two digits with the separator picture between them: the separator
// is a mark of its own, no digit of its sheet.
TEST_F(RecordsTest, TheSeparatorOfTimesIsNoDigit)
{
    struct Case {
        const char* sheet;
        const ImageCell* glyphs;
        int separator, firstDigit;
    } cases[] = {
        {"large", NumberGlyphsLarge, 14, 0},
        {"small, row 4", NumberGlyphsSmall, 66, 52},
    };
    auto pixels = [](int image) {
        int w = 0, h = 0;
        GetImageSize(image, &w, &h);
        std::vector<unsigned char> rgba((size_t)w * h * 4);
        TestReadPixels(image, 0, 0, w, h, rgba.data());
        return rgba;
    };
    for (const Case& c : cases) {
        // Each digit's full RGBA buffer is compared with the separator's. The buffers also differ
        // when the sizes differ. In the small sheet the separator (66) lies past the digits
        // 52..61.
        std::vector<unsigned char> separator = pixels(c.glyphs[c.separator].handle);
        ASSERT_FALSE(separator.empty()) << c.sheet;
        for (int d = 0; d < 10; d++)
            EXPECT_FALSE(pixels(c.glyphs[c.firstDigit + d].handle) == separator) << c.sheet << " digit " << d;
    }
}
