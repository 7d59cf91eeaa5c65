#include <cstring>
#include "archive/archive.h"

// The decoder reads words of stream bytes and finds the escape in them by their byte order.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the LZ decoder reads little-endian words");

// Most tokens are a few literals and a short match (about nine bytes of output each), so the
// decoder's speed is its cost per token. Far from the ends of the stream and of the output every
// token is copied with stores of a fixed size that may run past its end; the tokens after it
// overwrite those bytes. Near the ends the tokens are copied exactly.
enum {
    ShortMatchLength = 32,   // matches up to this long are copied by fixed-size stores
    InputSlack = 24,         // bytes a token may read ahead: 8 literals, 2 escape bytes, an 8-byte field load
    OutputSlack = 64,        // bytes a token may write ahead: 7 literals, then 6 pattern words 7 bytes apart
};

static uint64_t LoadWord(const uint8_t* p)
{
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}

static void StoreWord(uint8_t* p, uint64_t v)
{
    memcpy(p, &v, 8);
}

// A match whose period (its distance) is shorter than a word is one period repeated: the low
// `distance` bytes of a word times this table fill the word with whole periods, and words stored
// PatternStep bytes apart (a whole number of periods) continue it.
static const uint64_t PeriodMask[8] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
static const uint64_t PeriodRepeat[8] = {
    0,
    0x0101010101010101,   // 1
    0x0001000100010001,   // 2
    0x0001000001000001,   // 3
    0x0000000100000001,   // 4
    0x0000010000000001,   // 5
    0x0001000000000001,   // 6
    0x0100000000000001,   // 7
};
static const uint8_t PatternStep[8] = {0, 8, 8, 6, 8, 5, 6, 7};

// A match of at most ShortMatchLength bytes with OutputSlack bytes of room behind it. Every load
// reads only bytes already written when it runs, so overlapping matches keep their byte-by-byte
// meaning.
static void CopyShortMatch(uint8_t* dest, uint64_t distance)
{
    const uint8_t* source = dest - distance;
    if (distance >= 16) {
        memcpy(dest, source, 16);
        memcpy(dest + 16, source + 16, 16);
        return;
    }
    if (distance >= 8) {
        for (int i = 0; i < ShortMatchLength; i += 8) StoreWord(dest + i, LoadWord(source + i));
        return;
    }
    uint64_t pattern = (LoadWord(source) & PeriodMask[distance]) * PeriodRepeat[distance];
    for (int i = 0; i < 6; i++) StoreWord(dest + i * PatternStep[distance], pattern);
}

// Any match, copied exactly. When the distance is shorter than the length the copy repeats the
// last distance bytes; it is done in growing blocks that never overlap their source.
static void CopyMatch(uint8_t* dest, uint64_t distance, uint64_t length)
{
    const uint8_t* source = dest - distance;
    if (distance >= length) {
        memcpy(dest, source, length);
        return;
    }
    if (distance == 1) {
        memset(dest, *source, length);
        return;
    }
    uint64_t done = 0;
    while (done < length) {
        uint64_t block = done + distance;
        if (block > length - done) block = length - done;
        memcpy(dest + done, source, block);
        done += block;
    }
}

// The bytes after the escape and its code byte: an extra length byte when code bit 2 is set, then
// 1, 2 or 3 distance bytes by the low two bits (3: no field, one past the previous distance).
static int MatchFieldBytes(uint8_t code)
{
    return ((code >> 2) & 1) + (((code & 3) + 1) & 3);
}

struct MatchToken {
    uint64_t length;
    uint64_t distance;
};

// A match code (already reduced below the escape) and its fields, read as one word without
// branches on the field sizes; fields holds 8 readable bytes.
static inline __attribute__((always_inline)) MatchToken ParseMatch(uint8_t code, const uint8_t* fields, uint64_t previousDistance)
{
    static const uint64_t DistanceMask[4] = {0xFF, 0xFFFF, 0xFFFFFF, 0};
    uint64_t word = LoadWord(fields);
    uint64_t extended = (code >> 2) & 1;
    MatchToken t;
    t.length = (uint64_t)(code >> 3) + ((word & 0xFF) << 5) * extended + 4;
    word >>= 8 * extended;
    t.distance = (code & 3) == 3 ? previousDistance + 1 : (word & DistanceMask[code & 3]) + 1;
    return t;
}

