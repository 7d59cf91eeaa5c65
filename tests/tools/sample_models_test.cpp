#include <gtest/gtest.h>
#include "../platform/graphics_fixture.h"
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "tests/sample_data_fixture.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

// The sample sky domes load through the archives with the kit's model reader, their picture with
// them, and surround the camera at the scales and places the game draws them.
TEST_F(GraphicsTest, SampleSkyDomesLoadAndSurroundTheCamera)
{
    SampleDataSet set;
    AddModelSampleFiles(set);
    InstallSampleData(&set);
    struct Case {
        const char* path;
        float scale, y;
    } cases[] = {{"Resource4\\skydome.mqo", 12, -500}, {"Resource4\\skydome2.mqo", 160, -3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        int dome = LoadModelFile(c.path);
        ASSERT_GE(dome, 0);
        SetModelDepthTest(dome, 0);
        SetModelScale(dome, {c.scale, c.scale, c.scale});
        SetModelPosition(dome, {400, c.y, -200});
        ClearRenderTarget();
        ASSERT_EQ(DrawModelInstance(dome), 0);
        // Every point shows the dome, nearly all of them the picture's flat colour (a few may fall
        // on its border or label), which shows the picture came through the archive too.
        uint32_t sky = SampleColour("sky");
        int flat = 0;
        for (int x : {0, 400, 799})
            for (int y : {0, 225, 449}) {
                std::vector<uint8_t> p = Pixel(BackBufferTarget, x, y);
                EXPECT_GT(p[0] + p[1] + p[2], 0) << x << ", " << y;
                flat += abs(p[0] - (int)(sky >> 16 & 255)) <= 4 && abs(p[1] - (int)(sky >> 8 & 255)) <= 4 &&
                        abs(p[2] - (int)(sky & 255)) <= 4;
            }
        EXPECT_GE(flat, 6);
        DeleteModel(dome);
    }
}
