// The stage-3 boss's Act and phase scripts run on single ticks in its arena: the branch choice of
// rows 0 and 3, the talk line of row 1, the hard difficulty's timings, the last row's armour, the
// wait for stage event 29, its footing and the landing's thud.
#include <cmath>
#include "bosses/bep/bep.h"
#include "core/run_state.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr uint16_t NoZone = 0;

struct BossBepScriptTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Stand();
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        StageEventId = 0;
        BossFightTest::TearDown();
    }
    static void Stand()
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.airborne = 0;
        boss.E_DX = boss.E_DY = 0;
        boss.hitStop = 0;
    }
    static void PlayerAhead(float dx)
    {
        EnemyRecord& boss = Boss();
        boss.facing = dx < 0;
        PlacePlayer(boss.E_X + dx, boss.E_Y);
        Player.facing = dx > 0;   // facing the boss
        Player.state = PlayerStateStand;
        Player.skillStance = 0;
    }
};

// Rows 0 and 3 choose their branch on the loop's first tick, and on every step while the far
// branch (0) runs; a landing then keeps sending the loop back to 0.
TEST_F(BossBepScriptTest, FarBranchChoosesOnEveryStepAndLandingsRestartTheLoop)
{
    struct Case {
        const char* what;
        void (*script)(EnemyRecord&);
        int16_t branch;
        int loopTime;
        uint8_t landing;
        bool classified;
        int loopAfter;
    } cases[] = {
        {"row 0 far, mid-loop", BossBepActGroup5, 0, 50, 0, true, 50},
        {"row 3 far, mid-loop", BossBepActGroup2, 0, 50, 0, true, 50},
        {"row 0 far, landing", BossBepActGroup5, 0, 50, 5, false, 0},
        {"row 3 far, landing", BossBepActGroup2, 0, 50, 5, false, 0},
        {"row 0 first tick, landing", BossBepActGroup5, 2, 1, 5, false, 0},
        {"row 0 behind, mid-loop", BossBepActGroup5, 3, 50, 0, false, 0},
        {"row 3 near, mid-loop", BossBepActGroup2, 2, 50, 5, false, 0},
    };
    for (const Case& c : cases) {
        Stand();
        PlayerAhead(600);   // far and level: zone 1, the far branch again
        Boss().subPattern = c.branch;
        Boss().playerZone = NoZone;
        Boss().landingTimer = c.landing;
        ScriptTick(c.script, c.loopTime);
        EXPECT_EQ(Boss().playerZone != NoZone, c.classified) << c.what;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.what;
    }
}

// The branch a zone gives in rows 0 and 3, and the start it leads to on its tick.
TEST_F(BossBepScriptTest, ZonesChooseTheBranchAndItsAttack)
{
    struct Case {
        float dx;
        uint8_t playerState;
        uint8_t stance;
        int loopTime;
        int16_t branch;        // as chosen on the first tick (unseen when it starts its attack at once)
        int attack;            // started on the loop time given, -1 none
    } cases[] = {
        {600, PlayerStateStand, 0, 30, 0, -1},                    // far: walks up
        {250, PlayerStateStand, 1, 1, 1, BepAttackRush},          // middle, the skill stance: rush
        {100, PlayerStateStand, 0, 8, 2, BepAttackStepSlash},     // near in front: the stepping slash
        {-60, PlayerStateStand, 0, 1, 3, BepAttackRisingSlash},   // close behind: the rising slash
    };
    // Behind means behind the way the boss faces before it turns on the first tick.
    for (const Case& c : cases) {
        Stand();
        Boss().E_LIFE = Boss().lifeMax;   // no back dash drawn by a wounded boss
        PlayerAhead(c.dx);
        if (c.branch == 3) Boss().facing ^= 1;
        Player.skillStance = c.stance;
        Player.state = c.playerState;
        Boss().subPattern = 0;
        ScriptTick(BossBepActGroup5, 1);
        // Starting an attack clears the branch; the branches that start at once show it that way.
        if (Boss().state == EnemyStateAttack) {
            EXPECT_EQ(c.loopTime, 1) << c.dx;
            EXPECT_EQ(Boss().attackNumber, c.attack) << c.dx;
            continue;
        }
        EXPECT_EQ(Boss().subPattern, c.branch) << c.dx;
        ScriptTick(BossBepActGroup5, c.loopTime);
        if (c.attack < 0) {
            EXPECT_NE(Boss().state, EnemyStateAttack) << c.dx;
            EXPECT_EQ(Boss().state, EnemyStateMove) << c.dx;
            EXPECT_FLOAT_EQ(Boss().E_DX, 0.5f) << c.dx;
        } else {
            EXPECT_EQ(Boss().state, EnemyStateAttack) << c.dx;
            EXPECT_EQ(Boss().attackNumber, c.attack) << c.dx;
        }
    }
}

