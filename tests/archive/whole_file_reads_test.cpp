// Whole-file reads (pictures, models) through the archive-aware stream table: every kind of
// entry and plain file comes back whole, also through streams that cannot seek or that give
// their bytes in short pieces.
#include <cstdlib>
#include "platform/graphics_internal.h"
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

namespace {
StreamFunctionTable Table;

int SeekRefused(FileStream, int64_t, int)
{
    return -1;
}

int64_t ReadShortPieces(void* buffer, size_t size, size_t count, FileStream stream)
{
    size_t wanted = size * count;
    return ArchiveAwareRead(buffer, 1, wanted < 1000 ? wanted : 1000, stream);
}

struct WholeFileReadTest : ArchiveFolderTest {};
}   // namespace

TEST_F(WholeFileReadTest, EveryEntryComesBackWholeWhateverTheStreamCanDo)
{
    std::vector<FileEntry> tree = SampleTree();
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(tree, 6, "whole")));
    ASSERT_TRUE(WriteFileBytes("plain.dat", tree[5].data));
    SetArchiveKeyString("whole");
    struct Kind {
        const char* what;
        int (*seek)(FileStream, int64_t, int);
        int64_t (*read)(void*, size_t, size_t, FileStream);
    } kinds[] = {
        {"the archive-aware table", ArchiveAwareSeek, ArchiveAwareRead},
        {"a stream that cannot seek", SeekRefused, ArchiveAwareRead},
        {"a stream that reads in short pieces", ArchiveAwareSeek, ReadShortPieces},
    };
    for (const Kind& kind : kinds) {
        Table = *GetStreamFunctionTable();
        Table.Seek = kind.seek;
        Table.Read = kind.read;
        for (const FileEntry& entry : tree) {
            std::string path = std::string("Resource\\") + entry.path;
            size_t size = 12345;
            uint8_t* bytes = ReadWholeStream(&Table, path.c_str(), &size);
            ASSERT_NE(bytes, nullptr) << kind.what << ": " << entry.path;
            EXPECT_EQ(Bytes(bytes, bytes + size), entry.data) << kind.what << ": " << entry.path;
            free(bytes);
        }
        size_t size = 0;
        uint8_t* bytes = ReadWholeStream(&Table, "plain.dat", &size);
        ASSERT_NE(bytes, nullptr) << kind.what;
        EXPECT_EQ(Bytes(bytes, bytes + size), tree[5].data) << kind.what << ": a plain file";
        free(bytes);
        EXPECT_EQ(ReadWholeStream(&Table, "Resource\\missing.dat", &size), nullptr) << kind.what;
    }
}
