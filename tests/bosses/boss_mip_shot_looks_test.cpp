// How the stage-0 boss's flying bursting shots look, read from the draw trace: the streak turned
// along the shot's heading, flashing pink every other pair of frames over four red after-images.
#include <cmath>
#include "bosses/mip/mip.h"
#include "core/sprite_sheets.h"
#include "platform/graphics.h"
#include "platform/testing.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// An angle in radians brought into [0, 2 pi).
double Turn(double radians)
{
    double t = std::fmod(radians, 2 * Pi);
    return t < 0 ? t + 2 * Pi : t;
}

struct BossMipShotLooksTest : BossShotTest {
    void SetUp() override { SetUpShots(0); }
    void TearDown() override
    {
        RealFrameCount = savedFrames;
        BossShotTest::TearDown();
    }
    int savedFrames = RealFrameCount;
};

// The streak is the plain last draw, at scale 1, turned counter-clockwise on screen by the heading
// (a half-degree heading a turns it by (720 - a) pi / 360); its tint is pink on frames whose count
// halved is odd, white on the others. The after-images before it stay red.
TEST_F(BossMipShotLooksTest, AFlyingBurstPointsAlongItsHeadingAndFlashes)
{
    const int streak = SpriteSheetTable[Sheet_e_ef_14][0].handle;
    struct Case {
        uint8_t action;
        int16_t angle;
        int frames;   // RealFrameCount
        int green;    // of the streak's tint
    } cases[] = {
        {MipActionBurst, 0, 2, 128},    {MipActionBurst, 0, 4, 255},      {MipActionBurst, 180, 3, 128},
        {MipActionBurstUp, 80, 6, 128}, {MipActionBurstDown, 630, 8, 255}, {MipActionDashShot, 360, 7, 128},
        {MipActionDashShot, 360, 9, 255},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireInView(c.action, 0);
        ASSERT_TRUE(shot);
        shot->active = ActiveFading;   // flying, not yet burst
        shot->angle = c.angle;
        shot->age = 8;
        RealFrameCount = c.frames;
        std::vector<DrawTraceEntry> draws = Draws(BossMipShotDraw, *shot);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " angle " << c.angle << " frame " << c.frames);
        ASSERT_EQ(draws.size(), 5u) << "four after-images and the streak";
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(draws[j].tintGreen, 0);
            EXPECT_EQ(draws[j].blendMode, BlendAdd);
        }
        const DrawTraceEntry& s = draws.back();
        EXPECT_EQ(s.image, streak);
        EXPECT_EQ(s.blendMode, BlendNone);
        EXPECT_EQ(s.tintRed, 255);
        EXPECT_EQ(s.tintGreen, c.green);
        EXPECT_EQ(s.tintBlue, c.green);
        EXPECT_DOUBLE_EQ(s.scale, 1.0);
        EXPECT_NEAR(Turn(s.angle), Turn((720 - c.angle) * Pi / 360), 1e-6);
    }
}

}  // namespace
