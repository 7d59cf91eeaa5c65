/*
 * Tests of the archive-aware stream table, which sends game paths into archives named after their
 * folders. The fixture packs Resource.qzd from SampleTree with the key string the reader is set
 * to, so each test starts with an archive standing for the Resource folder. The tests cover every
 * spelling of a path, plain files hidden or served beside an archive, the use count each open or
 * search holds on its archive, handle checks, the full open-file table and data folders with very
 * long paths. Tests that move the data folder end the tables before chdir and start them after,
 * because the tables take the folder they start in as the data folder.
 */
#include <sys/stat.h>
#include <climits>
#include <cstring>
#include "platform/log.h"
#include "platform/testing.h"
#include "tests/archive/archive_fixture.h"
#include "tests/log_text.h"
#include "tests/nested_folders.h"

using namespace archive_test;

namespace {
struct PathRedirectTest : ArchiveFolderTest {
    void SetUp() override
    {
        ArchiveFolderTest::SetUp();
        // The reader's key string matches the one used to pack the archive below, so its entries
        // can be read back.
        SetArchiveKeyString("redirect");
        ASSERT_TRUE(WriteFileBytes("Resource.qzd", Pack(SampleTree(), 6, "redirect")));
    }
    // Opens, reads in 4096-byte pieces until a read gives 0 or less, then expects the close to
    // succeed; a failed open gives empty Bytes, so an empty result cannot tell a missing file from
    // an empty one.
    static Bytes ReadThroughTable(const char* path)
    {
        Bytes out;
        FileStream stream = ArchiveAwareOpen(path, nullptr, 1, 0);
        if (!stream) return out;
        uint8_t buffer[4096];
        int64_t n;
        while ((n = ArchiveAwareRead(buffer, 1, sizeof buffer, stream)) > 0) out.insert(out.end(), buffer, buffer + n);
        EXPECT_EQ(ArchiveAwareClose(stream), 0);
        return out;
    }
    // Returns the use count of the first open-archive record whose path ends with the suffix, or
    // -1 if there is none; empty slots count as length 0, so a non-empty suffix never matches
    // them.
    static int CountOf(const char* archiveSuffix)
    {
        for (int i = 0; i < ArchiveTableSize; i++) {
            OpenArchiveRecord* record = ArchiveTable[i];
            // The leading backslash in callers' suffixes keeps "\\Resource.qzd" from matching a
            // record such as "XResource.qzd".
            size_t n = record ? strlen(record->path) : 0;
            if (n >= strlen(archiveSuffix) && strcmp(record->path + n - strlen(archiveSuffix), archiveSuffix) == 0)
                return record->count;
        }
        return -1;
    }
};
}   // namespace

TEST_F(PathRedirectTest, EveryFormOfAPathReachesTheSameEntry)
{
    Bytes expected = SampleTree()[0].data;
    // Lower case on purpose: the entry is packed as Resource\SE\Hit.wav, so lookups must ignore
    // case.
    std::string absolute = root + "/resource/se/hit.wav";
    // Backslashes, forward slashes, absolute, dot segments and a doubled separator must all end on
    // the same entry.
    for (const char* path : {"Resource\\SE\\Hit.wav", "resource/se/hit.wav", absolute.c_str(),
             "./Resource/../Resource/SE/./Hit.wav", "Resource\\\\SE\\Hit.wav"}) {
        EXPECT_EQ(ReadThroughTable(path), expected) << path;
    }
    char upper[ArchivePathMax];
    ASSERT_EQ(BuildUpperFullPath("resource/se/../SE/hit.wav", upper, sizeof upper), 0);
    std::string expectedPath = root + "/RESOURCE/SE/HIT.WAV";
    for (char& c : expectedPath) c = c == '/' ? '\\' : (char)toupper((unsigned char)c);
    EXPECT_EQ(std::string(upper), expectedPath);
}

