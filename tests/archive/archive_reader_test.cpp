/*
 * Checks the archive reader against archives built by the fixture's Pack: each format version from
 * 0 to 6 opened five ways, path lookups, folder changes, wildcard searches, seeks, asynchronous
 * and compressed entries, the shared table of open archives, and scenario decodes that stop short.
 * ArchiveReaderTest packs the sample tree through OpenSample and keeps the packed image in a
 * member, because the in-memory modes are handed its bytes. Tests that reopen in a loop close the
 * context between rounds, and TearDown closes it once more before the folder fixture's own
 * TearDown.
 */
#include <malloc.h>
#include <cstring>
#include "tests/archive/archive_fixture.h"

using namespace archive_test;

namespace {
// The enumerators are both the loop range FromFile..IntoMemory and indices into ModeName's table,
// so their order must match that table.
enum OpenMode { FromFile, InPlace, CopiedImage, HeadCopy, IntoMemory };
const char* ModeName(int mode)
{
    // One name per OpenMode in the same order; mode must lie in 0..4.
    static const char* names[] = {"file", "in place", "copied image", "head copy", "into memory"};
    return names[mode];
}

struct ArchiveReaderTest : ArchiveFolderTest {
    // Starts zeroed, and TearDown closes it whether or not any archive was opened.
    ArchiveContext context = {};
    // InPlace, CopiedImage and HeadCopy are given image.data(); after closing, the first test
    // compares this member with a fresh pack to see that an image unscrambled in place was
    // scrambled back.
    Bytes image;
    // Packs the sample tree with the given version and key and writes it to sample.qzd for the two
    // file modes. A failing ASSERT here returns only from this helper, so the calling test carries
    // on after a failed open.
    void OpenSample(int version, int mode, const char* key = "reader")
    {
        image = Pack(SampleTree(), version, key);
        ASSERT_TRUE(WriteFileBytes("sample.qzd", image));
        // Stays -1 for a mode outside the switch, so the assertion below fails.
        int result = -1;
        switch (mode) {
        case FromFile: result = OpenArchiveFile(&context, "sample.qzd", key); break;
        case InPlace: result = OpenArchiveFromMemory(&context, image.data(), image.size(), 0, 0, key, nullptr); break;
        case CopiedImage: result = OpenArchiveFromMemory(&context, image.data(), image.size(), 1, 0, key, nullptr); break;
        case HeadCopy: result = OpenArchiveFromMemory(&context, image.data(), image.size(), 0, 1, key, nullptr); break;
        case IntoMemory: result = OpenArchiveIntoMemory(&context, "sample.qzd", key, 0); break;
        }
        ASSERT_EQ(result, 0) << "version " << version << " " << ModeName(mode);
    }
    void TearDown() override
    {
        CloseArchive(&context);
        ArchiveFolderTest::TearDown();
    }
};
}   // namespace

TEST_F(ArchiveReaderTest, EveryVersionAndWayOfOpeningGivesBackEveryByte)
{
    // Seven versions crossed with five modes gives 35 opens of the same tree, each of which must
    // give back every file byte for byte.
    for (int version = 0; version <= 6; version++) {
        for (int mode = FromFile; mode <= IntoMemory; mode++) {
            OpenSample(version, mode);
            for (const FileEntry& f : SampleTree()) {
                ArchiveEntryStream stream;
                ASSERT_EQ(OpenArchiveEntry(&stream, &context, f.path, 0), 0) << f.path << " v" << version << " " << ModeName(mode);
                EXPECT_EQ(ReadEntryWhole(&stream, 999), f.data) << f.path << " v" << version << " " << ModeName(mode);
                CloseArchiveEntry(&stream);
            }
            // The reference for the image after close; this comparison holds only if Pack gives
            // the same bytes for the same tree, version and key.
            Bytes packed = Pack(SampleTree(), version, "reader");
            // Closed here rather than only in TearDown, so the next OpenSample starts from a
            // closed context and the image check below sees the state after close.
            CloseArchive(&context);
            // An image unscrambled in place is scrambled back when the archive closes.
            if (mode == InPlace || mode == HeadCopy) {
                EXPECT_EQ(image, packed) << "v" << version << " " << ModeName(mode);
            }
        }
    }
}

