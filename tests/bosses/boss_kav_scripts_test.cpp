// The stage-4 boss's Act and phase scripts run on single ticks in its arena: the declaration's
// flash, the steps of rows 1 and 3, the relaunched leap of row 2, the jump kinds and their timed
// flights, the entries between rows and the last row's lead-in, and the pose.
#include <cmath>
#include "bosses/kav/kav.h"
#include "core/run_state.h"
#include "render/effects/effects.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int BossSettles = 20;

struct BossKavScriptTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(4, BossSettles);
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        PhaseSlot() = {};
        // Where the boss stands: it lands from its place without a phase part to run.
        uint8_t group = Boss().phaseGroup;
        Boss().phaseGroup = 0;
        Boss().state = EnemyStateAir;
        Boss().airborne = 1;
        Boss().param = 0;
        for (int i = 0; i < 600 && Boss().state != EnemyStateGround; i++) Steps(1);
        floorY = Boss().E_Y;
        Boss().phaseGroup = group;
        StandAt((float)MapHalfWidth - 200);
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        InputRoutingMode = RoutingNormal;
        BossFightTest::TearDown();
    }
    static inline float floorY = 0;
    static void StandAt(float x)
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.E_X = x;
        boss.E_Y = floorY;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
        boss.E_TIME = 0;
        boss.param = boss.subPattern = 0;
        boss.jumpStarted = 0;
    }
    static void PlayerAhead(float dx)
    {
        PlacePlayer(Boss().E_X + dx, Boss().E_Y);
        Player.state = PlayerStateStand;
    }
    // The running row as its entry leaves it, the declaration over.
    static void RowRuns(int row)
    {
        PhaseSlot().active = 1;
        PhaseSlot().row = (uint8_t)row;
        PhaseSlot().declarationCountdown = 0;
    }
    // Enemy steps of the real framework, the boss alone in the arena: its act or attack, its clocks.
    static void Steps(int n)
    {
        for (int i = 0; i < n; i++) UpdateEnemies();
    }
    // Steps until the boss's E_TIME reaches t (or it leaves the air state).
    static void StepsUntil(int32_t t)
    {
        for (int i = 0; i < 2000 && Boss().E_TIME < t && Boss().state != EnemyStateAttack; i++) UpdateEnemies();
    }
    // A jump of the kind from a crouch, where no phase part runs (group 0).
    static void Crouch(int16_t kind, float x)
    {
        StandAt(x);
        Boss().phaseGroup = 0;
        StartBossJump(Boss(), kind);
    }
};

// While a declaration runs no script does: the boss only flashes, in every group.
TEST_F(BossKavScriptTest, DeclarationOnlyFlashesInEveryGroup)
{
    for (uint8_t group = 1; group <= BossKavStartGroup; group++) {
        StandAt((float)MapHalfWidth - 200);
        Boss().phaseGroup = group;
        Boss().E_AMOR = 100;
        Boss().guardFlash = 0;
        RowRuns(BossKavStartGroup - group);
        PhaseSlot().declarationCountdown = 40;
        BossLoopTime() = 1;
        BossKavAct(Boss());
        EXPECT_EQ(Boss().guardFlash, 2) << (int)group;
        EXPECT_EQ(Boss().state, EnemyStateGround) << (int)group << ": no jump started";
        EXPECT_EQ(Boss().E_AMOR, 100) << (int)group << ": group 1's armour not raised";
        // Once it is over, the script's first step starts at loop time 1.
        PhaseSlot().declarationCountdown = 0;
        BossKavAct(Boss());
        EXPECT_EQ(Boss().guardFlash, -2) << (int)group;
    }
}

