#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstring>
#include <vector>
#include "player/player.h"
#include "stage/stage.h"
#include "platform/testing.h"
#include "tests/failed_writes.h"
#include "tests/frontend/extra_scene_fixture.h"

namespace {
struct ExtraMenuTest : ExtraSceneTest {
    // The menu entered from the title on its first frame, the cursor on the item.
    void EnterMenu(int item)
    {
        ExtraMenuCursor = item;
        ExtraMode = ExtraModeNone;
        EnterScene(SceneExtraMenu);
        RunFrames(1);
    }
    // Decide on the item and run the start fade until the stage has started.
    void StartMode(int item)
    {
        EnterMenu(item);
        Tap(KeyZ);
        for (int i = 0; i < 200 && SceneNumber == SceneExtraMenu; i++) RunFrames(1);
    }
};
}   // namespace

TEST_F(ExtraMenuTest, EachModeStartsItsRunWithFreshFigures)
{
    struct Case {
        int item;
        int stage, area;       // the boss of the stage: StageBossArea
        uint8_t noDamage, difficulty;
        int32_t ExtraModeRecord::*plays;   // counted and saved before the run; null: none
        int playIndex;
    } cases[] = {
        {0, 2, 6, 1, 0, nullptr, 0},                                   // boss practice counts no play
        {1, 5, 6, 1, 0, &ExtraModeRecord::scoreAttackPlays, 0},
        {2, 0, 4, 0, 0, nullptr, 0},                                   // rushPlays[0], below
        {3, 0, 4, 0, 1, nullptr, 1},                                   // rushPlays[1]
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        memset(&ExtraModes, 0, sizeof ExtraModes);
        ExtraModes.rushStages[0] = 6;
        ExtraModes.scoreAttackPlays = 4;
        ExtraModes.rushPlays[0] = 7;
        ExtraModes.rushPlays[1] = 2;
        const uint8_t skills[4] = {0, 55, 0, 60}, spells[4] = {1, 2, 3, 4};
        memcpy(Play.equipSkills, skills, 4);
        memcpy(Play.equipSpells, spells, 4);
        PointTotal = 777;
        AllCredit = 3;
        AllScore = 999;
        AllTime = 1234;
        Difficulty = 1 - c.difficulty;
        ExtraRunRecord.scoreAttackScore = 5;
        ExtraRunRecord.rushStages[0] = 3;
        NewUnlockQueue[0] = 7;
        ExtraRunStats.PARAM1 = 9;
        ExtraRunStats.lastSpell = 3;
        ExtraRunStats.dashCancelMoves[0] = 4;
        InputRoutingMode = RoutingNormal;
        StartMode(c.item);
        ASSERT_EQ(SceneNumber, SceneStage);
        EXPECT_EQ(ExtraMode, c.item + 1);
        EXPECT_EQ(StageNumber, c.stage);
        EXPECT_EQ(AreaNumber, c.area);
        EXPECT_EQ(NoDamageMode, c.noDamage);
        EXPECT_EQ(Difficulty, c.difficulty);
        int32_t expectedPlays[3] = {4, 7, 2};
        if (c.item == 1) expectedPlays[0] = 5;
        if (c.item == 2) expectedPlays[1] = 8;
        if (c.item == 3) expectedPlays[2] = 3;
        ExtraModeRecord saved = SavedExtra();
        EXPECT_EQ(saved.scoreAttackPlays, expectedPlays[0]);
        EXPECT_EQ(saved.rushPlays[0], expectedPlays[1]);
        EXPECT_EQ(saved.rushPlays[1], expectedPlays[2]);
        EXPECT_EQ(ExtraModes.scoreAttackPlays, expectedPlays[0]);
        EXPECT_EQ(ExtraRunRecord.scoreAttackScore, 0u);
        EXPECT_EQ(ExtraRunRecord.rushStages[0], 0);
        for (uint8_t id : NewUnlockQueue) EXPECT_EQ(id, 0);
        EXPECT_EQ(ExtraRunStats.PARAM1, 0);
        EXPECT_EQ(ExtraRunStats.lastSpell, 255);
        for (uint8_t move : ExtraRunStats.dashCancelMoves) EXPECT_EQ(move, 255);
        EXPECT_EQ(LockedEnemy, NoLockedEnemy);
        EXPECT_EQ(AllTime, 0);
        EXPECT_EQ(Player.slot, 0);
        const uint8_t equipped[4] = {51, 55, 51, 60};   // an empty skill slot gets skill 51
        EXPECT_EQ(memcmp(EquippedSkills, equipped, 4), 0);
        EXPECT_EQ(memcmp(Play.equipSkills, equipped, 4), 0);
        EXPECT_EQ(memcmp(EquippedSpells, spells, 4), 0);
        EXPECT_EQ(PointTotal, 777);
        EXPECT_EQ(AllCredit, 3);
        EXPECT_EQ(AllScore, 999);
        LoadSharedResources(ResourcesMenus);
    }
}

