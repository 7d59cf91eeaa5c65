// The stage-2 boss's shots in its arena, the boss itself held still: their headings, their
// flights and lifetimes, the power orbs' touch rule, and what they do to the player.
#include <cmath>
#include <cstring>
#include "bosses/gol/gol_shots.h"
#include "enemies/enemy_shots.h"
#include "platform/testing.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

struct BossGolShotTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(2);
        Quiet();
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        BossShotTest::TearDown();
    }
    // No summon left either, the boss visible and out of its attacks, the player far below the
    // shots' open air.
    static void Quiet()
    {
        BossShotTest::Quiet();
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i].state = EnemyStateFree;
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.hidden = 0;
        boss.param = 0;
        boss.E_DX = boss.E_DY = 0;
        PlacePlayer(64, 420);
    }
    // A homing orb in a quiet arena, moved to the point (x below 0: from the arena's right end)
    // and heading as given.
    static ShotRecord* OrbAt(float x, float y, int heading)
    {
        Quiet();
        ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2);
        if (!orb) return nullptr;
        orb->x = x < 0 ? (float)MapWidth + x : x;
        orb->y = y;
        orb->angle = (uint16_t)heading;
        return orb;
    }
    // The bearing from the shot to the player, as the shots aim.
    static int AimOf(const ShotRecord& shot)
    {
        return AngleToPoint((int)shot.x, (int)shot.y, (int)Player.x, (int)Player.y);
    }
    static int Offset(int angle, int from)
    {
        return WrapHalfDegree(angle - from + 360) - 360;
    }
    // The boss in the given attack, with its own steps held still.
    static void BossInAttack(uint8_t attack, int16_t subPattern)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAttack;
        boss.attackNumber = attack;
        boss.action = (uint8_t)(attack + 6);
        boss.frame = 0;
        boss.E_TIME = 1;
        boss.subPattern = subPattern;
    }
};

// Patterns 0..5 leave in pairs about a heading that turns with each pair, mirrored by facing, at
// speed 1 and 36 steps ahead of the mouth, each carrying a summon body that knows its orb.
TEST_F(BossGolShotTest, OrbsLeaveByPatternAndFacingWithTheirBodies)
{
    const int right[] = {340, 260, 420, 180, 500, 100};
    const int left[] = {100, 20, 180, 660, 260, 580};
    for (int facing = 0; facing < 2; facing++)
        for (int p = 0; p < 6; p++) {
            Quiet();
            float mouthX = OpenAirX + (float)((1 - 2 * facing) * FrameTable[TypeSlotMap[EnemyTypeBossGol]][GolActionHomingOrb][0].shotOffsetX);
            ShotRecord* orb = Fire(GolActionHomingOrb, (uint8_t)facing, p);
            ASSERT_TRUE(orb);
            int angle = facing ? left[p] : right[p];
            EXPECT_EQ(orb->angle, angle) << "facing " << facing << " pattern " << p;
            EXPECT_FLOAT_EQ(orb->speed, 1.0f);
            EXPECT_NEAR(orb->x, mouthX + 36 * CosTable[angle], 0.01f);
            int bodies = 0;
            for (int i = 1; i < EnemyRecordCount; i++) {
                const EnemyRecord& e = EnemyRecords[i];
                if (e.state == EnemyStateFree || e.typeId != EnemyTypeBossGolSummon) continue;
                bodies++;
                EXPECT_EQ(e.param, (int16_t)orb->recordIndex);
            }
            EXPECT_EQ(bodies, 1) << "facing " << facing << " pattern " << p;
        }
}

// With every enemy record taken the orb flies on alone.
TEST_F(BossGolShotTest, AnOrbWithoutARecordForItsBodyFliesAlone)
{
    for (int i = 1; i < EnemyRecordCount; i++) {
        EnemyRecords[i] = EnemyRecord{};
        EnemyRecords[i].state = EnemyStateInert;
        EnemyRecords[i].typeId = EnemyTypeBreakableRock;
        EnemyRecords[i].index = (int16_t)i;
    }
    ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2);
    ASSERT_TRUE(orb);
    float x = orb->x;
    RunFight(5);
    EXPECT_EQ(orb->active, ActiveHitting);
    EXPECT_NE(orb->x, x);
}

