#include "tests/player/player_fixture.h"

namespace {
// The player at (500, 300) facing right; enemy type 1 has a 32 x 32 box, type 2 a 128 x 128 one.
struct LockOnTest : PlayerTest {
    EnemyTypeRow saved[3];
    void SetUp() override
    {
        PlayerTest::SetUp();
        memcpy(saved, EnemyTypeTable, sizeof saved);
        EnemyCapacity = EnemyRecordCount;
        EnemyTypeTable[1] = {};
        EnemyTypeTable[1].halfWidth = EnemyTypeTable[1].halfHeight = 16;
        EnemyTypeTable[2] = {};
        EnemyTypeTable[2].halfWidth = EnemyTypeTable[2].halfHeight = 64;
        Player.x = 500;
        Player.y = 300;
        Player.facing = 0;
    }
    void TearDown() override
    {
        memcpy(EnemyTypeTable, saved, sizeof saved);
    }
    static void Enemy(int index, int type, float x, float y, int life = 10)
    {
        EnemyRecord& e = EnemyRecords[index];
        e.state = EnemyStateGround;
        e.typeId = (uint8_t)type;
        e.E_X = x;
        e.E_Y = y;
        e.E_LIFE = (int16_t)life;
    }
};
}   // namespace

// The search skips records more than 16 px behind the player and counts distance from the type's
// box (less 14 px of slack); the nearest below the range wins, ties go to the lower index.
TEST_F(LockOnTest, NearestInFrontOrCloseBehindByTheBoxEdge)
{
    struct Placed {
        int index, type;
        float x, y;
        int life;    // index -1: no enemy
    };
    struct Case {
        const char* name;
        Placed enemies[2];
        int facing, range, mode;
        int found;   // -1 none
    } cases[] = {
        {"nothing there", {{-1, 0, 0, 0, 0}, {-1, 0, 0, 0, 0}}, 0, 256, 0, -1},
        {"20 px behind is ignored", {{3, 1, 480, 300, 10}, {-1, 0, 0, 0, 0}}, 0, 256, 0, -1},
        {"10 px behind is found", {{3, 1, 490, 300, 10}, {-1, 0, 0, 0, 0}}, 0, 256, 0, 3},
        {"behind a player facing left is the right side", {{3, 1, 520, 300, 10}, {-1, 0, 0, 0, 0}}, 1, 256, 0, -1},
        {"in front of a player facing left", {{3, 1, 300, 300, 10}, {-1, 0, 0, 0, 0}}, 1, 256, 0, 3},
        // 100 px away: 98 from the small box's slack edge, 50 from the large one's.
        {"a large box counts from its edge", {{2, 1, 560, 300, 10}, {5, 2, 600, 300, 10}}, 0, 256, 0, 5},
        {"within the range", {{2, 1, 600, 300, 10}, {-1, 0, 0, 0, 0}}, 0, 99, 0, 2},
        {"at the range is outside", {{2, 1, 600, 300, 10}, {-1, 0, 0, 0, 0}}, 0, 98, 0, -1},
        {"inside the box is distance 0", {{7, 2, 540, 340, 10}, {-1, 0, 0, 0, 0}}, 0, 1, 0, 7},
        {"a tie goes to the lower index", {{9, 1, 600, 300, 10}, {4, 1, 600, 300, 10}}, 0, 256, 0, 4},
        {"mode 1 skips the lifeless", {{4, 1, 550, 300, 0}, {9, 1, 600, 300, 10}}, 0, 256, 1, 9},
        {"mode 0 takes them", {{4, 1, 550, 300, 0}, {9, 1, 600, 300, 10}}, 0, 256, 0, 4},
        {"a type outside the table has no box", {{6, 250, 540, 300, 10}, {-1, 0, 0, 0, 0}}, 0, 60, 0, 6},
    };
    for (const Case& c : cases) {
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        Player.facing = (uint8_t)c.facing;
        for (const Placed& p : c.enemies) {
            if (p.index >= 0) Enemy(p.index, p.type, p.x, p.y, p.life);
        }
        int32_t out = -5;
        bool found = FindNearestEnemy(c.range, Player.x, Player.y, &out, (uint8_t)c.mode);
        EXPECT_EQ(found, c.found >= 0) << c.name;
        EXPECT_EQ(out, c.found >= 0 ? c.found : 9999) << c.name;
    }
}

// Free records and those past the stage's capacity are not searched; the final battle's hidden
// phase finds nothing at all.
TEST_F(LockOnTest, CapacityFreeRecordsAndTheHiddenPhase)
{
    int32_t out;
    Enemy(40, 1, 550, 300);
    EnemyCapacity = 40;
    EXPECT_FALSE(FindNearestEnemy(256, 500, 300, &out, 0));
    EnemyCapacity = 200;
    EXPECT_TRUE(FindNearestEnemy(256, 500, 300, &out, 0));
    EXPECT_EQ(out, 40);
    EnemyRecords[40].state = EnemyStateFree;
    EXPECT_FALSE(FindNearestEnemy(256, 500, 300, &out, 0));
    Enemy(3, 1, 550, 300);
    EnemyRecords[0].phaseGroup = 2;
    EnemyRecords[0].param = 1;
    StageNumber = 5;
    EXPECT_TRUE(FindNearestEnemy(256, 500, 300, &out, 0));
    StageNumber = 6;
    EXPECT_FALSE(FindNearestEnemy(256, 500, 300, &out, 0));
    EXPECT_EQ(out, 9999);
    EnemyRecords[0].param = 0;
    EXPECT_TRUE(FindNearestEnemy(256, 500, 300, &out, 0));
}
