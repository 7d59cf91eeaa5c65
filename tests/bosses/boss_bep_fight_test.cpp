// Whole fights of the stage-3 boss in its arena: the rows it runs through, how it enters each
// (the pause after row 2 belongs to stage event 29), the entry spell, and its footing.
#include <cmath>
#include "bosses/bep/bep.h"
#include "stage/stage_event_steps.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int BepStage = 3;
constexpr int RowGap = 900;
constexpr int EventGap = 1200;

struct BossBepFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(BepStage);
    }
    // A row ended, then frames run until the next row begins (or the limit), watching how.
    struct Entry {
        int jumpKind = -1;        // the kind of the last jump the boss crouched for
        bool facedCentre = false;
        int firstAttack = -1;     // the first attack started after the row ended
        int firstAttackFrame = 0;
        int eventStart = 0;       // the frame stage event 29 began, 0 if it did not
        int eventStalled = 0;     // frames its clock stood: the player in the air, slow motion
        int rowFrame = 0;         // the frame the next row began
    };
    Entry EndRowAndWatch(int limit, int perfect = -1)
    {
        Entry e;
        int clockBefore = EVENT_TIME;
        e.rowFrame = EndRowIntoNext(limit, perfect, [&](const EnemyRecord& before, const EnemyRecord& b) {
            if (before.state != EnemyStateAir && b.state == EnemyStateAir && e.jumpKind < 0) {
                e.jumpKind = b.param;
                e.facedCentre = b.facing == (b.E_X >= (float)MapHalfWidth ? 1 : 0);
            }
            if (b.state == EnemyStateAttack && e.firstAttack < 0) {
                e.firstAttack = b.attackNumber;
                e.firstAttackFrame = frameNumber;
            }
            if (StageEventId == 29 && e.eventStart == 0) e.eventStart = frameNumber;
            if (StageEventId == 29 && e.eventStart != 0 && EVENT_TIME == clockBefore) e.eventStalled++;
            clockBefore = EVENT_TIME;
        });
        return e;
    }
};

// Rows 0, 1 and 2 by phase changes, the pause of stage event 29 into row 3, then row 4 after
// attack 0, or row 5 after the entry spell once two phases were perfect; then the defeat.
TEST_F(BossBepFightTest, RowsRunInOrderAndTwoPerfectPhasesBringTheEntrySpell)
{
    struct Case {
        int perfect;
        int lastRow;
        int entryJump;
        int entryAttack;
        bool defeat;   // a defeated boss stays gone: the last case ends the fight
    } cases[] = {
        {0, 4, BepJumpToCentre, BepAttackPhaseChange, false},
        {1, 4, BepJumpToCentre, BepAttackPhaseChange, false},
        {2, 5, BepJumpToCentre, BepAttackSpell, true},
    };
    for (const Case& c : cases) {
        StartFight(BepStage);
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(PhaseSlot().row, 0);
        Entry intoOne = EndRowAndWatch(RowGap);
        Entry intoTwo = EndRowAndWatch(RowGap);
        Entry intoThree = EndRowAndWatch(EventGap);
        Entry intoLast = EndRowAndWatch(RowGap, c.perfect);
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{1, 2, 3, c.lastRow})) << c.perfect;
        for (const Entry* e : {&intoOne, &intoTwo}) {
            EXPECT_EQ(e->jumpKind, BepJumpTransition);
            EXPECT_TRUE(e->facedCentre);
            EXPECT_EQ(e->firstAttack, BepAttackPhaseChange);
            EXPECT_EQ(e->eventStart, 0);
        }
        EXPECT_GT(intoThree.eventStart, 0) << "row 2 hands the pause to stage event 29";
        EXPECT_EQ(intoThree.jumpKind, BepJumpIsland) << "the event's leap, no phase change";
        EXPECT_EQ(intoThree.firstAttack, BepAttackBolts) << "the event's bolts without bolts";
        // The event's frame 600 enters the row; its clock stands on the frame the boss starts it, and
        // while the player is in the air or the game runs slowly.
        EXPECT_EQ(intoThree.rowFrame - intoThree.eventStart - intoThree.eventStalled, 600);
        EXPECT_EQ(intoLast.jumpKind, c.entryJump);
        EXPECT_EQ(intoLast.firstAttack, c.entryAttack) << c.perfect;
        if (c.lastRow == 5) {
            // Frame 0's 6 ticks, then the full charge of 360.
            EXPECT_EQ(intoLast.rowFrame - intoLast.firstAttackFrame, 6 + 360);
            EXPECT_EQ(Boss().attackNumber, BepAttackSpell) << "the spell runs on into its volleys";
            EXPECT_EQ(Boss().frame, 2);
        }
        if (!c.defeat) continue;
        EndLastRow(900);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_EQ(Boss().phaseGroup, 0);
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

