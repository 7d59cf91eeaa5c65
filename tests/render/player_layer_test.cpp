#include "core/resources.h"
#include "player/player.h"
#include "render/frame_passes.h"
#include "render/render.h"
#include "tests/stage/stage_scene_fixture.h"

namespace {
struct PlayerLayerTest : StageSceneTest {};
}   // namespace

// The pictures face left: facing left the cell is drawn plain with its pivot on (x, y), facing
// right mirrored with its left edge at x + pivotX - cellWidth; whole pixels, camera and shake.
TEST_F(PlayerLayerTest, BodyDrawnWithItsPivotAndMirroredFacingRight)
{
    CameraX = 100.7f;
    CameraY = 20.2f;
    for (int facing : {1, 0}) {
        Player.hidden = 0;
        Player.state = PlayerStateWalk;
        Player.action = PlayerActionPMOV;
        Player.time = 13;   // walk image 3
        Player.frame = 0;
        Player.facing = (uint8_t)facing;
        Player.x = 400.9f;
        Player.y = 300.6f;
        TestTraceDraws(1);
        DrawPlayerLayer(3, 0);
        ASSERT_EQ(TestCountTracedDraws(), 1) << facing;
        const DrawTraceEntry* d = TestTracedDraw(0);
        const FrameRow& row = Player.PlayerFrameTable[PlayerActionPMOV][3];
        EXPECT_EQ(d->image, PlayerMotionImages[PlayerActionPMOV][3].handle);
        int left = facing ? 300 - row.pivotX : 300 + row.pivotX - row.cellWidth;
        EXPECT_EQ(d->operation, facing ? TraceDrawImage : TraceDrawImageMirrored) << facing;
        EXPECT_EQ(d->x[0], left) << facing;
        EXPECT_EQ(d->y[0], 280 + 3 - row.pivotY) << facing;
        EXPECT_EQ(Player.frame, 0) << "the pose's frame is for the drawing only";
        EXPECT_EQ(Player.pose, 3);
    }
    TestTraceDraws(0);
}

// The pose may change the action for good (the crouch rise shows the crouch action) but never
// the frame; a hidden player is not drawn and no pose is chosen.
TEST_F(PlayerLayerTest, PoseWritesStayExceptTheFrameAndHiddenDrawsNothing)
{
    Player.state = PlayerStateStand;
    Player.action = PlayerActionPSTD;
    Player.standTime = 7;
    Player.frame = 5;
    TestTraceDraws(1);
    DrawPlayerLayer(0, 0);
    EXPECT_EQ(TestCountTracedDraws(), 1);
    EXPECT_EQ(TestTracedDraw(0)->image, PlayerMotionImages[PlayerActionPCRH][3].handle);
    EXPECT_EQ(Player.action, PlayerActionPCRH);
    EXPECT_EQ(Player.frame, 5);
    Player.hidden = 1;
    Player.action = PlayerActionPSTD;
    TestTraceDraws(1);
    DrawPlayerLayer(0, 0);
    EXPECT_EQ(TestCountTracedDraws(), 0);
    EXPECT_EQ(Player.action, PlayerActionPSTD);
    TestTraceDraws(0);
}
