// What the player meets from the stage-3 boss: the life its cuts and shots take, the way they throw
// the player, and the edges of their hit boxes, each run through the real hit step.
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

// Life a hit costs on normal: four fifths of the row's damage.
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }

struct BossBepBlowTest : BossShotTest {
    void SetUp() override { SetUpShots(3); }
    void TearDown() override
    {
        Boss().facing = 0;
        BossShotTest::TearDown();
    }
    // A flying shot fired from the open air, made harmful (past any warning it starts with) and
    // held where it stands.
    static ShotRecord* FireLive(uint8_t action, int pattern, uint8_t facing)
    {
        Boss().facing = facing;
        ShotRecord* shot = Fire(action, facing, pattern, OpenAirX, OpenAirY);
        if (!shot) return nullptr;
        shot->active = ActiveHitting;
        shot->vx = shot->vy = 0;
        shot->noTerrain = 1;
        return shot;
    }
    // The ready player with its hit centre (6 px above its feet) at the offset from the point.
    static void ReadyAt(float x, float y, float ox, float oy, uint8_t facing = 0)
    {
        ReadyPlayer(x + ox, y + 6 + oy, facing);
    }
};

// The cuts: the stepping slash only staggers the player and nudges it along the cut; the heavy
// slash knocks it down and throws it 3 px a quarter step away from the boss; on either side.
TEST_F(BossBepBlowTest, CutsTakeTheirDamageAndThrowAwayFromTheBoss)
{
    struct Case {
        const char* name;
        uint8_t action;
        int frame;          // the frame that fires the box
        float offX, offY;   // the box's centre from the boss facing right
        uint8_t facing;
        int lost;
        uint8_t state;
        float dx;
    } cases[] = {
        {"stepping slash, facing right", BepActionStepSlash, 5, 40, -8, 0, NormalLoss(50), PlayerStateHurt, 1.0f},
        {"stepping slash, facing left", BepActionStepSlash, 5, 40, -8, 1, NormalLoss(50), PlayerStateHurt, -1.0f},
        {"heavy slash, facing right", BepActionHeavySlash, 5, 42, -24, 0, NormalLoss(370), PlayerStateKnockedDown, 3.0f},
        {"heavy slash, facing left", BepActionHeavySlash, 5, 42, -24, 1, NormalLoss(370), PlayerStateKnockedDown, -3.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill(OpenAirX, 300, c.facing);
        ShotRecord* shot = SpawnBodyBlow(c.action, c.frame, c.facing);
        ASSERT_TRUE(shot) << c.name;
        float s = c.facing ? -1.0f : 1.0f;
        ReadyAt(Boss().E_X + s * c.offX, Boss().E_Y + c.offY, 0, 0, c.facing);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, c.state);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
    }
}

// The heavy slash's 128 x 52 box ahead of the boss: overlapping the player's 28 x 48 box it hits,
// touching it it misses; behind the boss it never reaches.
TEST_F(BossBepBlowTest, TheHeavySlashHitsInsideItsBoxOnly)
{
    struct Case {
        float ox, oy;   // the player's hit centre from the box's
        bool hits;
    } cases[] = {
        {77, 0, true}, {78, 0, false}, {-77, 0, true}, {-78, 0, false},
        {0, 49, true}, {0, 50, false}, {0, -49, true}, {-120, 0, false},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill(OpenAirX, 300, 0);
        ShotRecord* shot = SpawnBodyBlow(BepActionHeavySlash, 5, 0);
        ASSERT_TRUE(shot);
        ReadyAt(Boss().E_X + 42, Boss().E_Y - 24, c.ox, c.oy);
        UpdateEnemyShots(*shot);
        EXPECT_EQ(LifeLost() > 0, c.hits) << "player at " << c.ox << ", " << c.oy;
    }
}

// The finishing cut takes all the player's life, whatever it has, and lifts the player to beside
// the boss, 80 px ahead of it and 24 px up, holding it there with the boss.
TEST_F(BossBepBlowTest, TheFinishingCutTakesAllLifeAndHoldsThePlayerBesideTheBoss)
{
    for (uint8_t facing = 0; facing <= 1; facing++) {
        Quiet();
        StandBossStill(OpenAirX, 300, facing);
        ShotRecord* shot = SpawnBodyBlow(BepActionFinishingCut, 4, facing);
        ASSERT_TRUE(shot);
        float s = facing ? -1.0f : 1.0f;
        ReadyAt(Boss().E_X + s * 24, Boss().E_Y - 16, 0, 0);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "facing " << (int)facing);
        EXPECT_EQ(Player.LIFE, 0);
        EXPECT_EQ(Player.state, PlayerStateBlownAway);
        EXPECT_FLOAT_EQ(Player.x, Boss().E_X + s * 80);
        EXPECT_FLOAT_EQ(Player.y, Boss().E_Y - 24);
        EXPECT_EQ(Player.stun, 180);
        EXPECT_EQ(Boss().hitStop, 180);
        SlowMotion = 0;
        PlayerDefeatTimer = 0;
    }
}

// The shots: a falling bolt staggers the player and throws it 4 px a quarter step away from the
// bolt; the orb's ring strike reaches 112 px plus the player's half width about the boss and throws
// it away at 6; a column beacon knocks the player down and throws it away from the boss at 3.
TEST_F(BossBepBlowTest, ShotsThrowThePlayerAwayWithinTheirReach)
{
    struct Case {
        const char* name;
        uint8_t action;
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
        int lost;
        uint8_t state;
        float dx;
    } cases[] = {
        {"bolt, player right", BepActionBolts, 10, 0, true, NormalLoss(120), PlayerStateHurt, 4.0f},
        {"bolt, player left", BepActionBolts, -10, 0, true, NormalLoss(120), PlayerStateHurt, -4.0f},
        {"ring, player right", BepActionRingStrike, 60, 0, true, NormalLoss(100), PlayerStateHurt, 6.0f},
        {"ring, player left", BepActionRingStrike, -125, 0, true, NormalLoss(100), PlayerStateHurt, -6.0f},
        {"ring, just out of reach", BepActionRingStrike, 126, 0, false, 0, PlayerStateStand, 0},
        {"ring, out of reach below", BepActionRingStrike, 0, 126, false, 0, PlayerStateStand, 0},
        {"beacon, player right of it", BepActionBeacons, 20, 0, true, NormalLoss(200), PlayerStateKnockedDown, 3.0f},
        {"beacon, player left of it", BepActionBeacons, -20, 0, true, NormalLoss(200), PlayerStateKnockedDown, 3.0f},
        {"beacon, just out of reach", BepActionBeacons, 46, 0, false, 0, PlayerStateStand, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireLive(c.action, 0, 0);
        ASSERT_TRUE(shot) << c.name;
        if (c.action == BepActionBeacons) {
            // Already at its column (the first, 300 px left of the centre), so it holds still; it
            // throws away from the boss, which stands well left of it.
            shot->x = (float)(MapHalfWidth - 300);
            Boss().E_X = shot->x - 300;
        }
        ReadyAt(shot->x, shot->y, c.ox, c.oy);
        GlobalHitStop = 0;
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, c.state);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
        if (c.action == BepActionBeacons && c.hits) {
            EXPECT_EQ(GlobalHitStop, 16);
        }
    }
}

}  // namespace