// Row 1's steps, each at a loop time, with the player near or far.
TEST_F(BossKavScriptTest, RowOneStepsByLoopTime)
{
    struct Case {
        const char* what;
        int16_t step, param;
        int loopTime;
        float playerDx;
        uint8_t state;          // after the tick
        int attack;             // when attacking
        int16_t jumpKind;       // when jumping
        int16_t stepAfter, paramAfter;
        int loopAfter;
    } cases[] = {
        {"fans wait", 0, 0, 31, 60, EnemyStateGround, -1, 0, 0, 0, 31},
        {"fan", 0, 0, 32, 60, EnemyStateAttack, KavAttackFan, 0, 0, 0, 64},
        {"fan again", 0, 0, 192, 60, EnemyStateAttack, KavAttackFan, 0, 0, 0, 64},
        {"fans over", 0, 0, 193, 60, EnemyStateGround, -1, 0, 1, 0, 0},
        {"hop forward", 1, 0, 24, 60, EnemyStateAir, -1, KavJumpForward, 1, KavJumpForward, 24},
        {"hop backward", 1, 0, 48, -60, EnemyStateAir, -1, KavJumpBack, 1, KavJumpBack, 48},
        {"hops over", 1, 0, 49, 60, EnemyStateGround, -1, 0, 2, 0, 0},
        {"back leap when near", 2, 0, 24, 127, EnemyStateAttack, KavAttackBackLeap, 0, 2, 0, 24},
        {"lunge when far", 2, 0, 128, -128, EnemyStateAttack, KavAttackLunge, 0, 2, 1, 128},
        {"after a lunge, the hop", 2, 1, 129, 60, EnemyStateGround, -1, 0, 3, 1, 0},
        {"after a leap, the fans", 2, 0, 129, 60, EnemyStateGround, -1, 0, 0, 0, 0},
        {"hop again", 3, 1, 4, 60, EnemyStateAir, -1, KavJumpForward, 3, KavJumpForward, 250},
        {"hop again over", 3, 0, 256, 60, EnemyStateGround, -1, 0, 0, 0, 0},
        {"no such step", 7, 0, 100, 60, EnemyStateGround, -1, 0, 7, 0, 100},
    };
    for (const Case& c : cases) {
        StandAt((float)MapHalfWidth - 200);   // on the left half: facing left faces outward
        Boss().facing = 0;
        Boss().subPattern = c.step;
        Boss().param = c.param;
        PlayerAhead(c.playerDx);
        ScriptTick(BossKavActGroup3, c.loopTime);
        const EnemyRecord& b = Boss();
        EXPECT_EQ(b.state, c.state) << c.what;
        if (c.attack >= 0) {
            EXPECT_EQ(b.attackNumber, c.attack) << c.what;
        }
        if (c.state == EnemyStateAir) {
            EXPECT_EQ(b.param, c.jumpKind) << c.what;
            EXPECT_EQ(b.jumpStarted, 1) << c.what;
        }
        EXPECT_EQ(b.subPattern, c.stepAfter) << c.what;
        EXPECT_EQ(b.param, c.paramAfter) << c.what;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.what;
    }
}

// Row 1's loop start: a landing sends it back to 0, an unknown step becomes 0, and the boss turns.
TEST_F(BossKavScriptTest, RowOneStartWaitsForTheLandingAndClampsItsStep)
{
    struct Case {
        uint8_t landing;
        int16_t step;
        int loopAfter;
        int16_t stepAfter;
        uint8_t facingAfter;
    } cases[] = {
        {5, 7, 0, 7, 0},    // waits: nothing else happens
        {0, 7, 1, 0, 1},    // clamped and turned to the player on its left
        {0, 2, 1, 2, 1},
    };
    for (const Case& c : cases) {
        StandAt((float)MapHalfWidth);
        Boss().facing = 0;
        Boss().landingTimer = c.landing;
        Boss().subPattern = c.step;
        PlayerAhead(-300);
        ScriptTick(BossKavActGroup3, 1);
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << (int)c.landing << "/" << c.step;
        EXPECT_EQ(Boss().subPattern, c.stepAfter) << (int)c.landing << "/" << c.step;
        EXPECT_EQ(Boss().facing, c.facingAfter) << (int)c.landing << "/" << c.step;
        EXPECT_EQ(Boss().state, EnemyStateGround);
    }
}

