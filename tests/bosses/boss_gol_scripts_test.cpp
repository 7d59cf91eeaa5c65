// The stage-2 boss's phase scripts and attacks run on single ticks in its arena: the choice of rows
// 0 and 2, the summon count, the variants of row 1, the flights, the dive, the Ufo spell and the
// huge form's hurt boxes.
#include <algorithm>
#include <cmath>
#include "bosses/gol/gol.h"
#include "core/run_state.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr float BossY = 300.0f;

struct BossGolScriptTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
        SlowMotion = 0;
        GlobalHitStop = 0;
        ResetBoss();
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    static void ResetBoss()
    {
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.landingTimer = 0;
        boss.E_X = (float)MapHalfWidth;
        boss.E_Y = BossY;
        boss.E_DX = boss.E_DY = 0;
        boss.facing = 0;
        boss.param = 0;
        boss.subPattern = 0;
        boss.hitStop = 0;
        Player.state = PlayerStateStand;
    }
    // One step of the running attack as the framework takes it: the attack's step, then its clock.
    static void AttackTick()
    {
        BossGolAttack(Boss());
        Boss().E_TIME++;
    }
    static int CountLive(uint8_t kind)
    {
        int n = 0;
        for (int i = EnemyShotFirst; i < ShotCapacity; i++)
            if (ShotArray[i].active && ShotArray[i].kind == kind && ShotArray[i].shooterType == EnemyTypeBossGol) n++;
        return n;
    }
    static int CountUfos()
    {
        int n = 0;
        for (int i = 1; i < EnemyRecordCount; i++)
            if (EnemyRecords[i].state != EnemyStateFree && EnemyRecords[i].typeId == EnemyTypeUfo) n++;
        return n;
    }
};

// Rows 0 and 2 choose on the loop's first tick from the player's place and the summons alive; a
// stored 9 crosses without a choice, and row 2 keeps a stored talk pose while summons live.
TEST_F(BossGolScriptTest, RowsZeroAndTwoChooseTheirPattern)
{
    struct Case {
        const char* name;
        bool rowTwo;
        float dx, dy;
        uint8_t playerState;
        int16_t summons;
        int stored;
        int pattern;
    } cases[] = {
        {"far, none alive", false, 500, 0, PlayerStateStand, 0, 0, 0},
        {"far, summons alive", false, 500, 0, PlayerStateStand, 2, 0, 1},
        {"middle and high", false, 200, -150, PlayerStateStand, 2, 0, 1},
        {"near, none alive", false, 60, 0, PlayerStateStand, 0, 0, 2},
        {"near below", false, 60, 150, PlayerStateStand, 2, 0, 4},
        {"near below attacking", false, 60, 150, PlayerStateAttack, 2, 0, 4},
        {"near attacking in front", false, 60, 0, PlayerStateAttack, 2, 0, 5},
        {"near attacking behind", false, -60, 0, PlayerStateAttack, 2, 0, 5},
        {"near level", false, 60, 0, PlayerStateStand, 2, 0, 3},
        {"near above", false, 60, -150, PlayerStateStand, 2, 0, 3},
        {"stored 9", false, 500, 0, PlayerStateStand, 0, 9, 3},
        {"row 2 near attacking", true, 60, 0, PlayerStateAttack, 2, 0, 5},
        {"row 2 stored 9", true, 60, 150, PlayerStateStand, 2, 9, 3},
        {"row 2 talk pose kept", true, 500, 0, PlayerStateStand, 2, 6, 6},
        {"row 2 talk pose, none alive", true, 500, 0, PlayerStateStand, 0, 6, 0},
        {"row 0 does not keep a talk pose", false, 500, 0, PlayerStateStand, 2, 6, 1},
    };
    for (const Case& c : cases) {
        ResetBoss();
        EnemyRecord& boss = Boss();
        boss.param = c.summons;
        boss.facing = 1;
        int& stored = c.rowTwo ? BossGolGroup3Pattern : BossGolGroup5Pattern;
        stored = c.stored;
        PlacePlayer(boss.E_X + c.dx, boss.E_Y + c.dy);
        Player.state = c.playerState;
        ScriptTick(c.rowTwo ? BossGolActGroup3 : BossGolActGroup5, 1);
        EXPECT_EQ(stored, c.pattern) << c.name;
        bool chose = c.stored != 9 && !(c.rowTwo && c.stored == 6 && c.summons > 0);
        if (chose) {
            EXPECT_EQ(boss.facing, c.dx > 0 ? 0 : 1) << c.name << ": turned to the player";
        }
    }
}

