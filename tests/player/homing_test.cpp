#include <cmath>
#include "platform/random.h"
#include "tests/player/player_fixture.h"

namespace {
// A shot at (100, 100) flying right at speed 2; the player straight above it at (100, 20).
struct HomingTest : PlayerTest {
    EnemyTypeRow saved;
    void SetUp() override
    {
        PlayerTest::SetUp();
        memset(ShotArray, 0, sizeof ShotArray);
        saved = EnemyTypeTable[1];
        EnemyTypeTable[1] = {};
        EnemyTypeTable[1].hitOffsetX = 10;
        EnemyTypeTable[1].hitOffsetY = -20;
        Player.x = 100;
        Player.y = 20;
    }
    void TearDown() override
    {
        EnemyTypeTable[1] = saved;
    }
    static ShotRecord& Shot(int owner)
    {
        ShotRecord& s = ShotArray[300];
        s = {};
        s.owner = (uint8_t)owner;
        s.x = s.y = 100;
        s.vx = s.speed = 2;
        s.active = 1;
        return s;
    }
    // The blend toward a heading with weights a (old velocity) and k (new), and its heading.
    static void ExpectSteered(const ShotRecord& s, int heading, float a, float k, const char* name)
    {
        float vx = (a * 2 + k * 2 * CosTable[heading]) / (a + k);
        float vy = (a * 0 + k * 2 * NegSinTable[heading]) / (a + k);
        EXPECT_FLOAT_EQ(s.vx, vx) << name;
        EXPECT_FLOAT_EQ(s.vy, vy) << name;
        EXPECT_EQ(s.angle, AngleToPoint(0, 0, (int)(10000 * s.vx), (int)(10000 * s.vy))) << name;
    }
};
}   // namespace

// The owner byte names the target: the locked enemy's hit centre, the player, or the point
// 128 px past the skill's aim point; any other byte steers to the age limit as a heading.
TEST_F(HomingTest, SteersTowardTheTargetOfItsOwnerByte)
{
    EnemyRecord& e = EnemyRecords[5];
    e.state = EnemyStateGround;
    e.typeId = 1;
    e.E_X = 190;
    e.E_Y = 120;
    e.facing = 1;   // the hit offset mirrors to the left: the centre is (180, 100)
    Player.aimX = 100;
    Player.aimY = 240;
    Player.KRAD = 540;   // 128 px further down: (100, 368)
    struct Case {
        const char* name;
        int owner;
        int32_t ageLimit;
        int heading;
    } cases[] = {
        {"the locked enemy", 0, 60, 0},
        {"the player", 1, 60, 180},
        {"past the aim point", 2, 60, 540},
        {"no target: the age limit", 5, 999999, 999999 % 720},
        {"no target, a limit below zero", 7, -30, 690},
    };
    for (const Case& c : cases) {
        LockedEnemy = 5;
        ShotRecord& s = Shot(c.owner);
        s.age = -100;
        SteerShotToTarget(s, c.ageLimit, 3, 1);
        ExpectSteered(s, c.heading, 3, 4, c.name);
    }
    // Slow motion weighs the new heading once instead of four times.
    SlowMotion = 8;
    ShotRecord& s = Shot(1);
    SteerShotToTarget(s, 60, 3, 1);
    ExpectSteered(s, 180, 3, 1, "slowed");
}

// A shot past its age limit, one homing on no lock, and one whose param names no shot record
// keep their course untouched.
TEST_F(HomingTest, NoSteeringPastTheLimitOrWithoutATarget)
{
    struct Case {
        const char* name;
        int owner, param;
        int32_t age;
        uint16_t lock;
    } cases[] = {
        {"at the age limit", 1, 0, 60, 999},
        {"no lock", 0, 0, 0, 999},
        {"a lock past the records", 0, 0, 0, 64},
        {"param below the array", 11, -1, 0, 999},
        {"param past the array", 14, 768, 0, 999},
    };
    for (const Case& c : cases) {
        LockedEnemy = c.lock;
        ShotRecord& s = Shot(c.owner);
        s.param = (int16_t)c.param;
        s.age = c.age;
        s.angle = 77;
        int64_t before = TestCountRandomDraws();
        SteerShotToTarget(s, 60, 3, 1);
        EXPECT_EQ(TestCountRandomDraws(), before) << c.name;
        EXPECT_EQ(s.vx, 2) << c.name;
        EXPECT_EQ(s.vy, 0) << c.name;
        EXPECT_EQ(s.angle, 77) << c.name;
    }
}

