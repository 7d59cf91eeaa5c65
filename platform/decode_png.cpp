#include <png.h>
#include <cstring>
#include "platform/graphics_internal.h"

// The header read, and the size checked against what the bytes can hold: 0, or -1 with nothing
// left to free.
static int BeginPng(const uint8_t* data, size_t size, png_image* image)
{
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return -1;
    memset(image, 0, sizeof *image);
    image->version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(image, data, size)) return -1;
    image->format = PNG_FORMAT_RGBA;
    // Deflate packs at most 1032 bytes into one, and every row holds its filter byte and at least
    // one bit per pixel.
    if ((uint64_t)size * 1032 < (uint64_t)image->height * (1 + ((uint64_t)image->width + 7) / 8)) {
        png_image_free(image);
        return RefusePicture(DeclaredSizeTooLarge);
    }
    if (image->width > 0x7fffffff || image->height > 0x7fffffff) {
        png_image_free(image);
        return -1;
    }
    return 0;
}

int PeekPngSize(const uint8_t* data, size_t size, int* width, int* height)
{
    png_image image;
    if (BeginPng(data, size, &image) != 0) return -1;
    *width = (int)image.width;
    *height = (int)image.height;
    png_image_free(&image);
    return 0;
}

int DecodePng(const uint8_t* data, size_t size, DecodedImage* out)
{
    png_image image;
    if (BeginPng(data, size, &image) != 0) return -1;
    if (AllocateDecodedPicture((int)image.width, (int)image.height, out) != 0) {
        png_image_free(&image);
        return -1;
    }
    if (!png_image_finish_read(&image, nullptr, out->pixels, 0, nullptr)) {
        png_image_free(&image);
        return -1;
    }
    return 0;
}
