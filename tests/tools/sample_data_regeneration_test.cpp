// Regenerating the sample data into a folder a map maker works in: what was changed there stays.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/file_bytes.h"
#include "tests/scratch_folder.h"
#include "tools/sampledata/sample_data.h"

namespace {
std::vector<uint8_t> Bytes(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

// One generation of a small set: maps, a settings file, an archived picture and a save that only
// a missing one is written for; later generations add a map for a second stage.
SampleDataSet Generation(int mark)
{
    std::string m = std::to_string(mark);
    SampleDataSet set;
    set.Add("MapData\\00.qzm", Bytes("areas " + m));
    set.Add("MapData\\00a.qzm", Bytes("enemies " + m));
    if (mark > 1) set.Add("MapData\\01.qzm", Bytes("second stage " + m));
    set.Add("Data\\cnf.dat", Bytes("settings " + m));
    set.Add("Resource\\picture.png", Bytes("picture " + m));
    set.AddUnlessPresent("Data\\playdata.sav", Bytes("save " + m));
    return set;
}

struct SampleDataRegenerationTest : ScratchFolderTest {};
}  // namespace

TEST_F(SampleDataRegenerationTest, ChangedFilesAreKeptAndNamedTheRestRegenerated)
{
    SampleKeptFiles kept;
    ASSERT_EQ(WriteSampleData(Generation(1), ".", "Key", &kept), 0);
    EXPECT_TRUE(kept.changed.empty());
    EXPECT_TRUE(kept.unknown.empty());

    // The map maker edits a map (keeping its size) and makes one for the second stage; a settings
    // file goes missing.
    ASSERT_TRUE(WriteFileBytes("MapData/00.qzm", Bytes("areas 9")));
    ASSERT_TRUE(WriteFileBytes("MapData/01.qzm", Bytes("made by hand")));
    ASSERT_EQ(remove("Data/cnf.dat"), 0);

    struct Case {
        const char* path;
        const char* generated;   // what each generation writes, followed by its number
        const char* kept;        // or what the file keeps
    } cases[] = {
        {"MapData/00.qzm", nullptr, "areas 9"},          // changed since it was made
        {"MapData/00a.qzm", "enemies ", nullptr},        // still as made: replaced
        {"MapData/01.qzm", nullptr, "made by hand"},     // never made here
        {"Data/cnf.dat", "settings ", nullptr},          // missing: made again
        {"Data/playdata.sav", nullptr, "save 1"},        // a save is never replaced
    };
    std::vector<uint8_t> archive = ReadFileBytes("Resource.qzd");
    for (int mark : {2, 3}) {
        SampleKeptFiles again;
        ASSERT_EQ(WriteSampleData(Generation(mark), ".", "Key", &again), 0);
        for (const Case& c : cases) {
            std::string expected = c.generated ? c.generated + std::to_string(mark) : c.kept;
            EXPECT_EQ(ReadFileBytes(c.path), Bytes(expected)) << c.path << " generation " << mark;
        }
        EXPECT_EQ(again.changed, std::vector<std::string>{"MapData/00.qzm"}) << mark;
        EXPECT_EQ(again.unknown, std::vector<std::string>{"MapData/01.qzm"}) << mark;
        EXPECT_NE(ReadFileBytes("Resource.qzd"), archive) << mark;
        archive = ReadFileBytes("Resource.qzd");
    }

    // Asked to start afresh, every generated file is replaced; the save still stands.
    ASSERT_EQ(WriteSampleData(Generation(4), ".", "Key", nullptr), 0);
    EXPECT_EQ(ReadFileBytes("MapData/00.qzm"), Bytes("areas 4"));
    EXPECT_EQ(ReadFileBytes("MapData/01.qzm"), Bytes("second stage 4"));
    EXPECT_EQ(ReadFileBytes("Data/playdata.sav"), Bytes("save 1"));
}
