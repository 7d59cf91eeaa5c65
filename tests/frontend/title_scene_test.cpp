#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "core/resources.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "platform/sound.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/frontend/menu_scene_fixture.h"

namespace {
// The number of draws of a sheet cell in the trace.
int DrawsOf(int sheet, int cell)
{
    int n = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++)
        n += TestTracedDraw(i)->image == SpriteSheetTable[sheet][cell].handle;
    return n;
}

struct TitleTest : MenuSceneTest {
    void SetProgress(int cleared, int furthest)
    {
        Play.clearCount = cleared;
        Play.furthestStage = (uint8_t)furthest;
    }
    // Back to the press-start screen between the cases of a table.
    void Restart(int cleared, int furthest)
    {
        SetProgress(cleared, furthest);
        StageSelectChoice = 0;
        TitleFadeTimer = 0;
        // A stage start blocks the player's input; the ways back to the menus open it again.
        InputRoutingMode = RoutingNormal;
        PlayStageBgm(98, 1);
        EnterTitleInput();
    }
};
}   // namespace

TEST_F(TitleTest, InputWaitsForFrame31)
{
    struct Case {
        int pressFrame, cursor;
    } cases[] = {
        {2, TitlePressStart},
        {30, TitlePressStart},
        {31, TitleStart},
    };
    for (const Case& c : cases) {
        EnterScene(SceneTitle);
        RunFrames(c.pressFrame - 1);
        ASSERT_EQ(G_TIME, c.pressFrame);
        Tap(KeyZ);
        EXPECT_EQ(TitleCursor, c.cursor) << "decide on frame " << c.pressFrame;
    }
}

TEST_F(TitleTest, KeySequencesWalkTheItems)
{
    struct Case {
        const char* name;
        int cleared, furthest;
        std::vector<int> keys;
        int cursor;
    } cases[] = {
        {"press start opens the main items", 0, 0, {KeyZ}, TitleStart},
        {"up from start wraps to quit", 0, 0, {KeyZ, KeyUp}, TitleQuit},
        {"down from quit wraps to start", 0, 0, {KeyZ, KeyUp, KeyDown}, TitleStart},
        {"down walks to options", 0, 0, {KeyZ, KeyDown}, TitleOptions},
        {"cancel goes back to press start", 0, 0, {KeyZ, KeyX}, TitlePressStart},
        {"cancel does nothing on press start", 0, 0, {KeyX}, TitlePressStart},
        {"start opens on new game without progress", 0, 0, {KeyZ, KeyZ}, TitleNewGame},
        {"start opens on continue with progress", 0, 3, {KeyZ, KeyZ}, TitleContinue},
        {"an unsaved new game counts as no progress", 0, 99, {KeyZ, KeyZ}, TitleNewGame},
        {"uncleared: up from new game wraps to stage select", 0, 0, {KeyZ, KeyZ, KeyUp}, TitleStageSelect},
        {"uncleared: down from stage select wraps to new game", 0, 0,
         {KeyZ, KeyZ, KeyDown, KeyDown, KeyDown}, TitleNewGame},
        {"cleared: up from new game reaches the extra menu", 1, 0, {KeyZ, KeyZ, KeyUp}, TitleExtraMenu},
        {"cleared: up from the extra menu wraps to records", 1, 0, {KeyZ, KeyZ, KeyUp, KeyUp}, TitleRecords},
        {"cleared: down from records wraps to the extra menu", 1, 0,
         {KeyZ, KeyZ, KeyUp, KeyUp, KeyDown}, TitleExtraMenu},
        {"cleared: down from the extra menu reaches new game", 1, 0,
         {KeyZ, KeyZ, KeyUp, KeyDown}, TitleNewGame},
        {"cleared: records sit below stage select", 1, 0, {KeyZ, KeyZ, KeyDown, KeyDown, KeyDown}, TitleRecords},
        {"cancel in the sub-menu returns to start", 0, 0, {KeyZ, KeyZ, KeyDown, KeyX}, TitleStart},
    };
    for (const Case& c : cases) {
        Restart(c.cleared, c.furthest);
        TapAll(c.keys);
        EXPECT_EQ(TitleCursor, c.cursor) << c.name;
        EXPECT_EQ(SceneNumber, SceneTitle) << c.name;
    }
}

