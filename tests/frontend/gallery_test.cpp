#include <gtest/gtest.h>
#include <strings.h>
#include <cstdio>
#include <string>
#include <vector>
#include <unistd.h>
#include "archive/archive.h"
#include "platform/files.h"
#include "platform/async.h"
#include "platform/handles.h"
#include "tests/frontend/extra_scene_fixture.h"
#include "tests/sample_data_fixture.h"

namespace {
struct GalleryTest : ExtraSceneTest {
    void EnterGallery()
    {
        EnterScene(SceneGallery);
        ViewerFrames = 0;
        RunFrames(1);
    }
    // Open the milestone cell's picture: up from cell c - 40 of the first row.
    void OpenPicture(int cell)
    {
        ViewerCursor = (uint8_t)cell;
        Tap(KeyZ);
    }
    static int WhiteAlphaDrawn()
    {
        int alpha = -1;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation == TraceDrawRectangle && e->color == ColorWhite && e->x[0] == 0 && e->x[1] == 800)
                alpha = e->blendParameter;
        }
        return alpha;
    }
};
}   // namespace

TEST_F(GalleryTest, TheCursorWrapsInItsRowAndBetweenTheGridAndTheMilestones)
{
    struct Case {
        int from, key, to;
    } cases[] = {
        {7, KeyRight, 0}, {0, KeyLeft, 7}, {3, KeyUp, 43}, {43, KeyDown, 3}, {47, KeyRight, 40},
        {40, KeyLeft, 47}, {12, KeyRight, 13}, {12, KeyDown, 20}, {35, KeyDown, 43}, {0, KeyUp, 40},
    };
    EnterGallery();
    for (const Case& c : cases) {
        ViewerCursor = (uint8_t)c.from;
        Tap(c.key);
        EXPECT_EQ(ViewerCursor, c.to) << c.from << " key " << c.key;
        EXPECT_EQ(ViewerPrevCursor, c.from);
    }
    Tap(KeyX);
    EXPECT_EQ(SceneNumber, SceneExtraMenu);
    EXPECT_EQ(ViewerFrames, 0);
}

TEST_F(GalleryTest, OnlyAnUnlockedMilestoneOpensAPicture)
{
    Unlock({1, 2, 3, 4, 5, 41, 12});
    EnterGallery();
    for (int cell : {0, 11, 39, 41}) {
        OpenPicture(cell);
        EXPECT_EQ(BonusPictureOpen, 0) << cell;
    }
    OpenPicture(40);
    EXPECT_EQ(BonusPictureOpen, 1);
}

// White in over 12 frames, held white while the picture loads, the picture fades in; decide
// closes it through white again.
TEST_F(GalleryTest, TheBonusPictureWaitsForItsLoadBehindWhite)
{
    Unlock({41});
    EnterGallery();
    RunFrames(30);
    OpenPicture(40);
    int picture = MenuPictureImage;
    WaitAsyncRequestsDone();
    BeginHandleAsyncLoad(picture);   // a load that takes its time
    RunFrames(20);
    EXPECT_EQ(ViewerSlide, 12);
    TestSkipRasterizing(1);
    TestTraceDraws(1);
    RunFrames(1);
    TestTraceDraws(0);
    EXPECT_EQ(WhiteAlphaDrawn(), 255);
    Tap(KeyZ);
    EXPECT_EQ(ViewerSlide, 12) << "no input while loading";
    EndHandleAsyncLoad(picture);
    RunFrames(12);
    EXPECT_EQ(ViewerSlide, 0);
    EXPECT_EQ(BonusPictureOpen, 1);
    Tap(KeyX);
    EXPECT_EQ(ViewerSlide, -22);   // -24 on the press, two frames on
    EXPECT_EQ(SceneNumber, SceneGallery) << "cancel closes the picture, not the gallery";
    RunFrames(30);
    EXPECT_EQ(BonusPictureOpen, 0);
    EXPECT_EQ(ViewerSlide, 0);
}

// Frames on the manual clock run faster than any loader: a frame that asks after the picture
// waits for it, so the picture shows on the same frame however busy the loader thread is, and a
// pad script plays the same frames on a loaded machine as on an idle one.
TEST_F(GalleryTest, ABusyLoaderDelaysNoFrameOfTheBonusPicture)
{
    Unlock({41});
    EnterGallery();
    RunFrames(30);
    WaitAsyncRequestsDone();
    // Work queued ahead of the picture that takes longer than many frames.
    AsyncRequest* busy = NewAsyncRequest([](AsyncRequest*) { usleep(600 * 1000); });
    ASSERT_EQ(QueueAsyncRequest(busy), 0);
    OpenPicture(40);
    // The press set 24 and two frames stepped it: 22 frames on it is 0 (white in to 12, the
    // picture's fade to 0), with no frame held white.
    ASSERT_EQ(ViewerSlide, 22);
    int frames = 0;
    while (ViewerSlide != 0 && frames < 200) {
        RunFrames(1);
        frames++;
    }
    EXPECT_EQ(frames, 22);
    EXPECT_EQ(IsHandleLoading(MenuPictureImage), 0);
}