// An orb steers toward the player only from age 17 to 959, and always flies at speed 1.
TEST_F(BossGolShotTest, OrbsSteerOnlyInTheirHomingAges)
{
    struct Case {
        int32_t age;
        bool turns;
    } cases[] = {{0, false}, {16, false}, {17, true}, {500, true}, {959, true}, {960, false}};
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2, 600, OpenAirY);   // heading 60, up and right
        ASSERT_TRUE(orb);
        PlacePlayer(orb->x - 300, orb->y + 200);
        orb->age = c.age;
        uint16_t heading = orb->angle;
        RunFight(1);
        EXPECT_EQ(orb->angle != heading, c.turns) << "age " << c.age;
        EXPECT_NEAR(std::hypot(orb->vx, orb->vy), 1.0f, 1e-4f) << "age " << c.age;
        EXPECT_EQ(orb->active, ActiveHitting) << "age " << c.age;
    }
}

TEST_F(BossGolShotTest, OrbsEndAfterAge960)
{
    ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2);
    ASSERT_TRUE(orb);
    orb->age = 955;
    EXPECT_EQ(AgeWhenStateChanges(*orb, 20), 961);
    EXPECT_EQ(orb->active, 0);
}

// Side walls at 0 and the arena's width, a ceiling 64 px above the top: an orb flying out is turned
// back and never gets further than one frame's flight (4 px) past them.
TEST_F(BossGolShotTest, OrbsAreHeldInsideTheArena)
{
    struct Case {
        const char* name;
        float x, y;
        int heading;
    } cases[] = {
        {"left wall", 6, OpenAirY, 360},
        {"right wall", -6, OpenAirY, 0},   // x from the arena's right end
        {"ceiling", 600, -56, 180},
    };
    for (const Case& c : cases) {
        ShotRecord* orb = OrbAt(c.x, c.y, c.heading);
        ASSERT_TRUE(orb);
        orb->age = 17;
        PlacePlayer(orb->x, 420);   // the steering pulls it back only slowly
        bool turned = false;
        for (int f = 0; f < 10; f++) {
            RunFight(1);
            EXPECT_GE(orb->x, -4.0f) << c.name;
            EXPECT_LE(orb->x, (float)MapWidth + 4) << c.name;
            EXPECT_GE(orb->y, -68.0f) << c.name;
            if (c.heading == 180 ? orb->vy > 0 : c.heading == 360 ? orb->vx > 0 : orb->vx < 0) turned = true;
        }
        EXPECT_TRUE(turned) << c.name;
        EXPECT_EQ(orb->active, ActiveHitting) << c.name;
    }
}

// The floor does not stop an orb: it springs back up at the speed it fell and stays harmful.
TEST_F(BossGolShotTest, OrbsBounceOffTheFloor)
{
    ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2, 900, 400);
    ASSERT_TRUE(orb);
    orb->angle = 540;        // straight down, a little above the floor
    Player.muteki = 10000;   // it may pass the player unharmed
    bool bounced = false;
    for (int f = 0; f < 200 && orb->active && !bounced; f++) {
        RunFight(1);
        bounced = orb->vy < 0;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(orb->active, ActiveHitting);
}

// A young orb, not yet steering, keeps each bounce: it flies on away from the floor, wall or
// ceiling it met, along a heading turned with it.
TEST_F(BossGolShotTest, YoungOrbsKeepTheirBounces)
{
    constexpr int AfterBounce = 12;
    struct Case {
        const char* name;
        float x, y;   // x below 0: from the arena's right end
        int heading;
        float awayX, awayY;   // the sign of the velocity after the bounce, 0 for either
    } cases[] = {
        {"floor", 900, 400, 540, 0, -1},
        {"left wall", 6, OpenAirY, 360, 1, 0},
        {"right wall", -6, OpenAirY, 0, -1, 0},
        {"ceiling", 600, -56, 180, 0, 1},
    };
    for (const Case& c : cases) {
        ShotRecord* orb = OrbAt(c.x, c.y, c.heading);
        ASSERT_TRUE(orb);
        orb->vx = CosTable[c.heading];
        orb->vy = NegSinTable[c.heading];
        Player.muteki = 10000;   // it may pass the player unharmed
        auto away = [&] { return orb->vx * c.awayX > 0 || orb->vy * c.awayY > 0; };
        int f = 0;
        for (; f < 200 && orb->active && !away(); f++) {
            orb->age = 0;   // young all along: no steering to mend the heading
            RunFight(1);
        }
        ASSERT_TRUE(away()) << c.name;
        for (int g = 0; g < AfterBounce; g++) {
            orb->age = 0;
            RunFight(1);
            EXPECT_TRUE(away()) << c.name << " frame " << g << " after the bounce";
        }
        EXPECT_EQ(orb->active, ActiveHitting) << c.name;
    }
}

