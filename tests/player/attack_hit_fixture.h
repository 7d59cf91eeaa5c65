// Attack objects filled by hand in the shot array against enemies placed by hand, with the rows
// of the kinds under test written into the player's action table.
#pragma once
#include "platform/random.h"
#include "render/effects/effects.h"
#include "stage/stage.h"
#include "tests/player/player_fixture.h"

struct AttackHitTest : PlayerTest {
    void SetUp() override
    {
        PlayerTest::SetUp();
        memcpy(EnemyTypeTable, EnemyTypeTableInitial, sizeof EnemyTypeTable);
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(PickupOrbTable, 0, sizeof PickupOrbTable);
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(&SpecialState, 0, sizeof SpecialState);
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        memset(&ExtraModes, 0, sizeof ExtraModes);
        memset(ActionUseCounts, 0, sizeof ActionUseCounts);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        ClearEffectRecords();
        ClearSoundEffectFlags();
        EnemyCapacity = EnemyRecordCount;
        Difficulty = 0;
        NoDamageMode = 0;
        PointTotal = 0;
        SkillGauge = 0;
        ComboDamage = 0;
        EDAMAGE_SUM = 0;
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        ScreenShakeCounter = 0;
        BOSS_BATTLETIME = 0;
        PerfectPhaseCount = PhaseHitCount = PhaseGrade = 0;
        BonusShowTime = BonusShown = 0;
        WindowHitCount = 0;
        HintPending = 0;
        Player.LIFE = 500;
        Player.x = 100;
        Player.y = 300;
        SeedRandom(7);
    }
    void TearDown() override
    {
        memcpy(EnemyTypeTable, EnemyTypeTableInitial, sizeof EnemyTypeTable);
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        NoDamageMode = 0;
    }
    // The row of an attack object kind.
    static ActionRow& Row(int kind, int damage, int reaction = 0, int hitStop = 0, int hitStun = 0, int hitGain = 0)
    {
        ActionRow& row = Player.PlayerActionTable[kind];
        row.damage = (uint16_t)damage;
        row.hitReaction = (uint8_t)reaction;
        row.hitStopTime = (uint16_t)hitStop;
        row.hitStun = (uint16_t)hitStun;
        row.hitGain = (uint16_t)hitGain;
        return row;
    }
    // A live enemy standing in record i; the white fuzzball's box is 28 x 28 about its position.
    static EnemyRecord& Enemy(int i, float x, float y, int life, int type = EnemyTypeWhiteFuzzball)
    {
        EnemyRecord& e = EnemyRecords[i];
        memset(&e, 0, sizeof e);
        e.typeId = (uint8_t)type;
        e.state = EnemyStateGround;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = e.lifeMax = (int16_t)life;
        e.index = (int16_t)i;
        e.placementIndex = 999;
        return e;
    }
    // A live attack object riding on the player (moves 0), past its first two updates.
    static ShotRecord& Object(int slot, int kind, float x, float y, int width = 32, int height = 32)
    {
        ShotRecord& o = ShotArray[slot];
        memset(&o, 0, sizeof o);
        o.owner = ShotOwnerPlayer;
        o.active = 1;
        o.kind = (uint8_t)kind;
        o.x = x;
        o.y = y;
        o.width = (uint16_t)width;
        o.height = (uint16_t)height;
        o.age = 5;
        o.recordIndex = (uint16_t)slot;
        // Whole pixels first, as the game keeps its histories: an object far out in the first
        // boss's widened arena (x 1000000 and beyond) wraps instead of overflowing the conversion.
        for (int i = 0; i < ShotHistoryLength; i++) {
            o.xHistory[i] = (int16_t)WholePixels(x);
            o.yHistory[i] = (int16_t)WholePixels(y);
        }
        return o;
    }
    static int CountEffects(int type)
    {
        int n = 0;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == type) n++;
        return n;
    }
    static int CountOrbs()
    {
        int n = 0;
        for (const PickupOrbRecord& orb : PickupOrbTable)
            if (orb.active) n++;
        return n;
    }
    // A boss in record 0 running phase row `row` of the table.
    static EnemyRecord& PhaseBoss(int type, int life, int row, int group)
    {
        EnemyRecord& boss = Enemy(0, 400, 300, life, type);
        boss.phaseActive = 1;
        boss.phaseGroup = (uint8_t)group;
        GaugeSlots[GaugeSlotBossPhase].active = 1;
        GaugeSlots[GaugeSlotBossPhase].row = (uint8_t)row;
        return boss;
    }
};
