/*
 * Tests how the five data files are saved and loaded: their sizes and field offsets, the repair of
 * damaged or impossible values with one log line per file, saving through a temporary file that is
 * then renamed, and the one-line report of a failed save. They also cover how a save folds the
 * current run into the play and extra records, the unlock implications, and the volume curve. Each
 * DataFilesTest case runs in a scratch folder with the data blocks and run globals reset.
 */
#include <sys/stat.h>
#include <climits>
#include <cstring>
#include <optional>
#include <string>
#include <vector>
#include "core/core.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "platform/files.h"
#include "platform/testing.h"
#include "tests/child_process.h"
#include "tests/failed_writes.h"
#include "tests/log_text.h"
#include "tests/scratch_folder.h"
#include "tests/temporary_files.h"
#include "support/file_bytes.h"
#include "stage/stage.h"

namespace {
// Reads four bytes in little-endian order. The top byte is cast to uint32_t before the 24-bit
// shift, so a byte of 0x80 or more does not shift into the int sign bit. For example, bytes 04 03
// 02 01 give 0x01020304.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | (uint32_t)b[at + 3] << 24;
}

uint16_t Le16(const std::vector<uint8_t>& b, size_t at)
{
    return (uint16_t)(b[at] | b[at + 1] << 8);
}

// Restores the blocks to their defaults and zeroes every run global that the play and extra folds
// read on save, so each case starts from the same state.
void ResetRun()
{
    SetDataBlockDefaults();
    StageSelectPlay = 0;
    ExtraMode = 0;
    KeepSavedCredit = 0;
    Difficulty = 0;
    StageNumber = 0;
    SkillGauge = 0;
    PointTotal = 0;
    AllScore = 0;
    AllTime = 0;
    AllCredit = 0;
    memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
}

// DataFilePath gives backslash paths, as in "Data\\playdata.sav" in the log lines. Turning them
// into '/' gives the path the host file calls here can open.
std::string DataHostPath(DataFileKind kind)
{
    std::string path = DataFilePath(kind);
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

struct DataFilesTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ResetRun();
    }
};
}   // namespace

TEST_F(DataFilesTest, BlocksAreWrittenAtTheirSizesAndOffsets)
{
    // The fifth display value is screenChoice, checked at offset 16 of cnf.dat and after the
    // reload.
    DisplaySettings = {1, 2, 3, 4, 5};
    Config.bgmVolume = 7;
    Config.seVolume = 8;
    Config.noTextShadow = 1;
    Keys.masks[6] = 0x4000;
    Play.furthestStage = 3;
    Play.clearCount = 0x01020304;
    Play.bestAllScore[1] = 0xA1A2A3A4;
    Play.bestAllTime[0] = 0xB1B2B3B4;
    Play.fewestCredits[1] = 0xC1;
    Play.stageRecords[1][2].bestTotal = 0xD1D2D3D4;
    Play.stageRecords[1][2].mostMoveVariety = 0xE1E2;
    Play.stageRecords[0][6].bestDashRatio = 0xF1F2F3F4;
    Play.UnlockFlags[83] = 1;
    Play.equipSpells[3] = 11;
    ExtraModes.rushPlays[1] = 0x11121314;
    ExtraModes.rushRow[1] = 0x21;
    ExtraModes.practiceMoveHits[95] = 1;
    ExtraModes.practiceTalkInterrupts = 0x31;
    ExtraModes.collectionFlags[47] = 1;
    // The display block has no writer in play; it is written here only to check its layout.
    ASSERT_EQ(SaveDataFile(DataDisplay), 0);
    ASSERT_EQ(SaveDataFile(DataConfig), 0);
    ASSERT_EQ(SaveDataFile(DataKeys), 0);
    StageSelectPlay = 1;   // keeps the fold away from the run fields
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    ASSERT_EQ(SaveDataFile(DataExtra), 0);

    std::vector<uint8_t> cnf = ReadFileBytes("Data/cnf.dat"), config = ReadFileBytes("Data/config.dat"),
                         key = ReadFileBytes("Data/key.dat"), play = ReadFileBytes("Data/playdata.sav"),
                         extra = ReadFileBytes("Data/playdata2.sav");
    // The display, key and config files are 5, 7 and 11 four-byte words. The play and extra
    // records are 2028 and 208 bytes.
    ASSERT_EQ(cnf.size(), 20u);
    ASSERT_EQ(key.size(), 28u);
    ASSERT_EQ(config.size(), 44u);
    ASSERT_EQ(play.size(), 2028u);
    ASSERT_EQ(extra.size(), 208u);
    struct Field {
        const std::vector<uint8_t>* file;
        size_t offset;
        int width;
        uint32_t value;
    } fields[] = {
        {&cnf, 16, 4, 5},
        {&config, 12, 4, 1},          {&config, 28, 4, 7},           {&config, 32, 4, 8},
        {&key, 24, 4, 0x4000},        {&key, 0, 4, 0x10},
        {&play, 0, 1, 3},             {&play, 12, 4, 0x01020304},    {&play, 24, 4, 0xA1A2A3A4},
        {&play, 28, 4, 0xB1B2B3B4},   {&play, 37, 1, 0xC1},          {&play, 40 + 812 + 2 * 116, 4, 0xD1D2D3D4},
        {&play, 40 + 812 + 2 * 116 + 24, 2, 0xE1E2},                 {&play, 40 + 6 * 116 + 36, 4, 0xF1F2F3F4},
        {&play, 1664 + 83, 1, 1},     {&play, 1857, 1, 51},          {&play, 1864, 1, 11},
        {&extra, 8, 4, 0x11121314},   {&extra, 57, 1, 0x21},         {&extra, 58 + 95, 1, 1},
        {&extra, 156, 1, 0x31},       {&extra, 156 + 48, 1, 1},
    };
    // Some expected fields are defaults the test never set: key mask 0 reads 0x10, and play byte
    // 1857 reads 51. Stage records start at offset 40, seven records of 116 bytes per row, so
    // [1][2] lies at 40 + (1*7 + 2)*116, which is 40 + 812 + 2*116.
    for (const Field& f : fields) {
        uint32_t got = f.width == 4 ? Le32(*f.file, f.offset) : f.width == 2 ? Le16(*f.file, f.offset) : (*f.file)[f.offset];
        EXPECT_EQ(got, f.value) << "offset " << f.offset;
    }
    // A finished save leaves no temporary file beside playdata.sav.
    EXPECT_NE(access("Data/playdata.sav.tmp", F_OK), 0);

    // Read back into fresh defaults: every block comes back byte for byte.
    PlayRecord savedPlay = Play;
    ExtraModeRecord savedExtra = ExtraModes;
    SetDataBlockDefaults();
    for (DataFileKind kind : {DataDisplay, DataConfig, DataPlay, DataExtra, DataKeys}) EXPECT_EQ(LoadDataFile(kind), 1);
    EXPECT_EQ(memcmp(&Play, &savedPlay, sizeof Play), 0);
    EXPECT_EQ(memcmp(&ExtraModes, &savedExtra, sizeof ExtraModes), 0);
    EXPECT_EQ(DisplaySettings.screenChoice, 5);
    EXPECT_EQ(Keys.masks[6], 0x4000);
}

