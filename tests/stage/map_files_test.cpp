#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <climits>
#include <csignal>
#include <cstring>
#include <vector>
#include "tests/log_text.h"
#include "tests/scratch_folder.h"
#include "map_fixture.h"
#include "platform/testing.h"
#include "stage/stage.h"

namespace {
int32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return (int32_t)(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24);
}

void PutLe32(std::vector<uint8_t>& b, size_t at, int32_t value)
{
    for (int k = 0; k < 4; k++) b[at + k] = (uint8_t)((uint32_t)value >> (8 * k));
}

void ReadAllMapFiles()
{
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
}

// Offsets inside the area file of area a.
size_t AreaAt(int a)
{
    return 4 + (size_t)a * sizeof(AreaRecord);
}

struct MapFilesTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ClearMapTables();
        TestRestartLog();
    }
};
}   // namespace

TEST_F(MapFilesTest, FilesAreRawImagesOfTheRecords)
{
    BuildVariedStage(3);
    StageNumber = 5;
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> areas = ReadFileBytes("MapData/05.qzm");
    ASSERT_EQ(areas.size(), 4u + 3u * 69136u);
    EXPECT_EQ(Le32(areas, 0), 3);
    EXPECT_EQ(areas[AreaAt(2) + 2], 0x42);                                    // pad kept as it stood
    EXPECT_EQ(Le32(areas, AreaAt(2) + 4), 44);                                // SizeX
    EXPECT_EQ(Le32(areas, AreaAt(2) + 8), 21);                                // SizeY
    EXPECT_EQ(areas[AreaAt(1) + 12 + 3 * 256 + 5], (3 * 31 + 5 * 7 + 1) % 256);   // row 3, column 5
    size_t line1 = AreaAt(0) + 65548 + 28;
    EXPECT_EQ(areas[line1], LineUp);
    EXPECT_EQ(Le32(areas, line1 + 4), 640);
    EXPECT_EQ(Le32(areas, line1 + 16), 384);
    EXPECT_EQ(Le32(areas, line1 + 20), 77);
    EXPECT_EQ(areas[line1 + 25], 0);   // prevLine
    EXPECT_EQ(areas[line1 + 26], 2);   // nextLine
    EXPECT_EQ(Le32(areas, AreaAt(0) + 69132), 4);

    // Area 0 has no enemies, area 1 nine, area 2 eighteen.
    std::vector<uint8_t> enemies = ReadFileBytes("MapData/05a.qzm");
    ASSERT_EQ(enemies.size(), 3u * 4u + 27u * 20u);
    EXPECT_EQ(Le32(enemies, 4), 9);
    EXPECT_EQ(enemies[8 + 1], 1);              // TYPE of area 1's first entry
    EXPECT_EQ(Le32(enemies, 8 + 20 + 4), 32);  // X of its second
    EXPECT_EQ(Le32(enemies, 8 + 12), 600);     // appearDistance
    EXPECT_EQ(enemies[8 + 16], 1);             // facing

    std::vector<uint8_t> gimmicks = ReadFileBytes("MapData/05b.qzm");
    ASSERT_EQ(gimmicks.size(), 3u * 4u + (1u + 6u + 11u) * 16u);
    EXPECT_EQ(Le32(gimmicks, 0), 1);
    EXPECT_EQ(gimmicks[4], 1);              // TYPE
    EXPECT_EQ(Le32(gimmicks, 4 + 8), 96);   // Y
}

