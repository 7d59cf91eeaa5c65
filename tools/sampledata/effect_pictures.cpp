/*
 * Draws effect sheets pixel by pixel, mapping each cell to u and v from -1 to 1 and letting the
 * shape decide colour and alpha. Glow, ring, beam, spark and cloud go through Coverage, whose
 * stepped value sets both the lift toward white and the alpha. Band, vignette and streaks are
 * drawn directly in MakeEffectSheetPng. Size shrinks 0.15 per cell over four cells and turn grows
 * 0.3 per cell, so neighbouring cells differ.
 */
#include "tools/sampledata/effect_pictures.h"
#include <algorithm>
#include <cmath>
#include "tools/sampledata/sample_canvas.h"

namespace {

// The sheet's colour lifted toward white, as light looks.
uint32_t Light(uint32_t colour, float heat)
{
    // Heat 0 gives the colour scaled by 1.4 with no white; heat 1 gives white alone.
    return ScaleColour(colour, 1.4f * (1 - heat)) + ScaleColour(0xffffff, heat);
}

// A cell's own coverage at the point (u, v), both -1..1 across the cell.
float Coverage(EffectShape shape, float u, float v, float size, float turn)
{
    // Distance from the cell's centre in units of size, so a smaller size shrinks the shape; d of
    // 1 is its rim.
    float d = std::sqrt(u * u + v * v) / size;
    switch (shape) {
    case EffectGlow: return std::max(0.0f, 1 - d) * std::max(0.0f, 1 - d);
    // Peaks at d 0.75 and falls to zero 0.2 either side: d 0.65 gives 0.5.
    case EffectRing: return std::max(0.0f, 1 - std::fabs(d - 0.75f) / 0.2f);
    case EffectBeam: {
        // Along fades only in the last eighth at each end: at |u| 0.95 it is 0.05 * 8 = 0.4.
        float across = std::max(0.0f, 1 - std::fabs(v) / size), along = std::min(1.0f, (1 - std::fabs(u)) * 8);
        return across * across * along;
    }
    case EffectSpark: {
        float a = std::atan2(v, u) + turn;
        // cos(2a) peaks four times around the circle; the 12th power narrows those peaks into
        // rays.
        float ray = std::pow(std::fabs(std::cos(2 * a)), 12.0f);
        return std::max(0.0f, 1 - d) * (0.25f + 0.75f * ray);
    }
    case EffectCloud: {
        // Puffs across the cell (x, y, radius), a little rounder toward the middle.
        static const float Puffs[][3] = {{-0.5f, 0.15f, 0.4f}, {-0.1f, -0.2f, 0.5f}, {0.4f, 0.0f, 0.45f}, {0.1f, 0.35f, 0.4f}};
        float k = 0;
        for (const auto& puff : Puffs) {
            float r = puff[2] * (0.7f + 0.3f * size);
            k = std::max(k, 1 - std::sqrt((u - puff[0]) * (u - puff[0]) + (v - puff[1]) * (v - puff[1])) / r);
        }
        // Squaring, doubling and capping at 1 makes each puff's core solid.
        return std::min(1.0f, 2 * std::max(0.0f, k) * std::max(0.0f, k));
    }
    case EffectBand:
    case EffectVignette:
    case EffectStreaks: return 1;
    }
    return 0;
}

}   // namespace

std::vector<uint8_t> MakeEffectSheetPng(const SampleSheet& sheet, EffectShape shape)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    // Cells beyond columns * rows would fall outside the canvas, so they are skipped.
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x0 = (cell % sheet.columns) * sheet.cellWidth;
        int y0 = (cell / sheet.columns) * sheet.cellHeight;
        // Cell 0 has size 1, cell 3 has 0.55, and cell 4 starts over at 1.
        float size = 1.0f - 0.15f * (float)(cell % 4), turn = 0.3f * (float)cell;
        for (int y = 0; y < sheet.cellHeight; y++)
            for (int x = 0; x < sheet.cellWidth; x++) {
                float u = 2 * ((float)x + 0.5f) / (float)sheet.cellWidth - 1;
                float v = 2 * ((float)y + 0.5f) / (float)sheet.cellHeight - 1;
                // Beams run along the longer side of their cell.
                if (shape == EffectBeam && sheet.cellHeight > sheet.cellWidth) std::swap(u, v);
                uint32_t pixel;
                if (shape == EffectBand) {
                    float fade = Stepped(1 - ((float)y + 0.5f) / (float)sheet.cellHeight);
                    pixel = WithAlpha(ScaleColour(0xffffff, fade), 255);
                } else if (shape == EffectStreaks) {
                    // Lines a sixth of the cell apart, each cell a step further along.
                    float along = (float)x + 0.5f * (float)y + (float)(cell * sheet.cellWidth) / 48.0f;
                    float phase = std::fmod(along, (float)sheet.cellWidth / 6.0f) / ((float)sheet.cellWidth / 6.0f);
                    // Only the first fifth of each period is drawn; other pixels are left unset.
                    if (phase > 0.2f) continue;
                    pixel = WithAlpha(Light(sheet.colour, 0.5f), 200);
                } else if (shape == EffectVignette) {
                    // Edge is 0 up to 0.6 of the half-width and reaches 1 at the border; alpha is
                    // 200 times edge squared.
                    float edge = Stepped(std::clamp((std::max(std::fabs(u), std::fabs(v)) - 0.6f) / 0.4f, 0.0f, 1.0f));
                    pixel = WithAlpha(ScaleColour(sheet.colour, 0.8f), (int)(200 * edge * edge));
                } else {
                    float k = Stepped(Coverage(shape, u, v, size, turn));
                    if (k <= 0) continue;
                    // Alpha saturates at k near 0.77, while whitening continues up to k of 1.
                    pixel = WithAlpha(Light(sheet.colour, 0.6f * k), (int)(255 * std::min(1.0f, 1.3f * k)));
                }
                canvas.Set(x0 + x, y0 + y, pixel);
            }
    }
    return EncodeCanvasPng(canvas);
}
