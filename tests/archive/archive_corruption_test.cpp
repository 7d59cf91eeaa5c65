#include <dirent.h>
#include <cstring>
#include <functional>
#include "tests/archive/archive_fixture.h"
#include "fuzz/archive_input.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "tests/log_text.h"

using namespace archive_test;

namespace {
const char* const Key = "fuzz";

// Entries in file-table order: 0 the folder SE, 1 b.dat, 2 SE\a.wav; directory records: root, SE.
std::vector<FileEntry> SmallTree()
{
    return {{"SE\\a.wav", PatternBytes(2000, 7, true), 1}, {"b.dat", PatternBytes(300, 8, false), 0}};
}

uint64_t GetField(const Bytes& b, uint64_t at, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; i--) v = (v << 8) | b[at + (uint64_t)i];
    return v;
}

void PutField(Bytes& b, uint64_t at, uint64_t value, int width)
{
    for (int i = 0; i < width; i++) b[at + (uint64_t)i] = (uint8_t)(value >> (8 * i));
}

// An archive with its header and head block in the clear, to be damaged and scrambled again.
struct PlainArchive {
    Bytes bytes;
    int version;
    int w;
    uint64_t headOffset;
    uint64_t HeadField(uint64_t at, int width) const { return GetField(bytes, headOffset + at, width); }
    void SetHead(uint64_t at, uint64_t value, int width) { PutField(bytes, headOffset + at, value, width); }
    uint64_t FileTable() const { return GetField(bytes, 8 + 2 * (uint64_t)w, w); }
    uint64_t DirectoryTable() const { return GetField(bytes, 8 + 3 * (uint64_t)w, w); }
    // Field f of an entry: name and attributes, three 64-bit times, then offset, size, compressed size.
    uint64_t EntryAt(int entry, int field) const
    {
        uint64_t w2 = 2 * (uint64_t)w;
        uint64_t at = field < 2 ? (uint64_t)(field * w) : field < 5 ? w2 + 8 * (uint64_t)(field - 2) : w2 + 24 + (uint64_t)((field - 5) * w);
        return FileTable() + (uint64_t)entry * (uint64_t)ArchiveEntrySize(version) + at;
    }
};

void ToggleScramble(Bytes& bytes, int version, uint64_t headOffset, uint64_t headSize)
{
    ArchiveKey key;
    DeriveArchiveKey(Key, &key);
    if (version <= 4) {
        XorArchiveKey(bytes.data(), bytes.size(), &key, 0);
        return;
    }
    XorArchiveKey(bytes.data(), (uint64_t)ArchiveHeaderSize(version), &key, 0);
    XorArchiveKey(bytes.data() + headOffset, headSize, &key, 0);
}

PlainArchive Unscramble(const Bytes& image, int version)
{
    PlainArchive plain = {image, version, version >= 6 ? 8 : 4, 0};
    ArchiveKey key;
    DeriveArchiveKey(Key, &key);
    Bytes header(image.begin(), image.begin() + ArchiveHeaderSize(version));
    XorArchiveKey(header.data(), header.size(), &key, 0);
    plain.headOffset = GetField(header, 8 + (uint64_t)plain.w, plain.w);
    ToggleScramble(plain.bytes, version, plain.headOffset, GetField(header, 4, 4));
    return plain;
}

// Scrambled again with the undamaged archive's head block place and size, as the damage may move them.
Bytes Rescramble(PlainArchive plain, const Bytes& undamaged)
{
    PlainArchive reference = Unscramble(undamaged, plain.version);
    ToggleScramble(plain.bytes, plain.version, reference.headOffset, GetField(reference.bytes, 4, 4));
    return plain.bytes;
}