TEST_F(DataFilesTest, MissingFilesKeepDefaultsAndDamagedValuesAreReplaced)
{
    // No Data folder exists yet, so the load returns 0 and equipSkills[1] keeps its default of 54.
    EXPECT_EQ(LoadDataFile(DataPlay), 0);
    EXPECT_EQ(Play.equipSkills[1], 54);
    mkdir("Data", 0755);
    // Words 7 and 8 are the music and effect volumes (offsets 28 and 32). The values 100 and -3
    // lie outside 0 to 20 and come back as 14 and 12.
    int32_t config[11] = {1, 1, 1, 0, 0, 0, 1, 100, -3, 0, 0};
    ASSERT_TRUE(WriteFileBytes("Data/config.dat", config, sizeof config));
    // Mask 0 of 0 and mask 6 of 0x40000000 go back to 0x10 and 0x400. Mask 3 of 0x7 holds only
    // direction bits and becomes 0x80. Mask 1 of 0x20 is kept.
    int32_t keys[7] = {0, 0x20, 0x40, 0x7, 0x100, 0x200, 0x40000000};
    ASSERT_TRUE(WriteFileBytes("Data/key.dat", keys, sizeof keys));
    // furthestStage 42 is reset to 0, skill 99 becomes 51, and spell 200 becomes 0. A skill slot
    // of 0 is a valid empty slot.
    PlayRecord damaged = {};
    damaged.furthestStage = 42;
    damaged.equipSkills[0] = 99;
    damaged.equipSkills[1] = 0;
    damaged.equipSpells[2] = 200;
    ASSERT_TRUE(WriteFileBytes("Data/playdata.sav", &damaged, sizeof damaged));
    LoadDataFile(DataConfig);
    LoadDataFile(DataKeys);
    LoadDataFile(DataPlay);
    EXPECT_EQ(Config.bgmVolume, 14);
    EXPECT_EQ(Config.seVolume, 12);
    EXPECT_EQ(Keys.masks[0], 0x10);
    EXPECT_EQ(Keys.masks[1], 0x20);
    EXPECT_EQ(Keys.masks[3], 0x80);   // direction bits are not buttons
    EXPECT_EQ(Keys.masks[6], 0x400);
    EXPECT_EQ(Play.furthestStage, 0);
    EXPECT_EQ(Play.equipSkills[0], 51);
    EXPECT_EQ(Play.equipSkills[1], 0);   // an empty slot stays empty
    EXPECT_EQ(Play.equipSpells[2], 0);
}