TEST_F(ArchiveReaderTest, AnArchiveOfTheFallbackKeyOpensUnderAnyKeyString)
{
    // Packed with no key string and 1 as the last argument, which the test name calls the fallback
    // key; an unrelated key string must still open it.
    ASSERT_TRUE(WriteFileBytes("fallback.qzd", Pack(SampleTree(), 6, nullptr, 1)));
    ASSERT_EQ(OpenArchiveFile(&context, "fallback.qzd", "unrelated"), 0);
    ArchiveEntryStream stream;
    ASSERT_EQ(OpenArchiveEntry(&stream, &context, "num_00.dat", 0), 0);
    EXPECT_EQ(ReadEntryWhole(&stream), SampleTree()[2].data);
    CloseArchiveEntry(&stream);
    // A wrong key that is not the fallback either finds no archive.
    ASSERT_TRUE(WriteFileBytes("keyed.qzd", Pack(SampleTree(), 6, "right")));
    // A separate context, so the failed open leaves the fixture's context, still holding
    // fallback.qzd, for TearDown to close.
    ArchiveContext other = {};
    EXPECT_EQ(OpenArchiveFile(&other, "keyed.qzd", "wrong"), -1);
}

TEST_F(ArchiveReaderTest, LookupsIgnoreTheCaseOfSingleByteLettersOnly)
{
    OpenSample(6, FromFile);
    ArchiveFileEntry entry;
    // The stored name is SE\Hit.wav (3000 bytes); ASCII letters in any case still find it.
    EXPECT_EQ(FindFileEntry(&context, "se\\hit.WAV", &entry), 0);
    EXPECT_EQ(entry.dataSize, 3000u);
    // The first pair's second byte 0x5c has the backslash's value, yet the lookup keeps the pair
    // whole and splits only at '/'; TEXT in upper case still matches.
    EXPECT_EQ(FindFileEntry(&context, "\x83\x5c\x83\x8b/TEXT.txt", &entry), 0);
    // ソル with a different second character (ソレ) is another name.
    EXPECT_EQ(FindFileEntry(&context, "\x83\x5c\x83\x8c\\text.txt", &entry), -1);
    NameSearchKey key;
    // The key is built for one component under the context's charSet; FindSubdirectory moves
    // currentDirectory from the root, which is 0, into SE.
    ASSERT_EQ(BuildNameSearchKey("se", &key, context.charSet, nullptr), 0);
    EXPECT_EQ(FindSubdirectory(&context, &key), 0);
    EXPECT_NE(context.currentDirectory, 0u);
}

TEST_F(ArchiveReaderTest, FileLookupsNeedTheWholeFolderPartAndAFileAtTheEnd)
{
    // Version 5 here, so ArchiveHeaderSize(5) below matches this archive.
    OpenSample(5, FromFile);
    ArchiveFileEntry entry;
    struct Case {
        const char* path;
        int found;
    } cases[] = {
        {"SE\\Deep\\Inner\\z.bin", 0},
        {"\\SE\\Deep\\Inner\\z.bin", 0},
        {"SE\\Deep", -1},               // every component a folder
        {"SE\\Deep\\Inner", -1},
        {"num_00.dat\\x", -1},          // a file used as a folder
        {"SE\\Missing\\z.bin", -1},
        {"", -1},
        {"SE\\\\Hit.wav", -1},          // two separators go back to the root, which has no Hit.wav
        {"SE\\\\num_00.dat", 0},
    };
    // A path is found only when all of its folder components resolve and its last component is a
    // file.
    for (const Case& c : cases) EXPECT_EQ(FindFileEntry(&context, c.path, &entry), c.found) << c.path;
    // FindFileEntry walks the folders without moving currentDirectory: after nine lookups, found
    // or not, it is still the root.
    EXPECT_EQ(context.currentDirectory, 0u);
    uint64_t offset = 0, size = 0;
    // LocateArchiveFile gives where num_00.dat's stored data sits in the archive: its 100 bytes
    // begin at or past the version 5 header.
    ASSERT_EQ(LocateArchiveFile(&context, "num_00.dat", &offset, &size), 0);
    EXPECT_EQ(size, 100u);
    EXPECT_GE(offset, (uint64_t)ArchiveHeaderSize(5));
}

