#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/handles.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {

// Every draw, the size query and the delete against one handle; all must refuse it quietly.
void ExpectRefused(int handle)
{
    const KitVertex2D v[3] = {{0, 0, 255, 255, 255, 255, 0, 0}, {4, 0, 255, 255, 255, 255, 1, 0},
                              {0, 4, 255, 255, 255, 255, 0, 1}};
    const unsigned short indices[3] = {0, 1, 2};
    EXPECT_EQ(DrawImage(0, 0, handle, 1), -1);
    EXPECT_EQ(DrawImageF(0, 0, handle, 1), -1);
    EXPECT_EQ(DrawImageMirrored(0, 0, handle, 1), -1);
    EXPECT_EQ(DrawImagePart(0, 0, 0, 0, 2, 2, handle, 1), -1);
    EXPECT_EQ(DrawImagePartF(0, 0, 0, 0, 2, 2, handle, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 4, 4, handle, 1), -1);
    EXPECT_EQ(DrawImagePartStretched(0, 0, 4, 4, 0, 0, 2, 2, handle, 1), -1);
    EXPECT_EQ(DrawImageRotated(2, 2, 1.0, 0.5, handle, 1, 0), -1);
    EXPECT_EQ(DrawImageRotatedF(2, 2, 1.0, 0.5, handle, 1, 1), -1);
    EXPECT_EQ(DrawImagePivoted(2, 2, 1, 1, 1.0, 0.5, handle, 1, 0), -1);
    EXPECT_EQ(DrawImagePivotedF(2, 2, 1, 1, 1.0, 0.5, handle, 1, 0), -1);
    EXPECT_EQ(DrawImageWarped(0, 0, 4, 0, 4, 4, 0, 4, handle, 1), -1);
    EXPECT_EQ(DrawImageWarpedF(0, 0, 4, 0, 4, 4, 0, 4, handle, 1), -1);
    EXPECT_EQ(DrawTexturedTriangles(v, 1, handle, 1), -1);
    EXPECT_EQ(DrawPrimitivesIndexed(v, 3, indices, 3, handle, 1), -1);
    int w = 7, h = 7;
    EXPECT_EQ(GetImageSize(handle, &w, &h), -1);
    EXPECT_EQ(w, 7);
    EXPECT_EQ(GetImageTextureSize(handle, &w, &h), -1);
    EXPECT_EQ(CaptureRenderTarget(0, 0, 4, 4, handle), -1);
    EXPECT_EQ(DeleteImage(handle), -1);
    EXPECT_EQ(TestCountTracedDraws(), 0);
}

TEST_F(GraphicsTest, BadHandlesDrawNothingAndDeleteNothing)
{
    int target = MakeFilledTarget(8, 8, 0, 5, 6, 7);
    int deleted = CreateImage(4, 4, 0);
    DeleteImage(deleted);
    ASSERT_TRUE(WriteFileBytes(root + "/probe.dat", {1, 2, 3}));
    FileStream foreign = OsFileOpen((root + "/probe.dat").c_str(), nullptr, 0, 0);
    ASSERT_NE(foreign, 0u);
    // An image handle whose check value is off by one: the slot of a live image, another generation.
    int live = CreateImage(4, 4, 0);
    int wrongCheck = live ^ (1 << 17);
    const struct {
        const char* name;
        int handle;
    } cases[] = {{"zero", 0}, {"minus one", -1}, {"deleted", deleted}, {"foreign", (int)foreign},
                 {"wrong check", wrongCheck}, {"back buffer selector", BackBufferTarget}};
    SetRenderTarget(target);
    TestTraceDraws(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRefused(c.handle);
    }
    EXPECT_PIXEL_NEAR(Pixel(target, 3, 3), 5, 6, 7, 255, 0);
    EXPECT_EQ(GetImageSize(live, nullptr, nullptr), 0);   // the live neighbour was not touched
    OsFileClose(foreign);
}

