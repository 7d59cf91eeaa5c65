// A strike on the marked enemy starts its type's special state: the mark test, the kinds'
// durations and rules, the whirlwind's start and the start's hit-stop, flash and sound.
#include "tests/player/special_state_fixture.h"

namespace {
// Adds nothing to the shared fixture. The table-driven tests below call SetUp again for each case,
// so every case starts from cleared state, counters and hit-stop.
struct SpecialStateStartTest : SpecialStateTest {};
}   // namespace

// Each case differs from the first row in one thing. Only stage 0 area 0, an expired mark, a mark
// on another enemy or a spent mark refuse the start. A refused start leaves the mark's used flag
// as given, sets no hit-stop and plays no weather sound.
TEST_F(SpecialStateStartTest, StartsOnlyOnAnUnusedMarkOfTheStruckEnemyOutsideTheLesson)
{
    struct Case {
        const char* name;
        int stage, area;
        int markTime, markedEnemy, markUsed;
        bool starts;
    };
    const Case cases[] = {
        {"a fresh mark on the struck enemy", 1, 0, 120, 5, 0, true},
        {"stage 0, area 1", 0, 1, 120, 5, 0, true},
        {"stage 0, area 0 is the lesson", 0, 0, 120, 5, 0, false},
        {"stage 2, area 0", 2, 0, 120, 5, 0, true},
        {"the mark has run out", 1, 0, 0, 5, 0, false},
        {"another enemy is marked", 1, 0, 120, 6, 0, false},
        {"the mark is used", 1, 0, 120, 5, 1, false},
    };
    for (const Case& c : cases) {
        // Runs before each case so the start counter, hit-stop and sound flags of the previous
        // case do not carry over.
        SetUp();
        StageNumber = c.stage;
        AreaNumber = c.area;
        // Marked gives enemy 5 a fresh mark; the three lines after it replace that mark with the
        // case's values.
        EnemyRecord& e = Marked(5);
        Player.markTime = (int16_t)c.markTime;
        Player.markedEnemy = (int16_t)c.markedEnemy;
        Player.markUsed = (uint8_t)c.markUsed;
        // The kind is held fixed, so only the stage, the area and the mark decide whether the
        // state starts.
        StartSpecialState(e, SpecialKindRedFuzzball);
        EXPECT_EQ(SpecialState.active, c.starts ? 1 : 0) << c.name;
        EXPECT_EQ(SpecialStateStarts, c.starts ? 1 : 0) << c.name;
        // A start leaves the global hit-stop at 24; the scene test sees 23 after one frame has
        // counted it down.
        EXPECT_EQ(GlobalHitStop, c.starts ? 24 : 0) << c.name;
        EXPECT_EQ(Player.markUsed, c.starts ? 1 : c.markUsed) << c.name;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundWeather] != 0, c.starts) << c.name;
    }
}

// Most kinds run 600 ticks with a water change of 32. Kind 6 doubles to 1200 on stage 4, kinds 11,
// 12 and 13 run 960, 120 and 150, and kind 22 on stage 6 runs 9999. Kinds 0 to 3 take their own
// water changes of 48, 64, 16 and 0.
TEST_F(SpecialStateStartTest, EachKindTakesItsDurationAndStageRules)
{
    struct Case {
        int kind, stage;
        int duration, stopWaves, quickFire, slowEnemies, waterChange;
    };
    const Case cases[] = {
        {0, 1, 600, 1, 0, 0, 48},   {1, 1, 600, 1, 0, 0, 64},   {2, 1, 600, 0, 0, 0, 16},
        {3, 1, 600, 0, 0, 0, 0},    {4, 1, 600, 0, 0, 0, 32},   {5, 1, 600, 0, 0, 0, 32},
        {6, 1, 600, 0, 0, 0, 32},   {6, 4, 1200, 0, 0, 0, 32},  {7, 1, 600, 0, 1, 0, 32},
        {8, 1, 600, 0, 1, 0, 32},   {9, 1, 600, 0, 0, 1, 32},   {10, 1, 600, 1, 0, 1, 32},
        {11, 1, 960, 1, 0, 0, 32},  {12, 1, 120, 0, 0, 0, 32},  {13, 1, 150, 0, 0, 0, 32},
        {14, 1, 600, 0, 0, 0, 32},  {15, 1, 600, 0, 0, 0, 32},  {16, 1, 600, 0, 0, 0, 32},
        {17, 1, 600, 0, 0, 0, 32},  {18, 1, 600, 0, 0, 0, 32},  {19, 1, 600, 0, 0, 0, 32},
        {20, 1, 600, 0, 0, 0, 32},  {21, 1, 600, 0, 0, 0, 32},  {22, 6, 9999, 0, 0, 0, 32},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        // A state already running with every flag set is replaced outright.
        SpecialState = {1, 7, 300, 600, 400, 9, 1, 1, 1, 1, 1, 64};
        // Set to 1 so that only the red ghost's start, which clears the air dashes, shows a
        // change.
        Player.airDashCount = 1;
        EnemyRecord& e = Marked(5);
        // Replaces the running state set just above; the checks below show none of its fields
        // survive, cues and counters included.
        StartSpecialState(e, c.kind);
        const SpecialStateRecord& s = SpecialState;
        EXPECT_EQ(s.active, 1) << c.kind;
        EXPECT_EQ(s.type, c.kind);
        EXPECT_EQ(s.time, 0) << c.kind;
        EXPECT_EQ(s.frameCount, 0) << c.kind;
        EXPECT_EQ(s.sourceEnemy, 5) << c.kind;
        // Printed with the stage because kind 6 is the one whose duration depends on it.
        EXPECT_EQ(s.duration, c.duration) << c.kind << " on stage " << c.stage;
        EXPECT_EQ(s.stopWaves, c.stopWaves) << c.kind;
        EXPECT_EQ(s.quickFire, c.quickFire) << c.kind;
        EXPECT_EQ(s.slowEnemies, c.slowEnemies) << c.kind;
        EXPECT_EQ(s.gimmickCue, 0) << c.kind;
        EXPECT_EQ(s.spawnCue, 0) << c.kind;
        EXPECT_EQ(s.waterChange, c.waterChange) << c.kind;
        EXPECT_EQ(Player.airDashCount, c.kind == SpecialKindRedGhost ? 0 : 1) << c.kind;
    }
}

