// The story tests that need the kit: scenario files read through the archives, and the message
// window and hint banner drawn into the frame targets and seen through the draw trace.
#pragma once
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"
#include "tests/sample_data_fixture.h"
#include "tests/stage/story/story_fixture.h"

struct StoryKitTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ClearStoryState();
        Config.noTextShadow = 0;
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        GraphicsTest::TearDown();
    }
    // Small images in every cell the window and the banner draw from, and the frame's targets.
    static void MakeWindowImages()
    {
        CreateFrameTargets();
        MakeFrameColors();
        for (int sheet : {Sheet_t_window00, Sheet_t_window01, Sheet_t_window02, Sheet_face_00, Sheet_tuto_00,
                          Sheet_tuto_02, Sheet_tuto_03})
            for (int cell = 0; cell < 40; cell++) SpriteSheetTable[sheet][cell].handle = CreateImage(8, 8, 1);
        for (auto& side : MessageFontImages)
            for (int& picture : side) picture = CreateImage(8, 8, 1);
    }
    // Traced draws of one operation, optionally of one image.
    static std::vector<const DrawTraceEntry*> Traced(int operation, int image = 0)
    {
        std::vector<const DrawTraceEntry*> found;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation == operation && (image == 0 || e->image == image)) found.push_back(e);
        }
        return found;
    }
};
