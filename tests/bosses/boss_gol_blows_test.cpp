// What the player meets from the stage-2 boss: the life its body blows and shots take, the way they
// throw the player, and the edges of their hit boxes, each run through the real hit step.
#include <cmath>
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

// Life a hit costs on normal: four fifths of the row's damage.
constexpr int NormalLoss(int damage) { return damage * 8 / 10; }

constexpr float ArenaFloorY = 448;   // where the stomp pins the player

struct BossGolBlowTest : BossShotTest {
    void SetUp() override { SetUpShots(2); }
    void TearDown() override
    {
        Boss().facing = 0;
        BossShotTest::TearDown();
    }
    // A flying shot fired from the boss's place in the open air and held there.
    static ShotRecord* FireHeld(uint8_t action, int pattern, uint8_t facing)
    {
        Boss().facing = facing;
        ShotRecord* shot = Fire(action, facing, pattern, OpenAirX, OpenAirY);
        if (!shot) return nullptr;
        shot->vx = shot->vy = 0;
        shot->noTerrain = 1;
        return shot;
    }
    // The ready player with its hit centre (6 px above its feet) at the offset from the point.
    static void ReadyAt(float x, float y, float ox, float oy) { ReadyPlayer(x + ox, y + 6 + oy, 0); }
};

// The body blows: the claw throws the player 4 px a quarter step the way the boss faces, the
// body slam 2 px and up, and the stomp pins it to the floor; each knocks the player down.
TEST_F(BossGolBlowTest, BodyBlowsKnockDownAndThrowTheWayTheBossFaces)
{
    struct Case {
        const char* name;
        uint8_t action;
        int frame;            // the frame that fires the box
        float offX, offY;     // the box's centre from the boss facing right
        uint8_t facing;
        int lost;
        float dx;             // NAN: the blow leaves it to the fall
        float dy;
        int hitStop;
    } cases[] = {
        {"claw, facing right", GolActionLunge, 6, 32, -24, 0, NormalLoss(200), 4.0f, 4.5f, 12},
        {"claw, facing left", GolActionLunge, 6, 32, -24, 1, NormalLoss(200), -4.0f, 4.5f, 12},
        {"body slam, facing right", GolActionBodySlam, 2, 136, -80, 0, NormalLoss(200), 2.0f, -2.5f, 8},
        {"body slam, facing left", GolActionBodySlam, 2, 136, -80, 1, NormalLoss(200), -2.0f, -2.5f, 8},
        {"stomp", GolActionDive, 5, 28, -16, 0, NormalLoss(180), NAN, 1.0f, 16},
    };
    for (const Case& c : cases) {
        Quiet();
        StandBossStill(OpenAirX, 300, c.facing);
        ShotRecord* shot = SpawnBodyBlow(c.action, c.frame, c.facing);
        ASSERT_TRUE(shot) << c.name;
        float s = c.facing ? -1.0f : 1.0f;
        ReadyAt(Boss().E_X + s * c.offX, Boss().E_Y + c.offY, 0, 0);
        GlobalHitStop = 0;
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        if (!std::isnan(c.dx)) {
            EXPECT_FLOAT_EQ(Player.dx, c.dx);
        }
        EXPECT_FLOAT_EQ(Player.dy, c.dy);
        EXPECT_EQ(GlobalHitStop, c.hitStop);
        if (c.action == GolActionDive) {
            EXPECT_FLOAT_EQ(Player.y, ArenaFloorY) << "pinned to the floor";
        }
    }
}

// The three bursts of the body slam throw the player outward: the left one to the left, the right
// one to the right, the wide middle one away from its centre. Each is round: its width's half plus
// the player's half width reaches from the player's hit centre.
TEST_F(BossGolBlowTest, BurstsThrowThePlayerOutwardWithinTheirReach)
{
    struct Case {
        int pattern;
        float ox, oy;   // the player's hit centre from the burst's
        bool hits;
        float dx;
    } cases[] = {
        {0, 0, 0, true, -2.0f},    {2, 0, 0, true, 2.0f},      {1, 40, 0, true, 2.0f},
        {1, -40, 0, true, -2.0f},  {0, 109, 0, true, -2.0f},   {0, 110, 0, false, 0},
        {0, 0, -109, true, -2.0f}, {1, -157, 0, true, -2.0f},  {1, 158, 0, false, 0},
        {1, 111, 111, true, 2.0f}, {1, 112, 112, false, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = FireHeld(GolActionBurst, c.pattern, 0);
        ASSERT_TRUE(shot);
        ReadyAt(shot->x, shot->y, c.ox, c.oy);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " player at " << c.ox << ", " << c.oy);
        if (!c.hits) {
            EXPECT_EQ(LifeLost(), 0);
            continue;
        }
        EXPECT_EQ(LifeLost(), NormalLoss(150));
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
    }
}

