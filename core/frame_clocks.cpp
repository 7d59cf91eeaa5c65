#include "core/core.h"

int SceneNumber = SceneOpening;
int G_TIME;
int SlowMotion;
int SlowMotionPhase;
int GlobalHitStop;
int RealFrameCount;
int64_t FrameStartTime;
int QuitRequested;
