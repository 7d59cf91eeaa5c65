#include "platform/graphics_internal.h"

// A picture stored in fewer channels costs the software rasteriser fewer bytes to clear, copy and
// keep: the font pictures are one colour over coverage, four times smaller as a single channel.
// The sampler's swizzle gives the shader back the very RGBA of the picture.

// Each colour channel read from the swizzle: the stored channel of the form, or a constant.
static GLint ConstantChannel(uint8_t value)
{
    return value ? GL_ONE : GL_ZERO;
}

// The form every texel fits, from the most compact: one colour of full or no channels over an
// alpha of its own; a grey without alpha; a grey over alpha; the four channels as decoded.
void FindTexelForm(const uint8_t* rgba, size_t count, TexelForm* out)
{
    *out = TexelForm{4, {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA}};
    if (count == 0) return;
    const uint8_t r = rgba[0], g = rgba[1], b = rgba[2];
    bool oneColour = (r == 0 || r == 255) && (g == 0 || g == 255) && (b == 0 || b == 255);
    bool grey = true, opaque = true;
    for (size_t i = 0; i < count && (oneColour || grey); i++) {
        const uint8_t* p = rgba + i * 4;
        oneColour = oneColour && p[0] == r && p[1] == g && p[2] == b;
        grey = grey && p[0] == p[1] && p[1] == p[2];
        opaque = opaque && p[3] == 255;
    }
    if (oneColour)
        *out = TexelForm{1, {ConstantChannel(r), ConstantChannel(g), ConstantChannel(b), GL_RED}};
    else if (grey && opaque)
        *out = TexelForm{1, {GL_RED, GL_RED, GL_RED, GL_ONE}};
    else if (grey)
        *out = TexelForm{2, {GL_RED, GL_RED, GL_RED, GL_GREEN}};
}

// The stored channel of each texel: alpha for one colour, the grey and its alpha for greys.
void PackTexels(const uint8_t* rgba, size_t count, const TexelForm& form, uint8_t* out)
{
    int alphaOnly = form.swizzle[3] == GL_RED;
    for (size_t i = 0; i < count; i++) {
        const uint8_t* p = rgba + i * 4;
        if (form.channels == 2) {
            out[i * 2] = p[0];
            out[i * 2 + 1] = p[3];
        } else {
            out[i] = alphaOnly ? p[3] : p[0];
        }
    }
}

static uint8_t SwizzledChannel(GLint source, const uint8_t* stored)
{
    switch (source) {
    case GL_ZERO: return 0;
    case GL_ONE: return 255;
    case GL_GREEN: return stored[1];
    default: return stored[0];
    }
}

// What the sampler shows of each stored texel, as RGBA.
void WidenTexels(const uint8_t* stored, size_t count, const TexelForm& form, uint8_t* rgba)
{
    for (size_t i = 0; i < count; i++)
        for (int c = 0; c < 4; c++) rgba[i * 4 + c] = SwizzledChannel(form.swizzle[c], stored + i * form.channels);
}