// After a slash or a back dash (branch 9) a player still near in front, zones 8 to 11, gets a second
// back dash in rows 0 and 3: drawn with after-images, facing off the wall when the boss stands within
// 200 px of it on either difficulty, its branch cleared, so the dash runs out and nothing follows it.
TEST_F(BossBepScriptTest, ANearPlayerAfterTheDashGetsOneMoreBackDashThatChainsIntoNothing)
{
    constexpr int AfterDash = 100;   // loop time within the branch's window of 32 to 245 (255 in row 0)
    struct Case {
        const char* what;
        int row, group;
        void (*script)(EnemyRecord&);
        uint8_t difficulty;
        float fromWall;   // boss x from the left wall when positive, from the right one when negative
        float playerDx;   // where the player stands, near in front
        uint8_t facing;   // as the dash starts
    } cases[] = {
        {"row 3, near the right wall", 3, 2, BossBepActGroup2, 0, -150, -100, 0},
        {"row 3, near the left wall", 3, 2, BossBepActGroup2, 0, 150, 100, 1},
        {"row 3 hard, 225 px off the right wall", 3, 2, BossBepActGroup2, 1, -225, -100, 1},
        {"row 3 hard, 225 px off the left wall", 3, 2, BossBepActGroup2, 1, 225, 100, 0},
        {"row 3 hard, near the right wall", 3, 2, BossBepActGroup2, 1, -150, -100, 0},
        {"row 0, near the left wall", 0, 5, BossBepActGroup5, 0, 150, 100, 1},
    };
    for (const Case& c : cases) {
        Stand();
        ClearShots();
        Difficulty = c.difficulty;
        SetRunningRow(c.row, c.group);
        Boss().E_X = c.fromWall > 0 ? c.fromWall : (float)MapWidth + c.fromWall;
        PlayerAhead(c.playerDx);
        Boss().subPattern = 9;
        ScriptTick(c.script, AfterDash);
        ASSERT_EQ(Boss().state, EnemyStateAttack) << c.what;
        ASSERT_EQ(Boss().attackNumber, BepAttackBackDash) << c.what;
        EXPECT_EQ(Boss().facing, c.facing) << c.what;
        EXPECT_EQ(Boss().jumpStarted, 1) << c.what << ": drawn with after-images";
        EXPECT_EQ(Boss().subPattern, 0) << c.what;
        EXPECT_EQ(BossLoopTime(), 250) << c.what;
        // The dash runs out with the player still near: no stepping slash comes after it.
        StartLog();
        for (int f = 0; f < 120 && Boss().state == EnemyStateAttack; f++) {
            PlayerAhead(Boss().facing ? -100.0f : 100.0f);
            RunFight(1);
        }
        EXPECT_EQ(FightLog::FirstFrame(log.attacks, BepAttackStepSlash), 0) << c.what;
    }
}

// Row 1's talk line: once per stage load, shown only in the story and boss practice, but marked
// as played in every mode.
TEST_F(BossBepScriptTest, RowOneTalksOncePerLoadBelowScoreAttack)
{
    for (uint8_t mode = ExtraModeNone; mode <= ExtraModeBossRushHard; mode++) {
        ExtraMode = mode;
        OneShotLineFlags[0] = 0;
        for (int loop = 0; loop < 2; loop++) {
            Stand();
            ScenarioPart = 0;
            CurrentTalkBlock = -1;
            ScriptTick(BossBepActGroup4, 240);
            bool started = ScenarioPart == ScenarioPartTalkLine && CurrentTalkBlock == 32;
            EXPECT_EQ(started, loop == 0 && mode < ExtraModeScoreAttack) << "mode " << (int)mode << " loop " << loop;
            EXPECT_EQ(OneShotLineFlags[0], 1) << "mode " << (int)mode;
            EXPECT_EQ(Boss().state, EnemyStateAir);
            EXPECT_EQ(Boss().param, BepJumpTransition);
        }
    }
}

