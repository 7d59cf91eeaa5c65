#include <gtest/gtest.h>
#include "../platform/graphics_fixture.h"
#include "platform/camera3d.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "tools/sampledata/sample_data.h"

// The sample sky domes load with the kit's model reader and surround the camera at the scales
// the game draws them with.
TEST_F(GraphicsTest, SampleSkyDomesLoadAndSurroundTheCamera)
{
    SampleDataSet set;
    AddModelSampleFiles(set);
    ASSERT_EQ(system(("mkdir -p " + root + "/Resource4").c_str()), 0);
    for (const SampleFile& f : set.files) {
        std::string path = f.path;
        path.replace(path.find('\\'), 1, "/");
        WriteBytes(root + "/" + path, f.bytes);
    }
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
        for (int x : {0, 400, 799})
            for (int y : {0, 225, 449}) {
                std::vector<uint8_t> p = Pixel(BackBufferTarget, x, y);
                EXPECT_GT(p[0] + p[1] + p[2], 0) << x << ", " << y;
            }
        DeleteModel(dome);
    }
}
