// Where the stage-4 boss goes against the player in its close attacks: the fan's hop forward, and
// the backward leap that carries it away from the player and lands its strike in front of it,
// toward the player.
#include <cmath>
#include "bosses/kav/kav.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossKavMoveTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(4);
        floorY = Boss().E_Y;
    }
    static inline float floorY = 0;
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    static void Stand(uint8_t facing)
    {
        EnemyRecord& boss = Boss();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_X = (float)MapHalfWidth;
        boss.E_Y = floorY;
        boss.E_DX = boss.E_DY = 0;
        boss.facing = facing;
        boss.hitStop = 0;
        boss.E_AMOR = 0;
    }
    static const ShotRecord* ShotOf(uint8_t kind)
    {
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& s = ShotArray[i];
            if (s.active && s.shooterType == Boss().typeId && s.kind == kind) return &s;
        }
        return nullptr;
    }
};

// The fan's hop goes 1 a quarter step toward the boss's facing and 3 up; the backward leap 2.5
// against its facing and 1.75 up.
TEST_F(BossKavMoveTest, FanHopsForwardAndTheLeapGoesBack)
{
    struct Case {
        uint8_t attack;
        int frame, tick;
        float forward, dy;
    } cases[] = {
        {KavAttackFan, 3, 3, 1.0f, -3.0f},
        {KavAttackBackLeap, 0, 1, -2.5f, -1.75f},
    };
    for (const Case& c : cases)
        for (uint8_t facing = 0; facing <= 1; facing++) {
            Stand(facing);
            float s = facing ? -1.0f : 1.0f;
            StepAt(BossKavAttack, Begin, c.attack, c.frame, c.tick);
            SCOPED_TRACE(testing::Message() << "attack " << (int)c.attack << " facing " << (int)facing);
            EXPECT_FLOAT_EQ(Boss().E_DX, s * c.forward);
            EXPECT_FLOAT_EQ(Boss().E_DY, c.dy);
            EXPECT_EQ(Boss().airborne, 1);
        }
}

// Run through the real frames, the backward leap faces the player, moves away from it, and its
// landing strike comes out 100 px in front of the boss, on the player's side.
TEST_F(BossKavMoveTest, BackLeapStrikesTowardThePlayerFromFurtherAway)
{
    for (uint8_t facing = 0; facing <= 1; facing++) {
        StartFight(4);   // each side from a fresh arena: nothing the first leap set off holds the second
        Stand(facing);
        ClearShots();
        float s = facing ? -1.0f : 1.0f;
        PlacePlayer(Boss().E_X + s * 150, Boss().E_Y);
        float startX = Boss().E_X;
        Begin(KavAttackBackLeap);
        const ShotRecord* strike = nullptr;
        for (int f = 0; f < 200 && !strike && Boss().state == EnemyStateAttack; f++) {
            RunFight(1);
            PlacePlayer(startX + s * 150, Player.y);
            strike = ShotOf(KavActionBackLeap);
        }
        SCOPED_TRACE(testing::Message() << "facing " << (int)facing);
        ASSERT_NE(strike, nullptr);
        EXPECT_LT((Boss().E_X - startX) * s, -10.0f) << "it leapt away from the player";
        EXPECT_NEAR(strike->x - Boss().E_X, s * 100, 8.0f) << "the strike lands ahead of it";
    }
}

}  // namespace
