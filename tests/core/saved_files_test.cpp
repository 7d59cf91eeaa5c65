#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <vector>
#include "support/file_bytes.h"
#include "core/core.h"
#include "platform/images.h"
#include "platform/log.h"
#include "platform/testing.h"
#include "stage/stage.h"
#include "tests/platform/graphics_fixture.h"

// Every whole file the game writes, with a symbolic link to a file beside the data folder planted
// where the file or its temporary file goes: the file pointed to is never written.
namespace {
const std::vector<uint8_t> Kept = {'k', 'e', 'e', 'p'};

struct SavedFilesTest : GraphicsTest {
    std::string outside;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        SetDataBlockDefaults();
        StageNumber = 0;
        AreaCount = 1;
        outside = root + "-outside";
        WriteFileBytes(outside, Kept);
        for (const char* folder : {"Data", "Replay", "ScreenShot", "MapData"}) mkdir(folder, 0755);
    }
    void TearDown() override
    {
        unlink(outside.c_str());
        GraphicsTest::TearDown();
    }
};

int SavePlayRecord()
{
    return SaveDataFile(DataPlay);
}

int SaveReplay()
{
    const int32_t words[2] = {1, 2};
    return WriteReplayFile("Replay\\a.rep", 0, 0, words, 2, &Keys);
}

int SaveScreenshot()
{
    return SaveScreenPng(0, 0, 800, 450, "ScreenShot\\a.png", -1);
}

int SaveNewScreenshot()
{
    return SaveNewScreenPng(0, 0, 800, 450, "ScreenShot\\a", -1);
}

struct Writer {
    const char* host;   // the file, or for the map files the one of the three that is tried
    int (*write)();
    const char* staged = "";   // the name the file is whole under before it is renamed into place
} const Writers[] = {
    {"Data/playdata.sav", SavePlayRecord},
    {"Replay/a.rep", SaveReplay},
    {"ScreenShot/a.png", SaveScreenshot},
    {"MapData/00a.qzm", WriteMapFiles, ".new"},
};

bool IsLink(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}
}   // namespace

TEST_F(SavedFilesTest, ALinkAtTheTemporaryFileIsReplacedAndTheFileItNamesLeftAlone)
{
    for (const Writer& w : Writers) {
        std::string temporary = std::string(w.host) + w.staged + ".tmp";
        ASSERT_EQ(symlink(outside.c_str(), temporary.c_str()), 0);
        EXPECT_EQ(w.write(), 0) << w.host;
        EXPECT_EQ(ReadFileBytes(outside), Kept) << w.host;
        EXPECT_FALSE(IsLink(w.host)) << w.host;
        EXPECT_FALSE(ReadFileBytes(w.host).empty()) << w.host;
        EXPECT_NE(ReadFileBytes(w.host), Kept) << w.host;
        EXPECT_FALSE(Exists(temporary)) << w.host;
    }
}

TEST_F(SavedFilesTest, ALinkInTheFilesPlaceIsRefusedWithOneLogLine)
{
    for (const Writer& w : Writers) {
        ASSERT_EQ(symlink(outside.c_str(), w.host), 0);
        int lines = TestLogLineCount();
        EXPECT_EQ(w.write(), -1) << w.host;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << w.host;
        EXPECT_EQ(ReadFileBytes(outside), Kept) << w.host;
        EXPECT_TRUE(IsLink(w.host)) << w.host;
        EXPECT_FALSE(Exists(std::string(w.host) + ".tmp")) << w.host;
    }
}

TEST_F(SavedFilesTest, ALinkAtTheLogIsReplacedByAFileOfItsOwn)
{
    TestRestartLog();
    unlink("Log.txt");
    ASSERT_EQ(symlink(outside.c_str(), "Log.txt"), 0);
    AppendKitLog("first line\n");
    EXPECT_EQ(ReadFileBytes(outside), Kept);
    EXPECT_FALSE(IsLink("Log.txt"));
    std::vector<uint8_t> log = ReadFileBytes(root + "/Log.txt");
    EXPECT_EQ(std::string(log.begin(), log.end()), "first line\n");
}

