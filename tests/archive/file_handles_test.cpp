#include <sys/stat.h>
#include <unistd.h>
#include <atomic>
#include <cstring>
#include <thread>
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/handles.h"
#include "platform/testing.h"
#include "tests/archive/archive_fixture.h"
#include "tests/log_text.h"
#include "tests/pipe_watchdog.h"

using namespace archive_test;

namespace {
std::atomic<int> LoaderHeld;

// Keeps the loader thread busy until released, so queued work stays pending. It sleeps on the
// real clock: a test may hold the manual clock, which only the main thread moves.
void HoldLoader(AsyncRequest*)
{
    while (LoaderHeld.load()) usleep(1000);
}

void BlockLoader()
{
    LoaderHeld = 1;
    ASSERT_EQ(QueueAsyncRequest(NewAsyncRequest(HoldLoader)), 0);
}

struct FileHandlesTest : ArchiveFolderTest {
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 5, nullptr)));
    }
    void TearDown() override
    {
        TestUseManualClock(0);
        LoaderHeld = 0;
        WaitAsyncRequestsDone();
        SetAsyncLoading(0);
        ArchiveFolderTest::TearDown();
    }
};
}   // namespace

TEST_F(FileHandlesTest, DirectOpensAndReadsGoThroughTheTable)
{
    EXPECT_EQ(OpenStreamFile("Resource\\missing.dat", 0), 0);
    EXPECT_EQ(OpenStreamFile("missing.dat", 0), 0);
    int handle = OpenStreamFile("Resource\\SE\\Hit.wav", 0);
    ASSERT_GT(handle, 0);
    Bytes buffer(4000);
    EXPECT_EQ(ReadStreamFile(buffer.data(), (int64_t)buffer.size(), handle), 3000);
    buffer.resize(3000);
    EXPECT_EQ(buffer, SampleTree()[0].data);
    EXPECT_EQ(ReadStreamFile(buffer.data(), 10, handle), 0);
    EXPECT_EQ(CountOpenFiles(), 1);
    EXPECT_EQ(CloseFileHandle(handle), 0);
    EXPECT_EQ(CountOpenFiles(), 0);
    EXPECT_EQ(CloseFileHandle(handle), -1);
    EXPECT_EQ(CloseFileHandle(0), -1);
    EXPECT_EQ(ReadStreamFile(buffer.data(), 10, handle), -1);
}

TEST_F(FileHandlesTest, QueuedOpensAndReadsFinishOnTheLoader)
{
    SetAsyncLoading(1);
    BlockLoader();
    int handle = OpenStreamFile("Resource\\num_00.dat", 0);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(IsHandleLoading(handle), 1);
    uint8_t buffer[256] = {};
    EXPECT_EQ(ReadStreamFile(buffer, sizeof buffer, handle), -1);
    LoaderHeld = 0;
    WaitAsyncRequestsDone();
    EXPECT_EQ(IsHandleLoading(handle), 0);
    EXPECT_EQ(ReadStreamFile(buffer, sizeof buffer, handle), 0);
    WaitAsyncRequestsDone();
    EXPECT_EQ(GetFileHandleReadResult(handle), 100);
    EXPECT_EQ(Bytes(buffer, buffer + 100), SampleTree()[2].data);
    EXPECT_EQ(CloseFileHandle(handle), 0);

    // A queued open that fails takes its handle with it.
    int missing = OpenStreamFile("Resource\\missing.dat", 0);
    ASSERT_GT(missing, 0);
    WaitAsyncRequestsDone();
    EXPECT_EQ(IsHandleLoading(missing), -1);
    EXPECT_EQ(CloseFileHandle(missing), -1);
}

// The wait takes what the loader takes, and leaves the manual clock of a scripted run where it
// was: how long a busy loader takes to read must not show in the frames that follow.
TEST_F(FileHandlesTest, ClosingWaitsForAQueuedReadBeforeFreeingIt)
{
    TestUseManualClock(1);
    TestSetClockMicroseconds(5000000);
    int handle = OpenStreamFile("Resource\\Graphics\\big.dat", 0);
    ASSERT_GT(handle, 0);
    SetAsyncLoading(1);
    BlockLoader();
    Bytes buffer(200000);
    ASSERT_EQ(ReadStreamFile(buffer.data(), (int64_t)buffer.size(), handle), 0);
    std::thread release([] {
        usleep(30000);
        LoaderHeld = 0;
    });
    EXPECT_EQ(CloseFileHandle(handle), 0);
    release.join();
    EXPECT_EQ(MicrosecondCount(), 5000000);
    EXPECT_EQ(buffer, SampleTree()[5].data);
    EXPECT_EQ(CountOpenFiles(), 0);
}

TEST_F(FileHandlesTest, AnArchiveThatIsANamedPipeHoldsNeitherTheLoaderNorTheMainThread)
{
    TestRestartLog();
    ASSERT_EQ(unlink("Resource.qzd"), 0);
    ASSERT_EQ(mkfifo("Resource.qzd", 0644), 0);
    PipeWatchdog watchdog;
    watchdog.Start({root + "/Resource.qzd"});
    // The loader meets the pipe first, under the lock every open takes; the main thread's own
    // opens come after it.
    SetAsyncLoading(1);
    int queued = OpenStreamFile("Resource\\num_00.dat", 0);
    ASSERT_GT(queued, 0);
    WaitAsyncRequestsDone();
    SetAsyncLoading(0);
    int direct = OpenStreamFile("Resource\\SE\\Hit.wav", 0);
    int again = OpenStreamFile("Resource\\num_00.dat", 0);
    ASSERT_TRUE(watchdog.Finish()) << "an open waited on the pipe";
    // As for a missing archive: the files are looked for as plain files, and there are none.
    EXPECT_EQ(IsHandleLoading(queued), -1);
    EXPECT_EQ(direct, 0);
    EXPECT_EQ(again, 0);
    EXPECT_EQ(CountLogged("Resource.qzd: a named pipe stands in its place, refused\n"), 1);
}
