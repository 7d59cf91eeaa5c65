#include "tests/player/attack_motion_fixture.h"

// The sweep of A4, AD2 and their kin widens by 7 px a frame (1.75 slowed) about the player and,
// at age 8, lands the move's impact at the radius reached (its creation places it); the upward
// sweeps (parameters 1 and 4) end without one. The player's orbit radius is left as it was.
TEST_F(AttackMotionTest, TheSweepWidensAndLandsItsImpactAtAgeEight)
{
    struct Case {
        int param, impact;   // 0: none
    } cases[] = {{0, 11}, {1, 0}, {2, 14}, {3, 23}, {4, 0}, {5, 25}};
    for (bool slowed : {false, true}) {
        for (const Case& c : cases) {
            SetUp();
            Slowed(slowed);
            Player.orbitRadius = 33;
            ShotRecord& o = Flying(200, 54);
            o.param = (int16_t)c.param;
            o.speed = 20;
            int updates = 0;
            while (o.active && updates < 100) {
                Update(o);
                updates++;
                if (o.active) {
                    EXPECT_EQ(CountObjects(c.impact, 200), 0) << c.param << " before its end";
                }
            }
            float step = slowed ? 1.75f : 7.0f;
            float radius = 20;
            for (int i = 0; i < updates; i++) radius += step;
            EXPECT_FLOAT_EQ(o.speed, radius) << c.param;
            EXPECT_EQ(Player.orbitRadius, 33) << c.param;
            int spawned = 0;
            for (int i = 0; i < PlayerShotCount; i++) {
                if (i == 200 || !ShotArray[i].active) continue;
                spawned++;
                EXPECT_EQ(ShotArray[i].kind, c.impact) << c.param;
            }
            EXPECT_EQ(spawned, c.impact ? 1 : 0) << c.param << (slowed ? " slowed" : "");
        }
    }
}

// The sweep stands about the player's shoulder (24 px behind its facing) and turns away from its
// facing; the third form turns the other way round, below.
TEST_F(AttackMotionTest, TheSweepCirclesThePlayersShoulder)
{
    struct Case {
        int param, facing, angle, expectedAngle;
        float dy;
    } cases[] = {
        {0, 0, 100, 80, -10},    // down the front for a player facing right
        {0, 1, 100, 80, -10},    // r 0 turns the same way whatever the facing
        {1, 0, 100, 120, -10},   // the upward sweep
        {2, 0, 100, 68, 10},     // r 2 turns by the facing, 10 px lower
        {2, 1, 100, 132, 10},
        {2, 0, 10, 698, 10},     // wrapped into 0..719
    };
    for (const Case& c : cases) {
        SetUp();
        ShotRecord& o = Flying(200, 54);
        o.param = (int16_t)c.param;
        o.facing = (uint8_t)c.facing;
        o.angle = (uint16_t)c.angle;
        o.speed = 40;
        MovePlayerAttackObject(o);
        float s = c.facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.angle, c.expectedAngle) << c.param << " " << c.facing;
        EXPECT_EQ(o.x, Player.x + CosTable[c.expectedAngle] * 47 - 24 * s) << c.param;
        EXPECT_EQ(o.y, Player.y + NegSinTable[c.expectedAngle] * 47 + c.dy) << c.param;
    }
}

// The A2C rush hits on one tick in four and follows the player's move: it lives on through A2C,
// becomes the A3_2C strike only on the tick when that move is at frame 2 with time 1, and ends
// when the player leaves the attack or starts any other move.
TEST_F(AttackMotionTest, TheRushTurnsIntoTheSecondStrikeOnlyOnItsFrame)
{
    struct Case {
        const char* name;
        int state, move, frame, time, phase;
        int kind, active;   // after the update (active 2 between hits)
    } cases[] = {
        {"A2C goes on", PlayerStateAttack, PlayerMoveA2C, 3, 1, 0, 20, 2},
        {"A3_2C's frame", PlayerStateAttack, PlayerMoveA3_2C, 2, 1, 0, 22, 1},
        {"A3_2C's frame off the tick", PlayerStateAttack, PlayerMoveA3_2C, 2, 1, 1, 20, 2},
        {"A3_2C too early", PlayerStateAttack, PlayerMoveA3_2C, 1, 1, 0, 20, 2},
        {"A3_2C a step late", PlayerStateAttack, PlayerMoveA3_2C, 2, 2, 0, 20, 2},
        {"the player left the attack", PlayerStateStand, PlayerMoveA2C, 0, 0, 0, 20, 0},
        {"left while at that frame", PlayerStateAir, PlayerMoveA3_2C, 2, 1, 0, 20, 0},
        {"another move", PlayerStateAttack, PlayerMoveA3, 2, 1, 0, 20, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.phase) {
            SlowMotion = 100;
            SlowMotionPhase = c.phase;
        }
        Player.state = (uint8_t)c.state;
        Player.move = (uint8_t)c.move;
        Player.frame = (uint8_t)c.frame;
        Player.time = c.time;
        ShotRecord& o = Flying(200, 20);
        o.facing = 1;
        o.age = 6;
        o.width = 64;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.kind, c.kind) << c.name;
        EXPECT_EQ(o.active, c.active) << c.name;
        if (c.kind != 22) continue;
        EXPECT_EQ(o.age, 0) << c.name;
        EXPECT_EQ(o.width, 120) << c.name;
        EXPECT_EQ(o.height, 80) << c.name;
        EXPECT_EQ(o.guardPiercing, 1) << c.name;
        EXPECT_EQ(o.vx, -5) << c.name;
        EXPECT_EQ(ScreenShakeCounter, 12) << c.name;
    }
}

