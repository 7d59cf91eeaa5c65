// Writing archives: the packer tool and the tests build their archives with this, through the
// same key derivation, scrambling and name keys that the reader uses.
#pragma once
#include <cstdint>

struct ArchivePackItem {
    const char* path;   // inside the archive, '\' or '/' between folders, Shift-JIS
    const void* data;
    uint64_t size;
    int compress;       // LZ-compress the stored bytes when that makes them smaller (versions 2 and later)
};

struct ArchivePackOptions {
    int version;             // 0 to 6
    const char* keyString;   // null or empty: the default key
    int fallbackKey;         // scramble with the fallback key instead
    uint32_t codePage;       // versions 4 and later; 0 means 932
    uint64_t fileTime;       // every entry's three times (Windows file time)
};

struct ArchiveImage {
    uint8_t* bytes;
    uint64_t size;
};

// 0, or -1 for bad options, a name too long, a file given twice, sizes beyond the version, or
// what the game would refuse: folders nested deeper than it reads, or a file too large to be
// compressed (ArchiveItemTooLarge).
int PackArchive(const ArchivePackItem* items, int count, const ArchivePackOptions* options, ArchiveImage* out);
// Whether the game would refuse the archive for this file: a compressed file is decoded whole
// into memory, and the game takes none larger than ArchiveMaxDecodedSize. A file stored as it is
// has no such limit.
int ArchiveItemTooLarge(uint64_t size, int compress, int version);
void FreeArchiveImage(ArchiveImage* image);

// LZ-encodes for the reader's decoder; the encoded size, or -1 when out is too small.
uint64_t ArchiveEncodeBound(uint64_t size);
int64_t EncodeArchiveData(const void* data, uint64_t size, uint8_t* out, uint64_t outSize);