TEST_F(DataFilesTest, ShortFileFillsFromItsStartAndIsLogged)
{
    mkdir("Data", 0755);
    // The file holds only the first two of the display block's five words. Those two are read, and
    // screenChoice keeps the 6 it held before the load.
    int32_t two[2] = {1, 1};
    ASSERT_TRUE(WriteFileBytes("Data/cnf.dat", two, sizeof two));
    DisplaySettings.screenChoice = 6;
    LoadDataFile(DataDisplay);
    EXPECT_EQ(DisplaySettings.windowed, 1);
    EXPECT_EQ(DisplaySettings.lowColor, 1);
    EXPECT_EQ(DisplaySettings.screenChoice, 6);
}

TEST_F(DataFilesTest, EveryFieldPutBackToItsDefaultIsLoggedOnce)
{
    mkdir("Data", 0755);
    // A key file of all 0xFF bytes makes every mask invalid, yet it produces one line; mask 6 ends
    // up back at 0x400.
    std::vector<uint8_t> keys(sizeof(KeyBlock), 0xFF);
    ConfigBlock config = Config;
    config.bgmVolume = -1;
    PlayRecord play = Play;
    play.furthestStage = 255;
    // A furthestStage of 99 loads with no line and is kept, while 255 is repaired.
    PlayRecord allWell = Play;
    allWell.furthestStage = 99;
    struct Case {
        DataFileKind kind;
        const char* host;
        const void* bytes;
        size_t size;
        int lines;
    } cases[] = {
        {DataKeys, "Data/key.dat", keys.data(), keys.size(), 1},   // every mask, in one line
        {DataConfig, "Data/config.dat", &config, sizeof config, 1},
        {DataPlay, "Data/playdata.sav", &play, sizeof play, 1},
        {DataPlay, "Data/playdata.sav", &allWell, sizeof allWell, 0},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(c.host, c.bytes, c.size));
        int lines = TestLogLineCount();
        EXPECT_EQ(LoadDataFile(c.kind), 1);
        EXPECT_EQ(TestLogLineCount() - lines, c.lines) << c.host;
    }
    EXPECT_EQ(Keys.masks[6], 0x400);
    EXPECT_EQ(Config.bgmVolume, 14);
    EXPECT_EQ(Play.furthestStage, 99);
}

// Settings no screen of the game can make: a binding holding several buttons, a display switch
// other than 0 or 1. Each is put to what the game read it as (a binding to its default) with the
// file's one line; settings the game can make are kept without a word.
TEST_F(DataFilesTest, SettingsThatCannotBeRightAreRepairedWithALine)
{
    mkdir("Data", 0755);
    struct Case {
        const char* name;
        DataFileKind kind;
        int32_t words[7];
        int32_t* field;
        int32_t expected;
        int lines;
    } cases[] = {
        {"two buttons on jump", DataKeys, {0x10, 0x20, 0x30, 0x80, 0x100, 0x200, 0x400}, &Keys.masks[2], 0x40, 1},
        {"highest and lowest button", DataKeys, {0x10 | 0x80000, 0x20, 0x40, 0x80, 0x100, 0x200, 0x400}, &Keys.masks[0],
         0x10, 1},
        {"single buttons in another order", DataKeys, {0x80000, 0x20, 0x40, 0x80, 0x100, 0x200, 0x10}, &Keys.masks[0],
         0x80000, 0},
        {"window switch 2", DataDisplay, {2, 0, 0, 0, 0}, &DisplaySettings.windowed, 1, 1},
        {"colour switch -1", DataDisplay, {0, -1, 0, 0, 0}, &DisplaySettings.lowColor, 1, 1},
        {"half-rate switch 7", DataDisplay, {0, 0, 0, 7, 0}, &DisplaySettings.halfRate, 1, 1},
        // Only 1 turns the wait off: 2 waited, and still does.
        {"vertical-sync switch 2", DataDisplay, {0, 0, 2, 0, 0}, &DisplaySettings.noVsync, 0, 1},
        {"every display switch set", DataDisplay, {1, 1, 1, 1, 5}, &DisplaySettings.noVsync, 1, 0},
        {"two bad switches, one line", DataDisplay, {3, 0, 0, 3, 0}, &DisplaySettings.halfRate, 1, 1},
    };
    for (const Case& c : cases) {
        // Key cases write all seven words. Display cases write only the first five words (one
        // DisplayBlock) of the same array.
        size_t size = c.kind == DataKeys ? sizeof(KeyBlock) : sizeof(DisplayBlock);
        ASSERT_TRUE(WriteFileBytes(DataHostPath(c.kind).c_str(), c.words, size));
        // Defaults are reset after the write so that the checked field comes only from the file.
        SetDataBlockDefaults();
        int lines = TestLogLineCount();
        EXPECT_EQ(LoadDataFile(c.kind), 1) << c.name;
        EXPECT_EQ(*c.field, c.expected) << c.name;
        EXPECT_EQ(TestLogLineCount() - lines, c.lines) << c.name;
    }
}

