// The boss subsystem's globals; every one starts at zero, outside any boss battle.
#include "bosses/bosses.h"

BossPhaseRow BossPhaseTable[BossPhaseRowCount];
int32_t BossIntroCounter;
int32_t BOSS_BATTLETIME;
int32_t PerfectPhaseCount;
uint8_t ArenaWidened;
int32_t ENBU;
