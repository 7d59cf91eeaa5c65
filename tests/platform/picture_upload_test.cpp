#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/graphics_internal.h"
#include "platform/images.h"
#include "platform/test_processes.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/platform/graphics_fixture.h"

namespace {

KitTexture* TextureOf(int image)
{
    ImageRecord* record = FindImage(image);
    return record ? KitTextureAt(record->texture) : nullptr;
}

bool Uploaded(int image)
{
    KitTexture* texture = TextureOf(image);
    return texture && texture->stored && !texture->picture.pixels;
}

struct PictureUploadTest : GraphicsTest {
    void TearDown() override
    {
        TestUseManualClock(0);
        TestSharePictures(nullptr);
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
    PresentFrame();
    int atOnce = LoadImageFile("sheet.dat");
    TestDeferPictureUploads(1);
    EXPECT_TRUE(Uploaded(atOnce));   // the game's way once its frames run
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

// The idle time is measured on the manual clock, each upload taking a fixed time of it, so what a
// frame's idle time holds is the same however busy the machine is.
TEST_F(PictureUploadTest, PicturesOfTheStartWaitForIdleTimeOrTheFirstLoadAfterTheFirstFrame)
{
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(MakeTestPicture(64, 64))));
    ASSERT_TRUE(WriteFileBytes(root + "/other.dat", EncodePng(MakeSolidPicture(64, 64, 1, 2, 3, 255))));
    TestDeferPictureUploads(0);
    int early = LoadImageFile("sheet.dat");
    int second = LoadImageFile("other.dat");
    EXPECT_FALSE(Uploaded(early)) << "loaded before the first frame";
    // An upload of a 64 x 64 picture still to be decoded is begun with 4 ms left and 6 µs for each
    // of its 16 kilobytes: 4096 µs.
    enum { UploadTime = 4096 };
    struct Case {
        const char* name;
        int64_t idleMicroseconds;   // from now to the frame's deadline
        int64_t stepMicroseconds;   // what an upload takes
        bool earlyUploaded, secondUploaded;
    } cases[] = {
        {"the manual clock's wait alone does no idle work", 20000, 0, false, false},
        {"a wait past its deadline", -1000, 1000, false, false},
        {"a wait a microsecond short of an upload", UploadTime - 1, 1000, false, false},
        // The first upload leaves 4095 µs, too few for the next one.
        {"a wait with time for one upload", UploadTime + 1, 2, true, false},
        {"a wait with time for the other", UploadTime, 1000, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestUseManualClock(1);
        TestTimeIdleSteps(c.stepMicroseconds);
        WaitUntilMicrosecond(MicrosecondCount() + c.idleMicroseconds);
        EXPECT_EQ(Uploaded(early), c.earlyUploaded);
        EXPECT_EQ(Uploaded(second), c.secondUploaded);
    }
    int late = LoadImageFile("sheet.dat");
    EXPECT_FALSE(Uploaded(late));
    PresentFrame();
    int tiles[2];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 2, 2, 1, 32, 32, tiles), 0);
    EXPECT_TRUE(Uploaded(tiles[0])) << "loaded after the first frame";
    EXPECT_TRUE(Uploaded(late)) << "uploaded with the first load after the first frame";
    // Waiting changed nothing the pictures show.
    EXPECT_EQ(Pixel(late, 13, 50), Pixel(early, 13, 50));
    EXPECT_EQ(Pixel(tiles[1], 5, 7), Pixel(early, 37, 7));
}

// The draw source of an image once its picture is uploaded: where its texels show, when known.
DrawSource UploadedSource(int image)
{
    DrawSource source = {};
    EXPECT_EQ(ImageDrawSource(image, &source), 0);
    return source;
}

