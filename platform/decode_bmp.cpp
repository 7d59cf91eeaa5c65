/*
 * Decodes a Windows bitmap in memory into RGBA rows stored top first. DecodeBmp checks the file
 * and info headers, takes channel masks or a palette by depth and compression, and checks that
 * every declared row lies within the bytes before AllocateDecodedPicture is called. It then
 * converts each row, turning blue-green-red into red-green-blue-alpha and flipping bottom-up files
 * as it writes.
 */
#include <cstring>
#include "platform/decode_bytes.h"
#include "platform/graphics_internal.h"

// Windows bitmaps: 1, 4, 8 bits with a palette, 16 bits (555 or masks), 24 and 32 bits; bottom-up
// or top-down; uncompressed or with bit-field masks. Compressed (RLE) bitmaps are refused.
enum { BmpFileHeader = 14, BmpRgb = 0, BmpBitFields = 3, BmpAlphaBitFields = 6 };

int DecodeBmp(const uint8_t* data, size_t size, DecodedImage* out)
{
    // The 14-byte file header and a 40-byte info header must both be present, so the fixed-offset
    // reads below stay in range and size - BmpFileHeader cannot wrap.
    if (size < BmpFileHeader + 40 || data[0] != 'B' || data[1] != 'M') return -1;
    uint32_t pixelOffset = ReadLe32(data + 10);
    uint32_t infoSize = ReadLe32(data + 14);
    if (infoSize < 40 || infoSize > size - BmpFileHeader) return -1;
    const uint8_t* info = data + BmpFileHeader;
    int32_t width = (int32_t)ReadLe32(info + 4);
    int32_t rawHeight = (int32_t)ReadLe32(info + 8);
    int bits = (int)ReadLe16(info + 14);
    uint32_t compression = ReadLe32(info + 16);
    uint32_t paletteCount = ReadLe32(info + 32);
    // A negative height marks a top-down file; INT32_MIN is refused because its negation does not
    // fit an int32_t.
    if (width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN) return -1;
    int topDown = rawHeight < 0;
    int height = topDown ? -rawHeight : rawHeight;
    if (compression != BmpRgb && compression != BmpBitFields && compression != BmpAlphaBitFields) return -1;

    uint32_t red = 0, green = 0, blue = 0, alpha = 0;
    if (compression != BmpRgb) {
        if (bits != 16 && bits != 32) return -1;
        // The masks follow a 40-byte header, or sit inside a larger one at the same place.
        size_t maskAt = BmpFileHeader + 40;
        // An info header of at least 56 bytes has room for the alpha mask in the same place, so
        // four masks are read then.
        int maskCount = (compression == BmpAlphaBitFields || infoSize >= 56) ? 4 : 3;
        if (size < maskAt + 4 * maskCount) return -1;
        red = ReadLe32(data + maskAt);
        green = ReadLe32(data + maskAt + 4);
        blue = ReadLe32(data + maskAt + 8);
        alpha = maskCount == 4 ? ReadLe32(data + maskAt + 12) : 0;
    } else if (bits == 16) {
        // Plain 16-bit pixels are 5-5-5 with the top bit unused: the red mask 0x7c00 gives
        // ExpandMaskedChannel a shift of 10 and 5 bits, so 31 becomes 255.
        red = 0x7c00;
        green = 0x03e0;
        blue = 0x001f;
    } else if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
        return -1;
    }

    uint8_t palette[256][4] = {};
    if (bits <= 8) {
        // A count of zero means the full palette for the depth (2, 16 or 256 entries); entries
        // past the count stay zeroed and read as transparent black.
        uint32_t count = paletteCount ? paletteCount : 1u << bits;
        if (count > (1u << bits)) return -1;
        size_t at = BmpFileHeader + infoSize;
        if (at + (size_t)count * 4 > size) return -1;
        for (uint32_t i = 0; i < count; i++) {
            palette[i][0] = data[at + i * 4 + 2];
            palette[i][1] = data[at + i * 4 + 1];
            palette[i][2] = data[at + i * 4 + 0];
            palette[i][3] = 255;
        }
    }

    // Rows are padded to whole 4-byte words: a width of 10 at 24 bits gives (240 + 31) / 32 = 8
    // words, a stride of 32 bytes.
    uint64_t stride = (((uint64_t)width * bits + 31) / 32) * 4;
    // Testing pixelOffset first keeps size - pixelOffset from wrapping.
    if (pixelOffset > size || stride * (uint64_t)height > size - pixelOffset)
        return RefusePicture(DeclaredSizeTooLarge);
    if (AllocateDecodedPicture(width, height, out) != 0) return -1;

    // A plain 32-bit bitmap carries alpha only when some pixel sets it; otherwise it is opaque.
    int plain32Alpha = 0;
    if (bits == 32 && compression == BmpRgb) {
        for (int y = 0; y < height && !plain32Alpha; y++) {
            const uint8_t* row = data + pixelOffset + stride * y;
            for (int x = 0; x < width; x++)
                if (row[x * 4 + 3]) {
                    plain32Alpha = 1;
                    break;
                }
        }
    }

    for (int y = 0; y < height; y++) {
        const uint8_t* row = data + pixelOffset + stride * (uint64_t)y;
        int destY = topDown ? y : height - 1 - y;
        uint8_t* dest = out->pixels + (size_t)destY * width * 4;
        for (int x = 0; x < width; x++, dest += 4) {
            if (bits <= 8) {
                // Packed pixels start at the high bits: at 4 bits, x = 3 reads the low nibble of
                // row[1] (perByte 2, shift 0); at 1 bit, x = 0 reads bit 7 of row[0].
                int perByte = 8 / bits;
                int byte = row[x / perByte];
                int shift = (perByte - 1 - x % perByte) * bits;
                int index = (byte >> shift) & ((1 << bits) - 1);
                memcpy(dest, palette[index], 4);
            } else if (bits == 24 || (bits == 32 && compression == BmpRgb)) {
                const uint8_t* p = row + x * (bits / 8);
                dest[0] = p[2];
                dest[1] = p[1];
                dest[2] = p[0];
                dest[3] = bits == 32 && plain32Alpha ? p[3] : 255;
            } else {
                uint32_t value = bits == 16 ? ReadLe16(row + x * 2) : ReadLe32(row + x * 4);
                dest[0] = ExpandMaskedChannel(value, red);
                dest[1] = ExpandMaskedChannel(value, green);
                dest[2] = ExpandMaskedChannel(value, blue);
                dest[3] = alpha ? ExpandMaskedChannel(value, alpha) : 255;
            }
        }
    }
    return 0;
}
