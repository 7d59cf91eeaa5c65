#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include "platform/graphics_internal.h"
#include "tools/sampledata/sample_data.h"

// The layers the game adds over the screen at several times their size are glows: a picture with
// an opaque edge, added that large, floods the screen white and hides what is drawn on it. The
// motes are added dozens at a time at up to nine times their size: lit to the cell's edge, they
// overlap into a white field, so only a small dot in the middle of the cell is lit.
TEST(SampleBackdropsTest, LayersAddedOverTheScreenAreGlowsWithAClearRim)
{
    SampleDataSet set;
    AddCoreSampleFiles(set);
    struct Case {
        const char* path;
        const char* use;
        float reach;   // past this fraction of the half size from the middle, nothing is lit
    } cases[] = {
        {"Resource\\bg04_03.dat", "the stage-4 boss's last-row light, added at 2.5 times its size", 1.0f},
        {"Resource\\bg03_02.dat", "the stage-3 caves' glow, added at 4 times its size", 1.0f},
        {"Resource\\bg04_05.dat", "the stage-4 last row's deep motes, added at up to 9 times their size", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.use);
        const SampleFile* file = nullptr;
        for (const SampleFile& f : set.files)
            if (f.path == c.path) file = &f;
        ASSERT_NE(file, nullptr);
        DecodedImage image = {};
        ASSERT_EQ(DecodePng(file->bytes.data(), file->bytes.size(), &image), 0);
        auto alpha = [&](int x, int y) { return image.pixels[((size_t)y * image.width + x) * 4 + 3]; };
        int w = image.width, h = image.height;
        std::string opaqueRim;
        for (int y = 0; y < h && opaqueRim.empty(); y++)
            for (int x = 0; x < w; x++) {
                bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                if (rim && alpha(x, y) != 0) {
                    opaqueRim = std::to_string(x) + ", " + std::to_string(y);
                    break;
                }
            }
        EXPECT_EQ(opaqueRim, "") << "a rim pixel is not transparent";
        std::string litFar;
        for (int y = 0; y < h && litFar.empty(); y++)
            for (int x = 0; x < w; x++) {
                float dx = ((float)x + 0.5f - w * 0.5f) / (w * 0.5f), dy = ((float)y + 0.5f - h * 0.5f) / (h * 0.5f);
                if (dx * dx + dy * dy > c.reach * c.reach && alpha(x, y) != 0) {
                    litFar = std::to_string(x) + ", " + std::to_string(y);
                    break;
                }
            }
        EXPECT_EQ(litFar, "") << "a pixel this far from the middle is lit";
        EXPECT_GT(alpha(w / 2, h / 2), 128) << "the light itself";
        free(image.pixels);
    }
}
