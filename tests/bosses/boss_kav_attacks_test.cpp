// The stage-4 boss's attacks outside its summon attacks and its last phase: the fan and hop, the
// backward leap, the lunge, the group-1 entry, the rise from below and the held story poses.
#include "tests/bosses/boss_kav_attack_fixture.h"

namespace {

using BossKavAttacksTest = BossKavAttackTest;

// The fan is chosen by the life at the moment it fires: three shots above three quarters, four
// from three quarters down to above half, five from half down; every fan hops the boss.
TEST_F(BossKavAttacksTest, FanFollowsTheLifeAtTheMomentOfFiring)
{
    constexpr int16_t Max = 400;
    struct Case {
        int16_t life;
        int shots;
    } cases[] = {
        {Max, 3},
        {Max * 3 / 4 + 1, 3},
        {Max * 3 / 4, 4},      // exactly three quarters: the middle fan
        {Max / 2 + 1, 4},
        {Max / 2, 5},          // exactly half: the small-life fan
        {1, 5},
    };
    for (const Case& c : cases) {
        for (uint8_t facing : {0, 1}) {
            Quiet();
            RunRow(1);
            Begin(KavAttackFan);
            Boss().lifeMax = Max;
            Boss().E_LIFE = c.life;
            Boss().facing = facing;
            StepAt(KavAttackFan, 3, 2);
            EXPECT_EQ(Shots(KavActionFan), 0) << "not before frame 3, tick 3";
            StepAt(KavAttackFan, 3, 3);
            EXPECT_EQ(Shots(KavActionFan), c.shots) << "life " << c.life;
            EXPECT_FLOAT_EQ(Boss().E_DX, facing ? -1.0f : 1.0f);
            EXPECT_FLOAT_EQ(Boss().E_DY, -3.0f);
            EXPECT_EQ(Boss().airborne, 1);
            EXPECT_EQ(Boss().onGroundLine, 0);
        }
    }
}

// The hard difficulty fans three times (frame 3, tick 3; frame 4, ticks 3 and 7); each hop
// restarts the fall.
TEST_F(BossKavAttacksTest, HardFanFiresThreeTimes)
{
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        Quiet();
        RunRow(1);
        Begin(KavAttackFan);
        Boss().E_LIFE = Boss().lifeMax = 400;
        int fans = 0;
        for (int frame = 3; frame <= 4; frame++) {
            for (int32_t t = 1; t <= 8; t++) {
                Boss().E_DY = 2.0f;
                int before = Shots(KavActionFan);
                StepAt(KavAttackFan, frame, t);
                if (Shots(KavActionFan) > before) {
                    fans++;
                    EXPECT_FLOAT_EQ(Boss().E_DY, -3.0f) << "the hop restarts the fall at " << frame << "/" << t;
                }
            }
        }
        EXPECT_EQ(fans, difficulty == 1 ? 3 : 1) << (int)difficulty;
    }
}

// The backward leap, through the frame loop: 8 flight frames of 8 ticks (of 4 on the hard
// difficulty) before the landing frame.
TEST_F(BossKavAttacksTest, BackLeapReachesItsLandingFrameSoonerWhenHard)
{
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        Quiet();
        RunRow(1);
        PlacePlayer(Boss().E_X + 300, Boss().E_Y);
        Begin(KavAttackBackLeap);
        Boss().E_TIME = 1;   // the act's step that started it was a tick
        Boss().facing = 0;
        int steps = 0;
        while (Boss().state == EnemyStateAttack && Boss().frame < 8 && steps < 200) {
            RunFight(1);
            steps++;
            if (steps == 1) {
                EXPECT_EQ(Boss().airborne, 1);
                EXPECT_LT(Boss().E_DX, 0.0f) << "facing right it leaps back to the left";
            }
        }
        EXPECT_EQ(Boss().frame, 8);
        EXPECT_EQ(steps, difficulty == 1 ? 32 : 64) << (int)difficulty;
    }
}

// The lunge's frame 5 adds two shots of its own on the hard difficulty only (the frame's table
// shot is the framework's).
TEST_F(BossKavAttacksTest, LungeAddsTwoShotsWhenHard)
{
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        Quiet();
        RunRow(1);
        TestClearSoundTrace();
        StepAt(KavAttackLunge, 5, 2);
        StepAt(KavAttackLunge, 4, 1);
        EXPECT_EQ(Shots(KavActionLunge), 0);
        StepAt(KavAttackLunge, 5, 1);
        EXPECT_EQ(Shots(KavActionLunge), difficulty == 1 ? 2 : 0) << (int)difficulty;
    }
}

