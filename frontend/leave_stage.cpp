// The leave-stage scene after a stage was given up: a banner over a full-screen picture, then the
// save, and back to the title (or to the extra menu after an extra mode).
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "render/world_drawing.h"
#include "stage/stage.h"

enum { LeaveStageFrames = 220, BannerWidth = 386, BannerHeight = 82 };

// The banner narrows and grows tall into place, holds, then widens and flattens away.
static void DrawBanner(int t)
{
    int alpha, width, height;
    if (t >= 55 && t <= 61) {
        alpha = (t - 54) * 255 / 8;
        width = (62 - t) * 1000 / 8 + BannerWidth;
        height = (t - 54) * BannerHeight / 8;
    } else if (t >= 62 && t <= 125) {
        alpha = 255;
        width = BannerWidth;
        height = BannerHeight;
    } else if (t >= 126 && t <= 133) {
        alpha = (134 - t) * 255 / 8;
        width = (t - 126) * 1000 / 8 + BannerWidth;
        height = (134 - t) * BannerHeight / 8;
    } else {
        return;
    }
    SetBlendMode(BlendAlpha, alpha);
    DrawRotatedQuad(0, SpriteSheetTable[Sheet_font_07][0], 400, 225, (float)width, (float)height, 0, 0);
}

static void LeaveToMenus()
{
    G_TIME = 0;
    // The save keeps the continue count stored before the run.
    KeepSavedCredit = 1;
    if (ExtraMode != ExtraModeNone) {
        SceneNumber = SceneExtraMenu;
        (void)SaveDataFile(DataExtra);
    } else {
        SceneNumber = SceneTitle;
        (void)SaveDataFile(DataPlay);
    }
    EndReplay();
    LoadSharedResources(ResourcesMenus);
    PlayStageBgm(98, 1);
}

void RunLeaveStageScene()
{
    int t = G_TIME;
    if (t == LeaveStageFrames) {
        LeaveToMenus();
        return;
    }
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, SheetImage(Sheet_fade00, 0), 0);
    DrawBanner(t);
    if (StillCaptureTimer > 0) {
        SetBlendMode(BlendNone, 255);
        DrawImageRotated(400, 225, 1.0, 0.0, CaptureImage.handle, 0, 0);
        StillCaptureTimer--;
    }
}