// Archives are untrusted: every token is checked once against the input end, the decoded size and
// the bytes already written, and the stream must end exactly at the decoded size.
int64_t DecodeArchiveData(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize)
{
    const uint8_t* in = (const uint8_t*)encoded;
    if (!in || encodedSize < ArchiveLzHeaderSize) return -1;
    uint64_t decodedSize = ReadArchiveField(in, 4);
    uint64_t streamSize = ReadArchiveField(in + 4, 4);
    uint8_t escape = in[8];
    if (streamSize < ArchiveLzHeaderSize || streamSize > encodedSize) return -1;
    if (!out) return (int64_t)decodedSize;
    if (decodedSize > outSize) return -1;

    const uint8_t* at = in + ArchiveLzHeaderSize;
    const uint8_t* end = in + streamSize;
    uint8_t* start = (uint8_t*)out;
    uint8_t* dest = start;
    uint8_t* limit = start + decodedSize;
    uint64_t previousDistance = 0;

    // Far from both ends: literals eight at a time, the escape found in the word of them.
    const uint64_t ones = 0x0101010101010101;
    const uint64_t escapes = ones * escape;
    while (end - at >= InputSlack && limit - dest >= OutputSlack) {
        // A token usually follows the one before it with no literals between: testing for that
        // first lets the next token's reads start before this word is scanned.
        if (*at != escape) {
            uint64_t literals = LoadWord(at);
            uint64_t x = literals ^ escapes;
            uint64_t escapeBits = (x - ones) & ~x & (ones << 7);   // the lowest set bit marks the first escape
            StoreWord(dest, literals);
            if (escapeBits == 0) {
                at += 8;
                dest += 8;
                continue;
            }
            int run = __builtin_ctzll(escapeBits) >> 3;
            at += run;
            dest += run;
        }
        uint8_t code = at[1];
        if (code == escape) {
            *dest++ = escape;
            at += 2;
            continue;
        }
        code = (uint8_t)(code - (code > escape));
        MatchToken t = ParseMatch(code, at + 2, previousDistance);
        at += 2 + MatchFieldBytes(code);
        previousDistance = t.distance;
        if (t.distance > (uint64_t)(dest - start) || t.length > (uint64_t)(limit - dest)) return -1;
        if (t.length <= ShortMatchLength)
            CopyShortMatch(dest, t.distance);
        else
            CopyMatch(dest, t.distance, t.length);
        dest += t.length;
    }

    // Near the ends: every token copied exactly.
    while (at < end) {
        const uint8_t* runEnd = (const uint8_t*)memchr(at, escape, (size_t)(end - at));
        if (!runEnd) runEnd = end;
        uint64_t run = (uint64_t)(runEnd - at);
        if (run > 0) {
            if (run > (uint64_t)(limit - dest)) return -1;
            memcpy(dest, at, run);
            dest += run;
            at = runEnd;
            if (at == end) break;
        }
        if (end - at < 2) return -1;
        uint8_t code = at[1];
        at += 2;
        if (code == escape) {
            if (dest == limit) return -1;
            *dest++ = escape;
            continue;
        }
        code = (uint8_t)(code - (code > escape));
        int fieldBytes = MatchFieldBytes(code);
        if (end - at < fieldBytes) return -1;
        uint8_t fields[8] = {};
        memcpy(fields, at, (size_t)fieldBytes);
        MatchToken t = ParseMatch(code, fields, previousDistance);
        at += fieldBytes;
        previousDistance = t.distance;
        if (t.distance > (uint64_t)(dest - start) || t.length > (uint64_t)(limit - dest)) return -1;
        CopyMatch(dest, t.distance, t.length);
        dest += t.length;
    }
    if (dest != limit) return -1;
    return (int64_t)decodedSize;
}
