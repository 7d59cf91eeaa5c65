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

// The radius test compares truncated points in whole numbers, strictly inside.
TEST(WithinRadiusTest, TruncatedPointsStrictlyInside)
{
    struct Case {
        float ax, ay, bx, by;
        int radius;
        bool inside;
    } cases[] = {
        {0, 0, 9.9f, 0, 10, true},       // 9 after truncation
        {0.9f, 0, 10.9f, 0, 10, false},  // 0 to 10: on the circle is outside
        {0, 0, 10, 0, 11, true},
        {-0.9f, 0, 9.5f, 0, 10, true},   // truncation goes toward zero: 0 to 9
        {0, 0, 6, 8, 10, false},         // 36 + 64 = 100
        {0, 0, 6, 7.9f, 10, true},
        {0, 0, 0, 0, 0, false},          // nothing lies inside no radius
        {-3e9f, 0, 3e9f, 0, 100000, false},  // far-off points stay defined
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WithinRadius(c.ax, c.ay, c.bx, c.by, c.radius), c.inside) << c.ax << " to " << c.bx << ", " << c.by;
    }
}

// The blend moves a point toward another by weights c (its own) and d (the other's).
TEST(BlendPointTest, WeightsAndCancellingWeights)
{
    float x = 0, y = 100;
    BlendPoint(x, y, 40, 20, 3, 1);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 80);
    BlendPoint(x, y, 40, 20, 0, 5);
    EXPECT_EQ(x, 40);
    EXPECT_EQ(y, 20);
    BlendPoint(x, y, 0, 0, 2, -2);
    EXPECT_EQ(x, 40) << "weights that cancel leave the point";
    EXPECT_EQ(y, 20);
}