TEST_F(TitleTest, StageSelectStaysInItsRange)
{
    struct Case {
        const char* name;
        int cleared, furthest;
        std::vector<int> keys;
        int choice;
    } cases[] = {
        {"left from 0 wraps to the furthest stage", 0, 3, {KeyLeft}, 3},
        {"right past the furthest stage wraps to 0", 0, 3, {KeyRight, KeyRight, KeyRight, KeyRight}, 0},
        {"stage 6 is offered when it is the furthest", 0, 6, {KeyLeft}, 6},
        {"after the first clear: left from 0 wraps to 5", 1, 6, {KeyLeft}, 5},
        {"after the first clear: 0..5 whatever the furthest", 1, 1, {KeyRight, KeyRight, KeyRight, KeyRight, KeyRight}, 5},
        {"after the first clear: right past 5 wraps to 0", 1, 1, {KeyLeft, KeyRight}, 0},
        {"an unsaved new game offers stage 0 only", 0, 99, {KeyLeft}, 0},
        {"a furthest stage beyond the story offers stage 0 only", 0, 200, {KeyRight}, 0},
    };
    for (const Case& c : cases) {
        Restart(c.cleared, c.furthest);
        // Start, then down to the stage select (over the extra menu row once cleared).
        TapAll({KeyZ, KeyZ});
        for (int i = 0; i < 4 && TitleCursor != TitleStageSelect; i++) Tap(KeyDown);
        ASSERT_EQ(TitleCursor, TitleStageSelect) << c.name;
        TapAll(c.keys);
        EXPECT_EQ(StageSelectChoice, c.choice) << c.name;
    }
}

TEST_F(TitleTest, ItemsThatLeaveTheScene)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        int scene;
        bool timeReset;
    } cases[] = {
        {"options", {KeyZ, KeyDown, KeyZ}, SceneOptions, false},
        {"records", {KeyZ, KeyZ, KeyDown, KeyDown, KeyDown, KeyZ}, SceneRecords, false},
        {"extra menu", {KeyZ, KeyZ, KeyUp, KeyZ}, SceneExtraMenu, true},
        {"quit", {KeyZ, KeyUp, KeyZ}, SceneQuit, false},
    };
    for (const Case& c : cases) {
        Restart(1, 0);
        ZoomFadeTimer = 0;
        TapAll(c.keys);
        EXPECT_EQ(SceneNumber, c.scene) << c.name;
        // The tap's second frame ran in the new scene: a reset clock reads 2 after it.
        EXPECT_EQ(G_TIME == 2, c.timeReset) << c.name;
    }
    // The quit's frame was captured for its zoom fade, which the quit scene has run one frame of.
    EXPECT_EQ(ZoomFadeTimer, 59);
}

TEST_F(TitleTest, OptionsComeBackOnTheirItem)
{
    Restart(0, 0);
    TapAll({KeyZ, KeyDown, KeyZ});
    ASSERT_EQ(SceneNumber, SceneOptions);
    TapAll({KeyX, KeyZ});
    ASSERT_EQ(SceneNumber, SceneTitle);
    RunFrames(2);
    EXPECT_EQ(TitleCursor, TitleOptions);
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneOptions);
}

TEST_F(TitleTest, RecordsAndExtraMenuNeedAClear)
{
    Restart(0, 0);
    TapAll({KeyZ, KeyZ});
    TitleCursor = TitleRecords;
    Tap(KeyZ);
    TitleCursor = TitleExtraMenu;
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(TitleFadeTimer, 0);
}

namespace {
struct RunSetUpCase {
    const char* name;
    int furthest;
    std::vector<int> keys;   // from the main items
    int stage, area;
    uint8_t stageSelect;
    int32_t points;          // the run figures: the saved ones, or 0 for a new game
    uint8_t savedFurthest;   // in the saved record after the stage start
};
}   // namespace

