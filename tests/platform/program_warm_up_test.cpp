// The programs the kit does not make at its start are compiled in the idle time of paced frames:
// never when a compile would push a frame past its deadline, never under the manual clock (whose
// waits take no time), and every one of them over the idle frames of the opening.
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// A paced frame that leaves this much idle time: more than a compile's margin.
enum { IdleFrameMicroseconds = 20000 };

struct ProgramWarmUpTest : GraphicsTest {
    // The idle time compiles into a device that is there, and never makes one only for that.
    void SetUp() override
    {
        GraphicsTest::SetUp();
        ASSERT_EQ(TestOpenWindow(), 0);
    }
    void TearDown() override
    {
        TestUseManualClock(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(ProgramWarmUpTest, NoProgramIsCompiledWithoutTheIdleTimeForIt)
{
    ASSERT_GT(TestProgramsLeftToWarmUp(), 0) << "the kit's start leaves programs for the idle time";
    struct Case {
        const char* name;
        bool manualClock;
        int64_t idleMicroseconds;   // from now to the frame's deadline
    } cases[] = {
        {"a wait past its deadline", false, -1000},
        {"a wait shorter than a compile", false, 2000},
        {"the manual clock's wait takes no time", true, IdleFrameMicroseconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUseManualClock(c.manualClock);
        int before = TestProgramsLeftToWarmUp();
        WaitUntilMicrosecond(MicrosecondCount() + c.idleMicroseconds);
        EXPECT_EQ(TestProgramsLeftToWarmUp(), before);
    }
}

TEST_F(ProgramWarmUpTest, IdleFramesCompileEveryProgramAtLeastOneAFrame)
{
    int left = TestProgramsLeftToWarmUp();
    for (int frame = 0; left > 0; frame++) {
        WaitUntilMicrosecond(MicrosecondCount() + IdleFrameMicroseconds);
        int now = TestProgramsLeftToWarmUp();
        ASSERT_LT(now, left) << "frame " << frame;
        left = now;
    }
    // What the warm-up made draws as a program made on first use would.
    int target = MakeFilledTarget(8, 8, 1, 10, 20, 30);
    int glow = LoadQuadrants(8);
    SetBlendMode(BlendAdd, 128);
    DrawImageRotated(4, 4, 1.0, 0.0, glow, 1, 0);
    std::vector<uint8_t> added = Pixel(target, 1, 1);
    EXPECT_NEAR(added[0], 10 + 128, 1) << "red quadrant added at half";
    EXPECT_EQ(added[1], 20);
    EXPECT_EQ(added[2], 30);
    DeleteImage(target);
    DeleteImage(glow);
}
