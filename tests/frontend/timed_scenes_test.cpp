/*
 * Drives the opening, stage-leave, ending, staff-roll and final-score scenes frame by frame
 * through the menu fixture, checking scene changes, saves, music handles and traced draws. Each
 * test sets globals such as the clock G_TIME, SceneNumber and the play records directly, then
 * calls RunFrames and reads the globals back. Because all of this state is global, every table
 * case resets the values it depends on before entering its scene. CountTraced tallies the draw
 * trace recorded while TestTraceDraws(1) is on, and EndingTest builds on TimedSceneTest to start
 * the ending at its first readable page.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"
#include "tests/frontend/menu_scene_fixture.h"

namespace {
// Counts traced draws with the given operation. A negative image matches every image; otherwise
// only draws of that image handle count.
int CountTraced(int operation, int image)
{
    int n = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        const DrawTraceEntry* e = TestTracedDraw(i);
        // The comparison yields 0 or 1, so each matching entry adds exactly one.
        n += e->operation == operation && (image < 0 || e->image == image);
    }
    return n;
}

struct TimedSceneTest : MenuSceneTest {
    // A scene entered as the game enters it: the scene first, then the menu resources (the end
    // scenes load their own pictures with them).
    static void EnterLoadedScene(int scene)
    {
        SceneNumber = scene;
        LoadSharedResources(ResourcesMenus);
        // A clock of 1 is what the scene changes checked below leave behind, so an entered scene
        // starts as if the game had just switched to it.
        G_TIME = 1;
    }
};
}   // namespace

TEST_F(TimedSceneTest, OpeningPlaysTheMenuMusicAndSkipsOnDecideFromFrame21)
{
    // A press on frame 20 only lets the clock tick to 21. Presses on frames 21 and 349 both jump
    // it to 351, just past the white fade at 350.
    struct Case {
        int pressFrame, timeAfter;
    } cases[] = {
        {20, 21},    // ignored: the clock just moved on
        {21, 351},   // to the white fade at 350
        {349, 351},
    };
    for (const Case& c : cases) {
        SceneNumber = SceneOpening;
        G_TIME = 0;
        // With -1 meaning no music, the check after frame 0 shows whether that frame started any.
        BgmHandle = -1;
        RunFrames(1);
        EXPECT_EQ(BgmHandle, -1) << "frame 0";
        RunFrames(1);
        EXPECT_GE(BgmHandle, 0) << "music 98 from frame 1";
        EXPECT_EQ(IsSoundPlaying(BgmHandle), 1);
        // Setting the clock directly lands the decide press on exactly pressFrame.
        G_TIME = c.pressFrame;
        TestSetKey(KeyZ, 1);
        RunFrames(1);
        TestSetKey(KeyZ, 0);
        EXPECT_EQ(G_TIME, c.timeAfter) << "decide on frame " << c.pressFrame;
        // Runs one frame with the key up before the next case resets the scene.
        RunFrames(1);
    }
    // The title follows at frame 450, starting on its first frame.
    G_TIME = 449;
    // Frame 449 still runs in the opening. The frame after it switches to the title with the clock
    // back at 1.
    RunFrames(1);
    EXPECT_EQ(SceneNumber, SceneOpening);
    RunFrames(1);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(G_TIME, 1);
}

// In normal mode, playdata.sav is written with furthestStage raised from 2 to StageNumber 4 and
// the scene returns to the title. In score attack, playdata2.sav receives the run's
// scoreAttackScore of 4321 and the scene goes to the extra menu.
TEST_F(TimedSceneTest, LeaveStageSavesByModeAndReturnsToTheMenus)
{
    struct Case {
        uint8_t extraMode;
        const char* written;
        const char* untouched;
        int scene;
    } cases[] = {
        {ExtraModeNone, "Data/playdata.sav", "Data/playdata2.sav", SceneTitle},
        {ExtraModeScoreAttack, "Data/playdata2.sav", "Data/playdata.sav", SceneExtraMenu},
    };
    for (const Case& c : cases) {
        // Both saves are removed so the untouched-file check can only find a file this frame
        // wrote.
        remove("Data/playdata.sav");
        remove("Data/playdata2.sav");
        ExtraMode = c.extraMode;
        KeepSavedCredit = 0;
        StageNumber = 4;
        Play.furthestStage = 2;
        ExtraRunRecord.scoreAttackScore = 4321;
        ExtraModes.scoreAttackScore = 0;
        BgmHandle = -1;
        EnterLoadedScene(SceneLeaveStage);
        // The first 219 frames stay in the scene; the 220th leaves it.
        RunFrames(219);
        EXPECT_EQ(SceneNumber, SceneLeaveStage);
        RunFrames(1);
        EXPECT_EQ(SceneNumber, c.scene);
        EXPECT_EQ(G_TIME, 1);
        EXPECT_EQ(KeepSavedCredit, 1);
        EXPECT_GE(BgmHandle, 0) << "music 98";
        EXPECT_GT(SpriteSheetTable[Sheet_t_ef_05][0].handle, 0) << "the menu pictures are loaded";
        // Opening the other mode's file must fail, proving only one save was written.
        FILE* other = fopen(c.untouched, "rb");
        EXPECT_EQ(other, nullptr) << c.untouched;
        if (other) fclose(other);
        if (c.extraMode == ExtraModeNone) {
            PlayRecord saved;
            ASSERT_TRUE(ReadSaved(c.written, &saved));
            EXPECT_EQ(saved.furthestStage, 4);
        } else {
            ExtraModeRecord saved;
            ASSERT_TRUE(ReadSaved(c.written, &saved));
            EXPECT_EQ(saved.scoreAttackScore, 4321u);
        }
    }
}

TEST_F(TimedSceneTest, LeaveStageBannerGrowsHoldsAndFlattens)
{
    EnterLoadedScene(SceneLeaveStage);
    // Cell 0 of the font_07 sheet is the banner; its handle picks the banner out of the trace.
    int banner = SpriteSheetTable[Sheet_font_07][0].handle;
    ASSERT_GT(banner, 0);
    struct Case {
        int frame;
        bool shown;
        float x1, y1, x2, y2;   // the quad's top-left and bottom-right corners about (400, 225)
    } cases[] = {
        {54, false, 0, 0, 0, 0},
        // (62 - 55) x 1000 / 8 + 386 = 1261 wide, (55 - 54) x 82 / 8 = 10 high
        {55, true, 400 - 630.5f, 220, 400 + 630.5f, 230},
        {62, true, 207, 184, 593, 266},    // 386 x 82
        {125, true, 207, 184, 593, 266},
        // (133 - 126) x 1000 / 8 + 386 = 1261 wide, (134 - 133) x 82 / 8 = 10 high
        {133, true, 400 - 630.5f, 220, 400 + 630.5f, 230},
        {134, false, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        G_TIME = c.frame;
        // Tracing is switched on for this single frame, so the counts read the draws made at
        // c.frame.
        TestTraceDraws(1);
        RunFrames(1);
        int quads = CountTraced(TraceDrawImageWarped, banner);
        if (!c.shown) {
            EXPECT_EQ(quads, 0) << "frame " << c.frame;
            continue;
        }
        ASSERT_EQ(quads, 1) << "frame " << c.frame;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation != TraceDrawImageWarped || e->image != banner) continue;
            // Index 0 is the top-left corner and index 2 the bottom-right, with one pixel of
            // slack. At frame 62 the full 386 x 82 quad centred at (400, 225) spans 207..593 and
            // 184..266.
            EXPECT_NEAR(e->x[0], c.x1, 1) << "frame " << c.frame;
            EXPECT_NEAR(e->y[0], c.y1, 1) << "frame " << c.frame;
            EXPECT_NEAR(e->x[2], c.x2, 1) << "frame " << c.frame;
            EXPECT_NEAR(e->y[2], c.y2, 1) << "frame " << c.frame;
        }
    }
}

namespace {
struct EndingTest : TimedSceneTest {
    // The ending on its first page with the page's fade-in done (frame 107).
    static void EnterFirstPage()
    {
        EnterLoadedScene(SceneEnding);
        // 106 frames from clock 1 bring it to 107, where the first page's fade-in is over.
        RunFrames(106);
        ASSERT_EQ(EndingFadeTimer, 0);
        ASSERT_EQ(EndingPage, 0);
    }
};
}   // namespace

TEST_F(EndingTest, PagesTurnOnDecideOrHeldCancelAndFadesBlockInput)
{
    EnterFirstPage();
    Tap(KeyZ);
    EXPECT_EQ(EndingPage, 1);
    // Each page turn starts a 15-frame fade, during which decide is not read.
    EXPECT_EQ(EndingFadeTimer, 15);
    Tap(KeyZ);   // inside the fade: ignored
    EXPECT_EQ(EndingPage, 1);
    RunFrames(13);
    EXPECT_EQ(EndingFadeTimer, 0);
    Tap(KeyZ);
    EXPECT_EQ(EndingPage, 2);
    // These frames let the second page's fade finish before cancel is held.
    RunFrames(16);
    // Cancel held turns a page on its 17th held frame and every 17 frames after.
    TestSetKey(KeyX, 1);
    RunFrames(16);
    EXPECT_EQ(EndingPage, 2);
    RunFrames(1);
    EXPECT_EQ(EndingPage, 3);
    // Thirteen more periods of 17 held frames turn pages 3 through 16.
    RunFrames(17 * 13);
    EXPECT_EQ(EndingPage, 16);
    EXPECT_EQ(EndingBackground, 0);
    RunFrames(17);
    EXPECT_EQ(EndingPage, 17);
    // Page 17 switches the background and restarts the clock.
    EXPECT_EQ(EndingBackground, 1);
    EXPECT_EQ(G_TIME, 151) << "the background cross-fade restarts the clock at 150";
    RunFrames(17 * 9);
    EXPECT_EQ(EndingPage, 26);
    RunFrames(17);
    TestSetKey(KeyX, 0);
    // The held turn after page 26 reaches EndingPageCount, the closing fade, with its timer at
    // 300.
    EXPECT_EQ(EndingPage, EndingPageCount);
    EXPECT_EQ(EndingFadeTimer, 300);
}

TEST_F(EndingTest, ClosingFadeSavesTheClearAndStartsTheStaffRoll)
{
    struct Case {
        const char* name;
        uint8_t stageSelect;
        int volume, firstGain;
        int32_t clearCount;   // in the saved record
    } cases[] = {
        {"story run", 0, 20, 255, 2},   // the skip frame sets g(20) x 120 / 120
        {"stage-select run leaves the record alone", 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        remove("Data/playdata.sav");
        Play.clearCount = 1;
        Play.furthestStage = 6;
        Play.savedPointTotal = 500;
        Play.bestAllScore[0] = 10;
        AllScore = 20;
        AllCredit = 2;
        AllTime = 9000;
        Difficulty = 0;
        StageSelectPlay = c.stageSelect;
        Config.bgmVolume = c.volume;
        EnterFirstPage();
        RunFrames(3);
        TestTraceSounds(1);
        Tap(KeyC);   // the jump skips to the closing fade from any page
        EXPECT_EQ(EndingPage, EndingPageCount) << c.name;
        EXPECT_EQ(Volumes(BgmHandle).front(), c.firstGain) << c.name;
        TestTraceSounds(0);
        // The next 298 frames bring the fade timer down to 1, and the frame after changes the
        // scene.
        RunFrames(298);
        EXPECT_EQ(SceneNumber, SceneEnding) << c.name;
        EXPECT_EQ(EndingFadeTimer, 1) << c.name;
        // Clearing the handle makes the next check prove that the staff roll starts its own music.
        BgmHandle = -1;
        RunFrames(1);
        EXPECT_EQ(SceneNumber, SceneStaffRoll) << c.name;
        EXPECT_EQ(G_TIME, 1) << c.name;
        EXPECT_GE(BgmHandle, 0) << "music 97";
        EXPECT_GT(SpriteSheetTable[Sheet_staff01][0].handle, 0) << "the staff pages are loaded";
        PlayRecord saved;
        ASSERT_TRUE(ReadSaved("Data/playdata.sav", &saved)) << c.name;
        EXPECT_EQ(saved.clearCount, c.clearCount) << c.name;
        if (c.stageSelect) {
            EXPECT_EQ(saved.furthestStage, 6) << c.name;
            EXPECT_EQ(saved.bestAllScore[0], 10u) << c.name;
        } else {
            EXPECT_EQ(saved.furthestStage, 0) << c.name;
            EXPECT_EQ(saved.savedPointTotal, 0) << c.name;
            EXPECT_EQ(saved.bestAllScore[0], 20u) << c.name;
            EXPECT_EQ(saved.fewestCredits[0], 3) << c.name;
            EXPECT_EQ(saved.bestAllTime[0], 9000u) << c.name;
        }
    }
}

TEST_F(EndingTest, StaffRollRunsItsTimelineOrSkipsBefore4800)
{
    // The roll is a function of its clock, so each case jumps to the part it is about.
    struct Case {
        const char* name;
        int jumpTo, skipAt;   // skipAt 0: no skip
        uint8_t stageSelect;
        int endFrame;         // the frame on which the scene changes
        int next;
    } cases[] = {
        {"whole roll", 5090, 0, 0, 5101, SceneFinalScore},
        {"whole roll after a stage-select run", 5090, 0, 1, 5101, SceneTitle},
        {"skip at 100 ends on the fade's 300th frame", 3, 100, 0, 399, SceneFinalScore},
        {"skip at 4800 is too late", 4790, 4800, 0, 5101, SceneFinalScore},
    };
    for (const Case& c : cases) {
        StageSelectPlay = c.stageSelect;
        EndingFadeTimer = 0;
        EnterLoadedScene(SceneStaffRoll);
        TestTraceDraws(1);
        RunFrames(2);
        // Two frames give two model draws, one sky dome per frame.
        EXPECT_EQ(CountTraced(TraceDrawModel, -1), 2) << "the sky dome every frame";
        TestTraceDraws(0);
        G_TIME = c.jumpTo;
        // Frames run one at a time, and the scene must still be the staff roll after each frame
        // before endFrame. For a skip at 100, the scene changes on frame 399, the closing fade's
        // 300th frame.
        while (G_TIME < c.endFrame) {
            if (G_TIME == c.skipAt) TestSetKey(KeyC, 1);
            RunFrames(1);
            // The skip key is held for exactly one frame.
            TestSetKey(KeyC, 0);
            ASSERT_EQ(SceneNumber, SceneStaffRoll) << c.name << " frame " << G_TIME - 1;
        }
        RunFrames(1);
        EXPECT_EQ(SceneNumber, c.next) << c.name;
        EXPECT_EQ(G_TIME, 1) << c.name;
    }
}

TEST_F(EndingTest, FinalScoreWaitsForDecideThenWhitensToTheTitle)
{
    EnterLoadedScene(SceneFinalScore);
    // The clock counts up to 300 and stops there until decide is pressed.
    RunFrames(299);
    EXPECT_EQ(G_TIME, 300);
    RunFrames(50);
    EXPECT_EQ(G_TIME, 300) << "waiting at frame 300";
    Tap(KeyZ);
    EXPECT_EQ(G_TIME, 302);
    // After decide moves the clock to 302, 299 more frames reach 601, the frame on which the title
    // follows.
    RunFrames(299);
    EXPECT_EQ(SceneNumber, SceneFinalScore);
    RunFrames(1);   // frame 601
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(G_TIME, 1);
}

TEST(FinalScoreTest, ScoreCountsUpInUnsigned32Bits)
{
    struct Case {
        int32_t allScore;
        int frame;
        uint32_t shown;
    } cases[] = {
        {1000, 149, 0},
        {1000, 150, 0},
        {1000, 151, 10000 / 64},
        {1000, 213, 63 * 10000 / 64},
        {1000, 214, 10000},
        {100000000, 160, (uint32_t)(10ull * 1000000000ull % 4294967296ull) / 64},   // the product wraps
        {-1, 214, (uint32_t)-10},
    };
    for (const Case& c : cases) {
        AllScore = c.allScore;
        EXPECT_EQ(ShownFinalScore(c.frame), c.shown) << c.allScore << " at " << c.frame;
    }
}

TEST_F(TimedSceneTest, ScenesAdvanceWithoutTheirPicturesAndModel)
{
    // As if every menu picture and the sky dome had failed to load.
    for (auto& sheet : SpriteSheetTable)
        for (ImageCell& cell : sheet) cell = {-1, 0, 0};
    SkyDomeModel = -1;
    SceneNumber = SceneOpening;
    G_TIME = 30;
    Tap(KeyZ);
    RunFrames(100);
    EXPECT_EQ(SceneNumber, SceneTitle);
    RunFrames(30);
    // The title's menu still answers keys with no pictures to draw.
    TapAll({KeyZ, KeyZ, KeyUp});
    Tap(KeyLeft);
    EXPECT_EQ(TitleCursor, TitleStageSelect);
    EXPECT_EQ(StageSelectChoice, 0);
    SceneNumber = SceneStaffRoll;
    G_TIME = 1;
    Tap(KeyC);
    // A skip on the staff roll's first frame reaches the final score within 298 frames, even
    // without the sky dome.
    RunFrames(298);
    EXPECT_EQ(SceneNumber, SceneFinalScore);
}
