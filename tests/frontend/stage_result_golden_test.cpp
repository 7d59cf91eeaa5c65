// A real stage clear on the sample data, from the clear sequence's capture of the last frame to
// the result screen, compared with reference pictures at three moments of the screen.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/golden_pictures.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

namespace {

void PlayWell()
{
    StageTime = 20 * 3600 + 50 * 60 + 33;
    StageContinues = 1;
    EDAMAGE_SUM = 98765;
    DamageTaken = 420;
    memset(CollectibleFlags, 0, sizeof CollectibleFlags);
    CollectibleFlags[0] = CollectibleFlags[2] = CollectibleFlags[5] = 1;
    for (int i = 0; i < 18; i++) ActionUseCounts[i] = (uint16_t)(5 + i % 4);
    SpecialStateStarts = 12;
    WindowHitCount = 4;
    DashCount = 40;
    GrazeCount = 29;
}

// Runs frames without rasterising up to the one that draws the given result frame, which is drawn.
void RunToResultFrame(int frame)
{
    while (ResultFrame != frame && SceneNumber == SceneStageResult) {
        bool drawsIt = ResultFrame + 1 == frame || (ResultFrame == 100 && frame == 151);
        TestSkipRasterizing(!drawsIt);
        RunMainLoopFrame();
    }
    TestSkipRasterizing(0);
}

}  // namespace

TEST(StageResultGoldenTest, ClearedStagesShowTheirResults)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    for (int stage : {0, 3}) {
        StartStageRun(stage, 0);
        TestSkipRasterizing(1);
        for (int i = 0; i < 40; i++) RunMainLoopFrame();
        PlayWell();
        StageClearTimer = 1;
        // The clear sequence captures its last frame a frame before the result screen opens.
        while (StageClearTimer < 300) RunMainLoopFrame();
        TestSkipRasterizing(0);
        while (SceneNumber == SceneStage) RunMainLoopFrame();
        ASSERT_EQ(SceneNumber, SceneStageResult) << stage;
        for (int frame : {56, 151, 262}) {
            RunToResultFrame(frame);
            ASSERT_EQ(ResultFrame, frame);
            Picture drawn{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
            ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, drawn.rgba.data()), 0);
            ExpectMatchesGolden("stage_result_" + std::to_string(stage) + "_" + std::to_string(frame) + ".png", drawn);
        }
    }
    EndGame();
    TestUseManualClock(0);
}
