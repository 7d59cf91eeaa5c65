#include <gtest/gtest.h>
#include "player/player.h"

// Boxes overlap only when they share area on both axes: edges that touch do not count.
TEST(BoxesOverlapTest, OverlapOnBothAxesStrictly)
{
    struct Case {
        float ax, ay, bx, by;
        int hwa, hha, hwb, hhb;
        bool overlap;
    } cases[] = {
        {0, 0, 0, 0, 4, 4, 4, 32, true},          // same centre
        {0, 0, 7.9f, 0, 4, 4, 4, 32, true},       // 8 apart on x would touch
        {0, 0, 8, 0, 4, 4, 4, 32, false},         // edges touch on x
        {0, 0, -8, 0, 4, 4, 4, 32, false},
        {0, 0, 0, 36, 4, 4, 4, 32, false},        // edges touch on y
        {0, 0, 0, 35.5f, 4, 4, 4, 32, true},
        {0, 0, 0, -36, 4, 4, 4, 32, false},
        {0, 0, 5, 40, 4, 4, 4, 32, false},        // x overlaps, y does not
        {100, 50, 120, 60, 28, 4, 14, 32, true},  // a ley line under a player's feet
        {0, 0, 0, 0, 0, 0, 0, 0, false},          // empty boxes meet nothing
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BoxesOverlap(c.ax, c.ay, c.bx, c.by, c.hwa, c.hha, c.hwb, c.hhb), c.overlap)
            << c.bx << ", " << c.by;
        EXPECT_EQ(BoxesOverlap(c.bx, c.by, c.ax, c.ay, c.hwb, c.hhb, c.hwa, c.hha), c.overlap) << "swapped";
    }
}
