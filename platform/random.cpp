#include "platform/random.h"
#include <cstdint>
#include "platform/testing.h"

// MT19937, period 2^19937 - 1, with the 1998 seeding by the linear congruential generator
// s = 69069 s + 1 (each state word takes the top halves of two successive values of s).
enum { StateSize = 624, ShiftSize = 397 };
static uint32_t State[StateSize];
static int StateIndex = StateSize + 1;
// Draws since the program started: how many numbers an operation takes is part of its behaviour.
static int64_t DrawCount;

int64_t TestCountRandomDraws()
{
    return DrawCount;
}

void SeedRandom(int seed)
{
    uint32_t s = (uint32_t)seed;
    for (int i = 0; i < StateSize; i++) {
        State[i] = s & 0xffff0000u;
        s = 69069u * s + 1;
        State[i] |= (s & 0xffff0000u) >> 16;
        s = 69069u * s + 1;
    }
    StateIndex = StateSize;
}

static uint32_t Twist(uint32_t upper, uint32_t lower, uint32_t far)
{
    uint32_t y = (upper & 0x80000000u) | (lower & 0x7fffffffu);
    return far ^ (y >> 1) ^ ((y & 1) ? 0x9908b0dfu : 0);
}

static uint32_t NextRandom()
{
    if (StateIndex >= StateSize) {
        // The reference code seeds with 4357 when drawn from before any seed.
        if (StateIndex == StateSize + 1) SeedRandom(4357);
        int k = 0;
        for (; k < StateSize - ShiftSize; k++) State[k] = Twist(State[k], State[k + 1], State[k + ShiftSize]);
        for (; k < StateSize - 1; k++) State[k] = Twist(State[k], State[k + 1], State[k + ShiftSize - StateSize]);
        State[StateSize - 1] = Twist(State[StateSize - 1], State[0], State[ShiftSize - 1]);
        StateIndex = 0;
    }
    uint32_t y = State[StateIndex++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    return y;
}

int RandomInt(int max)
{
    // max + 1 is taken as an unsigned 32-bit range, so RandomInt(-1) gives 0 and never faults.
    uint32_t range = (uint32_t)((int64_t)max + 1);
    DrawCount++;
    return (int)(uint32_t)(((uint64_t)NextRandom() * range) >> 32);
}
