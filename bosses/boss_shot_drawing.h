// What the bosses' shot pictures share: a cell of a sprite sheet, a sprite drawn at a world point
// as shots are (with the screen's shake), the flicker that alternates every two frames, and the
// clip that cuts a picture off at the arena floor.
#pragma once
#include "core/core.h"

const ImageCell& BossShotCell(int sheet, int cell);
// Centred on the world point, scaled and turned by the radians given.
void DrawBossShotSprite(float x, float y, double scale, double radians, const ImageCell& image);
// 0 or 1, switching every two frames that are shown.
int BossShotFlicker();
// Drawing clipped to the screen rows above the row given (none when it is above the screen),
// then the whole screen again.
void ClipAboveScreenRow(int row);
void ClipToWholeScreen();