// Below 24 the enemy's own hit-stop is raised to 24, and above 24 it is kept. The global hit-stop
// is 24 in both cases, and one flash of 16 frames appears at the enemy in the first effect slot.
TEST_F(SpecialStateStartTest, TheStartFreezesThePlayFlashesAtTheEnemyAndPlaysTheWeather)
{
    // 10 lies below the start's 24 and 40 above it, so both sides of the raise are tried.
    for (int hitStopBefore : {10, 40}) {
        SetUp();
        EnemyRecord& e = Marked(9);
        e.hitStop = (int16_t)hitStopBefore;
        // Preset to 3 so the check below shows the counter is incremented, not set to 1.
        SpecialStateStarts = 3;
        StartSpecialState(e, SpecialKindWhiteGhost);
        EXPECT_EQ(SpecialStateStarts, 4);
        EXPECT_EQ(Player.markUsed, 1);
        EXPECT_EQ(e.hitStop, hitStopBefore < 24 ? 24 : hitStopBefore) << "raised, never lowered";
        EXPECT_EQ(GlobalHitStop, 24);
        std::vector<const EffectRecord*> flash = EffectsOf(EffectSpecialStateFlash);
        ASSERT_EQ(flash.size(), 1u);
        EXPECT_EQ(flash[0], &Effects[0]) << "the back layer";
        EXPECT_EQ(flash[0]->x, e.E_X);
        EXPECT_EQ(flash[0]->y, e.E_Y);
        EXPECT_EQ(flash[0]->life, 16);
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundWeather]);
    }
}

// A used mark turns away even another boss kind, leaving the Mip state mid-run at time 30. The
// final-battle kind with the player flying restarts from zero on every strike. Those restarts
// spend no mark, count no start and raise no hit-stop, flash or sound.
TEST_F(SpecialStateStartTest, ASecondStrikeOnTheSameMarkRestartsOnlyInTheFinalBattle)
{
    EnemyRecord& e = Marked(0, EnemyTypeBossFinal);
    StartSpecialState(e, SpecialKindBossMip);
    Steps(30);
    // Cleared together with the effects and sounds so the refused start below can be seen to add
    // none of them.
    GlobalHitStop = 0;
    ClearEffectRecords();
    ClearSoundEffectFlags();
    // Refused because the first start set markUsed to 1.
    StartSpecialState(e, SpecialKindBossRax);
    EXPECT_EQ(SpecialState.type, SpecialKindBossMip) << "the mark was used";
    EXPECT_EQ(SpecialState.time, 30);

    // The final battle keeps its mark: every strike starts the state over, quietly.
    Player.flying = 1;
    // Unspent again so the final-battle start is not refused because the Mip start used the mark.
    Player.markUsed = 0;
    StartSpecialState(e, SpecialKindFinalBattle);
    // After fifty ticks, the restart must bring time and frameCount back to 0.
    Steps(50);
    // Zeroed so the check below shows the restart itself raises no enemy hit-stop.
    e.hitStop = 0;
    StartSpecialState(e, SpecialKindFinalBattle);
    EXPECT_EQ(SpecialState.active, 1);
    EXPECT_EQ(SpecialState.time, 0);
    EXPECT_EQ(SpecialState.frameCount, 0);
    EXPECT_EQ(SpecialStateStarts, 1) << "only the first, unflown start counted";
    EXPECT_EQ(Player.markUsed, 0);
    EXPECT_EQ(e.hitStop, 0);
    EXPECT_EQ(GlobalHitStop, 0);
    EXPECT_TRUE(EffectsOf(EffectSpecialStateFlash).empty());
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundWeather]);
}

