#include "platform/decode_bytes.h"
#include "platform/graphics_internal.h"

// The kit's raw form: "BGRA", a channel code (one or two bytes per channel; of two, the high byte
// counts), width, height, then rows top first of B, G, R, A.
enum { RawHeader = 16, RawEightBit = 0x08080808, RawSixteenBit = 0x10101010 };

int DecodeRawBgra(const uint8_t* data, size_t size, DecodedImage* out)
{
    if (size < RawHeader || data[0] != 'B' || data[1] != 'G' || data[2] != 'R' || data[3] != 'A') return -1;
    uint32_t code = ReadLe32(data + 4);
    if (code != RawEightBit && code != RawSixteenBit) return -1;
    int channelBytes = code == RawEightBit ? 1 : 2;
    uint32_t width = ReadLe32(data + 8), height = ReadLe32(data + 12);
    if (width == 0 || height == 0 || width > 0x7fffffff || height > 0x7fffffff) return -1;
    uint64_t need = (uint64_t)width * height * 4 * channelBytes;
    if (need > size - RawHeader) return RefusePicture(DeclaredSizeTooLarge);
    if (AllocateDecodedPicture((int)width, (int)height, out) != 0) return -1;
    const uint8_t* p = data + RawHeader + (channelBytes - 1);   // the high byte of each channel
    uint8_t* dest = out->pixels;
    size_t count = (size_t)width * height;
    for (size_t i = 0; i < count; i++, dest += 4, p += 4 * channelBytes) {
        dest[0] = p[2 * channelBytes];
        dest[1] = p[1 * channelBytes];
        dest[2] = p[0];
        dest[3] = p[3 * channelBytes];
    }
    return 0;
}