TEST_F(MapFilesTest, WrittenTablesReadBackByteForByte)
{
    for (int areas : {1, 5, 8}) {
        BuildVariedStage(areas);
        StageNumber = 9;
        ASSERT_EQ(WriteMapFiles(), 0);
        std::vector<AreaRecord> written(AreaTable, AreaTable + areas);
        std::vector<PlacementEntry> enemies(&EnemyPlacementTable[0][0], &EnemyPlacementTable[0][0] + 512);
        std::vector<GimmickPlacementEntry> gimmicks(&GimmickPlacementTable[0][0], &GimmickPlacementTable[0][0] + 512);
        std::vector<int> enemyCounts(EnemyPlacementCount, EnemyPlacementCount + 8);
        std::vector<int> gimmickCounts(GimmickPlacementCount, GimmickPlacementCount + 8);

        memset(AreaTable, 0xcd, sizeof AreaTable);
        memset(EnemyPlacementTable, 0xcd, sizeof EnemyPlacementTable);
        memset(GimmickPlacementTable, 0xcd, sizeof GimmickPlacementTable);
        int logged = TestLogLineCount();
        ReadAllMapFiles();
        EXPECT_EQ(TestLogLineCount(), logged) << "a valid map is read without a log line";
        EXPECT_EQ(AreaCount, areas);
        EXPECT_EQ(memcmp(written.data(), AreaTable, areas * sizeof(AreaRecord)), 0) << areas;
        EXPECT_EQ(memcmp(enemies.data(), EnemyPlacementTable, sizeof EnemyPlacementTable), 0) << areas;
        EXPECT_EQ(memcmp(gimmicks.data(), GimmickPlacementTable, sizeof GimmickPlacementTable), 0) << areas;
        EXPECT_EQ(std::vector<int>(EnemyPlacementCount, EnemyPlacementCount + 8), enemyCounts);
        EXPECT_EQ(std::vector<int>(GimmickPlacementCount, GimmickPlacementCount + 8), gimmickCounts);
    }
}

TEST_F(MapFilesTest, CurrentAreaFiguresFollowAreaNumber)
{
    BuildVariedStage(5);
    ASSERT_EQ(WriteMapFiles(), 0);
    struct Case {
        int area, width, height, lines;
    } cases[] = {
        {0, 30 * 32, 15 * 32, 4},
        {3, 51 * 32, 24 * 32, 4},
        {6, 0, 0, 0},    // beyond the file's five areas: an all-zero record
        {40, 0, 0, 0},   // no area at all
    };
    for (const Case& c : cases) {
        AreaNumber = c.area;
        ReadAreaFile();
        EXPECT_EQ(MapWidth, c.width) << c.area;
        EXPECT_EQ(MapHeight, c.height) << c.area;
        EXPECT_EQ(MapHalfWidth, c.width / 2) << c.area;
        EXPECT_EQ(TerrainLineCount, c.lines) << c.area;
        EXPECT_EQ(CurrentLineCount(), c.lines) << c.area;
    }
}

TEST_F(MapFilesTest, MissingFilesGiveEmptyTablesAndZeroFigures)
{
    BuildVariedStage(2);
    StageNumber = 3;
    ASSERT_EQ(WriteMapFiles(), 0);
    ReadAllMapFiles();
    ASSERT_EQ(MapWidth, 30 * 32);
    ASSERT_EQ(EnemyPlacementCount[1], 9);

    // The next stage has no map: nothing of the previous one may stay behind, and each file the
    // stage lacks is named once, since the stage then plays empty.
    StageNumber = 4;
    int logged = TestLogLineCount();
    ReadAllMapFiles();
    EXPECT_EQ(TestLogLineCount(), logged + 3);
    for (const char* name : {"MapData\\04.qzm", "MapData\\04a.qzm", "MapData\\04b.qzm"})
        EXPECT_EQ(CountLogged((std::string(name) + ": map file cannot be read (missing)").c_str()), 1) << name;
    EXPECT_EQ(AreaCount, 1);
    EXPECT_EQ(MapWidth, 0);
    EXPECT_EQ(MapHeight, 0);
    EXPECT_EQ(MapHalfWidth, 0);
    EXPECT_EQ(TerrainLineCount, 0);
    EXPECT_EQ(AreaTable[0].SizeX, 0);
    EXPECT_EQ(AreaTable[1].lineCount, 0);
    EXPECT_EQ(EnemyPlacementCount[1], 0);
    EXPECT_EQ(GimmickPlacementCount[0], 0);
    EXPECT_EQ(EnemyPlacementTable[1][0].TYPE, 0);
}

