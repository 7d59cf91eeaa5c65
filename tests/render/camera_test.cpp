/*
 * Checks the stage camera: shake offsets, eased movement toward targets set per camera mode, map
 * bounds, arena margins, look-up and look-down, pause and editor behaviour, and zoom focus and
 * zoom blur. The fixture puts the game on stage 2 in a 3200 x 1600 area, at normal speed,
 * unpaused, outside a boss battle. It zeroes Player and BossPhaseTable and seeds the camera at (0,
 * 32). Each test then sets the globals it needs and calls UpdateCamera, UpdateZoomFocusPoint,
 * GetScreenShakeOffset or StartZoomBlur, then reads the globals back.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {

struct GameCameraTest : testing::Test {
    void SetUp() override
    {
        memset(&Player, 0, sizeof Player);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        SceneNumber = SceneStage;
        StageNumber = 2;
        AreaNumber = 0;
        // ResetStageState runs before the specific overrides below, so it cannot undo them.
        ResetStageState();
        // Well into stage 2 at normal speed, unpaused, away from any boss, neither up nor down held.
        G_TIME = 100;
        SlowMotion = 0;
        PauseMenuOpen = 0;
        EditorTestPlay = 0;
        BOSS_BATTLETIME = 0;
        GameInputDown = GameInputUp = 0;
        DisplaySettings.halfRate = 0;
        CameraX = CameraTargetX = 0;
        // 32 is the smallest Y the bounds allow in a tall area, as the bounds test shows with a
        // player at y 10.
        CameraY = CameraTargetY = 32;
        ZoomFocusTargetX = ZoomFocusTargetY = ZoomFocusX = ZoomFocusY = 0;
        SetArea(3200, 1600);
    }
    static void SetArea(int width, int height)
    {
        MapWidth = width;
        MapHeight = height;
    }
    // Holds the targets where they are put, so one frame of easing can be watched.
    static void HoldAt(float cameraX, float targetX)
    {
        CameraMode = CameraHold;
        CameraX = cameraX;
        CameraTargetX = targetX;
        // Y already sits on its target, so only X moves in the one eased frame.
        CameraY = CameraTargetY = 100;
    }
};

TEST_F(GameCameraTest, ShakeAlternatesAndDiesDownAfterTheCountDown)
{
    struct Case {
        int halfRate;
        int offsets[7];
    } cases[] = {
        {0, {-3, 3, -2, 2, -1, 1, 0}},
        // At half rate only every second frame is shown, so the sign changes every two counts.
        {1, {-3, -3, 2, 2, -1, -1, 0}},
    };
    for (const Case& c : cases) {
        DisplaySettings.halfRate = c.halfRate;
        ScreenShakeCounter = 8;
        for (int frame = 0; frame < 7; frame++) {
            // The counter drops before each read, so the reads see 7 down to 1. Magnitude is
            // counter / 2: 7 gives 3 and 1 gives 0.
            if (ScreenShakeCounter > 0) ScreenShakeCounter--;
            EXPECT_EQ(GetScreenShakeOffset(), c.offsets[frame]) << "half rate " << c.halfRate << " frame " << frame;
        }
        ScreenShakeCounter = -4;
        // A negative counter gives no shake.
        EXPECT_EQ(GetScreenShakeOffset(), 0);
    }
}

TEST_F(GameCameraTest, EasingStepsAtLeastAnEighthPerQuarterStepAndSnapsWithinHalfAPixel)
{
    struct Case {
        int slowMotion;
        // Outside slow motion the camera takes four quarter steps of gap / 36 each, in slow motion
        // one. A step below 0.125 is raised to 0.125, and a position within half a pixel of the
        // target snaps onto it.
        float camera, target, after;
    } cases[] = {
        {0, 100, 460, 140},      // (460 - 100) / 36 x 4
        {1, 100, 460, 110},
        {0, 100, 101, 100.5f},   // 1 / 36 is raised to 0.125, four quarter steps
        {1, 100, 101, 100.125f},
        {0, 100, 99, 99.5f},
        {0, 100, 100.3f, 100.3f},   // overshoots by 0.2 and lands on the target
        {1, 100, 100.4f, 100.4f},   // within half a pixel after one eighth
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowMotion;
        HoldAt(c.camera, c.target);
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraX, c.after) << c.camera << " -> " << c.target << " slow " << c.slowMotion;
        EXPECT_FLOAT_EQ(CameraY, 100);
    }
}

TEST_F(GameCameraTest, ModesAimAtTheirActorsWithTheirDivisors)
{
    Player.x = 1000;
    Player.y = 700;
    Player.facing = 1;
    EnemyRecords[0].E_X = 1500;
    EnemyRecords[0].E_Y = 600;
    EnemyRecords[0].facing = 1;
    EnemyRecords[5].E_X = 900;
    EnemyRecords[5].E_Y = 500;
    struct Case {
        int mode;
        int battle;
        float targetX, targetY, divisor;
    } cases[] = {
        {CameraFollow, 0, 1000 + 32 - 64 - 400, 700 - 310, 30},
        {CameraFollow, 1, 1000 + 32 - 64 - 400, 700 - 330, 30},
        {CameraCentrePlayer, 0, 600, 460, 28},
        {CameraCentreBoss, 0, 1100, 360, 28},
        {CameraFollowY, 0, 300, 700 - 310, 36},
        {CameraPlayerX, 0, 600, 200, 36},
        {CameraCentreLocked, 0, 500, 260, 28},
        {CameraHold, 0, 300, 200, 36},
        {CameraBossFacing, 0, 1500 + 96 - 192 - 400, 320, 28},
        {9, 0, 300, 200, 36},   // a mode no writer sets eases like holding
    };
    LockedEnemy = 5;
    for (const Case& c : cases) {
        CameraMode = (uint16_t)c.mode;
        BOSS_BATTLETIME = c.battle;
        CameraX = 1000;
        CameraY = 1000;
        CameraTargetX = 300;
        CameraTargetY = 200;
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraTargetX, c.targetX) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(CameraTargetY, c.targetY) << "mode " << c.mode;
        // One update closes 4 / divisor of the gap. For follow, (568 - 1000) / 30 x 4 = -57.6,
        // leaving the camera at 942.4. These gaps are large, so the 0.125 minimum never applies.
        EXPECT_FLOAT_EQ(CameraX, 1000 + (c.targetX - 1000) / c.divisor * 4) << "mode " << c.mode;
        EXPECT_FLOAT_EQ(CameraY, 1000 + (c.targetY - 1000) / c.divisor * 4) << "mode " << c.mode;
    }
}

TEST_F(GameCameraTest, LockedModeWithoutALockedEnemyFallsBackToFollowing)
{
    CameraMode = CameraCentreLocked;
    CameraTargetX = 300;
    CameraTargetY = 200;
    Player.x = 2000;
    UpdateCamera();
    // A locked mode with nothing locked falls back to follow, but only for the next frame's
    // targets.
    EXPECT_EQ(CameraMode, CameraFollow);
    EXPECT_FLOAT_EQ(CameraTargetX, 300) << "the targets stay for the frame of the switch";
    UpdateCamera();
    // Player.facing is 0 from the memset, so no -64 is added.
    EXPECT_FLOAT_EQ(CameraTargetX, 2000 + 32 - 400);
}

TEST_F(GameCameraTest, BoundsAreUnsignedSoNarrowAreasHaveNone)
{
    struct Case {
        int width, height;
        float playerX, playerY;
        float cameraX, cameraY;   // after the first-frame jump
    } cases[] = {
        {3200, 1600, 5000, 5000, 3200 - 800, 1600 - 482},
        {3200, 1600, 10, 10, 0, 32},
        {800, 482, 700, 400, 0, 0},   // exactly the screen: pinned, the upper bound winning over 32
        // Narrower than the screen: the right and bottom bounds wrap round and never apply.
        {640, 320, 2000, 2000, 2000 + 24 - 400, 2000 - 300},
    };
    for (const Case& c : cases) {
        SetArea(c.width, c.height);
        Player.x = c.playerX;
        Player.y = c.playerY;
        // G_TIME 1 makes the camera jump straight to its target, which is what the middle columns
        // record.
        G_TIME = 1;
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraX, c.cameraX) << c.width << " x " << c.height;
        EXPECT_FLOAT_EQ(CameraY, c.cameraY) << c.width << " x " << c.height;
        G_TIME = 100;
        for (int frame = 0; frame < 300; frame++) UpdateCamera();
        EXPECT_FLOAT_EQ(CameraX, CameraTargetX) << "settles on the target " << c.width;
    }
}

TEST_F(GameCameraTest, FirstBossArenaKeepsTheTargetOffBothWalls)
{
    struct Case {
        int stage, battle;
        float playerX, targetX;
    } cases[] = {
        {1, 1, 100, 120},
        {1, 1, 3100, 3200 - 800 - 120},
        {1, 0, 100, 0},
        {2, 1, 100, 0},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        BOSS_BATTLETIME = c.battle;
        Player.x = c.playerX;
        Player.y = 800;
        CameraX = 1000;
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraTargetX, c.targetX) << "stage " << c.stage << " battle " << c.battle;
    }
    // The margin is the target's alone: the camera itself may stand nearer the wall.
    StageNumber = 1;
    BOSS_BATTLETIME = 1;
    Player.x = 100;
    CameraX = 50;
    UpdateCamera();
    EXPECT_GT(CameraX, 50);
    EXPECT_LT(CameraX, 120);
}

TEST_F(GameCameraTest, FollowLooksDownWhileCrouchingAndUpWhileHoldingUp)
{
    struct Case {
        int state, time, down, up, stance;
        int look;
    } cases[] = {
        {PlayerStateCrouch, 60, 50, 0, 0, 4 * 50 - 192},
        {PlayerStateCrouch, 200, 200, 0, 0, 170},
        {PlayerStateCrouch, 60, 40, 80, 0, 2 * (48 - 60)},
        {PlayerStateStand, 200, 0, 200, 0, -95},
        {PlayerStateStand, 40, 0, 200, 0, 0},
        {PlayerStateCrouch, 60, 50, 0, 1, 0},
        {PlayerStateWalk, 200, 0, 200, 0, 0},
    };
    Player.x = 1000;
    Player.y = 800;
    for (const Case& c : cases) {
        Player.state = (uint8_t)c.state;
        Player.time = c.time;
        Player.skillStance = (uint8_t)c.stance;
        GameInputDown = c.down;
        GameInputUp = c.up;
        UpdateCamera();
        EXPECT_FLOAT_EQ(CameraTargetY, 800 - 310 + c.look) << "state " << c.state << " time " << c.time;
    }
}

TEST_F(GameCameraTest, WidenedArenaShiftsTheViewOrJumpsInTheLastPhase)
{
    ArenaWidened = 1;
    Player.x = 1500;
    Player.y = 800;
    CameraX = 500;
    UpdateCamera();
    // In a widened arena the player offset is 300 instead of 400.
    EXPECT_FLOAT_EQ(CameraTargetX, 1500 + 32 - 300);
    GaugeSlots[GaugeSlotBossPhase].row = 3;
    BossPhaseTable[3].kind = PhaseKindLastTimed;
    CameraX = 500;
    UpdateCamera();
    // In a PhaseKindLastTimed phase the target becomes 1100, and the camera stands on it that same
    // frame.
    EXPECT_FLOAT_EQ(CameraTargetX, 1100);
    EXPECT_FLOAT_EQ(CameraX, 1100);
    GaugeSlots[GaugeSlotBossPhase].row = 200;   // a row past the table is no last phase
    UpdateCamera();
    EXPECT_FLOAT_EQ(CameraTargetX, 1500 + 32 - 300);
}

TEST_F(GameCameraTest, NothingMovesWhilePausedAndTheEditorHoldsTheCamera)
{
    Player.x = 2000;
    PauseMenuOpen = 1;
    ScreenZoom = 3;
    UpdateCamera();
    UpdateZoomFocusPoint();
    EXPECT_FLOAT_EQ(CameraX, 0);
    // While paused the zoom of 3 stays uncapped, although an unpaused update caps it to 2.
    EXPECT_DOUBLE_EQ(ScreenZoom, 3);
    PauseMenuOpen = 0;
    // Under the editor the targets stay and the camera stands on them at once.
    SceneNumber = SceneStageEditor;
    CameraTargetX = 700;
    CameraTargetY = 300;
    UpdateCamera();
    EXPECT_FLOAT_EQ(CameraX, 700);
    EXPECT_FLOAT_EQ(CameraY, 300);
    EditorTestPlay = 1;
    UpdateCamera();
    // In test play the editor lets the camera follow the player again.
    EXPECT_FLOAT_EQ(CameraTargetX, 2000 + 32 - 400);
}

TEST_F(GameCameraTest, ZoomIsCappedAndItsFocusKeptOnTheScreen)
{
    CameraX = 1000;
    CameraY = 500;
    Player.x = 1300;
    Player.y = 700;
    EnemyRecords[7].E_X = 500;
    EnemyRecords[7].E_Y = 2000;
    EnemyRecords[0].E_X = 1500;
    EnemyRecords[0].E_Y = 600;
    EnemyRecords[1].E_X = 1100;
    EnemyRecords[1].E_Y = 400;
    struct Case {
        int mode, enemy;
        double x, y;
    } cases[] = {
        {0, 0, 300, 200},
        {1, 7, 0, 450},
        {2, 0, 500, 100},
        {3, 0, 100, 0},
        {4, 0, 400, 225},
        {5, 0, 123, 45},    // keeps what it had
        {9, 0, 123, 45},    // keeps the last target
        {1, 64, 123, 45},   // no such record: the last target
    };
    for (const Case& c : cases) {
        ScreenZoom = 2.5;
        ZoomFocusMode = c.mode;
        ZoomFocusEnemy = c.enemy;
        ZoomFocusTargetX = ZoomFocusX = 123;
        ZoomFocusTargetY = ZoomFocusY = 45;
        UpdateZoomFocusPoint();
        EXPECT_DOUBLE_EQ(ScreenZoom, 2.0);
        EXPECT_DOUBLE_EQ(ZoomFocusX, c.x) << "mode " << c.mode;
        EXPECT_DOUBLE_EQ(ZoomFocusY, c.y) << "mode " << c.mode;
        // The target and the eased focus end on the same value in a single call.
        EXPECT_DOUBLE_EQ(ZoomFocusTargetX, c.x) << "mode " << c.mode;
    }
}

TEST_F(GameCameraTest, ZoomBlurPointIsClampedInsideTheScreen)
{
    CameraX = 1000;
    CameraY = 500;
    struct Case {
        int mode;
        float x, y;
        float pointX, pointY;
    } cases[] = {
        {4, 900, 600, 5, 100},
        {5, 2000, 1200, 795, 445},
        {4, 1400, 700, 400, 200},
        {3, 1400, 700, -1, -1},   // modes below 4 keep the last point
    };
    for (const Case& c : cases) {
        ZoomBlurPointX = ZoomBlurPointY = -1;
        StartZoomBlur(c.mode, 16, 24, c.x, c.y);
        EXPECT_EQ(ZoomBlurMode, c.mode);
        EXPECT_EQ(ZoomBlurDuration, 16);
        EXPECT_EQ(ZoomBlurStrength, 24);
        EXPECT_FLOAT_EQ(ZoomBlurPointX, c.pointX);
        EXPECT_FLOAT_EQ(ZoomBlurPointY, c.pointY);
    }
    ZoomFocusEnemy = 3;
    // Mode 2 copies LockedEnemy into ZoomFocusEnemy only when an enemy is locked. With none
    // locked, the earlier 3 stays.
    StartZoomBlur(2, 24, 8, 0, 0);
    EXPECT_EQ(ZoomFocusEnemy, 3) << "nothing locked";
    LockedEnemy = 12;
    StartZoomBlur(2, 24, 8, 0, 0);
    EXPECT_EQ(ZoomFocusEnemy, 12);
}

}  // namespace
