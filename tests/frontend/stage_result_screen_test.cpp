// The stage result screen through the draw trace: every picture it uses is a small image of its
// own, so each traced draw tells which sheet cell or digit it was.
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// Every sheet the result screen draws from; SetUp gives each of its first 12 cells a distinct 8 by
// 8 image, so a traced image handle maps back to its sheet and cell. A cell past 11 or a sheet
// left out of this list would trace as an unknown image.
const int ResultSheets[] = {Sheet_font_02, Sheet_font_03, Sheet_font_04, Sheet_font_05, Sheet_font_11,
                            Sheet_font_22, Sheet_font_23, Sheet_font_24, Sheet_font_25, Sheet_r_window00,
                            Sheet_r_window01, Sheet_r_window04, Sheet_r_window05, Sheet_r_window06};

// What a traced image was: a sheet cell, a small glyph, a large digit, or a target.
struct TracedPicture {
    // -1 marks a kind the image is not; SetUp sets only the sheet and cell pair, only the small
    // index, or only the large index of each image.
    int sheet = -1, cell = -1, small = -1, large = -1;
};

struct StageResultScreenTest : GraphicsTest {
    // Keyed by image handle; draws of images not in it, such as render targets, are ignored by
    // CellDraws and Spelled.
    std::map<int, TracedPicture> pictures;

    // Prepares the targets, trig tables and data defaults the drawing reads, and a capture image
    // the size of the 800 by 450 screen. It then replaces every result sheet cell and number glyph
    // with an image of its own, tallies stage 3 and turns rasterising off for the whole test, so
    // the draws are only traced.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CreateFrameTargets();
        BuildTrigTables();
        SetDataBlockDefaults();
        CaptureImage = {CreateImage(800, 450, 0), 800, 450};
        for (int sheet : ResultSheets)
            for (int cell = 0; cell < 12; cell++) {
                int image = CreateImage(8, 8, 1);
                SpriteSheetTable[sheet][cell] = {image, 8, 8};
                pictures[image].sheet = sheet;
                pictures[image].cell = cell;
            }
        for (int i = 0; i < NumberGlyphsSmallCount; i++) {
            NumberGlyphsSmall[i] = {CreateImage(8, 8, 1), 8, 8};
            pictures[NumberGlyphsSmall[i].handle].small = i;
        }
        for (int i = 0; i < NumberGlyphsLargeCount; i++) {
            NumberGlyphsLarge[i] = {CreateImage(8, 8, 1), 8, 8};
            pictures[NumberGlyphsLarge[i].handle].large = i;
        }
        PlayStage(3);
        TestSkipRasterizing(1);
    }
    void TearDown() override
    {
        // Puts every replaced cell and glyph back to handle -1 before the base fixture tears down,
        // so later tests do not find this fixture's handles in the tables.
        TestSkipRasterizing(0);
        for (int sheet : ResultSheets)
            for (int cell = 0; cell < 12; cell++) SpriteSheetTable[sheet][cell] = {-1, 0, 0};
        for (ImageCell& glyph : NumberGlyphsSmall) glyph = {-1, 0, 0};
        for (ImageCell& glyph : NumberGlyphsLarge) glyph = {-1, 0, 0};
        CaptureImage = {-1, 0, 0};
        GraphicsTest::TearDown();
    }
    // A stage played with figures of every kind, tallied as the result step does.
    static void PlayStage(int stage)
    {
        // The figures are chosen so each value has a known spelling: the time is 738420 frames,
        // shown as 03:25:07; two collectibles are raised; 17 moves are used three times each,
        // shown as 17; the balance of 9999 shows as 999.9.
        StageNumber = stage;
        Difficulty = 0;
        StageTime = (3 * 3600 + 25 * 60 + 7) * 60;
        StageContinues = 2;
        EDAMAGE_SUM = 123456;
        DamageTaken = 789;
        memset(CollectibleFlags, 0, sizeof CollectibleFlags);
        CollectibleFlags[0] = CollectibleFlags[1] = 1;
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
        for (int i = 0; i < 17; i++) ActionUseCounts[i] = 3;
        ActionBalance = 9999;
        SpecialStateStarts = 11;
        WindowHitCount = 9;
        DashCount = 10;
        GrazeCount = 12;
        ResultTotal = 0;
        // Tallies into the Difficulty 0 record of the stage with store on, so ResultItemPoints
        // holds each item's points and ResultTotal their sum, the state the screen draws from.
        for (int item = 0; item < ScoreItemCount; item++) {
            EvaluateScoreItem(Play.stageRecords[0][stage], item, true);
            ResultTotal += ResultItemPoints[item];
        }
        // G_TIME turns the ornaments, RealFrameCount drives the grade letters' glow and flicker,
        // and ResultFrameTotal 500 sets the snapshot zoom to 1 + 500 x 0.0001.
        G_TIME = 40;
        RealFrameCount = 6;
        ResultFrameTotal = 500;
    }
    // Draws one result frame onto StageTarget with tracing on and copies out every traced entry
    // before tracing is switched off.
    std::vector<DrawTraceEntry> Draw(int frame)
    {
        ResultFrame = frame;
        SetRenderTarget(StageTarget);
        TestTraceDraws(1);
        DrawStageResult();
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    // keep is any callable taking a trace entry; the draws keep their traced order.
    static std::vector<DrawTraceEntry> Filter(const std::vector<DrawTraceEntry>& draws, auto keep)
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& d : draws)
            if (keep(d)) out.push_back(d);
        return out;
    }
    // A negative cell matches every cell of the sheet.
    std::vector<DrawTraceEntry> CellDraws(const std::vector<DrawTraceEntry>& draws, int sheet, int cell = -1)
    {
        return Filter(draws, [&](const DrawTraceEntry& d) {
            auto p = pictures.find(d.image);
            return p != pictures.end() && p->second.sheet == sheet && (cell < 0 || p->second.cell == cell);
        });
    }
    // The figure the digits on row y of a column (0 left, 1 right, -1 both) spell, left to right
    // (a small glyph 62 is the point, 66 a separator), from the draws at one blend mode and parameter.
    std::string Spelled(const std::vector<DrawTraceEntry>& draws, float y, int blend, int parameter, bool large,
                        int column = -1)
    {
        // Keeps only glyphs on exactly row y with that blend mode and parameter, so echoes and
        // fading copies at other alphas spell apart; x 400 splits the two columns.
        std::vector<std::pair<float, char>> glyphs;
        for (const DrawTraceEntry& d : draws) {
            auto p = pictures.find(d.image);
            if (p == pictures.end() || d.y[0] != y || d.blendMode != blend || d.blendParameter != parameter) continue;
            if (column >= 0 && (d.x[0] >= 400) != (column == 1)) continue;
            int index = large ? p->second.large : p->second.small;
            if (index < 0) continue;
            char c = index == 62 ? '.' : index == 66 ? ':' : (char)('0' + index % 13);
            glyphs.push_back({d.x[0], c});
        }
        // Pairs sort by x first, so the text reads left to right; no matching glyph gives an empty
        // string.
        std::sort(glyphs.begin(), glyphs.end());
        std::string text;
        for (auto& g : glyphs) text += g.second;
        return text;
    }
};

