// Writes the sample data set into a folder: `sampledata <folder>`.
#include <cstdio>
#include "tools/sampledata/sample_data.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: sampledata <folder>\n");
        return 2;
    }
    SampleDataSet set;
    BuildSampleDataSet(set);
    // The key of the sample archives only; the shipped data's key is the player's setting.
    if (WriteSampleData(set, argv[1], "SampleKey01") != 0) return 1;
    printf("sampledata: %zu files written to %s\n", set.files.size(), argv[1]);
    return 0;
}
