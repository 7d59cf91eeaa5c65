#include "tests/player/attack_fixture.h"

// When the slot's spell may be declared: its gauge (cost x 500), no boss lying at 0 life in a
// battle, no declaration of a phase running, no boss defeat or stage clear sequence, not flying,
// and its place: spells 0, 2, 3, 7..10 on the ground, 4 and 5 in the air, 6 on the ground or in
// the air during a special state, 1 and 11 anywhere.
TEST_F(AttackTest, SpellAllowedByGaugeBattleSequencesAndPlace)
{
    struct Case {
        const char* name;
        int spell, gauge;
        bool air;
        void (*set)();
        bool allowed;
    } cases[] = {
        {"spell 0 on the ground", 0, 1500, false, [] {}, true},
        {"spell 0 short of its 3 x 500", 0, 1499, false, [] {}, false},
        {"spell 10 needs 6 x 500", 10, 2999, false, [] {}, false},
        {"in a battle with the boss alive",
         0, 4500, false,
         [] {
             BOSS_BATTLETIME = 10;
             EnemyRecords[0].E_LIFE = 1;
         },
         true},
        {"in a battle with the boss at 0 life",
         0, 4500, false,
         [] {
             BOSS_BATTLETIME = 10;
             EnemyRecords[0].E_LIFE = 0;
         },
         false},
        {"the boss at 0 life outside a battle", 0, 4500, false, [] { EnemyRecords[0].E_LIFE = 0; }, true},
        {"a phase's declaration running", 0, 4500, false,
         [] { GaugeSlots[GaugeSlotBossPhase].declarationCountdown = 1; }, false},
        {"a phase running after its declaration", 0, 4500, false,
         [] { GaugeSlots[GaugeSlotBossPhase].active = 1; }, true},
        {"the boss defeat sequence", 0, 4500, false, [] { BossDefeatTimer = 1; }, false},
        {"the stage clear sequence", 0, 4500, false, [] { StageClearTimer = 1; }, false},
        {"flying", 11, 4500, true, [] { Player.flying = 1; }, false},
        {"ground spell 2 in the air", 2, 4500, true, [] {}, false},
        {"ground spell 9 in the air", 9, 4500, true, [] {}, false},
        {"air spell 4 on the ground", 4, 4500, false, [] {}, false},
        {"air spell 5 in the air", 5, 4500, true, [] {}, true},
        {"spell 6 on the ground", 6, 4500, false, [] {}, true},
        {"spell 6 in the air", 6, 4500, true, [] {}, false},
        {"spell 6 in the air during a special state", 6, 4500, true, [] { SpecialState.active = 1; }, true},
        {"spell 1 in the air", 1, 4500, true, [] {}, true},
        {"spell 11 on the ground", 11, 4500, false, [] {}, true},
    };
    for (const Case& c : cases) {
        SetUp();
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        BossDefeatTimer = StageClearTimer = 0;
        if (c.air) Airborne(300);
        EquippedSpells[0] = (uint8_t)c.spell;
        SkillGauge = (uint16_t)c.gauge;
        c.set();
        EXPECT_EQ(PlayerSpellAllowed(Player), c.allowed) << c.name;
        TearDown();
    }
    BOSS_BATTLETIME = BossDefeatTimer = StageClearTimer = 0;
}