TEST_F(PathRedirectTest, AnArchiveHidesPlainFilesItLacksAndNeverStandsForAFile)
{
    EXPECT_EQ(ReadThroughTable("Resource\\num_00.dat"), SampleTree()[2].data);
    mkdir("Resource", 0755);
    ASSERT_TRUE(WriteFileBytes("Resource/plain.txt", Bytes{'p'}));
    // The folder has an archive that lacks this name, so the plain file on disk is not opened
    // either.
    EXPECT_EQ(ArchiveAwareOpen("Resource\\plain.txt", nullptr, 1, 0), 0u);
    // "Log.txt" beside "Log.txt.qzd" is still the plain file: a file's own name is never an archive.
    ASSERT_TRUE(WriteFileBytes("Log.txt.qzd", Pack(SampleTree(), 6, "redirect")));
    ASSERT_TRUE(WriteFileBytes("Log.txt", Bytes{'l', 'o', 'g'}));
    EXPECT_EQ(ReadThroughTable("Log.txt"), (Bytes{'l', 'o', 'g'}));
    // Neither an archive nor a folder: the open fails.
    EXPECT_EQ(ArchiveAwareOpen("Missing\\x.dat", nullptr, 1, 0), 0u);
}

TEST_F(PathRedirectTest, ArchivesAboveTheDataRootAreNeverUsed)
{
    // The data root is the folder "game"; an archive named after it lies in its parent.
    mkdir("game", 0755);
    mkdir("game/Resource", 0755);
    // The archive's 'x' would win if game.qzd were used for paths inside game.
    ASSERT_TRUE(WriteFileBytes("game.qzd", Pack({{"Resource\\num_00.dat", Bytes{'x'}, 0}}, 6, "redirect")));
    ASSERT_TRUE(WriteFileBytes("game/Resource/num_00.dat", Bytes{'p', 'l', 'a', 'i', 'n'}));
    TerminateArchiveTables();
    ASSERT_EQ(chdir("game"), 0);
    InitializeArchiveTables();
    EXPECT_EQ(ReadThroughTable("Resource\\num_00.dat"), (Bytes{'p', 'l', 'a', 'i', 'n'}));
    std::string planted = root + "/game/Resource/num_00.dat";
    EXPECT_EQ(ReadThroughTable(planted.c_str()), (Bytes{'p', 'l', 'a', 'i', 'n'}));
    // game.qzd is never entered in the open-archive table.
    EXPECT_EQ(CountOf("\\game.qzd"), -1);
}

TEST_F(PathRedirectTest, AMixedCaseFolderAndArchiveNameAreFound)
{
    mkdir("MiXeD", 0755);
    ASSERT_TRUE(WriteFileBytes("MiXeD/Resource.qzd", Pack(SampleTree(), 4, "redirect")));
    TerminateArchiveTables();
    ASSERT_EQ(chdir("MiXeD"), 0);
    InitializeArchiveTables();
    // Folder and file name differ in case from the disk, yet the archive still serves the entry.
    std::string absolute = root + "/MiXeD/RESOURCE/se/HIT.WAV";
    EXPECT_EQ(ReadThroughTable(absolute.c_str()), SampleTree()[0].data);
    EXPECT_EQ(ReadThroughTable("resource\\graphics\\big.dat"), SampleTree()[5].data);
}

TEST_F(PathRedirectTest, OpenFilesHoldTheirArchiveAndSearchesGiveItBack)
{
    FileStream a = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
    FileStream b = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_NE(a, b);
    // Each open file holds one count on its archive until it is closed.
    EXPECT_EQ(CountOf("\\Resource.qzd"), 2);

    FindResult result;
    // A search that finds nothing takes no count.
    EXPECT_EQ(ArchiveAwareFindFirst("Resource\\Nowhere\\*", &result), -1);
    EXPECT_EQ(CountOf("\\Resource.qzd"), 2);
    intptr_t find = ArchiveAwareFindFirst("Resource\\SE\\*", &result);
    ASSERT_NE(find, -1);
    EXPECT_EQ(CountOf("\\Resource.qzd"), 3);
    std::vector<std::string> names = {result.name};
    while (ArchiveAwareFindNext(find, &result) == 0) names.push_back(result.name);
    // Results start with "." and "..", then the folder's entries in the order the archive holds
    // them.
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", "Hit.wav", "Deep"}));
    EXPECT_EQ(ArchiveAwareFindClose(find), 0);
    // A handle that is already closed is refused.
    EXPECT_EQ(ArchiveAwareFindClose(find), -1);
    EXPECT_EQ(CountOf("\\Resource.qzd"), 2);

    EXPECT_EQ(ArchiveAwareClose(a), 0);
    EXPECT_EQ(ArchiveAwareClose(b), 0);
    EXPECT_EQ(CountOf("\\Resource.qzd"), 0);
}