// The hard difficulty leaps across 60 ticks sooner in row 1 and approaches 120 ticks later in row 2.
TEST_F(BossBepScriptTest, HardDifficultyMovesTheLoopTimes)
{
    struct Case {
        const char* what;
        void (*script)(EnemyRecord&);
        int difficulty;
        int loopTime;
        bool jumps;
    } cases[] = {
        {"row 1 leap", BossBepActGroup4, 0, 240, true},
        {"row 1 leap", BossBepActGroup4, 0, 180, false},
        {"row 1 leap", BossBepActGroup4, 1, 180, true},
        {"row 1 leap", BossBepActGroup4, 1, 240, false},
        {"row 2 approach", BossBepActGroup3, 0, 600, true},
        {"row 2 approach", BossBepActGroup3, 1, 600, false},
        {"row 2 approach", BossBepActGroup3, 1, 720, true},
    };
    for (const Case& c : cases) {
        Stand();
        Difficulty = c.difficulty;
        OneShotLineFlags[0] = 1;
        PlayerAhead(500);   // beyond the approach's 400 px: it jumps at the player
        ScriptTick(c.script, c.loopTime);
        EXPECT_EQ(Boss().state == EnemyStateAir, c.jumps) << c.what << " on " << c.difficulty << " at " << c.loopTime;
        if (c.jumps) {
            EXPECT_EQ(Boss().param, BepJumpTransition) << c.what;
        }
    }
}

// The last row holds its armour and keeps the boss falling on every step, standing or not.
TEST_F(BossBepScriptTest, LastRowHoldsItsArmourAndKeepsTheBossAirborne)
{
    for (uint8_t state : {EnemyStateGround, EnemyStateMove, EnemyStateAir}) {
        Stand();
        Boss().state = state;
        Boss().E_AMOR = 0;
        Boss().guardFlash = 0;
        ScriptTick(BossBepActGroup1Last, 10);
        EXPECT_EQ(Boss().E_AMOR, 9500) << (int)state;
        EXPECT_EQ(Boss().guardFlash, -2) << (int)state;
        EXPECT_EQ(Boss().airborne, 1) << (int)state;
    }
}

// Row 2 used up while another stage event runs: the boss stands idle, no phase-change jump, until
// the event is over; then it starts event 29 from its first frame.
TEST_F(BossBepScriptTest, RowTwoWaitsForTheRunningEventBeforeTheIslandPause)
{
    EnemyRecord& boss = Boss();
    PhaseSlot().active = 0;
    boss.phaseGroup = 2;
    boss.E_LIFE = 0;
    StageEventId = 7;
    EVENT_TIME = 50;
    for (int32_t t = 0; t < 80; t++) {
        boss.E_TIME = t;
        BossBepAct(boss);
        ASSERT_EQ(boss.state, EnemyStateGround) << t;
    }
    EXPECT_EQ(StageEventId, 7);
    EXPECT_EQ(EVENT_TIME, 50);
    StageEventId = 0;
    BossBepAct(boss);
    EXPECT_EQ(StageEventId, 29);
    EXPECT_EQ(EVENT_TIME, 0);
    EXPECT_EQ(boss.state, EnemyStateGround);
}

static int LivePuffs()
{
    int n = 0;
    for (const EffectRecord& e : Effects)
        if (e.active && e.type == EffectPuff) n++;
    return n;
}

// Standing, the boss stops short (0.8 per quarter step); the tick after a landing thuds with a
// shake and dust, but not on a slow-motion frame between ticks.
TEST_F(BossBepScriptTest, FirmFootingAndTheLandingThud)
{
    struct Case {
        const char* what;
        int slow, phase;
        uint8_t landing;
        float dxAfter;
        bool thud;
    } cases[] = {
        {"normal speed", 0, 0, 0, 0.8f * 0.8f * 0.8f * 0.8f, false},
        {"slow motion", 8, 1, 0, 0.8f, false},
        {"after a landing", 0, 0, 11, 0.8f * 0.8f * 0.8f * 0.8f, true},
        {"after a landing, slowed tick", 8, 0, 11, 0.8f, true},
        {"after a landing, between ticks", 8, 2, 11, 0.8f, false},
        {"later in the recovery", 0, 0, 10, 0.8f * 0.8f * 0.8f * 0.8f, false},
    };
    PhaseSlot().declarationCountdown = 100;   // no script moves the boss meanwhile
    for (const Case& c : cases) {
        Stand();
        Boss().E_DX = 1.0f;
        Boss().landingTimer = c.landing;
        SlowMotion = c.slow;
        SlowMotionPhase = c.phase;
        ScreenShakeCounter = 0;
        int puffs = LivePuffs();
        BossBepAct(Boss());
        EXPECT_NEAR(Boss().E_DX, c.dxAfter, 1e-5) << c.what;
        EXPECT_EQ(ScreenShakeCounter >= 12, c.thud) << c.what;
        EXPECT_EQ(LivePuffs() - puffs, c.thud ? 3 : 0) << c.what;
    }
}

}  // namespace

