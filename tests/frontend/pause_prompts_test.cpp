/*
 * Drives the in-stage pause menu through the PauseMenuTest fixture and checks several of its
 * paths: the tutorial page list and hint requests, the menu picture loader and its spinner, option
 * repeat timing, quitting with a save, and the continue prompt after a defeat. Each test moves the
 * menu with fixture helpers (OpenMenu, Press, PressAll, RunFrames, WaitForInput, WaitForDecide),
 * then reads the menu's globals such as PausePage, PauseCursor and TutorialPage. Sound and draw
 * tracing are turned on only around the frames a check reads and turned off afterwards, so later
 * steps don't see stale entries.
 */
#include <gtest/gtest.h>
#include <vector>
#include "bosses/bosses.h"
#include "core/resources.h"
#include "frontend/menu_drawing.h"
#include "platform/async.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "tests/frontend/pause_menu_fixture.h"

TEST_F(PauseMenuTest, TutorialPagesWrapAndRepeatEveryEighthHeldFrame)
{
    OpenMenu();
    // A page other than 1 is set first, so the check after entering shows that the list resets the
    // page instead of keeping the old one.
    TutorialPage = 7;
    EnterMainRow(2);
    EXPECT_EQ(TutorialPage, 1) << "the list opens the first page";
    struct Case {
        int from, key, to;
    } cases[] = {{1, KeyLeft, 19}, {19, KeyRight, 1}, {5, KeyRight, 6}, {5, KeyLeft, 4}};
    for (const Case& c : cases) {
        TutorialPage = (uint8_t)c.from;
        PressAll({c.key});
        EXPECT_EQ(TutorialPage, c.to) << "from " << c.from;
    }
    std::vector<int> turns;
    TestSetKey(KeyRight, 1);
    // Over 26 held frames the page turns on held frame 1, then not again until frame 17, then
    // every 8th frame (25). That gives the expected {1, 17, 25}.
    for (int held = 1; held <= 26; held++) {
        int before = TutorialPage;
        RunFrames(1);
        if (TutorialPage != before) turns.push_back(held);
    }
    TestSetKey(KeyRight, 0);
    EXPECT_EQ(turns, (std::vector<int>{1, 17, 25}));
    // Cancelling from the list plays the cancel sound and returns to the main list with the cursor
    // on row 2, the row that opened it.
    TestTraceSounds(1);
    PressAll({KeyX});
    EXPECT_TRUE(SoundStarted(SoundCancel));
    EXPECT_EQ(PausePage, PauseMain);
    EXPECT_EQ(PauseCursor, 2);
}

TEST_F(PauseMenuTest, AHintOpensItsPageQuietlyAndLeavingClearsTheRequest)
{
    struct Case {
        int page, shown;
    } cases[] = {{9, 9}, {0, 19}, {20, 1}, {45, 7}};   // a damaged table's page comes into 1..19
    for (const Case& c : cases) {
        // With TutorialRequest set, the next pause (KeyQ) opens straight on TutorialPage. In the
        // expected pages, values outside 1..19 wrap by 19: 20 gives 1, 45 gives 45 - 38 = 7 and 0
        // gives 19.
        TutorialRequest = 1;
        TutorialPage = (uint8_t)c.page;
        Press(KeyQ);
        RunFrames(15);
        EXPECT_EQ(PausePage, PauseMain) << "the main page waits for its 16th frame";
        // Sound tracing starts just before the 16th frame, so the check sees only what the switch
        // to the tutorial page played.
        TestTraceSounds(1);
        RunFrames(1);
        EXPECT_EQ(PausePage, PauseTutorial);
        EXPECT_EQ(TutorialPage, c.shown) << "page " << c.page;
        // A hint opens its page without the enter sound.
        EXPECT_FALSE(SoundStarted(SoundEnter));
        WaitForInput();
        // The trace is cleared so the cancel check sees only the X press. Leaving a hinted page is
        // silent too, and it clears TutorialRequest, so the request fires once.
        TestClearSoundTrace();
        Press(KeyX);
        EXPECT_FALSE(SoundStarted(SoundCancel));
        TestTraceSounds(0);
        EXPECT_EQ(TutorialRequest, 0);
        EXPECT_EQ(PausePage, PauseMain);
        // The menu is put on its closing page with its frame count already at 16, and two frames
        // run, so the next case's KeyQ opens the menu afresh.
        PausePage = PauseClosing;
        PausePageFrames = 16;
        RunFrames(2);
    }
    // With the request cleared, a plain opening stays on the main list.
    OpenMenu();
    RunFrames(4);
    EXPECT_EQ(PausePage, PauseMain) << "the next opening shows the main list";
}