// What each pattern starts on its ticks: the attack, and what the script leaves in the loop time.
TEST_F(BossGolScriptTest, PatternsStartTheirAttacksOnTheirTicks)
{
    struct Case {
        const char* name;
        bool rowTwo;
        int pattern;
        int16_t summons;
        int loopTime;
        int attack;         // -1: none starts
        int loopAfter;      // -1: not checked
        int storedAfter;    // -1: unchanged
    } cases[] = {
        {"fire from the spot at 24", false, 0, 0, 24, GolAttackHomingOrbs, 24, -1},
        {"fire from the spot at 25", false, 0, 0, 25, GolAttackHomingOrbs, 25, -1},
        {"not before", false, 0, 0, 23, -1, 23, -1},
        {"past it the loop restarts", false, 0, 0, 26, -1, 0, -1},
        {"hop ends in the fans", false, 1, 2, 144, GolAttackFans, 144, -1},
        {"cross, none alive: orbs", false, 2, 0, 90, GolAttackHomingOrbs, 90, -1},
        {"cross, summons alive: fans", false, 3, 2, 90, GolAttackFans, 90, -1},
        {"dive at once", false, 4, 2, 13, GolAttackDive, 144, -1},
        {"dive too late", false, 4, 2, 14, -1, 0, -1},
        {"lunge", false, 5, 2, 5, GolAttackLunge, 5, -1},
        {"after the lunge: cross", false, 5, 2, 14, -1, 0, 9},
        {"row 2 dash to the centre", true, 5, 2, 5, GolAttackFlight, 5, -1},
        {"after the dash: talk pose", true, 5, 2, 14, -1, 0, 6},
        {"talk pose", true, 6, 2, 5, GolAttackTalkPose, 5, -1},
        {"after the talk pose: cross", true, 6, 2, 14, -1, 0, 9},
    };
    for (const Case& c : cases) {
        ResetBoss();
        EnemyRecord& boss = Boss();
        boss.param = c.summons;
        boss.subPattern = 1;
        int& stored = c.rowTwo ? BossGolGroup3Pattern : BossGolGroup5Pattern;
        stored = c.pattern;
        PlacePlayer(boss.E_X + 500, boss.E_Y);
        ScriptTick(c.rowTwo ? BossGolActGroup3 : BossGolActGroup5, c.loopTime);
        bool attacking = boss.state == EnemyStateAttack;
        EXPECT_EQ(attacking ? boss.attackNumber : -1, c.attack) << c.name;
        if (c.loopAfter >= 0) {
            EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.name;
        }
        EXPECT_EQ(stored, c.storedAfter >= 0 ? c.storedAfter : c.pattern) << c.name;
        if (!attacking) continue;
        // The summon count survives the attack's start; the dash takes variant 3 in place of the slot.
        EXPECT_EQ(boss.param, c.summons) << c.name;
        EXPECT_EQ(boss.subPattern, c.attack == GolAttackFlight ? GolFlightDashToCentre : 1) << c.name;
        if (c.attack == GolAttackDive) {
            EXPECT_FLOAT_EQ(boss.E_DY, -0.75f) << c.name;
        }
    }
}

// A hop goes one slot toward the player and never past the outer slots; a cross goes to the slot
// two along, over the centre.
TEST_F(BossGolScriptTest, HopsAndCrossesTakeTheirSlots)
{
    struct Case {
        int pattern;
        int16_t slot;
        float playerDx;
        int16_t target;
    } cases[] = {
        {1, 1, -500, 0}, {1, 1, 500, 2}, {1, 0, -500, 1}, {1, 3, 500, 2}, {1, 2, 500, 3},
        {3, 0, 0, 2}, {3, 1, 0, 3}, {3, 2, 0, 0}, {3, 3, 0, 1},
    };
    for (const Case& c : cases) {
        ResetBoss();
        EnemyRecord& boss = Boss();
        boss.param = 2;
        boss.subPattern = c.slot;
        PlacePlayer(boss.E_X + c.playerDx, boss.E_Y);
        // A far player with summons alive chooses the hop; a stored 9 crosses without a choice.
        BossGolGroup5Pattern = c.pattern == 3 ? 9 : 0;
        ScriptTick(BossGolActGroup5, 1);
        ASSERT_EQ(BossGolGroup5Pattern, c.pattern);
        EXPECT_EQ(boss.subPattern, c.target) << c.pattern << " from " << c.slot;
        EXPECT_EQ(boss.state, EnemyStateAir);
        float slotX = (float)MapHalfWidth - 300 + 200 * c.target;
        float slotY = c.target == 0 || c.target == 3 ? 230.0f : 300.0f;
        float glide = c.pattern == 1 ? 96.0f / 0.25f : 64.0f;
        EXPECT_FLOAT_EQ(boss.E_DX, (slotX - boss.E_X) / glide) << c.pattern << " from " << c.slot;
        EXPECT_FLOAT_EQ(boss.E_DY, (slotY - boss.E_Y) / glide) << c.pattern << " from " << c.slot;
    }
}

