// The final form's row scripts and attacks, one step at a time: the boss placed by the real
// retry into its arena, row 0 (or row 1) running past its declaration, then BossFinalAct or
// BossFinalAttack called once at a chosen loop time or tick.
#include <cmath>
#include "bosses/final/final.h"
#include "tests/bosses/boss_shot_fixture.h"

namespace {

constexpr int RowZeroWithin = 200;

struct BossFinalScriptTest : BossShotTest {
    void SetUp() override
    {
        SetUpShots(6);
        RunUntilRow(0);
    }
    // The row running with its declaration over, the boss standing in flight at the point.
    void RunUntilRow(int row)
    {
        EnemyRecord& b = Boss();
        if (row == 1) {
            b.phaseGroup = 1;
            EnterBoss(b, 1);
        }
        PhaseSlot().declarationCountdown = 0;
        b.state = EnemyStateGround;
        b.param = b.subPattern = 0;
        b.E_DX = b.E_DY = 0;
        b.E_X = 700;
        b.E_Y = 300;
        b.hitStop = 0;
        Quiet();
        Player.x = 400;
        Player.y = 200;
    }
    // One Act step at loop time L.
    static void ActAt(int L)
    {
        BossLoopTime() = (uint16_t)L;
        BossFinalAct(Boss());
    }
    static int Markers() { return LiveShots(FinalActionVolley, 2); }
    static int VolleyShots() { return LiveShots(FinalActionVolley, 1); }
    static int Sweeps() { return LiveShots(FinalActionSweep, 3); }
    static int StormShots() { return LiveShots(FinalActionStorm); }
};

TEST_F(BossFinalScriptTest, TheHuntFiresItsMarkerAimsAndVolleysOnItsLoopTimes)
{
    ASSERT_TRUE(PhaseSlot().active);
    ASSERT_EQ(PhaseSlot().row, 0);
    struct Case {
        int L, markers, volley;
    } cases[] = {
        {0, 0, 0},    {1, 1, 0},  {2, 0, 0},    {57, 0, 0},   // before 60 no volley, though 57 mod 8 is 1
        {60, 0, 0},   {65, 0, 12}, {66, 0, 0},  {473, 0, 12}, {481, 0, 0},   // past 479 none
    };
    for (const Case& c : cases) {
        Quiet();
        ActAt(c.L);
        EXPECT_EQ(Markers(), c.markers) << c.L;
        EXPECT_EQ(VolleyShots(), c.volley) << c.L;
    }
    Player.x = 300;
    Player.y = 412;
    ActAt(60);
    EXPECT_EQ(Boss().angle, AngleToPoint((int)Boss().E_X, (int)Boss().E_Y, 300, 400)) << "aimed at the body";
}

TEST_F(BossFinalScriptTest, TheHuntLoopsEvery680TicksThroughFourRounds)
{
    struct Case {
        int L, round, loopAfter, roundAfter;
    } cases[] = {{679, 1, 679, 1}, {680, 1, 0, 2}, {680, 3, 0, 0}};
    for (const Case& c : cases) {
        Boss().subPattern = (int16_t)c.round;
        ActAt(c.L);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.L << "/" << c.round;
        EXPECT_EQ(Boss().subPattern, c.roundAfter) << c.L << "/" << c.round;
    }
}

// Wherever the hunt is, the first step below a third of the life starts the centre sub-state.
TEST_F(BossFinalScriptTest, BelowAThirdOfItsLifeTheHuntTurnsToTheCentre)
{
    struct Case {
        int L, lifeBelowThird;   // E_LIFE = lifeMax / 3 - this
        bool switches;
    } cases[] = {{1, 1, true}, {300, 1, true}, {679, 50, true}, {300, 0, false}};
    for (const Case& c : cases) {
        RunUntilRow(0);
        EnemyRecord& b = Boss();
        b.subPattern = 2;
        b.E_TIME = 500;
        b.E_DX = 1.5f;
        b.E_DY = -0.5f;
        b.E_LIFE = (int16_t)(b.lifeMax / 3 - c.lifeBelowThird);
        ActAt(c.L);
        EXPECT_EQ(b.param, c.switches ? FinalCentre : FinalHunt) << c.L;
        if (!c.switches) continue;
        EXPECT_EQ(b.subPattern, 0) << c.L;
        EXPECT_EQ(b.E_TIME, 0) << c.L;
        EXPECT_EQ(BossLoopTime(), 0) << c.L;
        EXPECT_EQ(b.E_DX, 0.0f) << c.L;
        EXPECT_EQ(b.E_DY, 0.0f) << c.L;
    }
}

TEST_F(BossFinalScriptTest, TheCentreFlashesDropsTheLockAndGlidesToTheMiddleOfTheArena)
{
    EnemyRecord& b = Boss();
    b.param = FinalCentre;
    // Before L 60 it leaves the velocity alone (a marker may still pull it); then it glides.
    struct Case {
        int L;
        bool glides, halts;
    } cases[] = {{10, false, false}, {59, false, false}, {60, true, false}, {179, true, false}, {180, false, true},
                 {300, false, true}};
    for (const Case& c : cases) {
        b.E_X = 300;
        b.E_Y = 500;
        b.E_DX = 0.75f;
        b.E_DY = -0.25f;
        b.guardFlash = 0;
        b.noTerrainTimer = 0;
        LockedEnemy = 0;
        ActAt(c.L);
        EXPECT_EQ(b.guardFlash, 2) << c.L;
        EXPECT_EQ(b.noTerrainTimer, 2) << c.L;
        EXPECT_EQ(LockedEnemy, c.L == 60 ? NoLockedEnemy : 0) << c.L;
        float dx = c.glides ? ((float)MapHalfWidth - 300) / 160 : c.halts ? 0.0f : 0.75f;
        float dy = c.glides ? ((float)MapHeight / 2 - 500) / 108 : c.halts ? 0.0f : -0.25f;
        EXPECT_FLOAT_EQ(b.E_DX, dx) << c.L;
        EXPECT_FLOAT_EQ(b.E_DY, dy) << c.L;
        EXPECT_FLOAT_EQ(b.E_X, 300 + 4 * dx) << "moved by it in the same step: " << c.L;
    }
}

// One sweep at 240 in every loop; a second at 270 from the fifth loop; from the ninth, sweeps at
// 240, 260 and 280, each turned on from the last.
TEST_F(BossFinalScriptTest, TheCentreSweepsMoreOftenInItsLaterLoops)
{
    EnemyRecord& b = Boss();
    b.param = FinalCentre;
    struct Case {
        int round, L, sweeps;
    } cases[] = {{0, 240, 1}, {0, 270, 0}, {3, 270, 0}, {4, 270, 1}, {7, 270, 1}, {7, 260, 0},
                 {8, 260, 1}, {8, 270, 0}, {8, 280, 1}, {11, 240, 1}, {11, 250, 0}};
    for (const Case& c : cases) {
        Quiet();
        b.subPattern = (int16_t)c.round;
        b.angle = 700;
        ActAt(c.L);
        EXPECT_EQ(Sweeps(), c.sweeps) << c.round << "@" << c.L;
        if (c.sweeps == 0 || c.L == 240) continue;
        int turn = WrapHalfDegree(b.angle - 700);
        int least = c.round >= 8 ? 100 : 160;
        EXPECT_GE(turn, least) << c.round << "@" << c.L;
        EXPECT_LE(turn, least + 40) << c.round << "@" << c.L;
    }
}

TEST_F(BossFinalScriptTest, TheCentreLoopShortensByTenEachRoundUntilTheChargeLoop)
{
    EnemyRecord& b = Boss();
    struct Case {
        int round, L;
        int16_t paramAfter, roundAfter;
        int loopAfter;
    } cases[] = {
        {0, 420, FinalCentre, 0, 420}, {0, 421, FinalCentre, 1, 220}, {5, 370, FinalCentre, 5, 370},
        {5, 371, FinalCentre, 6, 220}, {11, 311, FinalChargeLoop, 0, 0},
    };
    for (const Case& c : cases) {
        b.param = FinalCentre;
        b.subPattern = (int16_t)c.round;
        ActAt(c.L);
        EXPECT_EQ(b.param, c.paramAfter) << c.round << "@" << c.L;
        EXPECT_EQ(b.subPattern, c.roundAfter) << c.round << "@" << c.L;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.round << "@" << c.L;
    }
}

TEST_F(BossFinalScriptTest, TheChargeLoopChargesAtThirtyKeepingItsSubStateAndCountsItsLoops)
{
    EnemyRecord& b = Boss();
    b.param = FinalChargeLoop;
    b.subPattern = 5;
    ActAt(29);
    EXPECT_NE(b.state, EnemyStateAttack);
    ActAt(30);
    EXPECT_EQ(b.state, EnemyStateAttack);
    EXPECT_EQ(b.attackNumber, FinalAttackCharge);
    EXPECT_EQ(b.param, FinalChargeLoop);
    EXPECT_EQ(b.subPattern, 5);
    b.state = EnemyStateGround;
    ActAt(180);
    EXPECT_EQ(BossLoopTime(), 180);
    ActAt(181);
    EXPECT_EQ(BossLoopTime(), 0);
    EXPECT_EQ(b.subPattern, 6);
}

struct BossFinalChargeTest : BossFinalScriptTest {
    void SetUp() override
    {
        BossFinalScriptTest::SetUp();
        Boss().param = FinalChargeLoop;
        StartBossAttackKeeping(Boss(), FinalAttackCharge);
    }
    static void AttackAt(int32_t t)
    {
        Boss().E_TIME = t;
        BossFinalAttack(Boss());
    }
};

TEST_F(BossFinalChargeTest, TheChargeAimsHoldsStillThenLaunchesAtSixteenPixelsAFrame)
{
    EnemyRecord& b = Boss();
    b.E_DX = 2;
    AttackAt(10);
    EXPECT_EQ(b.E_DX, 0.0f) << "still before tick 64";
    int aimed = AngleToPoint((int)b.E_X, (int)b.E_Y, (int)Player.x, (int)(Player.y - 12));
    EXPECT_EQ(b.angle, aimed);
    Player.x += 300;
    AttackAt(40);
    EXPECT_EQ(b.angle, aimed) << "no aim from tick 32";
    AttackAt(64);
    EXPECT_FLOAT_EQ(b.E_DX, 4 * CosTable[aimed]);
    EXPECT_FLOAT_EQ(b.E_DY, 4 * NegSinTable[aimed]);
    EXPECT_EQ(b.guardFlash, -2);
    EXPECT_EQ(b.airborne, 1);
}

TEST_F(BossFinalChargeTest, MovingItDropsMinesStoppedItVolleys)
{
    EnemyRecord& b = Boss();
    struct Case {
        float dx;
        int32_t t;
        int mines, volley;
    } cases[] = {{1.0f, 65, 1, 0}, {1.0f, 66, 0, 0}, {0.0f, 69, 0, 12}, {0.0f, 61, 0, 0}, {1.0f, 177, 1, 0}};
    for (const Case& c : cases) {
        Quiet();
        b.E_X = 600;
        b.E_Y = 300;
        b.E_DX = c.dx;
        b.E_DY = 0;
        AttackAt(c.t);
        EXPECT_EQ(LiveShots(FinalActionSweep, 1), c.mines) << c.t;
        EXPECT_EQ(VolleyShots(), c.volley) << c.t;
    }
}

// A border stops the charge only in the direction it travels; leaving one behind it flies on.
TEST_F(BossFinalChargeTest, TheChargeStopsOnlyAtTheBorderAhead)
{
    EnemyRecord& b = Boss();
    float W = (float)MapWidth, MH = (float)MapHeight;
    struct Case {
        float x, y, dx, dy;
        bool stops;
    } cases[] = {
        {W - 45, 300, 3, 0, true},   {W - 45, 300, -3, 0, false}, {45, 300, -3, 0, true}, {45, 300, 3, 0, false},
        {600, MH - 45, 0, 3, true},  {600, MH - 45, 0, -3, false}, {600, 45, 0, -3, true}, {600, 45, 0, 3, false},
        {W - 55, MH - 55, 3, 3, false},
    };
    for (const Case& c : cases) {
        b.E_X = c.x;
        b.E_Y = c.y;
        b.E_DX = c.dx;
        b.E_DY = c.dy;
        AttackAt(100);
        bool stopped = b.E_DX == 0 && b.E_DY == 0;
        EXPECT_EQ(stopped, c.stops) << c.x << "," << c.y << " heading " << c.dx << "," << c.dy;
    }
}

TEST_F(BossFinalChargeTest, TheChargeEndsAfterTick180)
{
    EnemyRecord& b = Boss();
    AttackAt(180);
    EXPECT_EQ(b.state, EnemyStateAttack);
    AttackAt(181);
    EXPECT_EQ(b.state, EnemyStateGround);
    EXPECT_EQ(b.E_TIME, 0);
    EXPECT_EQ(b.action, FinalActionGround);
}

struct BossFinalStormTest : BossFinalScriptTest {
    void SetUp() override
    {
        BossFinalScriptTest::SetUp();
        RunUntilRow(1);
    }
};

TEST_F(BossFinalStormTest, TheStormRowFacesAwayFromItsHalfAndGlidesIntoTheFarHalf)
{
    ASSERT_EQ(PhaseSlot().row, 1);
    EnemyRecord& b = Boss();
    float H = (float)MapHalfWidth;
    struct Case {
        float x;
        uint8_t facing;
        float target;
    } cases[] = {{H - 300, 1, H + 400}, {H, 1, H + 400}, {H + 1, 0, H - 400}};
    for (const Case& c : cases) {
        b.E_X = c.x;
        b.E_Y = 500;
        ActAt(1);
        EXPECT_EQ(b.facing, c.facing) << c.x;
        EXPECT_FLOAT_EQ(b.E_DX, (c.target - c.x) / 160) << c.x;
        EXPECT_FLOAT_EQ(b.E_DY, (200.0f - 500) / 108) << c.x;
    }
    b.E_DX = 1;
    b.E_DY = 1;
    ActAt(150);
    EXPECT_FLOAT_EQ(b.E_DX, powf(0.9f, 4)) << "the wind-up brakes";
}

// Storm shots every fourth tick of L 241..539, flying the row's way: down and to the far side.
TEST_F(BossFinalStormTest, TheStormFiresEveryFourthTickTowardTheFarSide)
{
    EnemyRecord& b = Boss();
    struct Case {
        int L;
        uint8_t facing;
        int shots, angle;
    } cases[] = {{237, 1, 0, 0}, {240, 1, 0, 0}, {241, 1, 1, 390}, {243, 1, 0, 0}, {245, 0, 1, 690},
                 {537, 0, 1, 690}, {541, 0, 0, 0}};
    for (const Case& c : cases) {
        Quiet();
        b.facing = c.facing;
        ActAt(c.L);
        EXPECT_EQ(StormShots(), c.shots) << c.L;
        if (c.shots == 0) continue;
        ASSERT_NE(FirstShot(FinalActionStorm, 1), nullptr) << c.L;
        EXPECT_EQ(FirstShot(FinalActionStorm, 1)->angle, c.angle) << c.L;
    }
    struct LoopCase {
        int L, loopAfter, roundAfter;
    } loops[] = {{660, 660, 0}, {661, 0, 1}};
    for (const LoopCase& c : loops) {
        b.subPattern = 0;
        ActAt(c.L);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.L;
        EXPECT_EQ(b.subPattern, c.roundAfter) << c.L;
    }
}

// In slow motion L stays 1 for four frames and the marker's test is not limited to ticks: the
// hunt's loop may fire it up to four times; at normal speed once.
TEST_F(BossFinalScriptTest, InSlowMotionTheHuntsMarkerMayBeFiredUpToFourTimes)
{
    UseBossSteps(BossFinalAct, BossFinalAttack);
    struct Case {
        int slow;
        int least, most;
    } cases[] = {{0, 1, 1}, {200, 1, 4}};
    for (const Case& c : cases) {
        RunUntilRow(0);
        SlowMotion = c.slow;
        SlowMotionPhase = 1;
        BossLoopTime() = 0;
        for (int f = 0; f < 16 && BossLoopTime() < 2; f++) RunFight(1);
        EXPECT_EQ(BossLoopTime(), 2);
        EXPECT_GE(Markers(), c.least) << c.slow;
        EXPECT_LE(Markers(), c.most) << c.slow;
    }
}

}  // namespace

