// Whole fights of the final form in its arena (stage 6 entered as a retry into area 6, which puts
// the final form straight in record 0): row 0 once the battle clock runs and 90 ticks have passed,
// the glide to the centre that hands the music over and begins row 1, and the defeat that leads to
// the ending. The boss's own steps run through watchers that record what each step left.
#include "bosses/final/final.h"
#include "player/player_clock.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

// What the boss's steps did, read right after each step.
struct StepWatch {
    int acts, guarding, flying, armoured, flashesInDeclaration;
    int rowZeroTick;       // the E_TIME of the Act step that entered row 0, -1 before
    int fadeTick, rowOneTick, musicTick, endTick;   // the E_TIME of attack 3's steps that did each
    int rowOneEntries;
};
StepWatch Watch;

void WatchedAct(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    bool wasActive = slot.active;
    int32_t t = boss.E_TIME;
    BossFinalAct(boss);
    Watch.acts++;
    if (boss.guardFlash == -2) Watch.guarding++;
    if (boss.airborne == 1) Watch.flying++;
    if (boss.E_AMOR == boss.amorMax) Watch.armoured++;
    if (slot.active && slot.declarationCountdown > 0 && boss.guardFlash > 0) Watch.flashesInDeclaration++;
    if (!wasActive && slot.active && Watch.rowZeroTick < 0) Watch.rowZeroTick = t;
}

void WatchedAttack(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    int32_t t = boss.E_TIME;
    int fadeBefore = BgmFadeTimer, musicBefore = BgmHandle;
    bool wasActive = slot.active;
    BossFinalAttack(boss);
    if (BgmFadeTimer != fadeBefore) Watch.fadeTick = t;
    if (BgmHandle != musicBefore) Watch.musicTick = t;
    if (!wasActive && slot.active) {
        Watch.rowOneTick = t;
        Watch.rowOneEntries++;
    }
    if (boss.state != EnemyStateAttack) Watch.endTick = t;
}

constexpr int FinalStage = 6;
constexpr int RowZeroWithin = 200;
constexpr int DeclarationWithin = 400;
constexpr int GlideWithin = 1200;
// The slow motion after the row's end leaves the glide a few pixels short of the centre.
constexpr float GlideNear = 8.0f;
constexpr int EndingWithin = 1500;

struct BossFinalFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight();
    }
    void StartFight()
    {
        BossFightTest::StartFight(FinalStage, 0);
        UseBossSteps(WatchedAct, WatchedAttack);
        Watch = {};
        Watch.rowZeroTick = Watch.fadeTick = Watch.rowOneTick = Watch.musicTick = Watch.endTick = -1;
    }
    void RunUntilRowZero()
    {
        for (int f = 0; f < RowZeroWithin && !PhaseSlot().active; f++) RunFight(1);
    }
    // Row 0 used up, then frames until attack 3 has ended (or the limit).
    void EndRowZeroAndGlide()
    {
        EndRunningRow();
        for (int f = 0; f < GlideWithin && Watch.endTick < 0; f++) RunFight(1);
    }
};

TEST_F(BossFinalFightTest, TheFinalFormStandsInFlightFacingLeftInItsSecondGroup)
{
    const EnemyRecord& b = Boss();
    EXPECT_EQ(b.typeId, EnemyTypeBossFinal);
    EXPECT_EQ(b.E_X, 700.0f);
    EXPECT_EQ(b.E_Y, 300.0f);
    EXPECT_EQ(b.facing, 1);
    EXPECT_EQ(b.phaseGroup, 2);
    EXPECT_GE(BOSS_BATTLETIME, 1);
    EXPECT_TRUE(SpecialStateIs(SpecialKindFinalBattle));
}

// Row 0 begins on the first step past tick 90 of the boss's life, and through its declaration the
// boss guards and flies on every step and never flashes; armour lost between steps is back on the
// next.
TEST_F(BossFinalFightTest, RowZeroOpensAfterNinetyTicksAndTheGuardHoldsThroughTheDeclaration)
{
    RunUntilRowZero();
    ASSERT_TRUE(PhaseSlot().active);
    EXPECT_EQ(PhaseSlot().row, 0);
    EXPECT_EQ(Watch.rowZeroTick, 91);
    // The declaration's hit stop holds the boss's steps for a while.
    for (int f = 0; f < DeclarationWithin && PhaseSlot().declarationCountdown > 0; f++) {
        if (f % 10 == 0) Boss().E_AMOR = 1;
        RunFight(1);
    }
    EXPECT_EQ(PhaseSlot().declarationCountdown, 0) << "the declaration is over";
    EXPECT_GT(Watch.acts, 60);
    EXPECT_EQ(Watch.guarding, Watch.acts);
    EXPECT_EQ(Watch.flying, Watch.acts);
    EXPECT_EQ(Watch.armoured, Watch.acts);
    EXPECT_EQ(Watch.flashesInDeclaration, 0);
    EXPECT_TRUE(log.attacks.empty()) << "the hunt fights without attacks";
}

// Whatever the perfect phases, row 0's end brings attack 3 and never attack 0: the glide fades
// the stage music at its tick 120, starts the boss music and row 1 at tick 300 and ends at 361,
// the boss at the arena's centre.
TEST_F(BossFinalFightTest, RowZeroUsedUpGlidesToTheCentreHandsTheMusicOverAndEntersRowOne)
{
    for (int perfect : {0, 2}) {
        StartFight();
        RunUntilRowZero();
        ASSERT_TRUE(PhaseSlot().active);
        PerfectPhaseCount = perfect;
        EndRowZeroAndGlide();
        EXPECT_EQ(log.Values(log.attacks), std::vector<int>{FinalAttackToCentre}) << perfect;
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1})) << perfect;
        EXPECT_EQ(Watch.fadeTick, 120) << perfect;
        EXPECT_EQ(Watch.musicTick, 300) << perfect;
        EXPECT_EQ(Watch.rowOneTick, 300) << perfect;
        EXPECT_EQ(Watch.rowOneEntries, 1) << perfect;
        EXPECT_EQ(Watch.endTick, 361) << perfect;
        EXPECT_EQ(Boss().state, EnemyStateGround);
        EXPECT_NEAR(Boss().E_X, (float)MapHalfWidth, GlideNear) << perfect;
        EXPECT_NEAR(Boss().E_Y, (float)MapHeight / 2, GlideNear) << perfect;
        EXPECT_EQ(Boss().phaseGroup, 1);
    }
}

TEST_F(BossFinalFightTest, RowOneUsedUpDefeatsTheBossAndTheStageEndsInTheEnding)
{
    RunUntilRowZero();
    EndRowZeroAndGlide();
    ASSERT_EQ(PhaseSlot().row, 1);
    EndRunningRow();
    bool freed = false;
    for (int f = 0; f < EndingWithin && SceneNumber != SceneEnding; f++) {
        RunFight(1);
        if (!freed && Boss().state == EnemyStateFree) {
            freed = true;
            EXPECT_EQ(Boss().phaseGroup, 0);
            EXPECT_GE(BossDefeatTimer, 1) << "the defeat sequence starts as the record is freed";
        }
    }
    EXPECT_TRUE(freed);
    EXPECT_EQ(SceneNumber, SceneEnding);
}

}  // namespace
