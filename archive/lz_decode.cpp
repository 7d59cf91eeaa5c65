#include <cstring>
#include "archive/archive.h"

// Matches of this size or shorter, far enough back and with room behind them, are copied in
// whole 16-byte chunks; the few bytes past the match are overwritten by the tokens that follow.
enum { ChunkBytes = 16, ShortMatchLength = 32 };

static void CopyChunk(uint8_t* dest, const uint8_t* source)
{
    memcpy(dest, source, ChunkBytes);
}

// A match copies from earlier output. When the distance is shorter than the length the copy
// repeats the last distance bytes; it is done in growing blocks that never overlap their source.
static void CopyMatch(uint8_t* dest, uint64_t distance, uint64_t length, uint64_t room)
{
    const uint8_t* source = dest - distance;
    if (length <= ShortMatchLength && room >= ShortMatchLength) {
        if (distance >= ChunkBytes) {
            CopyChunk(dest, source);
            if (length > ChunkBytes) CopyChunk(dest + ChunkBytes, source + ChunkBytes);
            return;
        }
        if (distance == 1) {
            memset(dest, *source, ShortMatchLength);
            return;
        }
    }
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

// The literals before the next escape byte: short runs are scanned here, long ones by memchr.
static const uint8_t* LiteralRunEnd(const uint8_t* at, const uint8_t* end, uint8_t escape)
{
    const uint8_t* scanned = end - at > ChunkBytes ? at + ChunkBytes : end;
    while (at < scanned && *at != escape) at++;
    if (at < scanned || at == end) return at;
    const uint8_t* found = (const uint8_t*)memchr(at, escape, (size_t)(end - at));
    return found ? found : end;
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
    while (at < end) {
        const uint8_t* runEnd = LiteralRunEnd(at, end, escape);
        uint64_t run = (uint64_t)(runEnd - at);
        if (run > 0) {
            if (run > (uint64_t)(limit - dest)) return -1;
            memcpy(dest, at, run);
            dest += run;
            at = runEnd;
            if (at == end) break;
        }
        // The escape: the escape byte itself, or a match.
        if (end - at < 2) return -1;
        uint8_t c = at[1];
        at += 2;
        if (c == escape) {
            if (dest == limit) return -1;
            *dest++ = escape;
            continue;
        }
        if (c > escape) c--;
        int fieldSize = c & 3;
        uint64_t need = (c & 4 ? 1 : 0) + (fieldSize == 3 ? 0 : (uint64_t)fieldSize + 1);
        if ((uint64_t)(end - at) < need) return -1;
        uint64_t length = c >> 3;
        if (c & 4) length += (uint64_t)*at++ << 5;
        length += 4;
        uint64_t distance = previousDistance + 1;
        if (fieldSize != 3) {
            distance = at[0];
            if (fieldSize >= 1) distance |= (uint64_t)at[1] << 8;
            if (fieldSize == 2) distance |= (uint64_t)at[2] << 16;
            at += fieldSize + 1;
            distance += 1;
        }
        previousDistance = distance;
        uint64_t room = (uint64_t)(limit - dest);
        if (distance > (uint64_t)(dest - start) || length > room) return -1;
        CopyMatch(dest, distance, length, room);
        dest += length;
    }
    if (dest != limit) return -1;
    return (int64_t)decodedSize;
}
