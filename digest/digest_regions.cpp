#include "digest/digest_regions.h"
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

// Small enough that a live record's change rehashes little beside it, large enough that the check
// of an unchanged region is a few calls of memcmp.
constexpr size_t ChunkBytes = 1024;
constexpr size_t WordBytes = sizeof(uint64_t);

struct DigestRegion {
    size_t size;
    MarkRegionFields mark;
    std::vector<uint64_t> mask;          // one word per 8 bytes, the last one's bytes past the end 0
    std::vector<unsigned char> copy;     // the bytes the chunk hashes were taken from
    std::vector<uint64_t> chunkHashes;
    uint64_t hash;                       // of the chunk hashes, in order
};

// Few regions share an address (a record and the array of the lines in use starting with it).
static std::unordered_map<const void*, std::vector<DigestRegion>> Regions;

uint64_t MixDigestBits(uint64_t value, uint64_t bits)
{
    value = (value ^ bits) * 0x100000001b3ull;
    return value ^ (value >> 29);
}

// Words are read by memcpy, as records are aligned to 4 bytes or less; the last word of a region
// may end past it.
static uint64_t HashChunk(const DigestRegion& region, const unsigned char* data, size_t start, size_t end)
{
    uint64_t hash = DigestSeed, word;
    size_t at = start;
    for (; at + WordBytes <= end; at += WordBytes) {
        memcpy(&word, data + at, WordBytes);
        hash = MixDigestBits(hash, word & region.mask[at / WordBytes]);
    }
    if (at < end) {
        word = 0;
        memcpy(&word, data + at, end - at);
        hash = MixDigestBits(hash, word & region.mask[at / WordBytes]);
    }
    return hash;
}

static uint64_t FoldChunkHashes(const DigestRegion& region)
{
    uint64_t hash = DigestSeed;
    for (uint64_t chunk : region.chunkHashes) hash = MixDigestBits(hash, chunk);
    return hash;
}

static DigestRegion& FindRegion(const unsigned char* data, size_t size, MarkRegionFields mark)
{
    std::vector<DigestRegion>& atAddress = Regions[data];
    for (DigestRegion& region : atAddress)
        if (region.size == size && region.mark == mark) return region;
    DigestRegion& region = atAddress.emplace_back();
    region.size = size;
    region.mark = mark;
    region.mask.assign((size + WordBytes - 1) / WordBytes, 0);
    mark(data, size, (unsigned char*)region.mask.data());
    region.copy.assign(data, data + size);
    size_t chunks = (size + ChunkBytes - 1) / ChunkBytes;
    for (size_t c = 0; c < chunks; c++)
        region.chunkHashes.push_back(HashChunk(region, data, c * ChunkBytes, std::min(size, (c + 1) * ChunkBytes)));
    region.hash = FoldChunkHashes(region);
    return region;
}

uint64_t HashDigestRegion(const void* data, size_t size, MarkRegionFields mark)
{
    if (size == 0) return DigestSeed;
    const unsigned char* bytes = (const unsigned char*)data;
    DigestRegion& region = FindRegion(bytes, size, mark);
    // Most regions are as they were: one comparison tells.
    if (memcmp(bytes, region.copy.data(), size) == 0) return region.hash;
    for (size_t c = 0; c < region.chunkHashes.size(); c++) {
        size_t start = c * ChunkBytes, end = std::min(size, start + ChunkBytes);
        if (memcmp(bytes + start, region.copy.data() + start, end - start) == 0) continue;
        memcpy(region.copy.data() + start, bytes + start, end - start);
        region.chunkHashes[c] = HashChunk(region, bytes, start, end);
    }
    region.hash = FoldChunkHashes(region);
    return region.hash;
}
