#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <sstream>
#include "platform/random.h"

// The 1998 seeding, worked out independently: two values of s = 69069 s + 1 per state word.
static void SeedState1998(uint32_t seed, uint32_t state[624])
{
    uint32_t s = seed;
    for (int i = 0; i < 624; i++) {
        uint32_t hi = s & 0xffff0000u;
        s = s * 69069u + 1u;
        state[i] = hi | (s >> 16);
        s = s * 69069u + 1u;
    }
}

// The standard library's generator runs the same twist and tempering; given the 1998 state it must
// produce the same words, so RandomInt(0xffffffff - 1) style draws can be checked against it.
static std::mt19937 ReferenceGenerator(uint32_t seed)
{
    uint32_t state[624];
    SeedState1998(seed, state);
    std::stringstream text;
    for (uint32_t word : state) text << word << ' ';
    text << 624;   // the position: the next draw twists first
    std::mt19937 generator;
    text >> generator;
    return generator;
}

TEST(RandomTest, FollowsTheReferenceSequenceForSeveralSeeds)
{
    for (int seed : {0, 1, 4357, -1, 123456789}) {
        SCOPED_TRACE(seed);
        std::mt19937 reference = ReferenceGenerator((uint32_t)seed);
        SeedRandom(seed);
        // Range 2^31 takes the top 31 bits of each word; two draws over the 624-word twist.
        for (int i = 0; i < 1500; i++) {
            uint32_t word = reference();
            ASSERT_EQ(RandomInt(0x7fffffff), (int)(word >> 1)) << "draw " << i;
        }
    }
}

TEST(RandomTest, FirstDrawOfSeedZeroWorkedByHand)
{
    // Seed 0: word 0 is 0x00000000 | top(69069*0+1)=0, word 1 takes top(69070)=0x0001 and the
    // next s; the first output twists words 0, 1 and 397 and is then tempered.
    uint32_t state[624];
    SeedState1998(0, state);
    EXPECT_EQ(state[0], 0x00000000u);
    EXPECT_EQ(state[1] >> 16, 0x0001u);
    uint32_t y = (state[0] & 0x80000000u) | (state[1] & 0x7fffffffu);
    uint32_t x = state[397] ^ (y >> 1) ^ ((y & 1) ? 0x9908b0dfu : 0u);
    x ^= x >> 11;
    x ^= (x << 7) & 0x9d2c5680u;
    x ^= (x << 15) & 0xefc60000u;
    x ^= x >> 18;
    SeedRandom(0);
    EXPECT_EQ(RandomInt(0x7fffffff), (int)(x >> 1));
}

TEST(RandomTest, SameSeedGivesTheSameSequence)
{
    int first[64], second[64];
    SeedRandom(77);
    for (int& v : first) v = RandomInt(1000);
    RandomInt(5);
    SeedRandom(77);
    for (int& v : second) v = RandomInt(1000);
    for (int i = 0; i < 64; i++) EXPECT_EQ(first[i], second[i]);
}

TEST(RandomTest, RangesStayInsideZeroToMax)
{
    struct Case {
        int max;
        int low, high;
    } cases[] = {{0, 0, 0}, {1, 0, 1}, {7, 0, 7}, {359, 0, 359}, {0x7ffffffe, 0, 0x7ffffffe}, {-1, 0, 0}};
    SeedRandom(0);
    for (const Case& c : cases) {
        bool sawHigh = false;
        for (int i = 0; i < 4000; i++) {
            int v = RandomInt(c.max);
            ASSERT_GE(v, c.low) << c.max;
            ASSERT_LE(v, c.high) << c.max;
            sawHigh |= v == c.high;
        }
        if (c.max >= 0 && c.max < 1000) {
            EXPECT_TRUE(sawHigh) << "max " << c.max << " never drawn";
        }
    }
}

TEST(RandomTest, RangeIsTheHighHalfOfTheProduct)
{
    std::mt19937 reference = ReferenceGenerator(5);
    SeedRandom(5);
    for (int max : {2, 10, 99, 719, 65535}) {
        uint32_t word = reference();
        EXPECT_EQ(RandomInt(max), (int)(((uint64_t)word * (uint64_t)(max + 1)) >> 32));
    }
}