namespace {

// In flight the leap into group 1 stops at the centre, the leap to the wall short of it, and any
// flight short of the arena's edges.
TEST_F(BossBepScriptTest, FlightsStopAtTheirBounds)
{
    const float centre = (float)MapHalfWidth, right = (float)MapWidth;
    struct Case {
        const char* what;
        int16_t kind;
        float x, dx;
        float xAfter, dxAfter;   // dxAfter < -999: the velocity is kept
    } cases[] = {
        {"to the centre from the left", BepJumpToCentre, centre - 4, 2, centre, 0},
        {"to the centre from the right", BepJumpToCentre, centre + 4, -2, centre, 0},
        {"to the centre, short of it", BepJumpToCentre, centre - 40, 2, centre - 32, -1000},
        {"to the right wall", BepJumpToWall, right - 72, 4.5f, right - 70, 0},
        {"to the left wall", BepJumpToWall, 74, -4.5f, 70, 0},
        {"forward into the right edge", BepJumpForward, right - 101, 1.8f, right - 101, 0},
        {"backward into the left edge", BepJumpBack, 101, -2.25f, 101, 0},
        {"forward in the open", BepJumpForward, centre, 1.8f, centre + 7.2f, -1000},
    };
    PhaseSlot().declarationCountdown = 100;   // no script moves the boss meanwhile
    for (const Case& c : cases) {
        Stand();
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAir;
        boss.airborne = 1;
        boss.param = c.kind;
        boss.E_X = c.x;
        boss.E_Y -= 200;   // high in the air: no ground this step
        boss.E_DX = c.dx;
        boss.noTerrainTimer = 1;
        BossBepAct(boss);
        EXPECT_NEAR(boss.E_X, c.xAfter, 1e-3) << c.what;
        if (c.dxAfter > -999) {
            EXPECT_FLOAT_EQ(boss.E_DX, c.dxAfter) << c.what;
        } else {
            EXPECT_FLOAT_EQ(boss.E_DX, c.dx) << c.what;
        }
        boss.E_Y += 200;
        boss.noTerrainTimer = 0;
    }
}

// The images the pose takes from other actions: the landing and the rush's crouch from the air
// picture, the knock-down from action 3's, the finisher from the beacons' picture.
TEST_F(BossBepScriptTest, PoseBorrowsOtherActionsImages)
{
    struct Case {
        const char* what;
        uint8_t state, attack, frame;
        int32_t time;
        uint8_t landing;
        uint8_t action;
        uint8_t cell;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 0, 0, BepActionGround, 0},
        {"landed", EnemyStateGround, 0, 0, 0, 12, BepActionAir, 10},
        {"rising from the landing", EnemyStateGround, 0, 0, 0, 3, BepActionAir, 12},
        {"walking", EnemyStateMove, 0, 0, 87, 0, BepActionMove, 0},
        {"rush crouch", EnemyStateAttack, BepAttackRush, 0, 12, 0, BepActionAir, 11},
        {"rush run", EnemyStateAttack, BepAttackRush, 1, 7, 0, BepActionRush, 2},
        {"rush stop", EnemyStateAttack, BepAttackRush, 2, 30, 0, BepActionAir, 12},
        {"finisher rising", EnemyStateAttack, BepAttackFinisher, 0, 20, 0, BepActionBeacons, 2},
        {"finisher burst", EnemyStateAttack, BepAttackFinisher, 0, 60, 0, BepActionBeacons, 6},
        {"finisher done", EnemyStateAttack, BepAttackFinisher, 0, 172, 0, BepActionBeacons, 7},
        {"spell flicker", EnemyStateAttack, BepAttackSpell, 5, 9, 0, BepActionSpell, 5},
        {"defeat", EnemyStateDefeat, 0, 0, 40, 0, BepActionKnockback, 2},
    };
    for (const Case& c : cases) {
        EnemyRecord boss = Boss();
        boss.state = c.state;
        boss.attackNumber = c.attack;
        boss.action = c.state == EnemyStateAttack ? (uint8_t)(c.attack + 6) : c.state == EnemyStateMove ? 1 : 0;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.landingTimer = c.landing;
        uint8_t cell = BossBepPose(boss);
        EXPECT_EQ(boss.action, c.action) << c.what;
        EXPECT_EQ(cell, c.cell) << c.what;
    }
}

}  // namespace