// The floor bounce leaves an orb that a player has just bounced off harmless until its wait is out.
TEST_F(BossGolShotTest, TheFloorBounceKeepsARestingOrbHarmless)
{
    struct Case {
        int16_t wait;   // ticks of harmlessness left
        uint8_t activeAfter;
    } cases[] = {
        {3, ActiveFading},
        {1, ActiveFading},
        {0, ActiveHitting},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* orb = Fire(GolActionHomingOrb, 0, 2);
        ASSERT_TRUE(orb);
        orb->active = ActiveTouchedTerrain;   // as the terrain test leaves it
        orb->work = c.wait;
        BossGolShotTerrain(*orb, orb->vx, 1.0f);
        EXPECT_EQ(orb->active, c.activeAfter) << "wait " << c.wait;
        EXPECT_LT(orb->vy, 0) << "wait " << c.wait;
    }
}

// A player still standing after the hit bounces an orb off harmlessly for 3 ticks, a rain drop
// for the rest of its fall; a hurt player is pushed along the shot's path instead.
TEST_F(BossGolShotTest, AShotThatDidNotHurtStaysHarmlessForItsWait)
{
    struct Case {
        uint8_t action;
        uint8_t state;
        uint8_t activeAfterHit;
        int activeAgainAfter;   // ticks; 0: never again
    } cases[] = {
        {GolActionHomingOrb, PlayerStateStand, ActiveFading, 3},
        {GolActionHomingOrb, PlayerStateHurt, ActiveHitting, 0},
        {GolActionRain, PlayerStateStand, ActiveFading, 0},
        {GolActionRain, PlayerStateKnockedDown, ActiveHitting, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().E_TIME = 42;
        ShotRecord* shot = Fire(c.action, 0, 0);
        ASSERT_TRUE(shot);
        shot->age = 100;
        Player.state = c.state;
        BossGolShotHit(Player, *shot);
        Player.state = PlayerStateStand;
        EXPECT_EQ(shot->active, c.activeAfterHit) << (int)c.action << " state " << (int)c.state;
        if (c.activeAfterHit != ActiveFading) continue;
        int ticks = 0;
        while (shot->active == ActiveFading && ticks < 100) {
            RunFight(1);
            ticks++;
        }
        if (c.activeAgainAfter) {
            EXPECT_EQ(ticks, c.activeAgainAfter) << (int)c.action;
            EXPECT_EQ(shot->active, ActiveHitting);
        } else {
            EXPECT_EQ(shot->active, 0) << "harmless until it ends: " << (int)c.action;
        }
    }
}

// Ages: the fan hurts to 64 and is gone after 76; the aimed shot ends after 64 (96 on hard); the
// ring forms harmless for 8 ticks, starts its age again and lives 97 more; bursts, the beam ball
// and the rain end after 8, 48 and 64.
TEST_F(BossGolShotTest, ShotsLiveTheirTimes)
{
    struct Case {
        uint8_t action;
        int pattern;
        uint8_t difficulty;
        uint8_t first, second;   // the states it passes through after its first
        int firstAge, secondAge;
    } cases[] = {
        {GolActionFan, 0, 0, ActiveFading, 0, 65, 77},
        {GolActionAimed, 6, 0, 0, 0, 65, -1},
        {GolActionAimed, 6, 1, 0, 0, 97, -1},
        {GolActionRing, 100, 0, ActiveHitting, 0, 8, 97},
        {GolActionBurst, 1, 0, 0, 0, 9, -1},
        {GolActionBeam, 0, 0, 0, 0, 49, -1},
        {GolActionRain, 0, 0, 0, 0, 65, -1},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        Boss().E_TIME = 42;
        ShotRecord* shot = Fire(c.action, 0, c.pattern, 600, 100);
        ASSERT_TRUE(shot);
        Player.muteki = 10000;   // no hit ends a shot early
        EXPECT_EQ(AgeWhenStateChanges(*shot, 200), c.firstAge) << (int)c.action << " on " << (int)c.difficulty;
        EXPECT_EQ(shot->active, c.first) << (int)c.action;
        if (c.secondAge < 0) continue;
        EXPECT_EQ(AgeWhenStateChanges(*shot, 200), c.secondAge) << (int)c.action;
        EXPECT_EQ(shot->active, c.second) << (int)c.action;
    }
}

// A fan of ten on one side of the aim per group, the shots nearest the aim fastest; on hard groups
// 2 and 3 repeat them faster. Patterns from 100 throw two fans of five at right angles to the aim.
TEST_F(BossGolShotTest, FansSpreadAboutTheAim)
{
    struct Case {
        int pattern;
        uint8_t difficulty;
        int offset;   // from the aim
        float speed;
    } cases[] = {
        {0, 0, 9, 8.25f},     {9, 0, 171, 1.5f},   {10, 0, -9, 8.25f},   {19, 0, -171, 1.5f},
        {25, 1, 99, 5.5f},    {35, 1, -99, 6.0f},  {100, 0, 189, 7.5f},  {104, 0, 261, 2.5f},
        {105, 0, -171, 7.5f}, {110, 0, 171, 7.5f}, {115, 0, -189, 7.5f}, {130, 1, 171, 9.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        PlacePlayer(900, 300);
        ShotRecord* shot = Fire(GolActionFan, 0, c.pattern, 600, 150);
        ASSERT_TRUE(shot);
        int aim = AngleToPoint((int)shot->x, (int)shot->y, 900, 300);
        EXPECT_EQ(Offset(shot->angle, aim), Offset(WrapHalfDegree(aim + c.offset), aim)) << "pattern " << c.pattern;
        EXPECT_FLOAT_EQ(shot->speed, c.speed) << "pattern " << c.pattern;
    }
}

// Aimed shots: on the aim, or from pattern 100 on scattered 40 to one side of it by the boss's
// clock; in the dance row on hard they come in pairs 75 to 85 off the aim, except pattern 50 which
// keeps to it.
TEST_F(BossGolShotTest, AimedShotsByPatternRowAndDifficulty)
{
    struct Case {
        int pattern;
        uint8_t group, difficulty;
        int32_t bossTime;
        int low, high;   // the offset from the aim lies in low..high
        float speed;
        uint8_t unmarked;
    } cases[] = {
        {6, 4, 0, 1, 0, 0, 2.6f, 0},
        {13, 4, 1, 1, -5, 5, 3.3f, 0},
        {106, 2, 0, 1, -40, 0, 2.6f, 1},
        {106, 2, 0, 5, 0, 40, 2.6f, 1},
        {50, 2, 0, 1, 0, 0, 7.0f, 1},
        {50, 2, 1, 1, -5, 5, 2.6f, 1},
        {31, 2, 1, 1, 70, 90, 3.6f, 1},   // 75..85 off a jittered aim
        {30, 2, 1, 1, -90, -70, 3.6f, 1},
    };
    for (const Case& c : cases)
        for (int repeat = 0; repeat < 8; repeat++) {
            Quiet();
            Difficulty = c.difficulty;
            Boss().phaseGroup = c.group;
            Boss().E_TIME = c.bossTime;
            PlacePlayer(300, 500);
            ShotRecord* shot = Fire(GolActionAimed, 0, c.pattern, 600, 150);
            ASSERT_TRUE(shot);
            int offset = Offset(shot->angle, AimOf(*shot));
            EXPECT_GE(offset, c.low) << "pattern " << c.pattern;
            EXPECT_LE(offset, c.high) << "pattern " << c.pattern;
            EXPECT_FLOAT_EQ(shot->speed, c.speed) << "pattern " << c.pattern;
            EXPECT_EQ(shot->unmarkedGraze, c.unmarked) << "pattern " << c.pattern;
        }
}

// Rings: from the boss's heading 60 apart (50..), or rings of twelve, each next ring faster and
// turned into the gaps of the one before (100..). All form harmless.
TEST_F(BossGolShotTest, RingsSpreadByPattern)
{
    struct Case {
        int pattern;
        int bossAngle;
        int angle;
        float speed;
    } cases[] = {
        {50, 100, 100, 4.0f}, {51, 100, 160, 4.0f}, {61, 100, 40, 4.0f},   {100, 0, 0, 3.0f},
        {101, 0, 60, 3.0f},   {112, 0, 30, 4.0f},   {124, 0, 60, 5.0f},    {159, 0, 60, 7.0f},
    };
    for (const Case& c : cases) {
        Quiet();
        Boss().angle = (int16_t)c.bossAngle;
        ShotRecord* ring = Fire(GolActionRing, 0, c.pattern);
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->angle, c.angle) << "pattern " << c.pattern;
        EXPECT_NEAR(std::hypot(ring->vx, ring->vy), c.speed, 1e-4f) << "pattern " << c.pattern;
        EXPECT_NEAR(ring->vx, c.speed * CosTable[c.angle], 1e-4f) << "pattern " << c.pattern;
        EXPECT_EQ(ring->active, ActiveFading);
    }
}

// Three bursts 160 px apart about the boss whatever it faces; only the middle one has the wide
// round area; the side ones face outward.
TEST_F(BossGolShotTest, BurstsLieAboutTheBossWhateverItFaces)
{
    struct Case {
        int pattern;
        float dx;
        uint16_t width;
        uint8_t facing;   // of a side burst
    } cases[] = {{0, -160, 0, 1}, {1, 0, 288, 0}, {2, 160, 0, 0}};
    for (uint8_t bossFacing = 0; bossFacing < 2; bossFacing++)
        for (const Case& c : cases) {
            Quiet();
            ShotRecord* burst = Fire(GolActionBurst, bossFacing, c.pattern, 600, 300);
            ASSERT_TRUE(burst);
            EXPECT_FLOAT_EQ(burst->x, 600 + c.dx) << "pattern " << c.pattern << " facing " << (int)bossFacing;
            EXPECT_EQ(burst->pointHit, 1);
            if (c.width) EXPECT_EQ(burst->width, c.width);
            else EXPECT_EQ(burst->facing, c.facing) << "pattern " << c.pattern << " facing " << (int)bossFacing;
        }
}

// The rain leaves a cloud ahead of the boss heading just above level, 0 on hard, and sinks one
// half-degree every 2 ticks of the attack; facing left mirrors it.
TEST_F(BossGolShotTest, RainHeadsDownMoreAsTheRainGoesOn)
{
    struct Case {
        uint8_t facing, difficulty;
        int32_t bossTime;
        int angle;
    } cases[] = {
        {0, 0, 42, 30}, {0, 0, 62, 20}, {1, 0, 42, 330}, {1, 0, 62, 340}, {0, 1, 42, 0}, {1, 1, 42, 360},
    };
    for (const Case& c : cases)
        for (int p = 0; p < 4; p++) {
            Quiet();
            Difficulty = c.difficulty;
            Boss().E_TIME = c.bossTime;
            Boss().E_X = 1000;
            Boss().E_Y = 446;
            Boss().facing = c.facing;
            ShotRecord* drop = Fire(GolActionRain, c.facing, p, 1000, 446);
            ASSERT_TRUE(drop);
            EXPECT_EQ(drop->angle, c.angle) << "facing " << (int)c.facing << " time " << c.bossTime;
            float cloudX = 1000 - (float)(72 - 144 * c.facing);
            EXPECT_GE(drop->x, cloudX - 20);
            EXPECT_LE(drop->x, cloudX + 20);
            float layerY = 446 - 300 + 36 * (float)p;
            EXPECT_GE(drop->y, layerY - 20) << p;
            EXPECT_LE(drop->y, layerY + 20) << p;
        }
}

// Patterns that no attack of the boss uses (the effect controllers fire some) still give headings
// inside the angle tables and flights that end.
TEST_F(BossGolShotTest, AnyPatternGivesAHeadingInsideTheTables)
{
    const uint8_t actions[] = {GolActionHomingOrb, GolActionFan, GolActionFlightBody, GolActionAimed, GolActionRing,
                               GolActionPowerOrb, GolActionBurst, GolActionBeam, GolActionRain};
    const int patterns[] = {-300, -1, 0, 1, 49, 99, 199, 355, 1000, 32000};
    for (uint8_t action : actions)
        for (int p : patterns) {
            Quiet();
            ShotRecord* shot = Fire(action, 1, p);
            ASSERT_TRUE(shot);
            EXPECT_LT(shot->angle, 720) << (int)action << " pattern " << p;
            RunFight(3);
        }
}

// The flight body sits on the hidden boss's centre, bursts into a ring on the one tick the boss's
// hit stop reads 30 while it attacks, and ends on the step the boss shows itself again.
TEST_F(BossGolShotTest, TheFlightBodyRidesTheHiddenBossAndBurstsIntoARing)
{
    struct Case {
        uint8_t difficulty;
        bool attacking;
        int rings;
    } cases[] = {{0, true, 12}, {1, true, 36}, {0, false, 0}};
    for (const Case& c : cases) {
        Quiet();
        Difficulty = c.difficulty;
        if (c.attacking) BossInAttack(GolAttackFlight, 0);
        Boss().hidden = 1;
        Boss().E_X = 700;
        Boss().E_Y = 250;
        ShotRecord* body = Fire(GolActionFlightBody, 0, 100, 700, 250);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->active, ActiveFading) << "never hit-tested";
        Boss().hitStop = 36;
        RunFight(10);
        EXPECT_EQ(LiveShots(GolActionRing), c.rings) << (int)c.difficulty << " attacking " << c.attacking;
        Boss().E_X = 500;
        RunFight(1);
        EXPECT_FLOAT_EQ(body->x, 500);
        EXPECT_FLOAT_EQ(body->y, GolBossCentreY());
        Boss().hidden = 0;
        RunFight(1);
        EXPECT_EQ(body->active, 0);
    }
}

