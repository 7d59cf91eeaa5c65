/*
 * Feeds every sample scenario file, and every file in the fixture corpus and crash folders, to
 * RunScenarioFuzzInput, expecting 0 each time and naming the file when it fails. A folder that
 * cannot be opened is skipped, but at least one folder file must be replayed.
 */
#include <dirent.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "fuzz/scenario_input.h"
#include "tools/sampledata/sample_data.h"

namespace {
// Reads the whole file byte by byte. A file that fails to open gives an empty input, which is
// still replayed.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f) return bytes;
    int c;
    while ((c = fgetc(f)) != EOF) bytes.push_back((uint8_t)c);
    fclose(f);
    return bytes;
}
}   // namespace

TEST(ScenarioFuzzReplay, SampleScriptsCorpusAndFoundCrashesRunCleanly)
{
    SampleDataSet set;
    AddScenarioSampleFiles(set);
    for (const SampleFile& file : set.files)
        EXPECT_EQ(RunScenarioFuzzInput(file.bytes.data(), file.bytes.size()), 0) << file.path;
    int replayed = 0;
    for (const char* folder : {QUENVARY_FIXTURES "/scenario_corpus", QUENVARY_FIXTURES "/scenario_crashes"}) {
        DIR* dir = opendir(folder);
        if (!dir) continue;
        while (struct dirent* e = readdir(dir)) {
            // Skips "." and ".." and any other name starting with a dot.
            if (e->d_name[0] == '.') continue;
            std::string path = std::string(folder) + "/" + e->d_name;
            std::vector<uint8_t> input = ReadFile(path);
            EXPECT_EQ(RunScenarioFuzzInput(input.data(), input.size()), 0) << path;
            replayed++;
        }
        closedir(dir);
    }
    EXPECT_GT(replayed, 0);
}
