// The boss intro's picture through the draw trace: which targets each frame builds in which
// order, and where the panels, rings, bars, jolt, plates and the end land frame by frame, on the
// plain stages and on the final one.
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tests/platform/graphics_fixture.h"

namespace {

constexpr double Pi = 3.141592;

ImageCell SavedSheets[SpriteSheetCapacity][SheetCellCapacity];

struct BossIntroTest : GraphicsTest {
    int capture = 0;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        CreateFrameTargets();
        MakeFrameColors();
        memcpy(SavedSheets, SpriteSheetTable, sizeof SpriteSheetTable);
        for (auto& sheet : SpriteSheetTable)
            for (ImageCell& cell : sheet) cell = {-1, 0, 0};
        // Every cell the intro draws, each an image of its own.
        const int sheets[] = {Sheet_p_ef_10, Sheet_e_ef_47, Sheet_tenkei05, Sheet_bossev00, Sheet_bossev01,
                              Sheet_bossev02, Sheet_bossev03, Sheet_bossev04, Sheet_bossev05, Sheet_bossev06,
                              Sheet_bossev07, Sheet_bossface0a, Sheet_bossface00, Sheet_bossname0a,
                              Sheet_bossname00, Sheet_bosshuta0a, Sheet_bosshuta00};
        for (int sheet : sheets)
            for (int cell = 0; cell < 8; cell++) SpriteSheetTable[sheet][cell] = {CreateImage(16, 16, 1), 16, 16};
        for (ImageCell& glyph : NumberGlyphsSmall) glyph = {CreateImage(19, 26, 1), 19, 26};
        capture = CreateImage(800, 450, 0);
        CaptureImage = {capture, 800, 450};
        // The figure stays at 60 whatever real time the test takes: the manual clock stands still
        // within the figure's first second.
        TestUseManualClock(1);
        FpsValue = 60;
        StageNumber = 0;
        TestSkipRasterizing(1);   // the trace is the same either way
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        TestUseManualClock(0);
        memcpy(SpriteSheetTable, SavedSheets, sizeof SpriteSheetTable);
        for (ImageCell& glyph : NumberGlyphsSmall) glyph = {-1, 0, 0};
        CaptureImage = {-1, 0, 0};
        BossIntroCounter = 0;
        StageNumber = 0;
        GraphicsTest::TearDown();
    }
    // The frame t of the intro on the stage, as the frame chain calls it, traced.
    std::vector<DrawTraceEntry> Frame(int t, int stage)
    {
        BossIntroCounter = t;
        StageNumber = stage;
        SetRenderTarget(StageTarget);
        TestTraceDraws(1);
        DrawBossIntro();
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    static std::vector<DrawTraceEntry> Of(const std::vector<DrawTraceEntry>& draws, int image)
    {
        std::vector<DrawTraceEntry> out;
        for (const DrawTraceEntry& d : draws)
            if (d.image == image && d.operation != TraceFilterImage) out.push_back(d);
        return out;
    }
    static std::vector<DrawTraceEntry> OfSheet(const std::vector<DrawTraceEntry>& draws, int sheet, int cell)
    {
        return Of(draws, SpriteSheetTable[sheet][cell].handle);
    }
    static std::vector<int> TargetOrder(const std::vector<DrawTraceEntry>& draws)
    {
        std::vector<int> order;
        for (const DrawTraceEntry& d : draws)
            if (order.empty() || order.back() != d.target) order.push_back(d.target);
        return order;
    }
};

// The panels' offset as the ease gives it: float arithmetic, as the game draws it.
float PanelOffset(int t, float spread)
{
    int left = 84 - t;
    return t <= 60 ? 0.0f : left > 0 ? spread - spread * (float)(left * left * left) / 13824.0f : spread;
}

}  // namespace

