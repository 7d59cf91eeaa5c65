// What the rest of the game reads and writes of the drawing: the camera, the screen shake, the
// zoom, the zoom blur, the flash and the mosaic, and (through effects.h) the effect records.
#pragma once
#include <cstdint>
#include "render/effects/effects.h"

enum CameraModeKind : uint16_t {
    CameraFollow = 0,          // the player with a look-ahead in its facing direction
    CameraCentrePlayer = 1,
    CameraCentreBoss = 2,
    CameraFollowY = 3,         // x kept, y as in CameraFollow
    CameraPlayerX = 4,
    CameraCentreLocked = 5,    // the locked enemy; with none locked it falls back to CameraFollow
    CameraHold = 6,
    CameraBossFacing = 7,
};

// The screen is 800 x 450; the camera is the world position of its top-left corner.
extern float CameraX;
extern float CameraY;
extern float CameraTargetX;
extern float CameraTargetY;
extern uint16_t CameraMode;        // CameraModeKind

extern int32_t ScreenShakeCounter; // strength and frames; writers raise it to at least a value
// Shakes stack as the strongest: a weaker shake never cuts a running stronger one short.
inline void RaiseScreenShake(int32_t atLeast)
{
    if (ScreenShakeCounter < atLeast) ScreenShakeCounter = atLeast;
}
extern int32_t ScreenFlashFrames;  // white flash drawn at 255 x frames left / length
extern int32_t ScreenFlashLength;

// Zoom of the whole frame about a focus point, and the radial zoom blur.
extern int32_t ZoomFocusMode;      // 0 player, 1 ZoomFocusEnemy, 2 record 0, 3 record 1, 4 centre, 5 keep
extern int32_t ZoomFocusEnemy;
extern double ZoomFocusTargetX;    // screen coordinates
extern double ZoomFocusTargetY;
extern double ZoomFocusX;
extern double ZoomFocusY;
extern double ScreenZoom;          // 1.0 = none, at most 2.0
extern uint8_t ZoomPulseCounter;   // the zoom pulse: above 24 ScreenZoom eases toward 1.5, then back
extern int32_t ZoomBlurMode;
extern int32_t ZoomBlurStrength;   // drawn while above 0, counted down each frame
extern int32_t ZoomBlurDuration;   // the reference that scales the copies' alpha
extern float ZoomBlurPointX;       // screen point of modes 4 and 5
extern float ZoomBlurPointY;

// x and y are a world point, used by modes 4 and 5 only.
void StartZoomBlur(int32_t mode, int32_t duration, int32_t strength, float x, float y);

// Once per drawn frame, before anything is drawn; both stand still while the pause menu is open.
void UpdateCamera();
void UpdateZoomFocusPoint();
// The vertical shake in pixels that world-space drawing adds to y this frame.
int GetScreenShakeOffset();

// The mosaic lens: while MosaicHold is set the blocks grow coarser, while clear they go fine.
extern int32_t MosaicTimer;
extern uint8_t MosaicHold;

// The whole in-game frame into ScreenTarget; it may leave the stage (SceneTitle) on a leave request.
void DrawGameScreen();
