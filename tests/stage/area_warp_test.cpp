#include <gtest/gtest.h>
#include "tests/scratch_folder.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "map_fixture.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {
// Stage 4 with two areas on disk; the tables then hold what the warp must replace.
struct AreaWarpTest : ScratchFolderTest {
    int eventLine = 0;
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        ClearMapTables();
        StageNumber = 4;
        AreaCount = 2;
        AreaTable[0].SizeX = 40;
        AreaTable[0].SizeY = 20;
        AreaTable[1].SizeX = 90;
        AreaTable[1].SizeY = 30;
        AddLine(0, LineTop, 0, 448, 1280, 448);
        eventLine = AddLine(1, LineEvent, 500, 300, 500, 448, 12);
        ASSERT_EQ(WriteMapFiles(), 0);
        AreaNumber = 1;
        SetCurrentAreaFigures();
    }
};
}   // namespace

TEST_F(AreaWarpTest, WarpRereadsTheAreaAndEmptiesItsActors)
{
    AreaTable[1].lines[eventLine].TYPE = LineNone;   // the event already fired
    EnemyRecords[0].state = EnemyStateGround;
    EnemyRecords[37].state = EnemyStateKnockback;
    ShotArray[3].active = 1;
    ShotArray[600].active = 2;
    PickupOrbTable[200].active = 1;
    Effects[40].active = 1;
    Effects[40].x = 77;
    LockedEnemy = 12;
    water = 300;
    Player.inWater = 1;
    Player.gateGroup = 2;
    Player.previousGateGroup = 1;
    Player.dx = 2;
    Player.state = PlayerStateAir;
    WarpToArea(1, 1000, 700);
    EXPECT_EQ(AreaNumber, 1);
    EXPECT_EQ(AreaTable[1].lines[eventLine].TYPE, LineEvent);   // the used event line is back
    EXPECT_EQ(MapWidth, 90 * 32);
    EXPECT_EQ(TerrainLineCount, 1);
    EXPECT_EQ(EnemyRecords[0].state, EnemyStateFree);
    EXPECT_EQ(EnemyRecords[37].state, EnemyStateFree);
    EXPECT_EQ(ShotArray[3].active, 0);
    EXPECT_EQ(ShotArray[600].active, 0);
    EXPECT_EQ(PickupOrbTable[200].active, 0);
    EXPECT_EQ(LockedEnemy, 999);
    EXPECT_EQ(water, 0);
    EXPECT_EQ(Player.inWater, 0);
    EXPECT_EQ(Player.gateGroup, 0);   // the new area's gates stand as group 0 selects them
    EXPECT_EQ(Player.previousGateGroup, 0);
    // Effects play on where they are; the player keeps its motion.
    EXPECT_EQ(Effects[40].active, 1);
    EXPECT_FLOAT_EQ(Effects[40].x, 77);
    EXPECT_FLOAT_EQ(Player.dx, 2);
    EXPECT_EQ(Player.state, PlayerStateAir);
}

TEST_F(AreaWarpTest, PlayerFeetAndCameraGoToTheTarget)
{
    struct Case {
        int area;
        float x, y;
        uint8_t facing;
        float cameraX, cameraY;
    } cases[] = {
        // x: 1000 +/- 48 - 400; y: the feet 700 less 32 to the player's y, less 300.
        {0, 1000, 700, 0, 648, 368},
        {0, 1000, 700, 1, 552, 368},
        {1, 100, 200, 0, 0, 0},   // near the top-left corner: never negative
        {1, 10, 400, 1, 0, 68},
    };
    for (const Case& c : cases) {
        Player.facing = c.facing;
        WarpToArea(c.area, c.x, c.y);
        EXPECT_FLOAT_EQ(Player.x, c.x);
        EXPECT_FLOAT_EQ(Player.y + PlayerFeetOffset, c.y);
        EXPECT_FLOAT_EQ(CameraX, c.cameraX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(CameraY, c.cameraY) << c.x << "," << c.y;
        EXPECT_EQ(Player.facing, c.facing);
    }
}

// On a stage's first frame the camera places itself by its own rule; after a warp that rule must
// find the camera where the warp put it, not 32 pixels off at the player's feet.
TEST_F(AreaWarpTest, CameraFirstFrameAfterAWarpStaysAtTheWarpsHeight)
{
    struct Case {
        uint8_t facing;
        float x, feetY;
    } cases[] = {{0, 1000, 700}, {1, 1500, 800}};
    for (const Case& c : cases) {
        Player.facing = c.facing;
        WarpToArea(1, c.x, c.feetY);
        float warpedY = CameraY;
        SceneNumber = SceneStage;
        G_TIME = 1;
        PauseMenuOpen = 0;
        CameraMode = CameraFollow;
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraY, warpedY) << c.x << "," << c.feetY;
        EXPECT_FLOAT_EQ(CameraY, c.feetY - PlayerFeetOffset - 300);
    }
}

TEST_F(AreaWarpTest, AreaTheFileDoesNotHoldIsEmptyAndOneOutsideTheTableIsRefused)
{
    WarpToArea(6, 64, 64);
    EXPECT_EQ(AreaNumber, 6);
    EXPECT_EQ(MapWidth, 0);
    EXPECT_EQ(TerrainLineCount, 0);
    for (int area : {-1, (int)AreaCapacity, 255}) {
        WarpToArea(area, 321, 64);
        EXPECT_EQ(AreaNumber, 6) << area;
        EXPECT_FLOAT_EQ(Player.x, 64);
    }
}

