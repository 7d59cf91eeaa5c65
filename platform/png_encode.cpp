/*
 * Encodes an RGBA picture into a PNG held in memory. libpng's writer is pointed at AppendPngBytes,
 * which grows one malloc'd buffer as the compressed bytes arrive, and EncodePngImage hands that
 * buffer to the caller. A libpng error longjmps back to the setjmp, where the library's structures
 * and the buffer are freed.
 */
#include "platform/png_encode.h"
#include <png.h>
#include <cstdlib>
#include <cstring>

struct PngBuffer {
    unsigned char* data;
    size_t size;
    size_t capacity;
    bool failed;
};

static void AppendPngBytes(png_structp png, png_bytep bytes, png_size_t length)
{
    PngBuffer* buffer = (PngBuffer*)png_get_io_ptr(png);
    if (buffer->failed) return;
    // Capacity starts at 4096 and doubles until the pending bytes fit. For example, 3000 bytes
    // held plus 2000 more grows 4096 to 8192.
    if (buffer->size + length > buffer->capacity) {
        size_t capacity = buffer->capacity ? buffer->capacity : 4096;
        while (capacity < buffer->size + length) capacity *= 2;
        unsigned char* grown = (unsigned char*)realloc(buffer->data, capacity);
        // A failed realloc leaves the old buffer in place and sets failed. Later writes are then
        // dropped, and EncodePngImage frees the buffer and returns null.
        if (!grown) {
            buffer->failed = true;
            return;
        }
        buffer->data = grown;
        buffer->capacity = capacity;
    }
    memcpy(buffer->data + buffer->size, bytes, length);
    buffer->size += length;
}

static void FlushNothing(png_structp)
{
}

unsigned char* EncodePngImage(const unsigned char* rgba, int width, int height, int compression, size_t* size)
{
    if (!rgba || width <= 0 || height <= 0 || width > 65536 || height > 65536) return nullptr;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return nullptr;
    png_infop info = png_create_info_struct(png);
    PngBuffer buffer = {nullptr, 0, 0, false};
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(buffer.data);
        return nullptr;
    }
    png_set_write_fn(png, &buffer, AppendPngBytes, FlushNothing);
    if (compression >= 0 && compression <= 9) png_set_compression_level(png, compression);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows sit width * 4 bytes apart with no padding. The size_t cast on y keeps the offset from
    // overflowing int at sizes up to 65536 x 65536.
    for (int y = 0; y < height; y++) png_write_row(png, (png_const_bytep)(rgba + (size_t)y * width * 4));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    if (buffer.failed) {
        free(buffer.data);
        return nullptr;
    }
    *size = buffer.size;
    return buffer.data;
}
