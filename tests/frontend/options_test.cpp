/*
 * Tests the options and key-configuration scenes through the real main loop. Each test sets the
 * globals it starts from (Config volumes, OptionsCursor, Keys.masks, the pause page), enters the
 * scene, drives frames with injected keys, and then reads the changed globals, the sound or draw
 * trace, or the file the scene saved. The key-configuration rows are bit masks from 0x10 (button
 * 1) upward.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "core/resources.h"
#include "platform/sound.h"
#include "stage/stage.h"
#include "tests/frontend/menu_scene_fixture.h"

namespace {
// Sound starts of a handle since the trace was last cleared.
int Starts(int handle)
{
    // Static, so the 4096-entry buffer is not placed on the stack on each call.
    static SoundTraceEntry trace[4096];
    int traced = TestReadSoundTrace(trace, 4096), n = 0;
    // The comparison adds 1 for a start on this handle and 0 for anything else.
    for (int i = 0; i < traced; i++) n += trace[i].operation == SoundTraceStart && trace[i].handle == handle;
    return n;
}

struct OptionsTest : MenuSceneTest {
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        // Music is started so that the music row's steps have a handle whose volume the trace can
        // record.
        PlayStageBgm(98, 1);
    }
    // The cursor is set before entering so the scene's first frame already runs on that row. That
    // frame is run here, before any key is tapped.
    static void EnterOptions(int row)
    {
        OptionsCursor = row;
        EnterScene(SceneOptions);
        RunFrames(1);
    }
};
}   // namespace

TEST_F(OptionsTest, VolumeStepsSetTheGainOfTheMusicAndEveryEffect)
{
    struct Case {
        // from and to are volume settings and gain is the traced volume. By the case's formula,
        // setting 1 would give 255 / 400 = 0, so the expected gain of 1 is a floor, and setting 20
        // gives the full 255.
        int row, from, key, to, gain;
    } cases[] = {
        {0, 1, KeyLeft, 0, 0},
        {0, 0, KeyRight, 1, 1},      // the quietest setting is not silent
        {0, 9, KeyRight, 10, 63},    // 10 x 10 x 255 / 400
        {0, 20, KeyRight, 20, 255},  // held at the top
        {1, 1, KeyLeft, 0, 0},
        {1, 0, KeyRight, 1, 1},
        {1, 9, KeyRight, 10, 63},
        {1, 20, KeyRight, 20, 255},
    };
    for (const Case& c : cases) {
        // A reference, so one check covers whichever config field the row edits.
        int& volume = c.row == 0 ? Config.bgmVolume : Config.seVolume;
        volume = c.from;
        EnterOptions(c.row);
        // Tracing starts after the entry frame, so the volumes read come from the tap alone.
        TestTraceSounds(1);
        Tap(c.key);
        EXPECT_EQ(volume, c.to) << "row " << c.row << " from " << c.from;
        if (c.row == 0) {
            // The music row sets exactly one volume, and only on the music handle.
            EXPECT_EQ(Volumes(BgmHandle), std::vector<int>{c.gain}) << "from " << c.from;
            continue;
        }
        int effects = 0;
        // Every loaded effect (a positive handle) must have the new gain as its first volume. The
        // count check ensures that no loaded effect was missed.
        for (int handle : SoundEffectHandles) {
            if (handle <= 0) continue;
            effects++;
            std::vector<int> gains = Volumes(handle);
            ASSERT_FALSE(gains.empty()) << "effect handle " << handle;
            EXPECT_EQ(gains.front(), c.gain) << "effect handle " << handle;
        }
        EXPECT_EQ(effects, SoundEffectCount);
        TestTraceSounds(0);
    }
}

TEST_F(OptionsTest, HeldDirectionRepeatsAfter24FramesEveryFourth)
{
    struct Case {
        const char* name;
        std::vector<int> keys;
        int frames, volume;
    } cases[] = {
        {"one step on the press", {KeyRight}, 1, 1},
        {"no repeat up to 24 held frames", {KeyRight}, 24, 1},
        // Held counts 25, 29, 33, 37 fall on frames with G_TIME mod 4 = 1.
        {"then every 4th frame", {KeyRight}, 40, 5},
        {"right wins over left", {KeyRight, KeyLeft}, 1, 1},
    };
    for (const Case& c : cases) {
        // The volume and row are reset on each case, since the previous case stepped them.
        Config.bgmVolume = 0;
        OptionsCursor = 0;
        EnterScene(SceneOptions);
        // The keys are held across frames rather than tapped, so the scene sees them as held.
        for (int key : c.keys) TestSetKey(key, 1);
        RunFrames(c.frames);
        TestReleaseAllKeys();
        EXPECT_EQ(Config.bgmVolume, c.volume) << c.name;
        // A frame with the keys up lets the scene see the release before the next case enters.
        RunFrames(1);
    }
}

TEST_F(OptionsTest, EffectsRowPlaysASampleEverySecond)
{
    for (int row : {0, 1}) {
        EnterOptions(row);
        TestTraceSounds(1);
        RunFrames(120);
        // Over 120 frames the effects row starts the sample twice; the music row starts none.
        EXPECT_EQ(Starts(SoundEffectHandles[SoundEnter]), row == 1 ? 2 : 0) << "row " << row;
        TestTraceSounds(0);
    }
}

TEST_F(OptionsTest, CancelJumpsToExitWhichSavesAndReturnsToTheTitle)
{
    G_TIME = 500;
    SceneNumber = SceneOptions;
    OptionsCursor = 1;
    Config.bgmVolume = 7;
    Config.seVolume = 3;
    // Cancel only moves the cursor to the exit row (3); the scene does not change.
    Tap(KeyX);
    EXPECT_EQ(OptionsCursor, 3);
    EXPECT_EQ(SceneNumber, SceneOptions);
    // The file is removed first, so reading it back proves that the exit wrote it.
    remove("Data/config.dat");
    int before = G_TIME;
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneTitle);
    EXPECT_EQ(G_TIME, before + 2) << "the title resumes where it was";
    EXPECT_EQ(OptionsCursor, 0);
    ConfigBlock saved;
    ASSERT_TRUE(ReadSaved("Data/config.dat", &saved));
    EXPECT_EQ(saved.bgmVolume, 7);
    EXPECT_EQ(saved.seVolume, 3);
}

TEST_F(OptionsTest, KeyConfigRoundTripLandsOnTheSameRows)
{
    // Two downs reach row 2; decide opens the key configuration on its row 0.
    EnterOptions(0);
    TapAll({KeyDown, KeyDown, KeyZ});
    ASSERT_EQ(SceneNumber, SceneKeyConfig);
    EXPECT_EQ(OptionsCursor, 0);
    for (int i = 0; i < 7; i++) Tap(KeyUp);   // 0 wraps to the exit row 7, then up to 1
    EXPECT_EQ(OptionsCursor, 1);
    TapAll({KeyUp, KeyUp});
    ASSERT_EQ(OptionsCursor, 7);
    remove("Data/key.dat");
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneOptions);
    EXPECT_EQ(OptionsCursor, 2);
    KeyBlock saved;
    ASSERT_TRUE(ReadSaved("Data/key.dat", &saved));
    EXPECT_EQ(saved.masks[0], 0x10);
}

TEST_F(OptionsTest, ButtonsMoveOntoTheRowAndSwap)
{
    // The cursor is set after EnterScene but before the first frame runs, so the scene starts on
    // row 3.
    EnterScene(SceneKeyConfig);
    OptionsCursor = 3;
    RunFrames(1);
    // Z is decide's button: on the dash row it swaps with A, and decide follows A at once.
    Tap(KeyZ);
    EXPECT_EQ(Keys.masks[3], 0x10);
    EXPECT_EQ(Keys.masks[0], 0x80);
    TapAll({KeyDown, KeyDown, KeyDown, KeyDown});
    ASSERT_EQ(OptionsCursor, 7);
    Tap(KeyZ);
    EXPECT_EQ(SceneNumber, SceneKeyConfig) << "Z no longer decides";
    Tap(KeyA);
    EXPECT_EQ(SceneNumber, SceneOptions);
}

TEST_F(OptionsTest, BindingRulesWhileHeld)
{
    struct Case {
        const char* name;
        int row;
        std::vector<int> keys;
        int expected;   // the row's mask afterwards
    } cases[] = {
        {"two held buttons leave the higher one", 0, {KeyA, KeyS}, 0x100},
        {"directions are never bound", 0, {KeyLeft, KeyRight}, 0x10},
        {"a button already on the row stays", 2, {KeyC}, 0x40},
        {"the pause button moves to the jump row", 2, {KeyQ}, 0x400},
    };
    for (const Case& c : cases) {
        // The bindings are restored to the defaults because each case rebinds them.
        memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
        EnterScene(SceneKeyConfig);
        OptionsCursor = c.row;
        RunFrames(1);
        for (int key : c.keys) TestSetKey(key, 1);
        RunFrames(3);
        TestReleaseAllKeys();
        RunFrames(1);
        EXPECT_EQ(Keys.masks[c.row], c.expected) << c.name;
        // Every action still has a button of its own.
        int all = 0;
        for (int b = 0; b < BindingCount; b++) all |= Keys.masks[b];
        // 0x7f0 is the seven bits from 0x10 through 0x400, so every one of those buttons is still
        // bound to some row.
        EXPECT_EQ(all, 0x7f0) << c.name;
    }
}

TEST_F(OptionsTest, ButtonNumbersShownOnTheRows)
{
    Keys.masks[2] = 0x30;        // no single button: shown as 1
    // 0x10 shifted by 10 bits, which the drawing shows as button 11.
    Keys.masks[5] = 0x10 << 10;  // button 11
    EnterScene(SceneKeyConfig);
    OptionsCursor = 7;
    TestTraceDraws(1);
    RunFrames(1);
    // Each row is drawn 37 pixels below the one above, starting at y 136. A second digit goes 18
    // pixels left of the ones digit.
    struct Drawn {
        int x, y, cell;
    } expected[] = {
        {580, 136, 1},            // row 0, 0x10 is button 1
        {580, 136 + 37 * 2, 1},   // row 2
        {580, 136 + 37 * 5, 1},   // row 5, ones digit of 11
        {562, 136 + 37 * 5, 1},   // tens digit
        {580, 136 + 37 * 6, 7},   // row 6, 0x400 is button 7
    };
    for (const Drawn& d : expected) {
        bool found = false;
        for (int i = 0; i < TestCountTracedDraws() && !found; i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // The digit counts as found if any draw of the frame used that digit's cell at exactly
            // that spot.
            found = e->image == SpriteSheetTable[Sheet_t_ef_07][d.cell].handle && (int)e->x[0] == d.x &&
                    (int)e->y[0] == d.y;
        }
        EXPECT_TRUE(found) << "digit " << d.cell << " at " << d.x << ", " << d.y;
    }
}

TEST_F(OptionsTest, PausePagesHandOverWithoutChangingTheScene)
{
    struct Case {
        const char* name;
        bool keyConfig;
        int row, page, pageFrames;
    } cases[] = {
        {"options to the key configuration", false, 2, PauseKeyConfig, -8},
        {"options exit to the main list", false, 3, PauseMain, -8},
        {"key configuration exit to the options", true, 7, PauseOptions, 5},
    };
    for (const Case& c : cases) {
        SceneNumber = SceneStage;
        PausePage = c.keyConfig ? PauseKeyConfig : PauseOptions;
        PausePageFrames = 5;
        OptionsCursor = c.row;
        // Decide is set down and polled before the scene is called directly, so this single call
        // sees the press.
        TestSetKey(KeyZ, 1);
        PollInput();
        if (c.keyConfig) RunKeyConfigScene(1);
        else RunOptionsScene(1);
        TestSetKey(KeyZ, 0);
        EXPECT_EQ(PausePage, c.page) << c.name;
        EXPECT_EQ(PausePageFrames, c.pageFrames) << c.name;
        EXPECT_EQ(SceneNumber, SceneStage) << c.name;
        // Polling again after the release clears the held state for the next case.
        PollInput();
    }
}