TEST_F(MapFilesTest, MissingAreaFileReadsOnlyAreaZeroOfThePlacements)
{
    BuildVariedStage(3);
    ASSERT_EQ(WriteMapFiles(), 0);
    ASSERT_EQ(unlink("MapData/00.qzm"), 0);
    ReadAllMapFiles();
    EXPECT_EQ(AreaCount, 1);
    EXPECT_EQ(GimmickPlacementCount[0], 1);
    EXPECT_EQ(GimmickPlacementCount[1], 0);
}

TEST_F(MapFilesTest, AreaCountZeroReadsNothing)
{
    BuildVariedStage(3);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> areas = ReadFileBytes("MapData/00.qzm");
    PutLe32(areas, 0, 0);
    ASSERT_TRUE(WriteFileBytes("MapData/00.qzm", areas));
    ReadAllMapFiles();
    EXPECT_EQ(AreaCount, 0);
    EXPECT_EQ(AreaTable[0].SizeX, 0);
    EXPECT_EQ(MapWidth, 0);
    EXPECT_EQ(GimmickPlacementCount[0], 0);
}

TEST_F(MapFilesTest, PlacementFileWithFewerAreasEndsEarly)
{
    BuildVariedStage(4);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> enemies = ReadFileBytes("MapData/00a.qzm");
    enemies.resize(4 + 4 + 9 * 20);   // areas 0 and 1 only
    ASSERT_TRUE(WriteFileBytes("MapData/00a.qzm", enemies));
    int logged = TestLogLineCount();
    ReadEnemyPlacementFile();
    EXPECT_EQ(TestLogLineCount(), logged + 1);   // the areas it lacks are said
    EXPECT_EQ(EnemyPlacementCount[1], 9);
    EXPECT_EQ(EnemyPlacementCount[2], 0);
    EXPECT_EQ(EnemyPlacementCount[3], 0);
    EXPECT_EQ(EnemyPlacementTable[2][0].TYPE, 0);
}

// Hand-edited or damaged files: every count and size is brought within its table, the areas
// after a surplus stay aligned, and each file is logged once.
TEST_F(MapFilesTest, HostileAreaFilesAreClampedAndLoggedOnce)
{
    struct Case {
        const char* name;
        size_t at;          // offset in the area file
        int32_t value;
        int expectAreaCount;
        int expectSizeX, expectSizeY, expectLines;   // of area 0
    } cases[] = {
        {"area count 9", 0, 9, 8, 30, 15, 4},
        {"area count huge", 0, 0x7fffffff, 8, 30, 15, 4},
        {"area count negative", 0, -3, 0, 0, 0, 0},
        {"size x 300", AreaAt(0) + 4, 300, 8, 256, 15, 4},
        {"size y negative", AreaAt(0) + 8, -1, 8, 30, 0, 4},
        {"line count 200", AreaAt(0) + 69132, 200, 8, 30, 15, 128},
        {"line count negative", AreaAt(0) + 69132, -5, 8, 30, 15, 0},
    };
    for (const Case& c : cases) {
        BuildVariedStage(8);
        ASSERT_EQ(WriteMapFiles(), 0);
        std::vector<uint8_t> areas = ReadFileBytes("MapData/00.qzm");
        PutLe32(areas, c.at, c.value);
        if (c.value == 9 || c.value == 0x7fffffff) areas.resize(areas.size() + 100, 0xee);
        ASSERT_TRUE(WriteFileBytes("MapData/00.qzm", areas));
        int logged = TestLogLineCount();
        ReadAllMapFiles();
        EXPECT_EQ(TestLogLineCount(), logged + 1) << c.name;
        EXPECT_EQ(AreaCount, c.expectAreaCount) << c.name;
        EXPECT_EQ(AreaTable[0].SizeX, c.expectSizeX) << c.name;
        EXPECT_EQ(AreaTable[0].SizeY, c.expectSizeY) << c.name;
        EXPECT_EQ(AreaTable[0].lineCount, c.expectLines) << c.name;
        EXPECT_EQ(TerrainLineCount, c.expectLines) << c.name;
        EXPECT_EQ(MapWidth, c.expectSizeX * 32) << c.name;
    }
}

