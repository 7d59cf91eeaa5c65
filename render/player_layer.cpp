// The player's body in the actors layer.
#include "core/resources.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/render.h"
#include "stage/stage.h"

// The motion pictures face left: a player facing right is drawn mirrored, the pivot mirrored
// inside the cell. The pose may rewrite frame for this drawing only; the logic never sees it.
static void DrawPlayerBody(PlayerRecord& p, int shake)
{
    if (p.hidden) return;
    uint8_t frame = p.frame;
    uint8_t pose = SelectPlayerPose(p);
    if (p.action < PlayerMotionActionCount && pose < ActionFrameCount) {
        const FrameRow& row = p.PlayerFrameTable[p.action][pose];
        int image = PlayerMotionImages[p.action][pose].handle;
        int x = WholePixels(p.x) - WholePixels(CameraX);
        int y = WholePixels(p.y) - WholePixels(CameraY) + shake - row.pivotY;
        SetBlendMode(BlendNone, 255);
        if (p.facing == 0) DrawImageMirrored(x + row.pivotX - row.cellWidth, y, image, 1);
        else DrawImage(x - row.pivotX, y, image, 1);
    }
    p.frame = frame;
}

void DrawPlayerLayer(int shake, int)
{
    DrawPlayerBody(Player, shake);
}
