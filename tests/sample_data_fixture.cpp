#include "tests/sample_data_fixture.h"
#include <gtest/gtest.h>
#include <dirent.h>
#include <unistd.h>
#include <cstdio>
#include <cstring>
#include <string>
#include "archive/archive.h"
#include "platform/files.h"
#include "platform/test_processes.h"
#include "platform/window.h"

// The build makes the whole set once (it takes seconds under the sanitizers); each test links the
// archives, which nothing writes, and copies the rest, which a test may change. The links are hard
// ones: the game follows no symbolic link out of its data folder.
static void LinkPreparedSampleData()
{
    std::string from = QUENVARY_SAMPLE_DATA;
    DIR* dir = opendir(from.c_str());
    ASSERT_NE(dir, nullptr) << "no sample data at " << from;
    while (struct dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == ".." || name == ".made") continue;
        std::string source = from + "/" + name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".qzd") == 0) {
            // A second set-up in the same process finds the links of the first.
            unlink(name.c_str());
            if (link(source.c_str(), name.c_str()) != 0) {
                std::string command = "cp '" + source + "' .";
                ASSERT_EQ(system(command.c_str()), 0) << name;
            }
        } else {
            std::string command = "cp -r '" + source + "' .";
            ASSERT_EQ(system(command.c_str()), 0) << name;
        }
    }
    closedir(dir);
}

void InstallSampleData(const SampleDataSet* set)
{
    // Every process loads the same sample pictures: one of them decodes each, the rest map it.
    TestSharePictures(QUENVARY_SHARED_PICTURES);
    char key[64] = "TestKey";
    if (set) {
        ASSERT_EQ(WriteSampleData(*set, ".", key), 0);
    } else {
        LinkPreparedSampleData();
        ASSERT_EQ(ReadArchiveKeySetting(key, sizeof key), 1);
    }
    RegisterArchiveLayer();
    if (IsKitInitialized()) StartArchiveLayer();
    SetArchiveKeyString(key);
    SetArchiveExtension("qzd");
}
