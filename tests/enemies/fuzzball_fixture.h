// The fuzzballs' world for a test: the five types' tables in slots 1..5, sounds audible, an empty
// shot array, and one fuzzball in record 1 at (1000, 500) facing left, placed from entry 0 of the
// area (whose corner is its home) unless made by code.
#pragma once
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

struct FuzzballTest : EnemyLogicTest {
    static constexpr float X = 1000, Y = 500;
    static constexpr int HomeX = 984, HomeY = 484;   // the placement's chip corner

    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        memset(TypeSlotMap, 0, sizeof TypeSlotMap);
        const uint8_t types[] = {EnemyTypeRedFuzzball, EnemyTypeGreenFuzzball, EnemyTypeBlueFuzzball,
                                 EnemyTypeYellowFuzzball, EnemyTypeBlackFuzzball};
        for (int k = 0; k < 5; k++) {
            DefineEnemyTypeTables(types[k], k + 1);
            TypeSlotMap[types[k]] = k + 1;
        }
        memset(ShotArray, 0, sizeof ShotArray);
        Config.seVolume = 10;
        ClearSoundEffectFlags();
        ResetWorld();
    }
    // The enemy world afresh, the camera showing the fuzzball's spot (600..1400 x 200..650).
    static void ResetWorld()
    {
        ResetEnemyWorld();
        CameraX = 600;
        CameraY = 200;
    }

    static EnemyRecord& Fuzzball(uint8_t type, uint8_t state, int32_t time, bool placed = true)
    {
        EnemyRecord& e = Record(1);
        e = {};
        e.typeId = type;
        e.index = 1;
        e.state = state;
        e.E_TIME = time;
        e.E_X = e.spawnX = X;
        e.E_Y = e.spawnY = Y;
        e.facing = 1;
        e.placementIndex = placed ? 0 : 999;
        EnemyPlacementTable[AreaNumber][0].X = HomeX;
        EnemyPlacementTable[AreaNumber][0].Y = HomeY;
        EnemyPlacementCount[AreaNumber] = 1;
        return e;
    }
    static void PlayerAt(float dx, float dy)
    {
        Player.x = X + dx;
        Player.y = Y + dy;
    }
    // A shot of the fuzzball in record 1, as the spawner leaves it before the type's set-up.
    static ShotRecord& Shot(uint8_t type, uint8_t kind, int index = 300)
    {
        ShotRecord& s = ShotArray[index];
        s = {};
        s.shooterType = type;
        s.owner = ShotOwnerEnemy;
        s.kind = kind;
        s.shooterIndex = 1;
        s.recordIndex = (uint16_t)index;
        s.active = 1;
        s.x = X;
        s.y = Y;
        s.moves = 1;
        return s;
    }
    // Live enemy shots of a kind, in index order.
    static int LiveShots(uint8_t kind, ShotRecord** out = nullptr, int capacity = 0)
    {
        int n = 0;
        for (int i = PlayerShotCount; i < ShotCapacity; i++) {
            ShotRecord& s = ShotArray[i];
            if (!s.active || s.kind != kind) continue;
            if (n < capacity) out[n] = &s;
            n++;
        }
        return n;
    }
    static int64_t Draws() { return TestCountRandomDraws(); }
};
