/*
 * Shared boss-shot drawing: a sprite-sheet cell lookup, a rotated image drawn at a shot's screen
 * point, a flicker bit that changes every two frames, and clips on the 800×450 screen.
 */
#include "bosses/boss_shot_drawing.h"
#include "core/resources.h"
#include "enemies/enemy_shot_drawing.h"
#include "platform/graphics.h"

constexpr int ScreenWidth = 800, ScreenHeight = 450;

const ImageCell& BossShotCell(int sheet, int cell)
{
    return SpriteSheetTable[sheet][cell];
}

void DrawBossShotSprite(float x, float y, double scale, double radians, const ImageCell& image)
{
    ShotScreenPoint at = ShotScreenPosition(x, y);
    DrawImageRotated(at.x, at.y, scale, radians, image.handle, 1, 0);
}

int BossShotFlicker()
{
    return (RealFrameCount / 2) % 2;
}

void ClipAboveScreenRow(int row)
{
    // Row clamped to 0..450; -5 gives an empty clip.
    SetClipRect(0, 0, ScreenWidth, row < 0 ? 0 : row < ScreenHeight ? row : ScreenHeight);
}

void ClipToWholeScreen()
{
    SetClipRect(0, 0, ScreenWidth, ScreenHeight);
}