// The power orbs stand still through the charge; through the dance it hands over to they rise
// along their headings to the dance's height and wait there; they go with the dance.
TEST_F(BossGolShotTest, PowerOrbsStandThroughTheChargeAndRiseToTheDance)
{
    constexpr float FiredAt = 300 - 56;
    struct Case {
        const char* name;
        uint8_t attack;
        int16_t variant;
        bool stays;
        float y;         // where it waits after two seconds
        float xDrift;    // how far it may have drifted sideways on the way
    } cases[] = {
        {"charge", GolAttackCharge, 0, true, FiredAt, 0},
        {"dance", GolAttackFlight, GolFlightDance, true, GolDanceCentreY, 16},
        {"dive", GolAttackFlight, GolFlightDive, false, 0, 0},
        {"a row-1 flight", GolAttackFlight, 0, false, 0, 0},
        {"no attack", 0, 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        if (c.attack) BossInAttack(c.attack, c.variant);
        Boss().E_X = 200;
        Boss().E_Y = 100;   // far from the orbs
        ShotRecord* orb = Fire(GolActionPowerOrb, 0, 1, 900, 300);
        ASSERT_TRUE(orb);
        EXPECT_FLOAT_EQ(orb->y, FiredAt) << c.name;
        RunFight(120);
        EXPECT_EQ(orb->active != 0, c.stays) << c.name;
        if (!c.stays) continue;
        EXPECT_NEAR(orb->x, 900, c.xDrift + 0.01f) << c.name;
        EXPECT_NEAR(orb->y, c.y, 1.0f) << c.name;
        float y = orb->y;
        RunFight(60);
        EXPECT_FLOAT_EQ(orb->y, y) << c.name << ": it waits";
    }
}

// The aimers at the arena's edges fire with patterns from 100: shots along the heading they lend
// the boss, which fly off and end as aimed shots do, never standing orbs the boss could take.
TEST_F(BossGolShotTest, AimerPatternsFlyAlongTheLentHeading)
{
    const int headings[] = {0, 200, 540};
    for (int heading : headings) {
        Quiet();
        BossInAttack(GolAttackFlight, GolFlightDance);
        Boss().angle = (int16_t)heading;
        ShotRecord* shot = Fire(GolActionPowerOrb, 0, 100, 700, 300);
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->angle, heading);
        EXPECT_NEAR(std::hypot(shot->vx, shot->vy), 3.0f, 0.01f) << heading;
        EXPECT_EQ(AgeWhenStateChanges(*shot, 200), 65) << heading;
    }
}