TEST_F(MapFilesTest, HostileLinesAreMadeHarmless)
{
    BuildVariedStage(2);
    AreaTable[1].lines[0].X1 = -40;      // would read as about 4.29e9 unsigned
    AreaTable[1].lines[2].Y2 = INT32_MIN;
    AreaTable[1].lines[3].TYPE = 40;     // no such kind
    ASSERT_EQ(WriteMapFiles(), 0);
    int logged = TestLogLineCount();
    ReadAreaFile();
    EXPECT_EQ(TestLogLineCount(), logged + 1);
    EXPECT_EQ(AreaTable[1].lines[0].X1, 0);
    EXPECT_EQ(AreaTable[1].lines[0].X2, 640);
    EXPECT_EQ(AreaTable[1].lines[2].Y2, 0);
    EXPECT_EQ(AreaTable[1].lines[3].TYPE, LineNone);
    EXPECT_EQ(AreaTable[0].lines[3].TYPE, LineEvent);
}

TEST_F(MapFilesTest, ShortAreaFileKeepsWhatItHolds)
{
    BuildVariedStage(3);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> areas = ReadFileBytes("MapData/00.qzm");
    for (size_t length : {(size_t)2, AreaAt(1) + 9, AreaAt(2), AreaAt(2) + 69000}) {
        std::vector<uint8_t> cut(areas.begin(), areas.begin() + (long)length);
        ASSERT_TRUE(WriteFileBytes("MapData/00.qzm", cut));
        int logged = TestLogLineCount();
        ReadAreaFile();
        EXPECT_EQ(TestLogLineCount(), logged + 1) << length;
        if (length == 2) {
            EXPECT_EQ(AreaCount, 1);
            EXPECT_EQ(AreaTable[0].SizeX, 0);
        } else {
            EXPECT_EQ(AreaCount, 3) << length;
            EXPECT_EQ(AreaTable[0].SizeX, 30) << length;
            EXPECT_EQ(AreaTable[1].SizeX, 37) << length;   // its first bytes arrived
        }
    }
}

TEST_F(MapFilesTest, HostilePlacementCountsKeepTheFollowingAreasAligned)
{
    struct Case {
        const char* name;
        int32_t area1Count;
        std::vector<int> expect;   // counts of areas 0..3
    } cases[] = {
        {"70 entries: 64 kept, 6 stepped over", 70, {0, 64, 18, 27}},
        {"negative count: none, and nothing to step over", -1, {0, 0, 18, 27}},
    };
    for (const Case& c : cases) {
        BuildVariedStage(4);
        // Area 1 really holds the entries its count claims, as a file from a bigger table would.
        int32_t real = c.area1Count > 0 ? c.area1Count : 0;
        EnemyPlacementCount[1] = 0;
        ASSERT_EQ(WriteMapFiles(), 0);
        std::vector<uint8_t> enemies = ReadFileBytes("MapData/00a.qzm");
        std::vector<uint8_t> extra(4 + (size_t)real * 20);
        PutLe32(extra, 0, c.area1Count);
        for (int i = 0; i < real; i++) extra[4 + (size_t)i * 20 + 1] = (uint8_t)(1 + i % 26);
        enemies.erase(enemies.begin() + 4, enemies.begin() + 8);
        enemies.insert(enemies.begin() + 4, extra.begin(), extra.end());
        ASSERT_TRUE(WriteFileBytes("MapData/00a.qzm", enemies));
        int logged = TestLogLineCount();
        ReadAreaFile();
        ReadEnemyPlacementFile();
        EXPECT_EQ(TestLogLineCount(), logged + 1) << c.name;
        EXPECT_EQ(std::vector<int>(EnemyPlacementCount, EnemyPlacementCount + 4), c.expect) << c.name;
        if (c.area1Count > 0) {
            EXPECT_EQ(EnemyPlacementTable[1][63].TYPE, 1 + 63 % 26) << c.name;
        }
        EXPECT_EQ(EnemyPlacementTable[2][1].X, 32) << c.name;   // area 2 read where it lies
        EXPECT_EQ(EnemyPlacementTable[3][26].TYPE, 1 + 26 % 26) << c.name;
    }
}

