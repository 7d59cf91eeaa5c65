#include "tests/player/gauge_slot_fixture.h"

// A declared spell pays cost x 500 from the gauge, never below empty; below 500 nothing happens
// (the spell move tested the full cost, so only a gauge that changed since falls short).
TEST_F(GaugeSlotTest, SpellPaysItsCostFromTheGauge)
{
    struct Case {
        const char* name;
        uint16_t gauge;
        int spell;
        bool declared;
        uint16_t gaugeAfter;
    } cases[] = {
        {"spell 3 costs 2000 of 1600: empty, not below", 1600, 3, true, 0},
        {"spell 10 costs 3000 of 4500", 4500, 10, true, 1500},
        {"spell 0 costs exactly what is there", 1500, 0, true, 0},
        {"500 still declares", 500, 7, true, 0},
        {"below 500 nothing happens", 499, 0, false, 499},
        {"no spell 12", 4500, 12, false, 4500},
    };
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        GlobalHitStop = 0;
        SkillGauge = c.gauge;
        ActivateSpell(c.spell);
        EXPECT_EQ(SkillGauge, c.gaugeAfter) << c.name;
        EXPECT_EQ(GaugeSlots[GaugeSlotSpell].active, c.declared ? 1 : 0) << c.name;
        EXPECT_EQ(GlobalHitStop, c.declared ? 92 : 0) << c.name;
    }
}

// The declaration: slot 0 takes the spell's row and duration, the play freezes for 92 frames, the
// screen flashes and zooms onto the player with a blur.
TEST_F(GaugeSlotTest, SpellOpensItsDeclaration)
{
    GaugeSlot& slot = GaugeSlots[GaugeSlotSpell];
    slot.BOSS_LOOPTIME = 300;
    slot.phaseFrames = 300;
    SkillGauge = 4500;
    ActivateSpell(5);
    EXPECT_EQ(slot.active, 1);
    EXPECT_EQ(slot.row, 5);
    EXPECT_EQ(slot.timeLeft, 128);
    EXPECT_EQ(slot.timeTotal, 128);
    EXPECT_EQ(slot.BOSS_LOOPTIME, 0);
    EXPECT_EQ(slot.phaseFrames, 0);
    EXPECT_EQ(slot.declarationCountdown, 92);
    EXPECT_EQ(ScreenFlashFrames, 4);
    EXPECT_EQ(ScreenFlashLength, 6);
    EXPECT_EQ(Player.zoomTime, 1);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundSpell00]);
    EXPECT_EQ(ZoomPulseCounter, 112);
    EXPECT_EQ(ZoomFocusMode, 0);
    EXPECT_EQ(ZoomBlurMode, 1);
    EXPECT_EQ(ZoomBlurStrength, 48);
    EXPECT_EQ(ZoomBlurDuration, 24);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].active, 0) << "slot 2 is the boss's";
}

// The score attack counts changes of spell; the boss rushes count every spell; the story and the
// practice count nothing.
TEST_F(GaugeSlotTest, ExtraModesCountSpells)
{
    struct Case {
        uint8_t mode;
        int switches;
        int activated;
    } cases[] = {
        {ExtraModeNone, 0, 0},
        {ExtraModeBossPractice, 0, 0},
        {ExtraModeScoreAttack, 3, 0},   // 3, 3 (same), 5, 3
        {ExtraModeBossRush, 0, 4},
        {ExtraModeBossRushHard, 0, 4},
    };
    for (const Case& c : cases) {
        memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
        ExtraRunStats.lastSpell = 255;
        ExtraMode = c.mode;
        for (int spell : {3, 3, 5, 3}) {
            SkillGauge = 4500;
            ActivateSpell(spell);
        }
        EXPECT_EQ(ExtraRunStats.spellSwitches, c.switches) << (int)c.mode;
        EXPECT_EQ(ExtraRunStats.spellsActivated, c.activated) << (int)c.mode;
        EXPECT_EQ(ExtraRunStats.lastSpell, c.mode == ExtraModeScoreAttack ? 3 : 255) << (int)c.mode;
    }
}

