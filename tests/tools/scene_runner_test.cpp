#include <gtest/gtest.h>
#include <cstdio>
#include "core/core.h"
#include "platform/testing.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

TEST(SceneRunnerTest, RunsFramesAndSavesTheChosenOnes)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {12, {3, 12, 40}, "ScreenShot\\frame%04d.png", -1, false};
    SceneRunResult result;
    ASSERT_EQ(RunScene(run, &result), 0);
    EXPECT_EQ(result.framesRun, 12);
    EXPECT_EQ(result.captured, 2);   // frame 40 is never reached
    EXPECT_GT(result.worstMicroseconds, 0);
    for (const char* path : {"ScreenShot/frame0003.png", "ScreenShot/frame0012.png"}) {
        FILE* f = fopen(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        unsigned char header[24];
        ASSERT_EQ(fread(header, 1, 24, f), 24u);
        fclose(f);
        EXPECT_EQ(header[16] << 24 | header[17] << 16 | header[18] << 8 | header[19], 800);
        EXPECT_EQ(header[20] << 24 | header[21] << 16 | header[22] << 8 | header[23], 450);
    }
}

TEST(SceneRunnerTest, EffectShowcaseFillsTheViewWithEveryType)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {11, {11}, "ScreenShot\\effects%04d.png", 0, true};
    SceneRunResult result;
    TestSkipRasterizing(1);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_GT(EFFECT, EffectTypeCount);
    int grid = 0;
    for (const EffectRecord& e : Effects) grid += e.active && e.life > 100;
    EXPECT_GE(grid, 150);   // the grid's records and the chain live on; trackers without a shot end
}

namespace {
struct SceneRunnerStageTest : testing::TestWithParam<int> {};
}   // namespace

TEST_P(SceneRunnerStageTest, StartsTheStageAndPlaysTenSeconds)
{
    InstallSampleData();
    DisplaySettings = {1, 0, 0, 0, 0};
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    SceneRun run = {600, {600}, "ScreenShot\\stage%04d.png", GetParam(), false};
    SceneRunResult result;
    // Ten seconds of every stage's logic; the frame chain's pictures are checked by its own tests.
    TestSkipRasterizing(1);
    ASSERT_EQ(RunScene(run, &result), 0);
    TestSkipRasterizing(0);
    EXPECT_EQ(result.framesRun, 600);
    EXPECT_EQ(result.captured, 1);
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(StageNumber, GetParam());
    EXPECT_EQ(InputRoutingMode, RoutingTalk);   // the card has handed over to the opening talk
}

INSTANTIATE_TEST_SUITE_P(EveryStage, SceneRunnerStageTest, testing::Values(0, 1, 2, 3, 4, 5, 6, 9));
