// The step every boss shares, run in the first boss's arena by a boss made only of the shared
// frame: recording scripts, the first boss's transition jump, and an entry attack that enters the
// group's row on its first tick.
#include <cmath>
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr uint8_t TransitionKind = 1;
constexpr uint8_t HoverKind = 2;        // stays in the air without gravity
constexpr uint8_t FallingKind = 3;      // a fall with its own gravity and cap
constexpr uint8_t GroupOneEntry = 11;   // the attack that opens group 1
constexpr int StartGroup = 5;
constexpr float FallingGravity = 0.05f;
constexpr float FallingCap = 1.5f;
constexpr int BossSettles = 90;

struct ScriptLog {
    int runs[StartGroup + 1];   // steps of each group's script
    int lastRuns;               // steps of group 1's last-row script
    int loopStarts;             // loop-start branches taken
    int declarationRuns;        // script steps while a declaration counted down
    bool firesAndTalks;         // the scripts fire a shot and speak a line on loop tick 5
};
ScriptLog Scripts;

constexpr uint8_t ScriptShotAction = 14;
constexpr int ScriptTalkBlock = 3;

void NoteRun(EnemyRecord& boss)
{
    if (GaugeSlots[GaugeSlotBossPhase].declarationCountdown > 0) Scripts.declarationRuns++;
    if (BossLoopStarts(boss)) Scripts.loopStarts++;
    if (Scripts.firesAndTalks && BossTickAt(5)) {
        FireShotAsIf(boss, ScriptShotAction, 0);
        BossTalkLine(ScriptTalkBlock, NoOnceFlag);
    }
}

template <int Group>
void GroupScript(EnemyRecord& boss)
{
    Scripts.runs[Group]++;
    NoteRun(boss);
}

void LastScript(EnemyRecord& boss)
{
    Scripts.lastRuns++;
    NoteRun(boss);
}

const BossJumpKind TestJumps[] = {
    {BossNeverTakesOff, 0, 0, 0.035f, 2.0f},           // 0: no jump, the common fall
    {12, -2.75f, 2.25f, 0.035f, 2.0f},                 // the transition jump
    {BossNeverTakesOff, 0, 0, 0, 0},                   // the hover
    {BossNeverTakesOff, 0, 0, FallingGravity, FallingCap},
};

// Groups 4 and 2 are entered through the phase change, 3 directly, 1 through its own attack.
const BossGroup TestGroups[StartGroup + 1] = {
    {},
    {GroupScript<1>, LastScript, BossEntryPhaseChange, TurnTowardCentre, TransitionKind, GroupOneEntry},
    {GroupScript<2>, nullptr, BossEntryPhaseChange, TurnAwayFromCentre, TransitionKind, 0},
    {GroupScript<3>, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},
    {GroupScript<4>, nullptr, BossEntryPhaseChange, TurnTowardCentre, TransitionKind, 0},
    {GroupScript<5>, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},
};

const BossFrame TestFrame = {StartGroup, TestGroups, TestJumps, 4, {BossNeverTakesOff, 0, 0, 0.035f, 2.0f},
                             BossGroundDamping, 1, nullptr};

void TestAct(EnemyRecord& boss)
{
    RunBossAct(boss, TestFrame);
}

void TestAttack(EnemyRecord& boss)
{
    RunPhaseChangeAttack(boss, TestFrame, 0, 1);
}

struct BossFrameTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(0);
        UseBossSteps(TestAct, TestAttack);
        Player.LIFE = 9999;   // the boss's rows are entered only while the player lives
        // It enters row 0 and drops from its place onto the arena's floor.
        RunFight(BossSettles);
        ASSERT_EQ(Boss().airborne, 0);
        PlacePlayer(300, Boss().E_Y);
        Scripts = {};
        StartLog();
    }
    // The boss as the framework leaves it when a row's life ran out: the next group, no row
    // running, standing (or in the air) with its clock at t.
    static EnemyRecord& BetweenRows(int group, uint8_t state, int32_t t)
    {
        EnemyRecord& boss = Boss();
        PhaseSlot().active = 0;
        PhaseSlot().declarationCountdown = 0;
        GlobalHitStop = 0;
        boss.phaseGroup = (uint8_t)group;
        boss.E_LIFE = 0;
        boss.state = state;
        boss.E_TIME = t;
        return boss;
    }
    // Frames until the boss crouches for its transition jump, or 0 when it does not within limit.
    int FramesToJump(int limit)
    {
        for (int f = 1; f <= limit; f++) {
            RunFight(1);
            if (Boss().state == EnemyStateAir && Boss().param == TransitionKind) return f;
        }
        return 0;
    }
};

