#include <cmath>
#include "tests/player/attack_motion_fixture.h"

// S1's thrown charge falls and bursts into flames on the ticks at ages 16, 32 and 48: each step
// leaves the burst effect that spawns the hitting object (its parameter the thrown side + 2n), 16
// sparks upward and a row of flames 6, 8 and 10 wide, and shakes the screen harder each time.
TEST_F(AttackMotionTest, TheThrownChargeBurstsIntoFlamesThreeTimes)
{
    for (bool slowed : {false, true}) {
        SetUp();
        Slowed(slowed);
        ShotRecord& o = Flying(200, 37, 400, 100, 2);
        o.param = 1;
        struct Step {
            int age, flames, shake;
        } steps[] = {{16, 6, 16}, {32, 8, 22}, {48, 10, 28}};
        int step = 0;
        float vy = 0;
        while (o.active) {
            int32_t age = o.age;
            bool tick = SlowMotionPhase == 0;
            int bursts = CountEffects(72), sparks = CountEffects(15), flames = CountEffects(20);
            ScreenShakeCounter = 0;
            Update(o);
            vy += slowed ? 0.03f : 0.12f;
            bool stepNow = tick && step < 3 && age == steps[step].age;
            EXPECT_EQ(CountEffects(72) - bursts, stepNow ? 1 : 0) << age;
            if (!stepNow) continue;
            EXPECT_EQ(CountEffects(15) - sparks, 16) << age;
            EXPECT_EQ(CountEffects(20) - flames, steps[step].flames) << age;
            EXPECT_EQ(ScreenShakeCounter, steps[step].shake) << age;
            bool found = false;
            for (const EffectRecord& e : Effects)
                if (e.active && e.type == 72 && e.param == 1 + 2 * step) found = true;
            EXPECT_TRUE(found) << "burst parameter of step " << step;
            step++;
        }
        EXPECT_EQ(step, 3);
        EXPECT_EQ(o.age, 57);   // ended on the tick at 56, then aged by the driver
        EXPECT_FLOAT_EQ(o.vy, vy);
    }
}

// The flames of a step stand in a row at y + 4 without one in the middle; the outer ones
// (30 px out and more) drift outward, the inner ones stand.
TEST_F(AttackMotionTest, TheFlameRowDriftsOutwardAtItsEnds)
{
    ShotRecord& o = Flying(200, 37, 400, 100, 2);
    o.age = 16;
    MovePlayerAttackObject(o);
    int seen = 0;
    for (const EffectRecord& e : Effects) {
        if (!e.active || e.type != 20) continue;
        seen++;
        long offset = lroundf(e.x - e.vx) - 400;
        EXPECT_NE(offset, 0);
        EXPECT_NEAR(e.y, 104, 0.001);
        // Outward at 0.2 beyond 30 px: left on the left, right on the right.
        float drift = offset <= -30 ? -0.2f : offset >= 30 ? 0.2f : 0.0f;
        EXPECT_NEAR(e.vx, drift, 1e-6) << offset;
        EXPECT_GE(e.param, offset <= -30 || offset >= 30 ? 12 : 8);
    }
    EXPECT_EQ(seen, 6);
}

// S3's charge waits in front of the player until past age 42, then on that frame is released as
// the beam with its freeze, shake, flash, blur and three front effects.
TEST_F(AttackMotionTest, TheChargedBeamIsReleasedAfterAge42)
{
    for (int facing : {0, 1}) {
        SetUp();
        ShotRecord& o = Flying(200, 39, 300, 200, 2);
        o.facing = (uint8_t)facing;
        o.age = 42;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.active, 2);
        EXPECT_EQ(GlobalHitStop, 0);

        o.age = 43;
        MovePlayerAttackObject(o);
        float s = facing ? -1.0f : 1.0f;
        EXPECT_EQ(o.active, 1);
        EXPECT_EQ(o.age, 0);
        EXPECT_EQ(o.vx, 16 * s);
        EXPECT_EQ(o.x, 300 + 64 * s);   // released on this frame's step
        EXPECT_EQ(ScreenShakeCounter, 48);
        EXPECT_EQ(GlobalHitStop, 24);
        EXPECT_EQ(Player.hitBurstDone, 1);
        EXPECT_EQ(ScreenFlashFrames, 8);
        EXPECT_EQ(ScreenFlashLength, 12);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundShot04]);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundHit00]);
        EXPECT_EQ(CountEffects(92), 1);
        EXPECT_EQ(CountEffects(94), 1);
        ASSERT_EQ(CountEffects(95), 2);
        for (const EffectRecord& e : Effects) {
            if (!e.active || e.type != 95) continue;
            EXPECT_TRUE(e.x == 300 + 96 * s || e.x == 300 + 160 * s) << e.x;
            EXPECT_GE(e.param, 48024);
            EXPECT_LE(e.param, 48024 + 12018);
        }
    }
}