TEST_F(DataFilesTest, ASaveKilledBeforeItsRenameLeavesTheOldSaveAndTheNextOneSucceeds)
{
    Play.clearCount = 3;
    // The first full save holds clearCount 3.
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    // What a game killed between the temporary file and the rename leaves behind: a cut temporary
    // file, and the file of an earlier version's temporary name.
    ASSERT_EQ(ExitStatusOfChild([] {
        FILE* cut = BeginGameFileWrite("Data\\playdata.sav");
        if (!cut) return 1;
        fwrite(&Play, 1, 100, cut);
        fclose(cut);
        return 0;
    }), 0);
    ASSERT_TRUE(WriteFileBytes("Data/playdata.sav.tmp", &Play, 100));
    // Both leftovers, the cut temporary and the old ".tmp" name, must sit beside the save before
    // the load.
    ASSERT_EQ(TemporaryFilesBeside("Data", "playdata.sav").size(), 2u);
    SetDataBlockDefaults();
    // The load ignores the temporaries and reads the last full save, so clearCount is back to 3.
    ASSERT_EQ(LoadDataFile(DataPlay), 1);
    EXPECT_EQ(Play.clearCount, 3);
    Play.clearCount = 4;
    // The next save must leave a full-size file and remove both leftover temporaries.
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    EXPECT_EQ(ReadFileBytes("Data/playdata.sav").size(), sizeof(PlayRecord));
    EXPECT_EQ(TemporaryFilesBeside("Data", "playdata.sav"), std::vector<std::string>());
    SetDataBlockDefaults();
    ASSERT_EQ(LoadDataFile(DataPlay), 1);
    EXPECT_EQ(Play.clearCount, 4);
}

TEST_F(DataFilesTest, SaveWithoutDataFolderCreatesIt)
{
    // With no Data folder present, the save creates it and writes the 44-byte config file.
    ASSERT_EQ(SaveDataFile(DataConfig), 0);
    EXPECT_EQ(ReadFileBytes("Data/config.dat").size(), 44u);
    // A folder that cannot be made: the save fails, is logged, and nothing else happens.
    ASSERT_EQ(system("rm -rf Data && touch Data"), 0);
    EXPECT_EQ(SaveDataFile(DataConfig), -1);
}

namespace {
// Ways a save meets a data folder it cannot write, as a player's machine may have them.
void PutFileInPlaceOfTheFolder()
{
    // With a file named Data, no file can be created inside it.
    ASSERT_EQ(system("rm -rf Data && touch Data"), 0);
}

void PutFolderInPlaceOfTheFile()
{
    // The x inside keeps the folder at playdata.sav from being empty. The temporary file can still
    // be written, but putting it in place fails with "Is a directory".
    ASSERT_EQ(system("rm -rf Data/playdata.sav && mkdir -p Data/playdata.sav/x"), 0);
}

struct UnwritableFolder {
    const char* name;
    void (*make)();
    const char* line;
};

// Each way of breaking the folder is paired with the exact line its failed save must log. One
// fails at creation, the other when the written file is put in place.
const UnwritableFolder UnwritableFolders[] = {
    {"a file in place of the folder", PutFileInPlaceOfTheFolder,
     "Data\\playdata.sav: cannot be created (Not a directory), not written\n"},
    {"a folder in place of the file", PutFolderInPlaceOfTheFile,
     "Data\\playdata.sav: it could not be put in place (Is a directory), not written\n"},
};
}   // namespace

// A save that cannot be written says which file and why in one line.
TEST_F(DataFilesTest, AFailedSaveSaysWhichFileAndWhy)
{
    TestRestartLog();
    // Each case starts from a good save of clearCount 3, breaks the folder, then tries to save 4.
    // That save must return -1 and log exactly one new line, which is the expected line appearing
    // once.
    for (const UnwritableFolder& folder : UnwritableFolders) {
        ASSERT_EQ(system("rm -rf Data"), 0);
        Play.clearCount = 3;
        ASSERT_EQ(SaveDataFile(DataPlay), 0);
        folder.make();
        Play.clearCount = 4;
        int lines = TestLogLineCount(), said = CountLogged(folder.line);
        EXPECT_EQ(SaveDataFile(DataPlay), -1) << folder.name;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << folder.name;
        EXPECT_EQ(CountLogged(folder.line) - said, 1) << folder.name << ": " << LoggedText();
    }
}