// The whole fight of the test boss: each row's life used up by a hit, the next row entered by its
// group's path, group 1 choosing its row by the perfect phases.
TEST_F(BossFrameTest, RowsFollowEachOtherByTheirGroupsPaths)
{
    struct Case {
        int perfect;
        int groupOneRow;
    } cases[] = {{1, 4}, {2, 5}};
    for (const Case& c : cases) {
        EnterBossArena(0);
        UseBossSteps(TestAct, TestAttack);
        // The stage's own boss began its row 0 as the arena opened; the test boss begins it anew.
        PhaseSlot().active = 0;
        StartLog();
        Scripts = {};
        RunFight(BossSettles);
        ASSERT_EQ(log.Values(log.rows), std::vector<int>{0}) << "the battle clock enters row 0";
        ASSERT_EQ(log.rows[0].frame, 1) << "at once";
        for (int row = 1; row <= 3; row++) {
            EndRunningRow();
            RunFight(800);
        }
        EndRunningRow();
        PerfectPhaseCount = c.perfect;   // after the row's own grade
        RunFight(800);
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1, 2, 3, c.groupOneRow})) << c.perfect;
        EXPECT_EQ(log.Values(log.attacks), (std::vector<int>{0, 0, GroupOneEntry})) << "direct entry into row 2";
        EXPECT_EQ(Scripts.runs[1] > 0, c.groupOneRow == 4);
        EXPECT_EQ(Scripts.lastRuns > 0, c.groupOneRow == 5);
        EXPECT_EQ(Scripts.declarationRuns, 0);
        EXPECT_EQ(FightLog::FirstFrame(log.sounds, SoundJump) > 0, true) << "the transition jumps take off";
    }
}

