// What the frame's own layers (ambient particles, orbs, the player, the overlays, the HUD and its
// banners) share: sheet cells looked up safely, half-degree angles as the kit's radians, the
// tint reset and the full-screen box.
#pragma once
#include "core/resources.h"
#include "platform/graphics.h"

// A sheet's cell; a sheet or cell outside the table is an empty image, which draws nothing, so an
// index carried in a record can never read past the table.
inline ImageCell SheetCell(int sheet, int cell)
{
    if (sheet < 0 || sheet >= SpriteSheetCapacity || cell < 0 || cell >= SheetCellCapacity) return {-1, 0, 0};
    return SpriteSheetTable[sheet][cell];
}

inline int SheetImage(int sheet, int cell)
{
    return SheetCell(sheet, cell).handle;
}

// The layers' angles: a record's HalfDegree a is drawn turned by (720 - a) half-degrees, and a
// half-degree count becomes radians with pi taken as the drawing's 3.141592.
constexpr double LayerPi = 3.141592;
inline double HalfDegreeRadians(double a)
{
    return a * LayerPi / 360.0;
}
inline double RecordAngleRadians(int a)
{
    return (720 - a) * LayerPi / 360.0;
}

inline void ResetTint()
{
    SetDrawTint(255, 255, 255);
}

// A filled box over the whole 800 x 450 picture in the colour.
inline void FullScreenBox(unsigned int color)
{
    DrawRectangle(0, 0, 800, 450, color, 1);
}
