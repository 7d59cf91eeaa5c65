#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include "support/file_bytes.h"
#include "../platform/graphics_fixture.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "tests/stage/stage_scene_fixture.h"
#include "tools/sampledata/sample_data.h"

namespace {
// The largest alpha inside one 22 x 22 cell of a font picture.
int CellCoverage(Picture& picture, int cell)
{
    int left = cell % FontPictureColumns * FontGlyphSide, top = cell / FontPictureColumns * FontGlyphSide, most = 0;
    for (int y = top; y < top + FontGlyphSide; y++)
        for (int x = left; x < left + FontGlyphSide; x++) most = std::max(most, (int)picture.At(x, y)[3]);
    return most;
}
}   // namespace

// Every code's glyph sits in the cell that the window cuts for it: g = code - 0x8140, rows of 46.
TEST(SampleStory, FontPicturesHoldEachCodeAtItsCell)
{
    SampleDataSet set;
    AddFontSampleFiles(set);
    ASSERT_EQ(set.files.size(), 4u);
    EXPECT_EQ(set.files[0].path, "Resource\\Fnt\\a0.dat");
    EXPECT_EQ(set.files[3].path, "Resource\\Fnt\\b1.dat");
    char path[] = "/tmp/quenvary-font-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    struct Case {
        int file, cell;
        bool drawn;
    } cases[] = {
        {0, 0x82A0 - 0x8140, true},          // あ
        {0, 0x817F - 0x8140, false},         // no character: 0x7F is never a second byte
        {1, 0x889F - 0x8140, true},          // 亜, the first kanji
        {2, 0x9340 - 0x8140 - 4278, true},   // in the second picture
    };
    Picture pictures[4];
    for (int i = 0; i < 4; i++) {
        WriteFileBytes(path, set.files[i].bytes);
        ASSERT_TRUE(ReadPngFile(path, &pictures[i]));
        EXPECT_EQ(pictures[i].width, 46 * 22);
        EXPECT_EQ(pictures[i].height, 93 * 22);
    }
    unlink(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(CellCoverage(pictures[c.file], c.cell) > 0, c.drawn);
    }
}

// The sample data opens the first stage with its talk in the message window once the chapter
// card is over.
TEST_F(StageSceneTest, SampleStageOpensWithItsTalk)
{
    EnterStage(0, 0);
    RunFrames(320);
    EXPECT_EQ(ScenarioPart, 1);
    EXPECT_EQ(InputRoutingMode, RoutingTalk);
    EXPECT_EQ(MessageWindowAnchor, 1);
    EXPECT_EQ(MessageRows, 2);
    EXPECT_EQ(CameraMode, CameraFollowY);   // the talk's first command holds the camera
    std::string row;
    for (int c = 0; c < MessageGridColumns && MessageGrid[1][c]; c++) {
        row += (char)(MessageGrid[1][c] >> 8);
        row += (char)(MessageGrid[1][c] & 0xff);
    }
    EXPECT_EQ(row, "見覚えのない森だ。");
}
