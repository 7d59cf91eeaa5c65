#include <cmath>
#include "tests/player/attack_motion_fixture.h"

namespace {
// The homing shot and the orb against a white fuzzball ahead of the player.
struct SkillShotTest : AttackMotionTest {
    void SetUp() override
    {
        AttackMotionTest::SetUp();
        Player.skillStance = 1;
        GameInputButton0 = 10;
        SkillGauge = 1000;
    }
    static ShotRecord& Shot(int kind, float x = 300, float y = 200)
    {
        ShotRecord& o = Flying(200, kind, x, y);
        o.speed = 4;
        o.angle = 0;
        o.vx = 4;
        o.age = 10;
        return o;
    }
};
}   // namespace

// Skill 54's shot takes the nearest enemy within 300 as the lock without turning on that frame,
// then turns toward the locked enemy once past age 4; no lock is taken while the lock-on is
// blocked, unless a mark or a special state lifts the block.
TEST_F(SkillShotTest, TheHomingShotLocksOnThenTurns)
{
    struct Case {
        const char* name;
        int locked, age, blocked, markTime, special;
        int lockAfter;
        bool turns;
    } cases[] = {
        {"takes the nearest as lock", 999, 10, 0, 0, 0, 5, false},
        {"turns toward the lock", 5, 10, 0, 0, 0, 5, true},
        {"too young to turn", 5, 4, 0, 0, 0, 5, false},
        {"blocked: no lock taken", 999, 10, 1, 0, 0, 999, false},
        {"blocked: no turn", 5, 10, 1, 0, 0, 5, false},
        {"a mark lifts the block", 999, 10, 1, 30, 0, 5, false},
        {"a special state lifts the block", 5, 10, 1, 0, 1, 5, true},
        {"a freed lock is no target", 1000, 10, 0, 0, 0, 5, false},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy(5, 420, 120, 100);
        LockedEnemy = (uint16_t)c.locked;
        Player.lockOnBlocked = (uint8_t)c.blocked;
        Player.markTime = (int16_t)c.markTime;
        SpecialState.active = (uint8_t)c.special;
        ShotRecord& o = Shot(62);
        o.age = c.age;
        MovePlayerAttackObject(o);
        EXPECT_EQ(LockedEnemy, c.lockAfter) << c.name;
        EXPECT_EQ(o.angle != 0, c.turns) << c.name;
        EXPECT_EQ(o.vx, o.speed * CosTable[o.angle]) << c.name;
        EXPECT_EQ(o.vy, o.speed * NegSinTable[o.angle]) << c.name;
    }
}

// The older the homing shot, the sharper it turns; it strikes only on screen.
TEST_F(SkillShotTest, TheHomingShotTurnsSharperWithAgeAndStrikesOnlyOnScreen)
{
    Enemy(5, 420, 100, 100);
    LockedEnemy = 5;
    int turned[2];
    int ages[2] = {10, 40};
    for (int i = 0; i < 2; i++) {
        ShotRecord& o = Shot(62);
        o.age = ages[i];
        MovePlayerAttackObject(o);
        turned[i] = o.angle;
        EXPECT_EQ(o.active, 1);
    }
    EXPECT_GT(turned[1], turned[0]);

    ShotRecord& away = Shot(62, -10, 200);
    MovePlayerAttackObject(away);
    EXPECT_EQ(away.active, 2);
}

