/*
 * Decodes the first surface of a DirectDraw file into RGBA rows. DecodeDds reads the 128-byte
 * header and sends DXT1, DXT3 and DXT5 files to DecodeCompressedDds, which walks the 4 x 4 blocks
 * and fills each through DecodeColorBlock and, outside DXT1, DecodeAlphaBlock. Other files must be
 * RGB or luminance described by bit masks, whose packed pixels are widened through
 * ExpandMaskedChannel. The data is checked against the declared size before AllocateDecodedPicture
 * is called.
 */
#include <cstring>
#include "platform/decode_bytes.h"
#include "platform/graphics_internal.h"

// DirectDraw surfaces: the first level of an uncompressed surface described by bit masks, or of
// a DXT1, DXT3 or DXT5 compressed one.
enum {
    // The header is the four-byte magic followed by a 124-byte structure whose pixel format sits
    // at offset 76.
    DdsHeader = 128,
    DdsFourCC = 0x4, DdsRgb = 0x40, DdsAlphaPixels = 0x1, DdsLuminance = 0x20000,
};

// Packs four characters the way a little-endian read of the file sees them, so FourCC("DXT1")
// equals ReadLe32 of those bytes.
static uint32_t FourCC(const char* code)
{
    return (uint32_t)code[0] | (uint32_t)code[1] << 8 | (uint32_t)code[2] << 16 | (uint32_t)code[3] << 24;
}

static void Color565(uint32_t v, uint8_t* rgb)
{
    // Widens each field to 0..255: red and blue have 5 bits (31 becomes 255), green has 6 (63
    // becomes 255).
    rgb[0] = (uint8_t)(((v >> 11) & 31) * 255 / 31);
    rgb[1] = (uint8_t)(((v >> 5) & 63) * 255 / 63);
    rgb[2] = (uint8_t)((v & 31) * 255 / 31);
}

// One 4 x 4 block of colour: two end colours and 2-bit indices; DXT1 alone knows a transparent
// fourth colour when the first end colour is not above the second.
static void DecodeColorBlock(const uint8_t* block, int dxt1, uint8_t pixels[16][4])
{
    uint32_t c0 = ReadLe16(block), c1 = ReadLe16(block + 2);
    uint8_t colors[4][4];
    Color565(c0, colors[0]);
    Color565(c1, colors[1]);
    colors[0][3] = colors[1][3] = colors[2][3] = colors[3][3] = 255;
    for (int k = 0; k < 3; k++) {
        // A first end colour above the second, or any DXT3 or DXT5 block, gives two-thirds and
        // one-third mixes; otherwise the third colour is the midpoint and the fourth black, made
        // transparent below.
        if (c0 > c1 || !dxt1) {
            colors[2][k] = (uint8_t)((2 * colors[0][k] + colors[1][k]) / 3);
            colors[3][k] = (uint8_t)((colors[0][k] + 2 * colors[1][k]) / 3);
        } else {
            colors[2][k] = (uint8_t)((colors[0][k] + colors[1][k]) / 2);
            colors[3][k] = 0;
        }
    }
    if (dxt1 && c0 <= c1) colors[3][3] = 0;
    uint32_t indices = ReadLe32(block + 4);
    // Pixel i, in rows of four from the top left, takes bits 2i and 2i + 1 of the index word.
    for (int i = 0; i < 16; i++) memcpy(pixels[i], colors[(indices >> (2 * i)) & 3], 4);
}

static void DecodeAlphaBlock(const uint8_t* block, int interpolated, uint8_t pixels[16][4])
{
    if (!interpolated) {
        // DXT3 alpha holds four bits per pixel, low nibble first; multiplying by 17 maps 15 to
        // 255.
        for (int i = 0; i < 16; i++) pixels[i][3] = (uint8_t)(((block[i / 2] >> (4 * (i & 1))) & 15) * 17);
        return;
    }
    uint8_t a[8];
    a[0] = block[0];
    a[1] = block[1];
    // With a0 > a1, six values are interpolated in sevenths (a0 = 200, a1 = 60 gives a[2] = (6 *
    // 200 + 60) / 7 = 180); otherwise four in fifths, with a[6] and a[7] fixed at 0 and 255.
    for (int k = 1; k < 7; k++) {
        if (a[0] > a[1])
            a[k + 1] = (uint8_t)(((7 - k) * a[0] + k * a[1]) / 7);
        else if (k < 5)
            a[k + 1] = (uint8_t)(((5 - k) * a[0] + k * a[1]) / 5);
    }
    if (a[0] <= a[1]) {
        a[6] = 0;
        a[7] = 255;
    }
    uint64_t bits = 0;
    // The six index bytes form one 48-bit number holding a 3-bit table entry per pixel.
    for (int i = 0; i < 6; i++) bits |= (uint64_t)block[2 + i] << (8 * i);
    for (int i = 0; i < 16; i++) pixels[i][3] = a[(bits >> (3 * i)) & 7];
}

