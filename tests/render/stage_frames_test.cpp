#include <gtest/gtest.h>
#include <set>
#include <vector>
#include "core/core.h"
#include "bosses/bosses.h"
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "render/render.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
#include "tools/scenerunner/scene_runner.h"

// Every stage started as the title starts it draws a frame of backdrop and terrain through the
// whole chain, and what reaches the screen is a picture, not a flat colour.
TEST(StageFramesTest, EveryStageDrawsBackdropAndTerrainToTheScreen)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    std::vector<unsigned char> rgba(800 * 450 * 4);
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        StartStageRun(stage, stage == 6 ? 6 : 0);
        // Past the run-start dissolve, which covers the screen with the picture the run starts from.
        TestSkipRasterizing(2);
        for (int i = 0; i < 72; i++) RunMainLoopFrame();
        TestSkipRasterizing(0);
        TestTraceDraws(1);
        RunMainLoopFrame();
        std::set<int> layers, chips;
        for (int i = 0; i < BackgroundLayerCount; i++)
            if (BackgroundLayers[i].handle > 0) layers.insert(BackgroundLayers[i].handle);
        for (int i = 0; i < ChipTableSize; i++)
            if (ChipTable[i].handle > 0) chips.insert(ChipTable[i].handle);
        int layerDraws = 0, chipDraws = 0, lastTarget = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* d = TestTracedDraw(i);
            // The stage picture is drawn in a target of its own, or straight under the world
            // when no pass reads it alone.
            int stagePicture = d->target == StageTarget || d->target == WorkTargetA;
            if (stagePicture && layers.count(d->image)) layerDraws++;
            if (stagePicture && chips.count(d->image)) chipDraws++;
            if (d->target != BackBufferTarget) lastTarget = d->target;
        }
        // The next stage's lead-in frames are not traced for nothing.
        TestTraceDraws(0);
        EXPECT_GT(layerDraws, 0) << "stage " << stage;
        EXPECT_EQ(chipDraws > 0, stage != 9) << "stage " << stage;
        EXPECT_EQ(lastTarget, ScreenTarget) << "stage " << stage;
        ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, rgba.data()), 0);
        std::set<unsigned> colours;
        for (size_t p = 0; p < rgba.size() && colours.size() < 4; p += 4 * 97)
            colours.insert(rgba[p] << 16 | rgba[p + 1] << 8 | rgba[p + 2]);
        EXPECT_GE(colours.size(), 4u) << "stage " << stage;
    }
    EndGame();
    TestUseManualClock(0);
}

// The final arena during the boss battle: the sky dome fills the backdrop.
TEST(StageFramesTest, FinalArenaShowsTheSkyDomeInTheBattle)
{
    InstallSampleData();
    TestUseManualClock(1);
    ASSERT_EQ(StartGame(), 0);
    StartStageRun(6, 6);
    RunMainLoopFrame();
    BOSS_BATTLETIME = 1;
    G_TIME = 301;   // the dome's sway is read at k = 150
    TestTraceDraws(1);
    RunMainLoopFrame();
    int models = 0, modelTarget = -1;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        const DrawTraceEntry* d = TestTracedDraw(i);
        if (d->operation != TraceDrawModel) continue;
        models++;
        modelTarget = d->target;
        EXPECT_TRUE(d->target == StageTarget || d->target == WorkTargetA);
        EXPECT_FLOAT_EQ(d->x[0], 400);
        EXPECT_FLOAT_EQ(d->y[0], -500.0f - 50.0f * NegSinTable[150]);
        EXPECT_DOUBLE_EQ(d->scale, 12.0);
    }
    EXPECT_EQ(models, 1);
    std::vector<unsigned char> rgba(800 * 40 * 4);
    ASSERT_EQ(TestReadPixels(modelTarget, 0, 0, 800, 40, rgba.data()), 0);
    int lit = 0;
    for (size_t p = 0; p < rgba.size(); p += 4) lit += rgba[p] + rgba[p + 1] + rgba[p + 2] > 30;
    EXPECT_GT(lit, 800 * 40 / 2);
    EndGame();
    TestUseManualClock(0);
}
