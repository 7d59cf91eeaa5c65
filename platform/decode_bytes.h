// Little-endian field reads for the hand-written decoders; callers check the bounds first.
#pragma once
#include <cstdint>

static inline uint32_t ReadLe16(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8;
}

static inline uint32_t ReadLe32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

// The channel that a bit mask picks out of a packed pixel, widened to 0..255.
static inline uint8_t ExpandMaskedChannel(uint32_t value, uint32_t mask)
{
    if (!mask) return 0;
    int shift = 0, bits = 0;
    while (!((mask >> shift) & 1)) shift++;
    while (shift + bits < 32 && ((mask >> (shift + bits)) & 1)) bits++;
    uint32_t max = bits >= 32 ? 0xffffffffu : (1u << bits) - 1;
    return (uint8_t)((uint64_t)((value & mask) >> shift) * 255 / max);
}
