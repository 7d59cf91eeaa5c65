/*
 * Decodes a Targa picture, plain or run-length coded, colour-mapped, true-colour or grey, into
 * RGBA rows stored top first. DecodeTga validates the header fields, reads an optional colour map
 * through TgaPixel, and checks that the bytes can hold the declared pixels before allocating. It
 * then reads pixels or packets in file order and places each one by the origin bits of the
 * descriptor.
 */
#include <cstring>
#include "platform/decode_bytes.h"
#include "platform/graphics_internal.h"

// Targa has no magic number, so its header is checked field by field, and the pixel data must be
// all there: a file of another kind is refused instead of being read as noise.
enum {
    TgaHeader = 18,
    TgaColorMapped = 1, TgaTrueColor = 2, TgaGray = 3,
    TgaRunLength = 8,
    TgaTopOrigin = 0x20, TgaRightOrigin = 0x10,
};

// Turns one stored pixel of 1 to 4 bytes into RGBA: grey, 5-5-5 with an optional top alpha bit, or
// blue-green-red with alpha in a fourth byte when the descriptor declares alpha bits.
static void TgaPixel(const uint8_t* p, int bytes, int alphaBits, uint8_t* dest)
{
    switch (bytes) {
    case 1:
        dest[0] = dest[1] = dest[2] = p[0];
        dest[3] = 255;
        break;
    case 2: {
        uint32_t v = ReadLe16(p);
        dest[0] = (uint8_t)(((v >> 10) & 31) * 255 / 31);
        dest[1] = (uint8_t)(((v >> 5) & 31) * 255 / 31);
        dest[2] = (uint8_t)((v & 31) * 255 / 31);
        dest[3] = alphaBits ? ((v & 0x8000) ? 255 : 0) : 255;
        break;
    }
    default:
        dest[0] = p[2];
        dest[1] = p[1];
        dest[2] = p[0];
        dest[3] = bytes == 4 && alphaBits ? p[3] : 255;
        break;
    }
}

int DecodeTga(const uint8_t* data, size_t size, DecodedImage* out)
{
    if (size < TgaHeader) return -1;
    int idLength = data[0], mapType = data[1], type = data[2];
    uint32_t mapFirst = ReadLe16(data + 3), mapLength = ReadLe16(data + 5);
    int mapBits = data[7];
    int width = (int)ReadLe16(data + 12), height = (int)ReadLe16(data + 14);
    int bits = data[16], descriptor = data[17];
    int baseType = type & ~TgaRunLength;
    // Only map types 0 and 1 pass, and only types 1, 2 and 3 with or without the run-length flag
    // 8.
    if (mapType > 1 || (type != baseType && type != (baseType | TgaRunLength))) return -1;
    if (baseType != TgaColorMapped && baseType != TgaTrueColor && baseType != TgaGray) return -1;
    if ((baseType == TgaColorMapped) != (mapType == 1)) return -1;
    // The top two descriptor bits must be clear; only the low four (alpha bits) and the two origin
    // bits are used.
    if (width == 0 || height == 0 || (descriptor & 0xc0)) return -1;
    if (baseType == TgaColorMapped && bits != 8) return -1;
    if (baseType == TgaGray && bits != 8) return -1;
    if (baseType == TgaTrueColor && bits != 15 && bits != 16 && bits != 24 && bits != 32) return -1;
    int alphaBits = descriptor & 15;

    size_t at = TgaHeader + idLength;
    uint8_t palette[256][4] = {};
    if (mapType == 1) {
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32) return -1;
        // Palette slots mapFirst through mapFirst + mapLength - 1 must fit the 256-entry table.
        if (mapFirst + mapLength > 256 || mapLength == 0) return -1;
        int entryBytes = (mapBits + 7) / 8;
        if (at + (size_t)mapLength * entryBytes > size) return -1;
        for (uint32_t i = 0; i < mapLength; i++)
            TgaPixel(data + at + i * entryBytes, entryBytes, alphaBits, palette[mapFirst + i]);
        at += (size_t)mapLength * entryBytes;
    }
    int pixelBytes = (bits + 7) / 8;
    size_t count = (size_t)width * height;
    if (!(type & TgaRunLength) && at + count * pixelBytes > size) return RefusePicture(DeclaredSizeTooLarge);
    // A run-length packet is one byte and one pixel for at most 128 pixels.
    if ((type & TgaRunLength) && (size - at) / (1 + (size_t)pixelBytes) < (count + 127) / 128)
        return RefusePicture(DeclaredSizeTooLarge);
    if (AllocateDecodedPicture(width, height, out) != 0) return -1;

    // Pixels arrive in file order; they are placed by the origin bits afterwards.
    size_t done = 0;
    while (done < count) {
        size_t run = 1;
        int repeat = 0;
        if (type & TgaRunLength) {
            if (at >= size) return -1;
            // The low seven bits give the run length minus one (1 to 128 pixels); the high bit
            // marks a single pixel repeated rather than raw pixels following.
            run = (size_t)(data[at] & 0x7f) + 1;
            repeat = data[at] & 0x80;
            at++;
            if (run > count - done) return -1;
        }
        for (size_t i = 0; i < run; i++) {
            // A repeated run reuses the single pixel at at, so only its first use needs the bounds
            // check; at moves past it once the run ends.
            if ((!repeat || i == 0) && at + pixelBytes > size) return -1;
            size_t x = (done + i) % width, y = (done + i) / width;
            if (descriptor & TgaRightOrigin) x = width - 1 - x;
            // Without the top-origin bit, rows are stored bottom first and are flipped here.
            if (!(descriptor & TgaTopOrigin)) y = height - 1 - y;
            uint8_t* dest = out->pixels + (y * width + x) * 4;
            const uint8_t* p = data + at;
            if (baseType == TgaColorMapped) {
                if (p[0] < mapFirst || p[0] >= mapFirst + mapLength) return -1;
                memcpy(dest, palette[p[0]], 4);
            } else {
                TgaPixel(p, pixelBytes, alphaBits, dest);
            }
            if (!repeat) at += pixelBytes;
        }
        if (repeat) at += pixelBytes;
        done += run;
    }
    return 0;
}