// The orb: the first orb of a volley (parameter 0) pays 3 gauge per tick, the others never, and
// none in the white ghost's special state; 3 or less empties the gauge and lets the lock go.
TEST_F(SkillShotTest, TheFirstOrbPaysThreeGaugePerTick)
{
    struct Case {
        const char* name;
        int param, gauge, phase, special;
        int gaugeAfter, lockAfter;
    } cases[] = {
        {"first orb", 0, 1000, 0, -1, 997, 5},
        {"second orb", 1, 1000, 0, -1, 1000, 5},
        {"third orb", 2, 1000, 0, -1, 1000, 5},
        {"between ticks", 0, 1000, 2, -1, 1000, 5},
        {"white ghost's state", 0, 1000, 0, SpecialKindWhiteGhost, 1000, 5},
        {"another special state", 0, 1000, 0, SpecialKindRedGhost, 997, 5},
        {"the last of the gauge", 0, 3, 0, -1, 0, 999},
        {"just enough", 0, 4, 0, -1, 1, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        // Beyond the orb's search of 240: a lock let go is not taken again at once.
        Enemy(5, 620, 200, 100);
        LockedEnemy = 5;
        SkillGauge = (uint16_t)c.gauge;
        if (c.phase) {
            SlowMotion = 100;
            SlowMotionPhase = c.phase;
        }
        if (c.special >= 0) {
            SpecialState.active = 1;
            SpecialState.type = (uint8_t)c.special;
        }
        ShotRecord& o = Shot(64);
        o.param = (int16_t)c.param;
        MovePlayerAttackObject(o);
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.name;
        EXPECT_EQ(LockedEnemy, c.lockAfter) << c.name;
    }
}

// Every orb of the volley ends on the frame the gauge is 1 or less, the A button is released or
// the skill stance ends; otherwise it strikes on the ticks whose age is 1 mod 3.
TEST_F(SkillShotTest, OrbsPulseAndEndWithTheStance)
{
    struct Case {
        const char* name;
        int param, gauge, button, stance, age;
        int active;
    } cases[] = {
        {"striking tick", 1, 1000, 5, 1, 7, 1},
        {"resting tick", 1, 1000, 5, 1, 8, 2},
        {"gauge 1", 1, 1, 5, 1, 7, 0},
        {"gauge 2", 1, 2, 5, 1, 7, 1},
        {"the first orb empties it", 0, 4, 5, 1, 7, 0},
        {"A released", 2, 1000, 0, 1, 7, 0},
        {"stance over", 2, 1000, 5, 0, 7, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SkillGauge = (uint16_t)c.gauge;
        GameInputButton0 = c.button;
        Player.skillStance = (uint8_t)c.stance;
        ShotRecord& o = Shot(64);
        o.param = (int16_t)c.param;
        o.age = c.age;
        o.onGround = 1;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.active, c.active) << c.name;
        EXPECT_EQ(o.falling, 1) << c.name;
        EXPECT_EQ(o.onGround, 0) << c.name;
    }
}

// An orb whose enemy ran out of life (its reaction set active 3) searches once within 400 px;
// found, it locks on and keeps its velocity for the frame; not found, it keeps its lock too.
TEST_F(SkillShotTest, AnOrbRetargetsOnceAfterAKill)
{
    struct Case {
        const char* name;
        float nextX;   // the next enemy, 0: none
        int lockAfter;
    } cases[] = {{"one within 400", 600, 9}, {"one too far", 900, 5}, {"none", 0, 5}};
    for (const Case& c : cases) {
        SetUp();
        Enemy(5, 320, 200, 0);
        if (c.nextX) Enemy(9, c.nextX, 200, 100);
        LockedEnemy = 5;
        ShotRecord& o = Shot(64);
        o.active = 3;
        o.angle = 100;   // its velocity points elsewhere: it must stay as it was
        MovePlayerAttackObject(o);
        EXPECT_EQ(LockedEnemy, c.lockAfter) << c.name;
        EXPECT_EQ(o.vx, 4) << c.name;
        EXPECT_EQ(o.vy, 0) << c.name;
    }
}

// Without a lock the orb takes the nearest enemy within 240 (not while blocked, when it flies past
// the aim point instead); with a lock it steers to the enemy, and a block lets the lock go.
TEST_F(SkillShotTest, TheOrbChoosesItsTargetByLockAndBlock)
{
    struct Case {
        const char* name;
        int locked, blocked;
        float enemyX;
        int lockAfter;
        bool keepsVelocity;
    } cases[] = {
        {"finds one near", 999, 0, 450, 5, true},
        {"none near: past the aim point", 999, 0, 800, 999, false},
        {"blocked: past the aim point", 999, 1, 450, 999, false},
        {"locked: toward the enemy", 5, 0, 450, 5, false},
        {"locked but blocked", 5, 1, 450, 999, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Enemy(5, c.enemyX, 100, 100);
        LockedEnemy = (uint16_t)c.locked;
        Player.lockOnBlocked = (uint8_t)c.blocked;
        Player.aimX = 300;
        Player.aimY = 300;
        Player.KRAD = 540;   // straight down
        ShotRecord& o = Shot(64);
        o.vx = 1;   // not yet along its heading
        MovePlayerAttackObject(o);
        EXPECT_EQ(LockedEnemy, c.lockAfter) << c.name;
        EXPECT_EQ(o.owner, ShotOwnerPlayer) << c.name;
        if (c.keepsVelocity) {
            EXPECT_EQ(o.vx, 1) << c.name;
            continue;
        }
        EXPECT_EQ(o.vx, o.speed * CosTable[o.angle]) << c.name;
        // The aim point lies below the orb, the enemy above it.
        EXPECT_EQ(o.vy < 0, c.locked == 5) << c.name;
    }
}

// The bomb smokes on its fuse and explodes at age 150: it stops, widens to 208, strikes by radius
// through terrain, and sets off the blast effects, the screen effect 18, blur and sounds; then it
// strikes on one tick in three and ends after 24.
TEST_F(SkillShotTest, TheBombExplodesAt150)
{
    ShotRecord& o = Shot(75);
    o.active = 2;
    o.age = 128;
    MovePlayerAttackObject(o);
    EXPECT_EQ(CountEffects(96), 3);   // the smoke at every 32nd tick
    EXPECT_EQ(o.active, 2);
    o.age = 149;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 2);
    float x = o.x;
    o.age = 150;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(o.param, 1);
    EXPECT_EQ(o.width, 208);
    EXPECT_EQ(o.vx, 0);
    EXPECT_EQ(o.x, x);
    EXPECT_EQ(o.noTerrain, 1);
    EXPECT_EQ(o.pointHit, 1);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_EQ(CountEffects(64), 1);
    EXPECT_EQ(CountEffects(69), 1);
    EXPECT_EQ(ZoomBlurMode, 4);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundAct03]);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundShot07]);
    int screenEffects = 0;
    for (const ScreenEffectRecord& s : ScreenEffects)
        if (s.active && s.kind == 18 && s.timer == 25) screenEffects++;
    EXPECT_EQ(screenEffects, 1);

    for (int age = 1; age <= 25; age++) {
        o.age = age;
        MovePlayerAttackObject(o);
        int expected = age > 24 ? 0 : age % 3 == 1 ? 1 : 3;
        EXPECT_EQ(o.active, expected) << age;
    }
}

