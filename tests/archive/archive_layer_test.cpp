#include <unistd.h>
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/images.h"
#include "platform/window.h"
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

struct ArchiveLayerTest : ArchiveFolderTest {};

namespace {
// Keeps the loader busy while the layer is up, for half a second at most: work queued behind it
// would run after the layer's end unless the kit's stop waits for the loader first.
void HoldLoaderWhileTheLayerIsUp(AsyncRequest*)
{
    for (int waited = 0; ArchiveTablesReady() && waited < 500; waited++) KitWait(1);
}
}   // namespace

// The kit reads every resource through the layer once the program has registered it.
TEST_F(ArchiveLayerTest, TheKitStartsAndStopsTheLayerItWasGiven)
{
    TerminateArchiveTables();
    RegisterArchiveLayer();
    ASSERT_EQ(InitializeKit(), 0);
    EXPECT_EQ(KitStreamFunctions(), GetStreamFunctionTable());
    EXPECT_EQ(KitStreamFunctions()->Open, ArchiveAwareOpen);
    EXPECT_EQ(IsHandleTypeInitialized(HandleTypeFile), 1);
    EXPECT_EQ(ArchiveTablesReady(), 1);

    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 6, "layer")));
    SetArchiveKeyString("layer");
    int handle = OpenStreamFile("Resource\\num_00.dat", 0);
    ASSERT_GT(handle, 0);
    ShutdownKit();
    EXPECT_EQ(IsHandleTypeInitialized(HandleTypeFile), 0);
    EXPECT_EQ(ArchiveTablesReady(), 0);
    EXPECT_EQ(CountOpenFiles(), 0);
    SetKitLifetimeHooks(nullptr, nullptr);
    SetKitStreamSource(nullptr);
    InitializeArchiveTables();
}

// A program that stops the kit and starts it again in another folder (as every test of a test
// program does) reads that folder's archives, even when a queued load was still waiting at the stop.
TEST_F(ArchiveLayerTest, AStopFinishesQueuedLoadsAndTheNextStartServesItsOwnFolder)
{
    TerminateArchiveTables();
    RegisterArchiveLayer();
    SetArchiveKeyString("layer");
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 6, "layer")));
    ASSERT_EQ(InitializeKit(), 0);
    SetAsyncLoading(1);
    ASSERT_EQ(QueueAsyncRequest(NewAsyncRequest(HoldLoaderWhileTheLayerIsUp)), 0);
    // The picture's load opens its file on the loader (the bytes are no picture; the open is what counts).
    EXPECT_GE(LoadImageFile("Resource\\num_00.dat"), 0);
    SetAsyncLoading(0);
    ShutdownKit();
    EXPECT_EQ(ArchiveTablesReady(), 0) << "a load queued at the stop brought the layer up again";

    std::string other = MakeScratchFolder("other");
    ASSERT_EQ(chdir(other.c_str()), 0);
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack({{"num_00.dat", PatternBytes(60, 7, false), 0}}, 6, "layer")));
    ASSERT_EQ(InitializeKit(), 0);
    int handle = OpenStreamFile("Resource\\num_00.dat", 0);
    EXPECT_GT(handle, 0) << "the archive of the folder the kit started in";
    uint8_t buffer[100] = {};
    EXPECT_EQ(ReadStreamFile(buffer, sizeof buffer, handle), 60);
    CloseFileHandle(handle);
    ShutdownKit();
    ASSERT_EQ(chdir(root.c_str()), 0);
    RemoveScratchFolder(other);
    SetKitLifetimeHooks(nullptr, nullptr);
    SetKitStreamSource(nullptr);
    InitializeArchiveTables();
}

TEST_F(ArchiveLayerTest, AnInstalledTableReplacesTheArchiveAwareSetUntilResetByNull)
{
    InstallStreamFunctions(GetOsStreamFunctions());
    EXPECT_EQ(GetStreamFunctionTable()->Open, OsFileOpen);
    ASSERT_TRUE(WriteFileBytes("plain.txt", Bytes{'o', 's'}));
    FileStream s = StreamOpen("plain.txt", nullptr, 1, 0);
    ASSERT_NE(s, 0u);
    EXPECT_EQ(StreamClose(s), 0);
    InstallStreamFunctions(nullptr);
    EXPECT_EQ(GetStreamFunctionTable()->Open, ArchiveAwareOpen);
    EXPECT_EQ(GetFileStreamOps()->Read, StreamRead);
}