// The flying boss takes a power orb within 64 px while it is not in hit stop: a count, a 60-tick
// hit stop and the mosaic; the second sends it into its dive.
TEST_F(BossGolShotTest, TheDancingBossTakesPowerOrbsWithin64Px)
{
    struct Case {
        const char* name;
        float dx;
        int16_t hitStop;
        int16_t touchedBefore;
        bool taken;
        int16_t variantAfter;
    } cases[] = {
        {"first, near", 40, 0, 0, true, GolFlightDance},
        {"second, near", 0, 0, 1, true, GolFlightDive},
        {"just out of reach", 64, 0, 0, false, GolFlightDance},
        {"in hit stop", 10, 12, 0, false, GolFlightDance},
    };
    for (const Case& c : cases) {
        Quiet();
        BossInAttack(GolAttackFlight, GolFlightDance);
        EnemyRecord& boss = Boss();
        boss.E_TIME = 500;
        boss.E_DX = 1.5f;
        boss.param = c.touchedBefore;
        ShotRecord* orb = Fire(GolActionPowerOrb, 0, 0, 800, 356);   // stands at y 300
        ASSERT_TRUE(orb);
        boss.E_X = orb->x + c.dx;
        boss.E_Y = orb->y;
        boss.hitStop = c.hitStop;
        MosaicTimer = 0;
        BossGolShotMove(*orb);
        EXPECT_EQ(orb->active == 0, c.taken) << c.name;
        EXPECT_EQ(boss.param, c.touchedBefore + (c.taken ? 1 : 0)) << c.name;
        EXPECT_EQ(boss.subPattern, c.variantAfter) << c.name;
        if (!c.taken) continue;
        EXPECT_EQ(boss.hitStop, 60) << c.name;
        EXPECT_EQ(MosaicTimer, 24) << c.name;
        if (c.variantAfter == GolFlightDive) {
            EXPECT_EQ(boss.E_TIME, 43);
            EXPECT_FLOAT_EQ(boss.E_DX, 0.0f);
        }
    }
}

