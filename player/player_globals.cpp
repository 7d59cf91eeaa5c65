// The player subsystem's globals; every one starts at zero and the stage start sets them up.
#include "player/player.h"

PlayerRecord Player;

ShotRecord ShotArray[ShotCapacity];
int32_t SHOT;
int32_t SlowMotionRequest;

SpellRow SpellTable[SpellCount];
GaugeSlot GaugeSlots[GaugeSlotCount];
SpecialStateRecord SpecialState;
int8_t WaterShift;

// Flight mode starts a dash on the third button only while this is at least 100.
uint16_t PlayerMeter;
uint16_t PlayerMeterMax;
uint16_t MeterSpendMark;
uint16_t MeterShowTime;
uint16_t SkillGauge;
uint16_t SkillGaugeLastFrame;
int16_t GaugeFlashTimer;
// AimSuperJump reads EnemyRecords at this index only while it is below EnemyRecordCount, so a
// larger value means no target to aim at and the super jump keeps its horizontal speed.
uint16_t LockedEnemy;
int16_t ComboDamage;
int16_t ComboHits;
uint16_t ComboDamageShown;
uint16_t ComboHitsShown;
uint16_t ComboHitShowTime;
uint16_t ComboResultShowTime;
float ComboDamageScale;
int32_t RecoveryGraceTime;
// DropThroughBridge sets this to 1 when down plus jump leaves a bridge line.
int32_t DropThrough;
int32_t CrackleTimer;

int32_t GuardBreakWindow;
int32_t GuardBreakWindowLength;
int32_t GuardBreakBanner;
uint8_t GuardBreakHintShown;
uint8_t PhaseTimeFreeze;
int32_t BonusShowTime;
int32_t BonusShown;
int32_t PhaseGrade;
int32_t PhaseHitCount;

uint16_t ActionUseCounts[ActionUseCountSize];
int32_t EDAMAGE_SUM;
uint16_t SpecialStateStarts;
uint16_t WindowHitCount;
uint16_t DashCount;