// Zeros put into the head block at `at`, as a crafted archive grows the block without growing its
// entries: the table they fall into grows, and the tables after it move along. At a table's start
// they fall into that table, or, with endOfTableBefore, into the one that ends there.
void GrowHeadBlock(PlainArchive& p, uint64_t at, uint64_t zeros, bool endOfTableBefore = false)
{
    p.bytes.insert(p.bytes.begin() + (long)(p.headOffset + at), (size_t)zeros, 0);
    PutField(p.bytes, 4, GetField(p.bytes, 4, 4) + zeros, 4);
    for (uint64_t field : {8 + 2 * (uint64_t)p.w, 8 + 3 * (uint64_t)p.w}) {
        uint64_t start = GetField(p.bytes, field, p.w);
        if (start > at || (endOfTableBefore && start == at)) PutField(p.bytes, field, start + zeros, p.w);
    }
}

// Entries of zeros that no folder holds, each with the twelve bytes of name table the shortest
// name takes: the head block keeps the proportions its checks before the read allow.
void AddUnheldEntries(PlainArchive& p, uint64_t count)
{
    GrowHeadBlock(p, p.DirectoryTable(), count * (uint64_t)ArchiveEntrySize(p.version), true);
    GrowHeadBlock(p, p.FileTable(), count * 12, true);
}

// Scrambled again as it stands now, grown head block and all.
Bytes ScrambleAsItStands(PlainArchive plain)
{
    ToggleScramble(plain.bytes, plain.version, plain.headOffset, GetField(plain.bytes, 4, 4));
    return plain.bytes;
}

// What this process has read from files so far, in bytes.
uint64_t BytesReadSoFar()
{
    FILE* io = fopen("/proc/self/io", "r");
    unsigned long long read = 0;
    char line[128];
    while (io && fgets(line, sizeof line, io))
        if (sscanf(line, "rchar: %llu", &read) == 1) break;
    if (io) fclose(io);
    return read;
}

// Far more than the small tree's tables can need, and far less than a test may spend.
const uint64_t HeadGrowth = 256 << 10;

enum { NameField = 0, AttributeField = 1, DataOffsetField = 5, DataSizeField = 6, CompressedField = 7 };

int OpenBothWays(const Bytes& image, ArchiveContext* fromFile, ArchiveContext* fromMemory, Bytes* copy)
{
    EXPECT_TRUE(WriteFileBytes("damaged.qzd", image));
    *copy = image;
    int a = OpenArchiveFile(fromFile, "damaged.qzd", Key);
    int b = OpenArchiveFromMemory(fromMemory, copy->data(), copy->size(), 0, 0, Key, nullptr);
    EXPECT_EQ(a, b);
    return a;
}
}   // namespace

struct ArchiveCorruptionTest : ArchiveFolderTest {};

