/*
 * Checks the memory stream's ops against a ten-byte buffer: reads count whole elements only, Eof
 * returns -1 once a read falls short, and seeks past either end clamp yet still return 0.
 */
#include <gtest/gtest.h>
#include "platform/files.h"

TEST(MemoryStreamTest, ReadsSeeksAndReportsTheEndLikeAFile)
{
    const char text[] = "0123456789";
    const StreamOps* ops = GetKitMemoryStreamOps();
    FileStream s = OpenKitMemoryStream(text, 10);
    ASSERT_NE(s, 0u);
    char buffer[16] = {};
    // Two 4-byte elements fit, so 8 bytes are copied.
    EXPECT_EQ(ops->Read(buffer, 4, 2, s), 2);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    EXPECT_EQ(ops->Eof(s), 0);
    // Whole elements only: 2 bytes are left, so no 4-byte element fits and the end is reached.
    EXPECT_EQ(ops->Read(buffer, 4, 1, s), 0);
    EXPECT_EQ(ops->Eof(s), -1);
    // Seeking 3 back from the end lands at 7 and clears the end flag.
    EXPECT_EQ(ops->Seek(s, -3, SeekFromEnd), 0);
    EXPECT_EQ(ops->Tell(s), 7);
    EXPECT_EQ(ops->Eof(s), 0);
    EXPECT_EQ(ops->Seek(s, 100, SeekFromCurrent), 0);
    EXPECT_EQ(ops->Tell(s), 10);
    EXPECT_EQ(ops->Seek(s, -100, SeekFromStart), 0);
    EXPECT_EQ(ops->Tell(s), 0);
    EXPECT_EQ(ops->IdleCheck(s), 1);
    EXPECT_EQ(ops->Close(s), 0);
    // A closed or zero handle gives -1.
    EXPECT_EQ(ops->Tell(0), -1);
    EXPECT_EQ(OpenKitMemoryStream(nullptr, 5), 0u);
}