TEST_F(MapFilesTest, UnknownPlacementTypesBecomeNone)
{
    BuildVariedStage(2);
    EnemyPlacementTable[1][2].TYPE = 27;
    GimmickPlacementTable[1][3].TYPE = 20;
    ASSERT_EQ(WriteMapFiles(), 0);
    ReadAreaFile();
    int logged = TestLogLineCount();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
    EXPECT_EQ(TestLogLineCount(), logged + 2);
    EXPECT_EQ(EnemyPlacementTable[1][2].TYPE, 0);
    EXPECT_EQ(EnemyPlacementTable[1][3].TYPE, 4);
    EXPECT_EQ(GimmickPlacementTable[1][3].TYPE, 0);
    EXPECT_EQ(GimmickPlacementTable[1][2].TYPE, 3);
}

TEST_F(MapFilesTest, WriterClampsCountsBeyondTheTables)
{
    BuildVariedStage(2);
    AreaCount = 12;
    EnemyPlacementCount[0] = 99;
    GimmickPlacementCount[1] = -4;
    ASSERT_EQ(WriteMapFiles(), 0);
    EXPECT_EQ(ReadFileBytes("MapData/00.qzm").size(), 4u + 8u * 69136u);
    std::vector<uint8_t> enemies = ReadFileBytes("MapData/00a.qzm");
    EXPECT_EQ(Le32(enemies, 0), 64);
    std::vector<uint8_t> gimmicks = ReadFileBytes("MapData/00b.qzm");
    EXPECT_EQ(Le32(gimmicks, 4 + 16), 0);
}

// A save that cannot be completed leaves the old set whole and says so.
TEST_F(MapFilesTest, FailedSaveKeepsTheOldSet)
{
    BuildVariedStage(2);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> oldAreas = ReadFileBytes("MapData/00.qzm");
    std::vector<uint8_t> oldEnemies = ReadFileBytes("MapData/00a.qzm");
    BuildVariedStage(3);

    struct Case {
        const char* name;
        const char* setUp;   // a shell command, or null for a limit on the size of files
    } cases[] = {
        {"third file cannot be put beside the old one", "mkdir -p MapData/00b.qzm.new/in"},
        {"the disk is full", nullptr},
    };
    for (const Case& c : cases) {
        if (c.setUp) {
            ASSERT_EQ(system(c.setUp), 0) << c.name;
        }
        // Beyond the limit a write fails as on a full disk (the signal it raises is ignored).
        struct rlimit unlimited, small;
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &unlimited), 0);
        small = {4096, unlimited.rlim_max};
        signal(SIGXFSZ, SIG_IGN);
        int logged = TestLogLineCount();
        if (!c.setUp) {
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        EXPECT_EQ(WriteMapFiles(), -1) << c.name;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &unlimited), 0);
        EXPECT_EQ(TestLogLineCount(), logged + 1) << c.name;
        EXPECT_EQ(ReadFileBytes("MapData/00.qzm"), oldAreas) << c.name;
        EXPECT_EQ(ReadFileBytes("MapData/00a.qzm"), oldEnemies) << c.name;
        struct stat st;
        for (const char* left : {"MapData/00.qzm.new", "MapData/00a.qzm.new", "MapData/00.saving"})
            EXPECT_NE(stat(left, &st), 0) << c.name << ": " << left << " left behind";
        ASSERT_EQ(system("rm -rf MapData/*.tmp MapData/*.new"), 0);
    }
    // A folder that cannot be made.
    ASSERT_EQ(system("rm -rf MapData && touch MapData"), 0);
    EXPECT_EQ(WriteMapFiles(), -1);
}

