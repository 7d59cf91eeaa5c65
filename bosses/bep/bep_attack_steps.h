// What the stage-3 boss's attack steps share: exact ticks, its heading, brakes and the flashes
// and dust its blows raise.
#pragma once
#include "bosses/bep/bep.h"

bool BepAt(const EnemyRecord& boss, int frame, int32_t tick);
// Damped per quarter step, then each velocity slower than stopBelow stopped dead.
void BepBrake(EnemyRecord& boss, float factor, float stopBelow);
// The flash that tells the moment before a strike.
void BepSpark(const EnemyRecord& boss);
// The running row is the last one.
bool BepInLastRow();
// The charged orb, the falling bolts, the column beacons, the spell and the row-4 finisher.
void BepOrb(EnemyRecord& boss);
void BepBolts(EnemyRecord& boss);
void BepBeacons(EnemyRecord& boss);
void BepSpell(EnemyRecord& boss);
void BepFinisher(EnemyRecord& boss);