// An exploded grenade throws one fragment on each of the ticks at ages 4, 8, 12 and 16, 32..64 px
// out at angles in 180..350, 360..530, 540..710 and 0..170; a fragment throws none.
TEST_F(SkillShotTest, TheGrenadeBurstsIntoFourFragments)
{
    for (bool slowed : {false, true}) {
        SetUp();
        Slowed(slowed);
        ShotRecord& o = Shot(76, 400, 200);
        o.param = 1;
        o.age = 0;
        o.vx = o.vy = 0;   // exploded where it stands
        int thrown = 0;
        while (o.active) {
            int32_t age = o.age;
            Update(o);
            int now = CountObjects(76, 200);
            if (now == thrown) continue;
            ASSERT_EQ(now, thrown + 1) << age;
            EXPECT_EQ(age, 4 * (thrown + 1));
            // Some angle of the quarter turn that the x and y radii (each 32..64) both fit.
            const ShotRecord& f = ShotArray[thrown];
            float dx = f.x - 400, dy = f.y - 200;
            int low = (180 * (thrown + 1)) % 720;
            bool fits = false;
            for (int a = low; a <= low + 170 && !fits; a++) {
                float rx = CosTable[a] != 0 ? dx / CosTable[a] : 0;
                float ry = NegSinTable[a] != 0 ? dy / NegSinTable[a] : 0;
                bool xFits = CosTable[a] != 0 ? rx > 31.9f && rx < 64.1f : fabsf(dx) < 0.01f;
                bool yFits = NegSinTable[a] != 0 ? ry > 31.9f && ry < 64.1f : fabsf(dy) < 0.01f;
                fits = xFits && yFits;
            }
            EXPECT_TRUE(fits) << "fragment " << thrown << " at " << dx << ", " << dy;
            thrown++;
        }
        EXPECT_EQ(thrown, 4);
    }

    SetUp();
    ShotRecord& fragment = Shot(76, 400, 200);
    fragment.param = 2;
    fragment.work = 1;
    fragment.age = 0;
    while (fragment.active) Update(fragment);
    EXPECT_EQ(CountObjects(76, 200), 0);
}

