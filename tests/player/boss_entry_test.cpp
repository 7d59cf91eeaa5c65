#include "tests/player/gauge_slot_fixture.h"

namespace {
struct BossEntryTest : GaugeSlotTest {
    static EnemyRecord& Boss() { return EnemyRecords[0]; }
};
}   // namespace

// A boss out of play, a boss without phases, a defeated player or a row outside the table enter
// nothing; the boss module enters the row again later.
TEST_F(BossEntryTest, RefusedEntryChangesNothing)
{
    struct Case {
        const char* name;
        uint8_t state;
        uint8_t phaseGroup;
        int16_t life;
        int row;
    } cases[] = {
        {"knocked back", EnemyStateKnockback, 3, 500, 1},
        {"defeated", EnemyStateDefeat, 3, 500, 1},
        {"inert", EnemyStateInert, 3, 500, 1},
        {"no phases", EnemyStateGround, 0, 500, 1},
        {"player at 0 life", EnemyStateGround, 3, 0, 1},
        {"row 12 is past the table", EnemyStateGround, 3, 500, 12},
        {"row 255", EnemyStateGround, 3, 500, 255},
        {"negative row", EnemyStateGround, 3, 500, -1},
    };
    for (int r = 0; r < BossPhaseRowCount; r++) PhaseRow(r, PhaseKindTimed, 2000, 900, 3600, 5000);
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        Boss().state = c.state;
        Boss().phaseGroup = c.phaseGroup;
        Boss().E_LIFE = 77;
        Boss().E_AMOR = 66;
        Player.LIFE = c.life;
        Player.lockOnBlocked = 1;
        PhaseGrade = 2;
        EnterBoss(Boss(), c.row);
        EXPECT_EQ(Boss().E_LIFE, 77) << c.name;
        EXPECT_EQ(Boss().E_AMOR, 66) << c.name;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].active, 0) << c.name;
        EXPECT_EQ(GlobalHitStop, 0) << c.name;
        EXPECT_EQ(Player.lockOnBlocked, 1) << c.name;
        EXPECT_EQ(PhaseGrade, 2) << c.name;
    }
}

// The row's life, and its armour with (10 - stage) x 100 more on the hard difficulty.
TEST_F(BossEntryTest, BossTakesTheRowsLifeAndArmour)
{
    struct Case {
        uint8_t difficulty;
        int stage;
        int16_t armour;
        int16_t expected;
    } cases[] = {
        {0, 2, 2500, 2500},
        {1, 2, 2500, 3300},
        {1, 0, 100, 1100},
        {1, 6, 0, 400},
    };
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StageNumber = c.stage;
        PhaseRow(4, PhaseKindPlain, 1800, c.armour, 0, 0);
        EnterBoss(Boss(), 4);
        EXPECT_EQ(Boss().E_LIFE, 1800);
        EXPECT_EQ(Boss().lifeMax, 1800);
        EXPECT_EQ(Boss().E_AMOR, c.expected) << (int)c.difficulty << " " << c.stage;
        EXPECT_EQ(Boss().amorMax, c.expected) << (int)c.difficulty << " " << c.stage;
    }
}

// Slot 2 takes the row: its clocks from 0, its time limit, and the bars less the row's cost.
TEST_F(BossEntryTest, PhaseSlotTakesTheRow)
{
    struct Case {
        uint8_t bars;
        uint8_t cost;
        uint8_t barsAfter;
    } cases[] = {
        {5, 2, 3},
        {1, 3, 0},   // not below 0
        {8, 0, 8},
    };
    for (const Case& c : cases) {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot = {};
        slot.bars = c.bars;
        slot.BOSS_LOOPTIME = slot.phaseFrames = 99;
        PhaseRow(5, PhaseKindTimed, 1000, 0, 2400, 12000, c.cost);
        EnterBoss(Boss(), 5);
        EXPECT_EQ(slot.active, 1);
        EXPECT_EQ(slot.row, 5);
        EXPECT_EQ(slot.timeLeft, 2400);
        EXPECT_EQ(slot.timeTotal, 2400);
        EXPECT_EQ(slot.BOSS_LOOPTIME, 0);
        EXPECT_EQ(slot.phaseFrames, 0);
        EXPECT_EQ(slot.bonusLeft, 12000);
        EXPECT_EQ(slot.bonusFull, 12000);
        EXPECT_EQ(slot.bars, c.barsAfter) << (int)c.bars << " - " << (int)c.cost;
        EXPECT_EQ(slot.barsMax, 8);
    }
}

// The boss rushes multiply the bonus by the difficulty (x10 normal, x20 hard), whatever the mode
// number; every bonus is capped at 9,999,999.
TEST_F(BossEntryTest, BonusByModeAndDifficultyIsCapped)
{
    struct Case {
        uint8_t mode;
        uint8_t difficulty;
        int32_t bonus;
        int32_t expected;
    } cases[] = {
        {ExtraModeNone, 0, 30000, 30000},
        {ExtraModeBossPractice, 0, 30000, 30000},
        {ExtraModeBossRush, 0, 30000, 300000},
        {ExtraModeBossRushHard, 1, 30000, 600000},
        {ExtraModeBossRush, 1, 30000, 600000},
        {ExtraModeBossRushHard, 0, 30000, 300000},
        {ExtraModeBossRushHard, 1, 1000000, 9999999},
        {ExtraModeBossRushHard, 1, 2000000000, 9999999},   // no overflow on the way
        {ExtraModeNone, 0, 20000000, 9999999},
    };
    for (const Case& c : cases) {
        ExtraMode = c.mode;
        Difficulty = c.difficulty;
        PhaseRow(1, PhaseKindTimed, 1000, 0, 3600, c.bonus);
        EnterBoss(Boss(), 1);
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].bonusLeft, c.expected) << (int)c.mode << " " << c.bonus;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].bonusFull, c.expected) << (int)c.mode << " " << c.bonus;
    }
}