namespace {
// A folder of the game's replaced by a link to a folder beside the data folder that holds files
// of the same names as the game's.
struct LinkedFolder {
    const char* folder;
    std::vector<std::string> files;
    int (*write)();
} const LinkedFolders[] = {
    {"Data", {"playdata.sav"}, SavePlayRecord},
    {"Replay", {"a.rep"}, SaveReplay},
    {"ScreenShot", {"a.png"}, SaveScreenshot},
    {"ScreenShot", {"a.png", "a_2.png"}, SaveNewScreenshot},
    {"MapData", {"00.qzm", "00a.qzm", "00b.qzm"}, WriteMapFiles},
};

struct LinkedFolderTest : SavedFilesTest {
    std::string elsewhere;
    void SetUp() override
    {
        SavedFilesTest::SetUp();
        elsewhere = root + "-elsewhere";
        ASSERT_EQ(mkdir(elsewhere.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        RemoveScratchFolder(elsewhere);
        SavedFilesTest::TearDown();
    }
    // Puts the link in the folder's place, pointing at target, and fills the target with Kept.
    void LinkFolder(const LinkedFolder& f, const std::string& target)
    {
        RemoveScratchFolder(root + "/" + f.folder);
        mkdir(target.c_str(), 0755);
        for (const std::string& file : f.files) ASSERT_TRUE(WriteFileBytes(target + "/" + file, Kept));
        ASSERT_EQ(symlink(target.c_str(), f.folder), 0);
    }
};
}   // namespace

TEST_F(LinkedFolderTest, NoWriteGoesThroughALinkedFolder)
{
    for (const LinkedFolder& f : LinkedFolders) {
        // Leading out of the data folder, and leading to another folder inside it: neither is
        // written through.
        for (const std::string& target : {elsewhere + "/" + f.folder, root + "/Inside" + f.folder}) {
            LinkFolder(f, target);
            int lines = TestLogLineCount();
            EXPECT_EQ(f.write(), -1) << f.folder << " -> " << target;
            EXPECT_EQ(TestLogLineCount() - lines, 1) << f.folder << " -> " << target;
            for (const std::string& file : f.files) EXPECT_EQ(ReadFileBytes(target + "/" + file), Kept) << file;
            EXPECT_TRUE(IsLink(f.folder)) << f.folder;
            unlink(f.folder);
        }
    }
}

TEST_F(LinkedFolderTest, AReadFollowsALinkedFolderOnlyWhileItStaysInside)
{
    Play.clearCount = 5;
    ASSERT_EQ(SaveDataFile(DataPlay), 0);
    std::vector<uint8_t> saved = ReadFileBytes("Data/playdata.sav");
    struct Case {
        std::string target;
        int read;
        int lines;
    } cases[] = {
        {root + "/Saves", 1, 0},            // a folder inside: read as the game's own
        {elsewhere + "/Saves", 0, 1},       // a folder outside: refused with one line
    };
    for (const Case& c : cases) {
        RemoveScratchFolder(root + "/Data");
        mkdir(c.target.c_str(), 0755);
        ASSERT_TRUE(WriteFileBytes(c.target + "/playdata.sav", saved));
        ASSERT_EQ(symlink(c.target.c_str(), "Data"), 0);
        SetDataBlockDefaults();
        int lines = TestLogLineCount();
        EXPECT_EQ(LoadDataFile(DataPlay), c.read) << c.target;
        EXPECT_EQ(TestLogLineCount() - lines, c.lines) << c.target;
        EXPECT_EQ(Play.clearCount, c.read ? 5 : 0) << c.target;
        unlink("Data");
    }
    // A link to a file outside, in the file's own place, is refused the same way.
    mkdir("Data", 0755);
    ASSERT_TRUE(WriteFileBytes(elsewhere + "/playdata.sav", saved));
    ASSERT_EQ(symlink((elsewhere + "/playdata.sav").c_str(), "Data/playdata.sav"), 0);
    int lines = TestLogLineCount();
    EXPECT_EQ(LoadDataFile(DataPlay), 0);
    EXPECT_EQ(TestLogLineCount() - lines, 1);
}