// Each pair of homing orbs adds two to the summon count, even with no record free for the bodies.
TEST_F(BossGolScriptTest, EveryOrbPairCountsTwoSummons)
{
    for (int capacity : {EnemyRecordCount, 1}) {
        ResetBoss();
        ClearShots();
        EnemyCapacity = (uint8_t)capacity;
        StartEnemyAttack(Boss(), GolAttackHomingOrbs);
        Boss().param = 1;
        // A body that goes lowers the count again, so the pairs are counted by the rises alone.
        int added = 0;
        for (int f = 0; f < 200 && Boss().state == EnemyStateAttack; f++) {
            int before = Boss().param;
            RunFight(1);
            if (Boss().param > before) added += Boss().param - before;
        }
        EXPECT_EQ(added, 2 + 2) << capacity;
    }
    EnemyCapacity = EnemyRecordCount;
}

// With no summon alive and the player far, row 0 fires from where it hovers at loop tick 24; the
// next loop finds summons alive and hops.
TEST_F(BossGolScriptTest, RowZeroFiresFromTheSpotThenHops)
{
    EnemyRecord& boss = Boss();
    ASSERT_EQ(PhaseSlot().row, 0);
    PlacePlayer(boss.E_X - 600, 448);
    BossLoopTime() = 0;
    int firedAt = -1;
    for (int f = 0; f < 100 && firedAt < 0; f++) {
        RunFight(1);
        if (boss.state == EnemyStateAttack) firedAt = BossLoopTime();
    }
    EXPECT_EQ(firedAt, 24);
    EXPECT_EQ(boss.attackNumber, GolAttackHomingOrbs);
    for (int f = 0; f < 300 && boss.state == EnemyStateAttack; f++) RunFight(1);
    EXPECT_GT(boss.param, 0);
    for (int f = 0; f < 100 && BossLoopTime() != 1; f++) RunFight(1);
    EXPECT_EQ(BossGolGroup5Pattern, 1) << "the hop";
    EXPECT_EQ(boss.state, EnemyStateAir);
}

// Row 1 glides to its variant's point, flies at loop tick 64 and takes the next variant only once
// the loop reaches 480, however long the flight ran.
TEST_F(BossGolScriptTest, RowOneAdvancesItsVariantAtLoopEnd)
{
    struct Case {
        int loopTime;
        int16_t variant;
        int16_t next;
        int loopAfter;
    } cases[] = {{479, 0, 0, 479}, {480, 0, 1, 0}, {480, 2, 0, 0}, {700, 1, 2, 0}};
    for (const Case& c : cases) {
        ResetBoss();
        Boss().subPattern = c.variant;
        ScriptTick(BossGolActGroup4, c.loopTime);
        EXPECT_EQ(Boss().subPattern, c.next) << c.loopTime;
        EXPECT_EQ(BossLoopTime(), c.loopAfter) << c.loopTime;
    }
    struct Glide {
        int16_t variant;
        float x, y;   // the boss on the right half: its points lie on the right
    } glides[] = {{0, -200, 200}, {1, -120, 390}, {2, -120, 380}};
    for (const Glide& g : glides) {
        ResetBoss();
        Boss().E_X = (float)MapHalfWidth + 100;
        Boss().subPattern = g.variant;
        ScriptTick(BossGolActGroup4, 1);
        EXPECT_EQ(Boss().facing, 1);
        ScriptTick(BossGolActGroup4, 2);
        EXPECT_FLOAT_EQ(Boss().E_DX, ((float)MapWidth + g.x - Boss().E_X) / 50.0f) << g.variant;
        EXPECT_FLOAT_EQ(Boss().E_DY, (g.y - Boss().E_Y) / 60.0f) << g.variant;
        ScriptTick(BossGolActGroup4, 64);
        EXPECT_EQ(Boss().attackNumber, GolAttackFlight);
        EXPECT_EQ(Boss().subPattern, g.variant);
    }
}

