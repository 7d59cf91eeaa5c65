// Pictures of stage play: the game started on the sample data and stage 1 run past its start
// dissolve, for tests that place records by hand and compare a frame with a reference picture.
#pragma once
#include "stage/stage.h"
#include "tests/frontend/menu_scene_fixture.h"

struct StagePictureTest : MenuSceneTest {
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        StageNumber = 1;
        AreaNumber = 1;
        StartStage(1);
        G_TIME = 1;
        RunFrames(80);   // past the run-start dissolve
    }
};
