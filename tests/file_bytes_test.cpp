#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdio>
#include "support/file_bytes.h"
#include "tests/scratch_folder.h"

using FileBytesTest = ScratchFolderTest;

// A file is read whole whatever its size against the read's blocks; a folder or a missing name,
// which a mistyped path gives, reads as nothing rather than as the size a folder tells.
TEST_F(FileBytesTest, ReadsFilesWholeAndFoldersAsNothing)
{
    struct Case {
        const char* what;
        size_t size;
    } cases[] = {{"empty", 0}, {"one byte", 1}, {"one block", 4096}, {"a block and a byte", 4097}, {"megabytes", 3 << 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes(c.size);
        for (size_t i = 0; i < c.size; i++) bytes[i] = (uint8_t)(i * 131 + i / 977);
        ASSERT_TRUE(WriteFileBytes("file.bin", bytes));
        EXPECT_EQ(ReadFileBytes("file.bin"), bytes);
    }
    ASSERT_EQ(mkdir("folder", 0700), 0);
    EXPECT_TRUE(ReadFileBytes("folder").empty());
    EXPECT_TRUE(ReadFileBytes("missing.bin").empty());
}
