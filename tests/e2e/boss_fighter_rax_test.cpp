// The boss fighter against the stage-1 boss: it follows each of the boss's shots along its own
// course (a straight guess puts the streams, the arcs and the rings where they are not), steps
// along the floor out of a shot's line, and dashes the right way out.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/rax/rax.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_rax.h"
#include "tests/e2e/fighter_test_shot.h"

namespace {

constexpr int ArenaWidth = 1693;   // the stage-1 arena: its walls stand where the side leaps land
constexpr float Floor = 448;

// The player standing on the arena's floor at `x`, the shots cleared; all put back afterwards.
struct BossFighterRaxTest : testing::Test {
    PlayerRecord savedPlayer = Player;
    ShotRecord savedShots[ShotCapacity];
    int savedWidth = MapWidth, savedHalf = MapHalfWidth;

    void SetUp() override
    {
        memcpy(savedShots, ShotArray, sizeof ShotArray);
        memset(ShotArray, 0, sizeof ShotArray);
        MapWidth = ArenaWidth;
        MapHalfWidth = ArenaWidth / 2;
        BuildTrigTables();
        Stand(600);
    }
    void TearDown() override
    {
        memcpy(ShotArray, savedShots, sizeof ShotArray);
        MapWidth = savedWidth;
        MapHalfWidth = savedHalf;
        Player = savedPlayer;
    }
    static void Stand(float x)
    {
        Player.x = x;
        Player.y = Floor;
        Player.jumpf = 0;
    }
    // A live shot of the boss in the shot array, placed relative to the player.
    static ShotRecord& Shot(int slot, uint8_t kind, int16_t param, int32_t age, float x, float y, float vx, float vy)
    {
        ShotRecord& shot = ShotArray[EnemyShotFirst + slot];
        shot = ShotNearPlayer(x, y, vx, vy, 20);
        shot.active = 1;
        shot.owner = ShotOwnerEnemy;
        shot.shooterType = EnemyTypeBossRax;
        shot.kind = kind;
        shot.param = param;
        shot.age = age;
        return shot;
    }
};

// Each case starts the shot at (x, y) from the player standing on the floor and looks where it is
// `ahead` frames on; the expected places are worked out from the shots' rules by hand.
struct CourseCase {
    const char* what;
    uint8_t kind;
    int16_t param;
    int32_t age;
    float x, y, vx, vy;
    int ahead;
    bool there;         // false: gone by then
    float atX, atY;     // relative to the player
};

const CourseCase CourseCases[] = {
    {"an aimed fan shot flies straight on", RaxActionFan, 0, 0, 100, -6, -1, 0, 10, true, 60, -6},
    {"a low arc thrown up comes back down to about where it left", RaxActionDash, 0, 0, 0, -200, 0, -2, 50, true, 0, -192},
    {"a low arc ends on the floor", RaxActionDash, 0, 0, 0, -18, 0, 1, 10, false, 0, 0},
    {"a high arc speeds up along its way", RaxActionDash, 1, 0, 0, -100, 1, 0, 10, true, 50.1f, -100},
    {"a spreading stream slows down", RaxActionRing, 0, 0, -300, -6, 2, 0, 10, true, -256.5f, -6},
    {"a stream turning now heads for the player and speeds up", RaxActionRing, 1, 56, -200, 0, 0, -3, 30, true, -95.9f, 0},
};

TEST_F(BossFighterRaxTest, EachShotIsFollowedAlongItsOwnCourse)
{
    for (const CourseCase& c : CourseCases) {
        ShotRecord shot = Shot(0, c.kind, c.param, c.age, c.x, c.y, c.vx, c.vy);
        float x = 0, y = 0;
        bool there = RaxShotAt(shot, c.ahead, &x, &y);
        EXPECT_EQ(there, c.there) << c.what;
        if (!there || !c.there) continue;
        EXPECT_NEAR(x - Player.x, c.atX, 1.5f) << c.what;
        EXPECT_NEAR(y - Player.y, c.atY, 1.5f) << c.what;
    }
}

TEST_F(BossFighterRaxTest, ARingTurnsAboutItsEmitterAndWidensUntilTheEmitterIsGone)
{
    ShotRecord& emitter = Shot(0, RaxActionEmitterSpell, 0, 100, 300, -100, 0, 0);
    emitter.active = 2;
    ShotRecord& ring = Shot(1, RaxActionOrbit, (int16_t)(EnemyShotFirst + 0), 40, 400, -100, 0, 0);
    ring.speed = 100;   // its radius, at half-degree 0: straight right of the emitter
    ring.angle = 0;
    float x = 0, y = 0;
    // Ten frames on: 8 px wider and 120 half-degrees (60 degrees) further round.
    ASSERT_TRUE(RaxShotAt(ring, 10, &x, &y));
    EXPECT_NEAR(x - emitter.x, 54, 1);
    EXPECT_NEAR(y - emitter.y, -93.5f, 1);
    emitter.active = 0;
    EXPECT_FALSE(RaxShotAt(ring, 10, &x, &y)) << "a ring whose emitter is gone";
}

// A stream already aimed, coming straight down at 8 px a frame on the spot the player stands on.
TEST_F(BossFighterRaxTest, AWalkLeavesTheLineOfAStreamThatAStandingPlayerMeets)
{
    struct Case {
        const char* what;
        float playerX;
        float stepX;
        bool hit;
    } cases[] = {
        {"standing in its line", 600, 0, true},
        {"walking left out of it", 600, -5, false},
        {"walking right out of it", 600, 5, false},
        {"walking into the left wall stays in it", RaxLeapWallGap, -5, true},
    };
    for (const Case& c : cases) {
        Stand(c.playerX);
        memset(ShotArray, 0, sizeof ShotArray);
        Shot(0, RaxActionRing, 1, 100, 0, -200, 0, 2);
        const ShotRecord* which = nullptr;
        int frames = RaxFramesToHitMoving(40, 10, c.stepX, &which);
        EXPECT_EQ(frames >= 0, c.hit) << c.what << " (frames " << frames << ")";
        if (c.hit) {
            EXPECT_EQ(which, &ShotArray[EnemyShotFirst]) << c.what;
        }
    }
}

TEST_F(BossFighterRaxTest, TheDashGoesAwayFromAShotInwardAcrossARingAndBackFromAWall)
{
    ShotRecord& emitter = Shot(5, RaxActionEmitterSpell, 0, 100, 300, -100, 0, 0);
    emitter.active = 2;
    struct Case {
        const char* what;
        float playerX;
        uint8_t kind;
        float shotX;    // relative to the player
        int way;
    } cases[] = {
        {"a stream from the left", 600, RaxActionRing, -50, PadRight},
        {"a stream from the right", 600, RaxActionRing, 50, PadLeft},
        {"a ring passing on the left, its emitter on the right", 600, RaxActionOrbit, -20, PadRight},
        {"a stream from the right at the left wall", RaxLeapWallGap + 10, RaxActionRing, 50, PadRight},
        {"a stream from the left at the right wall", ArenaWidth - RaxLeapWallGap - 10, RaxActionRing, -50, PadLeft},
    };
    for (const Case& c : cases) {
        Stand(c.playerX);
        emitter.x = 900;
        ShotRecord shot = Shot(0, c.kind, (int16_t)(EnemyShotFirst + 5), 40, c.shotX, -6, 0, 0);
        EXPECT_EQ(RaxDashAway(shot), c.way) << c.what;
    }
}

}   // namespace
