#include "tests/sample_data_fixture.h"
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include "archive/archive.h"
#include "platform/files.h"
#include "platform/test_processes.h"
#include "platform/window.h"
#include "support/file_bytes.h"

// A file's bytes copied by the kernel, never passing through the process: the maps alone are
// megabytes that every test would otherwise fault into a fresh sanitizer heap block and out again.
// False where the file system cannot (the caller then copies through memory).
static bool CopyInKernel(const std::string& source, const std::string& name, off_t size)
{
    int from = open(source.c_str(), O_RDONLY);
    if (from < 0) return false;
    int to = open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool copied = to >= 0;
    for (off_t left = size; copied && left > 0;) {
        ssize_t moved = copy_file_range(from, nullptr, to, nullptr, (size_t)left, 0);
        copied = moved > 0;
        left -= moved;
    }
    if (to >= 0) copied = close(to) == 0 && copied;
    close(from);
    return copied;
}

// Copies a file or a folder with all it holds. In the process itself: a shell and cp started
// from a test process cost it a fork of its whole sanitizer address space, and their own start.
static void CopyPreparedEntry(const std::string& source, const std::string& name)
{
    struct stat info;
    ASSERT_EQ(stat(source.c_str(), &info), 0) << source;
    if (!S_ISDIR(info.st_mode)) {
        if (CopyInKernel(source, name, info.st_size)) return;
        std::vector<uint8_t> bytes = ReadFileBytes(source);
        ASSERT_EQ(bytes.size(), (size_t)info.st_size) << source;
        ASSERT_TRUE(WriteFileBytes(name, bytes)) << name;
        return;
    }
    ASSERT_TRUE(mkdir(name.c_str(), 0755) == 0 || errno == EEXIST) << name;
    DIR* dir = opendir(source.c_str());
    ASSERT_NE(dir, nullptr) << source;
    while (struct dirent* entry = readdir(dir)) {
        std::string inner = entry->d_name;
        if (inner == "." || inner == "..") continue;
        CopyPreparedEntry(source + "/" + inner, name + "/" + inner);
        if (testing::Test::HasFatalFailure()) break;
    }
    closedir(dir);
}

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
        // A second set-up in the same process finds the links of the first.
        bool archive = name.size() > 4 && name.compare(name.size() - 4, 4, ".qzd") == 0;
        if (archive) unlink(name.c_str());
        if (!archive || link(source.c_str(), name.c_str()) != 0) CopyPreparedEntry(source, name);
        if (testing::Test::HasFatalFailure()) break;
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
        ASSERT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 1);
    }
    RegisterArchiveLayer();
    if (IsKitInitialized()) StartArchiveLayer();
    SetArchiveKeyString(key);
    SetArchiveExtension("qzd");
}
