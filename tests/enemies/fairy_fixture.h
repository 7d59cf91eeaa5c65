// A fairy in record 1 at (1000, 500) facing right, at its post (placement 0 of the area, whose
// corner is the fairy's point) or spawned by code; the player far off.
#pragma once
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "stage/story/story.h"
#include "tests/enemies/enemy_fixture.h"

struct FairyTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memset(EnemyPlacementCount, 0, sizeof EnemyPlacementCount);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        ScenarioPart = 0;
    }
    static EnemyRecord& Fairy(uint8_t type, uint8_t state, int32_t time, bool placed = true)
    {
        EnemyRecord& e = TestEnemy(1, type, state, time, 1000, 500);
        e.placementIndex = placed ? 0 : 999;
        for (int i = 0; i < EnemyHistoryLength; i++) {
            e.trailX[i] = e.E_X;
            e.trailY[i] = e.E_Y;
        }
        PlacementEntry& post = EnemyPlacementTable[AreaNumber][0];
        post = {};
        post.TYPE = type;
        post.X = 1000;
        post.Y = 500;
        EnemyPlacementCount[AreaNumber] = 1;
        return e;
    }
    // The fairy in the middle of attack n, at the frame and step given.
    static EnemyRecord& Attacking(uint8_t type, int attack, uint8_t frame, int32_t time)
    {
        EnemyRecord& e = Fairy(type, EnemyStateAttack, time);
        e.attackNumber = (uint8_t)attack;
        e.action = (uint8_t)(attack + 6);
        e.frame = frame;
        return e;
    }
    static void PlayerAt(float dx, float dy)
    {
        Player.x = 1000 + dx;
        Player.y = 500 + dy;
    }
    // A moving shot of the fairy in record 1 at (1000, 400), as the spawn leaves it before the set-up.
    static ShotRecord& FairyShot(uint8_t type, uint8_t kind, float speed, int record = 300)
    {
        ShotRecord& s = ShotArray[record];
        s = {};
        s.active = 1;
        s.owner = ShotOwnerEnemy;
        s.recordIndex = (uint16_t)record;
        s.shooterType = type;
        s.shooterIndex = 1;
        s.kind = kind;
        s.moves = 1;
        s.speed = speed;
        s.x = 1000;
        s.y = 400;
        return s;
    }
    static int LiveShots()
    {
        int n = 0;
        for (const ShotRecord& s : ShotArray) n += s.active != 0;
        return n;
    }
};
