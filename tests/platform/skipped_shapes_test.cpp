// Tests of game logic skip putting together the shapes that are never rasterised
// (TestSkipRasterizing(2)): their draws are traced as ever, and the kit comes out of those frames
// as it comes out of frames skipped only at the rasteriser, so the frames drawn after them are
// the same pixels.
#include <cstring>
#include <vector>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/platform/graphics_fixture.h"

namespace {
struct SkippedShapesTest : GraphicsTest {
    void TearDown() override
    {
        TestSkipRasterizing(0);
        GraphicsTest::TearDown();
    }
};

// The kit's live textures: pictures, targets and the copies it keeps for itself.
int LiveTextures()
{
    int live = 0;
    for (int i = 0; i < KitTextureSlots(); i++) live += KitTextureAt(i) != nullptr;
    return live;
}

// A frame with a draw of every kind that reaches the batcher, a target drawn into itself among them.
void DrawBusyFrame(int picture, int target)
{
    static const KitVertex2D fan[4] = {{10, 10, 255, 255, 255, 255, 0, 0}, {60, 12, 255, 0, 0, 200, 1, 0},
                                       {62, 70, 0, 255, 0, 255, 1, 1}, {8, 66, 0, 0, 255, 128, 0, 1}};
    static const unsigned short indices[6] = {0, 1, 2, 0, 2, 3};
    SetRenderTarget(target);
    SetBlendMode(BlendAlpha, 200);
    DrawImage(5, 5, picture, 1);
    DrawImageRotated(90, 60, 2.5, 0.7, picture, 1, 1);
    SetBlendMode(BlendAdd, 255);
    DrawRectangle(20, 80, 120, 110, MakeColor(40, 90, 160), 1);
    DrawCircleShape(100, 40, 25, MakeColor(200, 60, 30), 0);
    DrawPrimitivesIndexed(fan, 4, indices, 6, picture, 1);
    DrawTextEdged(30, 100, "Aあ", MakeColor(255, 255, 255));
    SetBlendMode(BlendAlpha, 128);
    DrawImageRotated(80, 60, 0.5, 0.2, target, 0, 0);
    SetRenderTarget(BackBufferTarget);
}
}   // namespace

TEST_F(SkippedShapesTest, SkippedFramesAreTracedAndLeaveTheKitAsTheRasteriserSkipDoes)
{
    struct Run {
        std::vector<DrawTraceEntry> trace;
        int textures;
        std::vector<uint8_t> drawnAfter;
    } runs[2];
    for (int level = 1; level <= 2; level++) {
        SCOPED_TRACE(level);
        Run& run = runs[level - 1];
        ShutdownKit();
        ASSERT_EQ(InitializeKit(), 0);
        int picture = LoadQuadrants(16);
        int target = CreateRenderTarget(160, 120, 1);
        ASSERT_GE(picture, 0);
        ASSERT_GE(target, 0);
        TestSkipRasterizing(level);
        TestTraceDraws(1);
        for (int frame = 0; frame < 3; frame++) DrawBusyFrame(picture, target);
        // Handles differ from one start of the kit to the next: the trace names the two by their part.
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            DrawTraceEntry e = *TestTracedDraw(i);
            for (int* handle : {&e.image, &e.target}) {
                if (*handle == picture) *handle = -10;
                if (*handle == target) *handle = -11;
            }
            run.trace.push_back(e);
        }
        TestTraceDraws(0);
        // The copy a target drawn into itself reads is a texture the kit keeps: made either way.
        run.textures = LiveTextures();
        TestSkipRasterizing(0);
        DrawBusyFrame(picture, target);
        run.drawnAfter = ReadAll(target, 160, 120).rgba;
    }
    ASSERT_EQ(runs[0].trace.size(), runs[1].trace.size());
    EXPECT_FALSE(runs[1].trace.empty());
    for (size_t i = 0; i < runs[0].trace.size(); i++)
        EXPECT_EQ(memcmp(&runs[0].trace[i], &runs[1].trace[i], sizeof(DrawTraceEntry)), 0) << "draw " << i;
    EXPECT_EQ(runs[0].textures, runs[1].textures);
    EXPECT_TRUE(runs[0].drawnAfter == runs[1].drawnAfter);
}