// The transition jump starts only on a standing tick with E_TIME 1; a boss that misses it makes
// no jump and starts attack 0 on its first standing tick from 65 on.
TEST_F(BossFrameTest, TheTransitionJumpNeedsAStandingFirstTick)
{
    struct Case {
        const char* name;
        uint8_t state;
        int32_t time;
        int jumpFrame;   // 0: no jump
    } cases[] = {
        {"standing from the recovery", EnemyStateGround, 0, 2},   // its clock reads 1 on the second step
        {"standing past its first tick", EnemyStateGround, 2, 0},
        {"in the air on its first tick", EnemyStateAir, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = BetweenRows(4, c.state, c.time);
        boss.param = HoverKind;
        boss.airborne = c.state == EnemyStateAir;
        log = {};
        frameNumber = 0;
        EXPECT_EQ(FramesToJump(3), c.jumpFrame) << c.name;
        if (c.state == EnemyStateAir) {
            RunFight(10);
            EXPECT_TRUE(log.attacks.empty()) << c.name << ": no attack while in the air";
            boss.state = EnemyStateGround;
            boss.airborne = 0;
        }
        RunFight(120);
        ASSERT_FALSE(log.attacks.empty()) << c.name;
        EXPECT_EQ(log.attacks[0].value, 0) << c.name;
        EXPECT_EQ(log.rows.size(), 1u) << c.name << ": attack 0 enters row 1";
    }
}

// Attack 0 waits for the 65th tick after the take-off, then comes on the first ground tick.
TEST_F(BossFrameTest, AttackZeroComesOnTheFirstGroundTickFrom65)
{
    struct Case {
        int32_t landAt;   // the boss's clock when it touches the ground
        int32_t attackAt; // the clock of the tick that starts attack 0
    } cases[] = {{40, 65}, {90, 90}};
    for (const Case& c : cases) {
        EnemyRecord& boss = BetweenRows(4, EnemyStateAir, c.landAt - 1);
        boss.airborne = 1;
        boss.param = HoverKind;
        log = {};
        int32_t attackedAt = -1;
        RunFight(1);
        boss.state = EnemyStateGround;
        boss.airborne = 0;
        // The step acts on the clock as it stands; the tick counts it up after the step.
        for (int f = 0; f < 100 && attackedAt < 0; f++) {
            int32_t t = boss.E_TIME;
            RunFight(1);
            if (!log.attacks.empty()) attackedAt = t;
        }
        EXPECT_EQ(attackedAt, c.attackAt) << c.landAt;
    }
}

// The declaration holds the script: the boss flashes, the loop clock stays 0, and the loop's
// first tick comes right after it.
TEST_F(BossFrameTest, TheDeclarationHoldsTheScriptAndTheLoopStartsAfterIt)
{
    EnemyRecord& boss = BetweenRows(4, EnemyStateGround, 0);
    EnterBoss(boss, 1);
    ASSERT_GT(PhaseSlot().declarationCountdown, 0);
    int loopStartsBefore = Scripts.loopStarts;
    int held = 0;
    int flashed = 0;
    while (held < 400) {
        // The enemies stand still through the declaration's hit stop; on the frames they step,
        // the step sets the flash to 2 and the tick after it counts it down once.
        bool stepped = GlobalHitStop == 0;
        RunFight(1);
        held++;
        if (PhaseSlot().declarationCountdown == 0) break;
        ASSERT_EQ(BossLoopTime(), 0) << held;
        ASSERT_EQ(Scripts.runs[4], 0) << held;
        if (stepped) {
            ASSERT_EQ(boss.guardFlash, 1) << held;
            flashed++;
        }
    }
    EXPECT_GT(flashed, 0);
    EXPECT_EQ(Scripts.loopStarts, loopStartsBefore);
    RunFight(2);
    EXPECT_EQ(Scripts.loopStarts, loopStartsBefore + 1);
}

// A loop whose first tick finds the boss recovering from a landing starts again.
TEST_F(BossFrameTest, ALandingRecoveryRestartsTheLoop)
{
    EnemyRecord& boss = BetweenRows(3, EnemyStateGround, 0);
    RunFight(1);
    ASSERT_TRUE(PhaseSlot().active);
    BossLoopTime() = 0;
    boss.landingTimer = 3;
    RunFight(2);
    EXPECT_EQ(Scripts.loopStarts, 0);
    EXPECT_LE(BossLoopTime(), 1) << "the loop clock went back";
    RunFight(6);
    EXPECT_EQ(Scripts.loopStarts, 1) << "once the recovery is over";
}

// Four frames of slow motion move, damp and pull the boss as one frame at normal speed does,
// and a test of an exact tick acts once in them.
TEST_F(BossFrameTest, FourSlowFramesMatchOneNormalFrame)
{
    struct Case {
        const char* name;
        uint8_t state;
        uint8_t airborne;
        int16_t kind;
        float dx, dy;
        float EnemyRecord::*compared;
    } cases[] = {
        {"damping on the ground", EnemyStateGround, 0, 0, 2.0f, 0, &EnemyRecord::E_DX},
        {"gravity in the air", EnemyStateAir, 1, FallingKind, 0, -1.0f, &EnemyRecord::E_DY},
        {"gravity up to the cap", EnemyStateAir, 1, FallingKind, 0, 1.45f, &EnemyRecord::E_DY},
        {"motion of a walk", EnemyStateMove, 0, 0, 1.5f, 0, &EnemyRecord::E_X},
    };
    for (const Case& c : cases) {
        EnemyRecord after[2];
        for (int slow = 0; slow < 2; slow++) {
            EnemyRecord& boss = BetweenRows(3, c.state, 5);
            EnterBoss(boss, 2);   // a plain row: no declaration
            boss.E_X = 600;
            boss.E_Y = c.airborne ? 120 : boss.E_Y;
            boss.airborne = c.airborne;
            boss.param = c.kind;
            boss.E_DX = c.dx;
            boss.E_DY = c.dy;
            SlowMotion = slow ? 400 : 0;
            SlowMotionPhase = 0;
            RunFight(slow ? 4 : 1);
            after[slow] = boss;
            SlowMotion = SlowMotionPhase = 0;
        }
        EXPECT_NEAR(after[1].*c.compared, after[0].*c.compared, 1e-4) << c.name;
        EXPECT_EQ(after[1].E_TIME, after[0].E_TIME) << c.name << ": one tick either way";
        EXPECT_LE(after[1].E_DY, FallingCap) << c.name;
    }
}

TEST_F(BossFrameTest, AnExactTickActsOnceInFourSlowFrames)
{
    EnemyRecord& boss = BetweenRows(3, EnemyStateGround, 0);
    RunFight(1);
    BossLoopTime() = 0;
    boss.landingTimer = 0;
    SlowMotion = 400;
    RunFight(8);
    SlowMotion = SlowMotionPhase = 0;
    EXPECT_EQ(Scripts.loopStarts, 1);
    EXPECT_EQ(BossLoopTime(), 2);
}

// An arena from a map without ground under the boss, and narrower than the boss's box: it falls at
// its kind's cap and nothing reads or writes out of bounds (the sanitizers watch the run).
TEST_F(BossFrameTest, AnArenaWithoutGroundOrWidthRunsInBounds)
{
    CurrentArea()->lineCount = 0;
    TerrainLineCount = 0;
    MapWidth = 16;
    EnemyRecord& boss = BetweenRows(3, EnemyStateAir, 0);
    boss.airborne = 1;
    boss.param = 0;
    RunFight(120);
    EXPECT_EQ(boss.E_DY, 2.0f) << "the common fall's cap";
    EXPECT_GT(boss.E_Y, 1000.0f);
}

// What a script fires and says reaches the fight's log: the shot by the action it was fired as
// if from, the line by its talk block.
TEST_F(BossFrameTest, ShotsAndTalkLinesOfTheScriptsAreLogged)
{
    Scripts.firesAndTalks = true;
    BetweenRows(3, EnemyStateGround, 0);
    RunFight(12);
    EXPECT_EQ(log.Values(log.rows), std::vector<int>{2});
    EXPECT_EQ(log.shotsByKind[ScriptShotAction], 1);
    EXPECT_EQ(log.Values(log.talks), std::vector<int>{ScriptTalkBlock});
    // The gauge slots count the loop clock before the enemies step: tick 5 is five frames on.
    EXPECT_EQ(log.talks[0].frame, log.rows[0].frame + 5);
}

}  // namespace
