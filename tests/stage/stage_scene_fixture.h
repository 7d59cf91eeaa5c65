// The game started on the sample data, on the manual clock with injected input, ready to start a
// stage and run its frames through the main loop.
#pragma once
#include <gtest/gtest.h>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tests/program_start_figures.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

struct StageSceneTest : testing::Test {
    void SetUp() override
    {
        TestUseManualClock(1);
        TestSkipRasterizing(2);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        DisplaySettings = {1, 0, 0, 0, 0};
        ASSERT_EQ(SaveDataFile(DataDisplay), 0);
        InstallSampleData();
        ASSERT_EQ(StartGame(), 0);
        ExtraMode = ExtraModeNone;
        NoDamageMode = 0;
        Difficulty = 0;
        BgmHandle = -1;
        // Frame clocks that an earlier test in the same process left running would hold frames.
        GlobalHitStop = 0;
        SlowMotion = SlowMotionPhase = 0;
        // A retry keeps the stage's clock and its continues, which start at nothing in a fresh
        // program.
        StageTime = 0;
        StageContinues = 0;
        ResetProgramStartFigures();
    }
    void TearDown() override
    {
        TestTraceSounds(0);
        EndGame();
        TestUseInjectedInput(0);
        TestSkipRasterizing(0);
        TestUseManualClock(0);
    }
    static void RunFrames(int count)
    {
        for (int i = 0; i < count; i++) RunMainLoopFrame();
    }
    // Whether the sound was started since the trace was last cleared.
    static bool SoundStarted(int handle)
    {
        static SoundTraceEntry trace[1024];
        int traced = TestReadSoundTrace(trace, 1024);
        for (int i = 0; i < traced; i++)
            if (trace[i].operation == SoundTraceStart && trace[i].handle == handle) return true;
        return false;
    }
    // Starts the stage (a retry with restart 1) and runs its first frame.
    static void EnterStage(int stage, int area, uint8_t restart = 0)
    {
        if (restart == 0) {
            StartStageRun(stage, area);
        } else {
            StageNumber = stage;
            AreaNumber = area;
            StartStage(1);
            G_TIME = 1;
        }
        RunFrames(1);
    }
    // A retry (no chapter card) run up to its first play frame: the next frame's G_TIME is 32.
    static void EnterPlay(int stage, int area)
    {
        EnterStage(stage, area, 1);
        RunFrames(30);
    }
};