// What each shot leaves on the player, by the player's state after the common hit.
TEST_F(BossGolShotTest, HitsReactByThePlayersState)
{
    struct Case {
        uint8_t action;
        int pattern;
        uint8_t shotFacing;
        uint8_t state;
        float dx, dy;
        uint8_t facing;
        int stun, muteki, hitStop, sound;
    } cases[] = {
        // the player stands 20 px right of the shot, facing left, with no push of its own
        // fans and aimed shots fly at the player, who stands far left when they are fired
        {GolActionFan, 0, 0, PlayerStateHurt, -1.0f, 0, 0, 0, 0, 0, SoundDamage},
        {GolActionFan, 0, 0, PlayerStateStand, 0, 0, 1, 0, 0, 0, SoundDamage},
        {GolActionAimed, 6, 0, PlayerStateKnockedDown, -1.0f, 0, 0, 0, 0, 0, SoundHit01},
        {GolActionAimed, 6, 0, PlayerStateStand, 0, 0, 1, 0, 0, 0, SoundHit03},
        {GolActionDive, 0, 1, PlayerStateHurt, 0, 1.0f, 1, 28, 0, 16, SoundDamage},
        {GolActionLunge, 0, 1, PlayerStateHurt, -4.0f, 0, 1, 24, 0, 12, SoundDamage},
        {GolActionLunge, 0, 0, PlayerStateHurt, 4.0f, 0, 1, 24, 0, 12, SoundDamage},
        {GolActionRing, 100, 0, PlayerStateKnockedDown, 0, 2.0f, 1, 8, 0, 0, SoundHit01},
        {GolActionRing, 100, 0, PlayerStateStand, 0, 0, 1, 0, 3, 0, SoundDamage},
        {GolActionPowerOrb, 0, 0, PlayerStateKnockedDown, -1.0f, -2.5f, 0, 0, 0, 8, SoundHit01},
        {GolActionPowerOrb, 0, 0, PlayerStateHurt, 0, 0, 1, 0, 0, 0, SoundDamage},
        {GolActionBurst, 1, 0, PlayerStateHurt, 2.0f, 0, 1, 8, 0, 0, SoundDamage},
        {GolActionBurst, 0, 0, PlayerStateHurt, -2.0f, 0, 0, 8, 0, 0, SoundDamage},
        {GolActionBurst, 2, 1, PlayerStateHurt, 2.0f, 0, 1, 8, 0, 0, SoundDamage},
        {GolActionBodySlam, 0, 1, PlayerStateKnockedDown, -2.0f, -2.5f, 0, 0, 0, 8, SoundHit01},
        {GolActionBodySlam, 0, 0, PlayerStateKnockedDown, 2.0f, -2.5f, 1, 0, 0, 8, SoundHit01},
    };
    for (const Case& c : cases) {
        Quiet();
        ShotRecord* shot = Fire(c.action, c.shotFacing, c.pattern, 600, 300);
        ASSERT_TRUE(shot);
        PlayerRecord& p = Player;
        p.x = shot->x + 20;
        p.y = shot->y;
        p.state = c.state;
        p.facing = 1;
        p.dx = p.dy = 0;
        p.stun = 0;
        p.muteki = 0;
        GlobalHitStop = 0;
        TestClearSoundTrace();
        memset(SoundEffectPlayedFlags, 0, sizeof SoundEffectPlayedFlags);   // each case a frame of its own
        BossGolShotHit(p, *shot);
        std::string name = std::to_string(c.action) + "/" + std::to_string(c.pattern) + " state " + std::to_string(c.state);
        EXPECT_FLOAT_EQ(p.dx, c.dx) << name;
        EXPECT_FLOAT_EQ(p.dy, c.dy) << name;
        EXPECT_EQ(p.facing, c.facing) << name;
        EXPECT_EQ(p.stun, c.stun) << name;
        EXPECT_EQ(p.muteki, c.muteki) << name;
        EXPECT_EQ(GlobalHitStop, c.hitStop) << name;
        EXPECT_TRUE(SoundStarted(c.sound)) << name;
    }
}