TEST_F(ArchiveCorruptionTest, DamagedHeadersAndHeadBlocksFailTheOpenOrTheEntry)
{
    struct Case {
        const char* what;
        std::function<void(PlainArchive&)> damage;
        int openFails;
    } cases[] = {
        {"data area beyond the file", [](PlainArchive& p) { PutField(p.bytes, 8, p.bytes.size() + 100, p.w); }, 1},
        {"head block beyond the file", [](PlainArchive& p) { PutField(p.bytes, 8 + p.w, p.bytes.size(), p.w); }, 1},
        {"huge head size", [](PlainArchive& p) { PutField(p.bytes, 4, 0xFFFFFFFFu, 4); }, 1},
        {"file table past the head block", [](PlainArchive& p) { PutField(p.bytes, 8 + 2 * p.w, 1u << 30, p.w); }, 1},
        {"name record crossing the end", [](PlainArchive& p) { p.SetHead(0, 0x7FFF, 2); }, 1},
        {"folder entry pointing at the root", [](PlainArchive& p) { p.SetHead(p.EntryAt(0, DataOffsetField), 0, p.w); }, 1},
        {"file turned into a folder that holds itself",
            [](PlainArchive& p) {
                p.SetHead(p.EntryAt(2, AttributeField), ArchiveAttributeDirectory, p.w);
                p.SetHead(p.EntryAt(2, DataOffsetField), (uint64_t)ArchiveDirectoryRecordSize(p.version), p.w);
            },
            1},
        {"entry count overflow",
            [](PlainArchive& p) { p.SetHead(p.DirectoryTable() + 2 * (uint64_t)p.w, ~0ull, p.w); }, 1},
        {"misaligned folder record", [](PlainArchive& p) { p.SetHead(p.EntryAt(0, DataOffsetField), 1, p.w); }, 1},
        {"stored bytes beyond the file",
            [](PlainArchive& p) { p.SetHead(p.EntryAt(1, DataOffsetField), p.bytes.size(), p.w); }, 1},
        {"compressed size beyond the file",
            [](PlainArchive& p) { p.SetHead(p.EntryAt(2, CompressedField), 0x7FFFFFFF, p.w); }, 1},
        {"decoded size no stream can give",
            [](PlainArchive& p) { p.SetHead(p.EntryAt(2, DataSizeField), 0x7FFFFFFF, p.w); }, 1},
        {"version above six", [](PlainArchive& p) { PutField(p.bytes, 2, 7, 2); }, 1},
        {"wrong magic", [](PlainArchive& p) { PutField(p.bytes, 0, 0x4B50, 2); }, 1},
        {"entry size unlike its stream's header",
            [](PlainArchive& p) { p.SetHead(p.EntryAt(2, DataSizeField), 2001, p.w); }, 0},
    };
    for (int version : {2, 4, 6}) {
        Bytes undamaged = Pack(SmallTree(), version, Key);
        for (const Case& c : cases) {
            PlainArchive plain = Unscramble(undamaged, version);
            c.damage(plain);
            Bytes damaged = Rescramble(plain, undamaged);
            ArchiveContext fromFile = {}, fromMemory = {};
            Bytes copy;
            int opened = OpenBothWays(damaged, &fromFile, &fromMemory, &copy);
            if (c.openFails) {
                EXPECT_EQ(opened, -1) << c.what << " v" << version;
                EXPECT_EQ(copy, damaged) << c.what << " v" << version;
                EXPECT_NE(fromFile.refusal, nullptr) << c.what << " v" << version;
                EXPECT_NE(fromMemory.refusal, nullptr) << c.what << " v" << version;
                continue;
            }
            ASSERT_EQ(opened, 0) << c.what << " v" << version;
            for (ArchiveContext* context : {&fromFile, &fromMemory}) {
                ArchiveEntryStream stream;
                EXPECT_EQ(OpenArchiveEntry(&stream, context, "SE\\a.wav", 0), -1) << c.what << " v" << version;
                ASSERT_EQ(OpenArchiveEntry(&stream, context, "b.dat", 0), 0) << c.what << " v" << version;
                EXPECT_EQ(ReadEntryWhole(&stream), SmallTree()[1].data) << c.what << " v" << version;
                CloseArchiveEntry(&stream);
                CloseArchive(context);
            }
        }
    }
}

// An archive holds at most 65,536 entries, which bounds its head block before it is read: at the
// most it opens and its files read; with one more it is refused before the block is read.
TEST_F(ArchiveCorruptionTest, AnArchiveOfMoreEntriesThanTheMostIsRefusedUnread)
{
    for (int version : {2, 6}) {
        for (uint64_t total : {(uint64_t)ArchiveMaxEntries, (uint64_t)ArchiveMaxEntries + 1}) {
            PlainArchive plain = Unscramble(Pack(SmallTree(), version, Key), version);
            AddUnheldEntries(plain, total - SmallTree().size() - 1);
            ArchiveContext fromFile = {}, fromMemory = {};
            Bytes image = ScrambleAsItStands(plain), copy;
            int opened = OpenBothWays(image, &fromFile, &fromMemory, &copy);
            if (total > (uint64_t)ArchiveMaxEntries) {
                EXPECT_EQ(opened, -1) << total << " v" << version;
                EXPECT_STREQ(fromFile.refusal, "it holds more entries than a data archive may (65,536)") << version;
                continue;
            }
            ASSERT_EQ(opened, 0) << total << " v" << version << ": " << (fromFile.refusal ? fromFile.refusal : "");
            for (ArchiveContext* context : {&fromFile, &fromMemory}) {
                ArchiveEntryStream stream;
                ASSERT_EQ(OpenArchiveEntry(&stream, context, "b.dat", 0), 0) << version;
                EXPECT_EQ(ReadEntryWhole(&stream), SmallTree()[1].data) << version;
                CloseArchiveEntry(&stream);
                CloseArchive(context);
            }
        }
    }
}