// Which files a save left new when a file could not be replaced, said at once and again at
// every read until the obstacle is gone; the read after that finishes the set.
TEST_F(MapFilesTest, SaveStoppedBetweenRenamesNamesTheNewFilesAndIsFinishedLater)
{
    BuildVariedStage(2);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> oldEnemies = ReadFileBytes("MapData/00a.qzm");
    BuildVariedStage(3);
    // A folder in the enemy file's place cannot be renamed over.
    ASSERT_EQ(system("mv MapData/00a.qzm MapData/00a.old && mkdir -p MapData/00a.qzm/in"), 0);
    int logged = TestLogLineCount();
    int fresh = 1 << MapFileAreas | 1 << MapFileGimmickPlacements;
    EXPECT_EQ(WriteMapFiles(), fresh);
    EXPECT_EQ(CountLogged("MapData\\00.qzm: the save stopped part way; new: 00.qzm 00b.qzm; still old: 00a.qzm"), 1);
    EXPECT_EQ(TestLogLineCount(), logged + 2) << "the failed rename and the set";
    std::vector<uint8_t> newAreas = ReadFileBytes("MapData/00.qzm");
    EXPECT_EQ(Le32(newAreas, 0), 3);

    ReadAllMapFiles();
    EXPECT_EQ(MixedMapFileParts, fresh);
    EXPECT_EQ(CountLogged("a save that was stopped part way left a mixed set; new: 00.qzm 00b.qzm; still old: 00a.qzm"), 1);

    ASSERT_EQ(system("rm -rf MapData/00a.qzm && mv MapData/00a.old MapData/00a.qzm"), 0);
    ReadAllMapFiles();
    EXPECT_EQ(MixedMapFileParts, 0);
    EXPECT_EQ(CountLogged("a save that was stopped part way is finished"), 1);
    EXPECT_NE(ReadFileBytes("MapData/00a.qzm"), oldEnemies);
    EXPECT_EQ(EnemyPlacementCount[2], 18);
    struct stat st;
    for (const char* left : {"MapData/00a.qzm.new", "MapData/00.saving"}) EXPECT_NE(stat(left, &st), 0) << left;
}

// A save killed at any point leaves the old set or one the next read completes: never a mix read
// without a word.
TEST_F(MapFilesTest, SaveKilledAtAnyPointReadsAsOneSet)
{
    BuildVariedStage(2);
    ASSERT_EQ(WriteMapFiles(), 0);
    const char* finals[MapFilePartCount] = {"MapData/00.qzm", "MapData/00a.qzm", "MapData/00b.qzm"};
    std::vector<uint8_t> before[MapFilePartCount], after[MapFilePartCount];
    for (int k = 0; k < MapFilePartCount; k++) before[k] = ReadFileBytes(finals[k]);
    BuildVariedStage(3);
    ASSERT_EQ(WriteMapFiles(), 0);
    for (int k = 0; k < MapFilePartCount; k++) after[k] = ReadFileBytes(finals[k]);

    // What the next read says when it finds the marker: a set it finished, or a marker with nothing
    // staged beside it, which it removes and says so without claiming to have put anything in place.
    const char* finished = "MapData\\00.qzm: a save that was stopped part way is finished: the new set is in place\n";
    const char* alone = "MapData\\00.qzm: a save's marker stood with nothing staged beside it and is removed; the map "
                        "files are as they were\n";
    struct Case {
        const char* name;
        bool marker;
        int renamed;   // files already renamed over the old ones, in their order
        bool staged;   // the files not renamed yet stand staged beside the map files
        int areas;     // the set the next read gives
        const char* said;
    } cases[] = {
        {"while staging", false, 0, true, 2, nullptr},
        {"after the marker", true, 0, true, 3, finished},
        {"after the first rename", true, 1, true, 3, finished},
        {"after the last rename", true, 3, true, 3, alone},
        {"a marker left alone", true, 0, false, 2, alone},
    };
    for (const Case& c : cases) {
        for (int k = 0; k < MapFilePartCount; k++) {
            bool renamed = k < c.renamed;
            ASSERT_TRUE(WriteFileBytes(finals[k], renamed ? after[k] : before[k])) << c.name;
            if (!renamed && c.staged) {
                ASSERT_TRUE(WriteFileBytes(std::string(finals[k]) + ".new", after[k])) << c.name;
            }
        }
        if (c.marker) {
            ASSERT_TRUE(WriteFileBytes("MapData/00.saving", std::vector<uint8_t>{'x'})) << c.name;
        }
        int logged = TestLogLineCount(), saidBefore = c.said ? CountLogged(c.said) : 0;
        ClearMapTables();
        ReadAllMapFiles();
        EXPECT_EQ(AreaCount, c.areas) << c.name;
        EXPECT_EQ(EnemyPlacementCount[2], c.areas == 3 ? 18 : 0) << c.name;
        EXPECT_EQ(MixedMapFileParts, 0) << c.name;
        EXPECT_EQ(TestLogLineCount(), logged + (c.said ? 1 : 0)) << c.name;
        if (c.said) {
            EXPECT_EQ(CountLogged(c.said) - saidBefore, 1) << c.name;
        }
        for (int k = 0; k < MapFilePartCount; k++)
            EXPECT_EQ(ReadFileBytes(finals[k]), c.areas == 3 ? after[k] : before[k]) << c.name << " " << finals[k];
        struct stat st;
        EXPECT_NE(stat("MapData/00.saving", &st), 0) << c.name;
        ASSERT_EQ(system("rm -f MapData/*.new"), 0);
    }
}

