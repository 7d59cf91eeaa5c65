/*
 * Compares a drawn picture with a reference PNG under the fixtures' golden directory, or writes
 * that reference instead when QUENVARY_UPDATE_GOLDEN is set. Separately, it reads 800 x 450 render
 * targets into a list of buffers that is reused from read to read.
 */
#include "tests/golden_pictures.h"
#include <cstdlib>
#include "platform/testing.h"
#include "support/file_bytes.h"

void ExpectMatchesGolden(const std::string& name, Picture& drawn)
{
    std::string path = std::string(QUENVARY_FIXTURES "/golden/") + name;
    // Any set value of the variable switches to writing.
    if (getenv("QUENVARY_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteFileBytes(path, EncodePng(drawn)));
        // Skipping stops the test from comparing against the file it just wrote.
        GTEST_SKIP() << "reference written to " << path;
    }
    Picture golden;
    ASSERT_TRUE(ReadPngFile(path, &golden)) << path;
    // Both sizes are checked first, so At stays inside both pictures.
    ASSERT_EQ(golden.width, drawn.width) << path;
    ASSERT_EQ(golden.height, drawn.height) << path;
    // What the player sees: the colour channels (a target's alpha never reaches the screen).
    int differing = 0, left = drawn.width, top = drawn.height, right = -1, bottom = -1;
    for (int y = 0; y < drawn.height; y++)
        for (int x = 0; x < drawn.width; x++) {
            const uint8_t* d = drawn.At(x, y);
            const uint8_t* g = golden.At(x, y);
            if (d[0] == g[0] && d[1] == g[1] && d[2] == g[2]) continue;
            differing++;
            if (x < left) left = x;
            if (x > right) right = x;
            if (y < top) top = y;
            if (y > bottom) bottom = y;
        }
    EXPECT_EQ(differing, 0) << path << ": the pixels differ within (" << left << ", " << top << ")-(" << right
                            << ", " << bottom << ")";
}

void ReadTargetInto(int target, std::vector<std::vector<uint8_t>>& pictures, size_t index)
{
    while (pictures.size() <= index) pictures.emplace_back(800 * 450 * 4);
    EXPECT_EQ(TestReadPixels(target, 0, 0, 800, 450, pictures[index].data()), 0);
}