TEST_F(ArchiveReaderTest, ChangingFolderRestoresOrKeepsWhatWasReached)
{
    OpenSample(6, FromFile);
    // ".." at the root fails and leaves the root in place.
    EXPECT_EQ(ChangeArchiveDirectory(&context, "..", 1, nullptr), -1);
    EXPECT_EQ(context.currentDirectory, 0u);

    // Into SE and back up returns to 0; se keeps SE's position for the checks further down.
    ASSERT_EQ(ChangeArchiveDirectory(&context, "SE", 1, nullptr), 0);
    uint64_t se = context.currentDirectory;
    ASSERT_EQ(ChangeArchiveDirectory(&context, "..", 1, nullptr), 0);
    EXPECT_EQ(context.currentDirectory, 0u);

    NameSearchKey key;
    // With 1 as the third argument a failed change restores the starting folder, and the key
    // receives the component that failed, here Nowhere.
    EXPECT_EQ(ChangeArchiveDirectory(&context, "SE\\Nowhere", 1, &key), -1);
    EXPECT_EQ(context.currentDirectory, 0u);
    NameSearchKey nowhere;
    BuildNameSearchKey("Nowhere", &nowhere, context.charSet, nullptr);
    // Only the first eight bytes of the name field are compared.
    EXPECT_EQ(memcmp(key.name, nowhere.name, 8), 0);
    // With 0 the folder reached before the failure is kept: SE, the last component that resolved.
    EXPECT_EQ(ChangeArchiveDirectory(&context, "SE\\Nowhere", 0, nullptr), -1);
    EXPECT_EQ(context.currentDirectory, se);

    // From SE, "Deep\\\\Graphics" goes back to the root for its second component.
    ASSERT_EQ(ChangeArchiveDirectory(&context, "Deep\\\\Graphics", 1, nullptr), 0);
    // Set back to the root by hand so Graphics can be looked up directly and its position kept for
    // comparison.
    context.currentDirectory = 0;
    ASSERT_EQ(ChangeArchiveDirectory(&context, "Graphics", 1, nullptr), 0);
    uint64_t graphics = context.currentDirectory;
    context.currentDirectory = se;
    // From SE again: the double separator restarts at the root, and the trailing separator is
    // accepted, so the result is the root's Graphics.
    ASSERT_EQ(ChangeArchiveDirectory(&context, "Deep\\\\Graphics\\", 1, nullptr), 0);
    EXPECT_EQ(context.currentDirectory, graphics);
    // A lone separator goes to the root, and "." stays where it is.
    ASSERT_EQ(ChangeArchiveDirectory(&context, "/", 1, nullptr), 0);
    EXPECT_EQ(context.currentDirectory, 0u);
    ASSERT_EQ(ChangeArchiveDirectory(&context, ".", 1, nullptr), 0);
    EXPECT_EQ(context.currentDirectory, 0u);
}