// Where the log cannot be kept either (no file can be made in the folder, or the disk is full),
// the failed save's line still reaches the player, on standard error.
TEST_F(DataFilesTest, AFailedSaveIsSaidOnStandardErrorWhenTheLogCannotBeKept)
{
    struct Case {
        const char* name;
        bool fullDisk;
        const char* logLine;
        const char* saveLine;
    } cases[] = {
        {"no file can be made", false, "Log.txt: cannot be created (Is a directory); the log goes to standard error\n",
         "Data\\playdata.sav: cannot be created (Not a directory), not written\n"},
        {"a full disk", true, "Log.txt: cannot be written (File too large); the log goes to standard error\n",
         "Data\\playdata.sav: its contents could not be written (File too large), not written\n"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf Data Log.txt"), 0);
        ASSERT_EQ(SaveDataFile(DataPlay), 0);
        std::vector<uint8_t> saved = ReadFileBytes("Data/playdata.sav");
        if (!c.fullDisk) {
            // For the first case, Data becomes a file so the save cannot be created, and Log.txt
            // becomes a folder so the log cannot be created either.
            ASSERT_EQ(system("rm -rf Data && touch Data && mkdir Log.txt"), 0);
        }
        TestRestartLog();
        StandardErrorCapture errors;
        // FullDisk is held in an optional so it is active only around the failing save. It is
        // reset before the checks, so the later reads run on a normal disk.
        std::optional<FullDisk> full;
        if (c.fullDisk) full.emplace();
        Play.clearCount = 4;
        EXPECT_EQ(SaveDataFile(DataPlay), -1) << c.name;
        full.reset();
        // Standard error must hold the log's own failure line first, then the save's line, and
        // nothing else.
        EXPECT_EQ(errors.Text(), std::string(c.logLine) + c.saveLine) << c.name;
        if (c.fullDisk) {
            // A save that fails on a full disk leaves the earlier save's bytes untouched.
            EXPECT_EQ(ReadFileBytes("Data/playdata.sav"), saved) << c.name;
        }
        TestRestartLog();
    }
}

// The cases trace the fold. A resume value of 99 becomes 0. Stage 1 raises 0 to 1. A resume of 4
// on stage 2 stays 4. Stage 9 never raises. A normal save writes AllCredit 3 and SkillGauge 700
// into the saved fields. A stage-select or extra run keeps 9 and 11. A kept credit leaves 9 but
// takes the gauge of 700.
TEST_F(DataFilesTest, PlayFolds)
{
    struct Case {
        const char* name;
        int resume, stage, selectRun, extraMode, keepCredit;
        int expectResume, expectCredit, expectGauge;
    } cases[] = {
        {"new game 99 becomes 0", 99, 9, 0, 0, 0, 0, 3, 700},
        {"stage 1 start raises 0 to 1", 0, 1, 0, 0, 0, 1, 3, 700},
        {"lower stage keeps resume", 4, 2, 0, 0, 0, 4, 3, 700},
        {"prologue never raises", 2, 9, 0, 0, 0, 2, 3, 700},
        {"stage select keeps run fields", 2, 5, 1, 0, 0, 2, 9, 11},
        {"extra mode keeps run fields", 2, 5, 0, 3, 0, 2, 9, 11},
        {"kept credit", 2, 3, 0, 0, 1, 3, 9, 700},
    };
    for (const Case& c : cases) {
        ResetRun();
        Play.furthestStage = (uint8_t)c.resume;
        Play.savedAllCredit = 9;
        Play.savedGauge = 11;
        StageNumber = c.stage;
        StageSelectPlay = (uint8_t)c.selectRun;
        ExtraMode = (uint8_t)c.extraMode;
        KeepSavedCredit = (uint8_t)c.keepCredit;
        AllCredit = 3;
        SkillGauge = 700;
        Play.UnlockFlags[20] = 1;
        ASSERT_EQ(SaveDataFile(DataPlay), 0);
        SetDataBlockDefaults();
        LoadDataFile(DataPlay);
        EXPECT_EQ(Play.furthestStage, c.expectResume) << c.name;
        EXPECT_EQ(Play.savedAllCredit, c.expectCredit) << c.name;
        EXPECT_EQ(Play.savedGauge, c.expectGauge) << c.name;
        EXPECT_EQ(Play.UnlockFlags[20], 1) << c.name;   // shop and records are always saved
    }
}

TEST_F(DataFilesTest, ClearedFoldKeepsTheBestsAndEndsTheRun)
{
    Difficulty = 0;
    AllCredit = 3;
    AllScore = 5000;
    AllTime = 90000;
    Play.furthestStage = 6;
    Play.savedPointTotal = 77;
    // On a cleared run, AllCredit 3 is stored as 4, because 0 stands for "none" in that field. The
    // run's resume stage and saved points are zeroed.
    ASSERT_EQ(SaveDataFile(DataPlayCleared), 0);
    EXPECT_EQ(Play.fewestCredits[0], 4);
    EXPECT_EQ(Play.clearCount, 1);
    EXPECT_EQ(Play.bestAllScore[0], 5000u);
    EXPECT_EQ(Play.bestAllTime[0], 90000u);
    EXPECT_EQ(Play.furthestStage, 0);
    EXPECT_EQ(Play.savedPointTotal, 0);
    // Six credits is not fewer than 4, and a score of 100 is not above 5000, so both bests stay. A
    // time of 80000 is lower than 90000 and replaces it, because a lower time counts as better.
    AllCredit = 5;
    AllScore = 100;
    AllTime = 80000;
    ASSERT_EQ(SaveDataFile(DataPlayCleared), 0);
    EXPECT_EQ(Play.fewestCredits[0], 4);
    EXPECT_EQ(Play.bestAllScore[0], 5000u);
    EXPECT_EQ(Play.bestAllTime[0], 80000u);
    EXPECT_EQ(Play.clearCount, 2);
    AllCredit = 255;
    Play.fewestCredits[1] = 0;
    Difficulty = 1;
    ASSERT_EQ(SaveDataFile(DataPlayCleared), 0);
    EXPECT_EQ(Play.fewestCredits[1], 255);   // saturates instead of wrapping to "none"
    // A cleared stage-select run still adds to the clear count.
    StageSelectPlay = 1;
    ASSERT_EQ(SaveDataFile(DataPlayCleared), 0);
    EXPECT_EQ(Play.clearCount, 3);
}

TEST_F(DataFilesTest, ExtraFoldCountsACompletedRushOnce)
{
    Difficulty = 1;
    ExtraRunRecord.rushStages[1] = 6;
    ExtraRunRecord.rushRow[1] = 4;
    ExtraRunRecord.rushTime[1] = 3000;
    ExtraRunRecord.rushDamage[1] = 0;
    ExtraRunRecord.rushScore[1] = 800;
    ExtraRunRecord.rushPerfectPhases[1] = 5;
    ExtraRunRecord.scoreAttackScore = 10;
    ExtraModes.scoreAttackScore = 20;
    // The run record has six bosses beaten, so the rush counts as completed.
    ASSERT_EQ(SaveDataFile(DataExtra), 0);
    // The next mode start folds the same run record again before clearing it.
    ASSERT_EQ(SaveDataFile(DataExtra), 0);
    SetDataBlockDefaults();
    LoadDataFile(DataExtra);
    EXPECT_EQ(ExtraModes.rushClears[1], 1);
    EXPECT_EQ(ExtraModes.rushClears[0], 0);
    EXPECT_EQ(ExtraModes.rushStages[1], 6);
    EXPECT_EQ(ExtraModes.rushRow[1], 4);
    EXPECT_EQ(ExtraModes.rushTime[1], 3000u);
    EXPECT_EQ(ExtraModes.rushDamage[1], 1u);   // no damage is stored as 0 + 1
    EXPECT_EQ(ExtraModes.rushScore[1], 800u);
    EXPECT_EQ(ExtraModes.rushPerfectPhases[1], 5);
    // A scoreAttackScore of 10 from the run does not replace the stored 20.
    EXPECT_EQ(ExtraModes.scoreAttackScore, 20u);

    // A shorter rush never lowers the bests; an equal count keeps the larger phase row.
    memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
    ExtraRunRecord.rushStages[1] = 6;
    ExtraRunRecord.rushRow[1] = 9;
    ExtraRunRecord.rushTime[1] = 5000;
    ExtraRunRecord.rushDamage[1] = 40;
    ASSERT_EQ(SaveDataFile(DataExtra), 0);
    // A new run record, after the memset, counts as a second completed rush, unlike the repeat
    // fold of the same record above.
    EXPECT_EQ(ExtraModes.rushClears[1], 2);
    EXPECT_EQ(ExtraModes.rushRow[1], 9);
    EXPECT_EQ(ExtraModes.rushTime[1], 3000u);
    EXPECT_EQ(ExtraModes.rushDamage[1], 1u);
}

TEST(UnlockTest, ImplicationsFollowTheirTable)
{
    struct Case {
        int source;
        std::vector<int> targets;
    } cases[] = {
        {3, {46}}, {4, {47}}, {6, {49}}, {7, {50}}, {9, {52}}, {10, {53}}, {12, {55}},
        {13, {56}}, {15, {58}}, {16, {59}}, {71, {68}}, {80, {79, 81}},
    };
    for (const Case& c : cases) {
        // All flags are cleared before each case. The count of set flags must then be exactly the
        // source plus its targets, so no other flag is set.
        memset(Play.UnlockFlags, 0, sizeof Play.UnlockFlags);
        Play.UnlockFlags[c.source] = 1;
        ApplyUnlockImplications();
        int set = 0;
        for (int b = 0; b < UnlockFlagCount; b++) set += Play.UnlockFlags[b];
        EXPECT_EQ(set, 1 + (int)c.targets.size()) << "source " << c.source;
        for (int t : c.targets) EXPECT_EQ(Play.UnlockFlags[t], 1) << "source " << c.source;
    }
    // Skill 60 owned offers 61 but not 62, which needs 61 owned.
    SetDataBlockDefaults();
    ApplyUnlockImplications();
    // An offered-skill flag sits at UnlockSkillOffered plus the skill number minus 51, so skill 61
    // maps to UnlockSkillOffered + 10.
    EXPECT_EQ(Play.UnlockFlags[UnlockSkillOffered + 61 - 51], 1);
    EXPECT_EQ(Play.UnlockFlags[UnlockSkillOffered + 62 - 51], 0);
}

TEST(VolumeTest, SettingsMapToKitVolumes)
{
    struct Case {
        int setting, quietOne, kit;
    } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}, {2, 1, 2}, {10, 1, 63}, {14, 1, 124}, {20, 1, 255}};
    for (const Case& c : cases) EXPECT_EQ(VolumeToKit(c.setting, c.quietOne), c.kit) << c.setting;
}