// The score attack starts its 900-frame countdown with the input blocked and no phase slot or
// declaration; the lock-on block is lifted all the same.
TEST_F(BossEntryTest, ScoreAttackRunsItsCountdownInstead)
{
    ExtraMode = ExtraModeScoreAttack;
    PhaseRow(0, PhaseKindTimed, 1000, 0, 3600, 5000);
    Player.lockOnBlocked = 1;
    PhaseGrade = 2;
    PhaseHitCount = 4;
    EnterBoss(Boss(), 0);
    EXPECT_EQ(ENBU, 900);
    EXPECT_EQ(InputRoutingMode, RoutingBlocked);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].active, 0);
    EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].declarationCountdown, 0);
    EXPECT_EQ(GlobalHitStop, 0);
    EXPECT_FALSE(SoundEffectPlayedFlags[SoundSpell00]);
    EXPECT_EQ(Boss().E_LIFE, 1000);
    EXPECT_EQ(Player.lockOnBlocked, 0);
    EXPECT_EQ(PhaseGrade, 2) << "nothing further";
    EXPECT_EQ(PhaseHitCount, 4);
}

// The boss rushes keep the last row reached per difficulty, and count the boss's last phases.
TEST_F(BossEntryTest, BossRushRecordsRowsAndLastPhases)
{
    struct Case {
        uint8_t mode;
        uint8_t difficulty;
        uint8_t kind;
        int row;
        uint8_t rows[2];
        int lastPhases;
    } cases[] = {
        {ExtraModeBossRush, 0, PhaseKindTimed, 3, {3, 0}, 0},
        {ExtraModeBossRush, 0, PhaseKindLastTimed, 5, {5, 0}, 1},
        {ExtraModeBossRushHard, 1, PhaseKindLastTimed, 4, {0, 4}, 1},
        {ExtraModeBossRushHard, 1, PhaseKindPlain, 2, {0, 2}, 0},
        {ExtraModeNone, 0, PhaseKindLastTimed, 5, {0, 0}, 0},
    };
    for (const Case& c : cases) {
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        ExtraRunStats.lastRowsEntered = 0;
        ExtraMode = c.mode;
        Difficulty = c.difficulty;
        PhaseRow(c.row, c.kind, 1000, 0, 3600, 5000);
        EnterBoss(Boss(), c.row);
        EXPECT_EQ(ExtraRunRecord.rushRow[0], c.rows[0]) << (int)c.mode << " row " << c.row;
        EXPECT_EQ(ExtraRunRecord.rushRow[1], c.rows[1]) << (int)c.mode << " row " << c.row;
        EXPECT_EQ(ExtraRunStats.lastRowsEntered, c.lastPhases) << (int)c.mode << " row " << c.row;
    }
}

// A timed row opens its 142-frame declaration: the play freezes, the screen flashes and zooms
// onto the locked enemy (the player without a lock), the camera centres the boss. A plain row
// opens none. Both lift the lock-on block and clear the phase's grade and hits.
TEST_F(BossEntryTest, TimedRowOpensItsDeclaration)
{
    struct Case {
        const char* name;
        uint8_t kind;
        uint16_t locked;
        int focus;
    } cases[] = {
        {"timed, enemy 5 locked", PhaseKindTimed, 5, 1},
        {"last timed, nothing locked", PhaseKindLastTimed, 999, 0},
        {"timed, a lock past the records", PhaseKindTimed, 300, 0},
        {"plain", PhaseKindPlain, 5, -1},
    };
    for (const Case& c : cases) {
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        ResetScreenFeedback();
        LockedEnemy = c.locked;
        Player.lockOnBlocked = 1;
        PhaseGrade = 3;
        PhaseHitCount = 6;
        PhaseRow(2, c.kind, 1000, 0, 3600, 5000);
        EnterBoss(Boss(), 2);
        bool timed = c.kind != PhaseKindPlain;
        EXPECT_EQ(GaugeSlots[GaugeSlotBossPhase].declarationCountdown, timed ? 142 : 0) << c.name;
        EXPECT_EQ(ScreenFlashFrames, timed ? 12 : 0) << c.name;
        EXPECT_EQ(ScreenFlashLength, timed ? 16 : 0) << c.name;
        EXPECT_EQ(GlobalHitStop, timed ? 130 : 0) << c.name;
        EXPECT_EQ(ZoomPulseCounter, timed ? 162 : 0) << c.name;
        EXPECT_EQ(ZoomFocusMode, timed ? c.focus : 5) << c.name;
        if (c.focus == 1) {
            EXPECT_EQ(ZoomFocusEnemy, c.locked) << c.name;
        }
        EXPECT_EQ(ZoomBlurMode, timed ? 2 : 0) << c.name;
        EXPECT_EQ(ZoomBlurStrength, timed ? 142 : 0) << c.name;
        EXPECT_EQ(ZoomBlurDuration, timed ? 24 : 0) << c.name;
        EXPECT_EQ(CameraMode, timed ? CameraCentreBoss : CameraFollow) << c.name;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundSpell00] != 0, timed) << c.name;
        EXPECT_EQ(Player.lockOnBlocked, 0) << c.name;
        EXPECT_EQ(PhaseGrade, 0) << c.name;
        EXPECT_EQ(PhaseHitCount, 0) << c.name;
    }
}
