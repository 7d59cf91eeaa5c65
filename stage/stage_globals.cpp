/*
 * Holds the stage's shared state (area, water, end-sequence timers, collectible flags and pickup
 * orbs), which the stage start code resets.
 */
#include "stage/stage.h"

int StageNumber;
int AreaNumber;
int water;
int WaterSurfaceLimit;
uint8_t TerrainSinkFlag;
uint8_t EditorShowLines;
uint8_t EditorTestPlay;

int StageClearTimer;
int BossDefeatTimer;
int PlayerDefeatTimer;
int HudNoticeTimer;
uint8_t LetterboxFlag;
int LetterboxHeight;
int BgmFadeTimer;
int BossTalkTimer;
int CHAPTER_TIME;
int StageTime;
int StageContinues;
uint8_t CollectibleFlags[CollectibleCount];
int StageEventId;
int EVENT_TIME;
uint8_t RetryFading;
// This is -1 until a piece loads; PlayStageBgm deletes whatever handle it holds before loading the
// next piece.
int BgmHandle = -1;

PickupOrbRecord PickupOrbTable[PickupOrbCapacity];
int ITEM;
