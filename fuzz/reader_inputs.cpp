/*
 * Checks what the picture decoders and the MQO reader accept. A decoded picture must measure
 * 1..4096 on each side. Every triangle must index existing points and either an existing material
 * or -1. Inputs the readers reject are not failures and return 0.
 */
#include "fuzz/reader_inputs.h"
#include <cstdlib>
#include <cstring>
#include "platform/graphics_internal.h"
#include "platform/model_internal.h"

int RunPictureFuzzInput(const uint8_t* data, size_t size)
{
    DecodedImage picture = {};
    if (DecodeImageMemory(data, size, &picture) != 0) return 0;
    // For example, a successful decode of 4097×1 counts as broken.
    int broken = picture.width <= 0 || picture.height <= 0 || picture.width > 4096 || picture.height > 4096;
    FreeDecodedImage(&picture);
    return broken ? -1 : 0;
}

int RunModelFuzzInput(const uint8_t* data, size_t size)
{
    // The loader hands the reader the file with a terminating NUL.
    char* text = (char*)malloc(size + 1);
    if (!text) return 0;
    if (size) memcpy(text, data, size);
    // The terminator goes just past the copied bytes, so an empty input becomes an empty string.
    text[size] = 0;
    ModelData model;
    int parsed = ParseMqoText(text, size, &model);
    free(text);
    if (parsed != 0) return 0;
    for (const ModelTriangle& t : model.triangles) {
        if (t.material < -1 || t.material >= (int)model.materials.size()) return -1;
        for (int corner : t.corner)
            if (corner < 0 || corner >= (int)model.points.size()) return -1;
    }
    return 0;
}