TEST_F(ArchiveReaderTest, SearchesListDotsThenMatchingEntries)
{
    OpenSample(6, FromFile);
    // Gathers every name a search returns. The loop advances search->index itself after each
    // successful NextFindResult and stops on a nonzero return or at 100 names. The search is
    // released with free, and a null search gives an empty list.
    auto names = [&](const char* pattern) {
        std::vector<std::string> found;
        FindResult result;
        ArchiveSearch* search = ArchiveFindFirst(&context, pattern, &result);
        if (!search) return found;
        do {
            found.push_back(result.name);
            if (NextFindResult(search, &result) != 0) break;
            search->index++;
        } while (found.size() < 100);
        free(search);
        return found;
    };
    // The root lists "." but no "..", then its entries in an order that is not sorted by name.
    EXPECT_EQ(names("*"), (std::vector<std::string>{".", "SE", "num_00.dat", "\x83\x5c\x83\x8b", "Empty.dat", "Graphics"}));
    // A subfolder lists both dots, and the folder part of the pattern ignores case.
    EXPECT_EQ(names("se\\*"), (std::vector<std::string>{".", "..", "Hit.wav", "Deep"}));
    // Dots are listed only when the pattern matches them, so "*.dat" gives just the two files.
    EXPECT_EQ(names("*.dat"), (std::vector<std::string>{"num_00.dat", "Empty.dat"}));
    EXPECT_EQ(names("Graphics\\?ig.*"), (std::vector<std::string>{"big.dat"}));
    // A missing folder yields no search at all, and no search moves currentDirectory off the root.
    EXPECT_TRUE(names("Nowhere\\*").empty());
    EXPECT_EQ(context.currentDirectory, 0u);

    FindResult result;
    // A plain name finds the single file and fills its size, kind and write time.
    ArchiveSearch* search = ArchiveFindFirst(&context, "num_00.dat", &result);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(result.size, 100);
    EXPECT_EQ(result.isDirectory, 0);
    EXPECT_GT(result.written.year, 2000);
    free(search);
}

TEST(ArchiveWildcard, StarsTakeTheShortestStretchWithoutBacktracking)
{
    struct Case {
        const char* name;
        const char* pattern;
        int result;
    } cases[] = {
        {"A.DAT", "*.DAT", 0},
        {"A.B.DAT", "*.DAT", -1},
        {"A.DAT", "*", 0},
        {"", "*", 0},
        {"A.DAT", "?.DAT", 0},
        {"AB.DAT", "?.DAT", -1},
        {"A.DAT", "A.DA", -1},
        {"A.DA", "A.DAT", -1},
        {"\x83\x5c.DAT", "*.DAT", 0},
        {"\x83\x5c", "\x83\x5c", 0},
        {"\x83\x5d", "\x83\x5c", -1},
        {"A\x83\x2e""B", "*.B", -1},   // the '.' inside a double-byte pair is not the pattern's '.'
    };
    // "A.B.DAT" against "*.DAT": the star stops at the first '.', which leaves "B.DAT" against
    // "DAT", and because there is no backtracking the star never moves on to the second '.'. In
    // "A\x83\x2eB" the 0x2e is the second byte of a pair, so the star finds no '.' to stop at.
    for (const Case& c : cases) EXPECT_EQ(MatchWildcard(c.name, c.pattern, 1), c.result) << c.name << " " << c.pattern;
}

TEST_F(ArchiveReaderTest, SeeksClampAndTheEndIsSeenOnlyByTheNextRead)
{
    OpenSample(6, FromFile);
    for (const char* path : {"num_00.dat", "SE\\Hit.wav"}) {
        ArchiveEntryStream stream;
        ASSERT_EQ(OpenArchiveEntry(&stream, &context, path, 0), 0);
        // The size comes from the entry's dataSize, the same for a stored file as for a compressed
        // one.
        int64_t size = (int64_t)stream.entry.dataSize;
        // Seeks out of range still return 0: -5 from the start clamps to 0, and size+10 clamps to
        // size.
        EXPECT_EQ(SeekArchiveEntry(&stream, -5, SeekFromStart), 0);
        EXPECT_EQ(TellArchiveEntry(&stream), 0);
        EXPECT_EQ(SeekArchiveEntry(&stream, size + 10, SeekFromStart), 0);
        EXPECT_EQ(TellArchiveEntry(&stream), size);
        // size-10 from the end, then +3, gives size-7, so the 64-byte read returns 7.
        EXPECT_EQ(SeekArchiveEntry(&stream, -10, SeekFromEnd), 0);
        EXPECT_EQ(SeekArchiveEntry(&stream, 3, SeekFromCurrent), 0);
        EXPECT_EQ(TellArchiveEntry(&stream), size - 7);
        uint8_t buffer[64];
        EXPECT_EQ(ReadArchiveEntry(&stream, buffer, sizeof buffer), 7);
        // A read that stops exactly at the end does not set end-of-file; only the next read, which
        // returns 0, sets it, and any seek clears it.
        EXPECT_EQ(EofArchiveEntry(&stream), 0);
        EXPECT_EQ(ReadArchiveEntry(&stream, buffer, sizeof buffer), 0);
        EXPECT_EQ(EofArchiveEntry(&stream), -1);
        EXPECT_EQ(SeekArchiveEntry(&stream, 0, SeekFromStart), 0);
        EXPECT_EQ(EofArchiveEntry(&stream), 0);
        CloseArchiveEntry(&stream);
    }
}