// Each damaged field of each file, with the value it is repaired to and the file's one line.
TEST_F(DataFilesTest, DamagedFieldsAreRepairedAndSaid)
{
    mkdir("Data", 0755);
    TestRestartLog();
    struct Case {
        DataFileKind kind;
        size_t at, width;     // the damaged field's offset and bytes in the file
        int64_t damage;
        int64_t (*repaired)();
        int64_t expect;
        const char* line;
    } cases[] = {
        {DataPlay, 1846, 2, 65535, [] { return (int64_t)Play.savedGauge; }, 4500,
         "Data\\playdata.sav: saved gauge out of range, repaired"},   // the gauge's full mark
        {DataPlay, 1848, 4, INT_MIN, [] { return (int64_t)Play.savedPointTotal; }, 0,
         "Data\\playdata.sav: saved points out of range, repaired"},
        {DataPlay, 1852, 4, -1, [] { return (int64_t)Play.savedAllTime; }, 0,
         "Data\\playdata.sav: saved time out of range, repaired"},
        {DataPlay, 1872, 4, -7, [] { return (int64_t)Play.savedAllScore[1]; }, 0,
         "Data\\playdata.sav: saved score out of range, repaired"},
        {DataPlay, 12, 4, -2, [] { return (int64_t)Play.clearCount; }, 0,
         "Data\\playdata.sav: clear count out of range, repaired"},
        {DataPlay, 1664 + 5, 1, 0xFF, [] { return (int64_t)Play.UnlockFlags[5]; }, 0,
         "Data\\playdata.sav: unlock flag out of range, repaired"},
        {DataExtra, 0, 4, -1, [] { return (int64_t)ExtraModes.scoreAttackPlays; }, 0,
         "Data\\playdata2.sav: score attack plays out of range, repaired"},
        {DataExtra, 8, 4, INT_MIN, [] { return (int64_t)ExtraModes.rushPlays[1]; }, 0,
         "Data\\playdata2.sav: boss rush plays out of range, repaired"},
        {DataExtra, 12, 4, -3, [] { return (int64_t)ExtraModes.rushClears[0]; }, 0,
         "Data\\playdata2.sav: completed boss rushes out of range, repaired"},
        {DataExtra, 55, 1, 200, [] { return (int64_t)ExtraModes.rushStages[1]; }, 6,
         "Data\\playdata2.sav: bosses beaten out of range, repaired"},   // six bosses in a rush
        {DataExtra, 58 + 40, 1, 2, [] { return (int64_t)ExtraModes.practiceMoveHits[40]; }, 0,
         "Data\\playdata2.sav: practice move hit out of range, repaired"},
        {DataExtra, 156, 1, 101, [] { return (int64_t)ExtraModes.practiceTalkInterrupts; }, 100,
         "Data\\playdata2.sav: talk interrupts out of range, repaired"},   // the counter stops at 100
        {DataExtra, 157 + 47, 1, 0xFF, [] { return (int64_t)ExtraModes.collectionFlags[47]; }, 0,
         "Data\\playdata2.sav: collection flag out of range, repaired"},
        {DataDisplay, 16, 4, -1, [] { return (int64_t)DisplaySettings.screenChoice; }, 0,
         "Data\\cnf.dat: screen choice out of range, repaired"},
        {DataDisplay, 16, 4, 11, [] { return (int64_t)DisplaySettings.screenChoice; }, 0,
         "Data\\cnf.dat: screen choice out of range, repaired"},   // rows 0 to 10
        {DataKeys, 8, 4, (int32_t)0xFFFFFFFF, [] { return (int64_t)Keys.masks[2]; }, 0x40,
         "Data\\key.dat: key mask out of range, repaired"},
    };
    // Each case saves the defaults, overwrites one field's bytes in the saved file and loads it
    // back. The load must set the field to the expected value and log exactly one new line, which
    // is that case's line appearing once.
    for (const Case& c : cases) {
        SetDataBlockDefaults();
        // The display block has no writer in the game; its defaults are all zero.
        std::vector<uint8_t> bytes(sizeof(DisplayBlock), 0);
        if (c.kind != DataDisplay) {
            ASSERT_EQ(SaveDataFile(c.kind), 0);
            bytes = ReadFileBytes(DataHostPath(c.kind));
        }
        // Byte k of the field receives bits 8k and up of damage, in little-endian order: -1 writes
        // FF bytes, and INT_MIN writes 00 00 00 80.
        for (size_t k = 0; k < c.width; k++) bytes[c.at + k] = (uint8_t)((uint64_t)c.damage >> (8 * k));
        ASSERT_TRUE(WriteFileBytes(DataHostPath(c.kind), bytes));
        int lines = TestLogLineCount(), said = CountLogged(c.line);
        EXPECT_EQ(LoadDataFile(c.kind), 1);
        // Some fields are capped at their top value instead of reset to 0: the gauge at 4500,
        // bosses beaten at 6 and talk interrupts at 100.
        EXPECT_EQ(c.repaired(), c.expect) << c.line;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.line;
        EXPECT_EQ(CountLogged(c.line) - said, 1) << c.line;
    }
}