// Row 3's steps: the first hops, the curse and the sink in their chains, the rest.
TEST_F(BossKavScriptTest, RowThreeStepsByLoopTime)
{
    struct Case {
        const char* what;
        int16_t step;
        int loopTime;
        uint8_t state;
        int attack, jumpKind;
        int16_t stepAfter;
        int loopAfter;
    } cases[] = {
        {"hop", 0, 24, EnemyStateAir, -1, KavJumpForward, 0, 24},
        {"curse 1", 1, 90, EnemyStateAttack, KavAttackCurse, 0, 1, 90},
        {"curse 13", 13, 100, EnemyStateAttack, KavAttackCurse, 0, 13, 100},
        {"1 on to 12", 1, 101, EnemyStateGround, -1, 0, 12, 0},
        {"2 on to 11", 2, 101, EnemyStateGround, -1, 0, 11, 0},
        {"3 on to 14", 3, 101, EnemyStateGround, -1, 0, 14, 0},
        {"11 back to 0", 11, 101, EnemyStateGround, -1, 0, 0, 0},
        {"sink 4", 4, 90, EnemyStateAir, -1, KavJumpSink, 4, 90},
        {"4 on to 13", 4, 101, EnemyStateGround, -1, 0, 13, 0},
        {"14 back to 0", 14, 101, EnemyStateGround, -1, 0, 0, 0},
        {"rest", 9, 239, EnemyStateGround, -1, 0, 9, 239},
        {"rest over", 9, 240, EnemyStateGround, -1, 0, 0, 0},
        {"nothing at 5", 5, 150, EnemyStateGround, -1, 0, 5, 150},
        {"nothing at 10", 10, 150, EnemyStateGround, -1, 0, 10, 150},
    };
    for (const Case& c : cases) {
        StandAt((float)MapHalfWidth - 200);
        Boss().facing = 0;
        Boss().subPattern = c.step;
        Boss().E_AMOR = 0;
        PlayerAhead(100);
        ScriptTick(BossKavActGroup1, c.loopTime);
        const EnemyRecord& b = Boss();
        EXPECT_EQ(b.state, c.state) << c.what;
        if (c.attack >= 0) {
            EXPECT_EQ(b.attackNumber, c.attack) << c.what;
        }
        if (c.state == EnemyStateAir) {
            EXPECT_EQ(b.param, c.jumpKind) << c.what;
        }
        EXPECT_EQ(b.subPattern, c.stepAfter) << c.what;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.what;
        EXPECT_EQ(b.E_AMOR, KavLastRowArmour) << c.what;
        EXPECT_EQ(b.guardFlash, -2) << c.what;
    }
}

// After the first hops the player's distance picks the curse chain: 1 or 2 when far, 3 or 4 near.
TEST_F(BossKavScriptTest, RowThreeChoosesItsChainByDistance)
{
    struct Case {
        float dx;
        int16_t low;
    } cases[] = {{401, 1}, {-401, 1}, {400, 3}, {-50, 3}};
    for (const Case& c : cases)
        for (int i = 0; i < 16; i++) {
            StandAt((float)MapHalfWidth);
            PlayerAhead(c.dx);
            ScriptTick(BossKavActGroup1, 49);
            EXPECT_GE(Boss().subPattern, c.low) << c.dx;
            EXPECT_LE(Boss().subPattern, c.low + 1) << c.dx;
            EXPECT_EQ(BossLoopTime(), 0);
        }
}

// Row 2 at loop time 1: a leap from the ground crouches first; one still in the air is relaunched
// at once toward the centre.
TEST_F(BossKavScriptTest, RowTwoRelaunchesALeapStillInTheAir)
{
    struct Case {
        float x;
        uint8_t airborne;
        float dx, dy;
        uint8_t facing;
    } cases[] = {
        {-100, 1, 6.0f, -4.0f, 0},
        {100, 1, -6.0f, -4.0f, 1},
        {0, 1, -6.0f, -4.0f, 1},
        {-100, 0, 0.0f, 0.0f, 1},   // crouches; facing as it was
    };
    for (const Case& c : cases) {
        StandAt((float)MapHalfWidth + c.x);
        Boss().facing = 1;
        Boss().airborne = c.airborne;
        Boss().E_TIME = 30;
        ScriptTick(BossKavActGroup2, 1);
        EXPECT_EQ(Boss().state, EnemyStateAir) << c.x;
        EXPECT_EQ(Boss().param, KavJumpToCentre) << c.x;
        EXPECT_EQ(Boss().E_TIME, 0) << c.x;
        EXPECT_EQ(Boss().jumpStarted, 1) << c.x;
        EXPECT_EQ(Boss().E_DX, c.dx) << c.x;
        EXPECT_EQ(Boss().E_DY, c.dy) << c.x;
        EXPECT_EQ(Boss().facing, c.facing) << c.x;
    }
}

