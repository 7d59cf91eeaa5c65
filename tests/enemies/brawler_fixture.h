// The two ground brawlers' tests: an enemy world with the type's tables in the slot the roster
// gives it, sounds switched on, an area without lines (tests add the floors they need), and a
// generator seeded so that the brawler's next random draws come out as a case needs.
#pragma once
#include <cmath>
#include <initializer_list>
#include <utility>
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "tests/enemies/enemy_fixture.h"

// Seeds the generator so that its next draws, each {max, value}, give these values.
inline bool SeedForDraws(std::initializer_list<std::pair<int, int>> draws)
{
    for (int seed = 1; seed < 2000000; seed++) {
        SeedRandom(seed);
        bool match = true;
        for (const auto& [max, value] : draws) {
            if (RandomInt(max) != value) {
                match = false;
                break;
            }
        }
        if (match) {
            SeedRandom(seed);
            return true;
        }
    }
    return false;
}

// A watching brawler on the ground and where the player stands; what its act makes of it.
struct AlertCase {
    const char* name;
    float dx, dy;
    int8_t lifeDropTimer;
    int16_t alerted;
    int32_t time;    // E_TIME after the act (unchanged when it stays watching)
    uint8_t facing;
};

struct BrawlerTest : EnemyLogicTest {
    uint8_t type = 0;
    int slot = 0;
    void UseType(uint8_t brawler, int rosterSlot)
    {
        type = brawler;
        slot = rosterSlot;
        TypeSlotMap[type] = slot;
        DefineEnemyTypeTables(type, slot);
        Config.seVolume = 10;
        ClearSoundEffectFlags();
        memset(&AreaTable[AreaNumber], 0, sizeof AreaTable[AreaNumber]);
        AreaTable[AreaNumber].SizeX = 200;   // 6400 x 3200 px: no map edge near the tests
        AreaTable[AreaNumber].SizeY = 100;
        SetCurrentAreaFigures();
        memset(ShotArray, 0, sizeof ShotArray);
    }
    // The whole world afresh, for a case of a table.
    void Restart()
    {
        ResetEnemyWorld();
        UseType(type, slot);
    }
    // One alert case from the ground at E_TIME startTime, facing left; the alert sign is a front
    // effect that finds its brawler through its angle and carries signParam.
    void CheckAlert(const AlertCase& c, void (*act)(EnemyRecord&), int32_t startTime, int signParam)
    {
        Restart();
        EnemyRecord& e = Brawler(EnemyStateGround, startTime, c.dx, c.dy);
        e.lifeDropTimer = c.lifeDropTimer;
        act(e);
        EXPECT_EQ(e.subPattern, c.alerted) << c.name;
        EXPECT_EQ(e.E_TIME, c.time) << c.name;
        EXPECT_EQ(e.facing, c.facing) << c.name;
        int sign = FirstEffect(42);
        EXPECT_EQ(sign >= 0, c.alerted == 1) << c.name;
        if (sign < 0) return;
        EXPECT_GE(sign, 511) << "front layer: " << c.name;
        EXPECT_EQ(Effects[sign].angle, 3) << c.name;
        EXPECT_EQ(Effects[sign].param, signParam) << c.name;
    }
    // The brawler in record 3, on the ground at (1000, 383) facing left, placed from entry 0 of
    // the area (its X the same), with the player at dx, dy from it.
    EnemyRecord& Brawler(uint8_t state, int32_t time, float dx = 3000, float dy = 0)
    {
        EnemyRecord& e = Record(3);
        e = {};
        e.typeId = type;
        e.index = 3;
        e.state = state;
        e.E_TIME = time;
        e.E_X = 1000;
        e.E_Y = 383;
        e.facing = 1;
        e.E_LIFE = e.lifeMax = (int16_t)EnemyTypeTable[type].life;
        e.placementIndex = 0;
        EnemyPlacementTable[AreaNumber][0].X = 1000;
        for (float& x : e.trailX) x = 990;
        PlayerAt(dx, dy);
        return e;
    }
    static void PlayerAt(float dx, float dy)
    {
        Player.x = 1000 + dx;
        Player.y = 383 + dy;
    }
    // A flat floor under x 0..right at y 416, where a brawler at y 383 stands.
    static void FloorTo(int right)
    {
        AreaRecord& area = AreaTable[AreaNumber];
        TerrainLine& line = area.lines[area.lineCount++];
        line = {};
        line.TYPE = LineTop;
        line.X1 = 0;
        line.Y1 = 416;
        line.X2 = right;
        line.Y2 = 416;
        line.prevLine = line.nextLine = 255;
        SetCurrentAreaFigures();
    }
    static int FirstEffect(int type)
    {
        for (int i = 0; i < EffectCapacity; i++)
            if (Effects[i].active && Effects[i].type == type) return i;
        return -1;
    }
    static int LiveEnemyShots()
    {
        int n = 0;
        for (int i = 256; i < ShotCapacity; i++) n += ShotArray[i].active != 0;
        return n;
    }
    // One whole frame of the enemy framework: the record's step by its state, then its clocks.
    static void Frames(int count)
    {
        for (int i = 0; i < count; i++) {
            ClearSoundEffectFlags();
            UpdateEnemies();
            G_TIME++;
        }
    }
};
