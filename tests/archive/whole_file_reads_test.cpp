// Whole-file reads (pictures, models) through the archive-aware stream table: every kind of
// entry and plain file comes back whole, also through streams that cannot seek or that give
// their bytes in short pieces.
#include <algorithm>
#include <cstdlib>
#include "platform/graphics_internal.h"
#include "platform/testing.h"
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

namespace {
// A stream that holds a given number of bytes (a picture's header, then whatever the reader's
// buffer held) and tells a given size, or none when it cannot seek; it counts every byte it hands out, which for an archive entry
// is what had to be inflated.
struct MadeStream {
    int64_t told;    // -1: cannot tell
    int64_t holds;
    int64_t at;
    int64_t given;
} Made;

FileStream MadeOpen(const char*, void*, int, int)
{
    Made.at = 0;
    return 1;
}

int MadeClose(FileStream)
{
    return 0;
}

int64_t MadeTell(FileStream)
{
    return Made.at;
}

int MadeSeek(FileStream, int64_t offset, int origin)
{
    if (Made.told < 0) return -1;
    Made.at = (origin == SeekFromEnd ? Made.told : origin == SeekFromCurrent ? Made.at : 0) + offset;
    return 0;
}

int64_t MadeRead(void* buffer, size_t size, size_t count, FileStream)
{
    static const uint8_t head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                   0, 0, 0, 16, 0, 0, 0, 16, 8, 6, 0, 0, 0};
    int64_t n = std::min<int64_t>((int64_t)(size * count), Made.holds - Made.at);
    if (n <= 0) return 0;
    for (int64_t i = Made.at; i < (int64_t)sizeof head && i < Made.at + n; i++) ((uint8_t*)buffer)[i - Made.at] = head[i];
    Made.at += n;
    Made.given += n;
    return n;
}
}   // namespace

// A file whose stream tells more than the largest picture file (a 4096 x 4096 picture of four
// 16-bit channels, and a little more) is refused before a byte is read: an archive entry of
// 153 KB may inflate to 400 MB at its first read. One that tells less than it gives is cut off at
// that bound; each refusal is one line.
TEST(PictureFileReadTest, AFileLargerThanAnyPictureIsRefusedBeforeItIsInflated)
{
    const int64_t largestPicture = 4096ll * 4096 * 8 + (8 << 20);
    const int64_t endless = 1ll << 40;
    struct Case {
        const char* name;
        int64_t told, holds;
        bool read;
        int64_t mostGiven;
    } cases[] = {
        {"tells 400 MB", 400 << 20, 400 << 20, false, 0},
        {"tells 200 KB and holds them", 200 << 10, 200 << 10, true, 200 << 10},
        {"tells 1 KB and never ends", 1 << 10, endless, false, largestPicture},
        {"cannot tell and holds 1 MB", -1, 1 << 20, true, 1 << 20},
    };
    StreamFunctionTable table = {};
    table.Open = MadeOpen;
    table.Close = MadeClose;
    table.Tell = MadeTell;
    table.Seek = MadeSeek;
    table.Read = MadeRead;
    for (const Case& c : cases) {
        Made = {c.told, c.holds, 0, 0};
        int lines = TestLogLineCount();
        size_t size = 0;
        uint8_t* bytes = ReadWholeStream(&table, "Resource\\huge.dat", &size);
        EXPECT_EQ(bytes != nullptr, c.read) << c.name;
        if (bytes) {
            EXPECT_EQ((int64_t)size, c.holds) << c.name;
        }
        free(bytes);
        EXPECT_LE(Made.given, c.mostGiven) << c.name;
        EXPECT_EQ(TestLogLineCount() - lines, c.read ? 0 : 1) << c.name;
    }
}