// The flight to the centre ends in the phase change after 300 ticks in the story, 90 in any extra
// mode, and inside row 3 in the charge after 160.
TEST_F(BossGolScriptTest, FlightToTheCentreEndsByModeAndRow)
{
    struct Case {
        uint8_t mode;
        bool rowRunning;
        int ticks;
        int attack;
    } cases[] = {
        {ExtraModeNone, false, 300, GolAttackPhaseChange},
        {ExtraModeBossRush, false, 90, GolAttackPhaseChange},
        {ExtraModeBossRushHard, false, 90, GolAttackPhaseChange},
        {ExtraModeNone, true, 160, GolAttackCharge},
    };
    for (const Case& c : cases) {
        ResetBoss();
        ExtraMode = c.mode;
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateAir;
        boss.airborne = 1;
        boss.param = GolFlightToCentre;
        boss.phaseGroup = 2;
        boss.E_LIFE = c.rowRunning ? 100 : 0;
        PhaseSlot().active = c.rowRunning ? 1 : 0;
        PhaseSlot().declarationCountdown = 0;
        int lastFlying = -1;
        for (int t = 0; t < 400 && boss.state == EnemyStateAir; t++) {
            boss.E_TIME = t;
            lastFlying = t;
            BossGolAct(boss);
        }
        EXPECT_EQ(boss.state, EnemyStateAttack) << +c.mode;
        EXPECT_EQ(boss.attackNumber, c.attack) << +c.mode;
        EXPECT_EQ(lastFlying, c.ticks + 1) << +c.mode;
    }
}

// A phase change leaves on a standing tick with E_TIME 1, heading away from the centre (kinds 9 and
// 10) or toward it (kind 11); the far-side flight takes off without the jump sound.
TEST_F(BossGolScriptTest, PhaseChangeFlightsLeaveOnTheirTick)
{
    struct Case {
        uint8_t group;
        float x;            // from the centre
        int32_t time;
        int kind;           // -1: no flight
        uint8_t facing;
        bool sound;
    } cases[] = {
        {4, -100, 1, GolFlightToFarSide, 1, false},
        {4, 100, 1, GolFlightToFarSide, 0, false},
        {4, 0, 1, GolFlightToFarSide, 1, false},
        {2, 100, 1, GolFlightToCentre, 0, true},
        {2, -100, 1, GolFlightToCentre, 1, true},
        {1, 100, 1, GolFlightToNearSide, 1, true},
        {1, -100, 1, GolFlightToNearSide, 0, true},
        {1, 0, 1, GolFlightToNearSide, 1, true},
        {4, 100, 0, -1, 0, false},
        {2, 100, 2, -1, 0, false},
    };
    for (const Case& c : cases) {
        ResetBoss();
        EnemyRecord& boss = Boss();
        boss.phaseGroup = c.group;
        boss.E_LIFE = 0;
        boss.E_X = (float)MapHalfWidth + c.x;
        boss.E_TIME = c.time;
        boss.airborne = 0;
        boss.facing = c.facing ^ 1;
        PhaseSlot().active = 0;
        ClearSoundEffectFlags();
        BossGolAct(boss);
        EXPECT_EQ(boss.state == EnemyStateAir ? boss.param : -1, c.kind) << +c.group << " at " << c.x;
        if (c.kind < 0) continue;
        EXPECT_EQ(boss.facing, c.facing) << +c.group << " at " << c.x;
        EXPECT_EQ(boss.airborne, 1);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundJump] != 0, c.sound) << +c.group;
    }
}

// The dive lands at y 390 wherever the terrain is, and on hard dives once more only while the
// row's loop is below 300.
TEST_F(BossGolScriptTest, DiveStopsAtItsHeightAndRedivesOnlyEarly)
{
    TerrainLineCount = 0;   // a pit under the whole arena
    EnemyRecord& boss = Boss();
    StartEnemyAttack(boss, GolAttackDive);
    boss.E_Y = 250;
    boss.E_DY = -0.75f;
    PlacePlayer(boss.E_X + 100, 448);
    for (int f = 0; f < 200 && boss.frame < 4; f++) AttackTick(), boss.E_Y += 4 * boss.E_DY, boss.E_X += 4 * boss.E_DX;
    EXPECT_EQ(boss.frame, 4);
    EXPECT_FLOAT_EQ(boss.E_Y, 390.0f);
    EXPECT_EQ(boss.E_DX, 0.0f);
    EXPECT_GE(ScreenShakeCounter, 16);
    struct Case {
        uint8_t difficulty;
        int loopTime;
        bool redives;
    } cases[] = {{1, 299, true}, {1, 300, false}, {0, 0, false}};
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        boss.frame = 7;
        boss.E_TIME = 24;
        boss.E_Y = 390;
        BossLoopTime() = (uint16_t)c.loopTime;
        BossGolAttack(boss);
        EXPECT_EQ(boss.frame == 0, c.redives) << c.loopTime;
        if (c.redives) {
            EXPECT_FLOAT_EQ(boss.E_DY, -1.2f);
            EXPECT_FLOAT_EQ(boss.E_Y, 390.0f - 1.2f);
        }
    }
}

