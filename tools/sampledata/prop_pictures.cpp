/*
 * Paints the trap and balloon sheets on a transparent SampleCanvas and encodes them as PNG.
 * MakePropSheetPng gives each cell a box and a shut fraction from 0 to 1 by its index, and the
 * drawer for the shape scales its parts to the box and uses the fraction to change the picture
 * from cell to cell.
 */
#include "tools/sampledata/prop_pictures.h"
#include <algorithm>
#include <cmath>
#include "tools/sampledata/sample_canvas.h"

namespace {

constexpr float JawsOpenRadians = 1.1f;   // each jaw's lean from upright at cell 0

struct Cell {
    float x, y, w, h;   // its box
    float shut;         // 0 at the first cell, 1 at the last
};

void DrawJaws(SampleCanvas& canvas, const Cell& c, uint32_t metal)
{
    // The jaws hinge at the cell's centre, 80% of the way down, on a base bar across the middle
    // 70% of the width; each jaw reaches 45% of the cell's height.
    float baseY = c.y + c.h * 0.8f, cx = c.x + c.w / 2, reach = c.h * 0.45f;
    canvas.Fill((int)(c.x + c.w * 0.15f), (int)baseY, (int)(c.w * 0.7f), std::max(2, (int)(c.h / 16)), WithAlpha(metal, 255));
    for (int side : {-1, 1}) {
        // At shut 0 the left jaw leans -1.1 rad and the right one +1.1 rad. At shut 1 both lean 0
        // and stand upright over the hinge, because sine gives the sideways reach and cosine the
        // height.
        float lean = JawsOpenRadians * (1 - c.shut) * (float)side;
        float tipX = cx + reach * std::sin(lean), tipY = baseY - reach * std::cos(lean);
        canvas.Line(cx, baseY, tipX, tipY, 2.5f, WithAlpha(metal, 255));
        // Teeth along the jaw, pointing toward the other one.
        for (int k = 1; k <= 3; k++) {
            // Teeth sit at a quarter, half and three quarters of the way from the hinge to the
            // tip.
            float t = (float)k / 4, px = cx + (tipX - cx) * t, py = baseY + (tipY - baseY) * t;
            canvas.Line(px, py, px - 5.0f * (float)side, py - 2, 1.5f, WithAlpha(ScaleColour(metal, 1.3f), 255));
        }
    }
}

void DrawCage(SampleCanvas& canvas, const Cell& c, uint32_t wood)
{
    int bar = std::max(2, (int)(c.w / 24));
    int left = (int)(c.x + c.w * 0.1f), top = (int)(c.y + c.h * 0.15f);
    int w = (int)(c.w * 0.8f), h = (int)(c.h * 0.75f);
    canvas.Fill(left, top, w, bar * 2, WithAlpha(ScaleColour(wood, 0.7f), 255));
    canvas.Fill(left, top + h - bar * 2, w, bar * 2, WithAlpha(ScaleColour(wood, 0.7f), 255));
    // The bars start at k*(w-bar)/4, so the first starts at left and the fifth ends flush at
    // left+w.
    for (int k = 0; k < 5; k++) canvas.Fill(left + k * (w - bar) / 4, top, bar, h, WithAlpha(wood, 255));
}

void DrawSpears(SampleCanvas& canvas, const Cell& c, uint32_t bamboo)
{
    // The spears rise from 30% of the cell's height at shut 0 to 90% at shut 1. The middle spear
    // takes the full rise and the outer two take 85% of it.
    float rise = c.h * (0.3f + 0.6f * c.shut), footY = c.y + c.h * 0.9f;
    for (int k = 0; k < 3; k++) {
        float x = c.x + c.w * (0.25f + 0.25f * (float)k), tipY = footY - rise * (k == 1 ? 1.0f : 0.85f);
        canvas.Line(x, footY, x, tipY + 6, 4, WithAlpha(bamboo, 255));
        canvas.Line(x, tipY + 6, x, tipY, 2, WithAlpha(ScaleColour(bamboo, 1.4f), 255));
        canvas.Fill((int)x - 2, (int)(footY - rise * 0.4f), 5, 1, WithAlpha(ScaleColour(bamboo, 0.6f), 255));
    }
}

void DrawBalloon(SampleCanvas& canvas, const Cell& c, uint32_t ink)
{
    float cx = c.x + c.w / 2, cy = c.y + c.h * 0.42f, rx = c.w * 0.4f, ry = c.h * 0.32f;
    canvas.Disc(cx, cy, rx + 1.5f, ry + 1.5f, WithAlpha(ink, 255));
    // Drawn over the ink disc, which is 1.5 px larger, this white disc leaves a 1.5 px ink rim.
    canvas.Disc(cx, cy, rx, ry, WithAlpha(0xffffff, 235));
    canvas.Line(cx - rx * 0.3f, cy + ry * 0.8f, cx - rx * 0.6f, c.y + c.h * 0.92f, 3, WithAlpha(ink, 255));
    // The mark's scale steps with shut: 0 gives 1, 0.4 gives 2, and 0.8 or 1 gives 3.
    int scale = 1 + (int)(c.shut * 2.5f);
    canvas.Text((int)cx - TextWidth(1, scale) / 2, (int)cy - 5 * scale / 2, "!", scale, WithAlpha(ink, 255));
}

}   // namespace

std::vector<uint8_t> MakePropSheetPng(const SampleSheet& sheet, PropShape shape)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    int cells = std::min(sheet.cellCount, sheet.columns * sheet.rows);
    uint32_t colour = ScaleColour(sheet.colour, 0.6f) + 0x303030;
    for (int cell = 0; cell < cells; cell++) {
        // Cells run left to right, then down. Shut is cell/(cells-1), so five cells get 0, 0.25,
        // 0.5, 0.75 and 1, and a single cell is drawn fully shut.
        Cell c = {(float)((cell % sheet.columns) * sheet.cellWidth), (float)((cell / sheet.columns) * sheet.cellHeight),
                  (float)sheet.cellWidth, (float)sheet.cellHeight, cells > 1 ? (float)cell / (float)(cells - 1) : 1.0f};
        switch (shape) {
        case PropJaws: DrawJaws(canvas, c, 0x8a8a96); break;
        case PropCage: DrawCage(canvas, c, 0x9a6a38); break;
        case PropSpears: DrawSpears(canvas, c, 0x6aa040); break;
        case PropBalloon: DrawBalloon(canvas, c, ScaleColour(colour, 0.5f)); break;
        }
    }
    return EncodeCanvasPng(canvas);
}
