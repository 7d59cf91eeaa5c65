// What the player meets from the stage-2 boss: the life its body blows and shots take, the way they
// throw the player, and the edges of their hit boxes, each run through the real hit step.
#include <algorithm>
#include <cmath>
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "tests/bosses/boss_blow_fixture.h"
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


// The flying boss cannot be struck (it flashes through the flight), so what stops it with a hit
// stop is a power orb it touches in the dance: 60 ticks, and on the tick that hit stop reads 30 the
// glowing body bursts into a ring, once. Twelve shots leave the boss's centre 60 half-degrees apart
// from its heading at 4 px a quarter step (on hard three dozen in rings of twelve, each ring turned
// into the last one's gaps and faster, 3 to 6). They form harmless for 8 ticks; then a shot that
// reaches the player takes 50 life (four fifths on normal, thirteen tenths on hard), turns the
// player toward it and, short of a knock-down, leaves the player 3 ticks of grace.
TEST_F(BossGolBlowTest, ATouchedOrbStopsTheFlyingBossAndItsBodyBurstsIntoARing)
{
    struct Case {
        uint8_t difficulty;
        int shots;
        int lifeLost;
    } cases[] = {{0, 12, 50 * 8 / 10}, {1, 36, 50 * 13 / 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "difficulty " << (int)c.difficulty);
        Difficulty = c.difficulty;
        Quiet();
        EnemyRecord& boss = Boss();
        boss.E_X = 700;
        boss.E_Y = 250;
        boss.hidden = 0;
        boss.hitStop = 0;
        Player.muteki = 30000;
        UseBossSteps(BossStandsStill, BossGolAttack);
        Begin(GolAttackFlight);
        boss.subPattern = GolFlightDance;
        boss.param = 0;
        for (int f = 0; f < 100 && !boss.hidden; f++) RunFight(1);
        ASSERT_EQ(boss.hidden, 1);
        ASSERT_EQ(LiveShots(GolActionFlightBody), 1);
        // An orb right on the boss's path: it fires 56 px above where it is set.
        ASSERT_TRUE(Fire(GolActionPowerOrb, 0, 0, boss.E_X, boss.E_Y + 56));
        int touchFrame = 0, ringFrame = 0, rings = 0;
        float centreX = 0, centreY = 0;
        int heading = 0;
        for (int f = 1; f <= 120; f++) {
            int16_t stopBefore = boss.hitStop;
            RunFight(1);
            if (touchFrame == 0 && boss.hitStop > 0) {
                touchFrame = f;
                EXPECT_EQ(boss.param, 1) << "one orb touched";
            }
            int now = LiveShots(GolActionRing);
            if (now > 0 && rings == 0) {
                ringFrame = f;
                EXPECT_EQ(stopBefore, 30) << "the tick the hit stop reads 30";
                centreX = boss.E_X;
                centreY = boss.E_Y + (float)EnemyTypeTable[boss.typeId].hitOffsetY;
                heading = boss.angle;
                rings = now;
            }
            if (ringFrame > 0) break;
        }
        ASSERT_GT(touchFrame, 0);
        ASSERT_GT(ringFrame, 0);
        EXPECT_EQ(ringFrame - touchFrame, 30);
        EXPECT_EQ(rings, c.shots);
        // Each shot's way out from the boss's centre and its speed, against the rule for its place.
        std::vector<std::pair<int, float>> seen, expected;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& shot = ShotArray[i];
            if (!shot.active || shot.kind != GolActionRing) continue;
            EXPECT_EQ(shot.active, ActiveFading) << "forming, harmless";
            float speed = std::hypot(shot.vx, shot.vy);
            int way = (int)std::lround(std::atan2(-shot.vy, shot.vx) * 360.0 / M_PI + 720) % 720;
            seen.push_back({way, std::round(speed * 100) / 100});
            // Out along its way from the centre, by no more than its flight since.
            float out = std::hypot(shot.x - centreX, shot.y - centreY);
            EXPECT_LE(out, 4 * 6.0f + 0.5f);
        }
        for (int q = 0; q < c.shots; q++) {
            if (c.difficulty == 0) {
                expected.push_back({(heading + 60 * q) % 720, 4.0f});
            } else {
                int k = q / 12;
                expected.push_back({30 * (2 * q + k) % 720, (float)(3 + k)});
            }
        }
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        // Eight ticks on, live: the player struck on either side of a shot.
        for (int f = 0; f < 9; f++) RunFight(1);
        ShotRecord* shot = nullptr;
        for (int i = EnemyShotFirst; i < ShotCapacity && !shot; i++)
            if (ShotArray[i].active == ActiveHitting && ShotArray[i].kind == GolActionRing) shot = &ShotArray[i];
        ASSERT_NE(shot, nullptr) << "live after forming";
        const ShotRecord held = *shot;
        for (float side : {-10.0f, 10.0f}) {
            *shot = held;
            shot->vx = shot->vy = 0;
            BlowTaken blow = TakeBlow(*shot, shot->x + side, shot->y + 6);
            SCOPED_TRACE(testing::Message() << "player at " << side);
            EXPECT_EQ(blow.lifeLost, c.lifeLost);
            EXPECT_EQ(blow.state, PlayerStateHurt);
            EXPECT_EQ(blow.facing, side > 0 ? 1 : 0) << "turned toward the shot";
            EXPECT_EQ(blow.muteki, 3);
        }
    }
    Difficulty = 0;
}

}  // namespace