// The Ufo waves by subPattern, shortened by the boss's life: the Ufos come on their ticks and the
// wave ends when t reaches the shortened length.
TEST_F(BossGolScriptTest, UfoWavesShortenWithTheBossLife)
{
    struct Case {
        int16_t wave;
        int life;           // of 1000
        int ufos;
        int endsAtT;
    } cases[] = {
        {0, 1000, 2, 600}, {0, 500, 2, 450}, {0, 290, 2, 300},
        {1, 1000, 1, 450}, {1, 290, 1, 225},
        {2, 1000, 2, 540}, {2, 290, 2, 270},
    };
    for (const Case& c : cases) {
        for (int i = 1; i < EnemyRecordCount; i++) EnemyRecords[i] = {};
        EnemyRecord& boss = Boss();
        StartEnemyAttack(boss, GolAttackUfoSpell);
        boss.subPattern = c.wave;
        boss.lifeMax = 1000;
        boss.E_LIFE = (int16_t)c.life;
        boss.E_TIME = 2;
        int endedAt = -1;
        for (int f = 0; f < 900 && endedAt < 0; f++) {
            int t = boss.E_TIME - 10;
            AttackTick();
            if (boss.E_TIME == 900) endedAt = t;
        }
        EXPECT_EQ(endedAt, c.endsAtT) << c.wave << " at " << c.life;
        EXPECT_EQ(CountUfos(), c.ufos) << c.wave << " at " << c.life;
        EXPECT_EQ(boss.E_AMOR, 9500);
    }
}

// The burst between waves: the next wave, three bursts, orbs below half life while at most three
// summons live (a third below a quarter), and the jump in x by where the boss and the player are.
TEST_F(BossGolScriptTest, BurstBetweenWavesAddsOrbsAndMovesTheBoss)
{
    const float centre = (float)MapHalfWidth;
    struct Case {
        const char* name;
        int life;
        int16_t summons;
        float bossX, playerX;
        int orbs;
        float toX;
    } cases[] = {
        {"healthy", 800, 0, centre, centre - 100, 0, centre + 400},
        {"below half", 400, 0, centre, centre + 100, 2, centre - 400},
        {"below half, three alive", 400, 3, centre + 400, centre + 500, 2, centre},
        {"below half, four alive", 400, 4, centre + 400, centre + 300, 0, centre - 400},
        {"below a quarter", 200, 0, centre - 400, centre - 500, 3, centre},
        {"from the left, player right", 800, 0, centre - 400, centre, 0, centre + 400},
    };
    for (const Case& c : cases) {
        ClearShots();
        EnemyRecord& boss = Boss();
        StartEnemyAttack(boss, GolAttackUfoSpell);
        boss.subPattern = 2;
        boss.lifeMax = 1000;
        boss.E_LIFE = (int16_t)c.life;
        boss.param = c.summons;
        boss.E_X = c.bossX;
        PlacePlayer(c.playerX, 448);
        boss.E_TIME = 1020;
        BossGolAttack(boss);
        EXPECT_EQ(boss.subPattern, 0) << c.name;
        EXPECT_EQ(boss.E_TIME, 10) << c.name;
        EXPECT_EQ(CountLive(GolActionBurst), 3) << c.name;
        EXPECT_EQ(CountLive(GolActionHomingOrb), c.orbs) << c.name;
        EXPECT_EQ(boss.param, c.summons + c.orbs) << c.name;
        EXPECT_FLOAT_EQ(boss.E_X, c.toX) << c.name;
    }
}

