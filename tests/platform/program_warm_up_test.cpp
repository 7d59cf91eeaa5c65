// The programs the kit does not make at its start are compiled in the idle time of paced frames:
// never when a compile would push a frame past its deadline, never under the manual clock alone
// (whose waits take no time), and every one of them over the idle frames of the opening. The idle
// time is measured on the manual clock, each step of warm-up taking a fixed time of it, so what a
// frame holds is the same however busy the machine is.
#include <sys/mman.h>
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// A paced frame that leaves this much idle time: more than a compile's margin of 12 ms.
enum { IdleFrameMicroseconds = 20000 };
enum { WarmUpMarginMicroseconds = 12000, FrameStart = 1000000 };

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
    static int StepsLeft() { return TestProgramsLeftToWarmUp() + TestTargetsWaitingForStorage(); }
};
}   // namespace

TEST_F(ProgramWarmUpTest, NoProgramIsCompiledWithoutTheIdleTimeForIt)
{
    ASSERT_GT(TestProgramsLeftToWarmUp(), 0) << "the kit's start leaves programs for the idle time";
    enum Clock { Real, ManualAlone, ManualWithIdleSteps };
    struct Case {
        const char* name;
        Clock clock;
        int64_t idleMicroseconds;   // from now to the frame's deadline
    } cases[] = {
        // The real clock only runs on: however the thread is held up, these have no time for one.
        {"a wait past its deadline", Real, -1000},
        {"a wait shorter than a compile's margin", Real, 2000},
        {"the manual clock's wait takes no time", ManualAlone, IdleFrameMicroseconds},
        {"a wait of the margin itself", ManualWithIdleSteps, WarmUpMarginMicroseconds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUseManualClock(c.clock != Real);
        TestSetClockMicroseconds(FrameStart);
        if (c.clock == ManualWithIdleSteps) TestTimeIdleSteps(1000);
        int before = StepsLeft();
        WaitUntilMicrosecond(MicrosecondCount() + c.idleMicroseconds);
        EXPECT_EQ(StepsLeft(), before);
    }
}

// A step is begun while more than the margin is left, and the time it takes counts against the
// rest of the frame: a step that runs past the deadline makes the frame late, and none follows it.
TEST_F(ProgramWarmUpTest, AStepIsBegunOnlyWithMoreThanTheMarginLeft)
{
    struct Case {
        const char* name;
        int64_t idleMicroseconds, stepMicroseconds;
        int64_t clockAfter;   // from the frame's start
    } cases[] = {
        // One step of 1 ms leaves 11001 µs, within the margin: the frame ends on its deadline.
        {"a microsecond over the margin, a short step", WarmUpMarginMicroseconds + 1, 1000,
            WarmUpMarginMicroseconds + 1},
        // 20 ms left, one step of 30 ms: the frame ends 10 ms late, after that one step alone.
        {"a step longer than the frame", IdleFrameMicroseconds, 30000, 30000},
        {"a microsecond over the margin, a long step", WarmUpMarginMicroseconds + 1, 30000, 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUseManualClock(1);
        TestTimeIdleSteps(c.stepMicroseconds);
        TestSetClockMicroseconds(FrameStart);
        int before = StepsLeft();
        WaitUntilMicrosecond(FrameStart + c.idleMicroseconds);
        EXPECT_LT(StepsLeft(), before);
        EXPECT_EQ(MicrosecondCount() - FrameStart, c.clockAfter);
    }
}

// Targets made and not drawn into yet get their storage after the programs, so the frame that first
// draws into one does not make it; they read then as they would have at their first use.
TEST_F(ProgramWarmUpTest, IdleFramesCompileEveryProgramAndMakeWaitingTargetsAtLeastOneAFrame)
{
    int opaque = CreateRenderTarget(16, 8, 0), clear = CreateRenderTarget(16, 8, 1);
    ASSERT_GE(TestTargetsWaitingForStorage(), 2) << "made targets wait for their first use";
    // A compile of 7 ms: 20 ms of idle time hold one begun with 20 left and one with 13.
    TestUseManualClock(1);
    TestTimeIdleSteps(7000);
    int left = StepsLeft();
    for (int frame = 0; left > 0; frame++) {
        WaitUntilMicrosecond(MicrosecondCount() + IdleFrameMicroseconds);
        int now = StepsLeft();
        ASSERT_LT(now, left) << "frame " << frame;
        left = now;
    }
    EXPECT_EQ(Pixel(opaque, 3, 3), (std::vector<uint8_t>{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(clear, 3, 3), (std::vector<uint8_t>{0, 0, 0, 0}));
    DeleteImage(opaque);
    DeleteImage(clear);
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

namespace {
constexpr size_t TestPageBytes = 4096;
// Statics nothing writes before the test: the zeroed ones and the initialised ones, each page apart.
alignas(TestPageBytes) uint8_t NeverWritten[16 * TestPageBytes];
alignas(TestPageBytes) uint8_t Initialised[4 * TestPageBytes] = {7, 8, 9};

int ResidentPages(const void* start, size_t bytes)
{
    unsigned char resident[64];
    if (bytes / TestPageBytes > sizeof resident || mincore(const_cast<void*>(start), bytes, resident) != 0) return -1;
    int count = 0;
    for (size_t page = 0; page < bytes / TestPageBytes; page++) count += resident[page] & 1;
    return count;
}
}   // namespace

// The first write to a page of memory stops the thread for a fault: the warm-up makes the program's
// static memory resident, so a play frame that first writes a record or a scratch array takes none;
// what the statics hold stays as it was.
TEST_F(ProgramWarmUpTest, WarmUpMakesTheStaticMemoryResidentAndLeavesItsContents)
{
    // A warm-up of an earlier test in the same process has made the statics resident already: the
    // zeroed pages are given back (they read as zeros again) and the scan starts over.
    ASSERT_EQ(madvise(NeverWritten, sizeof NeverWritten, MADV_DONTNEED), 0);
    TestRestartStaticMemoryWarmUp();
    ASSERT_EQ(ResidentPages(NeverWritten, sizeof NeverWritten), 0) << "nothing has written the zeroed pages yet";
    TestFinishProgramWarmUp();
    EXPECT_EQ(ResidentPages(NeverWritten, sizeof NeverWritten), (int)(sizeof NeverWritten / TestPageBytes));
    // Read through the memory, not the values the compiler knows the statics start with.
    const volatile uint8_t *zeroed = NeverWritten, *initialised = Initialised;
    for (size_t i = 0; i < sizeof NeverWritten; i += 511) ASSERT_EQ(zeroed[i], 0) << i;
    EXPECT_EQ(initialised[0], 7);
    EXPECT_EQ(initialised[2], 9);
    EXPECT_EQ(initialised[sizeof Initialised - 1], 0);
}