TEST_F(GraphicsTest, StaleHandlesStayRefusedAfterManyLoadsAndDeletes)
{
    int first = CreateImage(2, 2, 0);
    DeleteImage(first);
    for (int i = 0; i < 3000; i++) {
        int image = CreateImage(2, 2, 0);
        ASSERT_GT(image, 0);
        ASSERT_NE(image, first);
        DeleteImage(image);
    }
    EXPECT_EQ(DrawImage(0, 0, first, 0), -1);
    EXPECT_EQ(DeleteImage(first), -1);
}

// The quit scene deletes everything and draws on with the handles it kept.
TEST_F(GraphicsTest, AfterDeleteAllImagesDrawsWithOldHandlesDoNothing)
{
    int texturesAtStart = CountKitTextures();
    int image = LoadQuadrants(4);
    int tiles[4];
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(MakeSolidPicture(4, 4, 9, 9, 9, 255))));
    ASSERT_EQ(LoadImageTiles("sheet.dat", 4, 2, 2, 2, 2, tiles), 0);
    DeleteImage(tiles[1]);
    int target = MakeFilledTarget(8, 8, 0, 1, 1, 1);
    DeleteAllImages();
    EXPECT_EQ(GetRenderTarget(), BackBufferTarget);
    EXPECT_EQ(SetRenderTarget(target), -1);
    TestTraceDraws(1);
    EXPECT_EQ(DrawImageRotated(400, 225, 1.0, 0.0, image, 1, 0), -1);
    EXPECT_EQ(DrawImageRotated(400, 225, 1.0, 0.0, target, 1, 0), -1);
    EXPECT_EQ(TestCountTracedDraws(), 0);
    EXPECT_EQ(DeleteImage(image), -1);
    EXPECT_EQ(CountHandles(HandleTypeImage), 0);
    EXPECT_EQ(CountKitTextures(), texturesAtStart);   // the sheet's texture went with its last tile
    // Drawing goes on into the back buffer, and new images work.
    EXPECT_EQ(DrawRectangle(0, 0, 10, 10, MakeColor(255, 0, 0), 1), 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 5, 5), 255, 0, 0, 255, 0);
    EXPECT_GT(CreateImage(4, 4, 0), 0);
    DeleteAllSoftImages();
    DeleteAllMasks();
}

TEST_F(GraphicsTest, TraceRecordsEachDrawWithItsState)
{
    int image = LoadQuadrants(4);
    int target = MakeFilledTarget(32, 32, 0, 0, 0, 0);
    TestTraceDraws(1);
    SetBlendMode(BlendAdd, 300);
    SetDrawTint(255, 160, 160);
    SetSamplingMode(SamplingBilinear);
    SetClipRect(0, 0, 16, 20);
    DrawImageRotated(10, 12, 1.5, 0.25, image, 1, 1);
    SetDrawTint(255, 255, 255);
    SetBlendMode(BlendSubtract, 40);
    DrawRectangle(1, 2, 3, 4, MakeColor(1, 2, 3), 0);
    ASSERT_EQ(TestCountTracedDraws(), 2);
    const DrawTraceEntry* e = TestTracedDraw(0);
    EXPECT_EQ(e->operation, TraceDrawImageRotated);
    EXPECT_EQ(e->target, target);
    EXPECT_EQ(e->image, image);
    EXPECT_EQ(e->x[0], 10);
    EXPECT_EQ(e->y[0], 12);
    EXPECT_EQ(e->scale, 1.5);
    EXPECT_EQ(e->angle, 0.25);
    EXPECT_EQ(e->mirror, 1);
    EXPECT_EQ(e->transparent, 1);
    EXPECT_EQ(e->blendMode, BlendAdd);
    EXPECT_EQ(e->blendParameter, 255);
    EXPECT_EQ(e->tintGreen, 160);
    EXPECT_EQ(e->sampling, SamplingBilinear);
    EXPECT_EQ(e->clipY2, 20);
    e = TestTracedDraw(1);
    EXPECT_EQ(e->operation, TraceDrawRectangle);
    EXPECT_EQ(e->color, MakeColor(1, 2, 3));
    EXPECT_EQ(e->filled, 0);
    EXPECT_EQ(e->blendMode, BlendSubtract);
    EXPECT_EQ(e->blendParameter, 40);
    EXPECT_EQ(TestTracedDraw(2), nullptr);
    TestTraceDraws(0);
    DrawImage(0, 0, image, 1);
    EXPECT_EQ(TestCountTracedDraws(), 2);
}