TEST_F(ExtraMenuTest, TheHardRushIsSkippedUntilANormalRushIsComplete)
{
    struct Case {
        const char* name;
        uint8_t rushStages;
        int from;
        std::vector<int> keys;
        int cursor;
    } cases[] = {
        {"down from the rush skips the hard rush", 5, 2, {KeyDown}, 4},
        {"up from the records skips it too", 5, 4, {KeyUp}, 2},
        {"with six stages down reaches it", 6, 2, {KeyDown}, 3},
        {"and up from the records", 6, 4, {KeyUp}, 3},
        {"down from the gallery wraps to practice", 5, 5, {KeyDown}, 0},
        {"up from practice wraps to the gallery", 5, 0, {KeyUp}, 5},
        {"six items cycle", 6, 0, {KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown}, 0},
        {"a damaged count above six offers it", 255, 2, {KeyDown}, 3},
    };
    for (const Case& c : cases) {
        ExtraModes.rushStages[0] = c.rushStages;
        EnterMenu(c.from);
        TapAll(c.keys);
        EXPECT_EQ(ExtraMenuCursor, c.cursor) << c.name;
        EXPECT_EQ(ExtraMenuPrevCursor, c.keys.size() == 1 ? c.from : 5) << c.name;
    }
    // Decide on a hard rush not offered (a cursor kept from a damaged record) starts nothing.
    ExtraModes.rushStages[0] = 0;
    EnterMenu(3);
    Tap(KeyZ);
    EXPECT_EQ(ExtraMenuFadeTimer, 0);
}

TEST_F(ExtraMenuTest, RecordsAndGalleryOpenAndCancelReturnsToTheTitlesItem)
{
    EnterMenu(4);
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneExtraRecords);
    EnterMenu(5);
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneGallery);

    // From the title's sub-menu and back to it, on the extra-menu item.
    EnterTitleInput();
    TapAll({KeyZ, KeyZ, KeyUp});
    ASSERT_EQ(TitleCursor, TitleExtraMenu);
    Tap(KeyZ);
    ASSERT_EQ(SceneNumber, SceneExtraMenu);
    RunFrames(10);
    Tap(KeyX);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(TitleCursor, TitleExtraMenu);
    EXPECT_EQ(ExtraMenuCursor, 0);
    RunFrames(2);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(TitleCursor, TitleExtraMenu);
}

// A save that fails leaves the unlocks in memory, and the next mode start keeps them: memory, not
// the file, holds the record once the game runs.
TEST_F(ExtraMenuTest, UnlocksKeptAfterAFailedSaveSurviveTheNextStart)
{
    ExtraModeRecord old;
    memset(&old, 0, sizeof old);
    FILE* f = fopen("Data/playdata2.sav", "wb");
    ASSERT_TRUE(f);
    fwrite(&old, sizeof old, 1, f);
    fclose(f);
    Unlock({30});
    {
        // No save can be written; what the log would say goes to standard error meanwhile.
        StandardErrorCapture said;
        FullDisk full;
        StartMode(ExtraItemScoreAttack);
    }
    TestRestartLog();
    ASSERT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(ExtraModes.collectionFlags[29], 1);
    EXPECT_EQ(ExtraModes.scoreAttackPlays, 1);
    EXPECT_EQ(SavedExtra().scoreAttackPlays, 0) << "the file was not written";
}