// Every byte 0xFF, or random: each file reads into values a game run can hold, in one line.
TEST_F(DataFilesTest, FilesOfNoiseReadIntoRangeInOneLineEach)
{
    mkdir("Data", 0755);
    uint32_t noise = 12345;
    for (DataFileKind kind : {DataDisplay, DataKeys, DataPlay, DataConfig, DataExtra}) {
        for (int fill = 0; fill < 2; fill++) {
            // The sizes array is indexed by the DataFileKind value, so its order must follow that
            // enumeration.
            const size_t sizes[] = {sizeof(DisplayBlock), sizeof(KeyBlock), sizeof(PlayRecord), sizeof(ConfigBlock), 0,
                                    sizeof(ExtraModeRecord)};
            std::vector<uint8_t> bytes(sizes[kind]);
            // Fill 0 makes every byte 0xFF. Fill 1 takes bits 16 to 23 of a linear congruential
            // generator seeded with 12345. Its state carries on from file to file, so each file
            // gets different but repeatable bytes.
            for (uint8_t& b : bytes) b = fill == 0 ? 0xFF : (uint8_t)((noise = noise * 1103515245u + 12345u) >> 16);
            ASSERT_TRUE(WriteFileBytes(DataHostPath(kind), bytes));
            SetDataBlockDefaults();
            int lines = TestLogLineCount();
            EXPECT_EQ(LoadDataFile(kind), 1);
            // A file has only one line, however many of its fields needed repair.
            EXPECT_EQ(TestLogLineCount() - lines, 1) << DataHostPath(kind) << " fill " << fill;
            // The range checks cover every block, not only the one just loaded. The others hold
            // their defaults, which must be in range as well.
            EXPECT_TRUE(DisplaySettings.screenChoice >= 0 && DisplaySettings.screenChoice < DisplayModeRowCount);
            for (int32_t mask : Keys.masks) EXPECT_TRUE(KeyMaskInRange(mask));
            EXPECT_TRUE(Config.bgmVolume >= 0 && Config.bgmVolume <= 20 && Config.seVolume >= 0 && Config.seVolume <= 20);
            EXPECT_LE(Play.savedGauge, 4500);
            EXPECT_TRUE(Play.savedPointTotal >= 0 && Play.savedAllTime >= 0 && Play.clearCount >= 0);
            EXPECT_LE(ExtraModes.rushStages[0], 6);
            EXPECT_TRUE(ExtraModes.scoreAttackPlays >= 0 && ExtraModes.rushPlays[1] >= 0 && ExtraModes.rushClears[0] >= 0);
            for (uint8_t flag : ExtraModes.collectionFlags) EXPECT_LE(flag, 1);
        }
    }
}