// A picture of the start smaller than a font page is decoded at its load all the same, once, to
// be checked and to find where its texels show, and keeps only its file's bytes until it is
// uploaded: a file that does not decode fails its load, and the images, sheets as whole pictures,
// know their visible texels as if they had been uploaded at their load.
TEST_F(PictureUploadTest, PicturesOfTheStartAreCheckedAtTheirLoadAndKeepOnlyTheirFileUntilUploaded)
{
    Picture picture = MakeSolidPicture(12, 8, 0, 0, 0, 0);
    for (int y = 1; y < 3; y++)
        for (int x = 5; x < 11; x++) picture.At(x, y)[3] = 255;   // in the second and third tiles of the top row
    picture.At(0, 7)[0] = 255, picture.At(0, 7)[3] = 255;        // keyed away
    std::vector<uint8_t> file = EncodePng(picture);
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", file));
    ASSERT_TRUE(WriteFileBytes(root + "/broken.dat", std::vector<uint8_t>(file.begin(), file.end() - 20)));
    SetColorKey(255, 0, 0);
    int tilesAtLoad[6], tiles[6];
    ASSERT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tilesAtLoad), 0);   // under the tests' switch
    int wholeAtLoad = LoadImageFile("sheet.dat");
    TestDeferPictureUploads(0);
    ASSERT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tiles), 0);
    int whole = LoadImageFile("sheet.dat");
    EXPECT_EQ(LoadImageFile("broken.dat"), -1);
    int brokenTiles[6];
    EXPECT_EQ(LoadImageTiles("broken.dat", 6, 3, 2, 4, 4, brokenTiles), -1);
    for (int image : {tiles[0], whole}) {
        ASSERT_NE(TextureOf(image), nullptr);
        EXPECT_NE(TextureOf(image)->encoded, nullptr);
        EXPECT_EQ(TextureOf(image)->picture.pixels, nullptr);
    }
    struct Case {
        const char* name;
        int waiting, atLoad;
        int width;   // of the visible texels: columns 5 to 10 show, in rows 1 and 2
    } cases[] = {
        {"an empty tile", tiles[0], tilesAtLoad[0], 0},
        {"a tile showing its right part", tiles[1], tilesAtLoad[1], 3},
        {"a tile showing its left part", tiles[2], tilesAtLoad[2], 3},
        {"a tile whose key texel is gone", tiles[3], tilesAtLoad[3], 0},
        {"the whole picture", whole, wholeAtLoad, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawSource waiting = UploadedSource(c.waiting), atLoad = UploadedSource(c.atLoad);
        EXPECT_TRUE(Uploaded(c.waiting));
        EXPECT_TRUE(waiting.visibleKnown);
        EXPECT_EQ(waiting.visibleKnown, atLoad.visibleKnown);
        EXPECT_EQ(waiting.visible[2], c.width);
        EXPECT_EQ(waiting.visible[0] - waiting.x, atLoad.visible[0] - atLoad.x);
        EXPECT_EQ(waiting.visible[1] - waiting.y, atLoad.visible[1] - atLoad.y);
        EXPECT_EQ(waiting.visible[2], atLoad.visible[2]);
        EXPECT_EQ(waiting.visible[3], atLoad.visible[3]);
    }
    EXPECT_EQ(Pixel(tiles[3], 0, 3), Pixel(tilesAtLoad[3], 0, 3));
    EXPECT_EQ(Pixel(tiles[3], 0, 3)[3], 0) << "keyed as at its load";
}

// A picture of the start as large as a font page keeps its file's bytes until its first read.
TEST_F(PictureUploadTest, ALargePictureOfTheStartIsDecodedAtItsFirstRead)
{
    enum { Side = 1024 };
    Picture picture = MakeTestPicture(Side, Side);
    picture.At(700, 900)[0] = 0, picture.At(700, 900)[1] = 255, picture.At(700, 900)[2] = 0;   // the key
    std::vector<uint8_t> file = EncodePng(picture);
    ASSERT_TRUE(WriteFileBytes(root + "/page.dat", file));
    // The header whole, the picture's data cut short.
    ASSERT_TRUE(WriteFileBytes(root + "/broken.dat", std::vector<uint8_t>(file.begin(), file.begin() + 4096)));
    SetColorKey(0, 255, 0);
    int decodedAtLoad = LoadImageFile("page.dat");   // under the tests' switch
    TestDeferPictureUploads(0);
    int waiting = LoadImageFile("page.dat");
    int broken = LoadImageFile("broken.dat");
    ASSERT_NE(waiting, -1);
    ASSERT_NE(broken, -1) << "the header tells its size; the data is read at the first read";
    ASSERT_NE(TextureOf(waiting), nullptr);
    EXPECT_NE(TextureOf(waiting)->encoded, nullptr);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(waiting, &w, &h), 0);
    EXPECT_EQ(w, Side);
    EXPECT_EQ(h, Side);
    // Idle time is no place for it, even a second of it.
    TestUseManualClock(1);
    TestTimeIdleSteps(1);
    WaitUntilMicrosecond(MicrosecondCount() + 1000000);
    EXPECT_NE(TextureOf(waiting)->encoded, nullptr) << "decoding takes longer than a frame's idle time";

    struct Spot {
        int x, y;
    } spots[] = {{0, 0}, {1023, 0}, {511, 512}, {700, 900}, {1023, 1023}};
    for (const Spot& s : spots) {
        SCOPED_TRACE(testing::Message() << s.x << ", " << s.y);
        EXPECT_EQ(Pixel(waiting, s.x, s.y), Pixel(decodedAtLoad, s.x, s.y));
    }
    EXPECT_EQ(Pixel(waiting, 700, 900)[3], 0) << "keyed as at its load";

    // A file that does not decode draws nothing, as an image that did not load, and says so.
    int lines = TestLogLineCount();
    int target = MakeFilledTarget(8, 8, 1, 40, 50, 60);
    EXPECT_EQ(DrawImage(-100, -100, broken, 1), 0);
    EXPECT_PIXEL_NEAR(Pixel(target, 0, 0), 40, 50, 60, 255, 0);
    EXPECT_GT(TestLogLineCount(), lines);
}