// Once the island has sunk with the shores (lines 1 and 2), the fight goes on on the lake's bed:
// whoever falls there stands low enough for the row-3 script's tests for the deep water, and out
// of reach of the magma that the arena's start brings under the bed, which would hurt the player
// and the boss every 16 steps. The boss runs its own steps only while it falls and lands (its
// scripts wait out the landing), so that it stands by the player without striking it.
static void FallOnly(EnemyRecord& boss)
{
    if (boss.airborne || boss.landingTimer > 0) BossBepAct(boss);
}

TEST_F(BossBepFightTest, TheLakeBedHoldsTheFightClearOfTheMagma)
{
    constexpr float DeepWaterY = 1204;   // the row-3 script's deepest test of the boss's y
    constexpr int Frames = 300;          // the falls, then more than a dozen of the magma's strikes
    constexpr float PlayerX = 300, BossX = 420;   // both on the screen, off the island (540 to 740)
    int magmas = 0;
    for (const GimmickRecord& g : GimmickTable) magmas += g.state != 0 && g.type == GimmickMagma;
    ASSERT_GT(magmas, 0);
    TerrainLine* lines = CurrentArea()->lines;
    lines[1].TYPE = LineNone;
    lines[2].TYPE = LineNone;
    PlacePlayer(PlayerX, Player.y);
    UseBossSteps(FallOnly, BossBepAttack);
    Boss().state = EnemyStateGround;
    Boss().E_X = BossX;
    Boss().airborne = 1;
    Boss().guardFlash = 0;   // open to the magma's blow as in the row, past its declaration
    PhaseSlot().declarationCountdown = 0;
    int16_t playerLife = Player.LIFE;
    int32_t bossLife = Boss().E_LIFE;
    int magmaPauses = 0;
    for (int f = 0; f < Frames; f++) {
        RunFight(1);
        for (const GimmickRecord& g : GimmickTable) magmaPauses += g.state == 2 && g.type == GimmickMagma;
    }
    EXPECT_EQ(Player.LIFE, playerLife) << "the player on the bed at y " << Player.y;
    EXPECT_EQ(Boss().E_LIFE, bossLife) << "the boss on the bed at y " << Boss().E_Y;
    EXPECT_EQ(magmaPauses, 0) << "the magma's blow hurt the boss";
    EXPECT_EQ(Player.jumpf, 0);
    EXPECT_GE(Player.y, DeepWaterY) << "the player fell to the bed";
    EXPECT_EQ(Boss().airborne, 0);
    EXPECT_GE(Boss().E_Y, DeepWaterY) << "the boss stands in the deep water";
}

}  // namespace