// Each kind takes off at its tick with its velocity; the step's gravity is already in dy.
TEST_F(BossKavScriptTest, JumpKindsTakeOffAtTheirTicks)
{
    struct Case {
        const char* what;
        int16_t kind;
        float x;            // from the arena centre
        uint8_t facing, group;
        int32_t takeOff;
        float dy, gravity;
        float dx;           // the hops; the others aim by the start x
    } cases[] = {
        {"hop forward", KavJumpForward, -100, 1, 0, 16, -3.0f, 0.1f, -1.8f},
        {"hop backward", KavJumpBack, -100, 1, 0, 12, -2.0f, 0.12f, 2.0f},
        {"dive from the left", KavJumpDive, -100, 0, 0, 12, -2.75f, 0.1f, 0},
        {"dive from the right", KavJumpDive, 100, 1, 0, 12, -2.75f, 0.1f, 0},
        {"leap", KavJumpToCentre, -240, 0, 0, 24, -5.0f, 0.14f, 0},
        {"leap in group 1", KavJumpToCentre, 240, 1, 1, 24, -4.0f, 0.14f, 0},
        {"sink", KavJumpSink, 180, 1, 0, 24, -4.0f, 0.14f, 0},
    };
    for (const Case& c : cases) {
        Crouch(c.kind, (float)MapHalfWidth + c.x);
        Boss().facing = c.facing;
        Boss().phaseGroup = c.group;
        StepsUntil(c.takeOff);
        ASSERT_EQ(Boss().airborne, 0) << c.what << ": still crouched at the tick before";
        float start = Boss().E_X;
        Steps(1);
        EXPECT_EQ(Boss().airborne, 1) << c.what;
        EXPECT_EQ(Boss().E_TIME, 1) << c.what;
        EXPECT_NEAR(Boss().E_DY, c.dy + c.gravity, 1e-4f) << c.what;
        float half = (float)MapHalfWidth;
        float dx = c.dx;
        if (c.kind == KavJumpDive) dx = ((start < half ? 250.0f : (float)MapWidth - 250.0f) - start) / 112.0f;
        if (c.kind == KavJumpToCentre) dx = (half - start) / 120.0f;
        if (c.kind == KavJumpSink) dx = (half - start) / 180.0f;
        EXPECT_NEAR(Boss().E_DX, dx, 1e-4f) << c.what;
    }
}

// What the act leaves after the tick it ran at E_TIME t, kept by that t.
struct FlightTrace {
    float dx[400], dy[400], y[400];
    int16_t noTerrain[400];
    int attackAt = -1;
    uint8_t attack = 0;
    int16_t stepKept = 0;
};

struct BossKavFlightTest : BossKavScriptTest {
    // A jump of the kind flown to its end (an attack) or the limit.
    FlightTrace Fly(int16_t kind, float x, uint8_t group, int16_t step = 0)
    {
        FlightTrace trace{};
        Crouch(kind, (float)MapHalfWidth + x);
        Boss().phaseGroup = group;
        Boss().subPattern = step;
        FaceTheCentre(Boss());
        // Counted from the take-off.
        while (!Boss().airborne && Boss().E_TIME < 100) Steps(1);
        for (int i = 0; i < 1000 && Boss().state == EnemyStateAir; i++) {
            int32_t t = Boss().E_TIME;
            Steps(1);
            if (t < 0 || t >= 400) continue;
            trace.dx[t] = Boss().E_DX;
            trace.dy[t] = Boss().E_DY;
            trace.y[t] = Boss().E_Y;
            trace.noTerrain[t] = Boss().noTerrainTimer;
            if (Boss().state == EnemyStateAttack) {
                trace.attackAt = t;
                trace.attack = Boss().attackNumber;
                trace.stepKept = Boss().subPattern;
            }
        }
        return trace;
    }
};

// The dive climbs, stops short over its landing place, hangs, then drops through the floor and
// rides the chain from E_TIME 150.
TEST_F(BossKavFlightTest, TheDiveHangsThenFallsThroughTheFloorIntoTheChainRide)
{
    for (float x : {-300.0f, 300.0f}) {
        FlightTrace f = Fly(KavJumpDive, x, 0);
        EXPECT_NE(f.dx[27], 0.0f) << x;
        EXPECT_EQ(f.dx[28], 0.0f) << x;
        EXPECT_NEAR(f.dy[35] - f.dy[34], 0.1f, 1e-4f) << x << ": the last tick of gravity";
        for (int t = 36; t <= 43; t++) EXPECT_EQ(f.dy[t], 0.0f) << x << " hangs at " << t;
        EXPECT_EQ(f.dy[44], 6.0f) << x;
        EXPECT_EQ(f.dy[149], 6.0f) << x << ": no gravity while it drops";
        for (int t = 44; t < 150; t++) EXPECT_GT(f.noTerrain[t], 0) << x << " at " << t;
        EXPECT_GT(f.y[149], f.y[44] + 2000.0f) << x << ": far under the floor";
        EXPECT_EQ(f.attackAt, 150) << x;
        EXPECT_EQ(f.attack, KavAttackChainRide) << x;
    }
}