namespace {

// The arena's size comes from the map file: whatever it is, every sub-state and attack runs its
// glides, charges, sweeps and storms for a minute of logic steps and keeps the boss at finite
// places within reach of the arena.
struct BossFinalArenaTest : BossFinalScriptTest {
    static constexpr int Minute = 3600;
    static void LogicSteps(int steps)
    {
        for (int i = 0; i < steps; i++) {
            Player.LIFE = 9999;
            Player.muteki = 100;
            UpdateShotRecords();
            UpdateGaugeSlots();
            UpdateEnemies();
            UpdateEffects();
        }
    }
};

TEST_F(BossFinalArenaTest, EverySubStateRunsAMinuteInArenasOfAnySize)
{
    UseBossSteps(BossFinalAct, BossFinalAttack);
    struct Arena {
        int width, height;
    } arenas[] = {{0, 0}, {32, 32}, {1280, 640}, {65535 * 32, 65535 * 32}};
    enum Part { Hunt, Centre, Charge, ToCentre, Storm };
    for (const Arena& a : arenas)
        for (Part part : {Hunt, Centre, Charge, ToCentre, Storm}) {
            RunUntilRow(part == Storm ? 1 : 0);
            MapWidth = a.width;
            MapHalfWidth = a.width / 2;
            MapHeight = a.height;
            EnemyRecord& b = Boss();
            if (part == Centre) b.param = FinalCentre;
            if (part == Charge) b.param = FinalChargeLoop;
            if (part == ToCentre) {
                b.phaseGroup = 1;
                b.E_LIFE = 0;
                PhaseSlot().active = 0;
            }
            LogicSteps(Minute);
            float reach = 2.0f * (float)(a.width + a.height) + 2000;
            EXPECT_TRUE(std::isfinite(b.E_X) && std::isfinite(b.E_Y)) << a.width << "/" << part;
            EXPECT_LT(std::fabs(b.E_X), reach) << a.width << "/" << part;
            EXPECT_LT(std::fabs(b.E_Y), reach) << a.width << "/" << part;
        }
}

// The centre's glide ignores the terrain: a centre below the arena's floor is reached through it.
TEST_F(BossFinalArenaTest, TheCentreGlidePassesThroughTheFloor)
{
    UseBossSteps(BossFinalAct, BossFinalAttack);
    Boss().param = FinalCentre;
    MapHeight = 1400;   // the middle height, 700, lies below the floor at 544
    LogicSteps(400);
    EXPECT_GT(Boss().E_Y, 650.0f);
}

}  // namespace
