// The enemy subsystem's globals; every one starts at zero and the stage load sets them up.
#include "enemies/enemies.h"

EnemyRecord EnemyRecords[EnemyRecordCount];
uint8_t EnemyCapacity;
int32_t ENEMY;
int32_t EnemyRegistry[EnemyRegistrySize];

EnemyTypeRow EnemyTypeTable[EnemyTypeCount];
int32_t TypeSlotMap[EnemyTypeCount];
ActionRow ActionTable[TypeSlotCount][EnemyActionCount];
FrameRow FrameTable[TypeSlotCount][EnemyActionCount][ActionFrameCount];
ImageCell EnemyImages[TypeSlotCount][EnemyActionCount][EnemyImageCellCount];
ImageCell StageCutInImages[StageCutInCount];

uint32_t DamageTaken;
uint16_t GrazeCount;