TEST_F(TitleTest, ChosenRunsAreSetUpAndStarted)
{
    const RunSetUpCase cases[] = {
        // The new game's 99 becomes 0 in the stage start's save.
        {"new game", 3, {KeyZ, KeyUp, KeyZ}, 9, 0, 0, 0, 0},
        {"continue on stage 6 starts in area 6", 6, {KeyZ, KeyZ}, 6, 6, 0, 1234, 6},
        // The stage start itself opens stages 1..4 in their talk room, area 5.
        {"stage select", 3, {KeyZ, KeyDown, KeyLeft, KeyZ}, 3, 5, 1, 1234, 3},
        {"continue with an unsaved new game starts stage 0", 99, {KeyZ, KeyDown, KeyZ}, 0, 0, 0, 1234, 0},
        {"continue past the story starts stage 0", 200, {KeyZ, KeyDown, KeyZ}, 0, 0, 0, 1234, 200},
    };
    for (const RunSetUpCase& c : cases) {
        LoadSharedResources(ResourcesMenus);
        Restart(0, c.furthest);
        Play.savedPointTotal = 1234;
        Play.savedGauge = 700;
        Play.savedAllCredit = 3;
        Play.savedAllTime = 5000;
        Play.savedAllScore[0] = 777;
        const uint8_t skills[4] = {0, 55, 0, 60}, spells[4] = {1, 2, 3, 4};
        memcpy(Play.equipSkills, skills, 4);
        memcpy(Play.equipSpells, spells, 4);
        PointTotal = AllTime = AllScore = 99;
        AllCredit = 9;
        Difficulty = 1;
        ExtraMode = ExtraModeBossRush;
        NoDamageMode = 1;
        KeepSavedCredit = HintsEnabled = RunJustStarted = 0;
        LockedEnemy = 3;
        Player.slot = 2;
        remove("Data/playdata.sav");
        Tap(KeyZ);
        for (size_t i = 0; i + 1 < c.keys.size(); i++) Tap(c.keys[i]);
        TestSetKey(c.keys.back(), 1);
        RunFrames(1);
        TestSetKey(c.keys.back(), 0);
        ASSERT_EQ(TitleFadeTimer, 150) << c.name;
        RunFrames(149);
        EXPECT_EQ(SceneNumber, SceneTitle) << c.name;
        RunFrames(1);
        ASSERT_EQ(SceneNumber, SceneStage) << c.name;
        EXPECT_EQ(StageNumber, c.stage) << c.name;
        EXPECT_EQ(AreaNumber, c.area) << c.name;
        EXPECT_EQ(StageSelectPlay, c.stageSelect) << c.name;
        EXPECT_EQ(PointTotal, c.points) << c.name;
        EXPECT_EQ(AllTime, c.points ? 5000 : 0) << c.name;
        EXPECT_EQ(AllScore, c.points ? 777 : 0) << c.name;
        EXPECT_EQ(AllCredit, c.points ? 3 : 0) << c.name;
        // A new game leaves the gauge to the stage start, which fills an empty one with 500.
        EXPECT_EQ(SkillGauge, c.points ? 700 : 500) << c.name;
        EXPECT_EQ(Difficulty, 0) << c.name;
        EXPECT_EQ(ExtraMode, ExtraModeNone) << c.name;
        EXPECT_EQ(NoDamageMode, 0) << c.name;
        EXPECT_EQ(KeepSavedCredit, 1) << c.name;
        EXPECT_EQ(HintsEnabled, 1) << c.name;
        EXPECT_EQ(RunJustStarted, 1) << c.name;
        EXPECT_EQ(LockedEnemy, 999) << c.name;
        EXPECT_EQ(Player.slot, 0) << c.name;
        const uint8_t filled[4] = {51, 55, 51, 60};
        EXPECT_EQ(memcmp(Play.equipSkills, filled, 4), 0) << c.name;
        EXPECT_EQ(memcmp(EquippedSkills, filled, 4), 0) << c.name;
        EXPECT_EQ(memcmp(EquippedSpells, spells, 4), 0) << c.name;
        PlayRecord saved;
        ASSERT_TRUE(ReadSaved("Data/playdata.sav", &saved)) << c.name;
        EXPECT_EQ(saved.furthestStage, c.savedFurthest) << c.name;
        EXPECT_EQ(saved.equipSkills[0], 51) << c.name;
    }
}

