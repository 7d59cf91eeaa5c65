/*
 * Checks SaveNewScreenPng, which saves an 8 x 4 area of the filled target as a PNG under the base
 * name "ScreenShot\s", taking s.png, then s_2.png, s_3.png and so on. The first test plants files,
 * links and folders under those names and checks the picture takes the first free name while
 * nothing planted, and nothing a link points at, changes. The second test makes the save fail by a
 * missing folder, a full disk or all names up to s_100.png taken, and checks it returns -1, logs
 * exactly one line and leaves the folder listing as it was.
 */
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <set>
#include <string>
#include <vector>
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/failed_writes.h"
#include "tests/folder_names.h"
#include "tests/log_text.h"
#include "tests/platform/graphics_fixture.h"

// A picture the player asks for lands under a name nothing else has, and whatever stood under the
// names it passed over is left as it was.
namespace {
// The bytes every planted file and the link's target hold, read back afterwards to show nothing
// wrote over them.
const std::vector<uint8_t> Kept = {'k', 'e', 'e', 'p'};

struct NewScreenshotTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The target's colour 10, 20, 30 is what the saved picture's pixel is checked against.
        MakeFilledTarget(8, 4, 0, 10, 20, 30);
        mkdir("ScreenShot", 0755);
    }
    // Returns 0 on success and -1 on failure, as the two tests expect.
    static int Save() { return SaveNewScreenPng(0, 0, 8, 4, "ScreenShot\\s", -1); }
};

enum PlantedKind { PlantedFile, PlantedLink, PlantedFolder };
struct Planted {
    const char* name;
    PlantedKind kind;
};

// An ASSERT here ends only this helper, not the test that calls it.
void Plant(const std::string& outside, const Planted& p)
{
    std::string path = std::string("ScreenShot/") + p.name;
    switch (p.kind) {
    case PlantedFile: ASSERT_TRUE(WriteFileBytes(path, Kept)); break;
    case PlantedLink: ASSERT_EQ(symlink(outside.c_str(), path.c_str()), 0); break;
    case PlantedFolder: ASSERT_EQ(mkdir(path.c_str(), 0755), 0); break;
    }
}
}   // namespace

TEST_F(NewScreenshotTest, TakesTheFirstNameNothingHasAndLeavesTheOthersAlone)
{
    // A sibling of the scratch root, so the planted link points outside the screenshot folder.
    std::string outside = root + "-outside";
    struct Case {
        const char* name;
        std::vector<Planted> planted;
        const char* saved;
    } cases[] = {
        {"an empty folder", {}, "s.png"},
        {"the name taken", {{"s.png", PlantedFile}}, "s_2.png"},
        {"the first two taken", {{"s.png", PlantedFile}, {"s_2.png", PlantedFile}}, "s_3.png"},
        {"only a later name taken", {{"s_2.png", PlantedFile}}, "s.png"},
        // A link there is never written through, even to a file outside that the link names.
        {"a link in the name's place", {{"s.png", PlantedLink}}, "s_2.png"},
        {"a folder in the name's place", {{"s.png", PlantedFolder}}, "s_2.png"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(WriteFileBytes(outside, Kept));
        // The folder is emptied and made again so each case sees only its own planted names.
        RemoveScratchFolder(root + "/ScreenShot");
        mkdir("ScreenShot", 0755);
        // The folder must then hold exactly the planted names plus the saved one; a leftover or
        // second file would make the sets differ.
        std::set<std::string> expected = {c.saved};
        for (const Planted& p : c.planted) {
            Plant(outside, p);
            expected.insert(p.name);
        }
        int lines = TestLogLineCount();
        EXPECT_EQ(Save(), 0) << c.name;
        // A successful save adds no log line.
        EXPECT_EQ(TestLogLineCount(), lines) << c.name;
        EXPECT_EQ(NamesInFolder("ScreenShot"), expected) << c.name;
        for (const Planted& p : c.planted) {
            if (p.kind == PlantedFile) {
                EXPECT_EQ(ReadFileBytes(std::string("ScreenShot/") + p.name), Kept) << c.name;
            }
        }
        // The link's target still holds Kept, so the save never wrote through the link.
        EXPECT_EQ(ReadFileBytes(outside), Kept) << c.name;
        Picture picture;
        ASSERT_TRUE(ReadPngFile(std::string("ScreenShot/") + c.saved, &picture)) << c.name;
        EXPECT_EQ(picture.width, 8) << c.name;
        EXPECT_EQ(picture.height, 4) << c.name;
        // The bottom-right pixel (7, 3) carries the target's colour.
        EXPECT_PIXEL_NEAR(std::vector<uint8_t>(picture.At(7, 3), picture.At(7, 3) + 4), 10, 20, 30, -1, 0);
    }
    unlink(outside.c_str());
}

TEST_F(NewScreenshotTest, APictureThatCannotBeSavedIsSaidOnceAndLeavesNothingBehind)
{
    struct Case {
        const char* name;
        bool fullDisk, folderMissing;
        // 100 means s.png and s_2.png through s_100.png all exist.
        int namesTaken;   // s.png, then s_2.png on
        const char* line;
    } cases[] = {
        {"the folder missing", false, true, 0,
         "ScreenShot\\s.png: cannot be created (No such file or directory), not written\n"},
        // The half-written file is taken away again.
        {"a full disk", true, false, 0,
         "ScreenShot\\s.png: its contents could not be written (File too large), not written\n"},
        // The search for a name ends: a folder filled with pictures never holds the game up.
        {"every name taken", false, false, 100,
         "ScreenShot\\s.png: every name up to ScreenShot\\s_100.png is taken, not written\n"},
    };
    for (const Case& c : cases) {
        RemoveScratchFolder(root + "/ScreenShot");
        if (!c.folderMissing) mkdir("ScreenShot", 0755);
        for (int n = 1; n <= c.namesTaken; n++) {
            std::string name = n == 1 ? "ScreenShot/s.png" : "ScreenShot/s_" + std::to_string(n) + ".png";
            ASSERT_TRUE(WriteFileBytes(name, Kept));
        }
        std::set<std::string> before = NamesInFolder("ScreenShot");
        // The log is restarted and its file removed, so the text read afterwards holds only this
        // case's line.
        TestRestartLog();
        unlink("Log.txt");
        int lines = TestLogLineCount();
        StandardErrorCapture errors;
        std::optional<FullDisk> full;
        // The full disk lasts only across the save; it is reset before the log text is read.
        if (c.fullDisk) full.emplace();
        EXPECT_EQ(Save(), -1) << c.name;
        full.reset();
        // On a full disk the log cannot take the line either, and it goes to standard error.
        std::string said = LoggedText() + errors.Text();
        EXPECT_EQ(TestLogLineCount() - lines, 1) << c.name;
        EXPECT_NE(said.find(c.line), std::string::npos) << c.name << ": " << said;
        // Nothing is added: on the full disk the half-written file is gone again.
        EXPECT_EQ(NamesInFolder("ScreenShot"), before) << c.name;
        TestRestartLog();
    }
}