TEST_F(PictureUploadTest, ALargePictureOfTheStartIsDecodedWithTheFirstLoadAfterTheFirstFrame)
{
    ASSERT_TRUE(WriteFileBytes(root + "/page.dat", EncodePng(MakeSolidPicture(1024, 1024, 9, 8, 7, 255))));
    TestDeferPictureUploads(0);
    int waiting = LoadImageFile("page.dat");
    ASSERT_NE(TextureOf(waiting), nullptr);
    EXPECT_NE(TextureOf(waiting)->encoded, nullptr);
    PresentFrame();
    int after = LoadImageFile("page.dat");
    EXPECT_TRUE(Uploaded(waiting));
    EXPECT_EQ(TextureOf(after)->encoded, nullptr) << "after the first frame a picture decodes at its load";
    EXPECT_TRUE(Uploaded(after));
    EXPECT_PIXEL_NEAR(Pixel(waiting, 1000, 1000), 9, 8, 7, 255, 0);
}

// The files in a folder (not . and ..) whose names end in the ending.
std::vector<std::string> FilesIn(const std::string& folder, const std::string& ending = ".rgba")
{
    std::vector<std::string> names;
    if (DIR* dir = opendir(folder.c_str())) {
        while (dirent* entry = readdir(dir)) {
            std::string name = entry->d_name;
            if (name[0] != '.' && name.size() >= ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                names.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    return names;
}

TEST_F(PictureUploadTest, SharedPicturesDrawAsDecodedOnesAndOnlyWholeStoredOnesAreTaken)
{
    Picture keyed = MakeTestPicture(12, 8);
    keyed.At(3, 2)[0] = 0, keyed.At(3, 2)[1] = 255, keyed.At(3, 2)[2] = 0;   // the colour key's green
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(keyed)));
    SetColorKey(0, 255, 0);
    Picture decoded = DrawSheetAndPicture();
    std::string shared = root + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    TestSharePictures(shared.c_str());
    // The first load decodes and stores the keyed picture, the later ones map it.
    EXPECT_EQ(DrawSheetAndPicture().rgba, decoded.rgba);
    std::vector<std::string> stored = FilesIn(shared);
    ASSERT_EQ(stored.size(), 1u);
    int mapped = LoadImageFile("sheet.dat");
    ASSERT_NE(TextureOf(mapped), nullptr);
    EXPECT_NE(TextureOf(mapped)->picture.mapped, 0u);
    EXPECT_EQ(DrawSheetAndPicture().rgba, decoded.rgba);
    // Under another key it is another picture.
    SetColorKey(1, 2, 3);
    int unkeyed = LoadImageFile("sheet.dat");
    EXPECT_EQ(FilesIn(shared).size(), 2u);
    EXPECT_EQ(Pixel(mapped, 3, 2)[3], 0);
    EXPECT_EQ(Pixel(unkeyed, 3, 2)[3], keyed.At(3, 2)[3]);
    SetColorKey(0, 255, 0);

    // A stored picture cut short is decoded again, and stored whole again.
    ASSERT_EQ(truncate(stored[0].c_str(), 100), 0);
    int again = LoadImageFile("sheet.dat");
    EXPECT_EQ(TextureOf(again)->picture.mapped, 0u);
    EXPECT_EQ(DrawSheetAndPicture().rgba, decoded.rgba);
    struct stat info;
    ASSERT_EQ(stat(stored[0].c_str(), &info), 0);
    EXPECT_EQ(info.st_size, 12 * 8 * 4 + 8);

    // A file that does not decode is refused alike at every load, its log lines too, and never stored.
    std::vector<uint8_t> broken = EncodePng(keyed);
    broken.resize(broken.size() / 2);
    ASSERT_TRUE(WriteFileBytes(root + "/broken.dat", broken));
    int lines[3] = {TestLogLineCount()};
    for (int load = 1; load < 3; load++) {
        EXPECT_EQ(LoadImageFile("broken.dat"), -1);
        lines[load] = TestLogLineCount();
    }
    EXPECT_EQ(lines[2] - lines[1], lines[1] - lines[0]);
    EXPECT_EQ(FilesIn(shared).size(), 2u);
    TestSharePictures(nullptr);
}

// The visible, lit, hole and diagonal bounds of every tile, as the loaded images carry them.
std::vector<int> TileBounds(const int* tiles, int count)
{
    std::vector<int> bounds;
    for (int i = 0; i < count; i++) {
        ImageRecord* record = FindImage(tiles[i]);
        EXPECT_NE(record, nullptr);
        for (int k = 0; k < 4 && record; k++) bounds.push_back(record->visible[k]);
        for (int k = 0; k < 4 && record; k++) bounds.push_back(record->lit[k]);
        for (int k = 0; k < 4 && record; k++) bounds.push_back(record->hole[k]);
        for (int k = 0; k < 8 && record; k++) bounds.push_back(record->diagonals[k]);
    }
    return bounds;
}

// The tiles' visible bounds are found once for every process that cuts the same shared sheet in
// the same grid, kept beside the picture: the kept ones are those found anew, another grid keeps
// its own, and a kept file that is not whole is found again.
TEST_F(PictureUploadTest, SharedSheetsKeepTheirTilesVisibleBoundsPerGrid)
{
    // A 12 x 8 sheet, transparent but for a texel or two in each 4 x 4 cell.
    Picture sheet = MakeSolidPicture(12, 8, 200, 100, 50, 0);
    const int shown[][2] = {{1, 2}, {5, 0}, {7, 3}, {11, 1}, {0, 7}, {6, 5}, {9, 6}, {10, 7}};
    for (const auto& texel : shown) sheet.At(texel[0], texel[1])[3] = 255;
    ASSERT_TRUE(WriteFileBytes(root + "/sheet.dat", EncodePng(sheet)));
    struct Grid {
        int count, columns, rows, width, height;
    } grids[] = {
        {6, 3, 2, 4, 4},   // six cells of 4 x 4
        {2, 2, 1, 6, 8},   // the two halves
        {5, 3, 2, 4, 4},   // the same cells but the last: a grid of its own
    };
    std::string shared = root + "/shared";
    ASSERT_EQ(mkdir(shared.c_str(), 0755), 0);
    for (const Grid& g : grids) {
        SCOPED_TRACE(g.count * 100 + g.width);
        int tiles[6];
        TestSharePictures(nullptr);
        ASSERT_EQ(LoadImageTiles("sheet.dat", g.count, g.columns, g.rows, g.width, g.height, tiles), 0);
        std::vector<int> found = TileBounds(tiles, g.count);
        TestSharePictures(shared.c_str());
        for (int load = 0; load < 2; load++) {
            ASSERT_EQ(LoadImageTiles("sheet.dat", g.count, g.columns, g.rows, g.width, g.height, tiles), 0);
            EXPECT_EQ(TileBounds(tiles, g.count), found) << "load " << load;
        }
    }
    std::vector<std::string> kept = FilesIn(shared, ".bounds");
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(FilesIn(shared).size(), 1u);

    // The kept bounds are read, not found again: a kept file's own bounds come back.
    int tiles[6];
    std::string sixCells;
    for (const std::string& name : kept)
        if (name.find("-4x4-3-6.bounds") != std::string::npos) sixCells = name;
    ASSERT_FALSE(sixCells.empty());
    std::vector<int> planted(6 * TexelBoundsInts);
    for (size_t i = 0; i < planted.size(); i++) planted[i] = (int)(i % 5);
    ASSERT_TRUE(WriteFileBytes(sixCells, planted.data(), planted.size() * sizeof(int)));
    ASSERT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tiles), 0);
    EXPECT_EQ(TileBounds(tiles, 6), planted);

    // A file cut short is not taken: the bounds are found again and kept whole.
    TestSharePictures(nullptr);
    ASSERT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tiles), 0);
    std::vector<int> found = TileBounds(tiles, 6);
    TestSharePictures(shared.c_str());
    ASSERT_EQ(truncate(sixCells.c_str(), 20), 0);
    ASSERT_EQ(LoadImageTiles("sheet.dat", 6, 3, 2, 4, 4, tiles), 0);
    EXPECT_EQ(TileBounds(tiles, 6), found);
    struct stat info;
    ASSERT_EQ(stat(sixCells.c_str(), &info), 0);
    EXPECT_EQ(info.st_size, (off_t)(6 * TexelBoundsInts * sizeof(int)));
    TestSharePictures(nullptr);
}

}  // namespace