// s and d of the backdrop and the decorations by frame: s = F^3 x 400 / 13824 and
// d = (24 - F)^3 x 100 / 13824 up to frame 24, then 400 and 0.
struct RampCase {
    // Frames 56 and 262 check that the values hold long after the ramp ends.
    int frame, s, d;
} const Ramps[] = {
    {1, 0, 88},      // 400 / 13824 = 0; 12167 x 100 / 13824 = 88
    {12, 50, 12},    // 1728 x 400 / 13824 = 50; 1728 x 100 / 13824 = 12
    {24, 400, 0},
    {56, 400, 0},
    {262, 400, 0},
};

}  // namespace

// The first three draws come in a fixed order: the blur, whose first two figures are 16 and s,
// then the tone pass, then the zoom. The snapshot is copied onto the screen last, unblended and
// bilinear.
TEST_F(StageResultScreenTest, BackdropIsTheBlurredCaptureZoomedIntoTheSnapshot)
{
    for (const RampCase& c : Ramps) {
        std::vector<DrawTraceEntry> draws = Draw(c.frame);
        ASSERT_GE(draws.size(), 5u) << c.frame;
        // The capture blurred into one work target and toned into the other (the still the menus
        // share), which is zoomed into the snapshot.
        const DrawTraceEntry& gauss = draws[0];
        EXPECT_EQ(gauss.operation, TraceFilterImage);
        EXPECT_EQ(gauss.image, WorkTargetA);
        EXPECT_EQ(gauss.color, (unsigned)FilterGauss);
        EXPECT_EQ(gauss.x[0], 16);
        EXPECT_EQ(gauss.x[1], c.s) << c.frame;
        const DrawTraceEntry& hsb = draws[1];
        EXPECT_EQ(hsb.image, WorkTargetB);
        EXPECT_EQ(hsb.color, (unsigned)FilterHsb);
        // At frame 12, s 50 gives -16 and 6 by truncating division.
        EXPECT_EQ(hsb.x[2], -c.s / 3) << c.frame;
        EXPECT_EQ(hsb.x[3], c.s / 8) << c.frame;
        const DrawTraceEntry& zoom = draws[2];
        EXPECT_EQ(zoom.image, WorkTargetB);
        EXPECT_EQ(zoom.target, SnapshotTarget);
        EXPECT_EQ(zoom.blendMode, BlendNone) << c.frame;
        EXPECT_EQ(zoom.transparent, 0) << c.frame;
        // The zoom is drawn with no blending and no transparency; its scale comes from
        // ResultFrameTotal 500.
        EXPECT_DOUBLE_EQ(zoom.scale, 1 + 500 * 0.0001);
        const DrawTraceEntry& last = draws.back();
        EXPECT_EQ(last.image, SnapshotTarget);
        EXPECT_EQ(last.target, ScreenTarget);
        EXPECT_EQ(last.blendMode, BlendNone);
        EXPECT_EQ(last.sampling, SamplingBilinear);

        // Glow and ornaments fade with s: e is 31 at frame 12 (50 x 255 / 400) and 255 once s
        // reaches 400.
        int e = c.s * 255 / 400;
        auto glow = CellDraws(draws, Sheet_r_window01);
        ASSERT_EQ(glow.size(), 1u);
        EXPECT_EQ(glow[0].blendMode, BlendAdd);
        EXPECT_EQ(glow[0].blendParameter, e) << c.frame;
        EXPECT_EQ(glow[0].scale, 2.0);
        auto shade = CellDraws(draws, Sheet_r_window00);
        ASSERT_EQ(shade.size(), 1u);
        EXPECT_EQ(shade[0].blendMode, BlendMultiplyMasked);
        EXPECT_EQ(shade[0].blendParameter, 100);
        // The shade shrinks toward scale 1 as d falls: 1.88 at frame 1, 1.12 at frame 12, 1 from
        // frame 24.
        EXPECT_DOUBLE_EQ(shade[0].scale, 1 + c.d / 100.0) << c.frame;
        auto ornaments = CellDraws(draws, Sheet_r_window06);
        ASSERT_EQ(ornaments.size(), 2u);
        for (const DrawTraceEntry& d : ornaments) {
            EXPECT_EQ(d.tintGreen, 208);
            EXPECT_EQ(d.tintBlue, 208);
            EXPECT_EQ(d.blendParameter, e);
        }
        // G_TIME 40 turns the first by 80 half-degrees counter-clockwise, the second back.
        EXPECT_NEAR(ornaments[0].angle, (720 - 80) * M_PI / 360, 1e-9);
        EXPECT_NEAR(ornaments[1].angle, 80 * M_PI / 360, 1e-9);
        auto heading = CellDraws(draws, Sheet_font_03);
        ASSERT_EQ(heading.size(), 1u);
        EXPECT_EQ(heading[0].tintGreen, 255);
        // The heading and the font_02 draw slide by d x 96 / 100: 84 pixels at frame 1, giving x
        // 34 and 426, and none from frame 24.
        EXPECT_EQ(heading[0].x[0], 118 - c.d * 96 / 100) << c.frame;
        EXPECT_EQ(CellDraws(draws, Sheet_font_02)[0].x[0], 510 - c.d * 96 / 100) << c.frame;
    }
}

