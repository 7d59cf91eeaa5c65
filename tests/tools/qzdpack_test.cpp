#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>
#include "archive/archive.h"
#include "platform/testing.h"
#include "tests/archive/archive_fixture.h"
#include "tests/failed_writes.h"
#include "tests/log_text.h"
#include "tests/pipe_watchdog.h"
#include "tools/qzdpack/pack_folder.h"

namespace {

using archive_test::Bytes;

struct PackerRun {
    int status;
    std::string errors;
};

// The packer as a user runs it, in the test's folder, with what it says on standard error.
PackerRun RunPacker(std::vector<std::string> arguments, std::optional<FullDisk>* full = nullptr)
{
    arguments.insert(arguments.begin(), "qzdpack");
    std::vector<char*> argv;
    for (std::string& a : arguments) argv.push_back(a.data());
    StandardErrorCapture errors;
    int status = RunQzdpack((int)argv.size(), argv.data());
    if (full) full->reset();
    return {status, errors.Text()};
}

void WriteText(const std::string& path, const std::string& text)
{
    ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size())) << path;
}

// Folders named "d" nested below the folder, levels deep; the deepest one's path.
std::string NestFolders(const std::string& folder, int levels)
{
    std::string path = folder;
    for (int i = 0; i < levels; i++) {
        path += "/d";
        if (mkdir(path.c_str(), 0755) != 0) return "";
    }
    return path;
}

std::string Nested(int levels, const char* separator)
{
    std::string path;
    for (int i = 0; i < levels; i++) path += std::string("d") + separator;
    return path;
}

struct PackerTest : archive_test::ArchiveFolderTest {
    void SetUp() override
    {
        archive_test::ArchiveFolderTest::SetUp();
        unsetenv("QUENVARY_ARCHIVE_KEY");
        // Were anything logged, the log would be made afresh here, where the test looks for it.
        TestRestartLog();
    }

    // The bytes the game reads for the path inside the archive; empty when it finds no such file.
    static Bytes ReadPacked(ArchiveContext* context, const char* path)
    {
        ArchiveEntryStream stream = {};
        if (OpenArchiveEntry(&stream, context, path, 0) != 0) return {};
        Bytes bytes = archive_test::ReadEntryWhole(&stream);
        CloseArchiveEntry(&stream);
        return bytes;
    }
};

// The names in the test's folder that begin with the file's name and a dot.
std::string LeftBeside(const std::string& file)
{
    std::string left;
    DIR* d = opendir(".");
    for (dirent* e; d && (e = readdir(d)) != nullptr;)
        if (strncmp(e->d_name, (file + ".").c_str(), file.size() + 1) == 0) left += std::string(e->d_name) + " ";
    if (d) closedir(d);
    return left;
}

Bytes AsBytes(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Every file of a folder goes in, however many it holds, and a link to a file packs that file.
TEST_F(PackerTest, PacksEveryFileOfAFolderOfThousands)
{
    const int files = 4100;   // past 4,096 to a folder
    ASSERT_EQ(mkdir("in", 0755), 0);
    char name[32];
    for (int i = 0; i < files; i++) {
        snprintf(name, sizeof name, "in/f%04d", i);
        WriteText(name, name + 3);
    }
    WriteText("elsewhere.txt", "linked");
    ASSERT_EQ(symlink("../elsewhere.txt", "in/link.txt"), 0);
    PackerRun run = RunPacker({"-k", "key", "in", "out.qzd"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "out.qzd", "key"), 0);
    for (int i = 0; i < files; i++) {
        snprintf(name, sizeof name, "f%04d", i);
        EXPECT_EQ(ReadPacked(&context, name), AsBytes(name)) << name;
    }
    EXPECT_EQ(ReadPacked(&context, "link.txt"), AsBytes("linked"));
    CloseArchiveContext(&context);
}

// The key comes from the game's setting, looked up as the game does (a link that stays in the
// folder is followed), and nothing is logged: the folder's own "Log.txt" stays as it was.
TEST_F(PackerTest, TakesTheGamesKeySettingWithoutTouchingTheLog)
{
    ASSERT_EQ(mkdir("in", 0755), 0);
    WriteText("in/a.txt", "keyed");
    WriteText("keys.txt", "fromfile\n");
    ASSERT_EQ(symlink("keys.txt", "archive.key"), 0);
    PackerRun run = RunPacker({"in", "out.qzd"});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(access("Log.txt", F_OK), -1);
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "out.qzd", "fromfile"), 0);
    EXPECT_EQ(ReadPacked(&context, "a.txt"), AsBytes("keyed"));
    CloseArchiveContext(&context);
}

