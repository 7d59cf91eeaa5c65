/*
 * Tests for the layer that turns the game's backslashed, case-blind paths into host files inside a
 * scratch folder. The FilesTest fixture gives each test the same small data folder, and the tests
 * call the file functions with game paths, then check results against the host tree through POSIX
 * calls. Many cases count log lines before and after a call, or restart the log and read its text,
 * to show that a refusal is named exactly once. Covered here: path translation and confinement,
 * stream handles, find, folders and renames, the archive key setting, non-regular files, very deep
 * and very long paths, save writes through a temporary file, and file-time conversion.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include "support/file_bytes.h"
#include "platform/files.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "tests/child_process.h"
#include "tests/log_text.h"
#include "tests/nested_folders.h"
#include "tests/pipe_watchdog.h"
#include "tests/scratch_folder.h"
#include "tests/temporary_files.h"

namespace {
// Each test starts from Data/cnf.dat holding "12345" and MapData/00.QZM. The upper-case extension
// on disk lets lookups in lower case show that case is ignored.
struct FilesTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        mkdir("Data", 0755);
        mkdir("MapData", 0755);
        Write("Data/cnf.dat", "12345");
        Write("MapData/00.QZM", "map");
    }
    // Static so the free helpers below can plant files too. Opened in binary, and fputs writes the
    // text without its terminator, so a file's bytes are exactly the text.
    static void Write(const char* path, const char* text)
    {
        FILE* f = fopen(path, "wb");
        ASSERT_NE(f, nullptr);
        fputs(text, f);
        fclose(f);
    }
};
}   // namespace

TEST_F(FilesTest, GamePathsBecomeHostPaths)
{
    // Each game path must come out with the casing found on disk. Parts that exist nowhere keep
    // the case given, and a doubled separator collapses to one.
    struct Case {
        const char* game;
        const char* host;
    } cases[] = {
        {"Data\\cnf.dat", "Data/cnf.dat"},
        {"data\\CNF.DAT", "Data/cnf.dat"},
        {"MapData\\00.qzm", "MapData/00.QZM"},
        {"Data\\missing.dat", "Data/missing.dat"},
        {"Nothing\\Here\\x.dat", "Nothing/Here/x.dat"},
        {"Data\\\\cnf.dat", "Data/cnf.dat"},
    };
    for (const Case& c : cases) {
        char host[256];
        ASSERT_EQ(TranslateGamePath(c.game, host, sizeof host), 0) << c.game;
        EXPECT_STREQ(host, c.host) << c.game;
    }
    // "Data/cnf.dat" needs 13 bytes with its terminator, so an 8-byte buffer must give -1 rather
    // than a path cut short.
    char tiny[8];
    EXPECT_EQ(TranslateGamePath("Data\\cnf.dat", tiny, sizeof tiny), -1);
}

TEST_F(FilesTest, PathsLeadingOutOfTheDataFolderAreRefusedWithOneLogLine)
{
    // The data folder is "game"; a probe file waits beside it, where ".." would lead.
    Write("x", "outside");
    mkdir("game", 0755);
    mkdir("game/Data", 0755);
    ASSERT_EQ(chdir("game"), 0);
    Write("Data/cnf.dat", "inside");
    const std::string outside = root + "/x";
    // Parent steps, mixed separators, an absolute host path outside the folder, drive-letter forms
    // and a network-share form. Each must fail both to open and to resolve, and each failed open
    // adds exactly one log line.
    for (const char* path : {"..\\x", "..\\..\\x", "Data\\..\\..\\x", "./../x", "/etc/passwd", outside.c_str(),
             "C:\\x", "c:x", "\\\\server\\x"}) {
        int lines = TestLogLineCount();
        EXPECT_EQ(OpenGameFile(path, "rb"), nullptr) << path;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << path;
        char resolved[64];
        EXPECT_EQ(ResolveGamePath(path, resolved, sizeof resolved), -1) << path;
    }
    // A rename or new folder aimed at the parent fails too, and the access checks show nothing
    // appeared beside the game folder.
    EXPECT_EQ(RenameGameFile("Data\\cnf.dat", "..\\y"), -1);
    EXPECT_EQ(MakeGameDirectory("..\\z"), -1);
    EXPECT_EQ(access("../y", F_OK), -1);
    EXPECT_EQ(access("../z", F_OK), -1);

    // Ways in that stay inside are still taken, an absolute path into the folder among them.
    const std::string inside = root + "/game/Data/./cnf.dat";
    // Every way in resolves to the same game form. Even ".." after a folder "x" that does not
    // exist stays inside the data folder.
    for (const char* path : {"Data\\cnf.dat", "Data\\..\\Data\\cnf.dat", "x\\..\\Data/cnf.dat", inside.c_str()}) {
        char resolved[64];
        ASSERT_EQ(ResolveGamePath(path, resolved, sizeof resolved), 0) << path;
        EXPECT_STREQ(resolved, "Data\\cnf.dat") << path;
        FILE* f = OpenGameFile(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        fclose(f);
    }
}

TEST_F(FilesTest, ShiftJisNamesWithABackslashSecondByteStayWhole)
{
    // ソ is 0x83 0x5C in Shift-JIS: its second byte must not split the name.
    Write("\xe3\x82\xbd.txt", "so");
    // The file is made under the host's name for the character and opened by its two game bytes.
    // The open can only succeed if the name is kept whole and converted.
    FILE* f = OpenGameFile("\x83\x5c.txt", "rb");
    ASSERT_NE(f, nullptr);
    fclose(f);
}

TEST_F(FilesTest, OsStreamsReadSeekAndRefuseBadStreams)
{
    // A missing file and a folder both give the null stream 0, not an error code.
    EXPECT_EQ(OsFileOpen("Data\\nothere.dat", nullptr, 1, 0), 0u);
    EXPECT_EQ(OsFileOpen("Data", nullptr, 1, 0), 0u);
    FileStream s = OsFileOpen("DATA\\Cnf.Dat", nullptr, 1, 0);
    ASSERT_NE(s, 0u);
    char buffer[8] = {};
    EXPECT_EQ(OsFileRead(buffer, 1, 3, s), 3);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(OsFileEof(s), 0);
    EXPECT_EQ(OsFileTell(s), 3);
    // Only two of the five bytes remain, so eight are asked for and two come back. End of file
    // then reads as -1.
    EXPECT_EQ(OsFileRead(buffer, 1, 8, s), 2);
    EXPECT_EQ(OsFileEof(s), -1);
    // Seeking two bytes back from the end clears the end-of-file state, and one item of two bytes
    // can be read again.
    EXPECT_EQ(OsFileSeek(s, -2, SeekFromEnd), 0);
    EXPECT_EQ(OsFileEof(s), 0);
    EXPECT_EQ(OsFileRead(buffer, 2, 1, s), 1);
    EXPECT_EQ(OsFileIdle(s), 1);
    EXPECT_EQ(OsFileClose(s), 0);
    // The closed stream and made-up ones are refused, not dereferenced.
    for (FileStream bad : {s, (FileStream)0, (FileStream)12345, (FileStream)0xF0000001u}) {
        EXPECT_EQ(OsFileRead(buffer, 1, 1, bad), -1);
        EXPECT_EQ(OsFileTell(bad), -1);
        EXPECT_EQ(OsFileSeek(bad, 0, 0), -1);
        EXPECT_EQ(OsFileClose(bad), -1);
    }
}

TEST_F(FilesTest, FindWalksMatchesWithoutRegardToCase)
{
    Write("Data/key.dat", "k");
    Write("Data/notes.txt", "n");
    FindResult found;
    // Folder and extension are given in the wrong case. Both cnf.dat and key.dat match, while
    // notes.txt does not, hence a count of two.
    intptr_t find = OsFindFirst("data\\*.DAT", &found);
    ASSERT_NE(find, -1);
    int count = 1;
    EXPECT_EQ(found.isDirectory, 0);
    while (OsFindNext(find, &found) == 0) count++;
    EXPECT_EQ(count, 2);
    EXPECT_EQ(OsFindClose(find), 0);
    // After the close the same find handle is refused rather than reused.
    EXPECT_EQ(OsFindNext(find, &found), -1);
    // No match in an existing folder and a missing folder both give -1.
    EXPECT_EQ(OsFindFirst("Data\\*.none", &found), -1);
    EXPECT_EQ(OsFindFirst("Missing\\*", &found), -1);
}

TEST_F(FilesTest, DirectoriesAreMadeAndFilesRenamed)
{
    EXPECT_EQ(MakeGameDirectory("ScreenShot"), 0);
    // A second request differing only in case still returns 0, the existing folder being taken as
    // it is.
    EXPECT_EQ(MakeGameDirectory("screenshot"), 0);
    FILE* f = OpenGameFile("ScreenShot\\a.tmp", "wb");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_EQ(RenameGameFile("ScreenShot\\a.tmp", "ScreenShot\\a.png"), 0);
    EXPECT_EQ(access("ScreenShot/a.png", F_OK), 0);
}

TEST_F(FilesTest, FullPathsAndArchiveKeySetting)
{
    char full[1024];
    ASSERT_EQ(MakeFullPath("Resource\\a.dat", full, sizeof full), 0);
    // The game path is appended to the root as given, its backslash kept.
    EXPECT_EQ(std::string(full), root + "/Resource\\a.dat");
    char key[32];
    unsetenv("QUENVARY_ARCHIVE_KEY");
    // With neither the environment variable nor archive.key present, the result is 0 for no key.
    EXPECT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 0);
    Write("archive.key", "fromfile\nsecond line");
    // Only the text before the first newline of archive.key becomes the key.
    EXPECT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 1);
    EXPECT_STREQ(key, "fromfile");
    setenv("QUENVARY_ARCHIVE_KEY", "fromenv", 1);
    // When both are set, the environment value wins over the file.
    EXPECT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 1);
    EXPECT_STREQ(key, "fromenv");
    unsetenv("QUENVARY_ARCHIVE_KEY");
}

// A key that is there but cannot be had is said, not taken silently for no key at all.
TEST_F(FilesTest, AnArchiveKeyThatCannotBeReadIsNamedInTheLog)
{
    struct Case {
        const char* name;
        std::function<bool()> make;
        const char* line;
    } cases[] = {
        {"a link to nothing", [] { return symlink("missing.key", "archive.key") == 0; },
            "archive.key: cannot be opened (No such file or directory), refused\n"},
        {"a link out of the folder", [] { return symlink("/etc/passwd", "archive.key") == 0; },
            "archive.key: a symbolic link leads out of the data folder, refused\n"},
        {"a folder", [] { return mkdir("archive.key", 0755) == 0; }, "archive.key: a folder stands in its place, refused\n"},
    };
    unsetenv("QUENVARY_ARCHIVE_KEY");
    for (const Case& c : cases) {
        // Clears the link or folder the last case left, so each case makes its own archive.key.
        ASSERT_EQ(system("rm -rf archive.key"), 0);
        ASSERT_TRUE(c.make()) << c.name;
        TestRestartLog();
        // The buffer starts non-empty, so a refusal must be seen to empty it, not leave the old
        // text.
        char key[32] = "stale";
        EXPECT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 0) << c.name;
        EXPECT_STREQ(key, "") << c.name;
        // The log was restarted just before, so its whole text must be exactly this one line.
        EXPECT_EQ(LoggedText(), c.line) << c.name;
    }
}

TEST_F(FilesTest, WhatIsNoRegularFileIsRefusedOnceWithoutWaitingOnIt)
{
    struct Case {
        const char* host;
        const char* game;
        const char* line;
        std::function<bool(const char*)> make;
    } cases[] = {
        {"Data/playdata.sav", "Data\\playdata.sav", "Data\\playdata.sav: a named pipe stands in its place, refused",
            [](const char* p) { return mkfifo(p, 0644) == 0; }},
        {"Data/key.dat", "data\\KEY.DAT", "data\\KEY.DAT: a folder stands in its place, refused",
            [](const char* p) { return mkdir(p, 0755) == 0; }},
        {"Data/config.dat", "Data\\config.dat", "Data\\config.dat: a socket stands in its place, refused",
            [](const char* p) {
                sockaddr_un address = {};
                address.sun_family = AF_UNIX;
                snprintf(address.sun_path, sizeof address.sun_path, "%s", p);
                int s = socket(AF_UNIX, SOCK_STREAM, 0);
                bool bound = s >= 0 && bind(s, (sockaddr*)&address, sizeof address) == 0;
                if (s >= 0) close(s);
                return bound;
            }},
        // A link inside the folder is followed for a read, and what it leads to is held to the same rule.
        {"Data/cnf.lnk", "Data\\cnf.lnk", "Data\\cnf.lnk: a named pipe stands in its place, refused",
            [](const char* p) { return mkfifo("Data/pipe", 0644) == 0 && symlink("pipe", p) == 0; }},
    };
    TestRestartLog();
    for (const Case& c : cases) {
        ASSERT_TRUE(c.make(c.host)) << c.host;
        // Opening a named pipe for reading can block until a writer comes. The watchdog is given
        // both pipe paths a case may make, so that Finish can report whether any open waited.
        PipeWatchdog watchdog;
        watchdog.Start({root + "/" + c.host, root + "/Data/pipe"});
        int lines = TestLogLineCount();
        FILE* opened = OpenGameFile(c.game, "rb");
        FileStream stream = OsFileOpen(c.game, nullptr, 1, 0);
        // Met again, as an archive is at every file below its folder, it is not named again.
        FILE* again = OpenGameFile(c.game, "rb");
        ASSERT_TRUE(watchdog.Finish()) << c.host << ": an open waited on it";
        EXPECT_EQ(opened, nullptr) << c.host;
        EXPECT_EQ(stream, 0u) << c.host;
        EXPECT_EQ(again, nullptr) << c.host;
        // Three refused attempts on one path, yet only one line.
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.host;
        EXPECT_EQ(CountLogged(c.line), 1) << c.host;
    }
    // Met first where the lines are held back (reading ahead for the main thread), it is named
    // when the main thread meets it.
    ASSERT_EQ(mkfifo("Data/cnf.pipe", 0644), 0);
    // While lines are held on this thread the first refusal logs nothing. The second, made after
    // release, gives the single line counted below.
    HoldKitLogOnThisThread(1);
    EXPECT_EQ(OpenGameFile("Data\\cnf.pipe", "rb"), nullptr);
    HoldKitLogOnThisThread(0);
    EXPECT_EQ(OpenGameFile("Data\\cnf.pipe", "rb"), nullptr);
    EXPECT_EQ(CountLogged("Data\\cnf.pipe: a named pipe stands in its place, refused"), 1);
    // Made anew in the same place, it is named anew.
    ASSERT_EQ(unlink("Data/playdata.sav"), 0);
    ASSERT_EQ(mkfifo("Data/playdata.sav", 0644), 0);
    EXPECT_EQ(OpenGameFile("Data\\playdata.sav", "rb"), nullptr);
    EXPECT_EQ(CountLogged(cases[0].line), 2);
}

TEST_F(FilesTest, ADataFolderDeeperThanAThousandBytesIsReadAndWritten)
{
    NestedFolders nested;
    // Twelve levels down, the current folder's path passes 1200 bytes, as the next assert checks.
    ASSERT_TRUE(nested.Descend(12));
    char here[PATH_MAX];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_GT(strlen(here), 1200u);
    mkdir("Data", 0755);
    Write("Data/cnf.dat", "deep");
    ASSERT_EQ(symlink("cnf.dat", "Data/link.dat"), 0);
    const std::string absolute = std::string(here) + "/Data/cnf.dat";
    // A relative path, a link relative to its folder, and an absolute path longer than 1200 bytes
    // must all reach the same four bytes.
    for (const char* path : {"Data\\cnf.dat", "Data\\link.dat", absolute.c_str()}) {
        FILE* f = OpenGameFile(path, "rb");
        ASSERT_NE(f, nullptr) << path;
        char text[8] = {};
        EXPECT_EQ(fread(text, 1, sizeof text - 1, f), 4u) << path;
        EXPECT_STREQ(text, "deep") << path;
        fclose(f);
    }
    EXPECT_EQ(WriteWholeGameFile("Data\\playdata.sav", "save", 4), 0);
    EXPECT_EQ(access("Data/playdata.sav", F_OK), 0);
    char full[PATH_MAX];
    ASSERT_EQ(MakeFullPath("Data\\cnf.dat", full, sizeof full), 0);
    // The full path keeps the whole deep prefix rather than being cut at a fixed buffer.
    EXPECT_EQ(std::string(full), std::string(here) + "/Data\\cnf.dat");
    nested.Remove([] {
        unlink("Data/cnf.dat");
        unlink("Data/link.dat");
        unlink("Data/playdata.sav");
        rmdir("Data");
    });
}

TEST_F(FilesTest, PathsPastTheSystemsLimitAreRefusedWithALine)
{
    TestRestartLog();
    // Folders of 85 double-byte characters (170 bytes as the game writes them, 255 as the host
    // does): 23 of them fit the limit in the game's form and pass it in the host's.
    std::string wide = "Data";
    for (int folder = 0; folder < 23; folder++) {
        wide += "\\";
        for (int i = 0; i < 85; i++) wide += "\x82\xa0";
    }
    std::string deep;
    // 900 repetitions of five bytes make a path of 4500 bytes before its last name.
    for (int i = 0; i < 900; i++) deep += "abcd\\";
    struct Case {
        std::string path;
        const char* line;   // as the log shows it: cut short, in UTF-8
    } cases[] = {
        {wide, "Data\\\xe3\x81\x82\xe3\x81\x82"},
        {"Data\\" + std::string(300, 'n'), "Data\\nnnnnnnnnn"},
        {deep + "x", "abcd\\abcd\\abcd\\"},
    };
    for (const Case& c : cases) {
        int lines = TestLogLineCount();
        EXPECT_EQ(OpenGameFile(c.path.c_str(), "rb"), nullptr) << c.line;
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.line;
        std::string log = LoggedText();
        // Earlier cases have already logged, so the search starts from the end to find this case's
        // line.
        size_t at = log.rfind(c.line);
        ASSERT_NE(at, std::string::npos) << c.line;
        size_t end = log.find('\n', at);
        // The named path is cut short, to under 500 bytes, and the line ends with the 27-character
        // refusal text.
        EXPECT_LT(end - at, 500u) << c.line;
        EXPECT_EQ(log.substr(end - 27, 27), "...: path too long, refused") << c.line;
    }
}

namespace {
// What another process does to a save while this one's write of it stands between its begin and
// its finish.
std::string FileText(const std::string& path)
{
    std::vector<uint8_t> bytes = ReadFileBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

void WriteTheSameFileWhole()
{
    // The whole write runs in a child process, standing for another game. Its exit status is 0
    // only if WriteWholeGameFile succeeded there.
    ASSERT_EQ(ExitStatusOfChild([] { return WriteWholeGameFile("Data\\playdata.sav", "second", 6) == 0 ? 0 : 1; }), 0);
}

void PutAnotherFileAtTheTemporaryName()
{
    // Exactly one temporary file must stand beside the save, the one this test's begin made. A
    // planted file is then renamed over it.
    std::vector<std::string> temporary = TemporaryFilesBeside("Data", "playdata.sav");
    ASSERT_EQ(temporary.size(), 1u);
    FilesTest::Write("Data/planted", "planted");
    ASSERT_EQ(rename("Data/planted", ("Data/" + temporary[0]).c_str()), 0);
}
}   // namespace

// A save's temporary file is this write's own: another game writing the same save beside it
// neither removes it nor is renamed in its place, and a file put at its name never becomes the
// save.
TEST_F(FilesTest, AWriteRenamesOnlyTheFileItCreated)
{
    struct Case {
        const char* name;
        void (*meanwhile)();
        int result;
        const char* saved;
        int lines;
    } cases[] = {
        // The other write comes and goes; this one, finished last, is the save.
        {"another process writes it whole", WriteTheSameFileWhole, 0, "first", 0},
        {"another file takes the temporary name", PutAnotherFileAtTheTemporaryName, -1, "old", 1},
    };
    TestRestartLog();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Data/playdata.sav", "old");
        // The begun write hands back the temporary file, not the save. Closing it before the
        // interference puts "first" on disk.
        FILE* mine = BeginGameFileWrite("Data\\playdata.sav");
        ASSERT_NE(mine, nullptr);
        fputs("first", mine);
        ASSERT_EQ(fclose(mine), 0);
        c.meanwhile();
        int lines = TestLogLineCount();
        // In the first case the child's "second" is replaced, because this finish comes last. In
        // the second case the finish refuses with one log line and the save keeps "old".
        EXPECT_EQ(FinishGameFileWrite("Data\\playdata.sav", 1), c.result);
        EXPECT_EQ(TestLogLineCount() - lines, c.lines);
        EXPECT_EQ(FileText("Data/playdata.sav"), c.saved);
        // What stands at the temporary name after a take-over is the other file's, left to it.
        for (const std::string& name : TemporaryFilesBeside("Data", "playdata.sav")) {
            EXPECT_EQ(FileText("Data/" + name), "planted") << name;
            unlink(("Data/" + name).c_str());
        }
    }
}

TEST(FileTimeTest, WindowsFileTimesBecomeLocalDates)
{
    // With the zone set to UTC and reloaded by tzset, the local date equals the UTC date whatever
    // zone the host is in.
    setenv("TZ", "UTC", 1);
    tzset();
    KitDate date;
    // 2000-01-02 03:04:05 UTC in 100 ns ticks since 1601.
    ConvertFileTimeToLocalDate(125912558450000000ull, &date);
    EXPECT_EQ(date.year, 2000);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 2);
    EXPECT_EQ(date.hour, 3);
    EXPECT_EQ(date.minute, 4);
    EXPECT_EQ(date.second, 5);
}