// Play changes lines (a crossed event line is spent); reading the area file again, as a warp
// does, restores them, while the placements keep their spawned marks until the stage restarts.
TEST_F(MapFilesTest, RereadRestoresLinesButNotPlacements)
{
    BuildVariedStage(2);
    ASSERT_EQ(WriteMapFiles(), 0);
    ReadAllMapFiles();
    Vector3 push = {0, 0, 0};
    ASSERT_EQ(TestTerrainLines(510, 400, 470, 400, 24, 64, NoLine, 1, &push), 57);
    ASSERT_EQ(AreaTable[0].lines[3].TYPE, LineNone);
    EnemyPlacementTable[1][0].spawned = 1;
    AreaNumber = 1;
    ReadAreaFile();
    AreaNumber = 0;
    ReadAreaFile();
    EXPECT_EQ(AreaTable[0].lines[3].TYPE, LineEvent);
    EXPECT_EQ(EnemyPlacementTable[1][0].spawned, 1);
}

// Every value a map file holds out of its range is repaired as the table says, and the file's one
// line names what was repaired. Stage 0 with four areas; area 1 is 37 x 18 chips (1184 x 576 px),
// so positions reach from -8192 to 1184 + 8192 = 9376 across and 576 + 8192 = 8768 down.
TEST_F(MapFilesTest, DamagedFieldsAreRepairedAndSaid)
{
    const size_t enemy1 = 4 + 0 * 20 + 4;       // area 1's first placement, after area 0's empty list
    const size_t gimmick1 = 4 + 1 * 16 + 4;     // area 1's first gimmick, after area 0's one
    const size_t line1 = AreaAt(1) + 65548;         // area 1's first line
    struct Case {
        const char* field;
        int part;                 // which of the three files is damaged
        size_t at;
        int32_t damage;
        const int32_t* repaired;  // where the repaired value lands in the tables
        int32_t expect;
        const char* line;
    } cases[] = {
        {"enemy x", MapFileEnemyPlacements, enemy1 + 4, INT32_MIN, &EnemyPlacementTable[1][0].X, -8192,
         "MapData\\00a.qzm: damaged map file (placement position), repaired"},
        {"enemy y", MapFileEnemyPlacements, enemy1 + 8, INT32_MAX, &EnemyPlacementTable[1][0].Y, 8768,
         "MapData\\00a.qzm: damaged map file (placement position), repaired"},
        {"appear distance", MapFileEnemyPlacements, enemy1 + 12, -1, &EnemyPlacementTable[1][0].appearDistance, 0,
         "MapData\\00a.qzm: damaged map file (appear distance), repaired"},
        {"appear distance", MapFileEnemyPlacements, enemy1 + 12, INT32_MAX,
         &EnemyPlacementTable[1][0].appearDistance, 32768, "MapData\\00a.qzm: damaged map file (appear distance), repaired"},
        {"gimmick x", MapFileGimmickPlacements, gimmick1 + 4, INT32_MAX, &GimmickPlacementTable[1][0].X, 9376,
         "MapData\\00b.qzm: damaged map file (placement position), repaired"},
        {"gimmick y", MapFileGimmickPlacements, gimmick1 + 8, INT32_MIN, &GimmickPlacementTable[1][0].Y, -8192,
         "MapData\\00b.qzm: damaged map file (placement position), repaired"},
        {"line x2", MapFileAreas, line1 + 12, INT32_MAX, &AreaTable[1].lines[0].X2, 9376,
         "MapData\\00.qzm: damaged map file (line end), repaired"},
        {"line y1", MapFileAreas, line1 + 8, INT32_MIN, &AreaTable[1].lines[0].Y1, 0,
         "MapData\\00.qzm: damaged map file (line end), repaired"},
    };
    const char* files[MapFilePartCount] = {"MapData/00.qzm", "MapData/00a.qzm", "MapData/00b.qzm"};
    for (const Case& c : cases) {
        BuildVariedStage(4);
        EnemyPlacementTable[1][0].TYPE = 1;
        ASSERT_EQ(WriteMapFiles(), 0);
        std::vector<uint8_t> bytes = ReadFileBytes(files[c.part]);
        PutLe32(bytes, c.at, c.damage);
        ASSERT_TRUE(WriteFileBytes(files[c.part], bytes));
        int lines = TestLogLineCount(), said = CountLogged(c.line);
        ReadAllMapFiles();
        EXPECT_EQ(*c.repaired, c.expect) << c.field;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.field;
        EXPECT_EQ(CountLogged(c.line) - said, 1) << c.field << ": " << c.line;
    }
}