// The released beam trails an effect on the ticks whose age is 2 mod 3, shakes at age 20 and ends
// after 24.
TEST_F(AttackMotionTest, TheBeamTrailsAndShakesOnItsTicks)
{
    ShotRecord& o = Flying(200, 39, 300, 200, 1);
    for (int age = 0; age <= 25; age++) {
        int trails = CountEffects(92);
        ScreenShakeCounter = 0;
        o.age = age;
        MovePlayerAttackObject(o);
        o.x = 300;
        EXPECT_EQ(CountEffects(92) - trails, age % 3 == 2 ? 1 : 0) << age;
        EXPECT_EQ(ScreenShakeCounter, age == 20 ? 24 : 0) << age;
        EXPECT_EQ(o.active, age > 24 ? 0 : 1) << age;
    }
}

// S7's blade stops where it strikes for the count its hit set, then flies on at its speed and
// strikes again past age 6 (past 2 while a special state runs).
TEST_F(AttackMotionTest, TheBladeStopsWhereItStrikesAndGoesOn)
{
    for (bool special : {false, true}) {
        SetUp();
        SpecialState.active = special;
        ShotRecord& o = Flying(200, 43, 300, 200, 1);
        o.facing = 1;
        o.speed = 8;
        Update(o);
        EXPECT_EQ(o.vx, -8);
        o.work = 6;   // its hit reaction
        Update(o);
        EXPECT_EQ(o.active, 2);
        EXPECT_EQ(o.vx, 0);
        EXPECT_EQ(o.work, 5);
        float x = o.x;
        int resumeAge = special ? 3 : 7;
        int frames = 0;
        while (o.active == 2 && frames < 20) {
            Update(o);
            frames++;
        }
        // Ages 1..resumeAge after the stop: the first update after the stop saw age 1.
        EXPECT_EQ(frames, resumeAge) << special;
        EXPECT_EQ(o.active, 1);
        EXPECT_EQ(o.age, 1);   // set to 0 on the resume, then aged
        if (special) {
            // Still counting down its stop: it strikes while standing.
            EXPECT_EQ(o.work, 2);
            EXPECT_EQ(o.x, x);
        } else {
            EXPECT_EQ(o.work, 0);
            EXPECT_EQ(o.vx, -8);
        }
    }
}

// The special states' pillars: the warning column erupts after one tick with a freeze and a slow
// motion that already slows its own step; at age 4 the centre pillar sends a wave along the
// water (only where there is water) and ends.
TEST_F(AttackMotionTest, ThePillarEruptsAfterOneTickAndTheCentreSendsAWave)
{
    ShotRecord& o = Flying(200, 85, 400, 300, 2);
    o.vy = -2;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 2);
    EXPECT_EQ(o.y, 292);
    o.age = 1;
    MovePlayerAttackObject(o);
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.age, 0);
    EXPECT_EQ(GlobalHitStop, 8);
    EXPECT_EQ(SlowMotion, 16);
    EXPECT_EQ(ScreenShakeCounter, 24);
    EXPECT_EQ(o.y, 290);   // the slow rate at once

    struct Case {
        int param, water;
        bool wave;
    } cases[] = {{0, 350, true}, {0, 0, false}, {1, 350, false}, {9, 350, false}};
    for (const Case& c : cases) {
        SetUp();
        water = c.water;
        ShotRecord& p = Flying(200, 85, 400, 300, 1);
        p.param = (int16_t)c.param;
        p.age = 3;
        MovePlayerAttackObject(p);
        EXPECT_EQ(p.active, 1);
        p.age = 4;
        MovePlayerAttackObject(p);
        EXPECT_EQ(p.active, 0);
        ASSERT_EQ(CountObjects(85, 200), c.wave ? 1 : 0) << c.param << " " << c.water;
        if (c.wave) {
            EXPECT_EQ(ShotArray[0].param, 9) << "the wave along the water";
        }
    }
}