// An archive written into the folder it packs, there from a run before, is no file of the folder:
// it is left out (also where a link leads to it), so packing in place again gives the same archive
// instead of one that grows by the last one on every run.
TEST_F(PackerTest, TheArchiveBeingWrittenIsLeftOutOfTheFolderItPacks)
{
    ASSERT_EQ(mkdir("in", 0755), 0);
    WriteText("in/a.txt", "a");
    std::vector<Bytes> archives;
    for (int run = 0; run < 3; run++) {
        PackerRun packed = RunPacker({"-k", "key", "in", "in/out.qzd"});
        ASSERT_EQ(packed.status, 0) << run << ": " << packed.errors;
        if (run > 0) {
            EXPECT_NE(packed.errors.find("in/out.qzd is the archive being written, left out"), std::string::npos)
                << run << ": " << packed.errors;
            EXPECT_NE(packed.errors.find("in/alias.qzd is the archive being written, left out"), std::string::npos)
                << run << ": " << packed.errors;
        }
        archives.push_back(ReadFileBytes("in/out.qzd"));
        if (run == 0) {
            ASSERT_EQ(symlink("out.qzd", "in/alias.qzd"), 0);
        }
    }
    EXPECT_EQ(archives[1], archives[0]);
    EXPECT_EQ(archives[2], archives[0]);
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "in/out.qzd", "key"), 0);
    EXPECT_EQ(ReadPacked(&context, "a.txt"), AsBytes("a"));
    EXPECT_EQ(ReadPacked(&context, "out.qzd"), Bytes());
    EXPECT_EQ(ReadPacked(&context, "alias.qzd"), Bytes());
    CloseArchiveContext(&context);
}

// Folders as deep as the game reads are packed and read back.
TEST_F(PackerTest, PacksFoldersAsDeepAsTheGameReads)
{
    ASSERT_EQ(mkdir("in", 0755), 0);
    std::string deepest = NestFolders("in", ArchiveMaxDirectoryDepth);
    ASSERT_FALSE(deepest.empty());
    WriteText(deepest + "/deep.txt", "bottom");
    PackerRun run = RunPacker({"-k", "key", "in", "out.qzd"});
    ASSERT_EQ(run.status, 0) << run.errors;
    ArchiveContext context = {};
    ASSERT_EQ(OpenArchiveFile(&context, "out.qzd", "key"), 0);
    std::string inside = Nested(ArchiveMaxDirectoryDepth, "\\") + "deep.txt";
    EXPECT_EQ(ReadPacked(&context, inside.c_str()), AsBytes("bottom"));
    CloseArchiveContext(&context);
}

