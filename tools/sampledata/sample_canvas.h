// The painting surface of the generated pictures: straight-alpha pixels (0xAARRGGBB) over full
// transparency, and the few shapes the placeholders are made of: boxes, soft discs, rings, thick
// lines and a 3 x 5 pixel font.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr uint32_t OpaqueAlpha = 0xff000000u;

// A colour 0xRRGGBB with the alpha 0..255 given.
inline uint32_t WithAlpha(uint32_t rgb, int alpha)
{
    return (uint32_t)(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha) << 24 | (rgb & 0xffffff);
}

// The colour times factor, channel by channel, kept within 0..255.
uint32_t ScaleColour(uint32_t rgb, float factor);

// A soft fall-off 0..1 held to a few steps: gradients in steps pack into far smaller pictures and
// still read as glows.
inline float Stepped(float k)
{
    const float steps = 8.0f;
    return (float)(int)(k * steps + 0.5f) / steps;
}

// Width in pixels of a text of length characters at the scale.
inline int TextWidth(int length, int scale)
{
    return length > 0 ? scale * (4 * length - 1) : 0;
}

struct SampleCanvas {
    int width, height;
    std::vector<uint32_t> pixels;
    SampleCanvas(int w, int h) : width(w), height(h), pixels((size_t)w * h, 0) {}
    void Set(int x, int y, uint32_t argb)
    {
        if (x >= 0 && y >= 0 && x < width && y < height) pixels[(size_t)y * width + x] = argb;
    }
    // The colour laid over what is there, by its alpha.
    void Over(int x, int y, uint32_t argb);
    void Fill(int x0, int y0, int w, int h, uint32_t argb);
    // A frame of the given thickness just inside the box.
    void Frame(int x0, int y0, int w, int h, int thickness, uint32_t argb);
    // A filled ellipse laid over. Shapes have hard edges: smoothed rims would double the size of
    // the pictures for little a screenshot shows.
    void Disc(float cx, float cy, float rx, float ry, uint32_t argb);
    // A line with round ends, laid over.
    void Line(float x0, float y0, float x1, float y1, float thickness, uint32_t argb);
    // Text at scale: each font pixel becomes scale x scale pixels.
    void Text(int x, int y, const char* text, int scale, uint32_t argb);
};

std::vector<uint8_t> EncodeCanvasPng(const SampleCanvas& canvas);