TEST_F(TitleTest, StartFadeSilencesTheMusicCapturesAndHidesTheItems)
{
    struct Case {
        int volume;
        int firstGain;   // the gain on the first fade frame (T 149)
    } cases[] = {
        {20, 255 * 59 / 60},   // g(20) = 255
        {10, 63 * 59 / 60},    // g(10) = 63
        {1, 0},                // g(1) is 0 while fading
    };
    for (const Case& c : cases) {
        Config.bgmVolume = c.volume;
        Restart(0, 0);
        TapAll({KeyZ, KeyZ});
        ZoomFadeTimer = 0;
        TestSetKey(KeyZ, 1);
        RunFrames(1);
        TestSetKey(KeyZ, 0);
        ASSERT_EQ(TitleFadeTimer, 150);
        TestTraceSounds(1);
        RunFrames(1);
        std::vector<int> gains = Volumes(BgmHandle);
        ASSERT_EQ(gains.size(), 1u);
        EXPECT_EQ(gains[0], c.firstGain) << "volume " << c.volume;
        RunFrames(58);   // T 91: the last fading gain
        gains = Volumes(BgmHandle);
        int g = c.volume == 1 ? 0 : c.volume * c.volume * 255 / 400;
        EXPECT_EQ(gains.back(), g * 1 / 60) << "volume " << c.volume;
        RunFrames(1);    // T 90: silent
        EXPECT_EQ(Volumes(BgmHandle).back(), 0);
        size_t count = Volumes(BgmHandle).size();
        RunFrames(2);
        EXPECT_EQ(Volumes(BgmHandle).size(), count) << "no gain is set after T 90";
        TestTraceSounds(0);
    }
    // The capture request is made at T 120 and the zoom fade starts on it; the items are drawn up
    // to T 120 and are gone from T 119.
    Restart(0, 0);
    TapAll({KeyZ, KeyZ});
    ZoomFadeTimer = 0;
    Tap(KeyZ);   // T 149 after the tap
    RunFrames(28);
    EXPECT_EQ(TitleFadeTimer, 121);
    EXPECT_EQ(ZoomFadeTimer, 0);
    TestTraceDraws(1);
    RunFrames(1);
    EXPECT_EQ(ZoomFadeTimer, 60);
    EXPECT_EQ(DrawsOf(Sheet_t_ef_05, 0), 1) << "new game at T 120";
    TestTraceDraws(1);
    RunFrames(1);
    EXPECT_EQ(TitleFadeTimer, 119);
    EXPECT_EQ(DrawsOf(Sheet_t_ef_05, 0), 0) << "T 119";
    EXPECT_EQ(ZoomFadeTimer, 59);
}

TEST_F(TitleTest, FadeReadsNoInput)
{
    Restart(0, 3);
    TapAll({KeyZ, KeyZ});
    ASSERT_EQ(TitleCursor, TitleContinue);
    Tap(KeyZ);
    TapAll({KeyX, KeyDown, KeyZ});
    EXPECT_EQ(TitleCursor, TitleContinue);
    EXPECT_EQ(TitleFadeTimer, 149 - 6);
}

// The main loop leaves the screen uncleared before a title frame, which must then draw every
// pixel of it: a frame started over a screen of an odd colour shows none of that colour, from the
// logo fading in through the panel and the sub-menu to the start fade (whose later frames leave
// the layers undrawn) and the stage it starts.
TEST_F(TitleTest, EveryTitleFrameDrawsTheWholeScreen)
{
    struct Step {
        const char* name;
        int key;      // tapped before the frames are run (0: none)
        int frames;
    } steps[] = {
        {"the logo fading in", 0, 40}, {"the panel opening", KeyZ, 26}, {"the sub-menu", KeyZ, 14},
        {"the start fade", KeyZ, 150},
    };
    TestSkipRasterizing(0);
    Restart(0, 0);
    EnterScene(SceneTitle);
    std::vector<unsigned char> screen(800 * 450 * 4);
    int checked = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.key) {
            TestSetKey(s.key, 1);
            RunFrames(1);
            TestSetKey(s.key, 0);
        }
        for (int frame = 0; frame < s.frames && SceneNumber == SceneTitle; frame++) {
            SetRenderTarget(ScreenTarget);
            SetBlendMode(BlendNone, 255);
            DrawRectangle(0, 0, 800, 450, MakeColor(1, 254, 3), 1);
            RunMainLoopFrame();
            ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, screen.data()), 0);
            int left = 0;
            for (size_t i = 0; i < screen.size(); i += 4)
                left += screen[i] == 1 && screen[i + 1] == 254 && screen[i + 2] == 3;
            EXPECT_EQ(left, 0) << "title frame " << G_TIME;
            checked++;
        }
    }
    EXPECT_EQ(SceneNumber, SceneStage) << "the fade did not start the run";
    EXPECT_GT(checked, 200);
    TestSkipRasterizing(1);
}