TEST_F(PauseMenuTest, MenuPicturesLoadOneAtATimeAndAMissingOneEndsTheWait)
{
    LoadMenuPicture("Resource1\\Tutorial\\tutorial_01.dat");
    EXPECT_EQ(IsAsyncLoading(), 0) << "asynchronous loading only around the load";
    WaitAsyncRequestsDone();
    // The count of live image handles is taken after one load. After 200 more loads it must be the
    // same, so each load gives back the previous picture's handle.
    int live = CountHandles(HandleTypeImage);
    char path[64];
    for (int flip = 0; flip < 200; flip++) {
        // flip % 19 + 1 cycles through pages 01..19. Waiting only on every 50th load lets new
        // loads start while earlier ones are still pending.
        snprintf(path, sizeof path, "Resource1\\Tutorial\\tutorial_%02d.dat", flip % 19 + 1);
        LoadMenuPicture(path);
        if (flip % 50 == 0) WaitAsyncRequestsDone();
    }
    WaitAsyncRequestsDone();
    // The loop polls for at most 100 frames. IsHandleLoading gives 1 while loading, 0 once loaded
    // and -1 after a failed load, as the later check expects.
    for (int i = 0; i < 100 && IsHandleLoading(MenuPictureImage) == 1; i++) RunFrames(1);
    EXPECT_EQ(IsHandleLoading(MenuPictureImage), 0);
    EXPECT_EQ(CountHandles(HandleTypeImage), live);

    // A missing page: the load fails, the spinner stops and nothing stands in for the picture.
    OpenMenu();
    EnterMainRow(2);
    LoadMenuPicture("Resource1\\Tutorial\\tutorial_99.dat");
    // The loader may still be decoding the page the menu opened on, and frames that repeat the
    // picture on screen are quick: wait for the loader, not for a number of frames.
    WaitAsyncRequestsDone();
    for (int i = 0; i < 200 && IsHandleLoading(MenuPictureImage) == 1; i++) RunFrames(1);
    EXPECT_EQ(IsHandleLoading(MenuPictureImage), -1);
    // One traced frame after the failure must hold no circle shapes, which means the spinner is no
    // longer drawn.
    TestTraceDraws(1);
    RunFrames(1);
    int circles = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++) circles += TestTracedDraw(i)->operation == TraceDrawCircleShape;
    TestTraceDraws(0);
    EXPECT_EQ(circles, 0);
    // The failed picture leaves the menu on the tutorial page.
    EXPECT_EQ(PausePage, PauseTutorial);
}

TEST_F(PauseMenuTest, SpinnerDotsTurnAndFadeBehindTheLeader)
{
    // With RealFrameCount 0, dot k is at (10k + 5) x 12 half-degrees = 30 + 60k degrees, 32 px out,
    // with alpha (30 - 5k) x 48 / 30.
    RealFrameCount = 0;
    SetRenderTarget(ScreenTarget);
    TestTraceDraws(1);
    // Worked example for dot 0: 30 degrees at 32 px gives x = 400 + 27.7 and y = 225 - 16. Its
    // alpha is 30 x 48 / 30 = 48, halved to 24 by the 0.5.
    DrawLoadingSpinner(400, 225, ColorWhite, 0.5f);
    // Six draws are expected, one filled circle per dot, leader first. Dot 5 gets (30 - 25) x 48 /
    // 30 = 8, halved to 4.
    ASSERT_EQ(TestCountTracedDraws(), 6);
    const int alpha[6] = {24, 20, 16, 12, 8, 4};   // halved
    const float x[6] = {427, 400, 372, 372, 400, 427}, y[6] = {209, 193, 209, 241, 257, 241};
    for (int k = 0; k < 6; k++) {
        const DrawTraceEntry* e = TestTracedDraw(k);
        EXPECT_EQ(e->operation, TraceDrawCircleShape);
        EXPECT_EQ(e->filled, 1);
        EXPECT_EQ(e->blendParameter, alpha[k]) << k;
        EXPECT_NEAR(e->x[0], x[k], 1.0f) << k;
        EXPECT_NEAR(e->y[0], y[k], 1.0f) << k;
    }
    TestTraceDraws(0);
}

