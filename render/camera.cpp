// The camera: which 800 x 450 window of the area the frame shows, the vertical screen shake, the
// point the screen zoom scales about and the start of a zoom blur.
#include <cmath>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {

const float MinimumCameraStep = 0.125f;
const float SnapDistance = 0.5f;
const int TopMargin = 32;             // the top row of chips never shows
const int StageOneBossMargin = 120;   // the first boss's arena keeps the target off both walls

// The record a camera or zoom rule names, or null when the index names none.
const EnemyRecord* EnemyAt(int index)
{
    return index >= 0 && index < EnemyRecordCount ? &EnemyRecords[index] : nullptr;
}

// How far crouching or holding up shifts the follow camera: down after 48 frames of crouching
// with down held, up after 48 frames of standing with up held.
int LookOffset()
{
    const PlayerRecord& p = Player;
    if (p.skillStance != 0 || p.time <= 48) return 0;
    if (p.state == PlayerStateCrouch && GameInputDown > 48) {
        int held = p.time < GameInputDown ? p.time : GameInputDown;
        int look = 4 * held - 192;
        return look > 170 ? 170 : look;
    }
    bool standing = p.state == PlayerStateStand || (p.state == PlayerStateCrouch && GameInputDown <= 48);
    if (standing && GameInputUp > 48) {
        int held = p.time < GameInputUp ? p.time : GameInputUp;
        int look = 2 * (48 - held);
        return look < -95 ? -95 : look;
    }
    return 0;
}

// The bounds are unsigned, as the game always took them: an area narrower than the screen (or
// lower than 482 px) has a huge bound that never applies, and the camera runs past its edge.
struct CameraBounds {
    float right, bottom;
};

CameraBounds AreaBounds(int margin)
{
    CameraBounds b;
    b.right = (float)((uint32_t)(MapWidth - 800) - (uint32_t)margin);
    b.bottom = (float)(uint32_t)(MapHeight - 482);
    return b;
}

void ClampCameraPoint(float* x, float* y, int margin)
{
    CameraBounds b = AreaBounds(margin);
    if (*x < (float)margin) *x = (float)margin;
    if (*y < (float)TopMargin) *y = (float)TopMargin;
    if (*x > b.right) *x = b.right;
    if (*y > b.bottom) *y = b.bottom;
}

bool EditorHoldsStage()
{
    return SceneNumber == SceneStageEditor && EditorTestPlay == 0;
}

bool BossBattleRuns()
{
    return BOSS_BATTLETIME > 0;
}

// The follow rule of mode 0; false when the camera has been placed outright.
bool FollowPlayer(int look)
{
    const PlayerRecord& p = Player;
    if (SceneNumber == SceneStage && G_TIME <= 1) {
        CameraTargetX = p.x + 24 - 48 * p.facing - 400;
        CameraTargetY = p.y - 300;
        ClampCameraPoint(&CameraTargetX, &CameraTargetY, 0);
        CameraX = CameraTargetX;
        CameraY = CameraTargetY;
        return false;
    }
    if (EditorHoldsStage()) return true;
    CameraTargetX = p.x + 32 - 64 * p.facing - 400;
    CameraTargetY = p.y - (BossBattleRuns() ? 330 : 310) + look;
    if (ArenaWidened) {
        int row = GaugeSlots[GaugeSlotBossPhase].row;
        if (row < BossPhaseRowCount && BossPhaseTable[row].kind == PhaseKindLastTimed) {
            CameraTargetX = p.x - 400;
            CameraX = CameraTargetX;
        } else {
            CameraTargetX = p.x + 32 - 64 * p.facing - 300;
        }
    }
    return true;
}

void CentreOn(const EnemyRecord& e)
{
    CameraTargetX = e.E_X - 400;
    CameraTargetY = e.E_Y - 240;
}

// Sets the targets by the mode and gives the easing divisor; 0 when the camera was placed outright.
float AimCamera()
{
    int look = LookOffset();
    switch (CameraMode) {
    case CameraFollow:
        return FollowPlayer(look) ? 30.0f : 0.0f;
    case CameraCentrePlayer:
        CameraTargetX = Player.x - 400;
        CameraTargetY = Player.y - 240;
        return 28.0f;
    case CameraCentreBoss:
        CentreOn(EnemyRecords[0]);
        return 28.0f;
    case CameraFollowY:
        CameraTargetY = Player.y - (BossBattleRuns() ? 330 : 310) + look;
        return 36.0f;
    case CameraPlayerX:
        CameraTargetX = Player.x - 400;
        return 36.0f;
    case CameraCentreLocked:
        // With nothing locked the camera falls back to following the player from the next frame.
        if (const EnemyRecord* e = EnemyAt(LockedEnemy)) {
            CentreOn(*e);
        } else {
            CameraMode = CameraFollow;
        }
        return 28.0f;
    case CameraBossFacing:
        CameraTargetX = EnemyRecords[0].E_X + 96 - 192 * EnemyRecords[0].facing - 400;
        CameraTargetY = EnemyRecords[0].E_Y - 280;
        return 28.0f;
    default:   // CameraHold, and any mode no writer sets
        return 36.0f;
    }
}

