// The kit's large arrays of numbers live in mapped pages apart from the globals; they must stay as
// well guarded as the global arrays they were, and start out zeroed as those did.
#include <gtest/gtest.h>
#include <cstdint>
#include "platform/internal.h"

namespace {

// A step outside an array stops the program under the address checker, whether the array fills its
// pages or leaves slack before its start (without it, a step past its last granule still does);
// every byte inside reads zero and takes a write.
TEST(PageArraysTest, EveryByteInsideIsZeroAndAStepOutsideEitherEndStopsTheProgram)
{
    const size_t sizes[] = {4096, 3 * 4096 + 8};   // a whole page, and pages and a bit
    for (size_t size : sizes) {
        volatile uint8_t* bytes = (volatile uint8_t*)MapPageArray(size);
        ASSERT_NE(bytes, nullptr) << size;
        size_t nonZero = 0;
        for (size_t i = 0; i < size; i++) nonZero += bytes[i] != 0;
        EXPECT_EQ(nonZero, 0u) << size;
        bytes[0] = 1;
        bytes[size - 1] = 2;
        EXPECT_EQ(bytes[0] + bytes[size - 1], 3) << size;
#if defined(__SANITIZE_ADDRESS__)
        EXPECT_DEATH(bytes[size] = 1, "") << "a write just past the end, " << size;
        EXPECT_DEATH((void)bytes[-1], "") << "a read just before the start, " << size;
#else
        // Without the address checker only the guard page stands past the array's last granule.
        const size_t granuleEnd = (size + 15) / 16 * 16;
        EXPECT_DEATH(bytes[granuleEnd] = 1, "") << "a write past the last granule, " << size;
#endif
    }
}

// The arrays the batcher and the text drawing keep there are laid out as arrays: the last
// element ends where the array's size says.
TEST(PageArraysTest, AMappedArrayIsTheWholeArray)
{
    struct Vertex {
        float x, y, u, v;
        uint32_t color;
    };
    Vertex (&vertices)[1000] = MappedArray<Vertex[1000]>();
    EXPECT_EQ(sizeof vertices, 1000 * sizeof(Vertex));
    vertices[999].color = 0xffffffffu;
    EXPECT_EQ(vertices[999].color, 0xffffffffu);
    EXPECT_EQ(vertices[0].color, 0u);
}

}  // namespace
