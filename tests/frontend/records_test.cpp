#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "stage/stage.h"
#include "tests/frontend/extra_scene_fixture.h"

namespace {
struct RecordsTest : ExtraSceneTest {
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
            if (e->image == SpriteSheetTable[Sheet_r_window05][0].handle) places.push_back({(int)e->x[0], (int)e->y[0] - 5});
        }
        return places;
    }
    // Whether a small digit was drawn with its centre at (x, y).
    static bool SmallDigitAt(int x, int y)
    {
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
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
        ViewerSlide = 0;
        RunTracedFrame();
    }
};
}   // namespace

TEST_F(RecordsTest, PagesOpenOnTheGameClearAndWrapBothWays)
{
    EnterRecords(SceneRecords);
    EXPECT_EQ(StageNumber, 6);
    EXPECT_EQ(ViewerSlide, 23);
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
    EXPECT_FALSE(SmallDigitAt(290, 187)) << "continues";
    EXPECT_FALSE(SmallDigitAt(259, 291)) << "damage taken";
    EXPECT_FALSE(SmallDigitAt(666, 187)) << "balance";
    EXPECT_TRUE(SmallDigitAt(259, 239)) << "damage dealt shows 0";
    EXPECT_TRUE(SmallDigitAt(674, 135)) << "moves show 0";
    // Stage 0: item 8's label greyed, no value.
    ShowPage(0);
    EXPECT_FALSE(SmallDigitAt(690, 291));
    ShowPage(1);
    EXPECT_TRUE(SmallDigitAt(690, 291));
}

TEST_F(RecordsTest, ExtraRecordsShowPlaceholdersWithoutAClear)
{
    struct Case {
        int page;
        int placeholders;
    } cases[] = {{0, 2}, {1, 4}, {2, 4}};
    EnterRecords(SceneExtraRecords);
    RunFrames(30);
    for (const Case& c : cases) {
        ViewerCursor = (uint8_t)c.page;
        ViewerSlide = 0;
        RunTracedFrame();
        EXPECT_EQ(DrawsOf(Sheet_t_ef_14, 0), c.placeholders) << c.page;
    }
    ExtraModes.scoreAttackPlays = 1;
    ExtraModes.rushClears[1] = 1;
    for (int page : {0, 2}) {
        ViewerCursor = (uint8_t)page;
        RunTracedFrame();
        EXPECT_EQ(DrawsOf(Sheet_t_ef_14, 0), 0) << page;
    }
}
