#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fcntl.h>
#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>
#include "archive/archive.h"
#include "support/file_bytes.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "stage/story/story.h"
#include "tests/child_process.h"
#include "tests/failed_writes.h"
#include "tests/log_text.h"
#include "tests/pipe_watchdog.h"
#include "tests/sample_data_fixture.h"
#include "tests/scratch_folder.h"
#include "tools/scenerunner/scene_runner.h"

namespace {
// 製品版データが見つかりません。 as the log writes it.
const char* MissingDataLine = "\xe8\xa3\xbd\xe5\x93\x81\xe7\x89\x88\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf";

// Every file below a folder with its contents, by path.
using FolderContents = std::map<std::string, std::vector<uint8_t>>;
FolderContents ContentsOfFolder(const std::string& folder)
{
    FolderContents contents;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        contents[entry.path().string()] = entry.is_regular_file() ? ReadFileBytes(entry.path().string()) : std::vector<uint8_t>{};
    return contents;
}

// Resource.qzd replaced by an archive whose head block holds the entries given in the proportions
// the open's checks allow (names 12 bytes an entry, entries 64, folder records 32), of sparse zeros
// that take no room on the disk. The archive packed before is a link to the prepared set's, which
// stays as it was.
bool PlantHugeHeadBlock(uint64_t entries)
{
    char key[64];
    if (ReadArchiveKeySetting(key, sizeof key, nullptr, 0) != 1) return false;
    uint8_t header[48] = {};
    auto put = [&](int at, uint64_t value, int width) {
        for (int i = 0; i < width; i++) header[at + i] = (uint8_t)(value >> (8 * i));
    };
    uint64_t headSize = entries * (12 + 64 + 32);
    put(0, ArchiveMagic, 2);
    put(2, 6, 2);
    put(4, headSize, 4);
    put(8, sizeof header, 8);
    put(16, sizeof header, 8);
    put(24, entries * 12, 8);
    put(32, entries * (12 + 64), 8);
    put(40, 932, 8);
    ArchiveKey scramble;
    DeriveArchiveKey(key, &scramble);
    XorArchiveKey(header, sizeof header, &scramble, 0);
    unlink("Resource.qzd");
    int fd = open("Resource.qzd", O_WRONLY | O_CREAT | O_EXCL, 0644);
    bool made = fd >= 0 && write(fd, header, sizeof header) == (ssize_t)sizeof header &&
        ftruncate(fd, (off_t)(sizeof header + headSize)) == 0;
    if (fd >= 0) close(fd);
    return made;
}

// Each start in a folder of its own: data a start before it installed would stand in for the
// missing data of the next.
struct StartupTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        TestUseManualClock(1);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        // A window, as "Data\\cnf.dat" asks for it.
        DisplaySettings = {1, 0, 0, 0, 0};
        ASSERT_EQ(SaveDataFile(DataDisplay), 0);
        QuitRequested = 0;
        RealFrameCount = 0;
        SceneNumber = SceneOpening;
    }
    void TearDown() override
    {
        TestUseInjectedInput(0);
        TestUseManualClock(0);
        ScratchFolderTest::TearDown();
    }
};
}   // namespace

TEST_F(StartupTest, StartsOnTheSampleDataRunsFramesAndEndsOnEsc)
{
    InstallSampleData();
    ASSERT_EQ(StartGame(), 0);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(DisplayModeIndex, WindowModeRow);
    EXPECT_GT(NumberGlyphsSmall[66].handle, 0);
    EXPECT_EQ(NumberGlyphsLarge[14].width, 25);
    EXPECT_EQ(CaptureImage.width, 800);
    EXPECT_EQ(ColorDarkRed, 64u << 16);
    for (int i = 0; i < 30; i++) ASSERT_EQ(RunMainLoopFrame(), 0);
    TestSetKey(KeyEscape, 1);
    EXPECT_EQ(RunMainLoopFrame(), 1);
    EndGame();
    EXPECT_EQ(LoggedText().find("Error"), std::string::npos);
}