static int DecodeCompressedDds(const uint8_t* data, size_t size, int width, int height, int kind,
                               DecodedImage* out)
{
    int blockBytes = kind == 1 ? 8 : 16;
    uint64_t blocksX = ((uint64_t)width + 3) / 4, blocksY = ((uint64_t)height + 3) / 4;
    // Blocks cover the picture rounded up, so a 5 x 3 picture needs 2 x 1 blocks. The caller has
    // already ensured size is at least DdsHeader.
    if (blocksX * blocksY * blockBytes > size - DdsHeader) return RefusePicture(DeclaredSizeTooLarge);
    if (AllocateDecodedPicture(width, height, out) != 0) return -1;
    const uint8_t* block = data + DdsHeader;
    for (uint64_t by = 0; by < blocksY; by++) {
        for (uint64_t bx = 0; bx < blocksX; bx++, block += blockBytes) {
            uint8_t pixels[16][4];
            // In DXT3 and DXT5 blocks the eight alpha bytes come first and the colour block
            // follows at offset 8.
            DecodeColorBlock(block + (kind == 1 ? 0 : 8), kind == 1, pixels);
            if (kind != 1) DecodeAlphaBlock(block, kind == 5, pixels);
            for (int i = 0; i < 16; i++) {
                uint64_t x = bx * 4 + i % 4, y = by * 4 + i / 4;
                // Pixels of edge blocks that fall past the width or height are dropped.
                if (x < (uint64_t)width && y < (uint64_t)height) memcpy(out->pixels + (y * width + x) * 4, pixels[i], 4);
            }
        }
    }
    return 0;
}

int DecodeDds(const uint8_t* data, size_t size, DecodedImage* out)
{
    if (size < DdsHeader || memcmp(data, "DDS ", 4) != 0 || ReadLe32(data + 4) != 124) return -1;
    uint32_t height = ReadLe32(data + 12), width = ReadLe32(data + 16);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return -1;
    const uint8_t* format = data + 76;
    uint32_t flags = ReadLe32(format + 4);
    if (flags & DdsFourCC) {
        uint32_t code = ReadLe32(format + 8);
        int kind = code == FourCC("DXT1") ? 1 : code == FourCC("DXT3") ? 3 : code == FourCC("DXT5") ? 5 : 0;
        if (!kind) return -1;
        return DecodeCompressedDds(data, size, (int)width, (int)height, kind, out);
    }
    if (!(flags & (DdsRgb | DdsLuminance))) return -1;
    uint32_t bits = ReadLe32(format + 12);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) return -1;
    uint32_t redMask = ReadLe32(format + 16), greenMask = ReadLe32(format + 20);
    uint32_t blueMask = ReadLe32(format + 24), alphaMask = (flags & DdsAlphaPixels) ? ReadLe32(format + 28) : 0;
    uint32_t pixelBytes = bits / 8;
    if ((uint64_t)width * height * pixelBytes > size - DdsHeader) return RefusePicture(DeclaredSizeTooLarge);
    if (AllocateDecodedPicture((int)width, (int)height, out) != 0) return -1;
    const uint8_t* p = data + DdsHeader;
    size_t count = (size_t)width * height;
    for (size_t i = 0; i < count; i++, p += pixelBytes) {
        uint32_t v = 0;
        for (uint32_t k = 0; k < pixelBytes; k++) v |= (uint32_t)p[k] << (8 * k);
        uint8_t* dest = out->pixels + i * 4;
        if (flags & DdsLuminance) {
            // Luminance files store one grey value, picked out with the red mask and copied into
            // all three colour channels.
            dest[0] = dest[1] = dest[2] = ExpandMaskedChannel(v, redMask);
        } else {
            dest[0] = ExpandMaskedChannel(v, redMask);
            dest[1] = ExpandMaskedChannel(v, greenMask);
            dest[2] = ExpandMaskedChannel(v, blueMask);
        }
        dest[3] = alphaMask ? ExpandMaskedChannel(v, alphaMask) : 255;
    }
    return 0;
}
