#include "core/core.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

// On stages 0, 2 and 4 two chips stand for the top-left cell of a larger object (a tree, a
// pillar) that is drawn after the whole grid, so that no later row of chips covers it.
constexpr int TallChipLong = 142;    // 2 columns x 5 rows of sheet cells
constexpr int TallChipShort = 222;   // 2 columns x 3 rows
constexpr int TallChipLimit = 16;    // per call; more in one window are not drawn

struct TallChip {
    int chip, column, row;
};

static bool HasTallChips(int stage)
{
    return stage == 0 || stage == 2 || stage == 4;
}

// The background layer that holds the same chip cells on the stages that draw from it.
static const ImageCell* ChipLayer()
{
    switch (StageNumber) {
    case 2: return &BackgroundLayers[13];
    case 4: return &BackgroundLayers[10];
    default: return &BackgroundLayers[5];
    }
}

static void DrawChip(int chip, int x, int y, uint8_t fromLayer)
{
    if (fromLayer)
        DrawImagePart(x, y, chip % 16 * MapChipSize, chip / 16 * MapChipSize, MapChipSize, MapChipSize,
                      ChipLayer()->handle, 1);
    else
        DrawImage(x, y, ChipTable[chip].handle, 1);
}

static void DrawTallChip(const TallChip& tall, int camX, int camY)
{
    int rows = tall.chip == TallChipLong ? 5 : 3;
    for (int column = 0; column < 2; column++)
        for (int row = 0; row < rows; row++)
            DrawImage((tall.column + column) * MapChipSize - camX, (tall.row + row) * MapChipSize - camY,
                      ChipTable[tall.chip + row * 16 + column].handle, 1);
}

// A world coordinate less the camera, held where the kit can take it however far off it lies.
static int ScreenCoordinate(int32_t world, int camera)
{
    int64_t screen = (int64_t)world - camera;
    return screen < -1000000000 ? -1000000000 : screen > 1000000000 ? 1000000000 : (int)screen;
}

// The debugging display of the terrain: every line flashing white for 2 frames in 64, the water
// level, and the player's 24 x 64 collision box.
static void DrawTerrainLines(const AreaRecord* area)
{
    int camX = WholePixels(CameraX), camY = WholePixels(CameraY);
    unsigned int lineColor = G_TIME % 64 < 2 ? ColorWhite : ColorGreen;
    for (int i = 0; i < CurrentLineCount(); i++) {
        const TerrainLine& line = area->lines[i];
        if (line.TYPE != LineNone)
            DrawLineSegment(ScreenCoordinate(line.X1, camX), ScreenCoordinate(line.Y1, camY),
                            ScreenCoordinate(line.X2, camX), ScreenCoordinate(line.Y2, camY), lineColor);
    }
    if (water > 0)
        DrawLineSegment(ScreenCoordinate(0, camX), ScreenCoordinate(water, camY), ScreenCoordinate(MapWidth, camX),
                        ScreenCoordinate(water, camY), ColorBlue);
    int x = WholePixels(Player.x) - camX, y = WholePixels(Player.y) - camY;
    DrawLineSegment(x - 12, y - 32, x + 12, y - 32, ColorWhite);
    DrawLineSegment(x - 12, y + 32, x + 12, y + 32, ColorWhite);
    DrawLineSegment(x - 12, y - 32, x - 12, y + 32, ColorWhite);
    DrawLineSegment(x + 12, y - 32, x + 12, y + 32, ColorWhite);
}

void DrawMapChips(int camX, int camY, uint8_t repeat, uint8_t fromLayer)
{
    if (Player.flying) return;
    const AreaRecord* area = CurrentArea();
    int sizeX = area->SizeX < 0 ? 0 : area->SizeX > ChipGridSize ? ChipGridSize : area->SizeX;
    int sizeY = area->SizeY < 0 ? 0 : area->SizeY > ChipGridSize ? ChipGridSize : area->SizeY;
    int c0 = camX / MapChipSize - 2, r0 = camY / MapChipSize - 2;
    int c1 = c0 + 29, r1 = r0 + 19;
    if (c0 < 0) c0 = 0;
    if (r0 < 0) r0 = 0;
    if (c1 > sizeX - 1) c1 = sizeX - 1;
    if (r1 > sizeY - 1) r1 = sizeY - 1;
    if (c0 > sizeX || r0 > sizeY || c1 < 0 || r1 < 0) return;

    bool tallChips = HasTallChips(StageNumber);
    TallChip noted[TallChipLimit];
    int notedCount = 0;
    for (int c = c0; c <= c1; c++)
        for (int r = r0; r <= r1; r++) {
            // The repeating layouts: stage 0 scrolls endlessly to the right, stage 3 downward.
            int column = repeat && StageNumber == 0 ? c % 25 : c;
            int row = repeat && StageNumber == 3 ? r % 15 : r;
            int value = area->chips[row][column];
            if (value == 0) continue;
            int chip = value - 1;
            if (tallChips && (chip == TallChipLong || chip == TallChipShort)) {
                if (notedCount < TallChipLimit) noted[notedCount++] = {chip, c, r};
                continue;
            }
            DrawChip(chip, c * MapChipSize - camX, r * MapChipSize - camY, fromLayer);
        }
    for (int i = 0; i < notedCount; i++) DrawTallChip(noted[i], camX, camY);
    if (DebugDisplay || EditorShowLines) DrawTerrainLines(area);
}