TEST_F(StageResultScreenTest, TotalCountsUpWithEchoesAndThePromptFadesIn)
{
    // The total is shown tenfold and counts up over the 32 frames from 230, so frame f shows (f -
    // 230) x T / 32 and 262 shows T.
    uint64_t T = (uint64_t)ResultTotal * 10;
    struct Case {
        int frame;
        uint64_t shown;
        int promptAlpha;   // -1: no prompt
    } cases[] = {
        {229, 0, -1},
        {230, 0, -1},
        {246, 16 * T / 32, 0},
        {254, 24 * T / 32, 127},   // 8 x 255 / 16
        {261, 31 * T / 32, 239},
        {262, T, 255},
        {300, T, 255},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Draw(c.frame);
        EXPECT_EQ(Spelled(draws, 402, BlendAlpha, 255, true), std::to_string(c.shown)) << c.frame;
        // Eight echoes sit above and below the figure, 2 pixels apart, fading from alpha 24 to 3;
        // the 400 is s at its full value.
        for (int k = 0; k < 8; k++) {
            int alpha = (24 - 3 * k) * 400 / 400;
            EXPECT_EQ(Spelled(draws, 400 - 2 * k, BlendAlpha, alpha, true), std::to_string(c.shown)) << k;
            EXPECT_EQ(Spelled(draws, 404 + 2 * k, BlendAlpha, alpha, true), std::to_string(c.shown)) << k;
        }
        // The prompt, cell 1 of font_24, appears at 246 and fades in as (f - 246) x 255 / 16,
        // which gives 239 at 261 and is capped at 255.
        auto prompt = CellDraws(draws, Sheet_font_24, 1);
        if (c.promptAlpha < 0) {
            EXPECT_TRUE(prompt.empty()) << c.frame;
        } else {
            ASSERT_EQ(prompt.size(), 1u) << c.frame;
            EXPECT_EQ(prompt[0].blendParameter, c.promptAlpha) << c.frame;
        }
    }
}

