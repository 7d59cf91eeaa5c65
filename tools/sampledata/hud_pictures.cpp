#include "tools/sampledata/hud_pictures.h"
#include <algorithm>
#include "tools/sampledata/sample_canvas.h"

std::vector<uint8_t> MakeHudSheetPng(const SampleSheet& sheet, HudShape shape)
{
    SampleCanvas canvas(sheet.columns * sheet.cellWidth, sheet.rows * sheet.cellHeight);
    // The light tone is half the sheet colour plus half white, so the outlines and fills stay pale
    // whatever hue the sheet has.
    uint32_t light = ScaleColour(sheet.colour, 0.5f) + ScaleColour(0xffffff, 0.5f);
    int w = sheet.cellWidth, h = sheet.cellHeight;
    // One sixteenth of the cell's smaller side, but at least 1. For example, a 48 x 32 cell gets
    // 2.
    int line = std::max(1, std::min(w, h) / 16);
    // Bounded by both the cell count and the grid, so no cell is drawn outside the canvas.
    for (int cell = 0; cell < sheet.cellCount && cell < sheet.columns * sheet.rows; cell++) {
        int x = (cell % sheet.columns) * w, y = (cell / sheet.columns) * h;
        switch (shape) {
        case HudPlate:
            canvas.Fill(x, y, w, h, WithAlpha(ScaleColour(sheet.colour, 0.3f), 150));
            canvas.Frame(x, y, w, h, line, WithAlpha(light, 255));
            break;
        case HudFrame:
            // The dark frame is one pixel wider and sits underneath. The light frame goes one
            // pixel inside it, so a dark edge rims the light rule.
            canvas.Frame(x, y, w, h, line + 1, WithAlpha(ScaleColour(sheet.colour, 0.3f), 200));
            canvas.Frame(x + 1, y + 1, w - 2, h - 2, line, WithAlpha(light, 255));
            break;
        case HudBar:
            canvas.Fill(x, y, w, h, WithAlpha(ScaleColour(light, 1.1f), 255));
            // h - h / 2 takes the extra row when h is odd. For example, with h = 9 the top 4 rows
            // stay lighter and the bottom 5 are darker.
            canvas.Fill(x, y + h / 2, w, h - h / 2, WithAlpha(ScaleColour(light, 0.75f), 255));
            break;
        case HudLevel: {
            // The fill is cell + 1 parts of cellCount across the inner width w - 4. For example,
            // with w = 44 and 10 cells, cell 0 fills 4 pixels and cell 9 fills all 40. The max
            // guards the division against a zero count.
            int filled = (w - 4) * (cell + 1) / std::max(1, sheet.cellCount);
            canvas.Fill(x + 2, y + h / 3, filled, h / 3, WithAlpha(light, 255));
            canvas.Frame(x + 1, y + h / 3 - 1, w - 2, h / 3 + 2, 1, WithAlpha(0xffffff, 255));
            break;
        }
        case HudPanel:
            canvas.Fill(x, y, w, h, WithAlpha(ScaleColour(sheet.colour, 0.35f), 200));
            break;
        case HudCover:
            canvas.Fill(x, y, w, h, WithAlpha(ScaleColour(sheet.colour, 0.15f), 255));
            break;
        case HudWindow: {
            // Laid over a white screen by multiplying: light rules darken it a little at the edges.
            int inset = std::min(w, h) / 40;
            canvas.Frame(x + inset, y + inset, w - 2 * inset, h - 2 * inset, 3, WithAlpha(light, 255));
            canvas.Frame(x + 2 * inset + 3, y + 2 * inset + 3, w - 4 * inset - 6, h - 4 * inset - 6, 1,
                         WithAlpha(light, 255));
            for (int corner = 0; corner < 4; corner++) {
                // corner % 2 chooses the right side and corner / 2 the bottom. Each square is 2 *
                // inset wide and set inset pixels in from its two edges.
                int cx = corner % 2 ? x + w - 3 * inset : x + inset, cy = corner / 2 ? y + h - 3 * inset : y + inset;
                canvas.Fill(cx, cy, 2 * inset, 2 * inset, WithAlpha(ScaleColour(light, 0.85f), 255));
            }
            break;
        }
        case HudSelector: {
            // The current slot's icon is drawn over the box's middle, its neighbours show through at its sides.
            int side = h * 7 / 8, base = h / 8;
            canvas.Fill(x + w / 20, y + h - base, w - w / 10, base, WithAlpha(ScaleColour(sheet.colour, 0.3f), 180));
            canvas.Fill(x + w / 20, y + h - base, w - w / 10, 1, WithAlpha(light, 255));
            canvas.Frame(x + (w - side) / 2, y, side, side, 2, WithAlpha(light, 255));
            break;
        }
        case HudGlow: {
            // A grade letter stands on it, 5 pixels above its middle: the glow pools under the
            // letter and stays within the letter's own width, off the words beside it.
            float cx = (float)x + (float)w / 2, cy = (float)y + (float)h / 2;
            // For example, h = 48 gives a half-width of 10 and a half-height of 18. Each pixel is
            // tested at its centre.
            float rx = (float)h * 5 / 24, ry = (float)h * 3 / 8;
            for (int py = y; py < y + h; py++)
                for (int px = x; px < x + w; px++) {
                    float dx = ((float)px + 0.5f - cx) / rx, dy = ((float)py + 0.5f - cy) / ry;
                    // Stepped is given 1 minus the squared elliptic distance. Only positive
                    // results paint, at alpha 200 times that value, so nothing is drawn outside
                    // the ellipse.
                    float k = Stepped(1.0f - (dx * dx + dy * dy));
                    if (k > 0) canvas.Set(px, py, WithAlpha(ScaleColour(light, 1.3f), (int)(200 * k)));
                }
            break;
        }
        case HudPip:
            // The disc's radii are 0.4 of the cell's width and height, which leaves a clear margin
            // on every side.
            canvas.Disc((float)x + (float)w / 2, (float)y + (float)h / 2, (float)w * 0.4f, (float)h * 0.4f,
                        WithAlpha(ScaleColour(light, 1.2f), 255));
            break;
        }
    }
    return EncodeCanvasPng(canvas);
}
