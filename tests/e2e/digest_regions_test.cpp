// A region hashes again only the chunks whose bytes changed since it was last hashed: every field
// byte must still count in every chunk, the last partial word included, and no padding byte may.
#include <gtest/gtest.h>
#include <cstdint>
#include "digest/digest_regions.h"

namespace {

// Three chunks, the last one ending inside a word.
unsigned char Bytes[2 * 1024 + 13];

// Every third byte is padding.
void MarkAllButEveryThird(const unsigned char*, size_t size, unsigned char* mask)
{
    for (size_t i = 0; i < size; i++) mask[i] = i % 3 == 2 ? 0 : 0xff;
}

uint64_t HashBytes(size_t size)
{
    return HashDigestRegion(Bytes, size, MarkAllButEveryThird);
}

}   // namespace

TEST(DigestRegionTest, EveryFieldByteCountsAndNoPaddingByteDoes)
{
    for (size_t i = 0; i < sizeof Bytes; i++) Bytes[i] = (unsigned char)(i * 7);
    uint64_t before = HashBytes(sizeof Bytes);
    for (size_t i = 0; i < sizeof Bytes; i++) {
        for (unsigned char flip : {0x01, 0x80}) {
            Bytes[i] ^= flip;
            EXPECT_EQ(HashBytes(sizeof Bytes) != before, i % 3 != 2) << "byte " << i << " flip " << (int)flip;
            Bytes[i] ^= flip;
            ASSERT_EQ(HashBytes(sizeof Bytes), before) << "byte " << i << " put back";
        }
    }
}

// A region is its address and its size: the first bytes of the same memory are a region of their
// own, which a change past them leaves alone.
TEST(DigestRegionTest, AShorterRegionAtTheSameAddressKeepsItsOwnHashes)
{
    constexpr size_t Short = 100, Beyond = 1500;
    uint64_t shortBefore = HashBytes(Short), wholeBefore = HashBytes(sizeof Bytes);
    Bytes[Beyond] ^= 1;
    EXPECT_EQ(HashBytes(Short), shortBefore);
    EXPECT_NE(HashBytes(sizeof Bytes), wholeBefore);
    Bytes[Short - 3] ^= 1;   // a field byte
    EXPECT_NE(HashBytes(Short), shortBefore);
    Bytes[Beyond] ^= 1;
    Bytes[Short - 3] ^= 1;
    EXPECT_EQ(HashBytes(Short), shortBefore);
    EXPECT_EQ(HashBytes(sizeof Bytes), wholeBefore);
}
