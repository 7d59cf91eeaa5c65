// The seed corpora of the map-file and save-file fuzzers and the crashes they found, run through
// the same inputs as the fuzz targets: every one must read into tables in range, with every
// repair said, and draw, under the sanitizers without a report.
#include <dirent.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>
#include "core/core.h"
#include "fuzz/map_input.h"
#include "fuzz/save_input.h"
#include "platform/testing.h"
#include "support/file_bytes.h"
#include "tests/platform/graphics_fixture.h"

namespace {
// Runs every input of the folders; returns how many there were.
int Replay(std::initializer_list<const char*> folders, int (*run)(const uint8_t*, size_t))
{
    int replayed = 0;
    for (const char* folder : folders) {
        DIR* dir = opendir(folder);
        if (!dir) continue;
        while (struct dirent* e = readdir(dir)) {
            if (e->d_name[0] == '.') continue;
            std::string path = std::string(folder) + "/" + e->d_name;
            std::vector<uint8_t> input = ReadFileBytes(path);
            EXPECT_EQ(run(input.data(), input.size()), 0) << path;
            replayed++;
        }
        closedir(dir);
    }
    return replayed;
}

struct FileFuzzReplay : ScratchFolderTest {};

// The map inputs draw their chips through the kit, as the fuzz target does: traced, neither batched
// nor rasterised.
struct MapFuzzReplay : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        TestSkipRasterizing(2);
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        GraphicsTest::TearDown();
    }
};
}   // namespace

TEST_F(MapFuzzReplay, MapCorpusAndFoundCrashesReadIntoRangeAndDrawTheirChips)
{
    TestTraceDraws(1);
    EXPECT_GT(Replay({QUENVARY_FIXTURES "/map_corpus", QUENVARY_FIXTURES "/map_crashes"}, RunMapFuzzInput), 0);
    std::set<int> chipPictures;
    for (const ImageCell& cell : ChipTable) chipPictures.insert(cell.handle);
    int chipsDrawn = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++) chipsDrawn += chipPictures.count(TestTracedDraw(i)->image) > 0;
    // The seeds are the sample stages, whose every area shows chips where its camera stands.
    EXPECT_GT(chipsDrawn, 0);
}

TEST_F(FileFuzzReplay, SaveCorpusAndFoundCrashesReadIntoRangeAndSayTheirRepairs)
{
    EXPECT_GT(Replay({QUENVARY_FIXTURES "/save_corpus", QUENVARY_FIXTURES "/save_crashes"}, RunSaveFuzzInput), 0);
}