// Every file below a refused archive's folder asks for the archive: it is read once, and again only
// once its file has changed.
TEST_F(ArchiveCorruptionTest, ARefusedArchiveIsReadOnceUntilItsFileChanges)
{
    SetArchiveKeyString(Key);
    TestRestartLog();
    Bytes undamaged = Pack(SmallTree(), 6, Key);
    PlainArchive plain = Unscramble(undamaged, 6);
    // A head block of some megabytes that passes the checks before the read, and a folder record
    // that the checks after it refuse.
    AddUnheldEntries(plain, 50000);
    plain.SetHead(plain.EntryAt(0, DataOffsetField), 1, plain.w);
    uint64_t headSize = GetField(plain.bytes, 4, 4);
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", ScrambleAsItStands(plain)));
    TerminateArchiveTables();
    InitializeArchiveTables();
    uint64_t start = BytesReadSoFar();
    EXPECT_EQ(ArchiveAwareOpen("Resource\\b.dat", nullptr, 1, 0), 0u);
    uint64_t first = BytesReadSoFar() - start;
    EXPECT_GE(first, headSize);
    for (int i = 0; i < 20; i++)
        for (const char* path : {"Resource\\b.dat", "resource\\SE\\a.wav", "Resource\\x.dat"})
            EXPECT_EQ(ArchiveAwareOpen(path, nullptr, 1, 0), 0u) << path;
    EXPECT_LT(BytesReadSoFar() - start - first, headSize) << "the refused archive was read again";
    EXPECT_EQ(CountLogged("Resource.qzd: data archive refused, a folder record is damaged\n"), 1);
    // Mended, it is read again and serves its files.
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", undamaged));
    FileStream stream = ArchiveAwareOpen("Resource\\b.dat", nullptr, 1, 0);
    ASSERT_NE(stream, 0u);
    Bytes read(SmallTree()[1].data.size() + 1);
    EXPECT_EQ(ArchiveAwareRead(read.data(), 1, read.size(), stream), (int64_t)SmallTree()[1].data.size());
    read.pop_back();
    EXPECT_EQ(read, SmallTree()[1].data);
    ArchiveAwareClose(stream);
}