// The beam ball throws a fallen player straight away from itself.
TEST_F(BossGolShotTest, TheBeamBallThrowsAFallenPlayerAway)
{
    ShotRecord* ball = Fire(GolActionBeam, 0, 0, 600, 300);
    ASSERT_TRUE(ball);
    ball->x = 600;
    ball->y = 300;
    PlayerRecord& p = Player;
    p.x = 600;
    p.y = 400;   // straight below
    p.state = PlayerStateKnockedDown;
    p.dx = p.dy = 0;
    BossGolShotHit(p, *ball);
    EXPECT_NEAR(p.dx, 0.0f, 1e-4f);
    EXPECT_NEAR(p.dy, 2.0f, 1e-4f);
    EXPECT_EQ(GlobalHitStop, 8);
}

// The stomp drives the player to y 448 whatever the terrain there; its talk comes at the first
// stomp hit of the stage load only, and in the boss rushes it is marked as said without a word.
TEST_F(BossGolShotTest, TheStompPutsThePlayerOnTheFloorAndTalksOnce)
{
    struct Case {
        uint8_t extraMode;
        bool shown;
    } cases[] = {{ExtraModeNone, true}, {ExtraModeBossRush, false}};
    for (const Case& c : cases) {
        Quiet();
        ExtraMode = c.extraMode;
        memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
        for (int hit = 0; hit < 2; hit++) {
            ShotRecord* stomp = Fire(GolActionDive, 0, 0, 600, 300);
            ASSERT_TRUE(stomp);
            Player.y = 120;
            Player.state = PlayerStateHurt;
            CurrentTalkBlock = -1;
            ScenarioPart = 0;
            BossGolShotHit(Player, *stomp);
            EXPECT_FLOAT_EQ(Player.y, 448.0f);
            bool talked = ScenarioPart == ScenarioPartTalkLine && CurrentTalkBlock == 29;
            EXPECT_EQ(talked, c.shown && hit == 0) << "mode " << (int)c.extraMode << " hit " << hit;
            EXPECT_EQ(OneShotLineFlags[0], 1);
            ScenarioPart = 0;
        }
    }
}

}  // namespace
