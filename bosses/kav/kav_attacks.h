// What the stage-4 boss's attack steps share: exact ticks, the summons it reads and commands
// by record, the debris its blows raise and the glows that mark where it strikes.
#pragma once
#include "bosses/kav/kav.h"

// A one-off event of an attack: the frame and tick given, on a tick.
bool KavAt(const EnemyRecord& boss, int frame, int32_t tick);
// A one-off event at the tick of the running frame.
bool KavTickAt(const EnemyRecord& boss, int32_t tick);
// The sideways drift braked to a stop; the height is the attack's own.
void KavBrakeX(EnemyRecord& boss);
// A running row: gauge slot 2 is on.
bool KavSlotActive();
// The summon in the record, or null when the record is not a live summon: a free record, or
// another enemy in it, is neither read, ridden nor commanded.
EnemyRecord* KavSummonAt(int record);
// A summon among records 1..last is in hit stop: the attack stands still with its clock.
bool KavSummonsHeld(int last);
// Spawns a summon with the param into the record when the record is free; the y offset is drawn
// before the x offset. True when the summon landed in that record.
bool KavSummonInto(int record, float x, int xRange, float y, int yRange, int16_t param);
// Sixteen pieces of rubble thrown up at (x - 10 .. x + 10, y), their speed 0.5 + step x 0..range.
void KavDebris(float x, float y, float speedStep, int speedRange);
// Two glows marking where the boss will strike: 36 px either side of x.
void KavGlowPair(float x, float y);

// The chain ride (attack 0), the formation (attack 5) and the last phase (attack 9).
void KavSummonChain(EnemyRecord& boss);
void KavFormation(EnemyRecord& boss);
void KavLastPhase(EnemyRecord& boss);
