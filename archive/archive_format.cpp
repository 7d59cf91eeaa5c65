#include <emmintrin.h>
#include <cstring>
#include "archive/archive.h"

int ArchiveHeaderSize(int version)
{
    return version >= 6 ? 48 : version >= 4 ? 28 : 24;
}

int ArchiveEntrySize(int version)
{
    return version >= 6 ? 64 : version >= 2 ? 44 : 40;
}

int ArchiveDirectoryRecordSize(int version)
{
    return version >= 6 ? 32 : 16;
}

int ArchiveScramblesByFileOffset(int version)
{
    return version <= 4;
}

// Names are split into characters by the code page the archive was written under; archives older
// than version 4 carry none and are read as Shift-JIS, like the game's own text.
int ArchiveCharSetOf(int version, uint64_t codePage)
{
    if (version < 4 || (codePage >> 32) != 0) return 0;
    switch ((uint32_t)codePage) {
    case 932: return 1;
    case 949: return 2;
    case 950: return 3;
    case 936: return 4;
    default: return 0;
    }
}

int IsArchiveLeadByte(int charSet, uint8_t byte)
{
    if (charSet >= 2) return byte >= 0x80;
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

static uint8_t RotateLeft(uint8_t b, int count)
{
    return (uint8_t)((b << count) | (b >> (8 - count)));
}

// Every key position has its own twist, so a key string of repeated characters still gives
// twelve different bytes.
static uint8_t TwistKeyByte(uint8_t b, int position)
{
    switch (position) {
    case 0: return (uint8_t)~b;
    case 1: return RotateLeft(b, 4);
    case 2: return b ^ 0x8A;
    case 3: return (uint8_t)~RotateLeft(b, 4);
    case 4: return RotateLeft(b, 3);
    case 5: return (uint8_t)(RotateLeft(b, 1) ^ 0x3C);
    case 6: return (uint8_t)~(b ^ 0x5D);
    case 7: return RotateLeft(b, 6);
    case 8: return (uint8_t)(RotateLeft(b, 4) ^ 0xC3);
    case 9: return (uint8_t)~RotateLeft(b, 2);
    case 10: return b ^ 0x71;
    default: return (uint8_t)(RotateLeft(b, 5) ^ 0xE6);
    }
}

// An empty key string is no key string: the archive is read with the default key.
void DeriveArchiveKey(const char* keyString, ArchiveKey* out)
{
    size_t length = keyString ? strnlen(keyString, ArchiveKeyStringMax) : 0;
    for (int i = 0; i < ArchiveKeyLength; i++) {
        uint8_t b = length ? (uint8_t)keyString[(size_t)i % length] : (uint8_t)ArchiveKeyFillByte;
        out->bytes[i] = TwistKeyByte(b, i);
    }
}

void MakeFallbackArchiveKey(ArchiveKey* out)
{
    memset(out->bytes, ArchiveFallbackKeyByte, sizeof out->bytes);
}

// Every byte read from an archive passes through here: four whole keys (48 bytes, three vectors)
// at a time with the key turned to the first byte's position, the rest byte by byte.
void XorArchiveKey(void* buffer, uint64_t length, const ArchiveKey* key, uint64_t position)
{
    uint8_t* p = (uint8_t*)buffer;
    unsigned k = (unsigned)(position % ArchiveKeyLength);
    if (length >= 48) {
        uint8_t turned[48];
        for (unsigned i = 0; i < 48; i++) turned[i] = key->bytes[(k + i) % ArchiveKeyLength];
        __m128i keys[3];
        for (int i = 0; i < 3; i++) keys[i] = _mm_loadu_si128((const __m128i*)(turned + 16 * i));
        for (; length >= 48; length -= 48, p += 48) {
            for (int i = 0; i < 3; i++) {
                __m128i* at = (__m128i*)(p + 16 * i);
                _mm_storeu_si128(at, _mm_xor_si128(_mm_loadu_si128(at), keys[i]));
            }
        }
    }
    for (unsigned i = 0; i < length; i++) p[i] ^= key->bytes[(k + i) % ArchiveKeyLength];
}

int64_t ReadUnscrambled(FileStream file, void* buffer, uint64_t size, const ArchiveKey* key, uint64_t fileOffset,
    uint64_t position)
{
    if (size > (uint64_t)INT64_MAX || fileOffset > (uint64_t)INT64_MAX) return -1;
    int64_t got = OsFileReadAt(file, buffer, (size_t)size, (int64_t)fileOffset);
    if (got > 0) XorArchiveKey(buffer, (uint64_t)got, key, position);
    return got;
}

// The component is stored as the archive stores upper-case names: single-byte letters upper-cased,
// double-byte characters copied whole, zero-padded to whole 4-byte units.
int BuildNameSearchKey(const char* component, NameSearchKey* out, int charSet, int* consumed)
{
    const uint8_t* p = (const uint8_t*)component;
    size_t n = 0;
    unsigned sum = 0;
    int tooLong = 0;
    while (p[n] && p[n] != '\\' && p[n] != '/') {
        int width = IsArchiveLeadByte(charSet, p[n]) && p[n + 1] ? 2 : 1;
        for (int i = 0; i < width; i++) {
            uint8_t b = p[n];
            if (width == 1 && b >= 'a' && b <= 'z') b = (uint8_t)(b - 'a' + 'A');
            if (n < sizeof out->name - 4) {
                out->name[n] = b;
            } else {
                tooLong = 1;
            }
            sum += b;
            n++;
        }
    }
    if (consumed) *consumed = (int)n;
    if (tooLong) {
        out->length = 0;
        out->checkSum = 0;
        return -1;
    }
    size_t units = (n + 4) / 4;
    memset(out->name + n, 0, units * 4 - n);
    out->length = (uint16_t)units;
    out->checkSum = (uint16_t)sum;
    return 0;
}

uint64_t ReadArchiveField(const uint8_t* p, int width)
{
    uint64_t v = 0;
    for (int i = width - 1; i >= 0; i--) v = (v << 8) | p[i];
    return v;
}

int ParseArchiveHeader(const uint8_t* bytes, size_t size, ArchiveHeader* out)
{
    memset(out, 0, sizeof *out);
    if (size < 4) return -1;
    out->magic = (uint16_t)ReadArchiveField(bytes, 2);
    out->version = (uint16_t)ReadArchiveField(bytes + 2, 2);
    if (out->magic != ArchiveMagic || out->version > ArchiveNewestVersion) return -1;
    if (size < (size_t)ArchiveHeaderSize(out->version)) return -1;
    out->headSize = ReadArchiveField(bytes + 4, 4);
    int w = out->version >= 6 ? 8 : 4;
    const uint8_t* p = bytes + 8;
    out->dataOffset = ReadArchiveField(p, w);
    out->headOffset = ReadArchiveField(p + w, w);
    out->fileTableOffset = ReadArchiveField(p + 2 * w, w);
    out->directoryTableOffset = ReadArchiveField(p + 3 * w, w);
    if (out->version >= 4) out->codePage = ReadArchiveField(p + 4 * w, w);
    return 0;
}
