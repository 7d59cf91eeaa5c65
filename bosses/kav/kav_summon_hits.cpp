// The stage-4 boss's summons take the player's blows for the boss: the freeze of a hit on the
// serpent's body goes to the boss and the head, a guarded blow hurts the boss itself, and every
// part falls when a phase is won.
#include "bosses/kav/kav_summon.h"
#include "render/render.h"
#include "stage/story/story.h"

enum {
    GunRow = 4,                    // the last row: a single gun, which answers its blows itself
    SerpentHeadRecord = 16,        // the serpent's head carries the freeze of a hit on its body
    GunGuardedPattern = 8,
    SummonRecordLast = 22,         // records 1..22 hold the serpent, the limbs or the guns
    TalkBossHurtBySummon = 29,
};

static bool InGunRow()
{
    return GaugeSlots[GaugeSlotBossPhase].row == GunRow;
}

void BossKavSummonStruck(EnemyRecord& summon)
{
    if (InGunRow()) return;
    SummonBoss().hitStop = summon.hitStop;
    if (SerpentHeadRecord < EnemyCapacity) EnemyRecords[SerpentHeadRecord].hitStop = summon.hitStop;
    summon.hitStop = 0;
}

// At half strength, but never past the boss's last point of life; the part itself is made whole.
void BossKavSummonGuardedHit(EnemyRecord& summon, int32_t d)
{
    if (InGunRow()) {
        summon.subPattern = GunGuardedPattern;
        return;
    }
    EnemyRecord& boss = SummonBoss();
    int32_t loss = d / 2 > 1 ? d / 2 : 1;
    boss.E_LIFE = (int16_t)(boss.E_LIFE - loss);
    summon.E_LIFE = (int16_t)EnemyTypeTable[summon.typeId].life;
    summon.lifeDropTimer = 0;
    if (boss.E_LIFE > 1) return;
    boss.E_LIFE = 1;
    if (ScenarioPart == 0 && ExtraMode < ExtraModeScoreAttack) StartTalkLine(TalkBossHurtBySummon);
}

void BossKavPhaseWon(EnemyRecord&)
{
    for (int i = 1; i <= SummonRecordLast && i < EnemyCapacity; i++) {
        EnemyRecord& part = EnemyRecords[i];
        if (part.state == EnemyStateFree) continue;
        SpawnDefeatExplosion(part);
        FreeEnemyRecord(part);
    }
}