// The declaration counts down on ticks only, also while the hit-stop freezes the play; once it
// ends, BOSS_LOOPTIME and phaseFrames start from 0 and count ticks.
TEST_F(GaugeSlotTest, DeclarationCountsTicksThenTheSlotClockRuns)
{
    Player.state = PlayerStateAttack;
    SkillGauge = 4500;
    ActivateSpell(0);
    GaugeSlot& slot = GaugeSlots[GaugeSlotSpell];
    slot.BOSS_LOOPTIME = slot.phaseFrames = 50;   // a clock left over must not count during the declaration
    for (int frame = 0; frame < 8; frame++) {
        SlowMotion = 8 - frame;
        SlowMotionPhase = frame % 4;
        UpdateGaugeSlots();
    }
    SlowMotion = SlowMotionPhase = 0;
    EXPECT_EQ(slot.declarationCountdown, 90) << "two ticks in eight slowed frames";
    EXPECT_EQ(slot.BOSS_LOOPTIME, 50);
    SlotFrames(89);
    EXPECT_EQ(slot.declarationCountdown, 1);
    SlotFrames(1);
    EXPECT_EQ(slot.declarationCountdown, 0);
    EXPECT_EQ(slot.BOSS_LOOPTIME, 0);
    EXPECT_EQ(slot.phaseFrames, 0);
    SlotFrames(10);
    EXPECT_EQ(slot.BOSS_LOOPTIME, 10);
    EXPECT_EQ(slot.phaseFrames, 10);
    SlowMotion = 4;
    SlowMotionPhase = 2;
    UpdateGaugeSlots();
    EXPECT_EQ(slot.phaseFrames, 10) << "not on a slowed frame between ticks";
    SlowMotion = SlowMotionPhase = 0;
    EXPECT_EQ(slot.timeLeft, 128) << "a spell's time stays its duration";
}

// A spell keeps the player untouchable while it attacks (on the ground or in the air) and ends on
// the first frame in any other state, with a flash and a grace of at least 44 frames from enemy
// shots, unless a longer one of 48 or more runs.
TEST_F(GaugeSlotTest, SpellEndsWhenThePlayerStopsAttacking)
{
    struct Case {
        uint8_t state;
        int32_t grace;
        bool ends;
        int32_t graceAfter;
    } cases[] = {
        {PlayerStateAttack, 0, false, 0},
        {PlayerStateAirAttack, 0, false, 0},
        {PlayerStateStand, 0, true, 44},
        {PlayerStateHurt, 47, true, 44},
        {PlayerStateAir, 48, true, 48},
        {PlayerStateDash, 120, true, 120},
    };
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        ScreenFlashFrames = ScreenFlashLength = 0;
        GaugeSlots[GaugeSlotSpell].active = 1;
        GaugeSlots[GaugeSlotSpell].declarationCountdown = 0;
        Player.state = c.state;
        Player.muteki = 0;
        RecoveryGraceTime = c.grace;
        UpdateGaugeSlots();
        EXPECT_EQ(Player.muteki, 2) << (int)c.state;
        EXPECT_EQ(GaugeSlots[GaugeSlotSpell].active, c.ends ? 0 : 1) << (int)c.state;
        EXPECT_EQ(ScreenFlashFrames, c.ends ? 10 : 0) << (int)c.state;
        EXPECT_EQ(ScreenFlashLength, c.ends ? 12 : 0) << (int)c.state;
        EXPECT_EQ(RecoveryGraceTime, c.graceAfter) << (int)c.state;
    }
    Player.muteki = 0;
    UpdateGaugeSlots();
    EXPECT_EQ(Player.muteki, 0) << "an ended slot keeps nothing";
}

// Slot 2 stands still while the boss is frozen by a hit, and after its declaration while the
// world is frozen; during its declaration the world's hit-stop does not stop it.
TEST_F(GaugeSlotTest, PhaseSlotHoldsWhileTheBossOrTheWorldIsFrozen)
{
    PhaseRow(1, PhaseKindTimed, 1000, 0, 3600, 7000);
    struct Case {
        const char* name;
        int16_t bossHitStop;
        int32_t hitStop;
        uint16_t countdown;
        bool runs;
    } cases[] = {
        {"running", 0, 0, 0, true},
        {"boss frozen by a hit", 3, 0, 0, false},
        {"boss frozen during the declaration", 3, 0, 40, false},
        {"world frozen after the declaration", 0, 5, 0, false},
        {"world frozen during the declaration", 0, 5, 40, true},
    };
    for (const Case& c : cases) {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot = {};
        slot.active = 1;
        slot.row = 1;
        slot.timeLeft = slot.timeTotal = 3600;
        slot.bonusLeft = slot.bonusFull = 7000;
        slot.declarationCountdown = c.countdown;
        slot.BOSS_LOOPTIME = 10;
        EnemyRecords[0].hitStop = c.bossHitStop;
        GlobalHitStop = c.hitStop;
        UpdateGaugeSlots();
        EXPECT_EQ(slot.timeLeft, c.runs ? 3599 : 3600) << c.name;
        EXPECT_EQ(slot.declarationCountdown, c.countdown > 0 && c.runs ? c.countdown - 1 : c.countdown) << c.name;
        EXPECT_EQ(slot.BOSS_LOOPTIME, c.runs && c.countdown == 0 ? 11 : 10) << c.name;
    }
}