TEST_F(ArchiveCorruptionTest, ADamagedArchiveIsNamedOnceWithWhatIsWrong)
{
    struct Case {
        std::function<void(PlainArchive&)> damage;
        const char* wrong;
    } cases[] = {
        {[](PlainArchive& p) { p.SetHead(p.EntryAt(1, DataOffsetField), p.bytes.size(), p.w); },
            "an entry points past its end"},
        {[](PlainArchive& p) { p.SetHead(p.EntryAt(0, DataOffsetField), 0, p.w); },
            "a folder holds itself or one above it"},
        {[](PlainArchive& p) {
             p.SetHead(p.EntryAt(2, AttributeField), ArchiveAttributeDirectory, p.w);
             p.SetHead(p.EntryAt(2, DataOffsetField), (uint64_t)ArchiveDirectoryRecordSize(p.version), p.w);
         },
            "a folder holds itself or one above it"},
        {[](PlainArchive& p) { p.SetHead(p.EntryAt(0, DataOffsetField), 1, p.w); }, "a folder record is damaged"},
        {[](PlainArchive& p) { p.SetHead(p.EntryAt(2, DataSizeField), 0x7FFFFFFF, p.w); },
            "an entry's sizes cannot be right"},
        {[](PlainArchive& p) { PutField(p.bytes, 8 + p.w, p.bytes.size(), p.w); }, "its head block lies past its end"},
        {[](PlainArchive& p) { PutField(p.bytes, 8 + 2 * p.w, 1u << 30, p.w); }, "its tables lie outside its head block"},
        {[](PlainArchive& p) { PutField(p.bytes, 2, 7, 2); }, "its version is unknown"},
        {[](PlainArchive& p) { PutField(p.bytes, 0, 0x4B50, 2); }, "it is no data archive, or not under this key"},
        // The head block is held to what its three entries can need before a byte of it is read.
        {[](PlainArchive& p) { GrowHeadBlock(p, GetField(p.bytes, 4, 4), HeadGrowth); },
            "its folder table is larger than its entries can need"},
        {[](PlainArchive& p) { GrowHeadBlock(p, 0, HeadGrowth); }, "its name table is larger than its entries can need"},
        {[](PlainArchive& p) { GrowHeadBlock(p, p.FileTable(), HeadGrowth); },
            "its entry table is larger than its names can fill"},
    };
    SetArchiveKeyString(Key);
    TestRestartLog();
    Bytes undamaged = Pack(SmallTree(), 6, Key);
    for (const Case& c : cases) {
        PlainArchive plain = Unscramble(undamaged, 6);
        c.damage(plain);
        ASSERT_TRUE(WriteFileBytes("Resource.qzd", Rescramble(plain, undamaged)));
        // A new start names its damaged archives anew.
        TerminateArchiveTables();
        InitializeArchiveTables();
        std::string line = std::string("Resource.qzd: data archive refused, ") + c.wrong + "\n";
        int said = CountLogged(line.c_str());
        int lines = TestLogLineCount();
        // A thread reading ahead, whose lines are held back, meets it first.
        HoldKitLogOnThisThread(1);
        EXPECT_EQ(ArchiveAwareOpen("Resource\\b.dat", nullptr, 1, 0), 0u) << c.wrong;
        HoldKitLogOnThisThread(0);
        // Every file below the folder asks for the archive, in any letter case; it is named once.
        for (const char* path : {"Resource\\b.dat", "Resource\\SE\\a.wav", "Resource\\b.dat", "resource\\x.dat"})
            EXPECT_EQ(ArchiveAwareOpen(path, nullptr, 1, 0), 0u) << c.wrong << " " << path;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.wrong;
        EXPECT_EQ(CountLogged(line.c_str()) - said, 1) << c.wrong;
    }
    // A sound archive says nothing, and a missing one nothing either.
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", undamaged));
    int lines = TestLogLineCount();
    FileStream stream = ArchiveAwareOpen("Resource\\b.dat", nullptr, 1, 0);
    EXPECT_NE(stream, 0u);
    ArchiveAwareClose(stream);
    EXPECT_EQ(ArchiveAwareOpen("Elsewhere\\b.dat", nullptr, 1, 0), 0u);
    EXPECT_EQ(TestLogLineCount(), lines);
}

TEST_F(ArchiveCorruptionTest, EveryTruncationOfAnArchiveIsRefused)
{
    for (int version : {1, 5, 6}) {
        Bytes whole = Pack(SmallTree(), version, Key);
        for (size_t cut = 0; cut < whole.size(); cut += 7) {
            Bytes part(whole.begin(), whole.begin() + (long)cut);
            ArchiveContext fromFile = {}, fromMemory = {};
            Bytes copy;
            EXPECT_EQ(OpenBothWays(part, &fromFile, &fromMemory, &copy), -1) << cut << " v" << version;
        }
    }
}

TEST_F(ArchiveCorruptionTest, AnArchiveCutWhileOpenGivesShortReadsNeverFullOnes)
{
    std::vector<FileEntry> files = {{"big.dat", PatternBytes(100000, 3, false), 0}};
    ASSERT_TRUE(WriteFileBytes("cut.qzd", Pack(files, 6, Key)));
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "cut.qzd", Key), 0);
    ArchiveEntryStream stream;
    ASSERT_EQ(OpenArchiveEntry(&stream, &context, "big.dat", 0), 0);
    ASSERT_EQ(truncate("cut.qzd", 48 + 60000), 0);
    Bytes buffer(100000);
    int64_t n = ReadArchiveEntry(&stream, buffer.data(), buffer.size());
    EXPECT_EQ(n, 60000);
    EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 60000), Bytes(files[0].data.begin(), files[0].data.begin() + 60000));
    EXPECT_EQ(ReadArchiveEntry(&stream, buffer.data(), buffer.size()), -1);
    EXPECT_EQ(ArchiveEntryIdleCheck(&stream), -1);
    CloseArchiveEntry(&stream);
    CloseArchive(&context);
}