TEST_F(StageResultScreenTest, FrameTitleAndHeadingsFadeInFromFrameTwelve)
{
    // Nothing of the frame is drawn before frame 12.
    EXPECT_TRUE(CellDraws(Draw(11), Sheet_r_window04).empty());
    struct Case {
        int stage, frame, barAlpha, titleAlpha, nameAlpha;
        int titleCells[3];
    } cases[] = {
        {3, 12, 0, 0, 0, {0, 4, 9}},
        {3, 20, 40, 64, 127, {0, 4, 9}},   // 8 x 80 / 16, 8 x 128 / 16, 8 x 255 / 16
        {3, 28, 80, 128, 255, {0, 4, 9}},
        {0, 60, 80, 128, 255, {0, 1, 9}},
        {5, 60, 80, 128, 255, {7, 8, 9}},  // the fifth stage's own title
    };
    // Each case tallies its stage again. The fades run over 16 frames from 12, the bars to 80, the
    // title to 128 and the name to 255, so frame 20 shows half of each.
    for (const Case& c : cases) {
        PlayStage(c.stage);
        std::vector<DrawTraceEntry> draws = Draw(c.frame);
        auto bars = CellDraws(draws, Sheet_r_window04);
        // The first of the 12 bars is stretched; the last sits at x 420 and y 353.
        ASSERT_EQ(bars.size(), 12u);
        EXPECT_EQ(bars[0].operation, TraceDrawImageStretched);
        EXPECT_EQ(bars[1].y[0], 375);
        EXPECT_EQ(bars[11].x[0], 420);
        EXPECT_EQ(bars[11].y[0], 145 + 52 * 4);
        for (auto& bar : bars) EXPECT_EQ(bar.blendParameter, c.barAlpha) << c.frame;
        auto title = CellDraws(draws, Sheet_font_04);
        ASSERT_EQ(title.size(), 3u);
        for (int i = 0; i < 3; i++) {
            // The title's cells depend on the stage (0 4 9 on stage 3, 0 1 9 on stage 0, 7 8 9 on
            // stage 5) and are set 50 pixels apart from 350.
            EXPECT_EQ(pictures[title[i].image].cell, c.titleCells[i]) << c.stage;
            EXPECT_EQ(title[i].x[0], 350 + 50 * i);
            EXPECT_EQ(title[i].blendParameter, c.titleAlpha) << c.frame;
        }
        auto name = CellDraws(draws, Sheet_font_05);
        ASSERT_EQ(name.size(), 1u);
        // The stage name is the font_05 cell whose index is the stage number.
        EXPECT_EQ(pictures[name[0].image].cell, c.stage);
        EXPECT_EQ(name[0].blendParameter, c.nameAlpha);
        EXPECT_EQ(CellDraws(draws, Sheet_font_22).size(), 2u);
    }
}

