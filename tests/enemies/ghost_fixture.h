// The floating spirits' tests: the three types' tables in their stage-3/4 roster slots, sounds on,
// an empty wide area, the spirit in record 1 at (1000, 500) and the player placed relative to it.
#pragma once
#include <cmath>
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

constexpr int WhiteGhostSlot = 8;      // stage 4's roster
constexpr int RedGhostSlot = 9;
constexpr int EarthSpiritSlot = 7;     // stage 3's roster

struct GhostTest : EnemyLogicTest {
    void SetUp() override
    {
        EnemyLogicTest::SetUp();
        UseSlot(EnemyTypeWhiteGhost, WhiteGhostSlot);
        UseSlot(EnemyTypeRedGhost, RedGhostSlot);
        UseSlot(EnemyTypeEarthSpiritOne, EarthSpiritSlot);
        Config.seVolume = 10;
        ClearSoundEffectFlags();
        memset(&AreaTable[AreaNumber], 0, sizeof AreaTable[AreaNumber]);
        AreaTable[AreaNumber].SizeX = 200;
        AreaTable[AreaNumber].SizeY = 100;
        SetCurrentAreaFigures();
        memset(ShotArray, 0, sizeof ShotArray);
        Player.muteki = 0;
        Player.escape = 0;
        Player.LIFE = 1000;
        Player.lowLife = 0;
    }
    static void UseSlot(uint8_t type, int slot)
    {
        TypeSlotMap[type] = slot;
        DefineEnemyTypeTables(type, slot);
    }
    // A spirit in record 1, past its spawn wait unless the state says otherwise.
    static EnemyRecord& Ghost(uint8_t type, uint8_t state, int32_t time, int16_t subPattern = 0, int16_t awake = 0)
    {
        EnemyRecord& e = TestEnemy(1, type, state, time, 1000, 500);
        e.placementIndex = 999;
        e.subPattern = subPattern;
        e.param = awake;
        return e;
    }
    static void PlayerAt(float dx, float dy)
    {
        Player.x = 1000 + dx;
        Player.y = 500 + dy;
    }
    // The enemy shot records in index order, which is the order they were fired in.
    static ShotRecord& EnemyShot(int n) { return ShotArray[EnemyShotFirst + n]; }
};