// The beam's ball reaches 139 px plus the player's half width and throws the player 2 px a quarter
// step straight away from its centre (toward where the player stands, its feet 6 px below its hit
// centre); the still power orb, waiting through the charge, knocks the player down and slides it
// left, up off the floor, from either side.
TEST_F(BossGolBlowTest, TheBallThrowsAwayFromItsCentreAndTheOrbSlidesLeft)
{
    struct Case {
        uint8_t action;
        float ox, oy;   // the player's hit centre from the shot's
        bool hits;
        int lost;
        float dx, dy;   // for the ball: NAN, straight away from it
    } cases[] = {
        {GolActionBeam, 152, 0, true, NormalLoss(499), NAN, NAN},
        {GolActionBeam, -152, 0, true, NormalLoss(499), NAN, NAN},
        {GolActionBeam, 0, -100, true, NormalLoss(499), NAN, NAN},
        {GolActionBeam, 100, 100, true, NormalLoss(499), NAN, NAN},
        {GolActionBeam, 153, 0, false, 0, 0, 0},
        {GolActionBeam, 0, 153, false, 0, 0, 0},
        {GolActionPowerOrb, 0, 0, true, NormalLoss(300), -1.0f, -2.5f},
        {GolActionPowerOrb, -30, 0, true, NormalLoss(300), -1.0f, -2.5f},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().state = EnemyStateAttack;   // the orbs wait only while the boss charges
        Boss().attackNumber = GolAttackCharge;
        ShotRecord* shot = FireHeld(c.action, 0, 0);
        ASSERT_TRUE(shot);
        ReadyAt(shot->x, shot->y, c.ox, c.oy);
        float awayX = Player.x - shot->x, awayY = Player.y - shot->y;
        float away = std::sqrt(awayX * awayX + awayY * awayY);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " player at " << c.ox << ", " << c.oy);
        EXPECT_EQ(LifeLost(), c.lost);
        if (!c.hits) continue;
        EXPECT_EQ(Player.state, PlayerStateKnockedDown);
        if (std::isnan(c.dx)) {
            // Within the half-degree steps of the angle table.
            EXPECT_NEAR(Player.dx, 2 * awayX / away, 0.02);
            EXPECT_NEAR(Player.dy, 2 * awayY / away, 0.02);
        } else {
            EXPECT_FLOAT_EQ(Player.dx, c.dx);
            EXPECT_FLOAT_EQ(Player.dy, c.dy);
        }
    }
}

