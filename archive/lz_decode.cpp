#include <emmintrin.h>
#include <cstring>
#include "archive/archive.h"

// The decoder reads a token's fields and the periods of the output as little-endian words.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the LZ decoder reads little-endian words");

// Most tokens are a few literals and a short match (about nine bytes of output each), so the
// decoder's speed is its cost per token: the instructions it takes and the branches it
// mispredicts. Far from the ends of the stream and of the output every token is copied with
// stores of a fixed size that may run past its end; the tokens after it overwrite those bytes.
// Near the ends the tokens are copied exactly.
enum {
    ShortMatchLength = 32,   // matches up to this long are copied by fixed-size stores
    InputSlack = 16,         // bytes read past a block of escapes: a token's fields, 16-byte literal loads
    OutputSlack = 64,        // bytes a token may write ahead: 16 of literals, then six match words up to 48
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
// PatternStep bytes apart (a whole number of periods) continue it. Row 0 serves every distance of
// a word or more: the word as it is, words 8 bytes apart.
static const uint64_t PeriodMask[8] = {~(uint64_t)0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
static const uint64_t PeriodRepeat[8] = {
    1,
    0x0101010101010101,   // 1
    0x0001000100010001,   // 2
    0x0001000001000001,   // 3
    0x0000000100000001,   // 4
    0x0000010000000001,   // 5
    0x0001000000000001,   // 6
    0x0100000000000001,   // 7
};
static const uint8_t PatternStep[8] = {8, 8, 8, 6, 8, 5, 6, 7};

// Read in place of the source by the words of a short period, which are all the first word.
static const uint8_t NoSource[48] = {};

// A match of at most ShortMatchLength bytes with OutputSlack bytes of room behind it, copied as
// six words whatever its distance, so that the distance costs no branch: for a far match the
// source words 8 bytes apart, for a short period its first word at every step. No load waits for
// a word of the same match, and every load reads only bytes already written, so overlapping
// matches keep their byte-by-byte meaning.
static inline void CopyShortMatch(uint8_t* dest, uint64_t distance)
{
    // All ones for a short period; arithmetic rather than a comparison, which the compiler
    // would turn back into the branch this copy exists to avoid.
    uint64_t isPeriod = (uint64_t)((int64_t)(distance - 8) >> 63);
    uint64_t period = distance & isPeriod;
    uint64_t step = PatternStep[period];
    uint64_t first = (LoadWord(dest - distance) & PeriodMask[period]) * PeriodRepeat[period];
    uintptr_t far = (uintptr_t)(dest - distance);
    const uint8_t* source = (const uint8_t*)(far ^ ((far ^ (uintptr_t)NoSource) & isPeriod));
    uint64_t repeat = first & isPeriod;
    StoreWord(dest, first);
    for (uint64_t i = 1; i < 6; i++) StoreWord(dest + i * step, LoadWord(source + i * 8) | repeat);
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

// Bit i set where byte i of the 64 at p is the escape.
static inline uint64_t EscapeMask(const uint8_t* p, __m128i escapes)
{
    uint64_t mask = 0;
    for (int i = 0; i < 4; i++) {
        __m128i v = _mm_loadu_si128((const __m128i*)(p + 16 * i));
        mask |= (uint64_t)(uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(v, escapes)) << (16 * i);
    }
    return mask;
}

// A literal run, 16 bytes at a time: up to 15 bytes past its end are read and written, and the
// tokens after it overwrite them.
static inline void CopyLiterals(uint8_t* dest, const uint8_t* from, uint64_t run)
{
    uint64_t i = 0;
    do {
        _mm_storeu_si128((__m128i*)(dest + i), _mm_loadu_si128((const __m128i*)(from + i)));
        i += 16;
    } while (i < run);
}

// What a match code (already reduced below the escape) says, so that a token is parsed with one
// row and no branch on its field sizes. Code bits 3 to 7 are the low 5 bits of the length less 4;
// bit 2 adds a length byte (its high bits, times 32); bits 0 and 1 give 1, 2 or 3 distance bytes,
// or 3 for none: one past the previous distance.
struct MatchCodeRow {
    uint64_t distanceMask;   // the distance field's bytes; 0 without a field
    uint16_t lengthBase;     // the code's length bits + 4
    uint16_t lengthMask;     // the length byte once shifted left by 5, or 0 without one
    uint8_t tokenBytes;      // escape, code, length byte and distance field
    uint8_t distanceShift;   // the distance field starts after the length byte
    uint8_t repeat;          // 1: the previous distance + 1
};

struct MatchCodeTable {
    MatchCodeRow rows[256];
};

static constexpr MatchCodeTable MakeMatchCodeTable()
{
    MatchCodeTable t = {};
    for (int code = 0; code < 256; code++) {
        int extended = (code >> 2) & 1;
        int fieldBytes = ((code & 3) + 1) & 3;
        MatchCodeRow& row = t.rows[code];
        row.distanceMask = fieldBytes ? ~(uint64_t)0 >> (64 - 8 * fieldBytes) : 0;
        row.lengthBase = (uint16_t)((code >> 3) + 4);
        row.lengthMask = extended ? 0xFF << 5 : 0;
        row.tokenBytes = (uint8_t)(2 + extended + fieldBytes);
        row.distanceShift = (uint8_t)(8 * extended);
        row.repeat = (code & 3) == 3;
    }
    return t;
}

static constexpr MatchCodeTable MatchCodes = MakeMatchCodeTable();

struct MatchToken {
    uint64_t length;
    uint64_t distance;
    uint64_t bytes;   // of the token, from its escape
};

// A match code (already reduced) and its fields, which hold 8 readable bytes.
static inline __attribute__((always_inline)) MatchToken ParseMatch(uint8_t code, const uint8_t* fields, uint64_t previousDistance)
{
    const MatchCodeRow& row = MatchCodes.rows[code];
    uint64_t word = LoadWord(fields);
    MatchToken t;
    t.length = row.lengthBase + ((word << 5) & row.lengthMask);
    t.distance = ((word >> row.distanceShift) & row.distanceMask) + 1 + (previousDistance & (0 - (uint64_t)row.repeat));
    t.bytes = row.tokenBytes;
    return t;
}

// Archives are untrusted: every token is checked once against the input end, the decoded size and
// the bytes already written, and the stream must end exactly at the decoded size.
// With cut set, a file that decodes to more than outSize gives its first outSize bytes: the
// stream is decoded until the output is full and the rest of it is never looked at.
static int64_t DecodeLz(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize, int cut)
{
    const uint8_t* in = (const uint8_t*)encoded;
    if (!in || encodedSize < ArchiveLzHeaderSize) return -1;
    uint64_t decodedSize = ReadArchiveField(in, 4);
    uint64_t streamSize = ReadArchiveField(in + 4, 4);
    uint8_t escape = in[8];
    if (streamSize < ArchiveLzHeaderSize || streamSize > encodedSize) return -1;
    if (!out) return (int64_t)decodedSize;
    int cutShort = cut && decodedSize > outSize;
    if (cutShort) decodedSize = outSize;
    if (decodedSize > outSize) return -1;

    const uint8_t* at = in + ArchiveLzHeaderSize;
    const uint8_t* end = in + streamSize;
    uint8_t* start = (uint8_t*)out;
    uint8_t* dest = start;
    uint8_t* limit = start + decodedSize;
    uint64_t previousDistance = 0;

    // Far from both ends. Literals and codes never hold the escape byte, so the escapes of the
    // stream are found 64 bytes at a time, and each token starts at the first escape at or after
    // the end of the one before; an escape inside a token's fields is passed over. The walk from
    // one token to the next is then one bit cleared, and each token's parsing and copying can
    // overlap the next ones'.
    const uint8_t* from = at;   // the first byte not yet decoded
    if (end - at >= 64 + InputSlack) {
        const __m128i escapes = _mm_set1_epi8((char)escape);
        const uint8_t* block = at;
        uint64_t candidates = EscapeMask(block, escapes);
        for (;;) {
            while (candidates == 0) {
                block += 64;
                if (end - block < 64 + InputSlack) break;
                candidates = EscapeMask(block, escapes);
            }
            if (candidates == 0) break;
            const uint8_t* token = block + __builtin_ctzll(candidates);
            candidates &= candidates - 1;
            if (token < from) continue;
            uint64_t run = (uint64_t)(token - from);
            uint8_t code = token[1];
            if (code == escape) {
                if ((uint64_t)(limit - dest) < run + OutputSlack) break;
                CopyLiterals(dest, from, run);
                dest += run;
                *dest++ = escape;
                from = token + 2;
                continue;
            }
            code = (uint8_t)(code - (code > escape));
            MatchToken t = ParseMatch(code, token + 2, previousDistance);
            if ((uint64_t)(limit - dest) < run + t.length + OutputSlack || t.distance > (uint64_t)(dest - start) + run) break;
            CopyLiterals(dest, from, run);
            dest += run;
            if (t.length <= ShortMatchLength)
                CopyShortMatch(dest, t.distance);
            else
                CopyMatch(dest, t.distance, t.length);
            dest += t.length;
            previousDistance = t.distance;
            from = token + t.bytes;
        }
    }
    at = from;

    // Near the ends: every token copied exactly.
    while (at < end) {
        const uint8_t* runEnd = (const uint8_t*)memchr(at, escape, (size_t)(end - at));
        if (!runEnd) runEnd = end;
        uint64_t run = (uint64_t)(runEnd - at);
        if (cutShort && run > (uint64_t)(limit - dest)) {
            memcpy(dest, at, (size_t)(limit - dest));
            return (int64_t)decodedSize;
        }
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
            if (dest == limit) return cutShort ? (int64_t)decodedSize : -1;
            *dest++ = escape;
            continue;
        }
        code = (uint8_t)(code - (code > escape));
        int fieldBytes = MatchCodes.rows[code].tokenBytes - 2;
        if (end - at < fieldBytes) return -1;
        uint8_t fields[8] = {};
        memcpy(fields, at, (size_t)fieldBytes);
        MatchToken t = ParseMatch(code, fields, previousDistance);
        at += fieldBytes;
        previousDistance = t.distance;
        if (t.distance > (uint64_t)(dest - start)) return -1;
        if (cutShort && t.length > (uint64_t)(limit - dest)) {
            CopyMatch(dest, t.distance, (uint64_t)(limit - dest));
            return (int64_t)decodedSize;
        }
        if (t.length > (uint64_t)(limit - dest)) return -1;
        CopyMatch(dest, t.distance, t.length);
        dest += t.length;
    }
    if (dest != limit) return -1;
    return (int64_t)decodedSize;
}

int64_t DecodeArchiveData(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize)
{
    return DecodeLz(encoded, encodedSize, out, outSize, 0);
}

int64_t DecodeArchivePrefix(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize)
{
    return DecodeLz(encoded, encodedSize, out, outSize, 1);
}
