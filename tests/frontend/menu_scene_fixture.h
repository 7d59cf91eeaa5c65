// The game started on the sample data in a scratch folder of its own, on the manual clock with
// injected keys, so that every test drives the real scene handlers through the main loop with the
// keyboard under the default bindings (arrows, Z decide, X cancel, C the third button).
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <vector>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/story/story.h"
#include "tests/program_start_figures.h"
#include "tests/sample_data_fixture.h"
#include "tests/scratch_folder.h"

// A block as the game saved it in the working folder ("Data/key.dat"); false when it is missing or short.
template <typename Block>
bool ReadSaved(const char* path, Block* out)
{
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    bool whole = fread(out, 1, sizeof *out, f) == sizeof *out;
    fclose(f);
    return whole;
}

struct MenuSceneTest : ScratchFolderTest {
    // Files written into the folder before the game starts (the saves a test needs).
    virtual void WriteSaves() {}
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        TestUseManualClock(1);
        TestSkipRasterizing(1);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        DisplaySettings = {1, 0, 0, 0, 0};
        ASSERT_EQ(SaveDataFile(DataDisplay), 0);
        InstallSampleData();
        WriteSaves();
        QuitRequested = 0;
        // The frame count a program starts from: the menus' turning corners are drawn from it.
        RealFrameCount = 0;
        ASSERT_EQ(StartGame(), 0);
        ExtraMode = ExtraModeNone;
        StageSelectPlay = 0;
        Difficulty = 0;
        TitleFadeTimer = 0;
        StageSelectChoice = 0;
        OptionsCursor = OptionsPrevCursor = OptionsFrames = 0;
        PauseMenuOpen = 0;
        // Frame clocks that an earlier test in the same process left running would hold frames.
        GlobalHitStop = 0;
        SlowMotion = SlowMotionPhase = 0;
        // A stage started and never left holds the input away from the menus.
        InputRoutingMode = RoutingNormal;
        ResetProgramStartFigures();
    }
    void TearDown() override
    {
        TestTraceSounds(0);
        TestTraceDraws(0);
        EndGame();
        TestUseInjectedInput(0);
        TestSkipRasterizing(0);
        TestUseManualClock(0);
        ScratchFolderTest::TearDown();
    }
    static void RunFrames(int count)
    {
        for (int i = 0; i < count; i++) RunMainLoopFrame();
    }
    // One frame with the keys down, then one with them up (two frames in all).
    static void Tap(std::initializer_list<int> keys)
    {
        for (int key : keys) TestSetKey(key, 1);
        RunMainLoopFrame();
        for (int key : keys) TestSetKey(key, 0);
        RunMainLoopFrame();
    }
    static void Tap(int key) { Tap({key}); }
    // Each key tapped in turn.
    static void TapAll(const std::vector<int>& keys)
    {
        for (int key : keys) Tap(key);
    }
    // Enters a scene whose next frame is its first (G_TIME 1).
    static void EnterScene(int scene)
    {
        SceneNumber = scene;
        G_TIME = 1;
    }
    // The title on its first input frame (31), on the press-start screen.
    static void EnterTitleInput()
    {
        EnterScene(SceneTitle);
        RunFrames(30);
    }
    // The volumes the sound was given since the trace was last cleared, in order.
    static std::vector<int> Volumes(int handle)
    {
        static SoundTraceEntry trace[4096];
        int traced = TestReadSoundTrace(trace, 4096);
        std::vector<int> volumes;
        for (int i = 0; i < traced; i++)
            if (trace[i].operation == SoundTraceVolume && trace[i].handle == handle) volumes.push_back(trace[i].volume);
        return volumes;
    }
};