// A fan costs the player 14 of life and a rain drop 72: each leaves a standing player hurt and
// slides it on the way the shot flies, turned back to face where it came from. The fans the orbs'
// rings throw fly across the aim, so a player standing where the boss aims is thrown sideways by
// them, along their flight. Stun enough beforehand knocks the player down, and it still slides.
TEST_F(BossGolBlowTest, FansAndRainSlideThePlayerTheWayTheyFly)
{
    struct Case {
        const char* name;
        uint8_t action;
        int pattern;
        uint8_t facing;      // the boss's
        float playerSide;    // where the player stands from the shot when it is fired, level with it
        int16_t stunBefore;
        int lost;
        uint8_t state;
        float dx;            // and the player faces left (1) when it slides right
    } cases[] = {
        {"fan at a player on the right", GolActionFan, 0, 0, 300, 0, NormalLoss(18), PlayerStateHurt, 1},
        {"fan at a player on the left", GolActionFan, 0, 1, -300, 0, NormalLoss(18), PlayerStateHurt, -1},
        {"fan with the stun full", GolActionFan, 0, 0, 300, 90, NormalLoss(18), PlayerStateKnockedDown, 1},
        // 9 half-degrees off the aim, then a quarter turn back: up and a little to the left
        {"sideways fan, first of its pair", GolActionFan, 100, 0, 300, 0, NormalLoss(18), PlayerStateHurt, -1},
        // the same, three quarters round: down and a little to the right
        {"sideways fan, second of its pair", GolActionFan, 105, 0, 300, 0, NormalLoss(18), PlayerStateHurt, 1},
        {"rain, the boss facing right", GolActionRain, 0, 0, 0, 0, NormalLoss(90), PlayerStateHurt, 1},
        {"rain, the boss facing left", GolActionRain, 2, 1, 0, 0, NormalLoss(90), PlayerStateHurt, -1},
        {"rain with the stun full", GolActionRain, 3, 1, 0, 70, NormalLoss(90), PlayerStateKnockedDown, -1},
    };
    for (const Case& c : cases) {
        Quiet();
        EnemyRecord& boss = Boss();
        boss.E_X = OpenAirX;
        boss.E_Y = 446;
        boss.E_TIME = 42;   // the rain's first drop
        boss.facing = c.facing;
        // The fan's shot leaves 16 px above the boss's point; the player level with it is aimed at
        // straight along the floor.
        PlacePlayer(OpenAirX + c.playerSide, OpenAirY - 16);
        ShotRecord* shot = Fire(c.action, c.facing, c.pattern);
        ASSERT_TRUE(shot) << c.name;
        // Held where it is, its heading kept.
        shot->vx *= 1e-4f;
        shot->vy *= 1e-4f;
        shot->noTerrain = 1;
        ReadyAt(shot->x, shot->y, 0, 0);
        Player.stunTotal = c.stunBefore;
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LifeLost(), c.lost);
        EXPECT_EQ(Player.state, c.state);
        EXPECT_FLOAT_EQ(Player.dx, c.dx);
        EXPECT_EQ(Player.facing, c.dx > 0 ? 1 : 0);
    }
}

// A fan's box reaches 10 px about its centre and a rain drop's 12, against the player's 14 to
// either side and 24 above and below its hit centre. A fan hurts through its age 64 and from 65
// is harmless while it fades; a rain drop hurts until it ends after age 64.
TEST_F(BossGolBlowTest, FanAndRainBoxesReachTheirEdgesWhileTheyHurt)
{
    struct Case {
        uint8_t action;
        float ox, oy;   // the player's hit centre from the shot's
        int age;
        bool hits;
    } cases[] = {
        {GolActionFan, 23, 0, 30, true},    {GolActionFan, 24, 0, 30, false},  {GolActionFan, -23, 0, 30, true},
        {GolActionFan, -24, 0, 30, false},  {GolActionFan, 0, 33, 30, true},   {GolActionFan, 0, 34, 30, false},
        {GolActionFan, 0, -33, 30, true},   {GolActionFan, 0, 0, 64, true},    {GolActionFan, 0, 0, 65, false},
        {GolActionRain, 25, 0, 30, true},   {GolActionRain, 26, 0, 30, false}, {GolActionRain, 0, 35, 30, true},
        {GolActionRain, 0, -36, 30, false}, {GolActionRain, 0, 0, 64, true},   {GolActionRain, 0, 0, 65, false},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().E_TIME = 42;
        ShotRecord* shot = FireHeld(c.action, 0, 0);
        ASSERT_TRUE(shot);
        shot->age = c.age;
        ReadyAt(shot->x, shot->y, c.ox, c.oy);
        UpdateEnemyShots(*shot);
        SCOPED_TRACE(testing::Message() << "action " << (int)c.action << " age " << c.age << " player at " << c.ox
                                        << ", " << c.oy);
        EXPECT_EQ(LifeLost() > 0, c.hits);
    }
}

// A homing orb that meets a standing player only stings it: the player keeps its feet and the orb
// goes harmless, counting three ticks down, and stings again on the third.
TEST_F(BossGolBlowTest, AHomingOrbStingsAStandingPlayerEveryThirdTick)
{
    ShotRecord* shot = FireHeld(GolActionHomingOrb, 0, 0);
    ASSERT_TRUE(shot);
    ReadyAt(shot->x, shot->y, 0, 0);
    std::vector<int> stings;
    int lost = 0;
    for (int tick = 1; tick <= 8; tick++) {
        shot->vx = shot->vy = 0;
        Player.x = shot->x;
        Player.y = shot->y + 6;
        UpdateEnemyShots(*shot);
        if (LifeLost() > lost) stings.push_back(tick);
        lost = LifeLost();
    }
    EXPECT_EQ(stings, (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(lost, 3 * NormalLoss(20));
    EXPECT_EQ(Player.state, PlayerStateStand);
}

}  // namespace
