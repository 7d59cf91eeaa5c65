// The seed corpora of the map-file and save-file fuzzers and the crashes they found, run through
// the same inputs as the fuzz targets: every one must read into tables in range, under the
// sanitizers without a report.
#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "fuzz/save_input.h"
#include "tests/scratch_folder.h"
#include "fuzz/map_input.h"
#include "support/file_bytes.h"

namespace {
struct FileFuzzReplay : ScratchFolderTest {
    // Runs every input of the folders; returns how many there were.
    static int Replay(std::initializer_list<const char*> folders, int (*run)(const uint8_t*, size_t))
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
};
}   // namespace

TEST_F(FileFuzzReplay, MapCorpusAndFoundCrashesReadIntoRange)
{
    EXPECT_GT(Replay({QUENVARY_FIXTURES "/map_corpus", QUENVARY_FIXTURES "/map_crashes"}, RunMapFuzzInput), 0);
}

TEST_F(FileFuzzReplay, SaveCorpusAndFoundCrashesReadIntoRange)
{
    EXPECT_GT(Replay({QUENVARY_FIXTURES "/save_corpus", QUENVARY_FIXTURES "/save_crashes"}, RunSaveFuzzInput), 0);
}
