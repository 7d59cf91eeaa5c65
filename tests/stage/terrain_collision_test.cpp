/*
 * Tests the terrain line collision routines. IntersectSegments crosses a probe with a line;
 * TestTerrainLines checks a moving box against one line or, with NoLine, all lines of the area.
 * ResolveTerrainCollision applies a whole move, and FollowGroundLine walks the box along the line
 * under its feet. TerrainTest clears the map tables and the player. UseLines adds lines to the
 * current area with their angle and group, then refreshes the area figures so the collision code
 * sees them. Every box is 24 by 64, and y grows downward, so a push out of a floor is negative.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "map_fixture.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {
// The player's and the enemies' bodies: half sizes 12 and 32.
constexpr int BodyW = 24, BodyH = 64;

struct LineCase {
    int type, x1, y1, x2, y2;
    int angle = 0, group = 0, prevLine = 0, nextLine = 0;
};

struct TerrainTest : testing::Test {
    void SetUp() override
    {
        ClearMapTables();
        memset(&Player, 0, sizeof Player);
    }
    void UseLines(std::initializer_list<LineCase> lines)
    {
        for (const LineCase& s : lines) {
            // AddLine returns the new line's index, used to set the fields AddLine does not take.
            int i = AddLine(AreaNumber, s.type, s.x1, s.y1, s.x2, s.y2, s.prevLine, s.nextLine);
            AreaTable[AreaNumber].lines[i].angle = s.angle;
            AreaTable[AreaNumber].lines[i].group = (uint8_t)s.group;
        }
        // Refreshed after every call, so lines added by a later UseLines call are seen too.
        SetCurrentAreaFigures();
    }
    TerrainLine& Line(int i) { return AreaTable[AreaNumber].lines[i]; }
};
}   // namespace

TEST(IntersectSegmentsTest, CrossingsTolerancesAndOutputs)
{
    struct Case {
        const char* name;
        // The probe is P + tP·D and the line is Q + tQ·E. In "crossing" they meet at (5, 0),
        // giving tP = 5/10 = 0.5 and tQ = 5/10 = 0.5. With D = (4, 0), tP = 1.25 lies past the
        // probe's end and the crossing is refused.
        Vector3 P, D, Q, E;
        bool hit;
        float tP, tQ;
    } cases[] = {
        {"crossing", {0, 0, 0}, {10, 0, 0}, {5, -5, 0}, {0, 10, 0}, true, 0.5f, 0.5f},
        {"beyond the probe's end", {0, 0, 0}, {4, 0, 0}, {5, -5, 0}, {0, 10, 0}, false, 1.25f, 0.5f},
        {"beyond the line's end", {0, 0, 0}, {10, 0, 0}, {5, 1, 0}, {0, 10, 0}, false, 0.5f, -0.1f},
        {"end touched within tolerance", {0, 0, 0}, {4.99998f, 0, 0}, {5, -5, 0}, {0, 10, 0}, true, 1.000004f, 0.5f},
        {"end missed beyond tolerance", {0, 0, 0}, {4.9999f, 0, 0}, {5, -5, 0}, {0, 10, 0}, false, 1.00002f, 0.5f},
    };
    for (const Case& c : cases) {
        // Outputs start at -7 so the test can tell which ones were written.
        float tP = -7, tQ = -7;
        Vector3 at = {-7, -7, -7};
        EXPECT_EQ(IntersectSegments(&c.P, &c.D, &c.Q, &c.E, &tP, &tQ, &at), c.hit) << c.name;
        EXPECT_NEAR(tP, c.tP, 1e-6) << c.name;   // written even when refused
        EXPECT_NEAR(tQ, c.tQ, 1e-6) << c.name;
        if (c.hit) {
            EXPECT_NEAR(at.x, c.P.x + c.tP * c.D.x, 1e-4) << c.name;
            EXPECT_NEAR(at.y, 0, 1e-4) << c.name;
        } else {
            // A refused crossing still writes both parameters but leaves the point alone.
            EXPECT_EQ(at.x, -7) << c.name;
        }
    }
    // Parallel segments: nothing is written; outputs may be left out.
    Vector3 P = {0, 0, 0}, D = {1, 0, 0}, Q = {0, 5, 0}, E = {2, 0, 0};
    float tP = -7;
    // D and E are both along x. Nothing is written, and null outputs are accepted.
    EXPECT_FALSE(IntersectSegments(&P, &D, &Q, &E, &tP, nullptr, nullptr));
    EXPECT_EQ(tP, -7);
    // Only the probe has z, and tP = 0.5, so the point's z is 0.5 × 4 = 2: z is taken along the
    // probe.
    Vector3 Dz = {10, 0, 4}, E2 = {0, 10, 0}, Q2 = {5, -5, 0}, at;
    ASSERT_TRUE(IntersectSegments(&P, &Dz, &Q2, &E2, nullptr, nullptr, &at));
    EXPECT_FLOAT_EQ(at.z, 2);
}

// One line at a time: which kinds block from which side, and the push out of them.
TEST_F(TerrainTest, EachKindBlocksFromItsSide)
{
    struct Case {
        const char* name;
        LineCase line;
        float x, y, prevX, prevY;
        int code;
        float pushX, pushY;
    } cases[] = {
        {"floor, falling", {LineTop, 0, 448, 800, 448}, 400, 420, 400, 400, 1, 0, -4},
        {"floor, rising", {LineTop, 0, 448, 800, 448}, 400, 400, 400, 420, 0, 0, 0},
        {"bridge, falling", {LineBridge, 0, 448, 800, 448}, 400, 420, 400, 400, 1, 0, -4},
        {"circle, falling", {LineCircle, 0, 448, 800, 448}, 400, 420, 400, 400, 1, 0, -4},
        {"right-facing wall, moving left", {LineRight, 300, 0, 300, 800}, 305, 300, 320, 300, 9, 7, 0},
        {"right-facing wall, moving right", {LineRight, 300, 0, 300, 800}, 320, 300, 305, 300, 0, 0, 0},
        {"left-facing wall, moving right", {LineLeft, 500, 0, 500, 800}, 495, 300, 480, 300, 8, -7, 0},
        {"left-facing wall, moving left", {LineLeft, 500, 0, 500, 800}, 480, 300, 495, 300, 0, 0, 0},
        {"ceiling, rising", {LineBottom, 0, 100, 800, 100}, 400, 120, 400, 140, 7, 0, 12},
        {"ceiling, falling", {LineBottom, 0, 100, 800, 100}, 400, 140, 400, 120, 0, 0, 0},
        // The bottom-right corner meets the rising slope deepest.
        {"slope, falling", {LineUp, 0, 448, 800, 48}, 400, 230, 400, 200, 2, 0, -20},
        {"falling slope: the later, deeper corner wins", {LineDown, 0, 48, 800, 448}, 400, 230, 400, 200, 2, 0, -20},
        {"slope, rising into it from below", {LineDown, 0, 48, 800, 448}, 400, 262, 400, 282, 2, 0, 12},
        {"float line just above the feet", {LineFloat, 300, 400, 500, 400}, 400, 380, 400, 380, 3, 0, -12},
        {"float line, rising past it", {LineFloat, 300, 400, 500, 400}, 400, 375, 400, 385, 0, 0, 0},
        {"float line with a state, rising", {LineFloat, 300, 400, 500, 400, 5}, 400, 375, 400, 385, 3, 0, -7},
        {"seesaw, falling", {LineSeesaw, 300, 400, 500, 400}, 400, 380, 400, 360, 3, 0, -12},
        {"idle seesaw left of x 768", {LineSeesaw, 300, 400, 900, 400, 0, 128}, 767, 380, 767, 360, 0, 0, 0},
        {"idle seesaw from x 768", {LineSeesaw, 300, 400, 900, 400, 0, 128}, 768, 380, 768, 360, 3, 0, -12},
        {"no line", {LineNone, 0, 448, 800, 448}, 400, 420, 400, 400, 0, 0, 0},
        {"event line without an event probe", {LineEvent, 0, 448, 800, 448, 0, 0, 7}, 400, 420, 400, 400, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // SetUp clears the previous case's line, so each case meets only its own.
        SetUp();
        UseLines({c.line});
        Vector3 push = {0, 0, 0};
        // Index 0 tests only the line just added, and the 0 after it means no event probe.
        EXPECT_EQ(TestTerrainLines(c.x, c.y, c.prevX, c.prevY, BodyW, BodyH, 0, 0, &push), c.code) << c.name;
        EXPECT_NEAR(push.x, c.pushX, 1e-3) << c.name;
        EXPECT_NEAR(push.y, c.pushY, 1e-3) << c.name;
        EXPECT_EQ(push.z, 0) << c.name;
    }
}

TEST_F(TerrainTest, StillBoxMeetsOnlyAFloatLineAboveItsFeet)
{
    UseLines({{LineTop, 300, 412, 500, 412}, {LineUp, 300, 430, 500, 390}, {LineFloat, 300, 400, 500, 400}});
    Vector3 push = {0, 0, 0};
    // The box has not moved. The floor (index 0) and the slope (index 1) do not meet it even with
    // its feet on or just under them; only the float line does.
    EXPECT_EQ(TestTerrainLines(400, 380, 400, 380, BodyW, BodyH, 0, 0, &push), 0);
    EXPECT_EQ(TestTerrainLines(400, 380, 400, 380, BodyW, BodyH, 1, 0, &push), 0);
    EXPECT_EQ(TestTerrainLines(400, 380, 400, 380, BodyW, BodyH, 2, 0, &push), 3);
    EXPECT_FLOAT_EQ(push.y, -12);
    // 33 px above the feet is out of the probe's reach.
    push = {0, 0, 0};
    EXPECT_EQ(TestTerrainLines(400, 401, 400, 401, BodyW, BodyH, 2, 0, &push), 0);
}

TEST_F(TerrainTest, LineIndexOutsideTheLinesInUseMeetsNothing)
{
    UseLines({{LineTop, 0, 448, 800, 448}});
    Line(1) = Line(0);   // a stale slot past lineCount
    Vector3 push = {0, 0, 0};
    for (int index : {1, 127, 128, 5000, -1})
        EXPECT_EQ(TestTerrainLines(400, 420, 400, 400, BodyW, BodyH, index, 0, &push), 0) << index;
    EXPECT_EQ(push.y, 0);
}

TEST_F(TerrainTest, EventLineFiresOnceForAnEventProbe)
{
    UseLines({{LineTop, 0, 448, 800, 448}, {LineEvent, 600, 0, 600, 448, 0, 0, 23}});
    Vector3 push = {0, 0, 0};
    // An event probe sees no floor, and the crossing reports event 23 at once.
    EXPECT_EQ(TestTerrainLines(600, 420, 560, 400, BodyW, BodyH, NoLine, 1, &push), 73);
    // The event line turns into LineNone when it fires, so a second crossing, tested on all lines
    // or on index 1, meets nothing.
    EXPECT_EQ(Line(1).TYPE, LineNone);
    EXPECT_EQ(TestTerrainLines(600, 420, 560, 400, BodyW, BodyH, NoLine, 1, &push), 0);
    EXPECT_EQ(TestTerrainLines(600, 420, 560, 400, BodyW, BodyH, 1, 1, &push), 0);
}

TEST_F(TerrainTest, AllLinesModeEndsAtTheFirstLanding)
{
    // Moving right and down into a wall (line 0) and onto floors 1 and 2.
    UseLines({{LineLeft, 500, 0, 500, 800}, {LineTop, 0, 448, 800, 448}, {LineFloat, 0, 440, 800, 440}});
    Vector3 push = {0, 0, 0};
    EXPECT_EQ(TestTerrainLines(505, 420, 480, 400, BodyW, BodyH, NoLine, 0, &push), 101);
    EXPECT_NEAR(push.y, -4, 1e-3);
    // Without the floors the wall's code is the result, and a later wall replaces an earlier one.
    SetUp();
    UseLines({{LineLeft, 500, 0, 500, 800}, {LineLeft, 510, 0, 510, 800}});
    push = {0, 0, 0};
    EXPECT_EQ(TestTerrainLines(520, 300, 480, 300, BodyW, BodyH, NoLine, 0, &push), 8);
    // The right edge at 532 is 22 past the wall at 510: the push is the later wall's alone, not
    // added to the first wall's.
    EXPECT_FLOAT_EQ(push.x, -22);
}

namespace {
struct Resolved {
    float x, y;
    int code;
    uint8_t landed;
    uint16_t groundLine;
    int wallLine;
};

Resolved Resolve(float x, float y, float prevX, float prevY, int dropThrough = 0, uint8_t airborne = 1,
                 uint16_t groundLine = NoLine, uint8_t skipHighGroups = 0)
{
    // wallLine starts at -5 so the test can see it written, even as NoLine.
    Resolved r = {x, y, 0, 0, groundLine, -5};
    r.code = ResolveTerrainCollision(&r.x, &r.y, prevX, prevY, BodyW, BodyH, dropThrough, airborne, &r.landed,
                                     &r.groundLine, &r.wallLine, skipHighGroups);
    return r;
}
}   // namespace

TEST_F(TerrainTest, ResolvingAMove)
{
    struct Case {
        const char* name;
        std::vector<LineCase> lines;
        float x, y, prevX, prevY;
        Resolved expected;
    } cases[] = {
        {"landing leaves the box one pixel above the floor",
         {{LineLeft, 900, 0, 900, 800}, {LineTop, 0, 448, 800, 448}}, 400, 420, 400, 400,
         {400, 448 - 32 - 1, 1, 1, 1, NoLine}},
        // The first wall brings the box back to x 498, and the second, seeing that, to 488.
        {"two walls in one frame, pushed in line order",
         {{LineLeft, 510, 0, 510, 800}, {LineLeft, 500, 0, 500, 800}}, 508, 300, 480, 300,
         {488, 300, 8, 0, NoLine, 1}},
        // The slope landed last and holds the box, but the floor's result stands.
        {"a floor's result holds over a later slope",
         {{LineTop, 0, 448, 400, 448}, {LineUp, 400, 440, 800, 40}}, 390, 430, 390, 400,
         {390, 405, 1, 1, 1, NoLine}},
        {"no lines", {}, 400, 420, 400, 400, {400, 420, 0, 0, NoLine, NoLine}},
    };
    for (const Case& c : cases) {
        SetUp();
        // Adding the lines one call at a time gives them the same indexes as one call with all of
        // them.
        for (const LineCase& line : c.lines) UseLines({line});
        Resolved r = Resolve(c.x, c.y, c.prevX, c.prevY);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.name;
        EXPECT_EQ(r.code, c.expected.code) << c.name;
        EXPECT_EQ(r.landed, c.expected.landed) << c.name;
        EXPECT_EQ(r.groundLine, c.expected.groundLine) << c.name;
        EXPECT_EQ(r.wallLine, c.expected.wallLine) << c.name;
    }
}

TEST_F(TerrainTest, LandingChoices)
{
    struct Case {
        const char* name;
        LineCase line;
        int dropThrough;
        uint8_t skipHighGroups;
        int code;
    } cases[] = {
        {"bridge lands", {LineBridge, 0, 448, 800, 448}, 0, 0, 1},
        {"dropping through a bridge", {LineBridge, 0, 448, 800, 448}, 1, 0, 0},
        {"dropping through leaves floors", {LineTop, 0, 448, 800, 448}, 1, 0, 1},
        {"high group skipped on request", {LineTop, 0, 448, 800, 448, 0, 100}, 0, 1, 0},
        {"low group kept on request", {LineTop, 0, 448, 800, 448, 0, 99}, 0, 1, 1},
        {"high group kept otherwise", {LineTop, 0, 448, 800, 448, 0, 100}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        UseLines({c.line});
        // A falling box whose feet are 4 below the line: a landing leaves it at 415, a
        // pass-through leaves it at 420.
        Resolved r = Resolve(400, 420, 400, 400, c.dropThrough, 1, NoLine, c.skipHighGroups);
        EXPECT_EQ(r.code, c.code) << c.name;
        EXPECT_EQ(r.landed, c.code != 0) << c.name;
        EXPECT_FLOAT_EQ(r.y, c.code ? 415 : 420) << c.name;
    }
}

// A walking box passes the walls at the ends of the line it stands on; an airborne one does not.
TEST_F(TerrainTest, WallsAtTheEndsOfTheGroundLine)
{
    struct Case {
        const char* name;
        uint8_t airborne;
        uint16_t groundLine;
        float x;
    } cases[] = {
        {"walking on line 0", 0, 0, 505},
        {"airborne", 1, 0, 488},
        {"walking on another line", 0, 2, 488},
        {"ground line past the table", 0, 200, 488},
        {"no ground line", 0, NoLine, 488},
    };
    for (const Case& c : cases) {
        SetUp();
        UseLines({{LineTop, 0, 600, 500, 600, 0, 0, 5, 1}, {LineLeft, 500, 0, 500, 600}, {LineTop, 0, 700, 800, 700}});
        Resolved r = Resolve(505, 300, 480, 300, 0, c.airborne, c.groundLine);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.name;
    }
}

namespace {
struct Followed {
    int held;
    float y;
    uint16_t groundLine;
};

Followed Follow(float x, uint16_t groundLine)
{
    Followed f = {0, -1, groundLine};
    f.held = FollowGroundLine(x, &f.y, BodyW, BodyH, &f.groundLine);
    return f;
}
}   // namespace

TEST_F(TerrainTest, FollowingTheGround)
{
    // 0: floor 200..400 at 448, between 1 (a floor to its left) and 2 (a slope up to its right);
    // 3: a slope down, 4: a float line, 5: a seesaw idle left of 768, 6: a float line at rest
    // in a gimmick state.
    UseLines({{LineTop, 200, 448, 400, 448, 0, 0, 1, 2},
              {LineTop, 0, 460, 200, 460, 0, 0, 99, 0},
              {LineUp, 400, 448, 600, 348, 0, 0, 0, 3},
              {LineDown, 600, 348, 800, 448, 0, 0, 2, 4},
              {LineFloat, 800, 400, 1000, 380, 0, 0, 3, 5},
              {LineSeesaw, 700, 300, 900, 300, 0, 128, 4, 6},
              {LineFloat, 1000, 400, 1200, 400, 900, 0, 4, 3}});
    struct Case {
        const char* name;
        float x;
        uint16_t groundLine;
        int held;
        float y;
        uint16_t after;
    } cases[] = {
        {"on the floor", 300, 0, 0, 416, 0},
        {"right edge exactly at the floor's left end", 188, 0, 0, 416, 0},
        {"one pixel further: onto the left floor", 187, 0, 0, 428, 1},
        {"fraction is dropped", 187.9f, 0, 0, 428, 1},
        {"off the right end onto the slope", 415, 0, LineUp, 448 - 13.5f - 32, 2},
        {"on the slope, held at its right edge", 500, 2, LineUp, 448 - 56 - 32 - 1, 2},
        {"on the slope down, held at its left edge", 700, 3, LineDown, 348 + 44 - 32, 3},
        {"float line, held at the centre, 1 higher while it falls", 900, 4, LineFloat, 390 - 32 - 1, 4},
        {"seesaw idle left of 768", 760, 5, 0, -1, 5},
        {"seesaw from 768", 800, 5, LineSeesaw, 300 - 32, 5},
        {"float line in a gimmick state steps on", 1100, 6, 0, -1, 3},
        {"no ground line", 300, NoLine, 0, -1, NoLine},
        {"ground line past the lines in use", 300, 7, 0, -1, 7},
        {"ground line past the table", 300, 200, 0, -1, 200},
    };
    for (const Case& c : cases) {
        Followed f = Follow(c.x, c.groundLine);
        EXPECT_EQ(f.held, c.held) << c.name;
        EXPECT_FLOAT_EQ(f.y, c.y) << c.name;
        EXPECT_EQ(f.groundLine, c.after) << c.name;
    }
}

// Neighbours named by a damaged or edited map lead nowhere rather than out of the lines.
TEST_F(TerrainTest, NeighboursOutsideTheLinesHoldNothing)
{
    UseLines({{LineTop, 200, 448, 400, 448, 0, 0, 200, 127}});
    // The neighbours 200 and 127 are past the lines in use: the box moves onto them but nothing
    // holds it, and y is not written.
    Followed left = Follow(100, 0);
    EXPECT_EQ(left.held, 0);
    EXPECT_EQ(left.groundLine, 200);
    EXPECT_FLOAT_EQ(left.y, -1);
    Followed right = Follow(500, 0);
    EXPECT_EQ(right.groundLine, 127);
    EXPECT_FLOAT_EQ(right.y, -1);
}

// A line standing straight up has no height: it never holds, and no NaN reaches the caller.
TEST_F(TerrainTest, UprightLinesNeverHold)
{
    for (int type : {LineUp, LineDown, LineFloat, LineSeesaw}) {
        SetUp();
        // The two upright lines name each other as neighbours, so a step to a neighbour also meets
        // an upright line.
        UseLines({{type, 400, 300, 400, 448, 0, 0, 1, 1}, {type, 388, 300, 388, 448, 0, 0, 0, 0}});
        for (float x : {388.0f, 400.0f, 412.0f}) {
            float y = 123;
            uint16_t ground = 0;
            EXPECT_EQ(FollowGroundLine(x, &y, BodyW, BodyH, &ground), 0) << type << " at " << x;
            EXPECT_FALSE(std::isnan(y)) << type;
            EXPECT_FLOAT_EQ(y, 123) << type;
        }
    }
}

TEST_F(TerrainTest, SeesawRisesOnlyShallowerThanItsTilt)
{
    // A board tilted 15 degrees up to the right; the box's feet move 20 right and 2 up (angle 11).
    struct Case {
        const char* name;
        int stage, tilt, nextLine, code;
    } cases[] = {
        {"shallower than the tilt", 0, 30, 0, 3},
        {"steeper than the tilt", 0, 5, 0, 0},
        {"board tilted the other way", 0, 700, 0, 0},
        {"stage 4 board marked 9", 4, 5, 9, 3},
        {"stage 4 board not marked", 4, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        UseLines({{LineSeesaw, 300, 400, 500, 346, c.tilt, 0, 0, c.nextLine}});
        Vector3 push = {0, 0, 0};
        EXPECT_EQ(TestTerrainLines(370, 351, 350, 353, BodyW, BodyH, 0, 0, &push), c.code) << c.name;
    }
}

// The stage-4 board of area 4 catches whatever falls just below it while the player is falling
// freely, even when the tested box is not the player.
TEST_F(TerrainTest, Stage4BoardCatchesWhileThePlayerFalls)
{
    struct Case {
        const char* name;
        int area, line;
        uint8_t jumpf, slopef;
        float playerDy;
        int code;
    } cases[] = {
        {"player falling freely", 4, 2, 1, 0, 0.5f, 3},
        {"player on a slope", 4, 2, 1, 1, 0.5f, 0},
        {"player rising", 4, 2, 1, 0, -0.5f, 0},
        {"player standing", 4, 2, 0, 0, 0.5f, 0},
        {"another area", 3, 2, 1, 0, 0.5f, 0},
        {"another line", 4, 1, 1, 0, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = 4;
        AreaNumber = c.area;
        UseLines({{LineTop, 0, 900, 10, 900}, {LineTop, 0, 900, 10, 900}});
        UseLines({{LineSeesaw, 300, 400, 500, 400}});
        std::swap(Line(c.line), Line(2));
        // Player.x is far from the board, so the catch depends on the player's falling state, not
        // on where the player stands.
        Player.x = 2000;
        Player.jumpf = c.jumpf;
        Player.slopef = c.slopef;
        Player.dy = c.playerDy;
        // Feet at 410, 10 below the board: the feet probe misses it.
        Vector3 push = {0, 0, 0};
        EXPECT_EQ(TestTerrainLines(400, 378, 400, 370, BodyW, BodyH, c.line, 0, &push), c.code) << c.name;
        if (c.code) {
            // The feet at 410 are 10 below the board at 400, so the caught box is pushed up 10.
            EXPECT_FLOAT_EQ(push.y, -10) << c.name;
        }
    }
}
