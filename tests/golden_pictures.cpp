#include "tests/golden_pictures.h"
#include <cstdlib>
#include "platform/testing.h"
#include "support/file_bytes.h"

void ExpectMatchesGolden(const std::string& name, Picture& drawn, int channelTolerance, int strayAllowance)
{
    std::string path = std::string(QUENVARY_FIXTURES "/golden/") + name;
    if (getenv("QUENVARY_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteFileBytes(path, EncodePng(drawn)));
        GTEST_SKIP() << "reference written to " << path;
    }
    Picture golden;
    ASSERT_TRUE(ReadPngFile(path, &golden)) << path;
    ASSERT_EQ(golden.width, drawn.width) << path;
    ASSERT_EQ(golden.height, drawn.height) << path;
    int stray = 0;
    for (int y = 0; y < drawn.height; y++)
        for (int x = 0; x < drawn.width; x++)
            for (int c = 0; c < 3; c++)
                if (std::abs(drawn.At(x, y)[c] - golden.At(x, y)[c]) > channelTolerance) {
                    stray++;
                    break;
                }
    EXPECT_LE(stray, strayAllowance) << path;
}

void ReadTargetInto(int target, std::vector<std::vector<uint8_t>>& pictures, size_t index)
{
    while (pictures.size() <= index) pictures.emplace_back(800 * 450 * 4);
    EXPECT_EQ(TestReadPixels(target, 0, 0, 800, 450, pictures[index].data()), 0);
}