TEST_F(BossIntroTest, EachFrameBuildsItsTargetsInOrder)
{
    // Before the split the still goes straight to the snapshot; after it the texture, the two
    // panels (both in the work target) and the snapshot; the plates' layer only once they show.
    struct Case {
        int t, stage;
        std::vector<int> order;
    } cases[] = {
        {2, 0, {StageTarget, SnapshotTarget, ScreenTarget}},
        {60, 0, {StageTarget, SnapshotTarget, ScreenTarget}},
        {60, 6, {StageTarget, SnapshotTarget, ScreenTarget}},
        {61, 0, {StageTarget, AlphaTargetB, WorkTargetC, SnapshotTarget, ScreenTarget}},
        {72, 0, {StageTarget, AlphaTargetB, WorkTargetC, SnapshotTarget, ScreenTarget}},
        {73, 0, {StageTarget, AlphaTargetB, WorkTargetC, SnapshotTarget, AlphaTargetA, ScreenTarget}},
        {200, 0, {StageTarget, AlphaTargetB, WorkTargetC, SnapshotTarget, AlphaTargetA, ScreenTarget}},
        {200, 6, {StageTarget, AlphaTargetB, WorkTargetC, SnapshotTarget, ScreenTarget}},   // no plates
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Frame(c.t, c.stage);
        EXPECT_EQ(TargetOrder(draws), c.order) << c.t << " stage " << c.stage;
        // The frame-rate figure comes last, at its corner.
        ASSERT_FALSE(draws.empty());
        EXPECT_EQ(draws.back().target, ScreenTarget);
        // 60 drawn right to left from 790, a digit every 10 pixels: its tens come last.
        EXPECT_NEAR(draws.back().x[0], 780, 1) << c.t;
        EXPECT_NEAR(draws.back().y[0], 440, 1) << c.t;
        bool glyph = false;
        for (const ImageCell& cell : NumberGlyphsSmall) glyph |= draws.back().image == cell.handle;
        EXPECT_TRUE(glyph) << c.t;
    }
}