// The group-1 entry enters row 3 on frame 1's first tick only while no row runs, and fires the
// companion either way; the talk line of frame 7 plays once per stage load.
TEST_F(BossKavAttacksTest, GroupOneEntryEntersRowThreeOnce)
{
    struct Case {
        bool rowRunning;
        int rowAfter;
        int16_t param;
    } cases[] = {
        {false, 3, 9},
        {true, 2, 5},   // a row already running is left alone, and so is param
    };
    for (const Case& c : cases) {
        Quiet();
        if (c.rowRunning) RunRow(2);
        else NoRow(1);
        Begin(KavAttackGroupEntry);
        Boss().param = 5;
        Boss().subPattern = 7;
        StepAt(KavAttackGroupEntry, 1, 1);
        EXPECT_TRUE(PhaseSlot().active);
        EXPECT_EQ(PhaseSlot().row, c.rowAfter);
        EXPECT_EQ(Boss().param, c.param);
        EXPECT_EQ(Boss().subPattern, 9) << "left so by the companion's set-up";
        EXPECT_EQ(Shots(KavActionGroupEntry), 1 + 16) << "the companion and its sixteen spirits";
        EXPECT_EQ(Boss().guardFlash, c.rowRunning ? -2 : 2) << "guarding only in a running row";
    }
    Quiet();
    RunRow(3);
    StepAt(KavAttackGroupEntry, 7, 1);
    EXPECT_TRUE(TalkStarted(35));
    ScenarioPart = 0;
    StepAt(KavAttackGroupEntry, 7, 1);
    EXPECT_FALSE(TalkStarted(35)) << "once per stage load";
}

// The rise takes the player's x on its first tick only, rises from the arena floor at tick 48,
// guards above y 480 and falls back after tick 108.
TEST_F(BossKavAttacksTest, RiseFollowsThePlayerOnlyAtItsFirstTick)
{
    for (uint8_t difficulty : {0, 1}) {
        Difficulty = difficulty;
        Quiet();
        RunRow(3);
        PlacePlayer(700, 400);
        StepAt(KavAttackRise, 0, 1);
        EXPECT_FLOAT_EQ(Boss().E_X, 700.0f);
        PlacePlayer(300, 400);
        for (int32_t t = 2; t <= 47; t++) StepAt(KavAttackRise, 0, t);
        EXPECT_FLOAT_EQ(Boss().E_X, 700.0f) << "the marked place holds";
        StepAt(KavAttackRise, 0, 48);
        EXPECT_FLOAT_EQ(Boss().E_Y, (float)MapHeight);
        EXPECT_FLOAT_EQ(Boss().E_DY, -5.0f);
        EXPECT_GE(ScreenShakeCounter, 20);
        EXPECT_EQ(Shots(KavActionPillar), difficulty == 1 ? 2 : 0);
        EXPECT_EQ(Boss().noTerrainTimer, 2);
        for (float y : {479.0f, 480.0f}) {
            Boss().E_Y = y;
            StepAt(KavAttackRise, 0, 60);
            EXPECT_EQ(Boss().guardFlash, y >= 480 ? 2 : -2) << y;
        }
        StepAt(KavAttackRise, 0, 108);
        EXPECT_EQ(Boss().state, EnemyStateAttack);
        StepAt(KavAttackRise, 0, 109);
        EXPECT_EQ(Boss().state, EnemyStateAir);
        EXPECT_EQ(Boss().param, 0) << "the default fall";
        EXPECT_EQ(Boss().E_TIME, 0);
    }
}

// A story pose of any value: the four cells pose the boss and its clock stops at 64; a value of
// 4 or more ends the attack on its first step.
TEST_F(BossKavAttacksTest, StoryPoseHoldsWithinItsCellsOrEnds)
{
    struct Case {
        int16_t param;
        bool ends;
        uint8_t frame;
    } cases[] = {
        {0, false, 0}, {3, false, 3}, {-5, false, 0}, {4, true, 0}, {200, true, 0}, {255, true, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        NoRow(0);
        Begin(KavAttackStoryPose);
        Boss().param = c.param;
        RunFight(1);
        EXPECT_EQ(Boss().state != EnemyStateAttack, c.ends) << c.param;
        if (c.ends) continue;
        EXPECT_EQ(Boss().frame, c.frame) << c.param;
        for (int f = 0; f < 80; f++) RunFight(1);
        EXPECT_EQ(Boss().state, EnemyStateAttack);
        EXPECT_LE(Boss().E_TIME, 65) << "held at 64, counted once after the step";
        EXPECT_EQ(Boss().frame, c.frame);
    }
}

// Before any attack's own step: armour up and no flash running means the guard.
TEST_F(BossKavAttacksTest, AttacksGuardWhileArmourIsUp)
{
    struct Case {
        int16_t armour, flash, after;
    } cases[] = {
        {100, 0, -2}, {100, -2, -2}, {100, 5, 5}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        Quiet();
        RunRow(1);
        Begin(KavAttackChainBolt);
        Boss().E_AMOR = c.armour;
        Boss().guardFlash = c.flash;
        StepAt(KavAttackChainBolt, 0, 2);
        EXPECT_EQ(Boss().guardFlash, c.after) << c.armour << " " << c.flash;
    }
}

}  // namespace
