// The terrain under the player must show in play on every story stage of the sample data: the
// finished picture with the chips drawn is compared with the same frame drawn without them, over
// the chip rows under the player's feet. Whatever the frame chain lays over the terrain (a layer,
// a tint, a cover) leaves the two pictures alike there.
#include <cstdlib>
#include <cstring>
#include <vector>
#include "platform/graphics.h"
#include "player/player.h"
#include "render/render.h"
#include "tests/stage_picture_fixture.h"

namespace {

// The rows under the feet, 64 pixels each side of the player.
const int HalfWidth = 64;
const int RowsDeep = 32;
// A channel has to move by more than this for a pixel to count as changed by the chips.
const int ChannelChange = 24;

struct TerrainVisibilityTest : StagePictureTest, testing::WithParamInterface<int> {
    // The frame as it stands, drawn once more and read back, the camera kept where it was.
    static Picture DrawFrame()
    {
        float cameraX = CameraX, cameraY = CameraY;
        Picture drawn{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
        TestSkipRasterizing(0);
        // The main loop selects and clears the stage picture before the stage scene draws.
        SetRenderTarget(StageTarget);
        ClearRenderTarget();
        DrawGameScreen();
        TestReadPixels(ScreenTarget, 0, 0, 800, 450, drawn.rgba.data());
        TestSkipRasterizing(1);
        CameraX = cameraX;
        CameraY = cameraY;
        return drawn;
    }
    static Picture DrawFrameWithoutChips()
    {
        ImageCell saved[ChipTableSize];
        memcpy(saved, ChipTable, sizeof saved);
        for (ImageCell& chip : ChipTable) chip.handle = -1;
        Picture drawn = DrawFrame();
        memcpy(ChipTable, saved, sizeof saved);
        return drawn;
    }
};

TEST_P(TerrainVisibilityTest, ChipsUnderThePlayerShowInTheFinishedPicture)
{
    int stage = GetParam();
    StartSampleStage(stage);
    ASSERT_EQ(Player.flying, 0);
    // The first row of chips at or just below the feet: the ground the player stands or lands on.
    const AreaRecord* area = CurrentArea();
    int column = (int)Player.x / MapChipSize, row = ((int)Player.y + 32) / MapChipSize;
    auto chipsAt = [&](int r) {
        return r < area->SizeY && (area->chips[r][column] || area->chips[r][column - 1] || area->chips[r][column + 1]);
    };
    int ground = row;
    while (ground < row + 2 && !chipsAt(ground)) ground++;
    ASSERT_TRUE(chipsAt(ground)) << "no chip under the player at column " << column << ", row " << row;
    int footX = (int)Player.x - (int)CameraX, footY = ground * MapChipSize - (int)CameraY;
    ASSERT_TRUE(footX >= HalfWidth && footX < 800 - HalfWidth && footY >= 0 && footY <= 450 - RowsDeep)
        << "the ground under the player is in view: (" << footX << ", " << footY << ")";

    Picture with = DrawFrame();
    Picture without = DrawFrameWithoutChips();
    int changed = 0, total = 0;
    for (int y = footY; y < footY + RowsDeep; y++)
        for (int x = footX - HalfWidth; x < footX + HalfWidth; x++) {
            total++;
            for (int c = 0; c < 3; c++)
                if (std::abs(with.At(x, y)[c] - without.At(x, y)[c]) > ChannelChange) {
                    changed++;
                    break;
                }
        }
    EXPECT_GE(changed * 2, total) << "stage " << stage << ": the chips change " << changed << " of " << total
                                  << " pixels under the player";
}

INSTANTIATE_TEST_SUITE_P(StoryStages, TerrainVisibilityTest, testing::Range(0, 7));

}   // namespace
