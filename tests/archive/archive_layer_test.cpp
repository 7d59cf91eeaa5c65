#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/window.h"
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

struct ArchiveLayerTest : ArchiveFolderTest {};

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