// What the game would refuse the whole archive for, the writer refuses to write: one folder more
// than the game reads, and a compressed file larger than the game decodes whole (its bytes mapped
// from a sparse file, so no memory is spent on them).
TEST_F(PackerTest, TheWriterRefusesWhatTheGameWouldRefuse)
{
    const uint64_t huge = (uint64_t)ArchiveMaxDecodedSize + 1;
    int fd = open("huge.dat", O_RDWR | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(ftruncate(fd, (off_t)huge), 0);
    void* mapped = mmap(nullptr, huge, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    ASSERT_NE(mapped, MAP_FAILED);
    std::string tooDeep = Nested(ArchiveMaxDirectoryDepth + 1, "\\") + "deep.txt";
    struct Case {
        const char* name;
        ArchivePackItem item;
    } cases[] = {
        {"folders one deeper than the game reads", {tooDeep.c_str(), "x", 1, 0}},
        {"a compressed file larger than the game decodes", {"huge.dat", mapped, huge, 1}},
    };
    for (const Case& c : cases) {
        ArchivePackOptions options = {6, "key", 0, 932, 0};
        ArchiveImage image = {};
        EXPECT_EQ(PackArchive(&c.item, 1, &options, &image), -1) << c.name;
        FreeArchiveImage(&image);
    }
    munmap(mapped, huge);
    // One entry more than the game reads from an archive.
    std::vector<std::string> names;
    for (int i = 0; i <= ArchiveMaxEntries; i++) names.push_back("f" + std::to_string(i));
    std::vector<ArchivePackItem> items;
    for (const std::string& name : names) items.push_back({name.c_str(), "x", 1, 0});
    ArchivePackOptions options = {6, "key", 0, 932, 0};
    ArchiveImage image = {};
    EXPECT_EQ(PackArchive(items.data(), (int)items.size(), &options, &image), -1) << "more entries than the game reads";
    FreeArchiveImage(&image);
}

// Whatever fails is said on standard error with the file or folder it concerns, the packer ends
// with 1, the archive that was there stays byte for byte, and no log is written.
TEST_F(PackerTest, EveryFailureNamesItsPlaceAndLeavesTheOldArchiveWhole)
{
    struct Case {
        const char* name;
        std::function<bool()> make;   // in the test's folder, beside "in" with its "a.txt"
        const char* said;
        bool keyGiven;
        bool fullDisk;
    } cases[] = {
        {"a named pipe in the folder", [] { return mkfifo("in/pipe", 0644) == 0; },
            "in/pipe is a named pipe, neither a file nor a folder", true, false},
        {"a link to a named pipe",
            [] { return mkfifo("elsewhere.pipe", 0644) == 0 && symlink("../elsewhere.pipe", "in/sound.wav") == 0; },
            "in/sound.wav is a named pipe, neither a file nor a folder", true, false},
        {"a socket in the folder",
            [] {
                sockaddr_un address = {};
                address.sun_family = AF_UNIX;
                snprintf(address.sun_path, sizeof address.sun_path, "in/socket");
                int s = socket(AF_UNIX, SOCK_STREAM, 0);
                bool bound = s >= 0 && bind(s, (sockaddr*)&address, sizeof address) == 0;
                if (s >= 0) close(s);
                return bound;
            },
            "in/socket is a socket, neither a file nor a folder", true, false},
        {"a link back to a folder above", [] { return mkdir("in/sub", 0755) == 0 && symlink("..", "in/sub/up") == 0; },
            "in/sub/up leads back into a folder above it", true, false},
        // Each real folder is packed once: the link comes first in name order, so the folder itself
        // is the second way to it.
        {"a link to a folder beside it",
            [] { return mkdir("in/sub", 0755) == 0 && WriteFileBytes("in/sub/x.txt", "x", 1) && symlink("sub", "in/alias") == 0; },
            "in/sub is in/alias again, reached through a link; an archive holds each folder once", true, false},
        // Two links to the next level at every level would pack its files twice as often per level.
        {"two links to one folder",
            [] {
                return mkdir("in/l1", 0755) == 0 && mkdir("in/l2", 0755) == 0 && WriteFileBytes("in/l2/x.txt", "x", 1) &&
                    symlink("../l2", "in/l1/p") == 0 && symlink("../l2", "in/l1/q") == 0;
            },
            "in/l1/q is in/l1/p again, reached through a link", true, false},
        {"more files and folders than the game reads from an archive",
            [] {
                char name[32];
                for (int i = 0; i < ArchiveMaxEntries; i++) {
                    snprintf(name, sizeof name, "in/f%05d", i);
                    int fd = open(name, O_WRONLY | O_CREAT, 0644);
                    if (fd < 0) return false;
                    close(fd);
                }
                return true;
            },
            "in brings the files and folders to pack past 65536, more than the game reads from one archive", true,
            false},
        {"folders one deeper than the game reads",
            [] { return !NestFolders("in", ArchiveMaxDirectoryDepth + 1).empty(); },
            "/d lies 257 folders deep; the game reads no more than 256", true, false},
        {"a file too large to decode whole",
            [] {
                int fd = open("in/huge.dat", O_WRONLY | O_CREAT, 0644);
                bool grown = fd >= 0 && ftruncate(fd, (off_t)ArchiveMaxDecodedSize + 1) == 0;
                if (fd >= 0) close(fd);
                return grown;
            },
            "in/huge.dat holds 536870913 bytes, more than the 536870912 the game decodes whole; pack it with --store",
            true, false},
        {"names that Shift-JIS lacks, one name in the archive",
            [] {
                return WriteFileBytes("in/a\xF0\x9F\x98\x80.txt", "1", 1) && WriteFileBytes("in/a\xF0\x9F\x98\x83.txt", "2", 1);
            },
            "in/a\xF0\x9F\x98\x80.txt and in/a\xF0\x9F\x98\x83.txt are one name in the archive (a????.txt)", true, false},
        {"names that differ in letter case only", [] { return WriteFileBytes("in/A.TXT", "1", 1); },
            "in/A.TXT and in/a.txt are one name in the archive (A.TXT)", true, false},
        {"a file and a folder of one name", [] { return mkdir("in/A.txt", 0755) == 0; },
            "in/A.txt and in/a.txt are one name in the archive", true, false},
        {"a key linked out of the folder", [] { return symlink("/etc/passwd", "archive.key") == 0; },
            "archive.key: a symbolic link leads out of the data folder", false, false},
        {"a key linked to nothing", [] { return symlink("missing.key", "archive.key") == 0; },
            "archive.key: cannot be opened (No such file or directory)", false, false},
        {"a key that is a folder", [] { return mkdir("archive.key", 0755) == 0; },
            "archive.key: a folder stands in its place", false, false},
        {"a key that is a named pipe", [] { return mkfifo("archive.key", 0644) == 0; },
            "archive.key: a named pipe stands in its place", false, false},
        {"a full disk", [] { return true; }, "cannot write out.qzd (File too large)", true, true},
    };
    const std::string old = "the archive packed before";
    for (const Case& c : cases) {
        ASSERT_EQ(system("rm -rf in elsewhere.pipe archive.key Log.txt out.qzd.*"), 0);
        ASSERT_EQ(mkdir("in", 0755), 0);
        WriteText("in/a.txt", "a");
        WriteText("out.qzd", old);
        ASSERT_TRUE(c.make()) << c.name;
        PipeWatchdog watchdog;
        watchdog.Start({root + "/in/pipe", root + "/elsewhere.pipe", root + "/archive.key"});
        std::optional<FullDisk> full;
        if (c.fullDisk) full.emplace();
        std::vector<std::string> arguments = {"in", "out.qzd"};
        if (c.keyGiven) arguments.insert(arguments.begin(), {"-k", "key"});
        PackerRun run = RunPacker(arguments, &full);
        ASSERT_TRUE(watchdog.Finish()) << c.name << ": the packer waited on a pipe";
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << c.name << ": " << run.errors;
        EXPECT_EQ(ReadFileBytes("out.qzd"), AsBytes(old)) << c.name;
        EXPECT_EQ(LeftBeside("out.qzd"), "") << c.name << ": a temporary file was left";
        EXPECT_EQ(access("Log.txt", F_OK), -1) << c.name << ": " << LoggedText();
    }
}

}   // namespace
