/*
 * Holds the frame's shared state: the scene number, game time with slow motion and hit stop,
 * capture and freeze requests, quitting and frame-rate counts.
 */
#include "core/core.h"

int SceneNumber = SceneOpening;
int G_TIME;
int SlowMotion;
int SlowMotionPhase;
int GlobalHitStop;
int RealFrameCount;
int64_t FrameStartTime;
int QuitRequested;
uint8_t CaptureZoomRequest;
uint8_t CaptureStillRequest;
int ZoomFadeTimer;
int StillCaptureTimer;
int FreezeKeyHeld;
int FreezeToggleCount;
uint8_t ScreenshotKeyDown;
uint8_t FastForward;
uint8_t DebugDisplay;
int QuitSceneFrame;
int FpsFrameCount;
int FpsValue;
uint32_t FpsSecondStart;
