#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "support/file_bytes.h"
#include "fuzz/reader_inputs.h"
#include "tests/platform/graphics_fixture.h"

// The seed corpora of the picture and model fuzzers, and whatever inputs they found and were kept
// in the "crashes" folders, run through the readers on every test run.
namespace {
struct CorpusCase {
    const char* seeds;
    const char* crashes;
    int (*run)(const uint8_t* data, size_t size);
} const Corpora[] = {
    {QUENVARY_FIXTURES "/picture_corpus", QUENVARY_FIXTURES "/picture_crashes", RunPictureFuzzInput},
    {QUENVARY_FIXTURES "/mqo_corpus", QUENVARY_FIXTURES "/mqo_crashes", RunModelFuzzInput},
};

std::vector<std::string> FilesIn(const char* folder)
{
    std::vector<std::string> files;
    if (DIR* dir = opendir(folder)) {
        while (struct dirent* e = readdir(dir))
            if (e->d_name[0] != '.') files.push_back(std::string(folder) + "/" + e->d_name);
        closedir(dir);
    }
    return files;
}
}   // namespace

TEST(ReaderFuzzCorpusTest, SeedsAndFoundInputsReplayCleanly)
{
    for (const CorpusCase& corpus : Corpora) {
        std::vector<std::string> files = FilesIn(corpus.seeds);
        EXPECT_FALSE(files.empty()) << corpus.seeds;
        for (const std::string& crash : FilesIn(corpus.crashes)) files.push_back(crash);
        for (const std::string& path : files) {
            std::vector<uint8_t> bytes = ReadFileBytes(path);
            EXPECT_EQ(corpus.run(bytes.data(), bytes.size()), 0) << path;
        }
    }
}