// The rush strikes on the ticks whose age is 1 mod 4, and throws one spark on every tick.
TEST_F(AttackMotionTest, TheRushPulsesOnOneTickInFour)
{
    Player.state = PlayerStateAttack;
    Player.move = PlayerMoveA2C;
    ShotRecord& o = Flying(200, 20);
    Slowed(true);
    const int expected[] = {2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 2};   // frames 0..11: ages 0, 1, 2
    for (int f = 0; f < 12; f++) {
        int sparks = CountEffects(12);
        Update(o);
        EXPECT_EQ(o.active, expected[f]) << "frame " << f;
        EXPECT_EQ(CountEffects(12) - sparks, f % 4 == 0 ? 1 : 0) << "frame " << f;
    }
}

// The A3C carrier sends out an orbiter on the ticks at ages 2, 6, 10, 14 and 18, each from the
// carrier's place at that moment; the player's flight angle is the same after each spawn.
TEST_F(AttackMotionTest, TheCarrierSpawnsFiveOrbitersFromWhereItIs)
{
    for (bool slowed : {false, true}) {
        SetUp();
        Slowed(slowed);
        Player.flightAngle = 77;
        ShotRecord& carrier = Flying(200, 21, 400, 200, 2);
        carrier.vx = 2;
        carrier.param = 100;
        int spawnedAt[8];
        int spawned = 0;
        for (int f = 0; f < 160 && spawned <= 5; f++) {
            int32_t age = carrier.age;
            bool tick = SlowMotionPhase == 0;
            Update(carrier);
            int now = CountObjects(21, 200);
            if (now == spawned) continue;
            ASSERT_EQ(now, spawned + 1);
            const ShotRecord& orbiter = ShotArray[spawned];
            EXPECT_TRUE(tick);
            EXPECT_EQ(orbiter.kind, 21);
            spawnedAt[spawned++] = age;
        }
        ASSERT_EQ(spawned, 5) << (slowed ? "slowed" : "");
        for (int i = 0; i < 5; i++) EXPECT_EQ(spawnedAt[i], 4 * i + 2);
        EXPECT_EQ(Player.flightAngle, 77);
    }
}

// An orbiter circles its carrier, turning with its facing, may strike every enemy again every
// 30 ticks, and ends at once when its carrier is not a player record.
TEST_F(AttackMotionTest, AnOrbiterCirclesItsCarrierAndNeedsAPlayerRecordAsCarrier)
{
    ShotRecord& carrier = Flying(7, 21, 500, 150, 2);
    ShotRecord& o = Flying(200, 21);
    o.param = 7;
    o.angle = 30;
    o.facing = 1;
    o.vx = 3;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.angle, 6);   // 24 back for a left-facing orbiter
    EXPECT_EQ(o.vx, 0);
    // On the ellipse (56, 108) about 24 px behind the carrier and 12 above it.
    EXPECT_NEAR(o.x, carrier.x - 24 + 56 * CosTable[6], 0.01);
    EXPECT_NEAR(o.y, carrier.y - 12 + 108 * NegSinTable[6], 0.01);

    EnemyCapacity = 40;
    struct Case {
        int age, phase;
        bool cleared;
    } ages[] = {{29, 0, true}, {59, 0, true}, {28, 0, false}, {30, 0, false}, {29, 2, false}};
    for (const auto& c : ages) {
        memset(o.hitFlags, 1, sizeof o.hitFlags);
        o.age = c.age;
        SlowMotion = c.phase ? 100 : 0;
        SlowMotionPhase = c.phase;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.hitFlags[0], c.cleared ? 0 : 1) << c.age;
        EXPECT_EQ(o.hitFlags[39], c.cleared ? 0 : 1) << c.age;
        EXPECT_EQ(o.hitFlags[40], 1) << c.age;
    }
    SlowMotion = SlowMotionPhase = 0;

    for (int carrierIndex : {-1, 256, 700, 999}) {
        ShotRecord& stray = Flying(200, 21);
        stray.param = (int16_t)carrierIndex;
        stray.x = 123;
        MovePlayerAttackObject(stray);
        EXPECT_EQ(stray.active, 0) << carrierIndex;
        EXPECT_EQ(stray.x, 123) << carrierIndex;
    }
}

