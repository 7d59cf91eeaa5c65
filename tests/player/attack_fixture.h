// The player with its action and frame tables, standing at (600, feet 400) on a floor from x 0 to
// 700 and facing right, with a full meter, an empty gauge, no shop move owned, skill 51 and
// spell 0 equipped; enemies of type 1 (a 32 x 32 box) are placed by hand.
#pragma once
#include "player/attack_moves.h"
#include "tests/player/player_fixture.h"

struct AttackTest : PlayerTest {
    int floor = 0;
    bool saved = false;
    EnemyTypeRow savedType = {};
    uint8_t savedFlags[UnlockFlagCount] = {};
    // Tables of cases call SetUp again for each case; the shared rows are saved the first time.
    void SetUp() override
    {
        PlayerTest::SetUp();
        DefinePlayerActions(Player);
        DefinePlayerFrames();
        if (!saved) {
            memcpy(savedFlags, Play.UnlockFlags, sizeof savedFlags);
            savedType = EnemyTypeTable[1];
            saved = true;
        }
        memset(Play.UnlockFlags, 0, sizeof Play.UnlockFlags);
        EnemyTypeTable[1] = {};
        EnemyTypeTable[1].halfWidth = EnemyTypeTable[1].halfHeight = 16;
        EnemyCapacity = EnemyRecordCount;
        for (int slot = 0; slot < EquipmentSlotCount; slot++) {
            EquippedSkills[slot] = 51;
            EquippedSpells[slot] = 0;
        }
        DefineSpellTable();
        floor = Line(LineTop, 0, 400, 700, 400);
        StandAt(600, 400, floor);
        Player.skill = 51;
        Player.facing = 0;
        PlayerMeterMax = 4;
        PlayerMeter = 400;
        SkillGauge = 0;
        LockedEnemy = 999;
        ScreenShakeCounter = 0;
        ExtraModes.practiceSlowCancels = 0;
        memset(ExtraRunStats.dashCancelMoves, 255, sizeof ExtraRunStats.dashCancelMoves);
    }
    void TearDown() override
    {
        EnemyTypeTable[1] = savedType;
        memcpy(Play.UnlockFlags, savedFlags, sizeof savedFlags);
    }
    static void Enemy(int index, float x, float y)
    {
        EnemyRecord& e = EnemyRecords[index];
        e.state = EnemyStateGround;
        e.typeId = EnemyTypeWhiteFuzzball;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = 100;
    }
    static void OwnShopMove(int move)
    {
        Play.UnlockFlags[UnlockMoveOwned + move] = 1;
    }
    static void Airborne(float y)
    {
        Player.y = y;
        Player.jumpf = 1;
        Player.slopef = 0;
        Player.slopenum = 255;
        Player.state = PlayerStateAir;
        Player.action = PlayerActionPJMP;
    }
    // The move started by hand, as StartPlayerAttack leaves it.
    static void Begin(uint8_t move)
    {
        Player.move = move;
        Player.action = (uint8_t)(move + PlayerActionFirstMove);
        Player.state = Player.jumpf ? PlayerStateAirAttack : PlayerStateAttack;
        Player.frame = 0;
        Player.time = 0;
        Player.chargeCount = 0;
        Player.moveQueued = 0;
    }
    // The move's behaviour alone at a set frame and time (on a tick unless slow motion runs).
    static void BehaveAt(uint8_t move, int frame, int time)
    {
        Player.move = move;
        Player.action = (uint8_t)(move + PlayerActionFirstMove);
        Player.frame = (uint8_t)frame;
        Player.time = time;
        RunPlayerMoveBehaviour(Player);
    }
    static int LivePlayerShots(int kind = -1)
    {
        int count = 0;
        for (int i = 0; i < PlayerShotCount; i++)
            count += ShotArray[i].active && (kind < 0 || ShotArray[i].kind == kind);
        return count;
    }
    static int CountEffects(int type)
    {
        int count = 0;
        for (const EffectRecord& e : Effects) count += e.active && e.type == type;
        return count;
    }
};