namespace {

// The boss's attacks in its arena: stepped through the real frame loop, or one step at a chosen
// frame and tick.
struct BossBepAttackTest : BossBepFightTest {
    void SetUp() override
    {
        BossBepFightTest::SetUp();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        Player.state = PlayerStateStand;
        Player.tmp2 = 0;
        ClearShots();
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossBepFightTest::TearDown();
    }
    static void RunRow(int row) { SetRunningRow(row, row == 5 ? 1 : BossBepStartGroup - row); }
    static void StepAt(uint8_t attack, int frame, int32_t time)
    {
        BossFightTest::StepAt(BossBepAttack, Begin, attack, frame, time);
    }
    void PlayerAway(float dx) { PlacePlayer(Boss().E_X + dx, Boss().E_Y); }
};

// The stepping slash's frame 2: cut to 16 ticks outside row 5, run from 42 to 48 on the hard
// difficulty, and whole in row 5, where the string goes on into the lunge and the finishing cut
// whatever the player does.
TEST_F(BossBepAttackTest, StepSlashFrameTwoByRowAndDifficulty)
{
    struct Case {
        int row, difficulty;
        int frameTwoTicks;
        std::vector<int> string;
    } cases[] = {
        {0, 0, 16, {BepAttackStepSlash}},
        {0, 1, 7, {BepAttackStepSlash}},      // its first tick, then 43..48
        {5, 0, 48, {BepAttackStepSlash, BepAttackLunge, BepAttackFinishingCut}},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(c.row);
        Boss().facing = 0;
        PlayerAway(-600);
        Begin(BepAttackStepSlash);
        log.attacks.clear();
        int frameTwo = 0;
        for (int f = 0; f < 900 && Boss().state == EnemyStateAttack; f++) {
            RunFight(1);
            PlayerAway(-600);
            ClearShots();
            if (Boss().attackNumber == BepAttackStepSlash && Boss().frame == 2) frameTwo++;
        }
        EXPECT_EQ(frameTwo, c.frameTwoTicks) << "row " << c.row << " difficulty " << c.difficulty;
        EXPECT_EQ(log.Values(log.attacks), c.string) << "row " << c.row;
    }
}

// The back dash chains only after a script's dash (subPattern 9): into the row-4 finisher in row
// 4 alone, into the stepping slash in row 0 and, with the player within 300 px, in row 3.
TEST_F(BossBepAttackTest, BackDashChainsByRow)
{
    struct Case {
        int row;
        int16_t subPattern;
        float playerDx;
        int next;   // the attack running after the step, 5 when it did not chain
    } cases[] = {
        {4, 9, 200, BepAttackFinisher},
        {5, 9, 200, BepAttackBackDash},
        {0, 9, 500, BepAttackStepSlash},
        {0, 0, 200, BepAttackBackDash},
        {3, 9, 200, BepAttackStepSlash},
        {3, 9, 400, BepAttackBackDash},
        {2, 9, 200, BepAttackBackDash},
        {1, 9, 200, BepAttackBackDash},
    };
    for (const Case& c : cases) {
        RunRow(c.row);
        PlayerAway(c.playerDx);
        Begin(BepAttackBackDash);
        Boss().subPattern = c.subPattern;
        StepAt(BepAttackBackDash, 4, 16);
        EXPECT_EQ(Boss().attackNumber, BepAttackBackDash) << "not before tick 17, row " << c.row;
        StepAt(BepAttackBackDash, 4, 17);
        EXPECT_EQ(Boss().attackNumber, c.next) << "row " << c.row << " subPattern " << c.subPattern;
    }
}

// On the hard difficulty the beacon row's heavy slash hands back to the column rush, counting in
// param, until the count reaches 2 or the loop 720.
TEST_F(BossBepAttackTest, HardRushSlashChainStops)
{
    struct Case {
        int difficulty, row;
        int16_t param;
        uint16_t loopTime;
        bool rushes;
    } cases[] = {
        {1, 2, 0, 400, true},
        {1, 2, 1, 400, true},
        {1, 2, 2, 400, false},
        {1, 2, 0, 720, false},
        {1, 2, 0, 719, true},
        {0, 2, 0, 400, false},
        {1, 1, 0, 400, false},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(c.row);
        Begin(BepAttackHeavySlash);
        Boss().param = c.param;
        Boss().subPattern = 2;
        BossLoopTime() = c.loopTime;
        StepAt(BepAttackHeavySlash, 9, 16);
        bool rushed = Boss().attackNumber == BepAttackRush;
        EXPECT_EQ(rushed, c.rushes) << "param " << c.param << " loop " << c.loopTime << " row " << c.row;
        if (rushed) {
            EXPECT_EQ(Boss().param, c.param + 1);
            EXPECT_EQ(Boss().subPattern, 2) << "the column is kept";
        }
    }
}

// The lunge and the finishing cut brake hard (x 0.4) within 32 px of the player, so they stop there.
TEST_F(BossBepAttackTest, LungeAndCutStopAtThePlayer)
{
    const float damped = 2.0f * 0.95f * 0.95f * 0.95f * 0.95f;
    struct Case {
        uint8_t attack;
        float playerDx;
        float dxAfter;
    } cases[] = {
        {BepAttackLunge, 20, damped * 0.4f},
        {BepAttackLunge, 100, damped},
        {BepAttackFinishingCut, 20, damped * 0.4f},
        {BepAttackFinishingCut, 100, damped},
    };
    for (const Case& c : cases) {
        RunRow(5);
        Boss().facing = 0;
        PlayerAway(c.playerDx);
        Begin(c.attack);
        Boss().E_DX = 2.0f;
        StepAt(c.attack, 3, 2);
        EXPECT_NEAR(Boss().E_DX, c.dxAfter, 1e-5) << (int)c.attack << " at " << c.playerDx;
    }
}

// The finishing cut's wind-up turns the camera to the boss on its tick 16, only at a player the
// spell's blast has marked.
TEST_F(BossBepAttackTest, FinishingCutFacesTheCameraAtAMarkedPlayer)
{
    for (int mark : {0, (int)BepBlastMarked}) {
        Player.tmp2 = mark;
        CameraMode = CameraFollow;
        PlayerAway(300);
        StepAt(BepAttackFinishingCut, 1, 15);
        EXPECT_NE(CameraMode, CameraBossFacing);
        StepAt(BepAttackFinishingCut, 1, 16);
        EXPECT_EQ(CameraMode == CameraBossFacing, mark == BepBlastMarked) << mark;
    }
}

// A story value of any size poses the held attack on one of its four cells, and its clock never
// passes 64, so the pose is never moved on by time.
TEST_F(BossBepAttackTest, HeldPosesStayWithinTheirCells)
{
    struct Case {
        int16_t param;
        int32_t time;
        uint8_t frame;
        int32_t timeAfter;
    } cases[] = {
        {0, 10, 0, 10},
        {3, 64, 3, 64},
        {2, 65, 2, 64},
        {4, 500, 3, 64},
        {255, 9000, 3, 64},
        {0x102, 1, 2, 1},   // only the low byte
    };
    for (const Case& c : cases) {
        Begin(BepAttackHeldPoses);
        Boss().param = c.param;
        StepAt(BepAttackHeldPoses, 0, c.time);
        EXPECT_EQ(Boss().frame, c.frame) << c.param;
        EXPECT_EQ(Boss().E_TIME, c.timeAfter) << c.param;
        EXPECT_EQ(BossBepPose(Boss()), c.frame) << c.param;
    }
}

// The falling bolts: three (eight on the hard difficulty) inside a row; stage event 29's bolts with
// no row running only shake the screen.
TEST_F(BossBepAttackTest, BoltsFallOnlyInsideARow)
{
    struct Case {
        bool row;
        int difficulty;
        int bolts;
    } cases[] = {{true, 0, 3}, {true, 1, 8}, {false, 0, 0}, {false, 1, 0}};
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(3);
        PhaseSlot().active = c.row;
        ClearShots();
        ScreenShakeCounter = 0;
        StepAt(BepAttackBolts, 2, 1);
        EXPECT_EQ(LiveShots(BepActionBolts), c.bolts) << c.row << " " << c.difficulty;
        EXPECT_GE(ScreenShakeCounter, 32);
    }
}