TEST_F(PauseMenuTest, OptionsInsideTheMenuRepeatAHeldStepAsOnTheTitle)
{
    // Volume starts at 0, so the count of steps can be read straight off the value.
    Config.bgmVolume = 0;
    OpenMenu();
    EnterMainRow(3);
    ASSERT_EQ(PausePage, PauseOptions);
    ASSERT_EQ(OptionsCursor, 0);
    // The stage clock is saved before the 40 held frames. It must not move while the menu is open.
    int stillTime = G_TIME;
    // One step on the press, none until the 25th held frame, then one every 4th frame: 16 held
    // frames past the 24th hold 4 steps whatever the phase.
    TestSetKey(KeyRight, 1);
    // 24 held frames give only the step on the press: 0 to 1.
    RunFrames(24);
    EXPECT_EQ(Config.bgmVolume, 1);
    // Held frames 25..40 step on 25, 29, 33 and 37, which makes four more steps and a volume of 5.
    RunFrames(16);
    TestSetKey(KeyRight, 0);
    EXPECT_EQ(Config.bgmVolume, 5);
    EXPECT_EQ(G_TIME, stillTime) << "the stage clock stands still under the menu";
}

TEST_F(PauseMenuTest, QuitSavesAndLeavesTheStage)
{
    struct Case {
        uint8_t extra;
        int scene;
    } cases[] = {{ExtraModeNone, SceneTitle}, {ExtraModeBossPractice, SceneExtraMenu}};
    for (const Case& c : cases) {
        ExtraMode = c.extra;
        // The stored continue count (3) differs from the live AllCredit (7), so the saved file
        // shows which of the two the quit writes.
        Play.savedAllCredit = 3;
        AllCredit = 7;
        PointTotal = 4321;
        ExtraRunRecord.scoreAttackScore = 999;
        ExtraRunRecord.scoreAttackHits = 55;
        // Both save files are removed, so ReadSaved succeeds only on a file this quit writes.
        remove("Data/playdata.sav");
        remove("Data/playdata2.sav");
        OpenMenu();
        // Up from the first row wraps to row 4, the quit row.
        PressAll({KeyUp});
        ASSERT_EQ(PauseCursor, 4);
        Press(KeyZ);
        ASSERT_EQ(PausePage, PauseQuitConfirm);
        WaitForInput();
        // Down moves the confirm cursor to yes. A decide before the prompt's 32nd frame is
        // ignored.
        PressAll({KeyDown});
        Press(KeyZ);
        EXPECT_EQ(PausePage, PauseQuitConfirm) << "yes waits for the 32nd frame";
        WaitForDecide();
        Press(KeyZ);
        ASSERT_EQ(PausePage, PauseLeaving);
        // The menu still stands after 14 frames and closes on the next one, with the request to
        // leave the stage set.
        RunFrames(14);
        EXPECT_EQ(PauseMenuOpen, 1) << "the screen fades for 16 frames";
        RunFrames(1);
        EXPECT_EQ(PauseMenuOpen, 0);
        EXPECT_EQ(LeaveStageRequest, 1);
        // A normal run writes playdata.sav and keeps the stored continue count. Boss practice
        // writes playdata2.sav and zeroes the score-attack counters.
        if (c.extra == ExtraModeNone) {
            PlayRecord saved;
            ASSERT_TRUE(ReadSaved("Data/playdata.sav", &saved));
            EXPECT_EQ(saved.savedAllCredit, 3) << "the stored continue count is kept";
            EXPECT_EQ(saved.savedPointTotal, 4321);
        } else {
            ExtraModeRecord saved;
            EXPECT_TRUE(ReadSaved("Data/playdata2.sav", &saved));
            EXPECT_EQ(ExtraRunRecord.scoreAttackScore, 0u);
            EXPECT_EQ(ExtraRunRecord.scoreAttackHits, 0u);
        }
        // The scene changes one frame after the menu closes: to the title for a normal run, to the
        // extra menu for boss practice.
        RunFrames(1);
        EXPECT_EQ(SceneNumber, c.scene);
        ExtraMode = ExtraModeNone;
        // Re-enters play so the next case starts on a stage.
        EnterPlay();
    }
}

