#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "tests/platform/graphics_fixture.h"

namespace {

bool Uploaded(int image)
{
    ImageRecord* record = FindImage(image);
    KitTexture* texture = record ? KitTextureAt(record->texture) : nullptr;
    return texture && texture->stored && !texture->picture.pixels;
}

struct PictureUploadTest : GraphicsTest {
    void TearDown() override
    {
        TestSkipRasterizing(0);
        TestDeferPictureUploads(1);
        GraphicsTest::TearDown();
    }
    // Tiles of a sheet and a whole picture, bilinear, turned and stretched, onto a fresh target.
    Picture DrawSheetAndPicture()
    {
        int tiles[6];
        EXPECT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tiles), 0);
        int whole = LoadImageFile("sheet.dat");
        int target = MakeFilledTarget(32, 32, 1, 0, 0, 0);
        SetSamplingMode(SamplingBilinear);
        DrawImageRotated(8, 8, 3.0, 0.4, tiles[4], 1, 0);
        DrawImageRotated(24, 8, 2.5, -0.7, tiles[1], 1, 1);
        DrawImageStretched(0, 16, 32, 32, whole, 1);
        SetSamplingMode(SamplingNearest);
        return ReadAll(target, 32, 32);
    }
};

TEST_F(PictureUploadTest, PicturesDrawTheSameWhetherUploadedAtLoadOrAtFirstDraw)
{
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(MakeTestPicture(12, 8))));
    TestDeferPictureUploads(0);
    Picture atLoad = DrawSheetAndPicture();
    TestDeferPictureUploads(1);
    Picture atDraw = DrawSheetAndPicture();
    EXPECT_EQ(atLoad.rgba, atDraw.rgba);
}

TEST_F(PictureUploadTest, ADeferredPictureWaitsForItsFirstRead)
{
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(MakeSolidPicture(4, 2, 10, 20, 30, 255))));
    int tiles[2];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, 2, 2, tiles), 0);
    TestDeferPictureUploads(0);
    int atOnce = LoadImageFile("sheet.dat");
    TestDeferPictureUploads(1);
    EXPECT_TRUE(Uploaded(atOnce));   // the game's way
    // Sizes are known from the load, and a draw that is not rasterised reads nothing.
    int w = 0, h = 0;
    ASSERT_EQ(GetImageTextureSize(tiles[1], &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    MakeFilledTarget(8, 8, 1, 0, 0, 0);
    TestSkipRasterizing(1);
    EXPECT_EQ(DrawImage(0, 0, tiles[0], 1), 0);
    TestSkipRasterizing(0);
    EXPECT_FALSE(Uploaded(tiles[0]));
    // A file changed before the first draw is read again as it is now.
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(MakeSolidPicture(4, 2, 90, 20, 30, 255))));
    ReloadAllImages();
    EXPECT_FALSE(Uploaded(tiles[0]));
    EXPECT_EQ(DrawImage(0, 0, tiles[0], 1), 0);
    EXPECT_TRUE(Uploaded(tiles[1]));   // one texture behind every tile of the sheet
    EXPECT_PIXEL_NEAR(Pixel(tiles[1], 1, 1), 90, 20, 30, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(atOnce, 0, 0), 90, 20, 30, 255, 0);

    // A capture into a picture not yet drawn lies over the file's picture, not under it.
    int picture = LoadImageFile("sheet.dat");
    MakeFilledTarget(4, 4, 1, 200, 0, 0);
    ASSERT_EQ(CaptureRenderTarget(0, 0, 1, 2, picture), 0);
    EXPECT_PIXEL_NEAR(Pixel(picture, 0, 1), 200, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(picture, 3, 1), 90, 20, 30, 255, 0);
}

}  // namespace