// The orb and its ring strike come out together on the orb's tick.
TEST_F(BossBepAttackTest, OrbComesWithItsRingStrike)
{
    RunRow(1);
    ScreenShakeCounter = 0;
    StepAt(BepAttackOrb, 1, 60);
    EXPECT_EQ(LiveShots(BepActionOrb), 0);
    StepAt(BepAttackOrb, 2, 1);
    EXPECT_EQ(LiveShots(BepActionOrb), 1);
    EXPECT_EQ(LiveShots(BepActionRingStrike), 1);
    EXPECT_GE(ScreenShakeCounter, 28);
}

// The beacons' warning glows: one over each column, the first spawned (the longest lifeTotal) on
// the side the boss faces from.
TEST_F(BossBepAttackTest, BeaconGlowsStartFromTheFacingSide)
{
    for (uint8_t facing : {0, 1}) {
        for (EffectRecord& e : Effects)
            if (e.type == EffectGlow) e.active = 0;
        Boss().facing = facing;
        StepAt(BepAttackBeacons, 2, 1);
        int lifeTotalAt[BepColumnCount] = {};
        for (const EffectRecord& e : Effects) {
            if (!e.active || e.type != EffectGlow) continue;
            int column = (int)std::lround((e.x - (float)(MapHalfWidth - BepColumnSpacing)) / BepColumnSpacing);
            ASSERT_GE(column, 0);
            ASSERT_LT(column, BepColumnCount);
            lifeTotalAt[column] = e.lifeTotal;
            EXPECT_FLOAT_EQ(e.y, Boss().E_Y - 28);
        }
        int first = facing ? 2 : 0, last = facing ? 0 : 2;
        EXPECT_EQ(lifeTotalAt[first], 72) << (int)facing;
        EXPECT_EQ(lifeTotalAt[1], 56) << (int)facing;
        EXPECT_EQ(lifeTotalAt[last], 40) << (int)facing;
    }
}