namespace {
// The sample data without the second bonus picture: the prepared set's Resource4 archive written
// again without it, read through the archive layer (making the whole set again would cost the
// test half of its time).
struct GalleryMissingPictureTest : GalleryTest {
    // Every file under folder, a game path, as the archive layer reads it.
    static void ReadArchivedFiles(const std::string& folder, SampleDataSet* out)
    {
        FindResult found;
        intptr_t find = ArchiveAwareFindFirst((folder + "\\*").c_str(), &found);
        ASSERT_NE(find, -1) << folder;
        do {
            std::string name = found.name, path = folder + "\\" + name;
            if (name == "." || name == "..") continue;
            if (found.isDirectory) {
                ReadArchivedFiles(path, out);
                continue;
            }
            std::vector<uint8_t> bytes((size_t)found.size);
            FileStream stream = ArchiveAwareOpen(path.c_str(), nullptr, 1, 0);
            ASSERT_NE(stream, 0u) << path;
            EXPECT_EQ(ArchiveAwareRead(bytes.data(), 1, bytes.size(), stream), found.size) << path;
            ArchiveAwareClose(stream);
            out->Add(path, std::move(bytes));
        } while (!testing::Test::HasFatalFailure() && ArchiveAwareFindNext(find, &found) == 0);
        ArchiveAwareFindClose(find);
    }
    static bool Readable(const char* path)
    {
        FileStream stream = ArchiveAwareOpen(path, nullptr, 1, 0);
        if (stream) ArchiveAwareClose(stream);
        return stream != 0;
    }
    void WriteSaves() override
    {
        SampleDataSet all, folder;
        ReadArchivedFiles("Resource4", &all);
        ASSERT_FALSE(HasFatalFailure());
        for (SampleFile& file : all.files)
            if (strcasecmp(file.path.c_str(), "Resource4\\bonus_01.dat") != 0) folder.files.push_back(file);
        ASSERT_EQ(folder.files.size() + 1, all.files.size()) << "the picture is in the prepared set";
        // The layer keeps the archives it opened; the one written below is opened afresh.
        TerminateArchiveTables();
        char key[64];
        ASSERT_EQ(ReadArchiveKeySetting(key, sizeof key, nullptr, 0), 1);
        unlink("Resource4.qzd");   // a link to the shared set: never written through
        ASSERT_EQ(WriteSampleData(folder, ".", key), 0);
        ASSERT_FALSE(Readable("Resource4\\bonus_01.dat"));
        ASSERT_TRUE(Readable("Resource4\\bonus_00.dat"));
    }
};
}   // namespace

// A missing picture does not hold the white: it fades out over no picture, and opening and
// closing leaves no image behind.
TEST_F(GalleryMissingPictureTest, AMissingPictureEndsTheWaitAndNoImageIsLeft)
{
    Unlock({41, 42});
    EnterGallery();
    RunFrames(30);
    WaitAsyncRequestsDone();
    int live = CountHandles(HandleTypeImage);
    for (int cycle = 0; cycle < 20; cycle++) {
        OpenPicture(40 + cycle % 2);
        WaitAsyncRequestsDone();
        int frames = 0;
        while (ViewerSlide != 0 && frames < 100) {
            RunFrames(1);
            frames++;
        }
        ASSERT_LT(frames, 100) << "cycle " << cycle;
        Tap(KeyZ);
        RunFrames(30);
        ASSERT_EQ(BonusPictureOpen, 0);
    }
    Tap(KeyX);
    EXPECT_EQ(MenuPictureImage, -1);
    EXPECT_EQ(CountHandles(HandleTypeImage), live);
}

TEST_F(GalleryTest, ALockedEntrysDescriptionShowsBesideAnUnlockedOne)
{
    struct Case {
        std::vector<int> unlocked;
        int cell;
        bool description;
    } cases[] = {
        {{}, 0, false},
        {{40}, 0, false},     // the first cell has no previous neighbour
        {{2}, 0, true},       // the next one
        {{1}, 39, true},      // after the last cell comes the first
        {{39}, 39, true},     // its own entry
        {{13}, 10, false},    // cell 10 is entry 11: entries 10 and 12 are its neighbours
        {{12}, 10, true},
        {{10}, 10, true},
        {{}, 40, false},
    };
    EnterGallery();
    for (const Case& c : cases) {
        memset(ExtraModes.collectionFlags, 0, sizeof ExtraModes.collectionFlags);
        for (int id : c.unlocked) ExtraModes.collectionFlags[id - 1] = 1;
        ViewerCursor = (uint8_t)c.cell;
        RunTracedFrame();
        EXPECT_EQ(DrawsOf(Sheet_font_33, c.cell) > 0, c.description) << c.cell << " with " << (c.unlocked.empty() ? 0 : c.unlocked[0]);
    }
}