// JAD2C on the ground (the terrain marked it 9) gives way to kind 56 where it came down.
TEST_F(AttackMotionTest, TheDiveLandingGivesWayToItsGroundBlow)
{
    ShotRecord& o = Flying(200, 28, 321, 260, 9);
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 0);
    ASSERT_EQ(CountObjects(56, 200), 1);
    EXPECT_EQ(ShotArray[0].x, 321);
    EXPECT_EQ(ShotArray[0].y, 260);
}

// The white fuzzball's wave rides on its enemy shot while that shot lives and is still the
// fuzzball's kind 11 shot; anything else, or an index outside the enemy range, ends it.
TEST_F(AttackMotionTest, TheFuzzballWaveRidesOnlyOnItsOwnEnemyShot)
{
    struct Case {
        const char* name;
        int param, active, owner, shooterType, kind;
        bool rides;
    } cases[] = {
        {"its shot", 300, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 11, true},
        {"the shot is gone", 300, 0, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 11, false},
        {"another shooter", 300, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball + 1, 11, false},
        {"another kind", 300, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 12, false},
        {"a player record", 30, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 11, false},
        {"below the array", -4, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 11, false},
        {"beyond the array", 800, 1, ShotOwnerEnemy, EnemyTypeWhiteFuzzball, 11, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.param >= 0 && c.param < ShotCapacity) {
            ShotRecord& q = ShotArray[c.param];
            q.active = (uint8_t)c.active;
            q.owner = (uint8_t)c.owner;
            q.shooterType = (uint8_t)c.shooterType;
            q.kind = (uint8_t)c.kind;
            q.x = 250;
            q.y = 120;
        }
        ShotRecord& o = Flying(200, 83);
        o.param = (int16_t)c.param;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.active, c.rides ? 1 : 0) << c.name;
        if (c.rides) {
            EXPECT_EQ(o.x, 250) << c.name;
            EXPECT_EQ(o.y, 120) << c.name;
        }
    }
}

// The S4 shards steer toward the locked enemy; without a lock (999 after the enemy was freed, or
// any value beyond the records) they fly straight on.
TEST_F(AttackMotionTest, ShardsSteerOnlyTowardAnEnemyThatIsLocked)
{
    Enemy(3, 400, 100, 100);
    struct Case {
        int locked;
        bool turns;
    } cases[] = {{3, true}, {999, false}, {64, false}, {1000, false}};
    for (const Case& c : cases) {
        LockedEnemy = (uint16_t)c.locked;
        ShotRecord& o = Flying(200, 57, 300, 200, 2);
        o.age = 3;
        o.speed = 4;
        o.angle = 0;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.angle != 0, c.turns) << c.locked;
        EXPECT_EQ(o.vx, 4 * CosTable[o.angle]) << c.locked;
    }
}

// The A3 blade circles an ellipse in front of the player and JAD2's blade a widening circle behind
// the diving player's shoulder; both turn with their facing and follow the player as it moves.
TEST_F(AttackMotionTest, BladesCircleThePlayerByTheirFacing)
{
    struct Case {
        const char* name;
        int kind, facing, start, slowed;
        int angle;   // after one frame
    } cases[] = {
        {"A3 right", 10, 0, 0, 0, 28},
        {"A3 left", 10, 1, 0, 0, 692},
        {"A3 left slowed", 10, 1, 0, 1, 713},
        {"JAD2 right", 19, 0, 200, 0, 172},   // radius 30 + 4.6
        {"JAD2 left", 19, 1, 200, 0, 228},
    };
    for (const Case& c : cases) {
        SetUp();
        Slowed(c.slowed);
        Player.x = 250;
        Player.y = 320;
        ShotRecord& o = Flying(200, c.kind);
        o.facing = (uint8_t)c.facing;
        float s = c.facing ? -1.0f : 1.0f;
        if (c.kind == 10) {
            o.param = (int16_t)c.start;
        } else {
            o.param = (int16_t)c.facing;
            o.angle = (uint16_t)c.start;
            o.speed = 30;
        }
        MovePlayerAttackObject(o);
        if (c.kind == 10) {
            EXPECT_EQ(o.param, c.angle) << c.name;
            EXPECT_NEAR(o.x, 250 + 24 * s + 36 * CosTable[c.angle], 0.01) << c.name;
            EXPECT_NEAR(o.y, 320 - 12 + 108 * NegSinTable[c.angle], 0.01) << c.name;
        } else {
            EXPECT_EQ(o.angle, c.angle) << c.name;
            EXPECT_FLOAT_EQ(o.x, 250 + 34.6f * CosTable[c.angle] - 24 * s) << c.name;
            EXPECT_FLOAT_EQ(o.y, 320 + 34.6f * NegSinTable[c.angle] - 10) << c.name;
        }
    }
}