// The row-4 finisher: three emitters on its tick 48 and the field low under the arena, aside of the
// centre the way the boss faces, whatever the boss's place.
TEST_F(BossBepAttackTest, FinisherRaisesItsFieldUnderTheArena)
{
    for (uint8_t facing : {0, 1}) {
        ClearShots();
        for (EffectRecord& e : Effects)
            if (e.type == EffectBepField) e.active = 0;
        RunRow(4);
        Boss().facing = facing;
        Boss().E_Y -= 100;
        StepAt(BepAttackFinisher, 0, 47);
        EXPECT_EQ(LiveShots(BepActionFinisher), 0);
        StepAt(BepAttackFinisher, 0, 48);
        EXPECT_EQ(LiveShots(BepActionFinisher), 3);
        const EffectRecord* field = nullptr;
        for (const EffectRecord& e : Effects)
            if (e.active && e.type == EffectBepField) field = &e;
        ASSERT_NE(field, nullptr);
        EXPECT_FLOAT_EQ(field->y, 800.0f);
        EXPECT_FLOAT_EQ(field->x, (float)(MapHalfWidth + 80 - 160 * facing));
        EXPECT_EQ(field->life, 1000);
        EXPECT_EQ(field->param, facing);
        Boss().E_Y += 100;
    }
}

// The spell inside row 5: 48 ticks of charge, then 41 volleys (param 1, 5 .. 161) of 8 shots, 12 on
// the hard difficulty, and the blast on frame 5's tick 150.
TEST_F(BossBepAttackTest, SpellFiresFortyOneVolleysThenItsBlast)
{
    for (int difficulty : {0, 1}) {
        Difficulty = (uint8_t)difficulty;
        RunRow(5);
        PlayerAway(-700);
        Begin(BepAttackSpell);
        ClearShots();
        int volleys = 0, shots = 0, blasts = 0, perVolley = 0;
        for (int f = 0; f < 900 && Boss().state == EnemyStateAttack && Boss().attackNumber == BepAttackSpell; f++) {
            RunFight(1);
            PlayerAway(-700);
            int n = LiveShots(BepActionVolley);
            if (n > 0) {
                volleys++;
                perVolley = n;
            }
            shots += n;
            blasts += LiveShots(BepActionSpell);
            ClearShots();
        }
        EXPECT_EQ(volleys, 41) << difficulty;
        EXPECT_EQ(perVolley, difficulty ? 12 : 8);
        EXPECT_EQ(shots, 41 * perVolley);
        EXPECT_EQ(blasts, 1);
        SlowMotion = SlowMotionPhase = 0;
    }
}


// A dash of the string cuts 1.75 times as fast at a far player the blast has marked; on the hard
// difficulty the big blows of the last row also scatter eight burst shots.
TEST_F(BossBepAttackTest, MarkedDashesAndHardCopies)
{
    struct Case {
        const char* what;
        int row;
        uint8_t attack;
        int frame;
        float playerDx;
        int mark, difficulty;
        float dx;
        int copies;
    } cases[] = {
        {"slash", 0, BepAttackStepSlash, 3, 200, 0, 0, 4, 0},
        {"slash, marked", 0, BepAttackStepSlash, 3, 200, BepBlastMarked, 0, 7, 0},
        {"slash, marked but near", 0, BepAttackStepSlash, 3, 100, BepBlastMarked, 0, 4, 0},
        {"last-row slash", 5, BepAttackStepSlash, 3, 200, 0, 0, 2, 0},
        {"last-row slash, hard blow", 5, BepAttackStepSlash, 4, 200, 0, 1, 0, 8},
        {"lunge", 5, BepAttackLunge, 4, 200, 0, 0, 2, 0},
        {"lunge, marked", 5, BepAttackLunge, 4, 200, BepBlastMarked, 0, 3.5f, 0},
        {"lunge, hard", 5, BepAttackLunge, 4, 200, 0, 1, 2, 8},
        {"cut, marked", 5, BepAttackFinishingCut, 2, 200, BepBlastMarked, 0, 3.5f, 0},
        {"cut's blow, hard", 5, BepAttackFinishingCut, 5, 200, 0, 1, 0, 8},
        {"cut's blow", 5, BepAttackFinishingCut, 5, 200, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        Player.tmp2 = c.mark;
        RunRow(c.row);
        Boss().facing = 0;
        PlayerAway(c.playerDx);
        ClearShots();
        Begin(c.attack);
        StepAt(c.attack, c.frame, 1);
        // The step's own brake follows the dash.
        EXPECT_GE(Boss().E_DX, c.dx * 0.8f) << c.what;
        EXPECT_LE(Boss().E_DX, c.dx) << c.what;
        EXPECT_EQ(LiveShots(BepActionBolts), c.copies) << c.what;
    }
}

// The beacon row's rush runs to the column the player stands by; on the hard difficulty a chained
// rush moves on to the next column, turning back at the end.
TEST_F(BossBepAttackTest, ColumnRushChoosesItsColumn)
{
    const float centre = (float)MapHalfWidth;
    struct Case {
        int difficulty;
        int16_t param, column;
        float playerX;
        int16_t columnAfter;
        uint8_t facingAfter;
    } cases[] = {
        {0, 0, 0, centre - 200, 0, 0},
        {0, 0, 0, centre, 1, 0},
        {0, 0, 0, centre + 200, 2, 0},
        {1, 0, 2, centre - 200, 0, 0},
        {1, 1, 0, centre + 200, 1, 0},
        {1, 1, 1, centre - 200, 2, 0},
        {1, 1, 2, centre, 0, 1},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(2);
        Begin(BepAttackRush);
        Boss().facing = 0;
        Boss().param = c.param;
        Boss().subPattern = c.column;
        // Far from every column's stopping point, with room to run.
        Boss().E_X = c.facingAfter ? centre + 500 : centre - 600;
        PlacePlayer(c.playerX, Boss().E_Y);
        StepAt(BepAttackRush, 1, 1);
        EXPECT_EQ(Boss().subPattern, c.columnAfter) << c.param << " " << c.column;
        EXPECT_EQ(Boss().facing, c.facingAfter) << c.param << " " << c.column;
        EXPECT_FLOAT_EQ(std::abs(Boss().E_DX), 18.0f);
    }
}
}  // namespace