// Sprites of one sheet under one state go out as one call; a change of state splits the batch,
// and the order of the draws is kept across batches.
TEST_F(GraphicsTest, BatcherMergesEqualStateAndKeepsOrder)
{
    Picture sheet = MakeSolidPicture(8, 2, 255, 0, 0, 255);
    for (int x = 4; x < 8; x++)
        for (int y = 0; y < 2; y++) {
            sheet.At(x, y)[0] = 0;
            sheet.At(x, y)[2] = 255;
        }
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(sheet)));
    int tiles[2];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, 4, 2, tiles), 0);
    int other = LoadQuadrants(4);
    int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    Pixel(target, 0, 0);   // flushes what came before
    int before = TestCountDrawCalls();
    SetBlendMode(BlendAlpha, 200);
    for (int i = 0; i < 1000; i++) {
        SetDrawTint(255, i % 256, 255);   // tint and parameter ride in the vertices
        SetBlendMode(BlendAlpha, 100 + i % 100);
        DrawImageRotated(i % 60, i / 20, 1.0, i * 0.01, tiles[i % 2], 1, 0);
    }
    Pixel(target, 0, 0);
    EXPECT_EQ(TestCountDrawCalls() - before, 1);

    before = TestCountDrawCalls();
    SetDrawTint(255, 255, 255);
    for (int i = 0; i < 10; i++) {
        SetBlendMode(i % 2 ? BlendAdd : BlendAlpha, 255);
        DrawImage(0, 0, tiles[0], 1);
    }
    Pixel(target, 0, 0);
    EXPECT_EQ(TestCountDrawCalls() - before, 10);

    // Alternating images at one spot: the last drawn shows.
    SetBlendMode(BlendNone, 255);
    DrawImage(40, 40, tiles[0], 1);
    DrawImage(40, 40, other, 1);
    DrawImage(40, 40, tiles[1], 1);
    EXPECT_PIXEL_NEAR(Pixel(target, 41, 41), 0, 0, 255, 255, 0);
}

}  // namespace

// The batcher streams its vertices through a ring of buffer segments (4 of 65,536 vertices):
// frames of single-pixel squares that lap the ring, switching segment in mid-frame, cover every
// pixel in the frame's own colour.
TEST_F(GraphicsTest, BatchesKeepTheirPixelsOverLapsOfTheVertexStream)
{
    int white = LoadPicture("white.dat", EncodePng(MakeSolidPicture(1, 1, 255, 255, 255, 255)));
    int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    SetBlendMode(BlendNone, 255);
    std::vector<KitVertex2D> squares(5000 * 6);
    for (int frame = 0; frame < 10; frame++) {
        uint8_t red = (uint8_t)(frame * 10), green = (uint8_t)(255 - frame * 10);
        for (int i = 0; i < 5000; i++) {
            float x = (float)(i % 4096 % 64), y = (float)(i % 4096 / 64);
            const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 6; k++)
                squares[(size_t)i * 6 + k] = {x + corners[k][0], y + corners[k][1], red, green, 77, 255, 0.5f, 0.5f};
        }
        ASSERT_EQ(DrawTexturedTriangles(squares.data(), 10000, white, 0), 0);
        Picture all = ReadAll(target, 64, 64);
        int wrong = 0;
        for (int i = 0; i < 4096; i++) wrong += all.rgba[(size_t)i * 4] != red || all.rgba[(size_t)i * 4 + 1] != green;
        ASSERT_EQ(wrong, 0) << "frame " << frame;
    }
}