// The huge form writes each frame's hurt box into its live type row; the phase end puts the
// offsets back and leaves the sizes until the next stage load.
TEST_F(BossGolScriptTest, HugeFormHurtBoxesFollowItsFrame)
{
    struct Case {
        uint8_t frame;
        int x, y, w, h;
    } cases[] = {{0, 10, -96, 112, 48}, {1, 0, -48, 128, 44}, {2, 60, -88, 128, 52}, {3, 32, -108, 112, 56}};
    EnemyRecord& boss = Boss();
    StartEnemyAttack(boss, GolAttackHugeForm);
    boss.param = 4;   // a sub-state that does nothing
    for (const Case& c : cases) {
        boss.frame = c.frame;
        BossGolAttack(boss);
        const EnemyTypeRow& row = EnemyTypeTable[EnemyTypeBossGol];
        EXPECT_EQ(row.hitOffsetX, c.x) << +c.frame;
        EXPECT_EQ(row.hitOffsetY, c.y) << +c.frame;
        EXPECT_EQ(row.halfWidth, c.w) << +c.frame;
        EXPECT_EQ(row.halfHeight, c.h) << +c.frame;
    }
    EndRunningRow();
    const EnemyTypeRow& row = EnemyTypeTable[EnemyTypeBossGol];
    EXPECT_EQ(row.hitOffsetX, EnemyTypeTableInitial[EnemyTypeBossGol].hitOffsetX);
    EXPECT_EQ(row.hitOffsetY, EnemyTypeTableInitial[EnemyTypeBossGol].hitOffsetY);
    EXPECT_EQ(row.halfWidth, 112);
    EXPECT_EQ(row.halfHeight, 56);
}

// A story pose of any value draws a cell the picture has: 0 and 1 the dropped pose, from 2 on the
// pose's cells, held at the last one.
TEST_F(BossGolScriptTest, StoryPoseOfAnyValueDrawsACell)
{
    EnemyRecord& boss = Boss();
    for (int value = 0; value <= 255; value++) {
        StartEnemyAttack(boss, GolAttackStoryPose);
        boss.param = (int16_t)value;
        boss.E_TIME = 5;
        BossGolAttack(boss);
        uint8_t image = BossGolPose(boss);
        uint8_t drawn = boss.action;
        boss.action = GolActionStoryPose;
        EXPECT_EQ(drawn, value < 2 ? GolActionDefeat : GolActionStoryPose) << value;
        EXPECT_LT(image, ActionTable[BossGolSlot][drawn].imageCount) << value;
        EXPECT_EQ(image, value < 2 ? 7 : std::min(value - 2, 6)) << value;
        if (value != 1) {
            EXPECT_EQ(boss.E_TIME, 1) << value << ": the pose holds";
        }
    }
}

// The phase change goes straight on into the charge only when it enters row 3.
TEST_F(BossGolScriptTest, PhaseChangeChainsIntoTheChargeOnlyInGroupTwo)
{
    struct Case {
        uint8_t group;
        int32_t time;
        bool charges;
    } cases[] = {{2, 2, true}, {2, 1, false}, {4, 2, false}, {3, 3, false}};
    for (const Case& c : cases) {
        ResetBoss();
        EnemyRecord& boss = Boss();
        StartEnemyAttack(boss, GolAttackPhaseChange);
        boss.phaseGroup = c.group;
        boss.frame = 29;
        boss.E_TIME = c.time;
        BossGolAttack(boss);
        EXPECT_EQ(boss.attackNumber == GolAttackCharge, c.charges) << +c.group << " at " << c.time;
        EXPECT_EQ(boss.guardFlash, 2);
    }
}

// The charge fires its two power orbs at 230 and hands over to the dance at 356: the boss hidden
// high over the centre, the player's homing blocked, the flight body out and the dance begun at 43.
TEST_F(BossGolScriptTest, ChargeHandsOverToTheDance)
{
    ClearShots();
    EnemyRecord& boss = Boss();
    StartEnemyAttack(boss, GolAttackCharge);
    Player.lockOnBlocked = 0;
    boss.E_TIME = 1;
    while (boss.E_TIME <= 230) AttackTick();
    EXPECT_EQ(CountLive(GolActionPowerOrb), 2);
    EXPECT_EQ(boss.param, 39) << "40, counted down on the same tick";
    while (boss.attackNumber == GolAttackCharge && boss.E_TIME <= 400) AttackTick();
    EXPECT_EQ(boss.attackNumber, GolAttackFlight);
    EXPECT_EQ(boss.subPattern, GolFlightDance);
    EXPECT_EQ(boss.param, 0);
    EXPECT_EQ(boss.E_TIME, 44) << "43, then the tick";
    EXPECT_EQ(boss.hidden, 1);
    EXPECT_EQ(boss.noTerrainTimer, 300);
    EXPECT_FLOAT_EQ(boss.E_X, (float)MapHalfWidth);
    EXPECT_FLOAT_EQ(boss.E_Y, -100.0f);
    EXPECT_EQ(Player.lockOnBlocked, 1);
    EXPECT_EQ(CountLive(GolActionFlightBody), 1);
    EXPECT_EQ(MosaicTimer, 36);
    EXPECT_EQ(MosaicHold, 0);
}

