#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"

static int WritePng(FILE* file, const uint8_t* rgba, int width, int height, int compression)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return -1;
    png_infop info = png_create_info_struct(png);
    uint8_t* volatile row = nullptr;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        free(row);
        return -1;
    }
    png_init_io(png, file);
    if (compression >= 0 && compression <= 9) png_set_compression_level(png, compression);
    png_set_IHDR(png, info, (png_uint_32)width, (png_uint_32)height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    row = (uint8_t*)malloc((size_t)width * 3);
    if (!row) png_error(png, "out of memory");
    for (int y = 0; y < height; y++) {
        const uint8_t* from = rgba + (size_t)y * width * 4;
        for (int x = 0; x < width; x++) {
            row[x * 3] = from[x * 4];
            row[x * 3 + 1] = from[x * 4 + 1];
            row[x * 3 + 2] = from[x * 4 + 2];
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    free(row);
    return 0;
}

int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int compression)
{
    if (!IsKitGraphicsReady() || !path) return -1;
    int width = x2 - x1, height = y2 - y1;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    uint8_t* rgba = (uint8_t*)malloc((size_t)width * height * 4);
    if (!rgba) return -1;
    int result = -1;
    if (ReadImagePixels(GetRenderTarget(), x1, y1, width, height, rgba) == 0) {
        if (FILE* file = OpenGameFile(path, "wb")) {
            result = WritePng(file, rgba, width, height, compression);
            if (fclose(file) != 0) result = -1;
        }
    }
    free(rgba);
    return result;
}