// The grenade in flight falls by 0.4 a frame (0.1 slowed) to at most 6, and heads along its
// velocity.
TEST_F(SkillShotTest, TheGrenadeFallsAndHeadsAlongItsVelocity)
{
    struct Case {
        bool slowed;
        float vy, vyAfter;
    } cases[] = {{false, 1, 1.4f}, {true, 1, 1.1f}, {false, 5.8f, 6}, {false, -3, -2.6f}};
    for (const Case& c : cases) {
        SetUp();
        Slowed(c.slowed);
        ShotRecord& o = Shot(76);
        o.vx = 2;
        o.vy = c.vy;
        MovePlayerAttackObject(o);
        EXPECT_FLOAT_EQ(o.vy, c.vyAfter);
        EXPECT_EQ(o.angle, AngleToPoint(0, 0, 2000, (int)(1000 * o.vy)));
    }
}

// Skill 65's broad shot trails two sparks per tick, from its head and 24 px behind it.
TEST_F(SkillShotTest, TheBroadShotTrailsFromHeadAndTail)
{
    ShotRecord& o = Shot(73, 300, 200);
    o.vx = 0;
    MovePlayerAttackObject(o);
    int head = 0, tail = 0;
    for (const EffectRecord& e : Effects) {
        if (!e.active || e.type != 11) continue;
        float x = e.x - e.vx;
        if (fabsf(x - 300) < 0.01f) head++;
        if (fabsf(x - 276) < 0.01f) tail++;
    }
    EXPECT_EQ(head, 1);
    EXPECT_EQ(tail, 1);
}

// The skill shots trail their sparks on every tick or on the ticks of even age, by kind, and
// none between the ticks of slow motion.
TEST_F(SkillShotTest, TrailSparksFollowEachKindsCadence)
{
    struct Case {
        int kind, evenAge, oddAge;   // sparks on a tick of age 10 and of age 11
    } cases[] = {
        {59, 1, 0}, {60, 1, 0}, {61, 1, 0}, {62, 1, 0}, {63, 1, 1}, {64, 1, 1}, {65, 1, 0},
        {67, 1, 1}, {68, 1, 0}, {69, 1, 0}, {70, 1, 0}, {71, 1, 0}, {72, 1, 1}, {73, 2, 2},
        {74, 1, 0}, {75, 1, 0}, {76, 1, 0}, {43, 1, 1},
    };
    for (const Case& c : cases) {
        for (int age : {10, 11}) {
            for (int phase : {0, 1}) {
                SetUp();
                SlowMotion = phase ? 100 : 0;
                SlowMotionPhase = phase;
                ShotRecord& o = Shot(c.kind);
                o.age = age;
                o.active = c.kind == 75 ? 2 : 1;
                o.vy = -1;
                MovePlayerAttackObject(o);
                int expected = phase ? 0 : age == 10 ? c.evenAge : c.oddAge;
                EXPECT_EQ(CountEffects(11), expected) << c.kind << " age " << age << " phase " << phase;
            }
        }
    }
}