TEST_F(PathRedirectTest, StreamHandlesWithoutTheTagOrOutOfRangeAreRefused)
{
    FileStream stream = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
    ASSERT_NE(stream, 0u);
    // The slot without the tag bits; the bad list adds 0, tagged slot 0x8000 (one past the
    // 32768-entry table), the largest tagged slot and a wrong tag.
    FileStream slot = stream & 0x0FFFFFFF;
    uint8_t buffer[8];
    for (FileStream bad : {(FileStream)0, slot, (FileStream)(StreamHandleTag | 0x8000), (FileStream)(StreamHandleTag | 0x0FFFFFFF),
             (FileStream)(0x70000000u | slot)}) {
        EXPECT_EQ(ArchiveAwareRead(buffer, 1, sizeof buffer, bad), -1) << bad;
        EXPECT_EQ(ArchiveAwareTell(bad), -1) << bad;
        EXPECT_EQ(ArchiveAwareSeek(bad, 0, SeekFromStart), -1) << bad;
        EXPECT_EQ(ArchiveAwareEof(bad), -1) << bad;
        EXPECT_EQ(ArchiveAwareIdleCheck(bad), -1) << bad;
        EXPECT_EQ(ArchiveAwareClose(bad), -1) << bad;
    }
    EXPECT_EQ(ArchiveAwareRead(buffer, 1, sizeof buffer, stream), 8);
    // Read counts items, not bytes: two 4-byte items, so the position becomes 8 + 8 = 16.
    EXPECT_EQ(ArchiveAwareRead(buffer, 4, 2, stream), 2);
    EXPECT_EQ(ArchiveAwareTell(stream), 16);
    EXPECT_EQ(ArchiveAwareClose(stream), 0);
    EXPECT_EQ(ArchiveAwareClose(stream), -1);
    EXPECT_EQ(ArchiveAwareRead(buffer, 1, sizeof buffer, stream), -1);
}

TEST_F(PathRedirectTest, TheOpenFileTableHoldsThirtyTwoThousandSevenHundredSixtyEightFiles)
{
    std::vector<FileStream> open;
    for (int i = 0; i < OpenFileTableSize; i++) {
        FileStream s = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
        ASSERT_NE(s, 0u) << i;
        open.push_back(s);
    }
    // The table is full; this one open fails and the overflow is logged.
    EXPECT_EQ(ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0), 0u);
    EXPECT_EQ(CountOf("\\Resource.qzd"), OpenFileTableSize);
    FILE* log = fopen("Log.txt", "rb");
    ASSERT_NE(log, nullptr);
    char text[4096] = {};
    fread(text, 1, sizeof text - 1, log);
    fclose(log);
    // The log is written as UTF-8.
    EXPECT_NE(strstr(text, (const char*)u8"同時に開けるファイルの数が限界を超えました\n"), nullptr);

    // Closing one handle frees its slot, and the next open gets that same handle back.
    EXPECT_EQ(ArchiveAwareClose(open[12345]), 0);
    FileStream again = ArchiveAwareOpen("Resource\\num_00.dat", nullptr, 1, 0);
    EXPECT_EQ(again, open[12345]);
    open[12345] = again;
    for (FileStream s : open) ASSERT_EQ(ArchiveAwareClose(s), 0);
    EXPECT_EQ(CountOpenFiles(), 0);
}

