// Enemy shots filled by hand against a player standing at (1000, 500): the white fuzzball's
// tables in slot 0, a free slot 1 for rows a test writes itself.
#pragma once
#include <cstring>
#include "enemies/enemy_shots.h"
#include "enemies/enemy_types.h"
#include "stage/story/story.h"
#include "tests/enemies/enemy_fixture.h"

struct EnemyShotTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memset(ShotArray, 0, sizeof ShotArray);
        memset(&AreaTable[AreaNumber], 0, sizeof(AreaRecord));
        for (int& slot : TypeSlotMap) slot = 0;
        WhiteFuzzballDefineActions(0);
        WhiteFuzzballDefineFrames(0);
        for (auto& row : ActionTable[1]) row = {};
        for (auto& rows : FrameTable[1])
            for (FrameRow& row : rows) row = {};
        PlayerRecord& p = Player;
        memset(&p, 0, sizeof p);
        p.x = 1000;
        p.y = 500;
        p.LIFE = 300;
        p.markedEnemy = 999;
        p.slopenum = 255;
        InputRoutingMode = RoutingNormal;
        RecoveryGraceTime = 0;
        GlobalHitStop = 0;
        SkillGauge = 0;
        DamageTaken = 0;
        GrazeCount = 0;
        ExtraRunStats.PARAM1 = 0;
        SlowMotionRequest = 0;
        PlayerDefeatTimer = 0;
        PhaseHitCount = 0;
        ScenarioPart = 0;
        HintsEnabled = 0;
        memset(HintShownFlags, 0, sizeof HintShownFlags);
        memset(SituationLineCount, 0, sizeof SituationLineCount);
        Config.seVolume = 100;
        ClearSoundEffectFlags();
    }
    // A live enemy shot in record 256 at (x, y), fired by no record, flying.
    static ShotRecord& Shot(uint8_t type, uint8_t kind, float x, float y)
    {
        ShotRecord& s = ShotArray[EnemyShotFirst];
        s = {};
        s.owner = ShotOwnerEnemy;
        s.active = 1;
        s.shooterType = type;
        s.kind = kind;
        s.x = x;
        s.y = y;
        s.width = s.height = 40;
        s.moves = 1;
        s.shooterIndex = 999;
        s.recordIndex = EnemyShotFirst;
        for (int i = 0; i < ShotHistoryLength; i++) {
            s.xHistory[i] = (int16_t)x;
            s.yHistory[i] = (int16_t)y;
        }
        return s;
    }
    // Slot 1's row for a type the test gives it.
    static ActionRow& RowOf(uint8_t type, uint8_t kind)
    {
        TypeSlotMap[type] = 1;
        return ActionTable[1][kind];
    }
    // The white fuzzball at (1000 - 40, 500) in record 2, attacking in frame 6: the shooter of an
    // attached bite shot (kind 6), 40 px right of it.
    static ShotRecord& Bite()
    {
        EnemyRecord& e = Record(2);
        e = {};
        e.typeId = EnemyTypeWhiteFuzzball;
        e.index = 2;
        e.state = EnemyStateAttack;
        e.action = 6;
        e.frame = 6;
        e.E_X = 960;
        e.E_Y = 500;
        FrameTable[0][6][6].shotOffsetX = 40;
        ShotRecord& s = Shot(EnemyTypeWhiteFuzzball, 6, 0, 0);
        s.moves = 0;
        s.shooterIndex = 2;
        s.spawnFrame = 6;
        return s;
    }
};
