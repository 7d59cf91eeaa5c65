// A tile sheet is laid out in its own buffer as the atlas the texture holds: every tile with a
// border of one texel copied from its own edge, whatever the sheet holds beside and below the grid.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include "platform/graphics_internal.h"

namespace {
// A texel that tells its place in the sheet.
uint32_t SheetTexel(int x, int y)
{
    return (uint32_t)(x * 131 + y * 7919 + 1) * 2654435761u;
}

// What the atlas holds at (x, y): the tile's texel nearest to it, its border clamped to its edge.
uint32_t ExpectedTexel(int x, int y, int tileWidth, int tileHeight)
{
    int column = x / (tileWidth + 2), row = y / (tileHeight + 2);
    int inX = std::clamp(x % (tileWidth + 2) - 1, 0, tileWidth - 1);
    int inY = std::clamp(y % (tileHeight + 2) - 1, 0, tileHeight - 1);
    return SheetTexel(column * tileWidth + inX, row * tileHeight + inY);
}
}   // namespace

TEST(TileAtlasTest, SheetsAreLaidOutWithABorderAroundEachTile)
{
    struct Case {
        const char* name;
        int sheetWidth, sheetHeight;
        int columns, rows, tileWidth, tileHeight;
    } cases[] = {
        {"a grid that fills the sheet", 12, 10, 3, 2, 4, 5},
        {"one tile", 7, 3, 1, 1, 7, 3},
        {"one row of tiles one texel wide", 5, 4, 5, 1, 1, 4},
        {"one column of tiles one texel high", 3, 6, 1, 6, 3, 1},
        // The texels right of and below the grid are left out.
        {"a sheet wider and taller than its grid", 29, 17, 3, 2, 6, 7},
        {"a sheet much wider than one tile", 200, 4, 1, 1, 3, 4},
        // Above 2 MB a picture has pages of its own, which grow to the atlas's size.
        {"a sheet large enough for pages of its own", 1024, 600, 16, 10, 64, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage sheet = {};
        ASSERT_EQ(AllocateDecodedImage(c.sheetWidth, c.sheetHeight, &sheet), 0);
        for (int y = 0; y < c.sheetHeight; y++)
            for (int x = 0; x < c.sheetWidth; x++) {
                uint32_t texel = SheetTexel(x, y);
                memcpy(sheet.pixels + ((size_t)y * c.sheetWidth + x) * 4, &texel, 4);
            }
        KitTexture layout = {};
        layout.tileColumns = c.columns;
        layout.tileRows = c.rows;
        layout.tileWidth = c.tileWidth;
        layout.tileHeight = c.tileHeight;
        ASSERT_EQ(LayOutTileAtlas(&sheet, &layout), 0);
        ASSERT_EQ(sheet.width, c.columns * (c.tileWidth + 2));
        ASSERT_EQ(sheet.height, c.rows * (c.tileHeight + 2));
        size_t wrong = 0;
        for (int y = 0; y < sheet.height; y++)
            for (int x = 0; x < sheet.width; x++) {
                uint32_t texel;
                memcpy(&texel, sheet.pixels + ((size_t)y * sheet.width + x) * 4, 4);
                if (texel != ExpectedTexel(x, y, c.tileWidth, c.tileHeight) && wrong++ == 0)
                    ADD_FAILURE() << "first wrong texel at " << x << ", " << y;
            }
        EXPECT_EQ(wrong, 0u);
        FreeDecodedImage(&sheet);
    }
}

TEST(TileAtlasTest, AGridPastTheSheetIsRefusedAndLeavesTheSheet)
{
    DecodedImage sheet = {};
    ASSERT_EQ(AllocateDecodedImage(8, 8, &sheet), 0);
    memset(sheet.pixels, 77, 8 * 8 * 4);
    KitTexture layout = {};
    layout.tileColumns = 3;
    layout.tileRows = 1;
    layout.tileWidth = 3;   // nine columns of a sheet of eight
    layout.tileHeight = 8;
    EXPECT_EQ(LayOutTileAtlas(&sheet, &layout), -1);
    EXPECT_EQ(sheet.width, 8);
    EXPECT_EQ(sheet.height, 8);
    EXPECT_EQ(sheet.pixels[8 * 8 * 4 - 1], 77);
    FreeDecodedImage(&sheet);
}
