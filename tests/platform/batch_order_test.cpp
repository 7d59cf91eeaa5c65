// A draw may reach the GPU before draws the game made earlier, in the batch of its own state,
// only where the draws it passes cannot change what it changes. Each case draws the same frame
// batched in the game's order and batched freely, and the bytes must match, alpha included.
#include <functional>
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {

enum { TargetWidth = 200, TargetHeight = 120, SpriteSize = 24 };

// A bright, uneven picture whose alpha falls off round a disc: sums of a few of them saturate.
Picture MakeSprite(int seed)
{
    Picture p = MakeSolidPicture(SpriteSize, SpriteSize, 0, 0, 0, 0);
    for (int y = 0; y < SpriteSize; y++)
        for (int x = 0; x < SpriteSize; x++) {
            uint8_t* q = p.At(x, y);
            for (int c = 0; c < 3; c++) q[c] = (uint8_t)(90 + (x * 29 + y * 17 + c * 71 + seed * 45) % 166);
            int dx = x * 2 + 1 - SpriteSize, dy = y * 2 + 1 - SpriteSize;
            int d = dx * dx + dy * dy;
            q[3] = (uint8_t)(d < 300 ? 255 - d / 2 : d < 530 ? 97 : 0);
        }
    return p;
}

struct BatchOrderTest : GraphicsTest {
    // Two glows, then two squares of one colour each, alpha 200 throughout.
    int sprites[4] = {-1, -1, -1, -1};

    void SetUp() override
    {
        GraphicsTest::SetUp();
        for (int i = 0; i < 2; i++) sprites[i] = LoadPicture(i ? "b.png" : "a.png", EncodePng(MakeSprite(i)));
        sprites[2] = LoadPicture("c.png", EncodePng(MakeSolidPicture(SpriteSize, SpriteSize, 250, 40, 90, 200)));
        sprites[3] = LoadPicture("d.png", EncodePng(MakeSolidPicture(SpriteSize, SpriteSize, 30, 220, 160, 200)));
    }
    void TearDown() override
    {
        TestBatchInOrder(0);
        GraphicsTest::TearDown();
    }

    struct Frame {
        Picture picture;
        int calls;
    };

    // What the draws leave on a busy target, and the GPU calls they took.
    Frame Drawn(int inOrder, int alpha, const std::function<void()>& draw)
    {
        int target = MakeBusyTarget(TargetWidth, TargetHeight, alpha);
        TestBatchInOrder(inOrder);
        SetSamplingMode(SamplingBilinear);
        int before = TestCountDrawCalls();
        draw();
        FlushBatch();
        int calls = TestCountDrawCalls() - before;
        TestBatchInOrder(0);
        SetBlendMode(BlendNone, 255);
        SetDrawTint(255, 255, 255);
        SetClipRect(0, 0, TargetWidth, TargetHeight);
        Frame frame = {ReadAll(target, TargetWidth, TargetHeight), calls};
        DeleteImage(target);
        return frame;
    }
};

// The draws of a frame, and the calls they may take at most once batched freely (0: no bound,
// where they must keep the game's order).
struct OrderCase {
    const char* name;
    int alpha;   // drawn into a target with alpha
    int mostCalls;
    std::function<void(const int* sprites)> draw;
};

// Two pictures in turn, each sprite over the one before it, strengths below 255 and tints that
// push the sums past 255 (adding) or below 0 (taking away); turned and scaled when turned.
void OverlappingInTurn(const int* sprites, int mode, int turned = 0)
{
    for (int i = 0; i < 40; i++) {
        SetBlendMode(mode, 60 + i * 37 % 190);
        SetDrawTint(255 - i * 11 % 80, 200 + i % 56, 255);
        float x = 30.5f + (float)(i * 7 % 60), y = 25.25f + (float)(i * 5 % 40);
        if (turned)
            DrawImageRotatedF(x, y, 1.0 + i % 3 * 0.4, i * 0.3, sprites[i % 2], 1, i % 3 == 0);
        else if (i % 3 == 0)
            DrawImageMirrored((int)x, (int)y, sprites[i % 2], 1);
        else
            DrawImageF(x, y, sprites[i % 2], 1);
    }
}

// Two pictures in turn on a grid, no sprite touching another.
void ApartInTurn(const int* sprites, int mode)
{
    for (int i = 0; i < 24; i++) {
        SetBlendMode(mode, 100 + i * 5);
        DrawImage(i % 8 * SpriteSize, i / 8 * SpriteSize + 2, sprites[i % 2], 1);
    }
}

const OrderCase OrderCases[] = {
    {"adding, overlapping and saturating", 0, 2, [](const int* s) { OverlappingInTurn(s, BlendAdd); }},
    {"taking away, overlapping and going below black", 0, 2, [](const int* s) { OverlappingInTurn(s, BlendSubtract); }},
    // Coverage over an alpha target builds up in order: these must keep it.
    {"adding over an alpha target", 1, 0, [](const int* s) { OverlappingInTurn(s, BlendAdd); }},
    {"alpha blending, overlapping", 0, 0, [](const int* s) { OverlappingInTurn(s, BlendAlpha); }},
    {"alpha blending, apart", 0, 2, [](const int* s) { ApartInTurn(s, BlendAlpha); }},
    {"alpha blending, apart, over an alpha target", 1, 2, [](const int* s) { ApartInTurn(s, BlendAlpha); }},
    {"copies, apart", 0, 2, [](const int* s) { ApartInTurn(s, BlendNone); }},
    {"turned sprites adding, overlapping", 0, 0, [](const int* s) { OverlappingInTurn(s, BlendAdd, 1); }},
    {"adding and taking away in turn over one place", 0, 0,
     [](const int* s) {
         for (int i = 0; i < 12; i++) {
             SetBlendMode(i % 3 == 2 ? BlendSubtract : BlendAdd, 150 + i * 8);
             DrawImageF(40.5f + (float)(i % 4), 30, s[i % 2], 1);
         }
     }},
    {"an alpha sprite between additive ones over it", 0, 0,
     [](const int* s) {
         SetBlendMode(BlendAdd, 180);
         DrawImage(50, 40, s[0], 1);
         SetBlendMode(BlendAlpha, 200);
         DrawImage(60, 45, s[1], 1);
         SetBlendMode(BlendAdd, 180);
         DrawImage(55, 42, s[0], 1);
     }},
    // Each square shares one column of pixel centres with the next, 0.1 to 0.9 of a pixel wide.
    {"squares overlapping by a fraction of a pixel", 0, 0,
     [](const int* s) {
         SetBlendMode(BlendAlpha, 180);
         for (int i = 0; i < 7; i++) DrawImageF(0.3f + (float)i * 23.1f, 10.5f + (float)i * 2.3f, s[2 + i % 2], 0);
     }},
    {"shapes of their own indices among quads", 0, 3,
     [](const int* s) {
         SetBlendMode(BlendAdd, 170);
         for (int i = 0; i < 6; i++) {
             DrawImage(10 + i * 30, 10, s[i % 2], 1);
             DrawRectangle(3 + i * 30, 2, 20 + i * 30, 8, 0x306090u, 1);
             DrawCircleShape(20 + i * 30, 60, 9 + i, 0x80c040u + (unsigned)i * 0x0a0000u, i % 2);
             DrawTriangleShape(5 + i * 30, 80, 30 + i * 30, 85, 12 + i * 30, 110, 0x4060a0u, 1);
             DrawImageMirrored(15 + i * 30, 30, s[(i + 1) % 2], 1);
         }
     }},
    {"clip boxes that hold their sprites, and one that cuts", 0, 0,
     [](const int* s) {
         SetBlendMode(BlendAlpha, 220);
         for (int i = 0; i < 6; i++) {
             SetClipRect(i * 30, 0, i * 30 + 40 - (i == 3) * 30, 100);
             DrawImage(i * 30 + 2, 20 + i * 3, s[i % 2], 1);
             DrawImage(i * 30 + 6, 30 + i * 3, s[(i + 1) % 2], 1);
         }
         // Cut by a clip box that holds what it may shade, but not the whole sprite.
         SetClipRect(0, 0, TargetWidth, TargetHeight);
         DrawImage(10, 80, s[0], 1);
         DrawImage(140, 80, s[1], 1);
         SetClipRect(0, 0, 75, TargetHeight);
         DrawImage(62, 80, s[0], 1);
         SetClipRect(0, 0, TargetWidth, TargetHeight);
     }},
};

TEST_F(BatchOrderTest, DrawsBatchedOutOfOrderLeaveTheBytesOfTheGamesOrder)
{
    for (const OrderCase& c : OrderCases) {
        auto draw = [&] { c.draw(sprites); };
        Frame inOrder = Drawn(1, c.alpha, draw);
        Frame merged = Drawn(0, c.alpha, draw);
        EXPECT_EQ(DifferingBytes(inOrder.picture, merged.picture), 0u) << c.name;
        EXPECT_LE(merged.calls, inOrder.calls) << c.name;
        if (c.mostCalls) {
            EXPECT_LE(merged.calls, c.mostCalls) << c.name << " (in order: " << inOrder.calls << ")";
        }
    }
}

// What lets adding draws pass each other: on an 8-bit target without alpha, a run of them leaves
// the same bytes in any order, overlapping, saturating and at any strength; so do subtracting ones.
TEST_F(BatchOrderTest, AddingOrSubtractingRunsLeaveTheSameBytesBackwards)
{
    for (int mode : {BlendAdd, BlendSubtract}) {
        auto run = [&](int backwards) {
            for (int k = 0; k < 40; k++) {
                int i = backwards ? 39 - k : k;
                SetBlendMode(mode, 23 + i * 53 % 232);
                SetDrawTint(255 - i * 13 % 120, 130 + i * 7 % 126, 255 - i % 5 * 30);
                DrawImageRotatedF(60.5f + (float)(i * 3 % 20), 50.75f + (float)(i % 7), 0.8 + i % 4 * 0.5, i * 0.7,
                                  sprites[i % 2], 1, i & 1);
            }
        };
        Frame forwards = Drawn(1, 0, [&] { run(0); });
        Frame backwards = Drawn(1, 0, [&] { run(1); });
        EXPECT_EQ(DifferingBytes(forwards.picture, backwards.picture), 0u) << "mode " << mode;
    }
}

}   // namespace