// A player who started the game in the wrong folder is told on standard error what was looked
// for and where, and the program ends with a failure. The folder is no data folder, so nothing in
// it is made or replaced: no lock, and its own "Log.txt" stays as it was.
TEST_F(StartupTest, AFolderWithoutGameDataIsLeftAsItWasAndSaysWhere)
{
    char folder[PATH_MAX];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    ASSERT_TRUE(WriteFileBytes("Log.txt", std::vector<uint8_t>{'m', 'y', ' ', 'n', 'o', 't', 'e', 's', '\n'}));
    const FolderContents before = ContentsOfFolder(".");
    // As at a program's start, the log is not open yet.
    TestRestartLog();
    std::string said;
    {
        StandardErrorCapture error;
        EXPECT_EQ(RunGame(), 1);
        said = error.Text();
    }
    EXPECT_EQ(RealFrameCount, 0);
    EXPECT_EQ(ContentsOfFolder("."), before);
    EXPECT_NE(said.find(MissingDataLine), std::string::npos) << said;
    EXPECT_NE(said.find(std::string("no game data in ") + folder + " (Resource\\ver_100.dat was not found"),
              std::string::npos) << said;
}

// In its data folder, a game that cannot read its data says why on standard error and not only in
// its log: the archive key setting it could not read, or the archive it refused and what was wrong.
TEST_F(StartupTest, DataThatCannotBeReadIsSaidWithItsCause)
{
    char folder[PATH_MAX];
    ASSERT_NE(getcwd(folder, sizeof folder), nullptr);
    struct Case {
        const char* name;
        std::function<bool()> spoil;
        const char* said;
    } cases[] = {
        {"a folder in the key's place", [] { return unlink("archive.key") == 0 && mkdir("archive.key", 0755) == 0; },
            "/archive.key a folder stands in its place, so the data archives there cannot be read"},
        {"archives packed under another key",
            [] { return WriteFileBytes("archive.key", std::vector<uint8_t>{'O', 't', 'h', 'e', 'r', '\n'}); },
            "/Resource.qzd was refused: it is no data archive, or not under this key (read with the key in archive.key)"},
        // A head block of 108 MB of sparse zeros, in the proportions the checks before its read allow.
        {"a head block of a million entries", [] { return PlantHugeHeadBlock(1000000); },
            "/Resource.qzd was refused: it holds more entries than a data archive may (65,536)"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf archive.key"), 0);
        InstallSampleData();
        ASSERT_TRUE(c.spoil()) << c.name;
        TestRestartLog();
        QuitRequested = 0;
        std::string said;
        {
            StandardErrorCapture error;
            EXPECT_EQ(RunGame(), 1) << c.name;
            said = error.Text();
        }
        EXPECT_EQ(RealFrameCount, 0) << c.name;
        EXPECT_NE(said.find(std::string("Quenvary: ") + folder + c.said), std::string::npos) << c.name << ": " << said;
        EXPECT_EQ(said.find("no game data"), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(LoggedText().find(MissingDataLine), std::string::npos) << c.name;
    }
}

// SIGINT and SIGTERM end the game during its start as they do in play: the start goes no further
// and no frame runs. The signal comes while the kit's handlers stand, as in the middle of a start.
TEST_F(StartupTest, ASignalDuringTheStartEndsTheGame)
{
    InstallSampleData();
    for (int signalNumber : {SIGTERM, SIGINT}) {
        int status = ExitStatusOfChild([signalNumber] {
            // The system's list of display modes brings the kit's handlers up, as the start's
            // choice of a display mode does.
            TestClearDisplayModes();
            CountDisplayModes();
            raise(signalNumber);
            NumberGlyphsSmall[0].handle = -1;
            int result = RunGame();
            return result == 0 && RealFrameCount == 0 && NumberGlyphsSmall[0].handle == -1 ? 0 : 1;
        });
        EXPECT_EQ(status, 0) << "signal " << signalNumber << (status < 0 ? ": it ended the test's child itself" : "");
    }
}

// One game at a time plays from a data folder. A second one started where another is playing says
// so on standard error and ends before it touches anything there, the log included; once the
// first has gone, however it went, the folder is free again.
TEST_F(StartupTest, ASecondGameOnAFolderInUseIsRefusedAndTouchesNothing)
{
    InstallSampleData();
    Play.clearCount = 3;
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    ASSERT_TRUE(WriteFileBytes("Log.txt", std::vector<uint8_t>{'f', 'i', 'r', 's', 't', '\n'}));
    const std::vector<uint8_t> save = ReadFileBytes("Data/playdata.sav"), log = ReadFileBytes("Log.txt");
    int held[2];
    ASSERT_EQ(pipe(held), 0);
    fflush(stderr);
    pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        // The first game, holding the folder until it is killed.
        char word = HoldDataFolder() == 0 ? 'h' : 'x';
        if (write(held[1], &word, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(held[1]);
    char word = 0;
    EXPECT_EQ(read(held[0], &word, 1), 1);
    close(held[0]);
    EXPECT_EQ(word, 'h');
    // The log would be made afresh here at this game's first line, as at a program's start.
    TestRestartLog();
    std::string said;
    {
        StandardErrorCapture error;
        EXPECT_EQ(RunGame(), -1);
        said = error.Text();
    }
    EXPECT_NE(said.find("is in use by another game"), std::string::npos) << said;
    EXPECT_EQ(ReadFileBytes("Data/playdata.sav"), save);
    EXPECT_EQ(ReadFileBytes("Log.txt"), log);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    // A game started again by the same process, as the tests and the scene runner start it, is
    // never refused the folder it holds.
    for (int start = 0; start < 2; start++) {
        EXPECT_EQ(StartGame(), 0) << start;
        EndGame();
    }
}

// A save that would pass the file size limit fails and is said, as on a full disk, instead of the
// limit's signal ending the game; the old save stays whole.
TEST_F(StartupTest, ASavePastTheFileSizeLimitFailsAndIsSaid)
{
    InstallSampleData();
    Play.clearCount = 3;
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    const std::vector<uint8_t> save = ReadFileBytes("Data/playdata.sav");
    int status = ExitStatusOfChild([] {
        // As a program starts: the signal ends it unless the game sees to it.
        signal(SIGXFSZ, SIG_DFL);
        if (StartGame() != 0) return 2;
        // The log made afresh, so the limit falls on the save alone.
        TestRestartLog();
        rlimit limit = {sizeof(PlayRecord) / 2, sizeof(PlayRecord) / 2};
        setrlimit(RLIMIT_FSIZE, &limit);
        Play.clearCount = 4;
        return SaveDataFile(DataPlay) == -1 ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << "-1: the child was ended by a signal";
    EXPECT_EQ(ReadFileBytes("Data/playdata.sav"), save);
    EXPECT_EQ(CountLogged("Data\\playdata.sav: its contents could not be written (File too large), not written"), 1);
}

TEST_F(StartupTest, EscHeldAtStartRunsNoFrame)
{
    InstallSampleData();
    TestSetKey(KeyEscape, 1);
    EXPECT_EQ(RunGame(), 0);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(RealFrameCount, 0);
}

namespace {
// The size of every cell of the tables the start fills with pictures, -1 for one without a picture.
std::vector<int> StartPictureSizes()
{
    std::vector<int> sizes;
    auto add = [&](const ImageCell* cells, size_t count) {
        for (size_t i = 0; i < count; i++) {
            sizes.push_back(cells[i].handle == -1 ? -1 : cells[i].width);
            sizes.push_back(cells[i].height);
        }
    };
    add(&SpriteSheetTable[0][0], (size_t)SpriteSheetCapacity * SheetCellCapacity);
    add(&PlayerMotionImages[0][0], (size_t)PlayerMotionActionCount * PlayerMotionCellCount);
    add(CutInImages, CutInImageCount);
    add(BackgroundLayers, BackgroundLayerCount);
    add(ChipTable, ChipTableSize);
    add(NumberGlyphsSmall, NumberGlyphsSmallCount);
    add(NumberGlyphsLarge, NumberGlyphsLargeCount);
    for (int face = 0; face < 2; face++)
        for (int page = 0; page < 2; page++) sizes.push_back(MessageFontImages[face][page] == -1 ? -1 : 1);
    return sizes;
}

// Which sound effect slots the start filled with a sound.
std::vector<int> StartSoundsLoaded()
{
    std::vector<int> loaded;
    for (int handle : SoundEffectHandles) loaded.push_back(handle >= 0);
    return loaded;
}
}   // namespace

// The start names its pictures and sound effects to the kit to be read while the window is made:
// every file it names is one it loads, pictures with the grid and colour key it loads them with,
// and the tables and the log come out as from a start that loaded each file on its own.
TEST_F(StartupTest, EveryPictureTheStartNamesIsTheOneItLoads)
{
    InstallSampleData();
    TestSharePictures(nullptr);
    // A start earlier in this process left the game's colour key set, which a fresh one has not.
    TestForgetColorKey();
    struct Start {
        std::vector<int> sizes, sounds;
        std::string log;
        int named, taken;
    } starts[2];
    // The start that reads ahead comes first: the data-version picture is named to be read under
    // no colour key, as a fresh process loads it.
    for (int readAhead = 1; readAhead >= 0; readAhead--) {
        Start& start = starts[readAhead];
        // Pictures are read ahead only where they may wait for their upload.
        TestDeferPictureUploads(readAhead ? 0 : 1);
        TestRestartLog();
        ASSERT_EQ(StartGame(), 0);
        TestReadAheadCounts(&start.named, &start.taken);
        start.sizes = StartPictureSizes();
        start.sounds = StartSoundsLoaded();
        start.log = LoggedText();
        EndGame();
    }
    TestDeferPictureUploads(1);
    EXPECT_EQ(starts[0].taken, 0);
    EXPECT_GT(starts[1].named, 100);
    EXPECT_EQ(starts[1].taken, starts[1].named);
    EXPECT_EQ(starts[1].sizes, starts[0].sizes);
    EXPECT_EQ(starts[1].sounds, starts[0].sounds);
    EXPECT_EQ(std::count(starts[0].sounds.begin(), starts[0].sounds.end(), 1), SoundEffectCount);
    EXPECT_EQ(starts[1].log, starts[0].log);
}

TEST_F(StartupTest, NamedPipesInPlaceOfDataFilesNeitherHangNorStopTheGame)
{
    InstallSampleData();
    TestRestartLog();
    struct Pipe {
        const char* host;
        const char* line;
    } pipes[] = {
        {"Data/playdata.sav", "Data\\playdata.sav: a named pipe stands in its place, refused\n"},
        {"Data/key.dat", "Data\\key.dat: a named pipe stands in its place, refused\n"},
        {"MapData/01.qzm", "MapData\\01.qzm: a named pipe stands in its place, refused\n"},
        {"Resource4.qzd", "Resource4.qzd: a named pipe stands in its place, refused\n"},
    };
    std::vector<std::string> watched;
    for (const Pipe& p : pipes) {
        unlink(p.host);
        ASSERT_EQ(mkfifo(p.host, 0644), 0) << p.host;
        watched.push_back(root + "/" + p.host);
    }
    // What is drawn plays no part here.
    TestSkipRasterizing(2);
    PipeWatchdog watchdog;
    watchdog.Start(watched);
    int started = StartGame();
    StartStageRun(1, 0);
    for (int i = 0; i < 10; i++) RunMainLoopFrame();
    int scene = SceneNumber;
    bool inTime = watchdog.Finish();
    EndGame();
    TestSkipRasterizing(0);
    ASSERT_TRUE(inTime) << "an open waited on a pipe";
    EXPECT_EQ(started, 0);
    EXPECT_EQ(QuitRequested, 0);
    EXPECT_EQ(scene, SceneStage);
    // Each is named once, however often it was met, and is taken for a missing file.
    for (const Pipe& p : pipes) EXPECT_EQ(CountLogged(p.line), 1) << p.host;
}