// On stage 4 the start wakes only whirlwind platforms and switches in state 1 whose link equals
// the enemy's placement index. Woken gimmicks move to state 2 with timer 0. On stage 3 nothing
// wakes, and the 9999-frame updraft appears at the enemy on both stages.
TEST_F(SpecialStateStartTest, TheWhirlwindLiftsAndWakesThePlatformsItsPlacementNames)
{
    struct Gimmick {
        int type, state, link;
        int stateAfter;
    };
    // Rows 0 and 1 match on type, state and link. Row 2 has another link, row 3 is already in
    // state 3, and row 4 is another gimmick type.
    const Gimmick gimmicks[] = {
        {GimmickWhirlwindPlatform, 1, 4, 2},
        {GimmickWhirlwindSwitch, 1, 4, 2},
        {GimmickWhirlwindPlatform, 1, 3, 1},   // another placement's
        {GimmickWhirlwindPlatform, 3, 4, 3},   // already carrying
        {GimmickLift, 1, 4, 1},
    };
    for (int stage : {4, 3}) {
        SetUp();
        StageNumber = stage;
        AreaNumber = 1;
        for (int i = 0; i < 5; i++) {
            GimmickTable[i].type = (int16_t)gimmicks[i].type;
            GimmickTable[i].state = (int16_t)gimmicks[i].state;
            GimmickTable[i].link = (int16_t)gimmicks[i].link;
            // A timer of 50 makes the reset to 0 of a woken gimmick visible.
            GimmickTable[i].timer = 50;
        }
        EnemyRecord& e = Marked(2, EnemyTypeGreenFuzzball);
        // Matches link 4 of the rows meant to wake.
        e.placementIndex = 4;
        StartSpecialState(e, SpecialKindGreenFuzzball);
        std::vector<const EffectRecord*> updraft = EffectsOf(EffectSpecialUpdraft);
        ASSERT_EQ(updraft.size(), 1u) << stage;
        EXPECT_EQ(updraft[0]->x, e.E_X);
        EXPECT_EQ(updraft[0]->y, e.E_Y);
        EXPECT_EQ(updraft[0]->life, 9999);
        for (int i = 0; i < 5; i++) {
            // stateAfter differs from state only in the first two rows, so woken picks them, and
            // only on stage 4.
            bool woken = stage == 4 && gimmicks[i].stateAfter != gimmicks[i].state;
            EXPECT_EQ(GimmickTable[i].state, woken ? 2 : gimmicks[i].state) << "stage " << stage << " gimmick " << i;
            EXPECT_EQ(GimmickTable[i].timer, woken ? 0 : 50) << "stage " << stage << " gimmick " << i;
        }
        EXPECT_EQ(OneShotLineFlags[0], stage == 4 ? 1 : 0) << "the talk line of stage 4, area 1";
        EXPECT_EQ(ScenarioPart, stage == 4 ? 5 : 0);
    }
}

// In score-attack mode the line is marked as said yet opens no window. Back in the plain mode, a
// second start finds the flag already set and opens none either.
TEST_F(SpecialStateStartTest, TheWhirlwindTalksOnceAndOnlyInTheStoryAndBossPractice)
{
    StageNumber = 4;
    AreaNumber = 1;
    ExtraMode = ExtraModeScoreAttack;
    StartSpecialState(Marked(2), SpecialKindGreenFuzzball);
    EXPECT_EQ(OneShotLineFlags[0], 1) << "the line counts as said";
    EXPECT_EQ(ScenarioPart, 0) << "but no window opens";
    ExtraMode = ExtraModeNone;
    // Marked unspends the mark again, so this start goes ahead; only the talk is held back.
    StartSpecialState(Marked(2), SpecialKindGreenFuzzball);
    EXPECT_EQ(ScenarioPart, 0) << "said once";
}

// -1 and 23 lie just outside the kinds 0 to 22 of the duration table, and 255 is the top of a
// byte. None of them starts a state, spends the mark or sets hit-stop.
TEST_F(SpecialStateStartTest, AKindOutsideTheTableStartsNothing)
{
    for (int kind : {-1, 23, 255}) {
        SetUp();
        StartSpecialState(Marked(5), kind);
        EXPECT_EQ(SpecialState.active, 0) << kind;
        EXPECT_EQ(Player.markUsed, 0) << kind;
        EXPECT_EQ(GlobalHitStop, 0) << kind;
    }
}
