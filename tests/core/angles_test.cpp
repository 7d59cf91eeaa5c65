/*
 * Tests the half-degree angle helpers, where a full turn is 720 units: 0 points right, 180 up
 * (toward negative y on screen), 360 left and 540 down. AngleToPoint turns a direction into such
 * an angle, BuildTrigTables fills CosTable and NegSinTable, RotatePointAbout turns a point with
 * those tables, and WrapHalfDegree folds any angle back into 0 to 719.
 */
#include <gtest/gtest.h>
#include "core/core.h"

// A zero-length direction, (5,5) to itself, gives 0. The last case has a delta of (-10, 10), down
// and to the left, which is 450.
TEST(AngleTest, AngleToPointFollowsTheScreenSense)
{
    struct Case {
        int fx, fy, tx, ty, angle;
    } cases[] = {
        {0, 0, 10, 0, 0},   {0, 0, 0, -10, 180}, {0, 0, -10, 0, 360}, {0, 0, 0, 10, 540},
        {5, 5, 5, 5, 0},    {0, 0, 10, -10, 90}, {0, 0, -10, 10, 450}, {100, 50, 90, 60, 450},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AngleToPoint(c.fx, c.fy, c.tx, c.ty), c.angle) << c.tx - c.fx << "," << c.ty - c.fy;
}

TEST(AngleTest, TablesHoldExactQuarterTurns)
{
    // The tables must be built before they are read. NegSinTable holds the negated sine, so angle
    // 180 (up) gives -1, which matches a y axis that grows downward.
    BuildTrigTables();
    struct Case {
        int angle;
        float cosine, negSine;
    } cases[] = {{0, 1, 0}, {180, 0, -1}, {360, -1, 0}, {540, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(CosTable[c.angle], c.cosine) << c.angle;
        EXPECT_EQ(NegSinTable[c.angle], c.negSine) << c.angle;
    }
    EXPECT_NEAR(NegSinTable[90], -0.70710677f, 1e-6f);
    EXPECT_NEAR(CosTable[90], 0.70710677f, 1e-6f);
    // Every entry below HalfDegreeTurn must have unit length within 2e-6.
    for (int a = 0; a < HalfDegreeTurn; a++) {
        float length = CosTable[a] * CosTable[a] + NegSinTable[a] * NegSinTable[a];
        ASSERT_NEAR(length, 1.0f, 2e-6f) << a;
    }
}

TEST(AngleTest, RotationTurnsTheUnitVectorIntoTheDirection)
{
    BuildTrigTables();
    float x = 10, y = 0;
    // Turning (10, 0) by 180 about the origin gives (0, -10), which is straight up on screen.
    RotatePointAbout(180, &x, &y, 0, 0);
    EXPECT_NEAR(x, 0.0f, 1e-5f);
    EXPECT_NEAR(y, -10.0f, 1e-5f);
    // The angles 600 and 719 reach past half a turn. Rotating the unit vector about (3, 4) must
    // give the table entry plus the centre, so the rotation reads the same tables.
    for (int a : {0, 45, 90, 270, 359, 600, 719}) {
        float ux = 1, uy = 0;
        RotatePointAbout(a, &ux, &uy, 3, 4);
        EXPECT_NEAR(ux, CosTable[a] + 3, 1e-5f) << a;
        EXPECT_NEAR(uy, NegSinTable[a] + 4, 1e-5f) << a;
    }
    // Wrapping works in both directions and across more than one turn: -1 becomes 719, and 1445
    // (two turns of 720 plus 5) becomes 5.
    EXPECT_EQ(WrapHalfDegree(-1), 719);
    EXPECT_EQ(WrapHalfDegree(1440 + 5), 5);
}
