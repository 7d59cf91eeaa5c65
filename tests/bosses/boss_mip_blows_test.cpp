// What the player meets from the stage-0 boss: the life each blow and shot takes, the way it throws
// the player, and the edges of the hit boxes, each shot or blow run through the real hit step.
#include "bosses/mip/mip.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

// Life a hit costs on normal (four fifths of the row's damage) and on hard (thirteen tenths).
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }
constexpr int HardLoss(int damage) { return damage * 13 / 10; }

constexpr int FanDamage = 50, LungeDamage = 180, BurstDamage = 160, BeamDamage = 200, StrikeDamage = 180;

struct BossMipBlowTest : BossShotTest {
    float floorY = 0;   // where the boss stands after its entrance

    void SetUp() override
    {
        SetUpShots(0);
        floorY = Boss().E_Y;
    }

    // A shot fired as the boss fires it and then held where it stands, so the hit step tests it there.
    static ShotRecord* FireHeld(uint8_t action, uint8_t facing, int pattern, float x, float y)
    {
        ShotRecord* shot = Fire(action, facing, pattern, x, y);
        if (!shot) return nullptr;
        shot->vx = shot->vy = 0;
        shot->noTerrain = 1;
        return shot;
    }
    // Frames of the boss's attack until the player loses life (or the attack ends); the frame it
    // did, 0 when it never did.
    int RunAttackUntilHurt(uint8_t attack, int limit)
    {
        UseBossSteps(BossStandsStill, BossMipAttack);
        Begin(attack);
        for (int f = 1; f <= limit && Boss().state == EnemyStateAttack; f++) {
            RunFight(1);
            if (LifeLost() > 0) return f;
        }
        return 0;
    }
};

// A fan shot stings: its 24 px box meets the player's 28 x 48 box only when they overlap, not when
// they touch. Its sting only adds to the stun, so a standing player keeps its feet.
TEST_F(BossMipBlowTest, FanShotsStingInsideTheirBoxOnly)
{
    struct Case {
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
    } cases[] = {
        {25, 0, true},  {26, 0, false}, {-25, 0, true}, {-26, 0, false},
        {0, 35, true},  {0, 36, false}, {0, -35, true}, {0, -36, false},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(MipActionFanLevel, 0, 0, 600, 300);
        ASSERT_TRUE(shot);
        // The player's hit centre is 6 px above its feet.
        ReadyPlayer(shot->x + c.ox, shot->y + 6 + c.oy, 0);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "player at " << c.ox << ", " << c.oy);
        EXPECT_EQ(LifeLost(), c.hits ? NormalLoss(FanDamage) : 0);
        EXPECT_EQ(Player.state, PlayerStateStand);
        EXPECT_FLOAT_EQ(Player.dx, 0.0f);
    }
}