// The flight's take-off at 42 hides the boss, sends out its body and sets the heading of the
// variant; the first tick's flash and sound belong to the loops, not to the dash.
TEST_F(BossGolScriptTest, FlightTakesOffByItsVariant)
{
    struct Case {
        int16_t variant;
        uint8_t facing;
        float dx;          // from the centre
        int angle;
        float speed;
        bool sound;
    } cases[] = {
        {0, 1, 0, 100, 2, true}, {0, 0, 0, 260, 2, true}, {1, 1, 0, 630, 2, true}, {1, 0, 0, 450, 2, true},
        {2, 1, 0, 40, 2, true}, {2, 0, 0, 320, 2, true}, {3, 0, 100, 405, 4, false}, {3, 1, -100, 675, 4, false},
    };
    for (const Case& c : cases) {
        ResetBoss();
        ClearShots();
        EnemyRecord& boss = Boss();
        StartEnemyAttack(boss, GolAttackFlight);
        boss.subPattern = c.variant;
        boss.facing = c.facing;
        boss.E_X = (float)MapHalfWidth + c.dx;
        boss.E_TIME = 1;
        ClearSoundEffectFlags();
        BossGolAttack(boss);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct14] != 0, c.sound) << c.variant;
        boss.E_TIME = 42;
        BossGolAttack(boss);
        EXPECT_EQ(boss.hidden, 1) << c.variant;
        EXPECT_EQ(boss.angle, c.angle) << c.variant << " facing " << +c.facing;
        // The dash starts slowing on its take-off step: 0.995 a quarter step.
        float speed = c.variant == GolFlightDashToCentre ? c.speed * std::pow(0.995f, 4.0f) : c.speed;
        EXPECT_NEAR(boss.speedParam, speed, 1e-5f) << c.variant;
        EXPECT_NEAR(boss.E_DX, speed * CosTable[c.angle], 1e-5f) << c.variant;
        EXPECT_NEAR(boss.E_DY, speed * NegSinTable[c.angle], 1e-5f) << c.variant;
        EXPECT_EQ(CountLive(GolActionFlightBody), 1) << c.variant;
    }
}

// Row 3's dance: the pillars at 60 (240 on hard), the descent, the loop back from 1050 to 330, and
// the wider figure once an orb is touched.
TEST_F(BossGolScriptTest, DanceLoopsAndWidensWithATouchedOrb)
{
    struct Pillar {
        uint8_t difficulty;
        int32_t time;
        bool sound;
    } pillars[] = {{0, 60, true}, {0, 240, false}, {1, 240, true}, {1, 60, false}};
    EnemyRecord& boss = Boss();
    for (const Pillar& p : pillars) {
        Difficulty = p.difficulty;
        StartEnemyAttack(boss, GolAttackFlight);
        boss.subPattern = GolFlightDance;
        boss.E_TIME = p.time;
        ClearSoundEffectFlags();
        BossGolAttack(boss);
        EXPECT_EQ(SoundEffectPlayedFlags[SoundAct15] != 0, p.sound) << +p.difficulty << " at " << p.time;
        EXPECT_EQ(boss.noTerrainTimer, 2);
    }
    Difficulty = 0;
    boss.E_TIME = 1050;
    BossGolAttack(boss);
    EXPECT_EQ(boss.E_TIME, 330);
    struct Figure {
        int16_t touched;
        float farthest;   // from the centre over one loop of the target
    } figures[] = {{0, 200}, {1, 500}};
    for (const Figure& f : figures) {
        boss.param = f.touched;
        float farthest = 0;
        for (int32_t t = 331; t < 1050; t++) {
            boss.E_TIME = t;
            boss.E_X = (float)MapHalfWidth;
            boss.E_Y = 130;
            BossGolAttack(boss);
            farthest = std::max(farthest, std::fabs(boss.E_DX * 60.0f));
        }
        EXPECT_NEAR(farthest, f.farthest, 1.0f) << f.touched;
    }
}