TEST_F(StageResultScreenTest, ItemsSlideInOneAfterAnotherAndSettleWithTheirLetters)
{
    // Item 0 appears at 40, item 4 at 64, item 5 at 190; each settles 16 frames later. The
    // slide is ((16 - f)^3 x 100 / 13824) x 96 / 100 pixels: 27 at f 0, 13 at f 4, 0 from f 10.
    struct Case {
        int frame, item;
        bool shown;
        int shift;         // of the label, value and unit
        int alpha;         // of the label
        bool lettered;
    } cases[] = {
        {39, 0, false, 0, 0, false},
        {40, 0, true, 27, 0, false},      // 4096 x 100 / 13824 = 29, x 96 / 100 = 27
        {44, 0, true, 11, 63, false},     // 1728 x 100 / 13824 = 12 -> 11; 4 x 255 / 16
        {50, 0, true, 0, 159, false},     // 216 x 100 / 13824 = 1 -> 0
        {56, 0, true, 0, 255, true},
        {63, 4, false, 0, 0, false},
        {80, 4, true, 0, 255, true},
        {189, 5, false, 0, 0, false},
        {190, 5, true, 27, 0, false},
        {230, 9, true, 0, 255, true},
    };
    // Items 0 to 4 appear 6 frames apart from 40 and items 5 to 9 6 frames apart from 190, so item
    // 9 appears at 214 and settles at 230; f is the frame minus the item's start.
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Draw(c.frame);
        auto label = CellDraws(draws, Sheet_font_11, c.item);
        if (!c.shown) {
            EXPECT_TRUE(label.empty()) << c.frame;
            continue;
        }
        // Each item's row is 52 pixels below the one before, with items 5 to 9 in the right
        // column.
        int y = 135 + 52 * (c.item % 5);
        ASSERT_EQ(label.size(), 1u) << c.frame;
        EXPECT_EQ(label[0].x[0], (c.item < 5 ? 86 : 486) - c.shift) << c.frame;
        EXPECT_EQ(label[0].y[0], y);
        // The label fades in as f x 255 / 16.
        EXPECT_EQ(label[0].blendParameter, c.alpha) << c.frame;
        // The grade letter sits 10 pixels above the row, at x 355 or 755, and shows only once the
        // item has settled 16 frames after it appears.
        auto letters = Filter(CellDraws(draws, Sheet_font_23), [&](const DrawTraceEntry& d) {
            return d.x[0] == (c.item < 5 ? 355 : 755) && d.y[0] == y - 10;
        });
        EXPECT_EQ(!letters.empty(), c.lettered) << c.frame;
    }
}

TEST_F(StageResultScreenTest, SettledLettersAreTheTalliedGrades)
{
    // Grades are recomputed with store off on a scratch row, so neither Play's records nor the
    // points change, and they come from the globals PlayStage left.
    StageRecordRow scratch = {};
    std::vector<DrawTraceEntry> draws = Draw(262);
    for (int item = 0; item < ScoreItemCount; item++) {
        int x = item < 5 ? 355 : 755, y = 135 + 52 * (item % 5) - 10;
        auto letters = Filter(CellDraws(draws, Sheet_font_23), [&](const DrawTraceEntry& d) {
            // Only the alpha-blended draw is the letter itself; the additive one is its flicker.
            return d.x[0] == x && d.y[0] == y && d.blendMode == BlendAlpha;
        });
        ASSERT_EQ(letters.size(), 1u) << item;
        EXPECT_EQ(pictures[letters[0].image].cell, EvaluateScoreItem(scratch, item, false)) << item;
    }
}

TEST_F(StageResultScreenTest, AfterTheSkipTheFirstItemsStandSettledWithoutTheGhost)
{
    // A decide at frame 30 jumps to 151: the letters appeared long before, so no growing ghost.
    std::vector<DrawTraceEntry> draws = Draw(151);
    // Frame 151 is drawn directly: items 0 to 4 settled long before, each with a letter and a
    // flicker at scale 1 and no ghost, and item 5 is not due until 190.
    auto letters = CellDraws(draws, Sheet_font_23);
    EXPECT_EQ(letters.size(), 5u * 2);   // the letter and its flicker for items 0..4
    for (auto& l : letters) EXPECT_EQ(l.scale, 1.0);
    for (int item = 0; item < 5; item++) EXPECT_EQ(CellDraws(draws, Sheet_font_11, item)[0].blendParameter, 255);
    EXPECT_TRUE(CellDraws(draws, Sheet_font_11, 5).empty());
}

