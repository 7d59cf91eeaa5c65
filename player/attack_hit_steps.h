// The steps of a player attack object's hit on one enemy, in the files that hold them; the hit
// loop of RunPlayerAttackObjectHits runs them in order.
#pragma once
#include "enemies/enemies.h"
#include "player/player.h"
#include "player/player_clock.h"

enum {
    NoShotIndex = 999,
    GaugeCap = 4500,
    GuardBreakMarkShow = 53,
};

// The kind groups of attack objects (kind = move + 8) by which damage, armour and statistics vary.
inline bool IsAMoveKind(int kind)
{
    return kind >= AttackKindA1 && kind <= AttackKindJAD2;
}
inline bool IsChargedKind(int kind)
{
    return kind >= AttackKindA2C && kind <= AttackKindJAD2C;
}
inline bool IsBMoveKind(int kind)
{
    return kind >= AttackKindB1 && kind <= AttackKindJBD1;
}
inline bool IsSpellKind(int kind)
{
    return kind >= AttackKindS1 && kind <= AttackKindS12;
}
inline bool IsSkillShotKind(int kind)
{
    return kind >= AttackKindSkill51 && kind <= AttackKindSkill68;
}

inline bool SpecialStateRuns()
{
    return SpecialState.active != 0;
}

// The special states of the bosses (16..21) strengthen every blow against armour.
inline bool BossSpecialStateRuns()
{
    return SpecialState.active && SpecialState.type >= SpecialKindBossMip && SpecialState.type <= SpecialKindBossZor;
}

// The row of the attack object's kind in the player's action table (the real player's).
inline const ActionRow& AttackRowOf(const ShotRecord& object)
{
    return Player.PlayerActionTable[object.kind < PlayerActionCount ? object.kind : 0];
}

inline const EnemyTypeRow& TypeRowOf(const EnemyRecord& enemy)
{
    return EnemyTypeTable[enemy.typeId < EnemyTypeCount ? enemy.typeId : 0];
}

// +1 for a record that faces right (facing 0), -1 for one that faces left.
inline float FacingSign(uint8_t facing)
{
    return facing == 0 ? 1.0f : -1.0f;
}

// The boss phase row that gauge slot 2 carries.
inline int BossPhaseRowNow()
{
    return GaugeSlots[GaugeSlotBossPhase].row;
}

// Turns an exploding skill shot into its blast; the spark comes from the struck enemy when one is
// given, else at the object.
void ExplodeAttackObject(ShotRecord& object, int flareParameter, const EnemyRecord* enemy);

// Boss practice counts the blows that slam an enemy down.
void CountPracticeStrike();
// Modes 3 and 4 note every skill shot and B move that reaches armour or life.
void CountRushMoveHit(const ShotRecord& object);

// The hit on a guarding enemy's armour, the guard break and the guarded damage.
void HitEnemyGuard(ShotRecord& object, EnemyRecord& enemy, int index);
// The full hit's damage and the run statistics.
void DealAttackDamage(ShotRecord& object, EnemyRecord& enemy, int index);
// The knock-back by the row's hit reaction.
void KnockBackEnemy(ShotRecord& object, EnemyRecord& enemy);
// The defeat reaction of the enemy's type and its orbs, when this hit took the last life.
void RewardEnemyDefeat(ShotRecord& object, EnemyRecord& enemy, int lifeBefore);
// The end of a boss phase taken by this hit.
void EndBossPhase(EnemyRecord& enemy, int index);
