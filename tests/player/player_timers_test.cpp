#include "player/update_steps.h"
#include "tests/player/player_fixture.h"

namespace {
struct PlayerTimersTest : PlayerTest {};
}   // namespace

// The aura glitters on ticks whose new count is a multiple of 3 (a flash and a rising mote: six
// numbers) and throws a spark on those of 2 mod 6 (three numbers); slowed frames in between do nothing.
TEST_F(PlayerTimersTest, AuraAndHexDrawOnTheirTicks)
{
    struct Case {
        const char* name;
        int aura, hex, gTime, phase;
        int draws;
        int auraAfter, hexAfter;
    } cases[] = {
        {"aura to 3", 4, 0, 1000, 0, 6, 3, 0},
        {"aura to 2", 3, 0, 1000, 0, 3, 2, 0},
        {"aura to 1", 2, 0, 1000, 0, 0, 1, 0},
        {"aura to 0", 1, 0, 1000, 0, 6, 0, 0},
        {"aura off the tick", 4, 0, 1000, 2, 0, 4, 0},
        {"hex flare at 5 mod 8", 0, 9, 1005, 0, 4, 0, 8},
        {"hex mote at 1 mod 8", 0, 9, 1001, 0, 6, 0, 8},
        {"hex quiet otherwise", 0, 9, 1002, 0, 0, 0, 8},
        {"hex off the tick", 0, 9, 1005, 1, 0, 0, 9},
    };
    for (const Case& c : cases) {
        Player.guardAuraTime = (uint16_t)c.aura;
        Player.hexTime = (int16_t)c.hex;
        G_TIME = c.gTime;
        SlowMotion = c.phase ? 10 : 0;
        SlowMotionPhase = c.phase;
        int64_t before = TestCountRandomDraws();
        RunGuardAura(Player);
        RunHex(Player);
        EXPECT_EQ(TestCountRandomDraws() - before, c.draws) << c.name;
        EXPECT_EQ(Player.guardAuraTime, c.auraAfter) << c.name;
        EXPECT_EQ(Player.hexTime, c.hexAfter) << c.name;
    }
}

// The slot in use is held rested-out; a change to another slot finds its own count running down.
TEST_F(PlayerTimersTest, SlotCooldownsAndTheSwitchBonusRing)
{
    Player.slot = 2;
    Player.slotCooldown[0] = 5;
    Player.slotCooldown[2] = 0;
    SlowMotionPhase = 0;
    CountDownDisplaysAndSlots(Player);
    EXPECT_EQ(Player.slotCooldown[0], 4);
    EXPECT_EQ(Player.slotCooldown[2], 960);
    // The bonus ends in a ring of eight sparks: one number for the turn, one speed each.
    Player.switchBonusTime = 2;
    EXPECT_EQ(DrawsOf(RunSwitchBonus), 0);
    EXPECT_EQ(DrawsOf(RunSwitchBonus), 9);
    EXPECT_EQ(Player.switchBonusTime, 0);
    EXPECT_EQ(DrawsOf(RunSwitchBonus), 0);
}