// A placement file that ends inside a count, a list of placements or exactly between two areas
// has lost them and every area after them; one line says so.
TEST_F(MapFilesTest, AFileCutShortSaysWhatWasDropped)
{
    BuildVariedStage(5);
    ASSERT_EQ(WriteMapFiles(), 0);
    std::vector<uint8_t> enemies = ReadFileBytes("MapData/00a.qzm");
    size_t area3 = 4 + 0 * 20 + 4 + 9 * 20 + 4 + 18 * 20;   // areas 0, 1 and 2 hold 0, 9 and 18
    struct Case {
        size_t length;
        int area2;   // placements left in area 2
        const char* line;
    } cases[] = {
        {area3 + 2, 18, "MapData\\00a.qzm: damaged map file (cut inside the count of area 3, areas 3 to 4 empty), repaired"},
        {area3 - 3 * 20 - 7, 14,   // 14 whole entries and 13 bytes of the 15th
         "MapData\\00a.qzm: damaged map file (cut inside the placements (14 of 18 kept) of area 2, areas 3 to 4 empty), "
         "repaired"},
        {area3, 18, "MapData\\00a.qzm: damaged map file (cut before the count of area 3, areas 3 to 4 empty), repaired"},
        {0, 0, "MapData\\00a.qzm: damaged map file (cut before the count of area 0, areas 0 to 4 empty), repaired"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes("MapData/00a.qzm", std::vector<uint8_t>(enemies.begin(), enemies.begin() + (long)c.length)));
        int lines = TestLogLineCount(), said = CountLogged(c.line);
        ReadAllMapFiles();
        EXPECT_EQ(EnemyPlacementCount[2], c.area2) << c.length;
        EXPECT_EQ(EnemyPlacementCount[3], 0) << c.length;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.length;
        EXPECT_EQ(CountLogged(c.line) - said, 1) << c.line;
    }
}
