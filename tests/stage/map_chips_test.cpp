/*
 * Checks which map chips DrawMapChips draws, where and in what order, by tracing draw calls and
 * matching each traced image handle back to its chip slot. Each case fills AreaTable[0], calls
 * SetCurrentAreaFigures so the renderer sees the new sizes, then compares the traced draws with a
 * list built from the grid. The order of the list matters: plain chips come column by column, top
 * to bottom, and tall chips follow them. Two tests read pixels or line segments instead: one for
 * chips cut from a background layer picture, one for the debug terrain overlay.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <map>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "map_fixture.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {
struct ChipDraw {
    // Chip slots are 0-based, while the grid stores slot + 1.
    int chip;   // -1 for anything that is not a chip picture
    int x, y;
    bool operator==(const ChipDraw& o) const { return chip == o.chip && x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const ChipDraw& d)
{
    return out << "chip " << d.chip << " at (" << d.x << ", " << d.y << ")";
}

// Gives every chip slot its own image, so a traced handle names exactly one chip.
struct MapChipsTest : GraphicsTest {
    // Filled in SetUp; Draw looks up each traced handle here and marks unknown handles as -1.
    std::map<int, int> chipOfHandle;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Each case starts from empty tables; stale chips or lines from a previous case would show
        // up as extra draws.
        ClearMapTables();
        memset(&Player, 0, sizeof Player);
        DebugDisplay = 0;
        EditorShowLines = 0;
        water = 0;
        for (int n = 0; n < ChipTableSize; n++) {
            ChipTable[n] = {CreateImage(32, 32, 1), 32, 32};
            ASSERT_GT(ChipTable[n].handle, 0);
            chipOfHandle[ChipTable[n].handle] = n;
        }
        // The terrain test compares exact line colours, so these three are fixed here.
        ColorWhite = MakeColor(255, 255, 255);
        ColorGreen = MakeColor(0, 255, 0);
        ColorBlue = MakeColor(0, 0, 255);
    }
    // An area of the given size whose every cell shows its own chip (never a tall one).
    void FillArea(int sizeX, int sizeY)
    {
        AreaRecord& a = AreaTable[0];
        a.SizeX = sizeX;
        a.SizeY = sizeY;
        for (int r = 0; r < ChipGridSize; r++)
            for (int c = 0; c < ChipGridSize; c++) a.chips[r][c] = (uint8_t)(1 + (r * 7 + c) % 140);
        SetCurrentAreaFigures();
    }
    // Tracing is switched on only around this one call, so draws from setup do not leak into the
    // result.
    std::vector<ChipDraw> Draw(int camX, int camY, uint8_t repeat = 0, uint8_t fromLayer = 0)
    {
        TestTraceDraws(1);
        DrawMapChips(camX, camY, repeat, fromLayer);
        std::vector<ChipDraw> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // Only image draws whose handle is a chip slot count as chips; other images and other
            // operations keep their position as -1.
            bool chip = e->operation == TraceDrawImage && chipOfHandle.count(e->image);
            EXPECT_TRUE(!chip || e->transparent) << "chips are drawn with transparency";
            draws.push_back({chip ? chipOfHandle[e->image] : -1, (int)e->x[0], (int)e->y[0]});
        }
        TestTraceDraws(0);
        return draws;
    }
    // The draws of a window: column by column, top to bottom.
    static std::vector<ChipDraw> Window(int c0, int c1, int r0, int r1, int camX, int camY)
    {
        // With camera (640, 320) and columns 18 to 47, column 18 lands at x = 576 - 640 = -64.
        std::vector<ChipDraw> draws;
        for (int c = c0; c <= c1; c++)
            for (int r = r0; r <= r1; r++)
                draws.push_back({AreaTable[0].chips[r][c] - 1, c * 32 - camX, r * 32 - camY});
        return draws;
    }
};
}   // namespace

// The window starts two cells before the camera cell and spans 30 columns and 20 rows, clipped to
// the area. For camX 640 that is 640 / 32 - 2 = 18 up to 47; for camX 650, 650 / 32 is still 20,
// so the window is the same.
TEST_F(MapChipsTest, OnlyTheVisibleWindowIsDrawn)
{
    struct Case {
        const char* name;
        int camX, camY;
        int c0, c1, r0, r1;   // c1 < c0: nothing
    } cases[] = {
        {"inside: 30 x 20 cells from two before the camera", 640, 320, 18, 47, 8, 27},
        {"off a chip boundary", 650, 333, 18, 47, 8, 27},
        {"left of and above the area", -100, -50, 0, 24, 0, 16},
        {"at the right and bottom edges", 3000, 1400, 91, 99, 41, 49},
        {"camera past the right edge", 3300, 320, 1, 0, 0, 0},
        {"right edge column still inside the window test", 3264, 320, 1, 0, 0, 0},
        {"far left", -1000, 320, 1, 0, 0, 0},
        {"far below", 640, 1700, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        FillArea(100, 50);
        std::vector<ChipDraw> expected;
        // A case whose c1 is below c0 expects no draws at all.
        if (c.c1 >= c.c0) expected = Window(c.c0, c.c1, c.r0, c.r1, c.camX, c.camY);
        EXPECT_EQ(Draw(c.camX, c.camY), expected) << c.name;
    }
}

TEST_F(MapChipsTest, RepeatingLayouts)
{
    struct Case {
        const char* name;
        int stage;
        uint8_t repeat;
        int c, r;              // a cell in the window
        int readC, readR;      // the grid cell it shows
    } cases[] = {
        {"stage 0: column 25 shows column 0", 0, 1, 25, 3, 0, 3},
        {"stage 0: column 57 shows column 7", 0, 1, 57, 3, 7, 3},
        {"stage 0 without repeat", 0, 0, 25, 3, 25, 3},
        {"stage 3: row 15 shows row 0", 3, 1, 20, 15, 20, 0},
        {"stage 3: row 31 shows row 1", 3, 1, 20, 31, 20, 1},
        {"stage 3 keeps its columns", 3, 1, 30, 5, 30, 5},
        {"other stages do not repeat", 1, 1, 25, 15, 25, 15},
    };
    for (const Case& c : cases) {
        ClearMapTables();
        StageNumber = c.stage;
        FillArea(200, 100);
        // Rounding the camera down to a multiple of 10 cells keeps the wanted cell inside the 30
        // by 20 window. For example c = 57 gives camX 1600 (column 50), whose window covers
        // columns 48 to 77.
        int camX = c.c / 10 * 320, camY = c.r / 10 * 320;
        std::vector<ChipDraw> draws = Draw(camX, camY, c.repeat);
        ChipDraw wanted = {AreaTable[0].chips[c.readR][c.readC] - 1, c.c * 32 - camX, c.r * 32 - camY};
        EXPECT_NE(std::find(draws.begin(), draws.end(), wanted), draws.end()) << c.name;
    }
}

// On stages 0, 2 and 4 chips 142 and 222 are the top-left cells of objects 2 chips wide and 5 or
// 3 high, drawn whole after every other chip.
TEST_F(MapChipsTest, TallChipsAreDrawnWholeAfterTheGrid)
{
    // Stages 1, 3 and 9 treat 142 and 222 as ordinary chips.
    for (int stage : {0, 1, 2, 3, 4, 9}) {
        ClearMapTables();
        StageNumber = stage;
        AreaRecord& a = AreaTable[0];
        a.SizeX = 40;
        a.SizeY = 30;
        a.chips[3][5] = 1 + 142;
        a.chips[21][2] = 1 + 222;   // the window's last row: drawn whole, reaching below it
        a.chips[1][6] = 1 + 142;    // above the window: not drawn at all
        a.chips[4][4] = 1 + 7;
        SetCurrentAreaFigures();
        // camY 128 is row 4, so the window's rows are 4 - 2 = 2 up to 21.
        std::vector<ChipDraw> draws = Draw(0, 128);   // rows 2 to 21
        std::vector<ChipDraw> expected;
        // The tall chip's cells are consecutive sheet slots 16 apart per row: the cell at row r,
        // column c shows 142 + r * 16 + c.
        if (stage == 0 || stage == 2 || stage == 4) {
            expected = {{7, 128, 0}};
            for (int column = 0; column < 2; column++)
                for (int row = 0; row < 3; row++)
                    expected.push_back({222 + row * 16 + column, (2 + column) * 32, (21 + row) * 32 - 128});
            for (int column = 0; column < 2; column++)
                for (int row = 0; row < 5; row++)
                    expected.push_back({142 + row * 16 + column, (5 + column) * 32, (3 + row) * 32 - 128});
        } else {
            // Plain order, column by column: column 2 (222), then 4 (7), then 5 (142). The 142
            // sits at y = 3 * 32 - 128 = -32.
            expected = {{222, 64, 21 * 32 - 128}, {7, 128, 0}, {142, 160, -32}};
        }
        EXPECT_EQ(draws, expected) << "stage " << stage;
    }
}

TEST_F(MapChipsTest, SeventeenTallChipsDrawSixteen)
{
    AreaRecord& a = AreaTable[0];
    a.SizeX = 40;
    a.SizeY = 30;
    // The chips alternate between rows 2 and 3, so i = 15 is at row 3 and its bottom cell is row
    // 5.
    for (int i = 0; i < 17; i++) a.chips[2 + i % 2][i] = 1 + 222;
    SetCurrentAreaFigures();
    std::vector<ChipDraw> draws = Draw(0, 0);
    // Each of the 16 drawn tall chips is 2 by 3 cells, so 6 draws apiece.
    ASSERT_EQ(draws.size(), 16u * 6u);
    // The 16th ends at column 16, row 5; the 17th, whose top-left cell is column 16, row 2, is dropped.
    EXPECT_EQ(draws.back(), (ChipDraw{255, 16 * 32, 5 * 32}));
}

TEST_F(MapChipsTest, FlightDrawsNothing)
{
    FillArea(100, 50);
    DebugDisplay = 1;
    Player.flying = 1;
    EXPECT_TRUE(Draw(640, 320).empty());
}

// Damaged sizes that reached the record without the loader never take the window past the grid.
TEST_F(MapChipsTest, OversizedAreaStopsAtTheGrid)
{
    // FillArea has already sized the area through SetCurrentAreaFigures; the sizes are then
    // overwritten directly, so the renderer has to clamp on its own.
    FillArea(300, 999);
    AreaTable[0].SizeX = 300;
    AreaTable[0].SizeY = 999;
    std::vector<ChipDraw> draws = Draw(255 * 32, 255 * 32);
    // The window clamps to the grid's last index, 255, on both axes, so only cells 253 to 255
    // remain.
    EXPECT_EQ(draws, Window(253, 255, 253, 255, 255 * 32, 255 * 32));
    // With AreaNumber pointing at an area that does not exist, nothing is drawn, rather than
    // something read from another table.
    AreaNumber = 12;   // no such area: nothing to draw
    EXPECT_TRUE(Draw(0, 0).empty());
}

// The chips cut from the stage's chip layer picture (stage 2 uses layer 13, stage 4 layer 10,
// the others layer 5); tall chips still come from the chip sheet.
TEST_F(MapChipsTest, ChipsFromTheLayerPicture)
{
    struct Case {
        int stage, layer;
    } cases[] = {{1, 5}, {2, 13}, {4, 10}};
    for (const Case& c : cases) {
        ClearMapTables();
        StageNumber = c.stage;
        // Clearing every layer makes sure the chips can only come from the one layer set for this
        // stage.
        for (ImageCell& layer : BackgroundLayers) layer = {-1, 0, 0};
        // Cell n of the layer is filled with red n, green 7.
        int layer = CreateRenderTarget(512, 512, 1);
        SetRenderTarget(layer);
        SetBlendMode(BlendNone, 255);
        // The layer is 16 cells across, so chip n sits at column n % 16, row n / 16. Chip 37, for
        // example, is cell (5, 2).
        for (int n = 0; n < 256; n++)
            DrawRectangle(n % 16 * 32, n / 16 * 32, n % 16 * 32 + 32, n / 16 * 32 + 32, MakeColor(n, 7, 0), 1);
        BackgroundLayers[c.layer] = {layer, 512, 512};
        // A tall chip's sheet cell shows blue.
        int tallCell = MakeFilledTarget(32, 32, 1, 0, 0, 255);
        ChipTable[222].handle = tallCell;

        AreaRecord& a = AreaTable[0];
        a.SizeX = 10;
        a.SizeY = 10;
        a.chips[1][2] = 1 + 37;
        a.chips[3][0] = 1 + 200;
        a.chips[5][5] = 1 + 222;
        SetCurrentAreaFigures();
        int screen = CreateRenderTarget(800, 450, 0);
        SetRenderTarget(screen);
        ClearRenderTarget();
        // The last argument is nonzero here, unlike the other tests, and this call takes chips
        // from the layer picture.
        DrawMapChips(0, 0, 0, 1);
        EXPECT_PIXEL_NEAR(Pixel(screen, 2 * 32 + 5, 32 + 9), 37, 7, 0, -1, 0);
        EXPECT_PIXEL_NEAR(Pixel(screen, 31, 3 * 32 + 31), 200, 7, 0, -1, 0);
        // On stage 1, chip 222 is an ordinary chip cut from the layer (red 222); on stages 2 and 4
        // it is a tall chip drawn from its blue sheet image.
        if (c.stage == 1)
            EXPECT_PIXEL_NEAR(Pixel(screen, 5 * 32 + 1, 5 * 32 + 1), 222, 7, 0, -1, 0);
        else
            EXPECT_PIXEL_NEAR(Pixel(screen, 5 * 32 + 1, 5 * 32 + 1), 0, 0, 255, -1, 0);
        DeleteImage(layer);
        DeleteImage(screen);
        DeleteImage(tallCell);
    }
}

// The terrain display of the debug view and the map editor, with the real camera.
TEST_F(MapChipsTest, TerrainLinesFlashAndShowWaterAndThePlayerBox)
{
    struct Case {
        const char* name;
        uint8_t debug, editor;
        int time;
        unsigned int lineColor;
    } cases[] = {
        {"debug display, flash frame 0", 1, 0, 64, 0xffffff},
        {"editor, flash frame 1", 0, 1, 129, 0xffffff},
        {"editor, between flashes", 0, 1, 66, 0x00ff00},
        {"neither", 0, 0, 64, 0},
    };
    for (const Case& c : cases) {
        ClearMapTables();
        AreaRecord& a = AreaTable[0];
        a.SizeX = 50;
        a.SizeY = 20;
        AddLine(0, LineTop, 100, 400, 300, 400);
        AddLine(0, LineNone, 1, 2, 3, 4);
        AddLine(0, LineUp, 300, 400, 500, 300);
        // This copy is a valid line, so it would be drawn if the renderer looked past lineCount.
        a.lines[3] = a.lines[0];   // beyond lineCount: not drawn
        SetCurrentAreaFigures();
        DebugDisplay = c.debug;
        EditorShowLines = c.editor;
        G_TIME = c.time;
        water = 350;
        // The overlay uses CameraX and CameraY rather than the arguments of DrawMapChips,
        // truncated to 50 and 20: line (100, 400) is drawn at (50, 380).
        CameraX = 50.9f;
        CameraY = 20.5f;
        Player.x = 200.7f;
        Player.y = 360;
        TestTraceDraws(1);
        DrawMapChips(0, 0, 0, 0);
        std::vector<std::vector<int>> lines;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation != TraceDrawLineSegment) continue;
            // The colour is masked to its low 24 bits so that alpha does not affect the
            // comparison.
            lines.push_back({(int)e->x[0], (int)e->y[0], (int)e->x[1], (int)e->y[1], (int)(e->color & 0xffffff)});
        }
        TestTraceDraws(0);
        std::vector<std::vector<int>> expected;
        if (c.debug || c.editor) {
            int white = 0xffffff;
            // Water at 350 becomes y 330. The player box is centred on x 200 - 50 = 150 and spans
            // ±12 px across (138 to 162) and y 340 ± 32 (308 to 372). The LineNone entry draws no
            // segment.
            expected = {
                {50, 380, 250, 380, (int)c.lineColor},
                {250, 380, 450, 280, (int)c.lineColor},
                {-50, 330, 1600 - 50, 330, 0x0000ff},
                {138, 308, 162, 308, white},
                {138, 372, 162, 372, white},
                {138, 308, 138, 372, white},
                {162, 308, 162, 372, white},
            };
        }
        EXPECT_EQ(lines, expected) << c.name;
    }
}