TEST_F(ArchiveReaderTest, AnAsynchronousEntryDecodesWhenFirstAskedIfIdle)
{
    OpenSample(6, FromFile);
    ArchiveEntryStream stream;
    // The last argument 1 opens the entry asynchronously: asyncState is 1 until the first idle
    // check returns 1 and clears it, after which reads give big.dat's bytes.
    ASSERT_EQ(OpenArchiveEntry(&stream, &context, "Graphics\\big.dat", 1), 0);
    EXPECT_EQ(stream.asyncState, 1);
    EXPECT_EQ(ArchiveEntryIdleCheck(&stream), 1);
    EXPECT_EQ(stream.asyncState, 0);
    EXPECT_EQ(ReadEntryWhole(&stream), SampleTree()[5].data);
    CloseArchiveEntry(&stream);
}

TEST_F(ArchiveReaderTest, TheSameArchiveIsOpenedOnceAndCounted)
{
    ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 6, nullptr)));
    // -1 asks for any slot; the return value indexes ArchiveTable, and each call that finds the
    // archive raises its count.
    int first = OpenOrReuseArchive(-1, "Resource.qzd", nullptr, 0, 0, 0, 0, 0);
    ASSERT_GE(first, 0);
    // The name is compared without regard to case, so resource.QZD reuses Resource.qzd's slot.
    EXPECT_EQ(OpenOrReuseArchive(-1, "resource.QZD", nullptr, 0, 0, 0, 0, 0), first);
    EXPECT_EQ(ArchiveTable[first]->count, 2);
    // Passing the slot itself also counts as one more reference.
    EXPECT_EQ(OpenOrReuseArchive(first, "Resource.qzd", nullptr, 0, 0, 0, 0, 0), first);
    EXPECT_EQ(ArchiveTable[first]->count, 3);
    // A missing file gives -1 and takes no slot.
    EXPECT_EQ(OpenOrReuseArchive(-1, "Missing.qzd", nullptr, 0, 0, 0, 0, 0), -1);
    for (int i = 0; i < 3; i++) ReleaseArchiveReference(first);
    EXPECT_EQ(ArchiveTable[first]->count, 0);
    // A count of zero leaves the slot filled; only the purge empties it.
    PurgeUnusedArchives();
    EXPECT_EQ(ArchiveTable[first], nullptr);
}

TEST_F(ArchiveReaderTest, ACompressedFileReadWholeEqualsItsPartsAfterASeek)
{
    for (int mode = FromFile; mode <= IntoMemory; mode++) {
        OpenSample(6, mode);
        for (const FileEntry& f : SampleTree()) {
            // Only compressed files with data are worth checking here.
            if (!f.compress || f.data.empty()) continue;
            ArchiveEntryStream stream;
            ASSERT_EQ(OpenArchiveEntry(&stream, &context, f.path, 0), 0) << f.path << " " << ModeName(mode);
            Bytes whole(f.data.size());
            // One read of the whole size, then a seek to the start and reads in chunks, then
            // another seek and a single read: all three must give the same bytes.
            EXPECT_EQ(ReadArchiveEntry(&stream, whole.data(), whole.size()), (int64_t)whole.size()) << f.path;
            EXPECT_EQ(whole, f.data) << f.path << " " << ModeName(mode);
            EXPECT_EQ(SeekArchiveEntry(&stream, 0, SeekFromStart), 0);
            EXPECT_EQ(ReadEntryWhole(&stream, 777), f.data) << f.path << " " << ModeName(mode);
            EXPECT_EQ(SeekArchiveEntry(&stream, 0, SeekFromStart), 0);
            // Zeroed so that a second read writing nothing cannot pass the comparison.
            whole.assign(whole.size(), 0);
            EXPECT_EQ(ReadArchiveEntry(&stream, whole.data(), whole.size()), (int64_t)whole.size()) << f.path;
            EXPECT_EQ(whole, f.data) << f.path << " " << ModeName(mode);
            CloseArchiveEntry(&stream);
        }
        CloseArchive(&context);
    }
}

