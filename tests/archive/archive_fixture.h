// Shared by the archive tests: a scratch folder made current, and archives packed by the same
// writer the packer tool uses.
#pragma once
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "archive/archive.h"
#include "tools/archive_writer/archive_writer.h"
#include "tests/scratch_folder.h"
#include "support/file_bytes.h"

namespace archive_test {

typedef std::vector<uint8_t> Bytes;

inline Bytes PatternBytes(size_t size, uint32_t seed, bool compressible)
{
    Bytes bytes(size);
    uint32_t x = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; i++) {
        x = x * 1103515245u + 12345u;
        bytes[i] = compressible ? (uint8_t)("archive layer "[(i / 3) % 14] + (i % 97 == 0)) : (uint8_t)(x >> 24);
    }
    return bytes;
}

struct FileEntry {
    const char* path;
    Bytes data;
    int compress;
};

// Nested folders, a Shift-JIS folder whose second byte is '\' (ソル), stored and compressed files,
// an empty file and one large enough for long matches.
inline std::vector<FileEntry> SampleTree()
{
    return {
        {"SE\\Hit.wav", PatternBytes(3000, 1, true), 1},
        {"SE\\Deep\\Inner\\z.bin", PatternBytes(777, 2, false), 0},
        {"num_00.dat", PatternBytes(100, 3, false), 0},
        {"\x83\x5c\x83\x8b\\text.txt", PatternBytes(500, 4, true), 1},
        {"Empty.dat", Bytes(), 1},
        {"Graphics\\big.dat", PatternBytes(200000, 5, true), 1},
        {"Graphics\\noise.dat", PatternBytes(40000, 6, false), 1},
    };
}

inline Bytes Pack(const std::vector<FileEntry>& files, int version, const char* key, int fallbackKey = 0)
{
    std::vector<ArchivePackItem> items;
    for (const FileEntry& f : files) items.push_back({f.path, f.data.data(), f.data.size(), f.compress});
    ArchivePackOptions options = {version, key, fallbackKey, 932, 132537600000000000ull};
    ArchiveImage image;
    EXPECT_EQ(PackArchive(items.data(), (int)items.size(), &options, &image), 0);
    Bytes bytes(image.bytes, image.bytes + image.size);
    FreeArchiveImage(&image);
    return bytes;
}

inline Bytes ReadEntryWhole(ArchiveEntryStream* stream, size_t chunk = 1000)
{
    Bytes out;
    std::vector<uint8_t> buffer(chunk);
    for (int guard = 0; guard < 100000; guard++) {
        int64_t n = ReadArchiveEntry(stream, buffer.data(), chunk);
        if (n <= 0) break;
        out.insert(out.end(), buffer.begin(), buffer.begin() + n);
    }
    return out;
}

// Each test runs in a fresh folder of its own, which is also the game's data root.
struct ArchiveFolderTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        SetArchiveKeyString(nullptr);
        SetArchiveExtension("qzd");
        InitializeArchiveTables();
    }
    void TearDown() override
    {
        TerminateArchiveTables();
        ScratchFolderTest::TearDown();
    }
};

}   // namespace archive_test