// A timed row of 3600 frames and bonus 7000: half the time leaves half the bonus; at 0 the bonus
// is gone and the phase goes on, its loop clock still running.
TEST_F(GaugeSlotTest, TimedPhaseShrinksItsBonusWithItsTime)
{
    PhaseRow(2, PhaseKindTimed, 1000, 0, 3600, 7000);
    EnterBoss(EnemyRecords[0], 2);
    GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    SlotFrames(1800);
    EXPECT_EQ(slot.timeLeft, 1800);
    EXPECT_EQ(slot.bonusLeft, 3500);
    EXPECT_EQ(slot.declarationCountdown, 0);
    SlotFrames(1800);
    EXPECT_EQ(slot.timeLeft, 0);
    EXPECT_EQ(slot.bonusLeft, 0);
    SlotFrames(20);
    EXPECT_EQ(slot.timeLeft, 0) << "held at 0";
    EXPECT_EQ(slot.active, 1) << "the phase goes on";
    EXPECT_EQ(slot.phaseFrames, 3600 - 142 + 20);
    EXPECT_EQ(slot.bonusFull, 7000);
}

// The declaration's end hands the camera back when it still centres the boss.
TEST_F(GaugeSlotTest, DeclarationEndReleasesTheBossCamera)
{
    for (uint16_t mode : {CameraCentreBoss, CameraHold}) {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot = {};
        slot.active = 1;
        slot.declarationCountdown = 1;
        CameraMode = mode;
        UpdateGaugeSlots();
        EXPECT_EQ(CameraMode, mode == CameraCentreBoss ? CameraFollow : CameraHold);
    }
}

// While the phase time is frozen the time and the bonus stand still but the phase scripts' clock
// runs; a plain row has no time to run down.
TEST_F(GaugeSlotTest, FrozenOrPlainPhaseTimeStandsStill)
{
    struct Case {
        const char* name;
        uint8_t kind;
        uint8_t freeze;
    } cases[] = {
        {"frozen timed row", PhaseKindTimed, 1},
        {"frozen last row", PhaseKindLastTimed, 1},
        {"plain row", PhaseKindPlain, 0},
    };
    for (const Case& c : cases) {
        PhaseRow(0, c.kind, 1000, 0, 600, 5000);
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot = {};
        slot.active = 1;
        slot.timeLeft = 300;
        slot.timeTotal = 600;
        slot.bonusLeft = 2500;
        slot.bonusFull = 5000;
        PhaseTimeFreeze = c.freeze;
        SlotFrames(30);
        EXPECT_EQ(slot.timeLeft, 300) << c.name;
        EXPECT_EQ(slot.bonusLeft, 2500) << c.name;
        EXPECT_EQ(slot.BOSS_LOOPTIME, 30) << c.name;
    }
}

// Rows from a damaged phase table: a timed row without a time limit wins no bonus (and divides by
// nothing), and a slot row past the table is read as no timed row.
TEST_F(GaugeSlotTest, PhaseSlotSurvivesDamagedRows)
{
    PhaseRow(3, PhaseKindTimed, 1000, 0, 0, 7000);
    EnterBoss(EnemyRecords[0], 3);
    GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    EXPECT_EQ(slot.bonusFull, 7000);
    SlotFrames(200);
    EXPECT_EQ(slot.timeLeft, 0);
    EXPECT_EQ(slot.bonusLeft, 0);
    slot = {};
    slot.active = 1;
    slot.row = 200;
    slot.timeLeft = 50;
    UpdateGaugeSlots();
    EXPECT_EQ(slot.timeLeft, 50);
    EXPECT_EQ(slot.BOSS_LOOPTIME, 1);
}