TEST_F(PathRedirectTest, ArchivesAreReadInADataFolderDeeperThanAThousandBytes)
{
    // The log is made here, where its lines are read back at the end.
    TestRestartLog();
    AppendKitLog("deep data folders\n");
    NestedFolders nested;
    Bytes archive = Pack(SampleTree(), 6, "redirect");
    // Restarts the tables in the current folder, then writes the archive and a plain file there.
    auto startIn = [&archive] {
        // The data folder is the one the tables start in.
        TerminateArchiveTables();
        InitializeArchiveTables();
        ASSERT_TRUE(WriteFileBytes("Resource.qzd", archive));
        ASSERT_TRUE(WriteFileBytes("plain.txt", Bytes{'p'}));
    };
    // Empties the deepest folder so the nested folders can be removed.
    auto emptyDeepest = [] {
        unlink("Resource.qzd");
        unlink("plain.txt");
    };
    char here[PATH_MAX];

    // Twelve levels bring the folder path past 1200 bytes, as the next assert checks.
    ASSERT_TRUE(nested.Descend(12));
    startIn();
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_GT(strlen(here), 1200u);
    std::string absolute = std::string(here) + "/Resource/SE/Hit.wav";
    for (const char* path : {"Resource\\SE\\Hit.wav", absolute.c_str()})
        EXPECT_EQ(ReadThroughTable(path), SampleTree()[0].data) << path;
    emptyDeepest();

    // Near the limit the folder is still read, but a path that would pass the limit once the
    // folder is put before it is refused, not read around its archive.
    while (strlen(here) + 2 * 101 < PATH_MAX) {
        ASSERT_TRUE(nested.Descend(1));
        ASSERT_NE(getcwd(here, sizeof here), nullptr);
    }
    startIn();
    EXPECT_EQ(ReadThroughTable("Resource\\SE\\Hit.wav"), SampleTree()[0].data);
    // The relative path is 9 + 250 + 4 = 263 bytes; with the folder path at least PATH_MAX - 202,
    // the full path passes PATH_MAX by about 60 bytes.
    std::string tooLong = "Resource\\" + std::string(250, 'x') + ".dat";
    std::string tooLongHost = "Resource/" + std::string(250, 'x') + ".dat";
    ASSERT_EQ(mkdir("Resource", 0755), 0);
    // The plain file exists on disk, so the failed open below is a refusal, not a missing file.
    ASSERT_TRUE(WriteFileBytes(tooLongHost, Bytes{'q'}));
    int lines = TestLogLineCount();
    EXPECT_EQ(ArchiveAwareOpen(tooLong.c_str(), nullptr, 1, 0), 0u);
    EXPECT_EQ(TestLogLineCount() - lines, 1);
    unlink(tooLongHost.c_str());
    rmdir("Resource");
    emptyDeepest();

    // Past the limit the folder's own path cannot be had: archives are not read, which is said
    // once, and plain files still are.
    ASSERT_TRUE(nested.Descend(3));
    lines = TestLogLineCount();
    startIn();
    // Starting the tables logs the one line saying that archives are not read.
    EXPECT_EQ(TestLogLineCount() - lines, 1);
    EXPECT_EQ(ReadThroughTable("Resource\\SE\\Hit.wav"), Bytes());
    EXPECT_EQ(ReadThroughTable("plain.txt"), Bytes{'p'});
    // Reads after that add no further lines.
    EXPECT_EQ(TestLogLineCount() - lines, 1);
    nested.Remove(emptyDeepest);
    // The log was restarted at the start of the test, so each of the two refusals must appear
    // exactly once.
    EXPECT_EQ(CountLogged("xxxxxxxx...: path too long, refused\n"), 1);
    char line[128];
    snprintf(line, sizeof line, "data archives are not read: the data folder's path is longer than %d bytes", PATH_MAX - 1);
    EXPECT_EQ(CountLogged(line), 1);
}
