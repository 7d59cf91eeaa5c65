// The drawing's shared globals; every one starts at zero and the stage start sets them up.
#include "render/render.h"

EffectRecord Effects[EffectCapacity];
int32_t EFFECT;
EffectRecord AmbientEffects[AmbientEffectCapacity];
ScreenEffectRecord ScreenEffects[ScreenEffectCapacity];

float CameraX;
float CameraY;
float CameraTargetX;
float CameraTargetY;
uint16_t CameraMode;

int32_t ScreenShakeCounter;
int32_t ScreenFlashFrames;
int32_t ScreenFlashLength;

int32_t ZoomFocusMode;
int32_t ZoomFocusEnemy;
double ZoomFocusTargetX;
double ZoomFocusTargetY;
double ZoomFocusX;
double ZoomFocusY;
double ScreenZoom;
uint8_t ZoomPulseCounter;
int32_t ZoomBlurMode;
int32_t ZoomBlurStrength;
int32_t ZoomBlurDuration;
float ZoomBlurPointX;
float ZoomBlurPointY;

int32_t MosaicTimer;
uint8_t MosaicHold;