// Compressed files read from disk keep their stored bytes until their first read: files opened
// together, as the loader thread and the game may hold them, each keep their own.
TEST_F(ArchiveReaderTest, CompressedFilesOpenTogetherEachGiveBackTheirOwnBytes)
{
    OpenSample(6, FromFile);
    std::vector<FileEntry> tree = SampleTree();
    std::vector<const FileEntry*> files;
    for (const FileEntry& f : tree)
        if (f.compress && !f.data.empty()) files.push_back(&f);
    // At least two are needed for the files open together to share anything.
    ASSERT_GE(files.size(), 2u);
    for (int round = 0; round < 2; round++) {
        // All streams are opened, asynchronously, before any is read.
        std::vector<ArchiveEntryStream> streams(files.size());
        for (size_t i = 0; i < files.size(); i++)
            ASSERT_EQ(OpenArchiveEntry(&streams[i], &context, files[i]->path, 1), 0) << files[i]->path;
        // Read last to first, and a second round after all were closed.
        for (size_t i = files.size(); i-- > 0;) {
            EXPECT_EQ(ReadEntryWhole(&streams[i], 333), files[i]->data) << files[i]->path << " round " << round;
            CloseArchiveEntry(&streams[i]);
        }
    }
}

// A compressed scenario is decoded no further than the scenario reader reads (its buffer and the
// byte that tells it was cut, which the reader says), whatever its entry claims; other kinds, and
// a scenario stored as it is (read from the file as far as it is read), are read whole.
TEST_F(ArchiveReaderTest, ACompressedScenarioIsDecodedOnlyAsFarAsAScenarioIsRead)
{
    // The length at which a compressed scenario's decode stops.
    const uint64_t usable = ArchiveScenarioUsableBytes;
    struct Case {
        const char* path;
        size_t size;
        int compress;
        uint64_t readable;
    } cases[] = {
        {"Srd\\11.srd", 500000, 1, usable},
        {"Srd\\12.SRD", 500000, 1, usable},   // the kind goes by the name in any letter case
        {"Srd\\13.srd", usable, 1, usable},
        {"Srd\\14.srd", 1000, 1, 1000},
        {"Srd\\15.srd", 500000, 0, 500000},
        {"Srd\\16.dat", 500000, 1, 500000},
    };
    std::vector<FileEntry> files;
    for (const Case& c : cases) files.push_back({c.path, PatternBytes(c.size, 9, true), c.compress});
    ASSERT_TRUE(WriteFileBytes("Resource4.qzd", Pack(files, 6, "reader")));
    ASSERT_EQ(OpenArchiveFile(&context, "Resource4.qzd", "reader"), 0);
    for (size_t i = 0; i < files.size(); i++) {
        const Case& c = cases[i];
        ArchiveEntryStream stream;
        ASSERT_EQ(OpenArchiveEntry(&stream, &context, c.path, 0), 0) << c.path;
        // Seeking to the end reports the readable length, which for a cut scenario is usable
        // rather than the stored size.
        EXPECT_EQ(SeekArchiveEntry(&stream, 0, SeekFromEnd), 0);
        EXPECT_EQ(TellArchiveEntry(&stream), (int64_t)c.readable) << c.path;
        EXPECT_EQ(SeekArchiveEntry(&stream, 0, SeekFromStart), 0);
        Bytes read = ReadEntryWhole(&stream, 32767);
        // The bytes read are the file's first readable bytes.
        EXPECT_EQ(read, Bytes(files[i].data.begin(), files[i].data.begin() + (long)c.readable)) << c.path;
        // The decode buffer must stay within the readable length plus 64, so a 500000-byte
        // scenario is never decoded into a buffer of its full size.
        EXPECT_LE(malloc_usable_size(stream.decoded), c.readable + 64) << c.path;
        CloseArchiveEntry(&stream);
    }
}