TEST_F(ArchiveCorruptionTest, SeededBitFlipsNeverBreakTheReader)
{
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (int version : {1, 4, 6}) {
        Bytes undamaged = Pack(SmallTree(), version, Key);
        for (int round = 0; round < 1500; round++) {
            Bytes input(1, (uint8_t)(round % 10 == 0 ? FuzzRouteFile : 1 + round % 2));
            input.insert(input.end(), undamaged.begin(), undamaged.end());
            int flips = 1 + (int)(next() % 4);
            for (int f = 0; f < flips; f++) {
                uint32_t bit = next() % (uint32_t)(undamaged.size() * 8);
                input[1 + bit / 8] ^= (uint8_t)(1u << (bit % 8));
            }
            ASSERT_EQ(RunArchiveFuzzInput(input.data(), input.size()), 0) << "v" << version << " round " << round;
        }
    }
}

TEST_F(ArchiveCorruptionTest, FuzzCorpusAndFoundCrashesReplayCleanly)
{
    int replayed = 0;
    for (const char* folder : {QUENVARY_FIXTURES "/archive_corpus", QUENVARY_FIXTURES "/archive_crashes"}) {
        DIR* dir = opendir(folder);
        if (!dir) continue;
        while (struct dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            std::string path = std::string(folder) + "/" + e->d_name;
            FILE* f = fopen(path.c_str(), "rb");
            ASSERT_NE(f, nullptr) << path;
            Bytes input;
            int c;
            while ((c = fgetc(f)) != EOF) input.push_back((uint8_t)c);
            fclose(f);
            EXPECT_EQ(RunArchiveFuzzInput(input.data(), input.size()), 0) << path;
            replayed++;
        }
        closedir(dir);
    }
    EXPECT_GT(replayed, 0);
}

TEST_F(ArchiveCorruptionTest, ADamagedCodeStreamFailsItsReadsWholeOrInParts)
{
    // Versions up to 4 scramble the whole image by file offset, so the plain image shows the stream.
    for (int version : {2, 4}) {
        Bytes undamaged = Pack(SmallTree(), version, Key);
        PlainArchive plain = Unscramble(undamaged, version);
        uint64_t stream = GetField(plain.bytes, 8, plain.w) + plain.HeadField(plain.EntryAt(2, DataOffsetField), plain.w);
        // The first token becomes a match reaching 6 bytes before the start of the output.
        uint8_t escape = plain.bytes[stream + 8], code = 0x08;
        if (code >= escape) code++;
        const uint8_t match[3] = {escape, code, 0x05};
        memcpy(&plain.bytes[stream + 9], match, sizeof match);
        Bytes damaged = Rescramble(plain, undamaged);
        for (size_t chunk : {(size_t)2000, (size_t)100}) {
            ArchiveContext fromFile = {}, fromMemory = {};
            Bytes copy;
            ASSERT_EQ(OpenBothWays(damaged, &fromFile, &fromMemory, &copy), 0) << version;
            for (ArchiveContext* context : {&fromFile, &fromMemory}) {
                ArchiveEntryStream entry;
                ASSERT_EQ(OpenArchiveEntry(&entry, context, "SE\\a.wav", 0), 0) << version;
                Bytes buffer(chunk);
                EXPECT_EQ(ReadArchiveEntry(&entry, buffer.data(), chunk), -1) << version << " chunk " << chunk;
                EXPECT_EQ(ReadArchiveEntry(&entry, buffer.data(), chunk), -1) << version << " chunk " << chunk;
                EXPECT_EQ(ArchiveEntryIdleCheck(&entry), -1) << version << " chunk " << chunk;
                CloseArchiveEntry(&entry);
                CloseArchive(context);
            }
        }
    }
}
