#include <cstdio>
#include <cstdlib>
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/png_encode.h"

int SaveScreenPng(int x1, int y1, int x2, int y2, const char* path, int compression)
{
    if (!IsKitGraphicsReady() || !path) return -1;
    int width = x2 - x1, height = y2 - y1;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return -1;
    uint8_t* rgba = (uint8_t*)malloc((size_t)width * height * 4);
    if (!rgba) return -1;
    int result = -1;
    size_t size = 0;
    unsigned char* png = nullptr;
    if (ReadImagePixels(GetRenderTarget(), x1, y1, width, height, rgba) == 0)
        png = EncodePngImage(rgba, width, height, compression, &size);
    if (png) result = WriteWholeGameFile(path, png, size);
    free(png);
    free(rgba);
    return result;
}