namespace {

// Attack 0's entry refused (no life left to the player on its tick): the attack ends all the same,
// and the Act's entry path runs again and enters the row once the entry is allowed.
TEST_F(BossBepFightTest, RefusedEntryIsTakenAgain)
{
    EndRunningRow();
    for (int f = 0; f < RowGap && !(Boss().state == EnemyStateAttack && Boss().frame == 5); f++) RunFight(1);
    ASSERT_EQ(Boss().attackNumber, BepAttackPhaseChange);
    ASSERT_TRUE(log.rows.empty());
    EnemyRecord& boss = Boss();
    ASSERT_EQ(boss.E_TIME, 1) << "the entry tick comes next";
    int16_t life = Player.LIFE;
    Player.LIFE = 0;
    BossBepAttack(boss);
    Player.LIFE = life;
    boss.E_TIME++;   // the tick passes as the frame loop counts it
    EXPECT_FALSE(PhaseSlot().active) << "refused";
    int attacksZero = 0;
    for (int f = 0; f < 2 * RowGap && log.rows.empty(); f++) {
        uint8_t state = Boss().state;
        RunFight(1);
        if (state != EnemyStateAttack && Boss().state == EnemyStateAttack && Boss().attackNumber == BepAttackPhaseChange)
            attacksZero++;
    }
    EXPECT_EQ(log.Values(log.rows), std::vector<int>{1});
    EXPECT_EQ(attacksZero, 1) << "a second phase change enters the row";
}

// The arena has neither water nor a floating island: rows 3, 4 and 5, where the boss sinks and
// the island would carry it, each run 3,600 frames without the boss leaving the arena (and, under
// the sanitizers, without reading past it).
TEST_F(BossBepFightTest, RowsRunLongWithoutWaterOrIsland)
{
    constexpr int RowFrames = 3600;
    struct Case {
        int perfect;
        std::vector<int> longRows;
    } cases[] = {{0, {3, 4}}, {2, {5}}};
    for (const Case& c : cases) {
        StartFight(BepStage);
        EndRowAndWatch(RowGap);
        EndRowAndWatch(RowGap);
        EndRowAndWatch(EventGap);
        ASSERT_EQ(PhaseSlot().row, 3);
        for (int row : c.longRows) {
            if (row != 3) EndRowAndWatch(RowGap, c.perfect);
            ASSERT_EQ(PhaseSlot().row, row);
            for (int f = 0; f < RowFrames; f++) {
                Player.LIFE = 9999;
                RunFight(1);
                ASSERT_EQ(PhaseSlot().row, row) << f;
                ASSERT_GE(Boss().E_X, 0.0f) << "row " << row << " frame " << f;
                ASSERT_LE(Boss().E_X, (float)MapWidth) << "row " << row << " frame " << f;
            }
        }
    }
}

}  // namespace