// After two touched orbs the boss dives: still until 60, up, then down on the player until it
// slams at 446 with its rings and shock wave, and lands (attack 11) from 200.
TEST_F(BossGolScriptTest, DiveSlamsAtTheFloorAndLands)
{
    ClearShots();
    EnemyRecord& boss = Boss();
    StartEnemyAttack(boss, GolAttackFlight);
    boss.subPattern = GolFlightDive;
    boss.param = 2;
    boss.E_Y = 130;
    boss.E_TIME = 43;
    PlacePlayer(boss.E_X + 200, 448);
    int32_t slamAt = -1;
    for (int f = 0; f < 400 && boss.attackNumber == GolAttackFlight; f++) {
        int32_t before = boss.E_TIME;
        AttackTick();
        if (boss.E_TIME == 181 && slamAt < 0) slamAt = before;
        boss.E_X += 4 * boss.E_DX;
        boss.E_Y += 4 * boss.E_DY;
    }
    EXPECT_GT(slamAt, 60);
    EXPECT_LT(slamAt, 180);
    EXPECT_FLOAT_EQ(boss.E_Y, 446.0f);
    EXPECT_EQ(CountLive(GolActionRing), 36);
    EXPECT_EQ(CountLive(GolActionBurst), 1);
    EXPECT_EQ(boss.attackNumber, GolAttackLanding);
    EXPECT_EQ(boss.param, 2) << "kept into the landing";
    BossGolAttack(boss);
    EXPECT_EQ(boss.hidden, 0);
    EXPECT_EQ(boss.guardFlash, -2);
}

// The huge form's decision after a roar, beam or rain, one leap and two leaps, by the player's
// distance and height.
TEST_F(BossGolScriptTest, HugeFormDecidesByHistoryAndDistance)
{
    struct Case {
        int16_t history;
        float dx, playerY;
        uint8_t difficulty;
        int16_t next;
    } cases[] = {
        {0, 50, 448, 0, 1},
        {1, 700, 448, 0, 3}, {1, 550, 448, 0, 1}, {1, 550, 448, 1, 3}, {1, 200, 200, 0, 3}, {1, 200, 448, 0, 1},
        {9, 300, 448, 0, 2}, {9, 380, 448, 1, 3}, {9, 500, 448, 0, 3},
        {10, 50, 448, 0, 3},
    };
    EnemyRecord& boss = Boss();
    for (const Case& c : cases) {
        Difficulty = c.difficulty;
        StartEnemyAttack(boss, GolAttackHugeForm);
        boss.param = 0;
        boss.subPattern = c.history;
        boss.E_X = (float)MapHalfWidth;
        PlacePlayer(boss.E_X + c.dx, c.playerY);
        boss.E_TIME = 32;
        BossGolAttack(boss);
        EXPECT_EQ(boss.param, c.next) << c.history << " at " << c.dx;
        EXPECT_EQ(boss.E_TIME, 0);
    }
}

// The ring volleys of the orb and fan attacks: four rings of 20 after the second orb pair in row 2
// or on hard (40 on hard), none in row 0 on normal; six fan rings of 20 (40 on hard).
TEST_F(BossGolScriptTest, OrbAndFanAttacksFireTheirRings)
{
    struct Case {
        uint8_t attack;
        uint8_t group;
        uint8_t difficulty;
        int orbs, fans;
    } cases[] = {
        {GolAttackHomingOrbs, 5, 0, 4, 0},
        {GolAttackHomingOrbs, 3, 0, 4, 4 * 20},
        {GolAttackHomingOrbs, 5, 1, 4, 4 * 40},
        {GolAttackFans, 5, 0, 0, 6 * 20},
        {GolAttackFans, 3, 1, 0, 6 * 40},
    };
    for (const Case& c : cases) {
        ResetBoss();
        ClearShots();
        Difficulty = c.difficulty;
        EnemyRecord& boss = Boss();
        boss.phaseGroup = c.group;
        StartEnemyAttack(boss, c.attack);
        int orbs = log.shotsByKind[GolActionHomingOrb], fans = log.shotsByKind[GolActionFan];
        for (int f = 0; f < 400 && boss.state == EnemyStateAttack; f++) RunFight(1);
        EXPECT_NE(boss.state, EnemyStateAttack);
        EXPECT_EQ(log.shotsByKind[GolActionHomingOrb] - orbs, c.orbs) << +c.attack << " in " << +c.group;
        EXPECT_EQ(log.shotsByKind[GolActionFan] - fans, c.fans) << +c.attack << " in " << +c.group;
    }
}

}  // namespace
