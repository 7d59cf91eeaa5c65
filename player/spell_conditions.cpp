// When the spell of the current slot may be declared: the same test wherever a spell press is taken.
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"

enum SpellPlace : uint8_t { OnGround, InAir, Anywhere, GroundOrSpecialAir };

// Where each spell can be declared, by spell 0..11.
static const SpellPlace SpellPlaces[SpellCount] = {
    OnGround,            // 0
    Anywhere,            // 1
    OnGround,            // 2
    OnGround,            // 3
    InAir,               // 4
    InAir,               // 5
    GroundOrSpecialAir,  // 6: in the air only during a special state
    OnGround,            // 7
    OnGround,            // 8
    OnGround,            // 9
    OnGround,            // 10
    Anywhere,            // 11
};

bool PlayerSpellAllowed(const PlayerRecord& p)
{
    int spell = EquippedSpells[p.slot & 3];
    if (spell >= SpellCount || SkillGauge < SpellTable[spell].cost * 500) return false;
    if (BOSS_BATTLETIME > 0 && EnemyRecords[0].E_LIFE < 1) return false;
    if (GaugeSlots[GaugeSlotBossPhase].declarationCountdown != 0) return false;
    if (BossDefeatTimer != 0 || StageClearTimer != 0 || p.flying) return false;
    bool air = p.jumpf != 0;
    switch (SpellPlaces[spell]) {
    case OnGround: return !air;
    case InAir: return air;
    case GroundOrSpecialAir: return !air || SpecialState.active;
    default: return true;
    }
}