TEST_F(StageResultScreenTest, ValuesShowInTheirFormats)
{
    struct Case {
        const char* name;
        int stage, item;
        void (*set)();
        const char* shown;
    } cases[] = {
        {"time in h m s", 3, ItemClearTime, [] { StageTime = (3 * 3600 + 25 * 60 + 7) * 60; }, "03:25:07"},
        {"balance 9999", 3, ItemBalance, [] { ActionBalance = 9999; }, "999.9"},
        {"balance 5", 3, ItemBalance, [] { ActionBalance = 5; }, "0.5"},
        {"a full share", 3, ItemCollectibles, [] { for (int i = 0; i < 8; i++) CollectibleFlags[i] = 1; }, "100.0"},
        {"no collectible", 6, ItemCollectibles, [] { memset(CollectibleFlags, 0, 16); }, "00.0"},
        {"more flags than the stage places", 0, ItemCollectibles, [] { memset(CollectibleFlags, 1, 16); }, "100.0"},
        {"graze ratio 1200", 3, ItemDashRatio, [] { DashCount = 10, GrazeCount = 12; }, "120.0"},
        {"graze ratio 50", 3, ItemDashRatio, [] { DashCount = 20, GrazeCount = 1; }, "05.0"},
        {"damage dealt", 3, ItemDamageDealt, [] { EDAMAGE_SUM = 123456; }, "123456"},
        {"continues", 3, ItemContinues, [] { StageContinues = 2; }, "2"},
        {"moves", 3, ItemMoveVariety, [] {}, "17"},
    };
    for (const Case& c : cases) {
        // Each case plays its stage afresh and overrides one figure. Frame 300 has every item
        // settled, and the value row is read in small glyphs of the item's column. The ratio cases
        // match grazes x 1000 / dashes: 12 x 1000 / 10 = 1200 shows as 120.0 and 1 x 1000 / 20 =
        // 50 as 05.0.
        PlayStage(c.stage);
        c.set();
        std::vector<DrawTraceEntry> draws = Draw(300);
        EXPECT_EQ(Spelled(draws, 135 + 52 * (c.item % 5), BlendAlpha, 255, false, c.item / 5), c.shown) << c.name;
    }
}

TEST_F(StageResultScreenTest, FirstStageHasNoWindowHitFigure)
{
    // On stage 0 the window hit label, fourth row of the right column, is still drawn but capped
    // at alpha 64: 8 at frame 210 (2 x 64 / 16) and 64 at 230, with its unit one pixel below the
    // row.
    PlayStage(0);
    ResultItemPoints[ItemWindowHits] = 700;
    for (int frame : {210, 230}) {
        std::vector<DrawTraceEntry> draws = Draw(frame);
        int alpha = frame == 210 ? 2 * 64 / 16 : 64;
        auto label = CellDraws(draws, Sheet_font_11, ItemWindowHits);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0].blendParameter, alpha);
        auto unit = CellDraws(draws, Sheet_font_25, 2);
        EXPECT_EQ(Filter(unit, [](const DrawTraceEntry& d) { return d.y[0] == 135 + 52 * 3 + 1; }).size(), 1u);
        int row = 135 + 52 * 3;
        // No digit, small or large, appears in any blend mode and parameter, and no grade letter
        // either, even with 700 points stored for the item.
        for (int blend : {BlendAlpha, BlendAdd})
            for (int parameter = 0; parameter <= 255; parameter++) {
                EXPECT_EQ(Spelled(draws, row, blend, parameter, false, 1), "");
                EXPECT_EQ(Spelled(draws, row - 11, blend, parameter, true, 1), "");
            }
        auto letter = Filter(CellDraws(draws, Sheet_font_23), [&](const DrawTraceEntry& d) {
            return d.x[0] == 755 && d.y[0] == row - 10;
        });
        EXPECT_TRUE(letter.empty());
    }
}

