#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/internal.h"

KitDrawState DrawState;

static int ClampByte(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

void ResetDrawState()
{
    DrawState.blendMode = BlendNone;
    DrawState.blendParameter = 255;
    DrawState.tintRed = DrawState.tintGreen = DrawState.tintBlue = 255;
    DrawState.sampling = SamplingNearest;
    DrawState.addressU = DrawState.addressV = AddressClamp;
    DrawState.target = BackBufferTarget;
}

unsigned int MakeColor(int red, int green, int blue)
{
    return (unsigned int)ClampByte(red) << 16 | (unsigned int)ClampByte(green) << 8 | (unsigned int)ClampByte(blue);
}

void SetBlendMode(int mode, int parameter)
{
    switch (mode) {
    case BlendNone:
    case BlendAlpha:
    case BlendAdd:
    case BlendSubtract:
    case BlendMultiply:
    case BlendInvert:
    case BlendAlphaInverted:
    case BlendMultiplyMasked:
        DrawState.blendMode = mode;
        DrawState.blendParameter = ClampByte(parameter);
        break;
    default:
        // A mode the kit does not know leaves the last one in force.
        break;
    }
}

// The sprite program carries the parameter as its colour's alpha, so every weight it feeds the
// blend with is 0 and every mix it makes is the destination's own value: the ambient motes that
// fade in from below zero, drawn at 0 for half their lives, cost nothing. The general form still
// shades them, to be checked against.
int BlendLeavesTargetAlone()
{
    return DrawState.blendMode != BlendNone && DrawState.blendParameter == 0 && !KitTest.wholeSprites;
}

void SetDrawTint(int red, int green, int blue)
{
    DrawState.tintRed = ClampByte(red);
    DrawState.tintGreen = ClampByte(green);
    DrawState.tintBlue = ClampByte(blue);
}

void GetDrawTint(int* red, int* green, int* blue)
{
    *red = DrawState.tintRed;
    *green = DrawState.tintGreen;
    *blue = DrawState.tintBlue;
}

void SetSamplingMode(int mode)
{
    if (mode >= SamplingNearest && mode <= SamplingAnisotropic) DrawState.sampling = mode;
}

int GetSamplingMode()
{
    return DrawState.sampling;
}

void SetClipRect(int x1, int y1, int x2, int y2)
{
    DrawState.clipX1 = x1;
    DrawState.clipY1 = y1;
    DrawState.clipX2 = x2;
    DrawState.clipY2 = y2;
}

void SetTextureAddressing(int uMode, int vMode)
{
    DrawState.addressU = uMode == AddressWrap ? AddressWrap : AddressClamp;
    DrawState.addressV = vMode == AddressWrap ? AddressWrap : AddressClamp;
}