// One axis's easing: never slower than an eighth of a pixel per quarter step.
float EaseToward(float camera, float target, float divisor)
{
    if (target == camera) return camera;
    float step = (target - camera) / divisor;
    if (step > 0 && step < MinimumCameraStep) step = MinimumCameraStep;
    if (step < 0 && step > -MinimumCameraStep) step = -MinimumCameraStep;
    if (SlowMotion <= 0) step *= 4;
    return camera + step;
}

float SnapTo(float camera, float target)
{
    return std::fabs(target - camera) < SnapDistance ? target : camera;
}

}  // namespace

void UpdateCamera()
{
    if (PauseMenuOpen) return;
    float divisor = AimCamera();
    if (divisor == 0) return;
    int margin = StageNumber == 1 && BossBattleRuns() ? StageOneBossMargin : 0;
    ClampCameraPoint(&CameraTargetX, &CameraTargetY, margin);
    CameraX = EaseToward(CameraX, CameraTargetX, divisor);
    CameraY = EaseToward(CameraY, CameraTargetY, divisor);
    if (EditorHoldsStage()) {
        CameraX = CameraTargetX;
        CameraY = CameraTargetY;
        return;
    }
    CameraX = SnapTo(CameraX, CameraTargetX);
    CameraY = SnapTo(CameraY, CameraTargetY);
    ClampCameraPoint(&CameraX, &CameraY, 0);
}

int GetScreenShakeOffset()
{
    int c = ScreenShakeCounter;
    if (c <= 0) return 0;
    // At half-rate presentation only every second frame is shown, so the sign follows c / 2.
    int parity = DisplaySettings.halfRate ? (c / 2) % 2 : c % 2;
    float sign = parity ? -1.0f : 1.0f;
    return (int)(sign * (float)c * 0.5f);
}

void UpdateZoomFocusPoint()
{
    if (PauseMenuOpen) return;
    if (ScreenZoom > 2.0) ScreenZoom = 2.0;
    const EnemyRecord* e = nullptr;
    switch (ZoomFocusMode) {
    case 0:
        ZoomFocusTargetX = Player.x - CameraX;
        ZoomFocusTargetY = Player.y - CameraY;
        break;
    case 1: e = EnemyAt(ZoomFocusEnemy); break;
    case 2: e = &EnemyRecords[0]; break;
    case 3: e = &EnemyRecords[1]; break;
    case 4:
        ZoomFocusTargetX = ZoomFocusX = 400;
        ZoomFocusTargetY = ZoomFocusY = 225;
        return;
    case 5: return;
    default: break;   // the last target holds
    }
    if (e) {
        ZoomFocusTargetX = e->E_X - CameraX;
        ZoomFocusTargetY = e->E_Y - CameraY;
    }
    ZoomFocusTargetX = ZoomFocusTargetX < 0 ? 0 : ZoomFocusTargetX > 800 ? 800 : ZoomFocusTargetX;
    ZoomFocusTargetY = ZoomFocusTargetY < 0 ? 0 : ZoomFocusTargetY > 450 ? 450 : ZoomFocusTargetY;
    ZoomFocusX = ZoomFocusTargetX;
    ZoomFocusY = ZoomFocusTargetY;
}

void StartZoomBlur(int32_t mode, int32_t duration, int32_t strength, float x, float y)
{
    ZoomBlurMode = mode;
    ZoomBlurDuration = duration;
    ZoomBlurStrength = strength;
    if (mode >= 4) {
        // Kept a few pixels inside the screen so the blur's centre is always on the picture.
        float px = x - CameraX;
        float py = y - CameraY;
        ZoomBlurPointX = px < 5 ? 5 : px > 795 ? 795 : px;
        ZoomBlurPointY = py < 5 ? 5 : py > 445 ? 445 : py;
    }
    if (mode == 2 && EnemyAt(LockedEnemy)) ZoomFocusEnemy = LockedEnemy;
}
