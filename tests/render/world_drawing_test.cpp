/*
 * Tests for the world-drawing helpers that check the draw trace, not the pixels. The fixture
 * builds the trig tables, puts the camera at the origin and pins the clocks, so every expected
 * position can be worked out by hand. It creates a 64 x 32 image and turns tracing on. Each test
 * calls the helpers and reads back the traced entries (operation, corner positions, flags) or the
 * vertices of one traced draw. Tests call Restart before each batch so that index 0 in Draws and
 * Vertices is that batch's first draw.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "render/render.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

namespace {

// Shared set-up for every test below: a zeroed camera and clock, and one small image to draw with.
struct WorldDrawingTest : GraphicsTest {
    // The 64 x 32 image most draws use; its size sets the texture repeats the ribbon and rectangle
    // tests expect.
    ImageCell image;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The expectations read CosTable and NegSinTable, so the tables must be built before any
        // test runs.
        BuildTrigTables();
        CameraX = 0;
        CameraY = 0;
        // Time-driven motion (waves, sway, shake) reads these clocks, so they are fixed to make
        // each result repeatable.
        G_TIME = 1;
        SlowMotion = SlowMotionPhase = 0;
        RealFrameCount = 0;
        image = {CreateImage(64, 32, 1), 64, 32};
        ASSERT_GT(image.handle, 0);
        // Tracing starts here, so tests that never call Restart still see their draws from index
        // 0.
        TestTraceDraws(1);
    }
    // The draws since the last call.
    std::vector<DrawTraceEntry> Draws()
    {
        std::vector<DrawTraceEntry> draws;
        // Each traced entry is copied by value, so the vector stays valid after the trace is
        // restarted.
        for (int i = 0; i < TestCountTracedDraws(); i++) draws.push_back(*TestTracedDraw(i));
        return draws;
    }
    std::vector<TracedVertex> Vertices(int draw)
    {
        int count = 0;
        // The count of vertices the draw recorded is written into count.
        const TracedVertex* v = TestTracedVertices(draw, &count);
        return std::vector<TracedVertex>(v, v + count);
    }
    void Restart() { TestTraceDraws(1); }
};

TEST_F(WorldDrawingTest, NearScreenIncludesTheMarginsEdges)
{
    CameraX = 100.5f;
    CameraY = 40;
    struct Case {
        int x, y, margin, near;
    } cases[] = {
        {101, 40, 0, 1},   {100, 40, 0, 0},   {900, 490, 0, 1},   {901, 40, 0, 0},  {500, 39, 0, 0},
        {500, 491, 0, 0},  {37, 200, 64, 1},  {36, 200, 64, 0},   {964, -24, 64, 1}, {965, 200, 64, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsNearScreen(c.y, c.x, c.margin), c.near) << c.x << ", " << c.y << " margin " << c.margin;
}

TEST_F(WorldDrawingTest, SpritesSubtractTheWholePixelCameraAndFloatDrawsTheExactOne)
{
    // The fractional camera separates the helpers that subtract the truncated camera (100, 20)
    // from those that subtract the exact one (100.75, 20.5).
    CameraX = 100.75f;
    CameraY = 20.5f;
    ImageCell strips = {CreateImage(1024, 48, 1), 1024, 48};
    // Restarted after the strip image is made, so the trace holds just the seven draws below.
    Restart();
    DrawImageAtWorld(image, 300.5f, 200.25f, 1);
    DrawImageAtWorld(image, 300.5f, 200.25f, 0);
    DrawRotatedAtWorld(1, image, 0, 300, 200, 1, 2.0, 0.5);
    DrawRotatedAtWorldF(0, image, 300.5f, 200.25f, 1, 1.0, 0.0);
    DrawMirroredAtWorld(image, 300.5f, 200.25f);
    DrawRectStretchedAtWorld(300, 200, 400, 248, 128, strips);
    DrawCircleAtWorld(1, 10, 0xffffff, 300, 200);
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 7u);
    EXPECT_EQ(d[0].operation, TraceDrawImage);
    // 300.5 - 100 = 200.5 is truncated to 200, and 200.25 - 20 = 180.25 to 180.
    EXPECT_EQ(d[0].x[0], 200);   // 300.5 - 100
    EXPECT_EQ(d[0].y[0], 180);
    EXPECT_EQ(d[1].operation, TraceDrawImageF);
    EXPECT_FLOAT_EQ(d[1].x[0], 300.5f);
    EXPECT_EQ(d[2].x[0], 200);
    EXPECT_EQ(d[2].mirror, 1);
    EXPECT_EQ(d[2].transparent, 0);
    // Exact subtraction: 300.5 - 100.75 = 199.75 and 200.25 - 20.5 = 179.75.
    EXPECT_FLOAT_EQ(d[3].x[0], 199.75f);
    EXPECT_FLOAT_EQ(d[3].y[0], 179.75f);
    EXPECT_EQ(d[4].operation, TraceDrawImageMirrored);
    // Subtracting the whole-pixel camera first would give 200 and 180, so this checks which order
    // the mirrored draw uses.
    EXPECT_EQ(d[4].x[0], 199);   // exact, then truncated
    EXPECT_EQ(d[4].y[0], 179);
    EXPECT_EQ(d[5].operation, TraceDrawImagePartStretched);
    EXPECT_EQ(d[5].x[0], 200);
    EXPECT_EQ(d[5].x[1], 180);   // (x1, y1) in x, (x2, y2) in y, then the 512 x 48 strip at (128, 0)
    EXPECT_EQ(d[5].y[0], 300);
    EXPECT_EQ(d[5].y[1], 228);
    EXPECT_EQ(d[5].x[2], 128);
    EXPECT_EQ(d[5].x[3], 512);
    EXPECT_EQ(d[5].y[3], 48);
    EXPECT_EQ(d[6].x[0], 200);
}

TEST_F(WorldDrawingTest, TiledLayersCountCopiesAndSkipThoseOffTheScreen)
{
    // The factor scales the camera's offset before the wrap. A factor of 0 leaves the layer's
    // start at -1000 before the remainder.
    CameraX = 1000.6f;
    CameraY = 100;
    // Wrapping: 800 / w + 2 copies from the remainder of the scrolled offset.
    struct Wrap {
        int width, copies;
        float factor, firstX;
    } wraps[] = {
        {800, 3, 0.5f, -500},   // trunc(0.5 x 1000 - 1000) = -500, remainder -500
        {1024, 2, 0.5f, -500},
        {300, 4, 0.0f, -100},   // -1000 % 300
    };
    for (const Wrap& w : wraps) {
        ImageCell layer = {CreateImage(w.width, 16, 1), w.width, 16};
        Restart();
        DrawTiledParallaxLayer(0, layer, 0, 50, w.factor, 0.5f, 1);
        std::vector<DrawTraceEntry> d = Draws();
        ASSERT_EQ((int)d.size(), w.copies) << "width " << w.width;
        for (int i = 0; i < w.copies; i++) {
            EXPECT_FLOAT_EQ(d[i].x[0], w.firstX + i * w.width);
            // The layer's y of 50, plus half of CameraY, less CameraY, gives 0 on screen.
            EXPECT_FLOAT_EQ(d[i].y[0], 50 + 50 - 100);
        }
    }
    // Without wrap: a copy is drawn only while -w < X - CameraX < 800, both strict.
    CameraX = 1000;
    CameraY = 0;
    ImageCell layer = {CreateImage(200, 16, 1), 200, 16};
    Restart();
    // The copies land at screen x 200 i. Only 0, 200, 400 and 600 pass, because 800 fails the
    // strict right bound.
    DrawTiledParallaxLayer(10, layer, 0, 0, 1.0f, 1.0f, 0);   // copies at 1000 + 200 i: 0..3 on screen
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 4u);
    for (int i = 0; i < 4; i++) EXPECT_EQ(d[i].x[0], 200 * i);
    Restart();
    // Starting 200 to the left, the copies fall at -200, 0, ..., 800. The two ends are skipped,
    // which still leaves four.
    DrawTiledParallaxLayer(6, layer, -200, 0, 1.0f, 1.0f, 0);   // -200 touches the left edge: skipped
    d = Draws();
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0].x[0], 0);
}

TEST_F(WorldDrawingTest, FittedLayersScrollAcrossTheAreaAndSmallAreasPinThem)
{
    // Entry 0 is the only area, and each case sets its size.
    AreaNumber = 0;
    AreaCount = 1;
    ImageCell layer = {CreateImage(1200, 650, 1), 1200, 650};
    struct Case {
        int sizeX, sizeY;
        float cameraX, cameraY;
        float x, y;
    } cases[] = {
        {75, 30, 800, 265, -(400.0f * 800 / 1600), 10 - (200.0f * 265 / 510)},
        {25, 14, 800, 265, 0, 10},   // no span to scroll over: pinned instead of a division by zero
        {20, 30, 800, 265, 0, 10 - (200.0f * 265 / 510)},
    };
    for (const Case& c : cases) {
        AreaTable[0].SizeX = c.sizeX;
        AreaTable[0].SizeY = c.sizeY;
        CameraX = c.cameraX;
        CameraY = c.cameraY;
        Restart();
        DrawParallaxLayerFit(layer, 0, 0, 10);
        std::vector<DrawTraceEntry> d = Draws();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_FLOAT_EQ(d[0].x[0], c.x) << c.sizeX;
        EXPECT_FLOAT_EQ(d[0].y[0], c.y) << c.sizeX;
    }
}

TEST_F(WorldDrawingTest, BeamsMeasureWholePixelsAndQuadsMirrorWhenReversed)
{
    CameraX = 0.5f;
    // Under a fractional camera, the ends 0.9 and 10.2 become whole pixels 0 and 10. The width of
    // 4 puts the long edges at y -2 and 2.
    DrawBeamBetween(0.9f, 0, 10.2f, 0, 4, 0, image, 0);   // length 10 about 5.55
    DrawBeamBetween(0.9f, 0, 10.2f, 0, 4, 0, image, 1);
    DrawRotatedQuad(180, image, 100, 100, 40, 20, 0, 0);   // a quarter turn
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].operation, TraceDrawImageWarpedF);
    const float beamX[4] = {0, 10, 10, 0};
    const float beamY[4] = {-2, -2, 2, 2};
    for (int i = 0; i < 4; i++) {
        EXPECT_FLOAT_EQ(d[0].x[i], beamX[i] - 0.5f) << i;
        EXPECT_FLOAT_EQ(d[0].y[i], beamY[i]) << i;
        // i ^ 1 swaps corners 0 with 1 and 2 with 3, so the reversed beam runs its texture the
        // other way along the same quad.
        EXPECT_FLOAT_EQ(d[1].x[i], beamX[i ^ 1] - 0.5f) << i;
    }
    EXPECT_EQ(d[2].operation, TraceDrawImageWarped);
    const float turnedX[4] = {90, 90, 110, 110};
    // 180 half-degrees turns the 40 x 20 quad about (100, 100) so that its long side runs down the
    // screen. A tolerance of one pixel absorbs the table rounding.
    const float turnedY[4] = {120, 80, 80, 120};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(d[2].x[i], turnedX[i], 1) << i;
        EXPECT_NEAR(d[2].y[i], turnedY[i], 1) << i;
    }
}

TEST_F(WorldDrawingTest, RibbonsRunAlongTheHistoryOldestFirst)
{
    ShotRecord shot = {};
    for (int i = 0; i < ShotHistoryLength; i++) {
        // Entry 15 sits at x 140. The ribbon's 16 segments run from there to the shot's own x of
        // 300, 10 pixels per step.
        shot.xHistory[i] = (int16_t)(300 - 10 * (i + 1));   // newest first
        shot.yHistory[i] = 200;
        shot.angleHistory[i] = 0;
    }
    shot.x = 300;
    shot.y = 200;
    CameraX = 100;
    CameraY = 50;
    // The 3 moves the ribbon down by 3 pixels. The 6 is the half-width, so each edge lies 6 above
    // or below the path.
    DrawTrailRibbon16(shot, 3, 6, image);
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].operation, TraceDrawTexturedTriangles);
    std::vector<TracedVertex> v = Vertices(0);
    ASSERT_EQ(v.size(), 16u * 6);
    for (int k = 0; k < 16; k++) {
        const TracedVertex* t = &v[k * 6];
        // Segment k joins world x 140 + 10 k and the next point. The camera's 100 is then taken
        // off.
        float ax = 140 + 10 * k - 100, bx = ax + 10;
        // (A1, B1, A2) and (B2, A2, B1): side 1 is a quarter turn up from the heading, v 0.
        const float xs[6] = {ax, bx, ax, bx, ax, bx};
        const float ys[6] = {-6, -6, 6, 6, 6, -6};
        // The texture is laid once along the ribbon: segment k covers u from k / 16 to (k + 1) /
        // 16.
        const float us[6] = {k / 16.0f, (k + 1) / 16.0f, k / 16.0f, (k + 1) / 16.0f, k / 16.0f, (k + 1) / 16.0f};
        const float vs[6] = {0, 0, 1, 1, 1, 0};
        for (int i = 0; i < 6; i++) {
            EXPECT_NEAR(t[i].x, xs[i], 1e-3) << "segment " << k << " vertex " << i;
            EXPECT_NEAR(t[i].y, 200 + 3 - 50 + ys[i], 1e-3) << "segment " << k << " vertex " << i;
            EXPECT_FLOAT_EQ(t[i].u, us[i]);
            EXPECT_FLOAT_EQ(t[i].v, vs[i]);
            EXPECT_EQ(t[i].a, 255);
        }
    }
}

TEST_F(WorldDrawingTest, OrbRibbonTakesEveryFourthTrailEntry)
{
    PickupOrbRecord orb = {};
    for (int i = 0; i < OrbTrailLength; i++) {
        // Trail entry i sits at x 500 - i. Sampling every fourth entry from 63 gives x 437, 441,
        // and so on.
        orb.trailX[i] = 500 - (float)i;   // newest first
        orb.trailY[i] = 100;
        orb.trailAngle[i] = 0;
    }
    orb.x = 501;
    orb.y = 100;
    DrawTrailRibbonByHistory(orb, 0, image);
    std::vector<TracedVertex> v = Vertices(0);
    ASSERT_EQ(v.size(), 16u * 6);
    // Entries 63, 59, ..., 3, then the orb itself; 8 px either side.
    for (int k = 0; k < 15; k++) EXPECT_FLOAT_EQ(v[k * 6].x, 500 - (63 - 4 * k)) << k;
    // The last segment ends at the orb's current position, not at a trail entry.
    EXPECT_FLOAT_EQ(v[15 * 6 + 1].x, 501);
    // Side 1 of each segment lies 8 above the path (92) and side 2 lies 8 below it (108).
    EXPECT_FLOAT_EQ(v[0].y, 92);
    EXPECT_FLOAT_EQ(v[2].y, 108);
}

TEST_F(WorldDrawingTest, TriangleFanWalksTheSampledChainAndScrollsItsTexture)
{
    TrailPoints points = {};
    for (int i = 0; i < TrailPointCapacity; i++) {
        points.x[i] = 100 + 20 * (float)i;
        points.y[i] = 300;
        points.angle[i] = 180;   // heading up: the edges lie left and right
    }
    DrawTriangleFan(points, 0, 5, 8, image, 250);
    std::vector<TracedVertex> v = Vertices(0);
    // Each segment is two triangles, so four segments give 24 vertices.
    ASSERT_EQ(v.size(), 4u * 6);
    // Entry 4 (the head) first, down to entry 0.
    EXPECT_NEAR(v[0].x, 180 - 5, 1e-3);
    EXPECT_NEAR(v[1].x, 160 - 5, 1e-3);
    EXPECT_FLOAT_EQ(v[0].u, 0.25f);
    EXPECT_FLOAT_EQ(v[1].u, 0.25f + 0.25f);
    DrawTriangleFan(points, 0, 5, 1000, image, 0);   // more than the buffer holds: 63 segments
    EXPECT_EQ(Vertices(1).size(), 63u * 6);
}

TEST_F(WorldDrawingTest, JitterOfTwoOrThreeMovesEveryPointByMinusOne)
{
    // The shake is drawn from the frame count, so fixing it makes the jittered strip repeatable.
    RealFrameCount = 1234;
    DrawJitterStrip(400, 225, 100, 60, 30, 0.5f, image, 0, 0);
    std::vector<TracedVertex> clean = Vertices(0);
    // 36 segments of six vertices, closing into a ring.
    ASSERT_EQ(clean.size(), 216u);
    // A ring point lies on the circle, squeezed vertically.
    EXPECT_NEAR(clean[0].x, 400 + 60 * CosTable[30], 1e-3);
    // The angle of 30 indexes the half-degree tables. The 0.5 halves the vertical radius.
    EXPECT_NEAR(clean[0].y, 225 + 60 * 0.5f * NegSinTable[30], 1e-3);
    EXPECT_FLOAT_EQ(clean[0].v, 0);
    EXPECT_FLOAT_EQ(clean[2].v, 1);
    struct Case {
        int jitter;
        float lowest, highest;
    } cases[] = {{1, 0, 0}, {2, -1, -1}, {3, -1, -1}, {4, -2, 0}, {9, -4, 2}};
    for (const Case& c : cases) {
        Restart();
        DrawJitterStrip(400, 225, 100, 60, 30, 0.5f, image, 0, c.jitter);
        std::vector<TracedVertex> v = Vertices(0);
        ASSERT_EQ(v.size(), clean.size());
        for (size_t i = 0; i < v.size(); i++) {
            float dx = v[i].x - clean[i].x, dy = v[i].y - clean[i].y;
            EXPECT_GE(dx, c.lowest - 1e-3) << "jitter " << c.jitter;
            EXPECT_LE(dx, c.highest + 1e-3) << "jitter " << c.jitter;
            EXPECT_GE(dy, c.lowest - 1e-3) << "jitter " << c.jitter;
            EXPECT_LE(dy, c.highest + 1e-3) << "jitter " << c.jitter;
            // Every offset is a whole pixel, whatever the jitter.
            EXPECT_NEAR(dx, std::round(dx), 1e-3);
        }
    }
    // The ring closes: the last segment's second edge is the first segment's first.
    EXPECT_NEAR(clean[215 - 4].x, clean[0].x, 1e-3);
}

TEST_F(WorldDrawingTest, RectangularWarpGridDisplacesItsVerticesByKind)
{
    int target = CreateRenderTarget(800, 450, 0);
    int tw, th;
    ASSERT_EQ(GetImageTextureSize(target, &tw, &th), 0);
    // Waves read the table at 8 x G_TIME, so 20 gives index 160, and wave is NegSinTable[160].
    G_TIME = 20;   // 8 t = 160
    const float wave = NegSinTable[160];
    // Vertices are stored column by column: column c, row r is at r + 24 c.
    auto at = [](int c, int r) { return r + 24 * c; };
    for (int kind = 0; kind <= 9; kind++) {
        for (float amount : {0.0f, 5.0f}) {
            Restart();
            DrawWarpGrid24(400, 225, 800, 460, kind, amount, target);
            std::vector<DrawTraceEntry> d = Draws();
            ASSERT_EQ(d.size(), 1u);
            EXPECT_EQ(d[0].operation, TraceDrawPrimitivesIndexed);
            EXPECT_EQ(d[0].transparent, 0);
            EXPECT_EQ(d[0].sampling, SamplingBilinear);
            std::vector<TracedVertex> v = Vertices(0);
            // 32 columns by 24 rows.
            ASSERT_EQ(v.size(), 768u);
            for (int c = 0; c < 32; c++)
                for (int r = 0; r < 24; r++) {
                    const TracedVertex& p = v[at(c, r)];
                    // The undisplaced grid spans 800 x 460 about (400, 225): x runs 0 to 800 in 31
                    // steps and y runs -5 to 455 in steps of 20.
                    float x = 400 - 400 + c * 800 / 31.0f, y = 225 - 230 + r * 460 / 23.0f;
                    float cc = (float)(c - 16), rr = (float)(r - 12);
                    float dx = 0, dy = 0;
                    if (amount > 0 && kind == 4) dx = amount * NegSinTable[90 * c % 720] * wave;
                    if (amount > 0 && kind == 5) dy = amount * NegSinTable[180 * r % 720] * wave;
                    // For example, with amount 5 at column 20 and row 14 (cc 4, rr 2): kinds 6 and
                    // 8 move x by 0.02 x 5 x 4 x 4 = 1.6, and kinds 6 to 8 move y by 0.02 x 5 x 16
                    // x 2 = 3.2.
                    if (amount > 0 && (kind == 6 || kind == 8)) dx = 0.02f * amount * rr * rr * cc;
                    if (amount > 0 && kind >= 6 && kind <= 8) dy = 0.02f * amount * cc * cc * rr;
                    // The texture coordinates always stay at the undisplaced position, so only the
                    // mesh moves.
                    EXPECT_NEAR(p.u, x / tw, 1e-4);
                    EXPECT_NEAR(p.v, y / th, 1e-4);
                    // Kinds 1 to 3 shake x by a bounded random amount; their y is not checked.
                    if (amount > 0 && kind >= 1 && kind <= 3) {
                        EXPECT_GE(p.x - x, -2.51f);   // e 5: remainder 0..4 less 2
                        EXPECT_LE(p.x - x, 2.01f);
                        continue;
                    }
                    ASSERT_NEAR(p.x, x + dx, 1e-2) << "kind " << kind << " column " << c << " row " << r;
                    ASSERT_NEAR(p.y, y + dy, 1e-2) << "kind " << kind << " column " << c << " row " << r;
                }
        }
    }
}

TEST_F(WorldDrawingTest, PolarWarpGridPullsTheRingInAndMeetsTheCoreAtTheInnerRadius)
{
    int target = CreateRenderTarget(800, 450, 0);
    int tw, th;
    ASSERT_EQ(GetImageTextureSize(target, &tw, &th), 0);
    // Inner radius 70, outer radius 140, pulled by 21, with no jitter. The ring and the core are
    // drawn as two indexed meshes.
    DrawWarpGrid8(300, 200, 70, 140, 21, target, 0);
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].operation, TraceDrawPrimitivesIndexed);
    std::vector<TracedVertex> ring = Vertices(0), core = Vertices(1);
    ASSERT_EQ(ring.size(), 256u);
    // 32 sectors of 8 points each.
    ASSERT_EQ(core.size(), 256u);
    // Sector 0 points right: ring i at 140 - 10 i, sampled 3 i further out.
    for (int i = 0; i < 8; i++) {
        EXPECT_NEAR(ring[i].x, 300 + 140 - 10 * i, 1e-3);
        // The ring steps in by 10 per point and samples 3 per point further out. At point 7 it
        // sits at radius 70 and samples at 91, so the pull reaches 21 at the inner edge.
        EXPECT_NEAR(ring[i].u, (300 + 140 - 10 * i + 3 * i) / (float)tw, 1e-5);
    }
    EXPECT_NEAR(core[0].x, 300 + 70, 1e-3);
    // The core's outer point samples where the ring's inner point does, so the two meshes meet
    // without a seam.
    EXPECT_NEAR(core[0].u, ring[7].u, 1e-5);
    EXPECT_NEAR(core[7].x, 300, 1e-3);
    EXPECT_NEAR(core[7].u, 300.0f / tw, 1e-5);
    // Sector 8 points up (180 half-degrees).
    EXPECT_NEAR(ring[64].x, 300, 1e-3);
    EXPECT_NEAR(ring[64].y, 200 - 140, 1e-3);
    Restart();
    DrawWarpGrid8(300, 200, 70, 140, 21, target, 2);   // e 2: every core vertex moves by -1 or 0
    std::vector<TracedVertex> shaken = Vertices(1);
    for (size_t i = 0; i < shaken.size(); i++) {
        float dx = shaken[i].x - core[i].x;
        EXPECT_TRUE(std::fabs(dx + 1) < 1e-3 || std::fabs(dx) < 1e-3) << i;
    }
}

TEST_F(WorldDrawingTest, ProjectedQuadsFadeWithDepthAndFollowTheCamera)
{
    CameraX = 100;
    CameraY = 50;
    struct Case {
        float depth;
        int alpha;
    } cases[] = {{0, 255}, {100, 255}, {150, 155}, {227, 1}, {227.5f, 0}, {400, 0}, {-50, 255}};
    for (const Case& c : cases) {
        ProjectedQuad quad = {{-10, 10, -10, 10}, {-10, -10, 10, 10}, {c.depth, c.depth, c.depth, c.depth}};
        Restart();
        DrawProjectedQuad(500, 300, 4, quad, 0, image, 1, 0, 0, 0, 0, 0);
        std::vector<TracedVertex> v = Vertices(0);
        ASSERT_EQ(v.size(), 4u);
        for (const TracedVertex& p : v) EXPECT_EQ(p.a, c.alpha) << "depth " << c.depth;
    }
    Restart();
    DrawProjectedSquare(500, 300, 4, 20, 0, 0, 0, 0, 0, image);
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].operation, TraceDrawTrianglesIndexed3D);
    std::vector<TracedVertex> v = Vertices(0);
    // World point minus the camera, y turned upward, the shake moving it down the screen.
    const float xs[4] = {380, 420, 380, 420};
    // For example, corner 0 has world y 300 - 20 = 280, which lands at 50 + 450 - 280 - 4 = 216.
    const float ys[4] = {50 + 450 - 280 - 4, 50 + 450 - 280 - 4, 50 + 450 - 320 - 4, 50 + 450 - 320 - 4};
    const float us[4] = {0, 1, 0, 1}, vs[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(v[i].x, xs[i], 1e-3);
        EXPECT_NEAR(v[i].y, ys[i], 1e-3);
        EXPECT_FLOAT_EQ(v[i].u, us[i]);
        EXPECT_FLOAT_EQ(v[i].v, vs[i]);
    }
}

TEST_F(WorldDrawingTest, ProjectedQuadsTurnSpinAndTiltAsTheirAnglesSay)
{
    struct Case {
        int a, b, c;
        // Angles are in half-degrees, so 180 is a quarter turn.
        float x[4], y[4], z[4];   // corners of a 20 x 20 square about (400, 225), before the camera
    } cases[] = {
        {0, 0, 0, {390, 410, 390, 410}, {235, 235, 215, 215}, {0, 0, 0, 0}},
        // A and C turn within the screen (a quarter turn: top-left goes to the top-right).
        {180, 0, 0, {410, 410, 390, 390}, {235, 215, 235, 215}, {0, 0, 0, 0}},
        {0, 0, 180, {410, 410, 390, 390}, {235, 215, 235, 215}, {0, 0, 0, 0}},
        // B turns about the vertical axis: the left edge goes back, the right edge comes forward.
        {0, 180, 0, {400, 400, 400, 400}, {235, 235, 215, 215}, {10, -10, 10, -10}},
    };
    for (const Case& c : cases) {
        Restart();
        DrawProjectedSquare(400, 225, 0, 10, c.a, c.b, c.c, 0, 0, image);
        std::vector<TracedVertex> v = Vertices(0);
        ASSERT_EQ(v.size(), 4u);
        for (int i = 0; i < 4; i++) {
            EXPECT_NEAR(v[i].x, c.x[i], 1e-3) << c.a << " " << c.b << " " << c.c << " corner " << i;
            EXPECT_NEAR(v[i].y, c.y[i], 1e-3) << c.a << " " << c.b << " " << c.c << " corner " << i;
            EXPECT_NEAR(v[i].z, c.z[i], 1e-3) << c.a << " " << c.b << " " << c.c << " corner " << i;
        }
    }
    // A wide rectangle repeats its texture from the scroll offset.
    ImageCell wide = {image.handle, 64, 32};
    Restart();
    // The half-width of 80 makes the rectangle 160 wide, so u runs 160 / 64 = 2.5 image widths
    // past its start.
    DrawProjectedRect(400, 225, 0, 80, 10, 0, 0, 0, 0, 1, 500, wide);
    std::vector<TracedVertex> v = Vertices(0);
    EXPECT_FLOAT_EQ(v[0].u, 0.5f);
    EXPECT_FLOAT_EQ(v[1].u, 0.5f + 160.0f / 64);
    EXPECT_FLOAT_EQ(v[2].u, 0.5f);
}

TEST_F(WorldDrawingTest, TiledQuadsAreFlatOrthographicCopiesAcrossTheScreen)
{
    CameraX = 1000.7f;
    CameraY = 100;
    ImageCell layer = {CreateImage(300, 40, 1), 300, 40};
    // The factor of 0.5 puts the start at trunc(0.5 x 1000.7 - 1000.7) = -500 before the wrap by
    // 300.
    DrawTiledParallaxQuads(layer, 60, 2, 0.5f, 0.25f, 0);
    std::vector<DrawTraceEntry> d = Draws();
    ASSERT_EQ(d.size(), 4u);   // 800 / 300 + 2
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(d[i].operation, TraceDrawTrianglesIndexed3D);
        std::vector<TracedVertex> v = Vertices(i);
        ASSERT_EQ(v.size(), 4u);
        // Centred on 512 + 300 i + (-500 % 300), not turned and not moved by the camera again.
        float cx = 512 + 300 * i - 200;
        EXPECT_FLOAT_EQ(v[0].x, cx - 150);
        EXPECT_FLOAT_EQ(v[3].x, cx + 150);
        // Layer y 60, plus a quarter of CameraY (25), less CameraY and the 20 half-height, turned
        // upward from 450. The 2 is then taken off.
        EXPECT_FLOAT_EQ(v[0].y, 450 - (60 + 25 - 100 - 20) - 2);
        EXPECT_FLOAT_EQ(v[0].z, 0);
    }
    // Through the orthographic camera one unit is one pixel, whatever the depth.
    EXPECT_NEAR(d[0].x[0], 512 - 200 - 150, 0.01);
    EXPECT_NEAR(d[0].y[0], 60 + 25 - 100 - 20 + 2, 0.01);
    // The perspective camera is back afterwards: off the centre a point at depth 0 lands nearer it.
    Restart();
    // With half-width 150 at x 312, the left edge is at 162 in world units. Under perspective it
    // is drawn closer to the centre than it would be flat.
    DrawProjectedRect(312, 225, 0, 150, 20, 0, 0, 0, 0, 0, 0, layer);
    d = Draws();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_GT(d[0].x[0], 162 + 3);
}

}  // namespace