TEST_F(StageResultScreenTest, PointsCountUpWhileSlidingAndStayTenfold)
{
    ResultItemPoints[ItemClearTime] = 2147483647;   // the most a tally gives: no overflow in x 10
    ResultItemPoints[ItemContinues] = 4250;
    std::vector<DrawTraceEntry> sliding = Draw(48);   // item 0 at f 8, item 1 at f 2
    // Large figures sit 11 pixels above the row. Item 0 at f 8 is drawn at alpha 24, and its
    // tenfold 21474836470 is capped at ten digits.
    EXPECT_EQ(Spelled(sliding, 135 - 11, BlendAlpha, 8 * 48 / 16, true, 0), "9999999999");   // the digits' cap
    // Item 1 at f 2 counts up to 2 x 42500 / 16 = 5312 at alpha 6; its points show tenfold, so
    // 4250 becomes 42500.
    EXPECT_EQ(Spelled(sliding, 187 - 11, BlendAlpha, 2 * 48 / 16, true, 0), std::to_string(2 * 42500 / 16));
    std::vector<DrawTraceEntry> settled = Draw(100);
    // Once settled, the figure stands at its full tenfold value and alpha 48.
    EXPECT_EQ(Spelled(settled, 187 - 11, BlendAlpha, 48, true, 0), "42500");
}

TEST_F(StageResultScreenTest, GradeLetterGlowsFlickersAndGrowsAGhost)
{
    // The glow is 128 + trunc(127 sin a), a = (R + frame) x 6 mod 360 half-degrees; the flicker
    // (16 g + 12) x ((R / 2) mod 2) + 64; the ghost (g + 5) x (16 - frame) x 20 / 16 at 1 + frame / 10.
    struct Case {
        int realFrame, frame;
        uint8_t grade;
        int glow, flicker, ghost;   // ghost -1: none
    } cases[] = {
        {0, 0, 3, 128, 64, 160},    // a 0
        {15, 0, 0, 217, 76, 100},   // a 90 = 45 degrees: 127 x 0.7071 = 89
        {30, 0, 1, 255, 92, 120},   // a 180 = 90 degrees
        {2, 5, 2, 173, 108, 96},    // a 42 = 21 degrees: 127 x 0.3584 = 45; 7 x 11 x 20 / 16
        {3, 20, 1, 246, 92, -1},    // a 138 = 69 degrees: 127 x 0.9336 = 118; no ghost after 16
    };
    // Draws one letter on its own, at x 355 and y 125. The trace holds the glow on r_window05 five
    // pixels lower, then the letter at full alpha, then the additive flicker, and, while frame is
    // under 16, the ghost.
    for (const Case& c : cases) {
        RealFrameCount = c.realFrame;
        TestTraceDraws(1);
        DrawGradeLetter(355, 125, c.grade, c.frame);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        ASSERT_GE(draws.size(), 3u);
        EXPECT_EQ(pictures[draws[0].image].sheet, Sheet_r_window05);
        EXPECT_EQ(draws[0].y[0], 130);
        EXPECT_EQ(draws[0].blendParameter, c.glow) << c.realFrame;
        EXPECT_EQ(pictures[draws[1].image].cell, c.grade);
        EXPECT_EQ(draws[1].blendParameter, 255);
        EXPECT_EQ(draws[2].blendMode, BlendAdd);
        EXPECT_EQ(draws[2].blendParameter, c.flicker) << c.realFrame;
        if (c.ghost < 0) {
            EXPECT_EQ(draws.size(), 3u);
            continue;
        }
        // At frame 5 the ghost is drawn at scale 1.5; from frame 16 on it is left out.
        ASSERT_EQ(draws.size(), 4u);
        EXPECT_DOUBLE_EQ(draws[3].scale, 1 + c.frame * 0.1);
        EXPECT_EQ(draws[3].blendParameter, c.ghost);
    }
}

TEST_F(StageResultScreenTest, DrawingChangesNoGameState)
{
    // Copies of the records, points and total are taken before 300 frames are drawn; byte
    // comparison afterwards shows the drawing wrote none of them.
    PlayRecord before = Play;
    int32_t points[ScoreItemCount];
    memcpy(points, ResultItemPoints, sizeof points);
    int32_t total = ResultTotal;
    for (int frame = 1; frame <= 300; frame++) Draw(frame);
    EXPECT_EQ(memcmp(&before, &Play, sizeof Play), 0);
    EXPECT_EQ(memcmp(points, ResultItemPoints, sizeof points), 0);
    EXPECT_EQ(total, ResultTotal);
}
