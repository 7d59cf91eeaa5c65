// The digest's records and tables held as byte regions. A frame changes a small share of the
// state (the live shots, effects and enemies, the player's own fields), so each region keeps a
// copy of its bytes and the hash of each chunk of them, and hashes again only the chunks whose
// bytes differ from the copy. Only field bytes count: a region's mask leaves out the padding, whose
// contents differ between builds.
#pragma once
#include <cstddef>
#include <cstdint>

// Sets to 0xff the mask bytes under every field of the `size` bytes at `data` (of one record, or
// of an array of them), and leaves the padding 0.
using MarkRegionFields = void (*)(const unsigned char* data, size_t size, unsigned char* mask);

// One step of the digest's hash: a bijection of the value for any given bits, so one changed word
// always changes what follows it.
uint64_t MixDigestBits(uint64_t value, uint64_t bits);
constexpr uint64_t DigestSeed = 0xcbf29ce484222325ull;

// The hash of the field bytes of a region, its chunks in order. A region is known by its address,
// its size and its marker; the first call for it builds its mask and hashes every chunk.
uint64_t HashDigestRegion(const void* data, size_t size, MarkRegionFields mark);