// The blast of a bursting shot is round: it reaches 64 px plus the player's half width from the
// player's hit centre. It knocks the player down and throws it 3 px a quarter step away from the
// shot; the standing blast of pattern 1 always throws it to the right.
TEST_F(BossMipBlowTest, BlastsKnockDownWithinTheirRadiusAndThrowAway)
{
    struct Case {
        int pattern;
        float ox, oy;   // the player's hit centre from the blast's
        bool hits;
        float dx;
    } cases[] = {
        {1, 0, 77, true, 3.0f},    {1, 0, 78, false, 0},   {1, 0, -77, true, 3.0f},
        {1, -77, 0, true, 3.0f},   {1, 78, 0, false, 0},   {1, 54, 54, true, 3.0f},
        {1, 56, 56, false, 0},     {0, -40, 0, true, -3.0f}, {0, 40, 0, true, 3.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(MipActionBurst, 0, c.pattern, 600, 300);
        ASSERT_TRUE(shot);
        if (c.pattern != 1) shot->active = ActiveHitting;   // a flying shot that has just burst
        ReadyPlayer(shot->x + c.ox, shot->y + 6 + c.oy, 1);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(LifeLost(), 0);
            continue;
        }
        EXPECT_EQ(LifeLost(), NormalLoss(BurstDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
    }
}

// A flying bursting shot that comes within 24 px of the player bursts there and then, and its
// blast catches the player on the same step.
TEST_F(BossMipBlowTest, AFlyingBurstCatchesThePlayerItReaches)
{
    ShotRecord* shot = FireHeld(MipActionBurst, 0, 0, 600, 300);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->active, ActiveFading) << "it flies harmless";
    ReadyPlayer(shot->x - 20, shot->y + 6, 0);
    UpdateEnemyShots(*shot);
    EXPECT_EQ(shot->active, ActiveHitting);
    EXPECT_EQ(LifeLost(), NormalLoss(BurstDamage));
    EXPECT_LT(Player.dx, 0.0f) << "thrown away from the burst";
}

// The beam runs 1600 px ahead of the boss from 32 px in front of it, 28 px thick (56 on hard); it
// never reaches behind the boss. It knocks the player down, throws it 3 px a quarter step away
// from the boss and stops the world for 16 frames.
TEST_F(BossMipBlowTest, TheBeamBurnsAheadOfTheBossAlongItsLength)
{
    struct Case {
        uint8_t difficulty;
        uint8_t facing;
        float ox, oy;   // the player's hit centre from the boss's x and the beam's line
        bool hits;
    } cases[] = {
        {0, 0, 20, 0, true},     {0, 0, 18, 0, false},    {0, 0, -20, 0, false},
        {0, 1, -20, 0, true},    {0, 1, 20, 0, false},    {0, 0, 1645, 0, true},
        {0, 0, 1646, 0, false},  {0, 0, 300, 37, true},   {0, 0, 300, 38, false},
        {0, 0, 300, -37, true},  {1, 0, 300, 51, true},   {1, 0, 300, 52, false},
        {1, 1, -300, -51, true},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        Quiet();
        EnemyRecord& boss = Boss();
        ShotRecord* shot = Fire(MipActionBeam, c.facing, 0, boss.E_X, boss.E_Y);
        ASSERT_TRUE(shot);
        float line = boss.E_Y - 28;
        ReadyPlayer(boss.E_X + c.ox, line + 6 + c.oy, c.facing);
        GlobalHitStop = 0;
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty << " facing " << (int)c.facing
                                        << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(LifeLost(), 0);
            continue;
        }
        EXPECT_EQ(LifeLost(), c.difficulty ? HardLoss(BeamDamage) : NormalLoss(BeamDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        EXPECT_FLOAT_EQ(Player.dx, c.ox > 0 ? 3.0f : -3.0f) << "thrown away from the boss";
        EXPECT_EQ(GlobalHitStop, 16);
    }
    Difficulty = 0;
}

// The lunge's blow catches a player standing in front of the boss, knocks it down and lifts it
// away along the boss's facing; a player behind the boss is never touched.
TEST_F(BossMipBlowTest, TheLungeKnocksDownThePlayerInFrontOnly)
{
    struct Case {
        uint8_t facing;
        float ahead;   // the player's distance in front of the boss, negative behind it
        bool hits;
    } cases[] = {
        {0, 40, true},
        {1, 40, true},
        {0, -60, false},
        {1, -60, false},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill((float)MapHalfWidth, floorY, c.facing);
        EnemyRecord& boss = Boss();
        float s = c.facing ? -1.0f : 1.0f;
        ReadyPlayer(boss.E_X + s * c.ahead, boss.E_Y, 1 - c.facing);
        int frame = RunAttackUntilHurt(3, 200);
        SCOPED_TRACE(testing::Message() << "facing " << (int)c.facing << " player ahead " << c.ahead);
        if (!c.hits) {
            EXPECT_EQ(frame, 0);
            continue;
        }
        ASSERT_GT(frame, 0);
        EXPECT_EQ(boss.frame, 5) << "the blow comes out on frame 5";
        EXPECT_EQ(LifeLost(), NormalLoss(LungeDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        // Thrown up and a little away from the boss, the way the blow faces.
        EXPECT_FLOAT_EQ(Player.dx, 0.125f * s);
        EXPECT_FLOAT_EQ(Player.dy, -2.875f);
    }
}

// The teleport strike reappears beside the player and its blow knocks the player down and throws
// it 2 px a quarter step away from the boss, on either side.
TEST_F(BossMipBlowTest, TheStrikeThrowsThePlayerAwayFromWhereTheBossReappears)
{
    for (float side : {-300.0f, 300.0f}) {
        Quiet();
        StandBossStill((float)MapHalfWidth, floorY, side > 0 ? 0 : 1);
        EnemyRecord& boss = Boss();
        ReadyPlayer(boss.E_X + side, boss.E_Y, 0);
        GlobalHitStop = 0;
        int frame = RunAttackUntilHurt(14, 300);
        SCOPED_TRACE(testing::Message() << "player at " << side);
        ASSERT_GT(frame, 0);
        // The blow comes out on frame 5 and lasts four ticks, catching the player as the boss sinks.
        EXPECT_TRUE(boss.frame == 5 || boss.frame == 6) << (int)boss.frame;
        EXPECT_EQ(LifeLost(), NormalLoss(StrikeDamage));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        float away = Player.x > boss.E_X ? 1.0f : -1.0f;
        EXPECT_FLOAT_EQ(Player.dx, 2.0f * away);
    }
}

}  // namespace