// A full gauge on stage 0 gives its hint once a stage, and counts as given with hints off too.
TEST_F(PlayerTimersTest, FullGaugeHintOnceOnStageZero)
{
    struct Case {
        int stage, gauge, hints;
        int pending;
    } cases[] = {{0, 4500, 1, 1}, {0, 4499, 1, 0}, {1, 4500, 1, 0}, {0, 4500, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        SkillGauge = SkillGaugeLastFrame = (uint16_t)c.gauge;
        HintsEnabled = (uint8_t)c.hints;
        Frames(1);
        EXPECT_EQ(HintPending, c.pending) << c.stage << " " << c.gauge;
        if (c.pending) {
            EXPECT_EQ(HintNumber, 18);
        }
        EXPECT_EQ(HintShownFlags[6], c.stage == 0 && c.gauge == 4500) << c.stage << " " << c.gauge;
        HintPending = 0;
        Frames(1);
        EXPECT_EQ(HintPending, 0) << "once";
    }
}

// A combo ends when its target has recovered; a lock out of the records ends it as a free record.
TEST_F(PlayerTimersTest, ComboEndsOnceTheTargetRecovers)
{
    struct Case {
        const char* name;
        int locked, enemyState, extraMode;
        bool ends;
        int lockedAfter;
    } cases[] = {
        {"knocked back", 5, EnemyStateKnockback, 0, false, 5},
        {"defeated", 5, EnemyStateDefeat, 0, false, 5},
        {"standing again", 5, EnemyStateGround, 0, true, 5},
        {"gone", 5, EnemyStateFree, 0, true, 999},
        {"a lock past the records", 500, EnemyStateGround, 0, true, 999},
        {"boss practice refills", 5, EnemyStateGround, 1, true, 5},
    };
    for (const Case& c : cases) {
        SetUp();
        LockedEnemy = (uint16_t)c.locked;
        EnemyRecords[5].state = (uint8_t)c.enemyState;
        ExtraMode = (uint8_t)c.extraMode;
        PlayerMeter = 100;
        ComboDamage = 340;
        ComboHits = 7;
        Frames(1);
        EXPECT_EQ(ComboDamage == 0, c.ends) << c.name;
        EXPECT_EQ(LockedEnemy, c.lockedAfter) << c.name;
        if (c.ends) {
            EXPECT_EQ(ComboDamageShown, 340) << c.name;
            EXPECT_EQ(ComboHitsShown, 7) << c.name;
            EXPECT_EQ(ComboResultShowTime, 128) << c.name;
        }
        if (c.extraMode == 1) {
            EXPECT_EQ(PlayerMeter, 400);
            EXPECT_EQ(SkillGauge, 4500);
        }
    }
}

// Every 2400 frames, at 200, a random situation line of kind 3, under its conditions.
TEST_F(PlayerTimersTest, PeriodicSituationLine)
{
    struct Case {
        const char* name;
        int gTime, stage, count, extraMode, scenarioPart;
        bool bossBattle;
        int bossGroup;
        int part;       // ScenarioPart after
        int draws;
    } cases[] = {
        {"due", 2600, 1, 4, 0, 0, false, 0, 5, 1},
        {"not due", 2601, 1, 4, 0, 0, false, 0, 0, 0},
        {"an empty row draws and starts nothing", 200, 1, 0, 0, 0, false, 0, 5, 1},
        {"a row count past the row is held to it", 200, 1, 400, 0, 0, false, 0, 5, 1},
        {"late stages say nothing", 200, 5, 4, 0, 0, false, 0, 0, 0},
        {"stage 2 boss before group 3", 200, 2, 4, 0, 0, true, 2, 0, 0},
        {"stage 2 boss from group 3", 200, 2, 4, 0, 0, true, 3, 5, 1},
        {"a talk runs", 200, 1, 4, 0, 1, false, 0, 1, 0},
        {"score attack", 200, 1, 4, 2, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        G_TIME = c.gTime;
        StageNumber = c.stage;
        SituationLineCount[3] = c.count;
        ExtraMode = (uint8_t)c.extraMode;
        ScenarioPart = c.scenarioPart;
        BOSS_BATTLETIME = c.bossBattle ? 10 : 0;
        EnemyRecords[0].phaseGroup = (uint8_t)c.bossGroup;
        Player.state = PlayerStateStand;
        Player.jumpf = 1;   // in the air, so that no terrain step draws
        int64_t before = TestCountRandomDraws();
        UpdatePlayer(Player);
        EXPECT_EQ(ScenarioPart, c.part) << c.name;
        EXPECT_EQ(TestCountRandomDraws() - before, c.draws) << c.name;
    }
}

// Extra modes keep the longest juggle; it ends when the locked enemy lands or is gone.
TEST_F(PlayerTimersTest, JuggleFramesEndWithTheTargetsFlight)
{
    ExtraMode = ExtraModeBossRush;
    LockedEnemy = 3;
    EnemyRecords[3].state = EnemyStateDefeat;
    EnemyRecords[3].airborne = 1;
    ExtraRunStats.juggleFrames = 1;
    ExtraRunStats.groundDamage = 50;
    Player.jumpf = 1;
    for (int i = 0; i < 10; i++) CountJuggleFrames(Player);
    EXPECT_EQ(ExtraRunStats.juggleFrames, 11);
    EXPECT_EQ(ExtraRunStats.groundDamage, 0);
    EnemyRecords[3].airborne = 0;
    CountJuggleFrames(Player);
    EXPECT_EQ(ExtraRunStats.longestJuggle, 12);
    EXPECT_EQ(ExtraRunStats.juggleFrames, 0);
    // No lock at all is read as no target, without touching a record.
    ExtraRunStats.juggleFrames = 4;
    LockedEnemy = 999;
    CountJuggleFrames(Player);
    EXPECT_EQ(ExtraRunStats.juggleFrames, 0);
    EXPECT_EQ(ExtraRunStats.longestJuggle, 12);
}

// A tap opens a 12-frame window in which the next tap is kept beside it.
TEST_F(PlayerTimersTest, DirectionTapsAndTheirWindow)
{
    GameInputRight = 1;
    RecordPlayerDirectionInput(Player);
    EXPECT_EQ(Player.commands[0], 3);
    EXPECT_EQ(Player.commandWindow, 11);
    GameInputRight = 0;
    for (int i = 0; i < 5; i++) RecordPlayerDirectionInput(Player);
    GameInputDown = 1;
    RecordPlayerDirectionInput(Player);
    EXPECT_EQ(Player.commands[0], 1);
    EXPECT_EQ(Player.commands[1], 3);
    // Without another tap the window closes, the older taps go, and the newest stays while held.
    for (int i = 0; i < 11; i++) {
        GameInputDown++;
        RecordPlayerDirectionInput(Player);
    }
    EXPECT_EQ(Player.commandWindow, 0);
    EXPECT_EQ(Player.commands[1], 0);
    EXPECT_EQ(Player.commands[0], 1);
    GameInputDown = 0;
    RecordPlayerDirectionInput(Player);
    EXPECT_EQ(Player.commands[0], 0);
}

TEST_F(PlayerTimersTest, SimultaneousDirectionPressesResolveDownUpLeftRight)
{
    enum { D = 1, L = 2, R = 4, U = 8 };
    struct Case {
        int pressed;
        int command;
    } cases[] = {
        {R, 3},     {L, 2},     {U, 4},         {D, 1},         {R | L, 2}, {R | U, 4},
        {R | D, 1}, {L | U, 4}, {L | D, 1},     {U | D, 1},     {R | L | U, 4},
        {R | L | U | D, 1},
    };
    for (const Case& c : cases) {
        memset(&Player, 0, sizeof Player);
        GameInputDown = c.pressed & D ? 1 : 0;
        GameInputLeft = c.pressed & L ? 1 : 0;
        GameInputRight = c.pressed & R ? 1 : 0;
        GameInputUp = c.pressed & U ? 1 : 0;
        RecordPlayerDirectionInput(Player);
        EXPECT_EQ(Player.commands[0], c.command) << c.pressed;
    }
    // A direction held from before is no press: only the fresh one counts.
    memset(&Player, 0, sizeof Player);
    GameInputLeft = 5;
    GameInputRight = 1;
    GameInputUp = GameInputDown = 0;
    RecordPlayerDirectionInput(Player);
    EXPECT_EQ(Player.commands[0], 3);
}
