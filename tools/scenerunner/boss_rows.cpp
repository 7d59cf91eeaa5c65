#include "tools/scenerunner/boss_rows.h"
#include "bosses/bosses.h"
#include "enemies/enemy_type_table.h"
#include "player/player.h"
#include "stage/stage.h"

constexpr int BlowSlot = 0;   // the player's first object slot, lent to the blow for one call
constexpr int BlowKind = PlayerMoveA1 + 8;   // an attack object's kind is its move's action

// The blow at the boss's hit centre, through the hit code every player attack goes through.
static void StrikeFinishingBlow(const EnemyRecord& boss)
{
    ShotRecord saved = ShotArray[BlowSlot];
    ShotRecord& blow = ShotArray[BlowSlot];
    blow = {};
    const EnemyTypeRow& type = EnemyTypeTable[boss.typeId];
    blow.owner = ShotOwnerPlayer;
    blow.active = 1;
    blow.kind = BlowKind;
    blow.x = boss.E_X + (float)((1 - 2 * boss.facing) * type.hitOffsetX);
    blow.y = boss.E_Y + (float)type.hitOffsetY;
    blow.width = blow.height = 32;
    blow.recordIndex = BlowSlot;
    for (int i = 0; i < ShotHistoryLength; i++) {
        blow.xHistory[i] = (int16_t)blow.x;
        blow.yHistory[i] = (int16_t)blow.y;
    }
    RunPlayerAttackObjectHits(blow);
    ShotArray[BlowSlot] = saved;
}

void EndBossRowsBefore(int row)
{
    EnemyRecord& boss = EnemyRecords[0];
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (SceneNumber != SceneStage || !boss.phaseActive || boss.typeId >= EnemyTypeCount) return;
    if (!slot.active || slot.declarationCountdown > 0 || slot.row >= row) return;
    // A flashing boss takes no hit, a knocked-down one has had its blow.
    if (boss.guardFlash > 0 || boss.state < EnemyStateGround || boss.state >= EnemyStateKnockback) return;
    // The last row (row 5, or row 4 of a boss with a row fewer) comes only after perfect phases.
    bool lastRow = row < BossPhaseRowCount && BossPhaseTable[row].kind == PhaseKindLastTimed;
    if (lastRow) PhaseHitCount = 0;
    else if (PhaseHitCount == 0) PhaseHitCount = 1;
    int16_t life = boss.E_LIFE, armour = boss.E_AMOR, guard = boss.guardFlash;
    boss.E_AMOR = 0;
    boss.E_LIFE = 1;
    boss.guardFlash = 0;
    StrikeFinishingBlow(boss);
    // A blow that found no opening leaves the boss as it was.
    if (slot.active) {
        boss.E_LIFE = life;
        boss.E_AMOR = armour;
        boss.guardFlash = guard;
    }
}