TEST_F(PauseMenuTest, ContinuePromptRetriesOrGivesUpAndCannotBeCancelled)
{
    // Volume 1 checks that the restart keeps a low but non-zero volume instead of muting it.
    Config.bgmVolume = 1;
    struct Case {
        int continues, credit, continuesAfter, creditAfter;
    } cases[] = {{0, 0, 1, 1}, {253, 253, 254, 254}, {254, 254, 254, 254}};   // the counts stop at 254
    for (const Case& c : cases) {
        StageContinues = c.continues;
        AllCredit = (uint8_t)c.credit;
        // A defeat timer of 1 followed by 120 frames brings up the continue prompt.
        PlayerDefeatTimer = 1;
        RunFrames(120);
        ASSERT_EQ(PausePage, PauseContinuePrompt);
        WaitForInput();
        // X (cancel) and Q (pause) must not close the prompt.
        PressAll({KeyX});
        PressAll({KeyQ});
        Press(KeyZ);
        EXPECT_EQ(PausePage, PauseContinuePrompt) << "no cancel, and decide waits for frame 32";
        EXPECT_EQ(PauseMenuOpen, 1);
        WaitForDecide();
        Press(KeyZ);
        ASSERT_EQ(PausePage, PauseRetry);
        RunFrames(14);
        EXPECT_EQ(PauseMenuOpen, 1);
        TestTraceSounds(1);
        TestTraceDraws(1);
        // The frame that completes the retry is traced, to check that the prompt's pictures are
        // gone.
        RunFrames(1);
        bool prompt = false;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            prompt = prompt || TestTracedDraw(i)->image == SheetImage(Sheet_font_17, 1) ||
                     TestTracedDraw(i)->image == SheetImage(Sheet_font_19, 0);
        TestTraceDraws(0);
        EXPECT_FALSE(prompt) << "the retry frame draws nothing of the prompt";
        EXPECT_EQ(PauseMenuOpen, 0);
        EXPECT_EQ(SceneNumber, SceneStage);
        // A retry restarts the stage: chapter time, boss battle time and event id are all back at
        // 0.
        EXPECT_EQ(CHAPTER_TIME, 0) << "a restart, without the chapter card";
        EXPECT_EQ(BOSS_BATTLETIME, 0);
        EXPECT_EQ(StageEventId, 0);
        EXPECT_EQ(KeepSavedCredit, 1);
        EXPECT_EQ(StageContinues, c.continuesAfter);
        EXPECT_EQ(AllCredit, c.creditAfter);
        std::vector<int> volumes = Volumes(BgmHandle);
        ASSERT_FALSE(volumes.empty());
        EXPECT_EQ(volumes.back(), 1) << "volume 1 is not silent";
        TestTraceSounds(0);
        // These frames let the restarted stage settle before the next case's defeat.
        RunFrames(32);
    }

    // Giving up fades to black and leaves on the 65th frame.
    PlayerDefeatTimer = 1;
    RunFrames(120);
    WaitForInput();
    // Down picks giving up.
    PressAll({KeyDown});
    WaitForDecide();
    Press(KeyZ);
    ASSERT_EQ(PausePage, PauseGiveUp);
    // 63 frames plus 1 after the press frame make the 65th frame, when the menu closes.
    RunFrames(63);
    EXPECT_EQ(PauseMenuOpen, 1);
    RunFrames(1);
    EXPECT_EQ(PauseMenuOpen, 0);
    EXPECT_EQ(SceneNumber, SceneLeaveStage);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
}
