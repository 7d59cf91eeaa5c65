// The opening: the menu music starts, two logos fade in on black, a white fade hands over to the
// title. Decide skips to the white fade.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "stage/stage.h"

enum { OpeningSkipFrom = 21, OpeningFadeOut = 350, OpeningEnd = 450, MenuMusic = 98 };

static int Clamp255(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

void RunOpeningScene()
{
    if (G_TIME == 1) PlayStageBgm(MenuMusic, 1);
    if (G_TIME == OpeningEnd) {
        SceneNumber = SceneTitle;
        G_TIME = 0;
        DrawScreenBox(ColorWhite, 255);
        return;
    }
    if (HeldButton0.slot[0] == 1 && G_TIME >= OpeningSkipFrom && G_TIME < OpeningFadeOut) G_TIME = OpeningFadeOut;
    int t = G_TIME;
    DrawScreenBox(ColorBlack, 255);
    // Invisible up to frame 5, opaque from frame 69.
    int alpha = t < OpeningFadeOut ? Clamp255(4 * t - 20) : 255;
    DrawSheetCell(Sheet_c_logo2, 0, 400, 250, BlendAlpha, alpha);
    DrawSheetCell(Sheet_c_logo, 0, 400, 215, BlendAlpha, alpha);
    if (t >= OpeningFadeOut) DrawScreenBox(ColorWhite, Clamp255(4 * (t - OpeningFadeOut)));
}