// Modes 11..13 pick a random point at a random distance around the shot named by param (two
// draws); mode 14 orbits that shot by the phase clock and swings out and back with its age.
TEST_F(HomingTest, PointsAroundAnotherShot)
{
    ShotRecord& centre = ShotArray[40];
    centre.x = 400;
    centre.y = 100;
    for (int owner : {11, 12, 13}) {
        ShotRecord& s = Shot(owner);
        s.param = 40;
        int64_t before = TestCountRandomDraws();
        SteerShotToTarget(s, 60, 0, 1);
        EXPECT_EQ(TestCountRandomDraws() - before, 2) << owner;
        // With no weight on the old velocity the shot flies straight at the point, which lies
        // within the mode's distance of the centre at (400, 100): well to the right.
        EXPECT_GT(s.vx, 1.0f) << owner;
    }
    struct Case {
        int32_t age;
        int work, loopTime;
        float distance;
        int angle;
    } cases[] = {
        {10, 0, 0, 40, 0},        // 4 x age, at work x 45 + 4 x the clock
        {150, 2, 0, 556, 90},     // 2 x age + 256
        {200, 0, 45, 640, 180},   // held at 640
        {300, 0, 90, 464, 360},   // 4 x (416 - age)
        {10, 16, 0, 40, 0},       // 720 wraps to 0
    };
    GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
    for (const Case& c : cases) {
        ShotRecord& s = Shot(14);
        s.param = 40;
        s.age = c.age;
        s.work = (int16_t)c.work;
        phase.BOSS_LOOPTIME = (uint16_t)c.loopTime;
        SteerShotToTarget(s, 999, 1, 1);
        float px = 400 + c.distance * CosTable[c.angle], py = 100 + c.distance * NegSinTable[c.angle];
        int heading = AngleToPoint(100, 100, (int)px, (int)py);
        ExpectSteered(s, heading, 1, 4, "orbit");
    }
}

// The spirits of the stage-4 boss steer around their companion while staying enemy shots: the
// kind given as an argument picks the same point, with the same draws, as that kind in the owner
// byte, and the owner byte is left as it was.
TEST_F(HomingTest, AKindGivenAsAnArgumentSteersAsTheOwnerByteWouldAndLeavesIt)
{
    ShotRecord& centre = ShotArray[40];
    centre.x = 400;
    centre.y = 100;
    GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = 30;
    // The steered shot and the next number the generator gives after the steering.
    struct Steered {
        ShotRecord shot;
        int nextDraw;
    };
    auto steer = [](int owner, int kindArgument, int seed) {
        ShotRecord& s = Shot(owner);
        s.param = 40;
        s.work = 3;
        s.age = 150;
        SeedRandom(seed);
        if (kindArgument < 0) SteerShotToTarget(s, 960, 16, 1);
        else SteerShotToTarget(s, 960, 16, 1, (uint8_t)kindArgument);
        return Steered{s, RandomInt(1 << 20)};
    };
    for (int kind : {11, 12, 13, 14}) {
        Steered byOwner = steer(kind, -1, kind);
        Steered byArgument = steer(ShotOwnerEnemy, kind, kind);
        EXPECT_EQ(byArgument.shot.owner, ShotOwnerEnemy) << kind;
        EXPECT_FLOAT_EQ(byArgument.shot.vx, byOwner.shot.vx) << kind;
        EXPECT_FLOAT_EQ(byArgument.shot.vy, byOwner.shot.vy) << kind;
        EXPECT_EQ(byArgument.shot.angle, byOwner.shot.angle) << kind;
        EXPECT_EQ(byArgument.nextDraw, byOwner.nextDraw) << "the same draws: " << kind;
    }
}

// An orb turns toward the player only in its first 128 frames, weighing the new heading 4 (1 in
// slow motion) against a for its velocity.
TEST_F(HomingTest, OrbsTurnTowardThePlayerEarlyOn)
{
    struct Case {
        int timer;
        bool slowed;
        bool steers;
    } cases[] = {{0, false, true}, {127, false, true}, {127, true, true}, {128, false, false}};
    for (const Case& c : cases) {
        PickupOrbRecord orb = {};
        orb.x = orb.y = 100;
        orb.dx = orb.speed = 2;
        orb.timer = c.timer;
        orb.angle = 5;
        SlowMotion = c.slowed ? 8 : 0;
        SteerOrbToPlayer(orb, 6);
        if (!c.steers) {
            EXPECT_EQ(orb.dx, 2) << c.timer;
            EXPECT_EQ(orb.angle, 5) << c.timer;
            continue;
        }
        float k = c.slowed ? 1 : 4;
        EXPECT_FLOAT_EQ(orb.dx, (k * 2 * CosTable[180] + 6 * 2) / (6 + k)) << c.timer;
        EXPECT_FLOAT_EQ(orb.dy, k * 2 * NegSinTable[180] / (6 + k)) << c.timer;
        EXPECT_EQ(orb.angle, AngleToPoint(0, 0, (int)(10000 * orb.dx), (int)(10000 * orb.dy))) << c.timer;
    }
}