TEST_F(BossIntroTest, PlainStillDissolvesOverTheToneOneOverTwentyFourFrames)
{
    struct Case {
        int t;
        int alphaDraws;   // the plain still laid over the toned one in the snapshot
        int parameter;
    } cases[] = {
        {2, 1, 23 * 255 / 24},
        {24, 1, 10},   // 1 x 255 / 24
        {25, 0, 0},
        {60, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> over;
        for (const DrawTraceEntry& d : Of(Frame(c.t, 0), capture))
            if (d.target == SnapshotTarget) over.push_back(d);
        ASSERT_EQ((int)over.size(), c.alphaDraws) << c.t;
        if (c.alphaDraws) {
            EXPECT_EQ(over[0].blendMode, BlendAlpha) << c.t;
            EXPECT_EQ(over[0].blendParameter, c.parameter) << c.t;
        }
    }
}

TEST_F(BossIntroTest, PanelsPartAndTitleBarsJumpAtTheSplit)
{
    struct Case {
        int t, stage;
        std::vector<float> panelX;   // the still's copies into the work target, left panel first
        int barTop, barBottom;
        double barScale;
    } cases[] = {
        {60, 0, {}, 177, 273, 1.0},                     // no panels yet
        {61, 0, {376, 423}, 161, 288, 1.0},             // P = 23.97, C = 111.78
        {61, 6, {340, 459}, 161, 288, 1.0},             // P = 500 - 500 x 12167 / 13824 = 59.93
        {72, 0, {225, 575}, 65, 384, 1.0},               // P = 200 - 25, C = 15.875
        {84, 0, {200, 600}, 50, 400, 1.0},
        {200, 6, {-100, 900}, 50, 400, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Frame(c.t, c.stage);
        std::vector<float> xs;
        double expectedScale = 1 + PanelOffset(c.t, c.stage == 6 ? 500.0f : 200.0f) / 400;
        for (const DrawTraceEntry& d : Of(draws, StageTarget)) {
            if (d.target != WorkTargetC) continue;
            xs.push_back(d.x[0]);
            EXPECT_NEAR(d.scale, expectedScale, 1e-5) << c.t;
        }
        EXPECT_EQ(xs, c.panelX) << c.t << " stage " << c.stage;
        std::vector<DrawTraceEntry> top = OfSheet(draws, Sheet_bossev06, 0), bottom = OfSheet(draws, Sheet_bossev06, 1);
        ASSERT_EQ(top.size(), 1u);
        ASSERT_EQ(bottom.size(), 1u);
        EXPECT_EQ(top[0].y[0], c.barTop) << c.t;
        EXPECT_EQ(bottom[0].y[0], c.barBottom) << c.t;
        EXPECT_FLOAT_EQ(top[0].x[0], 400);
        EXPECT_NEAR(top[0].scale, c.barScale, 1e-9) << c.t;
    }
}

TEST_F(BossIntroTest, TitleBarsShrinkIntoPlaceWhileFadingIn)
{
    struct Case {
        int t;
        int alpha;
        double scale;
    } cases[] = {
        {2, 255 * 2 / 12, 1.05 + 0.05 * 10},
        {12, 255, 1.05},
        {36, 255, 1.05 - 0.05 * 24 / 48},
        {60, 255, 1.0},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> bars = OfSheet(Frame(c.t, 0), Sheet_bossev06, 0);
        ASSERT_EQ(bars.size(), 1u);
        EXPECT_EQ(bars[0].blendMode, BlendAlpha);
        EXPECT_EQ(bars[0].blendParameter, c.alpha) << c.t;
        EXPECT_NEAR(bars[0].scale, c.scale, 1e-9) << c.t;
    }
}

TEST_F(BossIntroTest, RingsGrowCubicallyTwoFramesApart)
{
    for (int stage : {0, 6}) {
        std::vector<DrawTraceEntry> rings;
        std::vector<DrawTraceEntry> draws = Frame(100, stage);
        for (const DrawTraceEntry& d : draws)
            for (int cell = 0; cell < 3; cell++)
                if (d.image == SpriteSheetTable[Sheet_tenkei05][cell].handle) rings.push_back(d);
        ASSERT_EQ(rings.size(), 10u) << stage;
        for (int i = 0; i < 10; i++) {
            const DrawTraceEntry& d = rings[i];
            int k = (100 + 2 * i) % 20;
            float s = (stage == 6 ? 0.00065f : 0.00025f) * (float)(k * k * k);
            EXPECT_EQ(d.image, SpriteSheetTable[Sheet_tenkei05][i % 3].handle) << i;
            EXPECT_EQ(d.target, SnapshotTarget);
            EXPECT_NEAR(d.scale, s, 1e-6) << i;
            EXPECT_NEAR(d.angle, (400 * i % 720) * Pi / 360, 1e-6) << i;
            EXPECT_EQ(d.blendMode, BlendAdd);
            EXPECT_EQ(d.blendParameter, s < 0.2f ? 8 * (int)(100 * s) : 160) << i << " stage " << stage;
        }
    }
}

TEST_F(BossIntroTest, JoltShakesByOneFourOrNothing)
{
    for (int t = 40; t <= 80; t++) {
        std::vector<DrawTraceEntry> jolt = OfSheet(Frame(t, 0), Sheet_bossev05, 0);
        if (t <= 48 || t > 72) {
            EXPECT_TRUE(jolt.empty()) << t;
            continue;
        }
        ASSERT_EQ(jolt.size(), 1u) << t;
        int j = t % 2 ? 1 : t % 4 == 2 ? 4 : 0;
        EXPECT_EQ(jolt[0].x[0], 396 + j) << t;
        EXPECT_EQ(jolt[0].y[0], 221 + j) << t;
        EXPECT_EQ(jolt[0].blendParameter, std::min(255, 255 * (72 - t) / 16)) << t;
        EXPECT_NEAR(jolt[0].scale, 1 + 0.008 * (t - 48), 1e-9) << t;
    }
}

TEST_F(BossIntroTest, NamePlatesSlideInOnEveryStageButTheLast)
{
    struct Case {
        int t, stage;
        float leftX, rightX;   // 0: no plates
    } cases[] = {
        {72, 0, 0, 0},
        {80, 0, 392, 408},                 // e = 32
        {88, 0, 360, 440},
        {188, 0, 350, 450},                // g = 10
        {80, 9, 392, 408},                 // the prologue's boss draws the plain intro
        {80, 7, 392, 408},
        {80, -3, 392, 408},
        {80, 6, 0, 0},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Frame(c.t, c.stage);
        std::vector<DrawTraceEntry> left = OfSheet(draws, Sheet_bossname0a, 0), right = OfSheet(draws, Sheet_bossname00, 0);
        if (c.leftX == 0) {
            EXPECT_TRUE(left.empty() && right.empty()) << c.t << " stage " << c.stage;
            continue;
        }
        // Added into the snapshot once, laid solid into the plates' layer twice.
        ASSERT_EQ(left.size(), 3u) << c.t;
        ASSERT_EQ(right.size(), 3u) << c.t;
        for (int i = 0; i < 3; i++) {
            EXPECT_EQ(left[i].target, i == 0 ? SnapshotTarget : AlphaTargetA);
            EXPECT_NEAR(left[i].x[0], c.leftX, 1e-3) << c.t;
            EXPECT_FLOAT_EQ(left[i].y[0], 160);
            EXPECT_NEAR(right[i].x[0], c.rightX, 1e-3) << c.t;
            EXPECT_FLOAT_EQ(right[i].y[0], 290);
        }
        EXPECT_EQ(left[0].blendMode, BlendAdd);
        EXPECT_EQ(left[1].blendMode, BlendAlpha);
    }
    // Not on any frame of the last stage.
    for (int t = 2; t <= 375; t++) {
        std::vector<DrawTraceEntry> draws = Frame(t, 6);
        EXPECT_TRUE(OfSheet(draws, Sheet_bossname0a, 0).empty()) << t;
        EXPECT_TRUE(OfSheet(draws, Sheet_bosshuta00, 0).empty()) << t;
    }
}

TEST_F(BossIntroTest, TheEndFadesToWhiteOrBurstsOnTheLastStage)
{
    struct Case {
        int t, stage;
        int whiteParameter;   // the full-screen white box's additive parameter, -1 none
        double burstScale;    // the final stage's burst, 0 none
    } cases[] = {
        {327, 0, -1, 0},
        {328, 0, 7, 0},        // 255 x 1 / 32
        {343, 0, 255 * 16 / 32, 0},
        {359, 0, 255, 0},
        {375, 0, 255 * 48 / 32, 0},   // the kit holds the parameter at 255
        {279, 6, -1, 0},
        {285, 6, -1, 2.5},
        {291, 6, -1, 5.5},
        {292, 6, 255, 0},
        {328, 6, 255, 0},
    };
    for (const Case& c : cases) {
        std::vector<DrawTraceEntry> draws = Frame(c.t, c.stage);
        int white = -1;
        for (const DrawTraceEntry& d : draws)
            if (d.operation == TraceDrawRectangle && d.target == ScreenTarget && d.color == ColorWhite) white = d.blendParameter;
        EXPECT_EQ(white, std::min(c.whiteParameter, 255)) << c.t << " stage " << c.stage;
        std::vector<DrawTraceEntry> burst = OfSheet(draws, Sheet_e_ef_47, 0);
        if (c.burstScale == 0) {
            EXPECT_TRUE(burst.empty()) << c.t;
            continue;
        }
        ASSERT_EQ(burst.size(), 1u) << c.t;
        EXPECT_EQ(burst[0].target, ScreenTarget);
        EXPECT_EQ(burst[0].blendMode, BlendAdd);
        EXPECT_DOUBLE_EQ(burst[0].scale, c.burstScale) << c.t;
    }
}

TEST_F(BossIntroTest, MissingPicturesAndOddStagesDrawWhatIsThere)
{
    // Sheets with no cells draw nothing; every stage number and frame still builds the picture.
    for (int sheet : {Sheet_bossface00, Sheet_bossname00, Sheet_bosshuta00, Sheet_bossev04, Sheet_tenkei05})
        for (ImageCell& cell : SpriteSheetTable[sheet]) cell = {-1, 0, 0};
    // Drawing never logs: only the loader tells of a picture it could not load.
    int logged = TestLogLineCount();
    for (int stage : {-100, -1, 0, 5, 6, 7, 9, 1000})
        for (int t : {2, 24, 50, 53, 55, 61, 73, 89, 113, 285, 300, 340, 375, 376}) {
            std::vector<DrawTraceEntry> draws = Frame(t, stage);
            ASSERT_FALSE(draws.empty());
            EXPECT_EQ(draws.back().target, ScreenTarget) << t << " stage " << stage;
            EXPECT_TRUE(OfSheet(draws, Sheet_bossname00, 0).empty());
        }
    EXPECT_EQ(TestLogLineCount(), logged);
}

TEST_F(BossIntroTest, LostTargetShowsBlackRatherThanAHalfBuiltPicture)
{
    // The screen left bright by an earlier frame; the snapshot target failed.
    TestSkipRasterizing(0);
    SetRenderTarget(ScreenTarget);
    SetBlendMode(BlendNone, 255);
    DrawRectangle(0, 0, 800, 450, ColorWhite, 1);
    DeleteImage(SnapshotTarget);
    std::vector<DrawTraceEntry> draws = Frame(100, 0);
    for (const DrawTraceEntry& d : draws) EXPECT_EQ(d.target, ScreenTarget);
    std::vector<uint8_t> centre = Pixel(ScreenTarget, 400, 225);
    EXPECT_EQ(centre[0] + centre[1] + centre[2], 0);
}