namespace {

// Single-pixel squares over a 64 x 64 target in batches of one state each: batch b covers the
// squares from b x step on, in a colour of its own, as plain-colour quads or as textured triangles
// (which the batcher draws with indices of their own).
struct StreamCase {
    const char* name;
    int batches, squaresPerBatch, step;
    bool triangles;
};
const StreamCase StreamCases[] = {
    // 12 x 1,600 vertices: batches that fit the kit's first storage one by one, not together.
    {"small quad batches past the first storage", 12, 400, 300, false},
    // 8,000 vertices: more than the first storage holds at once.
    {"one quad batch larger than the first storage", 1, 2000, 0, false},
    // 10 x 1,800 vertices and indices each.
    {"small triangle batches past the first storage", 10, 300, 350, true},
    {"one triangle batch larger than the first storage", 1, 1500, 0, true},
};

void DrawStreamCase(const StreamCase& c, int white)
{
    FillRenderTarget(0, 0, 0);
    std::vector<KitVertex2D> squares((size_t)c.squaresPerBatch * 6);
    for (int b = 0; b < c.batches; b++) {
        // Alternate blend modes split the batches; an opaque colour blends to itself in both.
        SetBlendMode(b % 2 ? BlendAlpha : BlendNone, 255);
        uint8_t red = (uint8_t)(20 + b * 19), green = (uint8_t)(240 - b * 17);
        for (int i = 0; i < c.squaresPerBatch; i++) {
            int at = (b * c.step + i) % 4096, x = at % 64, y = at / 64;
            if (!c.triangles) {
                DrawRectangle(x, y, x + 1, y + 1, MakeColor(red, green, 77), 1);
                continue;
            }
            const float corners[6][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 6; k++)
                squares[(size_t)i * 6 + k] = {(float)x + corners[k][0], (float)y + corners[k][1], red, green, 77, 255,
                                              0.5f, 0.5f};
        }
        if (c.triangles) {
            EXPECT_EQ(DrawTexturedTriangles(squares.data(), c.squaresPerBatch * 2, white, 0), 0);
        }
    }
}

}  // namespace

