// The vertex of the textured shapes: opaque white, so the picture shows under the caller's tint.
#pragma once
#include "platform/graphics.h"

inline KitVertex2D WhiteVertex(float x, float y, float u, float v)
{
    KitVertex2D p;
    p.x = x;
    p.y = y;
    p.r = p.g = p.b = p.a = 255;
    p.u = u;
    p.v = v;
    return p;
}
