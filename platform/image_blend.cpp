#include <cstdarg>
#include "platform/image_effects.h"
#include "platform/image_pass.h"

static int BlendMode(int type, va_list arguments, PassSettings* s)
{
    switch (type) {
    case ImageBlendNormal:
        s->mode = PassBlendMix;
        return 0;
    case ImageBlendChannelSelect:
        s->mode = PassChannelSelect;
        for (int i = 0; i < 4; i++) {
            s->select[i] = va_arg(arguments, int);
            if (s->select[i] < 0 || s->select[i] > 7) return -1;
        }
        return 0;
    case ImageBlendOverlay:
        s->mode = PassOverlay;
        return 0;
    case ImageBlendSoftLight:
        s->mode = PassSoftLight;
        return 0;
    default:
        return -1;
    }
}

int BlendImages(int first, int second, int ratio, int type, ...)
{
    PassRect a, b;
    if (ImagePassRect(first, &a) != 0 || ImagePassRect(second, &b) != 0) return -1;
    PassSettings settings = {};
    va_list arguments;
    va_start(arguments, type);
    int known = BlendMode(type, arguments, &settings);
    va_end(arguments);
    if (known != 0) return -1;
    settings.param1[3] = (float)(ratio < 0 ? 0 : ratio > 255 ? 255 : ratio) / 255;
    // The first image is both an input and the output: the pass reads a copy of it, unless each
    // pixel may read itself. The second may share its texture too, in which case it is read from
    // a copy of its own.
    PassRect copy = a;
    if (!PassReadsInPlace(settings.mode, &a, &a)) {
        if (PassScratch(a.width, a.height, 0, &copy) != 0) return -1;
        CopyPassRect(&a, &copy);
    }
    PassRect other = b;
    if (b.texture == a.texture) {
        if (PassScratch(b.width, b.height, 2, &other) != 0) return -1;
        CopyPassRect(&b, &other);
    }
    return RunImagePass(&settings, &copy, &other, &a);
}