// S11's body falls until 32 px above the player's centre, then lands: its blow (kind 88) where it
// stands, slow motion, shake, flash, blur and the debris; the player shows again only when the
// landed body ends at age 4, not on the landing tick.
TEST_F(AttackMotionTest, TheDropLandsAboveThePlayerAndShowsItAgainLater)
{
    Player.hidden = 1;
    ShotRecord& o = Flying(200, 87, 100, 150, 1);
    o.vy = 6;
    Update(o);
    EXPECT_EQ(o.active, 1);
    EXPECT_EQ(o.y, 174);
    o.y = 268;   // Player.y - 32
    Update(o);
    EXPECT_EQ(o.active, 2);
    EXPECT_EQ(o.vy, 0);
    EXPECT_EQ(o.y, 268);
    EXPECT_EQ(Player.hidden, 1);
    ASSERT_EQ(CountObjects(88, 200), 1);
    EXPECT_EQ(ShotArray[0].x, 100);
    EXPECT_EQ(ShotArray[0].y, 268);
    EXPECT_EQ(SlowMotion, 48);
    EXPECT_EQ(ScreenShakeCounter, 36);
    EXPECT_EQ(ScreenFlashFrames, 8);
    EXPECT_EQ(ScreenFlashLength, 8);
    EXPECT_EQ(ZoomBlurMode, 5);
    EXPECT_EQ(ZoomBlurStrength, 96);
    EXPECT_EQ(CountEffects(134), 32);
    EXPECT_EQ(CountEffects(171), 4);

    ScreenFlashFrames = 0;
    while (o.active) {
        EXPECT_EQ(Player.hidden, 1) << o.age;
        EXPECT_LE(o.age, 4);
        Update(o);
    }
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(Player.hidden, 0);
    EXPECT_EQ(ScreenFlashFrames, 8);
}

// The second drop (active 3) falls to the player's own height, ends there with the splash and
// six flames at the player's feet, and shows the player again.
TEST_F(AttackMotionTest, TheSecondDropEndsAtThePlayersHeight)
{
    Player.hidden = 1;
    ShotRecord& o = Flying(200, 87, 100, 280, 3);
    o.vy = 5;
    Update(o);
    EXPECT_EQ(o.active, 3);
    EXPECT_EQ(Player.hidden, 1);
    o.y = 300;
    Update(o);
    EXPECT_EQ(o.active, 0);
    EXPECT_EQ(Player.hidden, 0);
    EXPECT_EQ(CountEffects(29), 1);
    ASSERT_EQ(CountEffects(20), 6);
    int left = 0;
    for (const EffectRecord& e : Effects) {
        if (!e.active || e.type != 20) continue;
        if (e.vx < 0) left++;
        EXPECT_NEAR(e.y, Player.y + 19, 1.01);
    }
    EXPECT_EQ(left, 3);
}

// S12's wave widens by 4 a frame (1 slowed); only the odd records raise dust, on odd ticks.
TEST_F(AttackMotionTest, TheWaveWidensAndOnlyOddRecordsRaiseDust)
{
    struct Case {
        int record, age;
        bool slowed;
        int width, dust;
    } cases[] = {{201, 3, false, 104, 1}, {200, 3, false, 104, 0}, {201, 2, false, 104, 0}, {201, 3, true, 101, 1}};
    for (const Case& c : cases) {
        SetUp();
        Slowed(c.slowed);
        ShotRecord& o = Flying(c.record, 48);
        o.width = 100;
        o.age = c.age;
        MovePlayerAttackObject(o);
        EXPECT_EQ(o.width, c.width) << c.record << " " << c.age;
        EXPECT_EQ(CountEffects(74), c.dust) << c.record << " " << c.age;
    }
}
