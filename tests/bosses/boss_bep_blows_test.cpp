// What the player meets from the stage-3 boss: the life its cuts and shots take, the way they throw
// the player, and the edges of their hit boxes, each run through the real hit step.
#include <cmath>
#include "bosses/bep/bep.h"
#include "bosses/bep/bep_shots.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_blow_fixture.h"

namespace {

// Life a hit costs on normal: four fifths of the row's damage; on hard 1.3 times it.
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }
constexpr int HardLoss(int damage) { return damage * 13 / 10; }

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

// The rising pillars: a pillar's 48 x 108 box (twice that on hard) staggers the player for 80 life
// and throws it on ahead of the row, 3 a quarter step the way the pillar faces; a player already
// dazed (stun 70 before the pillar's 30) is knocked down, thrown at 2 and lifted at 2.5, and
// turns back against the pillar's facing.
TEST_F(BossBepBlowTest, PillarsThrowThePlayerOnAheadOfTheirRow)
{
    struct Case {
        const char* name;
        uint8_t difficulty;
        uint8_t facing;     // the pillar's
        float ox, oy;       // the player's hit centre from the pillar's centre, ahead when ox > 0
        int16_t stunBefore;
        bool hits;
        int lost;
        uint8_t state;
        float dx, dy;       // dx ahead of the pillar when positive
        int playerFacing;   // -1: not held
    } cases[] = {
        // Facing toward the pillar (behind the player) as the common hit turns it.
        {"ahead, facing right", 0, 0, 20, 0, 0, true, NormalLoss(80), PlayerStateHurt, 3, 0, 1},
        {"ahead, facing left", 0, 1, 20, 0, 0, true, NormalLoss(80), PlayerStateHurt, 3, 0, 0},
        {"dazed, facing right", 0, 0, 20, 0, 70, true, NormalLoss(80), PlayerStateKnockedDown, 2, -2.5f, 1},
        {"dazed, facing left", 0, 1, 20, 0, 70, true, NormalLoss(80), PlayerStateKnockedDown, 2, -2.5f, 0},
        // Half widths 24 + 14 across, 54 + 24 up and down: touching is no hit.
        {"at the box's front edge", 0, 0, 37, 0, 0, true, NormalLoss(80), PlayerStateHurt, 3, 0, -1},
        {"touching the front edge", 0, 0, 38, 0, 0, false, 0, PlayerStateStand, 0, 0, -1},
        {"touching the back edge", 0, 1, -38, 0, 0, false, 0, PlayerStateStand, 0, 0, -1},
        {"at the top", 0, 0, 10, -77, 0, true, NormalLoss(80), PlayerStateHurt, 3, 0, -1},
        {"touching the top", 0, 0, 10, -78, 0, false, 0, PlayerStateStand, 0, 0, -1},
        // Hard: 48 + 14 across, 108 + 24 up and down.
        {"hard, at the front edge", 1, 0, 61, 0, 0, true, HardLoss(80), PlayerStateHurt, 3, 0, -1},
        {"hard, touching the front edge", 1, 1, 62, 0, 0, false, 0, PlayerStateStand, 0, 0, -1},
        {"hard, at the top", 1, 1, 10, -131, 0, true, HardLoss(80), PlayerStateHurt, 3, 0, -1},
        {"hard, touching the top", 1, 0, 10, -132, 0, false, 0, PlayerStateStand, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiet();
        Difficulty = c.difficulty;
        ShotRecord* pillar = FireLive(BepActionRisingSlash, 0, c.facing);
        ASSERT_TRUE(pillar);
        float ahead = c.facing ? -1.0f : 1.0f;
        BlowTaken b = TakeBlow(*pillar, pillar->x + ahead * c.ox, pillar->y + 6 + c.oy, c.stunBefore);
        EXPECT_EQ(b.lifeLost, c.lost);
        EXPECT_EQ(b.state, c.state);
        EXPECT_FLOAT_EQ(b.dx, ahead * c.dx);
        EXPECT_FLOAT_EQ(b.dy, c.dy);
        if (c.playerFacing >= 0) {
            EXPECT_EQ(b.facing, c.playerFacing);
        }
    }
}

// A pillar stands harmless for its first three steps, hurts from the fourth to the eighth and on
// the ninth hands over to the next one: the player standing in it is hit only then.
TEST_F(BossBepBlowTest, APillarHurtsFromItsFourthStepToItsEighth)
{
    for (int step = 1; step <= 9; step++) {
        Quiet();
        Boss().facing = 0;
        ShotRecord* pillar = Fire(BepActionRisingSlash, 0, 0, OpenAirX, OpenAirY);
        ASSERT_TRUE(pillar);
        pillar->noTerrain = 1;
        for (int s = 1; s < step; s++) {
            PlacePlayer(64, Boss().E_Y);
            UpdateEnemyShots(*pillar);
        }
        BlowTaken b = TakeBlow(*pillar, pillar->x, pillar->y + 6);
        EXPECT_EQ(b.lifeLost, step >= 4 && step <= 8 ? NormalLoss(80) : 0) << "step " << step;
    }
}

// The spinners a beacon throws never hurt; the glowing balls they leave wake after 64 steps, hurt
// for 330 and fade harmless for 8. A ball takes 90 life, staggers the player and pushes it away
// from itself at 4, a dazed player (stun 80 before the ball's 20) knocked down just the same; it
// reaches 14 px beyond its radius, half of 32 plus 4 per pattern.
TEST_F(BossBepBlowTest, TrailBallsHurtAwakeAndThrowThePlayerAwayFromThemselves)
{
    struct Case {
        const char* name;
        int pattern;
        int wakeSteps;      // steps before the blow: -1 made harmful at once
        int ox, oy;         // the player's hit centre from the ball's
        int16_t stunBefore;
        bool hits;
        uint8_t state;
        float dx;
        uint8_t playerFacing;
    } cases[] = {
        {"player right of it", 0, -1, 10, 0, 0, true, PlayerStateHurt, 4, 1},
        {"player left of it", 0, -1, -10, 0, 0, true, PlayerStateHurt, -4, 0},
        {"dazed, left of it", 0, -1, -10, 0, 80, true, PlayerStateKnockedDown, -4, 0},
        {"dazed, right of it", 0, -1, 10, 0, 80, true, PlayerStateKnockedDown, 4, 1},
        {"pattern 0, at its reach", 0, -1, 29, 0, 0, true, PlayerStateHurt, 4, 1},
        {"pattern 0, just out of reach", 0, -1, -30, 0, 0, false, PlayerStateStand, 0, 0},
        {"pattern 10, at its reach", 10, -1, 0, -49, 0, true, PlayerStateHurt, 0, 0},
        {"pattern 10, just out of reach", 10, -1, 50, 0, 0, false, PlayerStateStand, 0, 0},
        {"still asleep", 0, 63, 10, 0, 0, false, PlayerStateStand, 0, 0},
        {"just awake", 0, 64, 10, 0, 0, true, PlayerStateHurt, 4, 1},
        {"last harmful step", 0, 64 + 329, 10, 0, 0, true, PlayerStateHurt, 4, 1},
        {"fading", 0, 64 + 330, 10, 0, 0, false, PlayerStateStand, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiet();
        Boss().angle = 0;   // the spinner's spin that the ball is placed along
        Boss().param = 0;   // and its heading, along which the ball drifts off
        ShotRecord* ball = Fire(BepActionSpinners, 0, c.pattern, OpenAirX, OpenAirY);
        ASSERT_TRUE(ball);
        ASSERT_EQ(ball->width, 32 + 4 * c.pattern);
        ball->noTerrain = 1;
        if (c.wakeSteps < 0) ball->active = ActiveHitting;
        for (int s = 0; s < c.wakeSteps; s++) {
            PlacePlayer(64, Boss().E_Y);
            UpdateEnemyShots(*ball);
        }
        ball->vx = ball->vy = 0;
        ball->x = std::floor(ball->x);
        ball->y = std::floor(ball->y);
        BlowTaken b = TakeBlow(*ball, ball->x + (float)c.ox, ball->y + 6 + (float)c.oy, c.stunBefore);
        EXPECT_EQ(b.lifeLost, c.hits ? NormalLoss(90) : 0);
        EXPECT_EQ(b.state, c.state);
        if (c.hits && c.dx != 0) {
            EXPECT_FLOAT_EQ(b.dx, c.dx);
            EXPECT_EQ(b.facing, c.playerFacing);
        }
    }
    // The spinner itself passes over the player harmless.
    Quiet();
    ShotRecord* spinner = Fire(BepActionSpinners, 0, 100, OpenAirX, OpenAirY);
    ASSERT_TRUE(spinner);
    ASSERT_EQ(spinner->active, BepShotSpinning);
    for (int s = 0; s < 8; s++) {
        BlowTaken b = TakeBlow(*spinner, spinner->x, spinner->y + 6);
        EXPECT_EQ(b.lifeLost, 0) << "step " << s;
    }
}

// A volley shot costs 4 life (5 on the row, four fifths on normal) and, once it has hit, lifts the
// player and throws it at 6 toward the point 32 px above the boss over the arena's middle, the
// player turned with its back to the middle; it reaches 46 px (32 + 14) about its centre.
TEST_F(BossBepBlowTest, VolleysThrowThePlayerTowardTheMiddleAboveTheBoss)
{
    struct Case {
        const char* name;
        float px, py;   // the player's hit centre from the aim, over the middle 32 px above the boss
        int ox, oy;     // the shot's centre from the player's hit centre
        bool hits;
        float dx, dy;
        uint8_t playerFacing;
    } cases[] = {
        {"left of the middle, level", -300, 0, 10, 0, true, 6, 0, 1},
        {"right of the middle, level", 300, 0, -10, 0, true, -6, 0, 0},
        {"right of the middle, below", 300, 300, 0, 10, true, -6 * 0.7071f, -6 * 0.7071f, 0},
        {"left of the middle, above", -200, -200, 0, 10, true, 6 * 0.7071f, 6 * 0.7071f, 1},
        {"at its reach", -300, 0, 45, 0, true, 6, 0, 1},
        {"just out of reach", -300, 0, 0, -46, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Quiet();
        ShotRecord* shot = FireLive(BepActionVolley, 0, 0);
        ASSERT_TRUE(shot);
        float aimX = (float)MapHalfWidth, aimY = Boss().E_Y - 32;
        // The player's feet are 6 px below its hit centre; the throw aims from the feet.
        float feetX = aimX + c.px, feetY = aimY + c.py;
        shot->x = feetX + (float)c.ox;
        shot->y = feetY - 6 + (float)c.oy;
        BlowTaken b = TakeBlow(*shot, feetX, feetY);
        EXPECT_EQ(b.lifeLost, c.hits ? NormalLoss(5) : 0);
        if (!c.hits) continue;
        EXPECT_EQ(b.state, PlayerStateHurt);
        EXPECT_EQ(Player.jumpf, 1) << "lifted";
        EXPECT_NEAR(b.dx, c.dx, 0.1f);
        EXPECT_NEAR(b.dy, c.dy, 0.1f);
        EXPECT_EQ(b.facing, c.playerFacing);
    }
}

// An armed volley hurts from the step its countdown runs out for 90 steps, then fades harmless;
// one never armed never hurts.
TEST_F(BossBepBlowTest, AVolleyHurtsOnlyInItsNinetyArmedSteps)
{
    struct Case {
        int countdown;   // the arming's countdown, 0 for a volley never armed
        int stepsBefore;
        bool hits;
    } cases[] = {
        {0, 0, false}, {0, 200, false}, {1, 0, true}, {1, 89, true}, {1, 90, false}, {3, 1, false}, {3, 2, true},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(BepActionVolley, 0, 0, OpenAirX, OpenAirY);
        ASSERT_TRUE(shot);
        shot->noTerrain = 1;
        shot->angle = (uint16_t)c.countdown;
        for (int s = 0; s < c.stepsBefore; s++) {
            PlacePlayer(64, Boss().E_Y);
            UpdateEnemyShots(*shot);
        }
        shot->vx = shot->vy = 0;
        BlowTaken b = TakeBlow(*shot, shot->x, shot->y + 6);
        EXPECT_EQ(b.lifeLost > 0, c.hits) << "countdown " << c.countdown << " after " << c.stepsBefore;
    }
}

}  // namespace