// The sink goes through the floor to just past y 1200 and waits there until attack 8, which keeps
// the script's step.
TEST_F(BossKavFlightTest, TheSinkWaitsBelowTheFloorUntilTheRise)
{
    FlightTrace f = Fly(KavJumpSink, 200, 0, 14);
    for (int t = 32; t <= 43; t++) {
        EXPECT_EQ(f.dx[t], 0.0f) << t;
        EXPECT_EQ(f.dy[t], 0.0f) << t;
    }
    EXPECT_EQ(f.dy[44], 5.0f);
    EXPECT_GT(f.y[329], 1200.0f);
    EXPECT_LE(f.y[329], 1220.0f);
    EXPECT_EQ(f.dy[329], 0.0f);
    for (int t = 44; t < 330; t++) EXPECT_GT(f.noTerrain[t], 0) << t;
    EXPECT_EQ(f.attackAt, 330);
    EXPECT_EQ(f.attack, KavAttackRise);
    EXPECT_EQ(f.stepKept, 14);
}

// The leap stops over the centre and ends at E_TIME 32: the formation, or group 1's entry.
TEST_F(BossKavFlightTest, TheLeapStopsOverTheCentreIntoItsGroupsAttack)
{
    struct Case {
        float x;
        uint8_t group;
        uint8_t attack;
    } cases[] = {
        {-500, 2, KavAttackFormation},
        {500, 2, KavAttackFormation},
        {-300, 1, KavAttackGroupEntry},
        {40, 4, KavAttackFormation},
    };
    for (const Case& c : cases) {
        Boss().E_LIFE = 100;   // between rows with life left: no entry of its own runs
        FlightTrace f = Fly(KavJumpToCentre, c.x, c.group);
        EXPECT_EQ(f.attackAt, 32) << c.x;
        EXPECT_EQ(f.attack, c.attack) << c.x;
        EXPECT_EQ(Boss().E_X, (float)MapHalfWidth) << c.x;
        EXPECT_EQ(f.dx[31], 0.0f) << c.x;
        float fell = f.dy[31] + 0.14f;
        EXPECT_NEAR(f.dy[32], (fell > 3.5f ? 3.5f : fell) * 0.5f, 1e-4f) << c.x << ": halved on landing";
    }
}

// A boss held in hit-stop gains no gravity in its flight, but each kind's cap still holds.
TEST_F(BossKavScriptTest, HitStopAddsNoGravityButTheCapsHold)
{
    struct Case {
        int16_t kind;
        int32_t t;
        float dy, dyAfter;
    } cases[] = {
        {KavJumpForward, 20, 1.0f, 1.0f},  {KavJumpForward, 20, 3.4f, 3.0f}, {KavJumpBack, 20, 5.0f, 3.0f},
        {KavJumpToCentre, 20, 3.0f, 3.0f}, {KavJumpToCentre, 20, 4.0f, 3.5f}, {KavJumpSink, 20, 4.0f, 3.5f},
        {KavJumpDive, 20, 1.0f, 1.0f},     {0, 20, 1.9f, 1.9f},               {0, 20, 2.5f, 2.0f},
        {9, 20, 2.5f, 2.0f},               {KavJumpHeld, 20, 2.5f, 2.5f},
    };
    for (const Case& c : cases) {
        Crouch(c.kind, (float)MapHalfWidth);
        Boss().E_Y = floorY - 200;
        Boss().airborne = 1;
        Boss().E_TIME = c.t;
        Boss().E_DY = c.dy;
        Boss().hitStop = 5;
        BossKavAct(Boss());
        EXPECT_EQ(Boss().E_DY, c.dyAfter) << c.kind << " " << c.dy;
    }
}

// Group 0, or any group past 4, runs no phase part: the battle start's dive is group 4's alone.
TEST_F(BossKavScriptTest, OnlyGroupFourOpensTheBattle)
{
    struct Case {
        uint8_t group;
        int32_t time;
        bool dives;
    } cases[] = {{4, 31, false}, {4, 32, true}, {4, 300, true}, {0, 40, false}, {5, 40, false}, {200, 40, false}};
    for (const Case& c : cases) {
        StandAt((float)MapHalfWidth + 300);
        Boss().phaseGroup = c.group;
        Boss().E_LIFE = 1000;
        Boss().E_TIME = c.time;
        Boss().facing = 0;
        BOSS_BATTLETIME = 1;
        BossKavAct(Boss());
        EXPECT_EQ(Boss().state == EnemyStateAir, c.dives) << (int)c.group << " at " << c.time;
        if (c.dives) {
            EXPECT_EQ(Boss().param, KavJumpDive);
            EXPECT_EQ(Boss().facing, 1) << "toward the centre";
            EXPECT_EQ(Boss().jumpStarted, 1);
        }
        EXPECT_FALSE(PhaseSlot().active);
    }
}

