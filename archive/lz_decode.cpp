#include <cstring>
#include "archive/archive.h"

// A match copies from earlier output. When the distance is shorter than the length the copy
// repeats the last distance bytes; it is done in growing blocks that never overlap their source.
static void CopyMatch(uint8_t* out, uint64_t written, uint64_t distance, uint64_t length)
{
    uint8_t* dest = out + written;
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

// Archives are untrusted: every token is checked against the input end, the decoded size and the
// bytes already written, and the stream must end exactly at the decoded size.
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

    uint8_t* dest = (uint8_t*)out;
    uint64_t at = ArchiveLzHeaderSize;
    uint64_t written = 0;
    uint64_t previousDistance = 0;
    while (at < streamSize) {
        uint8_t b = in[at++];
        if (b != escape) {
            if (written >= decodedSize) return -1;
            dest[written++] = b;
            continue;
        }
        if (at >= streamSize) return -1;
        uint8_t c = in[at++];
        if (c == escape) {
            if (written >= decodedSize) return -1;
            dest[written++] = escape;
            continue;
        }
        if (c > escape) c--;
        uint64_t length = c >> 3;
        if (c & 4) {
            if (at >= streamSize) return -1;
            length += (uint64_t)in[at++] << 5;
        }
        length += 4;
        uint64_t distance;
        int fieldSize = c & 3;
        if (fieldSize == 3) {
            distance = previousDistance + 1;
        } else {
            if (streamSize - at < (uint64_t)fieldSize + 1) return -1;
            distance = 0;
            for (int i = fieldSize; i >= 0; i--) distance = (distance << 8) | in[at + (uint64_t)i];
            at += (uint64_t)fieldSize + 1;
            distance += 1;
        }
        previousDistance = distance;
        if (distance > written || length > decodedSize - written) return -1;
        CopyMatch(dest, written, distance, length);
        written += length;
    }
    if (written != decodedSize) return -1;
    return (int64_t)decodedSize;
}
