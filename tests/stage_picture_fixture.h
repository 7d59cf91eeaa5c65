// A sample-data stage started and run past its opening dissolve, for pictures of stage play compared
// with reference pictures.
#pragma once
#include <gtest/gtest.h>
#include <vector>
#include "render/render.h"
#include "stage/stage.h"
#include "tests/frontend/menu_scene_fixture.h"
#include "tests/golden_pictures.h"

struct StagePictureTest : MenuSceneTest {
    // Only the frames compared with a reference picture are drawn: the frames up to them only play.
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        TestSkipRasterizing(2);
    }
    void StartSampleStage(int stage)
    {
        StageNumber = stage;
        AreaNumber = 1;
        StartStage(stage);
        G_TIME = 1;
        RunFrames(80);   // past the run-start dissolve
    }
    // The next frame rasterised and compared with the reference picture.
    static void ExpectNextFrameMatches(const char* golden, void (*frame)())
    {
        Picture drawn{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
        TestSkipRasterizing(0);
        frame();
        ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, drawn.rgba.data()), 0);
        TestSkipRasterizing(2);
        ExpectMatchesGolden(golden, drawn);
    }
};