// Between rows: row 1 at once, the leaps of groups 2 and 1 at their ticks, extra modes sooner.
TEST_F(BossKavScriptTest, GroupsEnterTheirRowsBetweenRows)
{
    struct Case {
        const char* what;
        uint8_t group;
        uint8_t extra;
        int32_t time;
        bool rowOne, leaps;
        int32_t timeAfter;
    } cases[] = {
        {"group 3", 3, 0, 500, true, false, 500},
        {"group 2 at 1", 2, 0, 1, false, true, 0},
        {"group 2 at 2", 2, 0, 2, false, false, 2},
        {"group 1 at 599", 1, 0, 599, false, false, 599},
        {"group 1 at 600", 1, 0, 600, false, true, 0},
        {"group 1, extra mode", 1, ExtraModeBossRush, 10, false, false, 560},
        {"group 1, extra mode at 600", 1, ExtraModeBossRush, 600, false, true, 0},
    };
    for (const Case& c : cases) {
        PhaseSlot() = {};
        StandAt((float)MapHalfWidth - 300);
        Boss().phaseGroup = c.group;
        Boss().E_LIFE = 0;
        Boss().E_TIME = c.time;
        Boss().subPattern = 5;
        Boss().facing = 1;
        ExtraMode = c.extra;
        PerfectPhaseCount = 1;
        PlayerAhead(100);
        BossKavAct(Boss());
        EXPECT_EQ(PhaseSlot().active != 0, c.rowOne) << c.what;
        if (c.rowOne) {
            EXPECT_EQ(PhaseSlot().row, 1) << c.what;
            EXPECT_EQ(Boss().subPattern, 0) << c.what;
        }
        EXPECT_EQ(Boss().state == EnemyStateAir, c.leaps) << c.what;
        if (c.leaps) {
            EXPECT_EQ(Boss().param, KavJumpToCentre) << c.what;
            EXPECT_EQ(Boss().facing, 0) << c.what << ": toward the centre";
        }
        EXPECT_EQ(Boss().E_TIME, c.timeAfter) << c.what;
    }
}

static bool BlackoutRuns()
{
    for (const ScreenEffectRecord& e : ScreenEffects)
        if (e.active && e.kind == ScreenEffectBlackout) return true;
    return false;
}

// Two perfect phases: the player is held at E_TIME 1 and turned to the boss, the screen darkens
// at 490 and attack 9 begins at 850 (from 480 in the extra modes).
TEST_F(BossKavScriptTest, TheLastRowsLeadInHoldsThePlayerThenStartsAttackNine)
{
    struct Case {
        const char* what;
        uint8_t extra;
        int32_t time;
        bool blocks, darkens, attacks;
        int32_t timeAfter;
    } cases[] = {
        {"at 1", 0, 1, true, false, false, 1},
        {"at 489", 0, 489, false, false, false, 489},
        {"at 490", 0, 490, false, true, false, 490},
        {"at 849", 0, 849, false, false, false, 849},
        {"at 850", 0, 850, false, false, true, 0},
        {"extra mode at 1", ExtraModeBossRush, 1, true, false, false, 480},
        {"extra mode at 300", ExtraModeBossRush, 300, false, false, false, 480},
    };
    for (const Case& c : cases) {
        for (ScreenEffectRecord& e : ScreenEffects) e = {};
        InputRoutingMode = RoutingNormal;
        StandAt((float)MapHalfWidth);
        Boss().phaseGroup = 1;
        Boss().E_LIFE = 0;
        Boss().E_TIME = c.time;
        ExtraMode = c.extra;
        PerfectPhaseCount = 2;
        PlayerAhead(-200);
        Player.facing = 0;
        Player.k_landf = 1;
        BossKavAct(Boss());
        EXPECT_EQ(InputRoutingMode == RoutingBlocked, c.blocks) << c.what;
        if (c.blocks) {
            EXPECT_EQ(Player.k_landf, 0) << c.what;
            EXPECT_EQ(Player.facing, 0) << c.what << ": the player turns to the boss on its right";
        }
        EXPECT_EQ(BlackoutRuns(), c.darkens) << c.what;
        EXPECT_EQ(Boss().state == EnemyStateAttack, c.attacks) << c.what;
        if (c.attacks) {
            EXPECT_EQ(Boss().attackNumber, KavAttackLastPhase) << c.what;
        }
        EXPECT_EQ(Boss().E_TIME, c.timeAfter) << c.what;
        EXPECT_EQ(Boss().facing, 1) << c.what << ": the boss turns to the player";
    }
}