// The kit starts with a small vertex stream and makes the whole ring in the idle warm-up, or when
// a batch does not fit: from a fresh kit, every square shows its last batch's colour.
TEST_F(GraphicsTest, BatchesPastTheKitsFirstStreamStorageLandWhereDrawn)
{
    for (const StreamCase& c : StreamCases) {
        SCOPED_TRACE(c.name);
        ShutdownKit();
        ASSERT_EQ(InitializeKit(), 0);
        int white = LoadPicture("white.dat", EncodePng(MakeSolidPicture(1, 1, 255, 255, 255, 255)));
        int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
        DrawStreamCase(c, white);
        Picture first = ReadAll(target, 64, 64);
        int wrong = 0;
        for (int b = 0; b < c.batches; b++) {
            for (int i = 0; i < c.squaresPerBatch; i++) {
                int at = (b * c.step + i) % 4096, last = b;
                for (int later = b + 1; later < c.batches; later++)
                    if ((at - later * c.step + 4096 * 4) % 4096 < c.squaresPerBatch) last = later;
                if (last != b) continue;
                const uint8_t* pixel = &first.rgba[(size_t)at * 4];
                wrong += pixel[0] != (uint8_t)(20 + b * 19) || pixel[1] != (uint8_t)(240 - b * 17) || pixel[2] != 77;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

namespace {

struct ShapeCase {
    const char* name;
    void (*draw)();
    int x, y;            // a pixel inside the shape
    int outsideX, outsideY;   // a pixel just outside it
    uint8_t r, g, b;
};

// One batch of plain-colour shapes, in this order: quads drawn from the fixed index pattern, then
// shapes of other corner counts between quads, so quads stand both before and after them at
// vertex numbers that are not multiples of four.
const ShapeCase MixedBatch[] = {
    {"first quad", [] { DrawRectangle(0, 0, 8, 8, MakeColor(255, 0, 0), 1); }, 3, 3, 8, 3, 255, 0, 0},
    {"second quad", [] { DrawRectangle(10, 0, 18, 8, MakeColor(0, 255, 0), 1); }, 17, 7, 18, 7, 0, 255, 0},
    {"triangle", [] { DrawTriangleShape(20, 0, 28, 0, 20, 8, MakeColor(0, 0, 255), 1); }, 21, 1, 27, 7, 0, 0, 255},
    {"quad after the triangle", [] { DrawRectangle(30, 0, 38, 8, MakeColor(255, 255, 0), 1); }, 30, 7, 30, 8, 255, 255, 0},
    {"circle", [] { DrawCircleShape(50, 4, 4, MakeColor(0, 255, 255), 1, 1); }, 50, 4, 50, 10, 0, 255, 255},
    {"outline of four quads", [] { DrawRectangle(0, 20, 8, 28, MakeColor(255, 0, 255), 0); }, 0, 27, 1, 26, 255, 0, 255},
    {"quad last", [] { DrawRectangle(20, 20, 28, 28, MakeColor(255, 255, 255), 1); }, 27, 20, 28, 20, 255, 255, 255},
};

}  // namespace

TEST_F(GraphicsTest, QuadsAndOtherShapesInOneBatchEachLandWhereDrawn)
{
    int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    Pixel(target, 0, 0);
    SetBlendMode(BlendNone, 255);
    // Every prefix of the sequence as its own batch: the quads-only batches and each mixed one.
    for (size_t count = 1; count <= sizeof MixedBatch / sizeof MixedBatch[0]; count++) {
        SCOPED_TRACE(testing::Message() << "first " << count << " shapes");
        FillRenderTarget(0, 0, 0);
        int before = TestCountDrawCalls();
        for (size_t i = 0; i < count; i++) MixedBatch[i].draw();
        Picture all = ReadAll(target, 64, 64);
        EXPECT_EQ(TestCountDrawCalls() - before, 1);
        for (size_t i = 0; i < count; i++) {
            const ShapeCase& c = MixedBatch[i];
            SCOPED_TRACE(c.name);
            const uint8_t* in = all.At(c.x, c.y);
            EXPECT_EQ(in[0], c.r);
            EXPECT_EQ(in[1], c.g);
            EXPECT_EQ(in[2], c.b);
            const uint8_t* out = all.At(c.outsideX, c.outsideY);
            EXPECT_EQ(out[0] | out[1] | out[2], 0);
        }
    }
}

// Batches of quads alone take their indices from the pattern at the start of the index buffer:
// frames of single-pixel boxes that lap the vertex ring cover every pixel in the frame's colour.
TEST_F(GraphicsTest, QuadBatchesKeepTheirPixelsOverLapsOfTheVertexStream)
{
    int target = MakeFilledTarget(64, 64, 0, 0, 0, 0);
    SetBlendMode(BlendNone, 255);
    for (int frame = 0; frame < 5; frame++) {
        uint8_t red = (uint8_t)(frame * 10), green = (uint8_t)(255 - frame * 10);
        for (int i = 0; i < 20000; i++) {
            int x = i % 4096 % 64, y = i % 4096 / 64;
            DrawRectangle(x, y, x + 1, y + 1, MakeColor(red, green, 77), 1);
        }
        Picture all = ReadAll(target, 64, 64);
        int wrong = 0;
        for (int i = 0; i < 4096; i++) wrong += all.rgba[(size_t)i * 4] != red || all.rgba[(size_t)i * 4 + 1] != green;
        ASSERT_EQ(wrong, 0) << "frame " << frame;
    }
}
