// The boss intro on the sample data, compared with reference pictures at its key frames: the
// toned still, the split, the rings with the plates, the emblem, the fade to white, and the last
// stage's variant with its wide panels and burst. The still is the frame the stage captured as
// the pre-boss talk ended.
#include <functional>
#include "bosses/bosses.h"
#include "core/core.h"
#include "platform/clock.h"
#include "platform/graphics.h"
#include "tests/stage_picture_fixture.h"

namespace {
struct BossIntroPictureTest : StagePictureTest {
    // The stage started and its picture captured, as the end of the pre-boss talk leaves it.
    void StartIntro(int stage)
    {
        StartSampleStage(stage);
        CaptureZoomRequest = 1;
        TestSkipRasterizing(0);
        RunFrames(1);
        TestSkipRasterizing(1);
        BossIntroCounter = 1;
    }
    // Frame t drawn as the frame chain draws it, the frame-rate figure pinned.
    static void DrawFrame(int t)
    {
        BossIntroCounter = t;
        FpsValue = 60;
        FpsFrameCount = 0;
        FpsSecondStart = SystemMillisecondCount();
        SetRenderTarget(StageTarget);
        DrawBossIntro();
    }
    static Picture Screen()
    {
        Picture p{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
        EXPECT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, p.rgba.data()), 0);
        return p;
    }
    static Picture Rasterised(int t)
    {
        TestSkipRasterizing(0);
        DrawFrame(t);
        TestSkipRasterizing(1);
        return Screen();
    }
    static int Brightness(Picture& p, int x, int y)
    {
        uint8_t* px = p.At(x, y);
        return (px[0] + px[1] + px[2]) / 3;
    }
    static void ExpectGolden(const char* golden, int t)
    {
        static int frame;
        frame = t;
        ExpectNextFrameMatches(golden, [] { DrawFrame(frame); });
    }
};
}   // namespace

TEST_F(BossIntroPictureTest, PlainStageFaceOff)
{
    StartIntro(0);
    ExpectGolden("boss_intro_0_030.png", 30);
    ExpectGolden("boss_intro_0_061.png", 61);
    ExpectGolden("boss_intro_0_100.png", 100);
    ExpectGolden("boss_intro_0_200.png", 200);
    ExpectGolden("boss_intro_0_340.png", 340);
}

TEST_F(BossIntroPictureTest, LastStageFaceOff)
{
    StartIntro(6);
    ExpectGolden("boss_intro_6_100.png", 100);
    ExpectGolden("boss_intro_6_285.png", 285);
    ExpectGolden("boss_intro_6_300.png", 300);
}

TEST_F(BossIntroPictureTest, RegionsShowWhatTheFrameDrawsThere)
{
    StartIntro(0);
    // Frame 30: the still is toned warm all over (red above blue wherever it is not dark).
    Picture toned = Rasterised(30);
    for (int x : {100, 400, 700}) {
        uint8_t* px = toned.At(x, 100);
        EXPECT_GE(px[0], px[2]) << x;
    }
    // Frame 200: between the parted panels, below the plates and above the bottom bar, the
    // cream field with its rings shows; the panels' black cut is left out of the picture.
    Picture parted = Rasterised(200);
    for (int x : {330, 400, 470}) {
        uint8_t* px = parted.At(x, 350);
        EXPECT_GT(Brightness(parted, x, 350), 200) << x;
        EXPECT_GE(px[0], px[1]) << x;
        EXPECT_GE(px[1], px[2]) << x;
    }
    // From frame 359 the plain stages are white everywhere; before the fade they are not.
    Picture end = Rasterised(360);
    for (int y : {20, 225, 400})
        for (int x : {20, 400, 700}) EXPECT_EQ(Brightness(end, x, y), 255) << x << "," << y;
    Picture before = Rasterised(327);
    EXPECT_LT(Brightness(before, 20, 225), 250);
    // The last stage is white from frame 292 on.
    StartIntro(6);
    Picture finale = Rasterised(292);
    for (int y : {20, 225, 400})
        for (int x : {20, 400, 700}) EXPECT_EQ(Brightness(finale, x, y), 255) << x << "," << y;
}