// Row 4 runs in attack 9; between its attacks the boss keeps its armour, guard and float.
TEST_F(BossKavScriptTest, BetweenAttacksTheLastRowOnlyKeepsTheGuard)
{
    int last = -1;
    for (int r = 0; r < BossPhaseRowCount; r++)
        if (BossPhaseTable[r].kind == PhaseKindLastTimed) last = r;
    ASSERT_EQ(last, 4);
    // Floating where attack 9 left it, held by no jump.
    Crouch(KavJumpHeld, (float)MapHalfWidth);
    Boss().E_Y = Boss().trailY[0] = 180;
    Boss().trailX[0] = Boss().E_X;
    Boss().onGroundLine = 0;
    Boss().phaseGroup = 1;
    RowRuns(last);
    BossLoopTime() = 24;
    Boss().E_AMOR = 0;
    BossKavAct(Boss());
    EXPECT_EQ(Boss().E_AMOR, KavLastRowArmour);
    EXPECT_EQ(Boss().guardFlash, -2);
    EXPECT_EQ(Boss().airborne, 1);
    EXPECT_EQ(Boss().E_DY, 0.0f) << "no fall";
    EXPECT_EQ(Boss().param, KavJumpHeld) << "row 3's hop does not run";
}

// The pose by state and attack: the cell, the row drawn (a row case names it in action, which the
// drawing puts back) and the frame (a frame case writes it, and it stays).
TEST_F(BossKavScriptTest, PoseChoosesTheCellRowAndFrame)
{
    constexpr int Own = -1;   // the record's own action: no row named
    constexpr int Kept = -1;  // frame left as it was (7)
    struct Case {
        const char* what;
        uint8_t state, attack, frame;
        int32_t time;
        uint8_t airborne, landing, reaction;
        int16_t param;
        int cell, row, frameAfter;
    } cases[] = {
        {"spawned", EnemyStateSpawned, 0, 7, 50, 0, 0, 0, 0, 0, Own, Kept},
        {"ground", EnemyStateGround, 0, 7, 50, 0, 0, 0, 0, 0, Own, 0},
        {"ground later", EnemyStateGround, 0, 7, 47, 0, 0, 0, 0, 5, Own, 5},
        {"landing", EnemyStateGround, 0, 7, 5, 0, 12, 0, 0, 14, KavActionAir, 14},
        {"landing settles", EnemyStateGround, 0, 7, 5, 0, 3, 0, 0, 17, KavActionAir, 17},
        {"landing lag past its start", EnemyStateGround, 0, 7, 5, 0, 200, 0, 0, 14, KavActionAir, 14},
        {"move", EnemyStateMove, 0, 7, 36, 0, 0, 0, 0, 1, Own, 1},
        {"held in the air", EnemyStateAir, 0, 7, 10, 1, 0, 0, KavJumpHeld, 4, KavActionFloat, Kept},
        {"crouch", EnemyStateAir, 0, 7, 7, 0, 0, 0, KavJumpForward, 2, Own, Kept},
        {"crouch held", EnemyStateAir, 0, 7, 30, 0, 0, 0, KavJumpSink, 3, Own, Kept},
        {"hop rises", EnemyStateAir, 0, 7, 2, 1, 0, 0, KavJumpForward, 4, Own, Kept},
        {"hop turns", EnemyStateAir, 0, 7, 18, 1, 0, 0, KavJumpBack, 6, Own, Kept},
        {"hop spins", EnemyStateAir, 0, 7, 30, 1, 0, 0, KavJumpBack, 10, Own, Kept},
        {"hop falls", EnemyStateAir, 0, 7, 54, 1, 0, 0, KavJumpForward, 12, Own, Kept},
        {"dive hangs", EnemyStateAir, 0, 7, 90, 1, 0, 0, KavJumpDive, 9, Own, Kept},
        {"dive falls", EnemyStateAir, 0, 7, 200, 1, 0, 0, KavJumpDive, 13, Own, Kept},
        {"leap falls at once", EnemyStateAir, 0, 7, 0, 1, 0, 0, KavJumpToCentre, 11, Own, Kept},
        {"chain ride", EnemyStateAttack, KavAttackChainRide, 0, 9, 0, 0, 0, 0, 1, Own, Kept},
        {"fan", EnemyStateAttack, KavAttackFan, 3, 9, 0, 0, 0, 0, 3, Own, Kept},
        {"float attack", EnemyStateAttack, KavAttackFloat, 5, 9, 0, 0, 0, 0, 5, Own, Kept},
        {"past the attacks", EnemyStateAttack, 14, 2, 9, 0, 0, 0, 0, 2, Own, Kept},
        {"back leap in the air", EnemyStateAttack, KavAttackBackLeap, 4, 9, 1, 0, 0, 0, 4, Own, Kept},
        {"back leap lands", EnemyStateAttack, KavAttackBackLeap, 8, 30, 0, 0, 0, 0, 15, KavActionAir, Kept},
        {"lunge", EnemyStateAttack, KavAttackLunge, 5, 30, 0, 0, 0, 0, 5, Own, Kept},
        {"lunge holds", EnemyStateAttack, KavAttackLunge, 8, 32, 0, 0, 0, 0, 5, Own, Kept},
        {"curse holds", EnemyStateAttack, KavAttackCurse, 8, 4, 0, 0, 0, 0, 6, Own, Kept},
        {"formation rises", EnemyStateAttack, KavAttackFormation, 0, 9, 0, 0, 0, 0, 0, Own, Kept},
        {"formation unfolds", EnemyStateAttack, KavAttackFormation, 0, 25, 0, 0, 0, 0, 3, Own, Kept},
        {"formation hovers", EnemyStateAttack, KavAttackFormation, 0, 30, 0, 0, 0, 0, 7, Own, Kept},
        {"group entry hovers", EnemyStateAttack, KavAttackGroupEntry, 1, 4, 0, 0, 0, 0, 5, Own, Kept},
        {"rise", EnemyStateAttack, KavAttackRise, 0, 12, 0, 0, 0, 0, 10, KavActionAir, Kept},
        {"last phase commands", EnemyStateAttack, KavAttackLastPhase, 1, 13, 0, 0, 0, 0, 3, Own, Kept},
        {"last phase falls", EnemyStateAttack, KavAttackLastPhase, 2, 13, 1, 0, 0, 0, 0, KavActionKnockback, Kept},
        {"last phase lands", EnemyStateAttack, KavAttackLastPhase, 2, 100, 0, 0, 0, 0, 4, KavActionFloat, Kept},
        {"last phase landed", EnemyStateAttack, KavAttackLastPhase, 2, 60, 0, 0, 0, 0, 0, KavActionFloat, Kept},
        {"story pose", EnemyStateAttack, KavAttackStoryPose, 3, 9, 0, 0, 0, 2, 2, Own, Kept},
        {"story pose past the cells", EnemyStateAttack, KavAttackStoryPose, 3, 9, 0, 0, 0, 255, 3, Own, Kept},
        {"story pose below", EnemyStateAttack, KavAttackStoryPose, 3, 9, 0, 0, 0, -5, 0, Own, Kept},
        {"knockback", EnemyStateKnockback, 0, 7, 21, 0, 0, 0, 0, 1, Own, Kept},
        {"knockback late", EnemyStateKnockback, 0, 7, 90, 0, 0, 0, 0, 2, Own, Kept},
        {"defeat thrown, in the air", EnemyStateDefeat, 0, 7, 20, 1, 0, 4, 0, 1, Own, Kept},
        {"defeat, in the air", EnemyStateDefeat, 0, 7, 20, 1, 0, 0, 0, 4, Own, Kept},
        {"defeat down", EnemyStateDefeat, 0, 7, 499, 0, 0, 0, 0, 5, Own, Kept},
        {"defeat thrown, rising", EnemyStateDefeat, 0, 7, 509, 0, 0, 14, 0, 5, Own, Kept},
        {"defeat rising", EnemyStateDefeat, 0, 7, 509, 0, 0, 0, 0, 6, Own, Kept},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.attackNumber = c.attack;
        uint8_t own = c.state == EnemyStateAttack ? (uint8_t)(c.attack + 6) : (uint8_t)KavActionOther;
        boss.action = own;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.airborne = c.airborne;
        boss.landingTimer = c.landing;
        boss.knockbackKind = c.reaction;
        boss.param = c.param;
        EXPECT_EQ(BossKavPose(boss), c.cell) << c.what;
        EXPECT_EQ(boss.action, c.row == Own ? own : c.row) << c.what;
        EXPECT_EQ(boss.frame, c.frameAfter == Kept ? c.frame : c.frameAfter) << c.what;
    }
}

// Through the drawing, a row case is put back and a frame case stays.
TEST_F(BossKavScriptTest, DrawingPutsTheRowBackAndKeepsTheFrame)
{
    EnemyRecord& boss = Boss();
    boss.hidden = 0;
    boss.state = EnemyStateGround;
    boss.action = KavActionGround;
    boss.frame = 0;
    boss.landingTimer = 3;
    DrawEnemies();
    EXPECT_EQ(boss.action, KavActionGround);
    EXPECT_EQ(boss.frame, 17);
    EXPECT_EQ(boss.pose, 17);
}

}  // namespace
