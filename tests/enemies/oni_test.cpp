/*
 * Table-driven tests of the oni enemy, built on the brawler fixture. Each case builds a record
 * with Oni(), sets the fields it needs, and calls one of OniAct, OniAttack or OniPose. It then
 * checks state, attack number, frame, speed and facing, and sometimes the shared globals: screen
 * shake, sound flags, effect records and the action and frame tables. Random choices are pinned by
 * seeding for an exact list of draws, and the number of draws made is counted as well. Player,
 * SlowMotion and water are shared globals that a case changes, so a case that changes one must
 * restore it when later cases expect the default.
 */
#include "tests/enemies/brawler_fixture.h"

namespace {
// Every ActionTable and FrameTable lookup below indexes by this slot, and SetUp registers the oni
// there with UseType.
constexpr int OniSlot = 8;   // the stage-3 roster's slot

// Adds an oni-specific set-up and a short constructor to the brawler fixture, which supplies the
// records, the player, the seeding and the alert helper.
struct OniTest : BrawlerTest {
    // Runs once per test, not once per table case, so fields a case changes on Player carry over
    // to the next case unless the test resets them.
    void SetUp() override
    {
        // The base set-up runs first, so the player fields set after it cannot be overwritten by
        // it.
        BrawlerTest::SetUp();
        UseType(EnemyTypeOni, OniSlot);
        // The cases treat facing 1 as facing left, so this player faces right. They set a
        // different facing only where a "back turned" or "face to face" choice depends on it.
        Player.facing = 0;
        Player.dx = 0;
        // A skill stance changes both the chase draws and the leap choice, so it starts off.
        // ChaseChoices turns it off again after each case.
        Player.skillStance = 0;
    }
    // The default offset of 3000 puts the player beyond every distance the cases test, so notice,
    // chase and dive ranges stay quiet unless a case gives a nearer dx or dy.
    EnemyRecord& Oni(uint8_t state, int32_t time, float dx = 3000, float dy = 0)
    {
        return Brawler(state, time, dx, dy);
    }
};
}   // namespace

// The pose strips, the five attacks with their frames and hit values, and the shot frames of
// actions 6, 9 and 10; attack 2's strip is the one of another size.
TEST_F(OniTest, TablesAsTheOniIsDrawnAndStrikes)
{
    // One row per pose action 0 to 5: cells in the strip and how they are laid out in columns and
    // rows. Action 2's 14 cells in a 9 x 2 grid make the odd-sized strip.
    struct Strip {
        int action, cells, columns, rows;
    } strips[] = {{0, 8, 8, 1}, {1, 8, 8, 1}, {2, 14, 9, 2}, {3, 3, 3, 1}, {4, 8, 8, 1}, {5, 1, 1, 1}};
    // All pose actions share the same hit values (damage 4, stun 24, stop 2, reaction parameter 3,
    // spare word 1). Only the strip layout differs between them.
    for (const Strip& s : strips) {
        const ActionRow& row = ActionTable[OniSlot][s.action];
        EXPECT_EQ(row.imageCount, s.cells) << s.action;
        EXPECT_EQ(row.columns, s.columns) << s.action;
        EXPECT_EQ(row.rows, s.rows) << s.action;
        EXPECT_EQ(row.damage, 4) << s.action;
        EXPECT_EQ(row.hitStun, 24) << s.action;
        EXPECT_EQ(row.hitStopTime, 2) << s.action;
        EXPECT_EQ(row.reactParam, 3) << s.action;
        EXPECT_EQ(row.spareWord, 1) << s.action;
        // Each pose cell is 96 wide, pivots at (48, 64) and lasts 1. The single exception is cell
        // 7 of action 4, whose pivot drops to 56.
        for (int f = 0; f < s.cells; f++) {
            const FrameRow& frame = FrameTable[OniSlot][s.action][f];
            EXPECT_EQ(frame.cellWidth, 96) << s.action;
            EXPECT_EQ(frame.pivotX, 48) << s.action;
            EXPECT_EQ(frame.pivotY, s.action == 4 && f == 7 ? 56 : 64) << s.action << " " << f;
            EXPECT_EQ(frame.duration, 1) << s.action;
        }
    }

    // A shotFrame of -1 marks an attack whose frames never carry the shot flag. In the table
    // below, those are actions 7 and 8.
    struct Attack {
        int action, frames;
        int durations[8];
        int shotFrame, shotX, shotY, shotWidth, shotHeight, shotLife;
        int damage, hitStun, hitStopTime, hitGain, reactParam, hitReaction;
    } attacks[] = {
        {6, 8, {5, 6, 8, 6, 6, 2, 2, 40}, 5, 32, -4, 78, 56, 6, 150, 52, 20, 20, 1, 0},
        {7, 8, {4, 4, 4, 64, 4, 4, 4, 4}, -1, 0, 0, 0, 0, 0, 0, 16, 12, 0, 1, 6},
        {8, 8, {4, 4, 4, 4, 4, 4, 4, 4}, -1, 0, 0, 0, 0, 0, 0, 16, 12, 0, 1, 6},
        {9, 7, {36, 3, 2, 2, 5, 6, 56}, 2, 44, -32, 56, 88, 4, 200, 26, 28, 100, 1, 5},
        {10, 5, {6, 18, 3, 64, 24}, 2, 36, -4, 64, 64, 6, 180, 36, 20, 20, 1, 0},
    };
    // Checks each attack row's hit values, then the per-frame durations and sizes, then the
    // geometry of its one striking frame.
    for (const Attack& a : attacks) {
        const ActionRow& row = ActionTable[OniSlot][a.action];
        EXPECT_EQ(row.imageCount, a.frames) << a.action;
        EXPECT_EQ(row.shotMoves, 0) << a.action;
        EXPECT_EQ(row.shotHitsTerrain, 0) << a.action;
        EXPECT_EQ(row.damage, a.damage) << a.action;
        EXPECT_EQ(row.hitStun, a.hitStun) << a.action;
        EXPECT_EQ(row.hitStopTime, a.hitStopTime) << a.action;
        EXPECT_EQ(row.hitGain, a.hitGain) << a.action;
        EXPECT_EQ(row.reactParam, a.reactParam) << a.action;
        EXPECT_EQ(row.hitReaction, a.hitReaction) << a.action;
        // Exactly one frame carries the shot flag, and only for the attacks that have one. Action
        // 8 is drawn in 64 x 80 cells, the rest in 96 x 96.
        for (int f = 0; f < a.frames; f++) {
            const FrameRow& frame = FrameTable[OniSlot][a.action][f];
            EXPECT_EQ(frame.duration, a.durations[f]) << a.action << " " << f;
            EXPECT_EQ(frame.shotFlag, f == a.shotFrame ? 1 : 0) << a.action << " " << f;
            EXPECT_EQ(frame.cellWidth, a.action == 8 ? 64 : 96) << a.action;
            EXPECT_EQ(frame.cellHeight, a.action == 8 ? 80 : 96) << a.action;
        }
        // Actions 7 and 8 have no striking frame, so indexing FrameTable with -1 is skipped for
        // them.
        if (a.shotFrame < 0) continue;
        // The striking frame places a fixed, unmoving box relative to the pivot. For action 6 it
        // is 78 x 56, offset (32, -4), and lives 6.
        const FrameRow& strike = FrameTable[OniSlot][a.action][a.shotFrame];
        EXPECT_EQ(strike.shotStep, 0) << a.action;
        EXPECT_EQ(strike.shotOffsetX, a.shotX) << a.action;
        EXPECT_EQ(strike.shotOffsetY, a.shotY) << a.action;
        EXPECT_EQ(strike.shotWidth, a.shotWidth) << a.action;
        EXPECT_EQ(strike.shotHeight, a.shotHeight) << a.action;
        EXPECT_EQ(strike.shotLife, a.shotLife) << a.action;
    }
    // Action 6's pivot slides from 56 back to 48 across its first frames, then holds at 48 for the
    // remaining frames.
    const int lungePivots[8] = {56, 52, 48, 48, 48, 48, 48, 48};
    for (int f = 0; f < 8; f++) EXPECT_EQ(FrameTable[OniSlot][6][f].pivotX, lungePivots[f]) << f;
    // Action 8's smaller 64 x 80 cell keeps its pivot at the cell's horizontal centre, 32.
    EXPECT_EQ(FrameTable[OniSlot][8][0].pivotX, 32);
    EXPECT_EQ(FrameTable[OniSlot][8][0].pivotY, 48);

    // Clearing the table and defining into slot 3 shows that OniDefineActions writes only the slot
    // it is given. Slot 8 stays zero here, even though SetUp filled it.
    memset(ActionTable, 0, sizeof ActionTable);
    OniDefineActions(3);
    EXPECT_EQ(ActionTable[3][10].imageCount, 5) << "the slot passed in";
    EXPECT_EQ(ActionTable[OniSlot][10].imageCount, 0);
}

// Watching, it notices the player in front inside 280 x 160 (E_TIME 0), or after a hit inside
// 500 x 300, or anywhere inside 80 x 16 (E_TIME 1, turned to the player); the sign has parameter 4.
TEST_F(OniTest, NoticesThePlayerThreeWays)
{
    // Each boundary is tested on both sides: 279 against 280 in front, 499 x 299 inside the 500 x
    // 300 box after a hit (41 notices, 40 does not), and 79 x 15 against 79 x 16 for the 80 x 16
    // box behind. Cases that notice nothing expect E_TIME 30, the value passed to CheckAlert
    // below.
    const AlertCase cases[] = {
        {"in front", -279, 159, 0, 1, 0, 1},
        {"in front, at 280", -280, 0, 0, 0, 30, 1},
        {"behind", 100, 0, 0, 0, 30, 1},
        {"hit, behind", 499, -299, 41, 1, 1, 0},
        {"hit long ago", 499, 0, 40, 0, 30, 1},
        {"right behind", 79, 15, 0, 1, 1, 0},
        {"behind, a step below", 79, 16, 0, 0, 30, 1},
    };
    // The 4 passed here is the sign's parameter named above, and the record it checks must also
    // show a guard flash of -2 and no jump started.
    for (const AlertCase& c : cases) {
        CheckAlert(c, OniAct, 30, 4);
        EXPECT_EQ(Record(3).guardFlash, -2) << c.name;
        EXPECT_EQ(Record(3).jumpStarted, 0) << c.name;
    }
}

// Alerted, it faces the player; on its tick at E_TIME 1 a placed oni gives up beyond 800 x 450,
// one sent by an event never does.
TEST_F(OniTest, PlacedOniGivesUpFarAway)
{
    // Placement 999 stands for an oni sent by an event, one with no placement entry. Placement 0
    // is a placed one.
    struct Case {
        const char* name;
        uint16_t placement;
        float dx, dy;
        int phase;
        int16_t alertedAfter;
    } cases[] = {
        {"placed, near", 0, 799, 449, 0, 1},
        {"placed, 800 away", 0, -800, 0, 0, 0},
        {"placed, 450 below", 0, 10, 450, 0, 0},
        {"placed, between ticks", 0, -800, 0, 1, 1},
        {"from an event", 999, 2000, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The give-up test runs only on the tick at E_TIME 1, so each record starts there, already
        // alerted.
        EnemyRecord& e = Oni(EnemyStateGround, 1, c.dx, c.dy);
        e.subPattern = 1;
        e.placementIndex = c.placement;
        // A nonzero slow-motion phase makes this call fall between the oni's ticks. The "between
        // ticks" case therefore stays alerted even 800 px away.
        SlowMotion = c.phase ? 4 : 0;
        SlowMotionPhase = c.phase;
        OniAct(e);
        EXPECT_EQ(e.subPattern, c.alertedAfter) << c.name;
        // Facing follows the player even when the oni gives up. A player level with it (dx 0)
        // counts as on the left, facing 1.
        EXPECT_EQ(e.facing, c.dx <= 0 ? 1 : 0) << c.name;
    }
}

// From E_TIME 24, on a tick with R(8) = 1: beyond 60 px it walks at 0.3; closer, a turned back
// gets the lunging blow; else a player on guard, or an R(14) of 1, lets R(1) choose the back hop
// (0) or the blow.
TEST_F(OniTest, StandingReadyChoices)
{
    struct Case {
        const char* name;
        float dx;
        uint8_t playerFacing, playerState;
        // Each pair is a range and the result wanted from R on that range, in draw order. The
        // count check later proves no other draw happened.
        std::initializer_list<std::pair<int, int>> draws;
        uint8_t state;
        int attack;
    } cases[] = {
        {"far: walks", -60, 1, PlayerStateStand, {{8, 1}}, EnemyStateMove, -1},
        {"no draw of 1", -10, 1, PlayerStateStand, {{8, 2}}, EnemyStateGround, -1},
        {"back turned", -10, 1, PlayerStateStand, {{8, 1}}, EnemyStateAttack, 0},
        {"face to face, R(14) 1, R(1) 0", -10, 0, PlayerStateStand, {{8, 1}, {14, 1}, {1, 0}}, EnemyStateAttack, 1},
        {"face to face, R(14) 1, R(1) 1", -10, 0, PlayerStateStand, {{8, 1}, {14, 1}, {1, 1}}, EnemyStateAttack, 0},
        {"face to face, R(14) 0", -10, 0, PlayerStateStand, {{8, 1}, {14, 0}}, EnemyStateGround, -1},
        {"attacking player, R(1) 0", -10, 0, PlayerStateAttack, {{8, 1}, {1, 0}}, EnemyStateAttack, 1},
    };
    for (const Case& c : cases) {
        // Without a seed that yields exactly these draws, the case would test a different branch,
        // so the case stops here.
        ASSERT_TRUE(SeedForDraws(c.draws)) << c.name;
        int64_t before = TestCountRandomDraws();
        // E_TIME 24 is the first time the standing oni draws. The early record below, at 23, makes
        // no draw.
        EnemyRecord& e = Oni(EnemyStateGround, 24, c.dx, 0);
        e.subPattern = 1;
        Player.facing = c.playerFacing;
        Player.state = c.playerState;
        OniAct(e);
        EXPECT_EQ(TestCountRandomDraws() - before, (int64_t)c.draws.size()) << c.name;
        EXPECT_EQ(e.state, c.state) << c.name;
        // The player is on the left, so walking toward them at 0.3 gives a speed of -0.3.
        if (c.state == EnemyStateMove) {
            EXPECT_FLOAT_EQ(e.E_DX, -0.3f) << c.name;
        }
        // A chosen attack keeps the oni alerted (subPattern 1). Attack 0 is the blow and attack 1
        // is the back hop.
        if (c.attack >= 0) {
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
            EXPECT_EQ(e.subPattern, 1) << c.name;
        }
    }
    int64_t before = TestCountRandomDraws();
    EnemyRecord& early = Oni(EnemyStateGround, 23, -10, 0);
    early.subPattern = 1;
    OniAct(early);
    EXPECT_EQ(TestCountRandomDraws(), before) << "no draw before 24";
}

// The chase: on R(4) = 1 close by, by the player's height, dash, back, guard and the oni's life
// (R(E_LIFE / 100): 0..24 at full life); far and level, a leap on R(80) = 1; otherwise the stop
// on 180 + R(120).
TEST_F(OniTest, ChaseChoices)
{
    // The life value feeds R(E_LIFE / 100). With integer division, 2400 gives R(24), 4800 gives
    // R(48), and both 99 and -50 give R(0), since -50 / 100 truncates to 0.
    struct Case {
        const char* name;
        float dx, dy;
        uint8_t playerState, playerFacing, stance;
        float playerDx;
        int16_t life;
        int32_t time;
        std::initializer_list<std::pair<int, int>> draws;
        uint8_t state;
        int attack;
        uint8_t facing;
    } cases[] = {
        {"above", -30, -61, PlayerStateStand, 0, 0, 0, 2400, 5, {{4, 1}}, EnemyStateAttack, 1, 1},
        {"dashing past to the left", -30, 0, PlayerStateDash, 0, 0, -1, 2400, 5, {{4, 1}}, EnemyStateAttack, 1, 1},
        {"dashing back to the right", -30, 0, PlayerStateDash, 0, 0, 1, 2400, 5, {{4, 1}}, EnemyStateAttack, 1, 0},
        {"back turned", -30, 0, PlayerStateStand, 1, 0, 0, 2400, 5, {{4, 1}}, EnemyStateAttack, 0, 1},
        {"calm player, R(2) 0: stop", -30, 0, PlayerStateStand, 0, 0, 0, 2400, 5, {{4, 1}, {2, 0}}, EnemyStateGround, -1, 1},
        {"calm player, R(24) 11", -30, 0, PlayerStateStand, 0, 0, 0, 2400, 5, {{4, 1}, {2, 1}, {24, 11}}, EnemyStateAttack, 1, 1},
        {"calm player, R(24) 12: turned away", -30, 0, PlayerStateStand, 0, 0, 0, 2400, 5, {{4, 1}, {2, 1}, {24, 12}}, EnemyStateAttack, 1, 0},
        {"attacking player, R(24) 19", -30, 0, PlayerStateAttack, 0, 0, 0, 2400, 5, {{4, 1}, {24, 19}}, EnemyStateAttack, 1, 1},
        {"attacking player, 18 then 10", -30, 0, PlayerStateAttack, 0, 0, 0, 2400, 5, {{4, 1}, {24, 18}, {24, 10}}, EnemyStateAttack, 0, 1},
        {"attacking player, 18 then 11", 30, 0, PlayerStateAttack, 1, 0, 0, 2400, 5, {{4, 1}, {24, 18}, {24, 11}}, EnemyStateAttack, 1, 1},
        {"in stance, hard life", -30, 0, PlayerStateStand, 0, 1, 0, 4800, 5, {{4, 1}, {48, 19}}, EnemyStateAttack, 1, 1},
        {"hurt below 100", -30, 0, PlayerStateAttack, 0, 0, 0, 99, 5, {{4, 1}, {0, 0}, {0, 0}}, EnemyStateAttack, 0, 1},
        {"life run out", -30, 0, PlayerStateAttack, 0, 0, 0, -50, 5, {{4, 1}, {0, 0}, {0, 0}}, EnemyStateAttack, 0, 1},
        {"far and level: leap", -201, 89, PlayerStateStand, 0, 0, 0, 2400, 5, {{4, 1}, {80, 1}}, EnemyStateAir, -1, 1},
        {"far and level: no leap, no stop test", -201, 0, PlayerStateStand, 0, 0, 0, 2400, 500, {{4, 1}, {80, 0}}, EnemyStateMove, -1, 1},
        {"in stance, hurt: leap", -300, 0, PlayerStateStand, 0, 1, 0, 1199, 5, {{4, 1}}, EnemyStateAir, -1, 1},
        {"in stance: R(16)", -300, 0, PlayerStateStand, 0, 1, 0, 2400, 5, {{4, 1}, {16, 1}}, EnemyStateAir, -1, 1},
        {"mid range: stop test", -100, 0, PlayerStateStand, 0, 0, 0, 2400, 200, {{4, 1}, {120, 20}}, EnemyStateGround, -1, 1},
        {"no R(4): stop test fails", -30, 0, PlayerStateStand, 0, 0, 0, 2400, 200, {{4, 0}, {120, 21}}, EnemyStateMove, -1, 1},
    };
    // The stop test fires when E_TIME reaches 180 plus the draw. At time 200, a draw of 20 stops
    // (180 + 20 = 200), while a draw of 21 keeps walking. At time 500 the stop test is not drawn
    // at all.
    for (const Case& c : cases) {
        ASSERT_TRUE(SeedForDraws(c.draws)) << c.name;
        int64_t before = TestCountRandomDraws();
        EnemyRecord& e = Oni(EnemyStateMove, c.time, c.dx, c.dy);
        e.subPattern = 1;
        // Being on its ground line keeps the gap leap from firing. Without it, a floorless spot
        // ahead would turn these cases into leaps.
        e.onGroundLine = 1;
        e.E_LIFE = c.life;
        // Half of 2400 is 1200, so the "in stance, hurt" life of 1199 takes the leap with no R(16)
        // draw, while full life needs R(16) = 1.
        e.lifeMax = 2400;
        Player.state = c.playerState;
        Player.facing = c.playerFacing;
        Player.skillStance = c.stance;
        Player.dx = c.playerDx;
        OniAct(e);
        EXPECT_EQ(TestCountRandomDraws() - before, (int64_t)c.draws.size()) << c.name;
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.facing, c.facing) << c.name;
        if (c.attack >= 0) {
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
            EXPECT_EQ(e.subPattern, 1) << c.name;
        }
        // Every leap here sets param 1, the high leap, and zeroes the run speed until take-off.
        if (c.state == EnemyStateAir) {
            EXPECT_EQ(e.param, 1) << c.name;
            EXPECT_EQ(e.E_DX, 0) << c.name;
        }
        // Walking is at 0.3 toward whichever side the player is on.
        if (c.state == EnemyStateMove) {
            EXPECT_FLOAT_EQ(e.E_DX, c.dx < 0 ? -0.3f : 0.3f) << c.name;
        }
        // Stance is a shared Player field and the fixture's set-up does not rerun between cases,
        // so it is cleared for the next case.
        Player.skillStance = 0;
    }
}

// A chasing oni leaps a gap with no floor ahead off its line, and out of water.
TEST_F(OniTest, LeapsGapsAndOutOfWater)
{
    // The case names show the floor lying on the oni's left. Facing right it has no floor ahead;
    // facing left it does.
    FloorTo(1000);
    struct Case {
        const char* name;
        uint8_t facing, onGroundLine;
        int waterY;
        uint8_t state;
    } cases[] = {
        {"edge ahead", 0, 0, 0, EnemyStateAir},
        {"floor ahead", 1, 0, 0, EnemyStateMove},
        {"on its line", 0, 1, 0, EnemyStateMove},
        {"in water", 1, 1, 383, EnemyStateAir},
        {"above the water", 1, 1, 384, EnemyStateMove},
    };
    for (const Case& c : cases) {
        // R(4) = 0 skips the close-range choice, and the stop needs E_TIME 180 + 120, far past 10.
        // Only the gap or water test can start a leap.
        ASSERT_TRUE(SeedForDraws({{4, 0}, {120, 120}}));
        // The player is placed 2000 px ahead of the way the oni faces, so the chase keeps heading
        // the same way.
        EnemyRecord& e = Oni(EnemyStateMove, 10, c.facing ? -2000 : 2000, 0);
        e.subPattern = 1;
        e.onGroundLine = c.onGroundLine;
        // A water level of 383 counts as in water and 384 does not, which marks the exact
        // boundary.
        water = c.waterY;
        OniAct(e);
        EXPECT_EQ(e.state, c.state) << c.name;
    }
}

// The landing: one tick after it (landingTimer 11) the ground shakes to at least 18 with the
// thud; the landing checks the slide by a further 0.5 a quarter step.
TEST_F(OniTest, LandingQuake)
{
    // Only landing timer 11 shakes and thuds. The shake is raised to 18 but never lowered, so 30
    // stays 30.
    struct Case {
        uint8_t timer;
        int shakeBefore, shakeAfter;
        bool thud;
    } cases[] = {{12, 0, 0, false}, {11, 0, 18, true}, {11, 30, 30, true}, {10, 0, 0, false}};
    for (const Case& c : cases) {
        ClearSoundEffectFlags();
        EnemyRecord& e = Oni(EnemyStateGround, 0, -200, 0);
        e.landingTimer = c.timer;
        e.E_DX = 1;
        ScreenShakeCounter = c.shakeBefore;
        OniAct(e);
        EXPECT_EQ(ScreenShakeCounter, c.shakeAfter) << (int)c.timer;
        EXPECT_EQ(SoundEffectPlayedFlags[SoundDown] != 0, c.thud) << (int)c.timer;
        EXPECT_EQ(e.subPattern, 0) << "no notice while landing";
        // Four quarter steps, each damped by 0.95 and by the landing's extra 0.5. From 1 this
        // gives about 0.8145 x 0.0625, or roughly 0.0509.
        EXPECT_FLOAT_EQ(e.E_DX, powf(0.95f, 4) * powf(0.5f, 4)) << (int)c.timer;
    }
}

// Spawned: param 1 asks for the entry hop (param 9 while it flies); one sent by an event comes
// alerted. Without the hop it stands after 12 ticks.
TEST_F(OniTest, EntryHop)
{
    // Placed and event-sent onis hop alike; only the event one (999) comes already alerted.
    for (uint16_t placement : {(uint16_t)0, (uint16_t)999}) {
        EnemyRecord& e = Oni(EnemyStateSpawned, 0);
        e.param = 1;
        e.placementIndex = placement;
        OniAct(e);
        EXPECT_EQ(e.state, EnemyStateAir);
        EXPECT_EQ(e.param, 9);
        // The hop leaves toward the left, the side where the default player (dx 3000) does not
        // stand.
        EXPECT_FLOAT_EQ(e.E_DX, -1.75f);
        EXPECT_FLOAT_EQ(e.E_DY, -0.75f);
        EXPECT_EQ(e.subPattern, placement == 999 ? 1 : 0);
        // The test marks the record airborne itself, so the second call runs the flight step
        // rather than the start of the hop.
        e.airborne = 1;
        OniAct(e);
        // One step of fall: -0.75 + 0.14 = -0.61.
        EXPECT_FLOAT_EQ(e.E_DY, -0.61f) << "the hop falls at 0.14";
        EXPECT_EQ(e.jumpStarted, 1);
    }
    // With param 0 there is no hop, and at E_TIME 12 the spawned oni stands.
    EnemyRecord& e = Oni(EnemyStateSpawned, 12);
    OniAct(e);
    EXPECT_EQ(e.state, EnemyStateGround);
}

// The take-off after the crouch: in water the deep leap, a near player the short one (param 2),
// else the high one; the high leap dives only passing within 200 px between ticks 16 and 48,
// the short one at tick 12.
TEST_F(OniTest, LeapsAndTheirStomp)
{
    // The run is the player's offset divided by a per-leap divisor, for example -100 / 224 in
    // water. The far case is capped at -1.5 instead of -400 / 184.
    struct TakeOff {
        const char* name;
        float dx, dy;
        int waterY;
        float rise, run;
        int16_t param;
    } takeOffs[] = {
        {"in water", -100, 0, 383, -3.5f, -100.0f / 224, 1},
        {"near", 220, -100, 0, -2.0f, 220.0f / 168, 2},
        {"high above", -50, -101, 0, -2.75f, -50.0f / 184, 1},
        {"far", -400, 0, 0, -2.75f, -1.5f, 1},
    };
    for (const TakeOff& c : takeOffs) {
        // Param 1 at E_TIME 16 is the end of the crouch, so this call takes off.
        EnemyRecord& e = Oni(EnemyStateAir, 16, c.dx, c.dy);
        e.param = 1;
        water = c.waterY;
        OniAct(e);
        EXPECT_EQ(e.airborne, 1) << c.name;
        EXPECT_EQ(e.param, c.param) << c.name;
        EXPECT_FLOAT_EQ(e.E_DX, c.run) << c.name;
        // The take-off call also applies one step of fall: 0.072 on the short leap and 0.1
        // otherwise. For example, the near case gives -2.0 + 0.072 = -1.928.
        EXPECT_FLOAT_EQ(e.E_DY, c.rise + (c.param == 2 ? 0.072f : 0.1f)) << c.name;
        EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump]) << c.name;
        ClearSoundEffectFlags();
    }
    // Water is a shared global, so it is reset before the flight cases.
    water = 0;

    // The high leap (param 1) dives from tick 16 to 48 with the player under 200 px away. The
    // short one (param 2) dives at tick 12 however far away the player is, and the entry hop
    // (param 9) never dives.
    struct Flight {
        const char* name;
        int16_t param;
        int32_t time;
        float dx;
        bool stomps;
    } flights[] = {
        {"high, tick 15", 1, 15, 50, false},    {"high, tick 16 near", 1, 16, 199, true},
        {"high, tick 16 far", 1, 16, 200, false}, {"high, tick 48", 1, 48, -150, true},
        {"high, tick 49", 1, 49, 0, false},     {"short, tick 11", 2, 11, 0, false},
        {"short, tick 12 far", 2, 12, 900, true}, {"entry hop", 9, 16, 0, false},
    };
    for (const Flight& c : flights) {
        EnemyRecord& e = Oni(EnemyStateAir, c.time, c.dx, 0);
        e.airborne = 1;
        e.param = c.param;
        OniAct(e);
        EXPECT_EQ(e.state, c.stomps ? EnemyStateAttack : EnemyStateAir) << c.name;
        // A dive is attack 4 with param set back to 1, which is the stomp that AttackSteps drives.
        if (!c.stomps) continue;
        EXPECT_EQ(e.attackNumber, 4) << c.name;
        EXPECT_EQ(e.param, 1) << c.name;
        EXPECT_EQ(e.subPattern, 1) << c.name;
    }
}

// One step of each attack at its marked ticks; every step guards and draws after-images.
TEST_F(OniTest, AttackSteps)
{
    // Dx is the player's offset, and edx and edxAfter are the oni's run speed before and after the
    // step.
    struct Case {
        const char* name;
        uint8_t attack, frame, airborne;
        int32_t time;
        float dx;   // player's offset
        float edx;
        uint8_t state, attackAfter, frameAfter;
        float edxAfter;
        int shake;
        bool flash;
    } cases[] = {
        {"lunge", 0, 4, 0, 1, -50, 0, EnemyStateAttack, 0, 4, -3.0f, 16, false},
        {"lunge, frame 7 early", 0, 7, 0, 15, -50, 0, EnemyStateAttack, 0, 7, 0, 0, false},
        {"lunge chains", 0, 7, 0, 16, -127, 0, EnemyStateAttack, 3, 0, 0, 0, false},
        {"lunge, too far to chain", 0, 7, 0, 16, -128, 0, EnemyStateAttack, 0, 7, 0, 0, false},
        {"charge glint", 3, 0, 0, 1, 50, 0, EnemyStateAttack, 3, 0, 0, 0, true},
        {"charge turns", 3, 0, 0, 8, 50, 0, EnemyStateAttack, 3, 0, 0, 0, false},
        {"charge strikes", 3, 2, 0, 1, -50, 0, EnemyStateAttack, 3, 2, -3.0f, 16, false},
        {"charge chains", 3, 6, 0, 16, 63, 0, EnemyStateAttack, 1, 0, 0, 0, false},
        {"stomp hangs", 4, 1, 1, 3, 0, 1, EnemyStateAttack, 4, 1, 0.2f * 0.2f * 0.2f * 0.2f, 0, false},
        {"stomp dives", 4, 2, 1, 1, 0, 1, EnemyStateAttack, 4, 2, -4.0f, 0, false},
        {"stomp lands", 4, 3, 0, 9, 0, 1, EnemyStateAttack, 4, 4, 0.3f * 0.95f * 0.95f * 0.95f * 0.95f, 18, false},
        {"stomp chains", 4, 4, 0, 12, 127, 0, EnemyStateAttack, 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        ClearEffectRecords();
        ScreenShakeCounter = 0;
        // The player's offset in each case also sets the facing expected after a chain: player at
        // or left of the oni gives facing 1.
        EnemyRecord& e = Oni(EnemyStateAttack, c.time, c.dx, 0);
        e.attackNumber = c.attack;
        // The attack's action is 6 plus its number, matching the attack rows 6 to 10 checked in
        // the table test.
        e.action = (uint8_t)(6 + c.attack);
        e.frame = c.frame;
        e.airborne = c.airborne;
        // The stomp runs with param 1, the flag the dive itself sets.
        e.param = c.attack == 4 ? 1 : 0;
        e.E_DX = c.edx;
        OniAttack(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        EXPECT_EQ(e.attackNumber, c.attackAfter) << c.name;
        EXPECT_EQ(e.frame, c.frameAfter) << c.name;
        // The four quarter-step damping factors show up here. The hanging stomp goes from 1 to
        // 0.2^4 = 0.0016, and the landed stomp from 1 to 0.3 x 0.95^4.
        EXPECT_FLOAT_EQ(e.E_DX, c.edxAfter) << c.name;
        EXPECT_EQ(ScreenShakeCounter, c.shake) << c.name;
        EXPECT_EQ(FirstEffect(116) >= 0, c.flash) << c.name;
        EXPECT_EQ(e.guardFlash, -2) << c.name;
        // If the attack continues, the step marks a jump started. A chained case instead expects
        // the new attack to start alerted and turned toward the player.
        if (c.attackAfter == c.attack) {
            EXPECT_EQ(e.jumpStarted, 1) << c.name;
        } else {
            EXPECT_EQ(e.subPattern, 1) << c.name;
            EXPECT_EQ(e.facing, c.dx <= 0 ? 1 : 0) << "chained facing the player: " << c.name;
        }
        // The charge turns toward the player at step 8. The player is 50 px to the right, so the
        // expected facing is 0.
        if (c.attack == 3 && c.time == 8) {
            EXPECT_EQ(e.facing, 0) << "turned to the player at step 8";
        }
    }
}

// The back hop: up and away at step 1 of frame 1 with the jump sound and nothing else; landed
// in frame 2 or 3 it moves on to frame 4; at step 1 of frame 6 a blow at a turned back within
// 108, or a high leap at a player above; in the air, no floor behind stops its drift.
TEST_F(OniTest, BackHop)
{
    // The player is on the left, so the hop at step 1 of frame 1 goes right at 2.75 and replaces
    // the speed of 1 without damping it.
    EnemyRecord& hop = Oni(EnemyStateAttack, 1, -50, 0);
    hop.attackNumber = 1;
    hop.action = 7;
    hop.frame = 1;
    hop.E_DX = 1;
    OniAttack(hop);
    EXPECT_EQ(hop.airborne, 1);
    EXPECT_FLOAT_EQ(hop.E_DX, 2.75f) << "away from the way it faces, undamped";
    EXPECT_FLOAT_EQ(hop.E_DY, -1.0f);
    EXPECT_TRUE(SoundEffectPlayedFlags[SoundJump]);

    // A landed hop in frame 2 or 3 jumps to frame 4 and restarts E_TIME. Four steps of 0.8 damping
    // leave 0.4096 of the speed.
    for (uint8_t frame : {2, 3}) {
        EnemyRecord& e = Oni(EnemyStateAttack, 30, -50, 0);
        e.attackNumber = 1;
        e.frame = frame;
        e.E_DX = 1;
        OniAttack(e);
        EXPECT_EQ(e.frame, 4);
        EXPECT_EQ(e.E_TIME, 0);
        EXPECT_FLOAT_EQ(e.E_DX, 0.8f * 0.8f * 0.8f * 0.8f);
    }

    // Below 108 px a turned back gets the blow. At exactly 108 a player 61 above triggers the high
    // leap, while one 60 above gives the hop again.
    struct Case {
        const char* name;
        float dx, dy;
        uint8_t playerFacing;
        uint8_t state;
        int attack;
    } cases[] = {
        {"turned back within 108", -107, 0, 1, EnemyStateAttack, 0},
        {"facing it within 108", -107, 0, 0, EnemyStateAttack, 1},
        {"behind it", 50, 0, 1, EnemyStateAttack, 1},
        {"far and above", -108, -61, 0, EnemyStateAir, -1},
        {"far and level", -108, -60, 0, EnemyStateAttack, 1},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Oni(EnemyStateAttack, 1, c.dx, c.dy);
        e.attackNumber = 1;
        e.action = 7;
        e.frame = 6;
        Player.facing = c.playerFacing;
        OniAttack(e);
        EXPECT_EQ(e.state, c.state) << c.name;
        if (c.attack >= 0) {
            EXPECT_EQ(e.attackNumber, c.attack) << c.name;
        } else {
            EXPECT_EQ(e.param, 1) << c.name;
        }
    }

    // The oni sits at 1010, just past the floor's end at 1000. Drifting right over nothing zeroes
    // its run speed, while drifting left over the floor keeps -2.75.
    FloorTo(1000);
    for (uint8_t facing : {0, 1}) {   // facing right the floor lies behind, facing left it does not
        EnemyRecord& e = Oni(EnemyStateAttack, 10, 0, 0);
        e.E_X = 1010;
        e.attackNumber = 1;
        e.frame = 3;
        e.airborne = 1;
        e.facing = facing;
        e.E_DX = facing ? 2.75f : -2.75f;
        OniAttack(e);
        // Both airborne cases take one step of fall from 0, giving 0.12.
        EXPECT_FLOAT_EQ(e.E_DY, 0.12f) << (int)facing;
        EXPECT_FLOAT_EQ(e.E_DX, facing ? 0 : -2.75f) << (int)facing;
    }
}

// The poses of every state, with the strip the landing crouch borrows, and each range's clamps.
TEST_F(OniTest, PosesByStateAndTime)
{
    // Pose and action are checked together, because OniPose can replace the action the record came
    // in with.
    struct Case {
        const char* name;
        uint8_t state, airborne, frame, knockbackKind, landingTimer;
        int16_t param;
        int32_t time;
        // Pose values clamp at each range's end: the landing crouch holds at 13, the crouch at 2
        // and the flight at 11.
        int pose, action;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 0, 0, 0, 71, 0, 0},
        {"spawned", EnemyStateSpawned, 0, 0, 0, 0, 0, 17, 2, 0},
        {"landing", EnemyStateGround, 0, 0, 0, 12, 0, 0, 12, 2},
        {"landing, late", EnemyStateGround, 0, 0, 0, 8, 0, 0, 13, 2},
        {"landing, held", EnemyStateGround, 0, 0, 0, 1, 0, 0, 13, 2},
        {"walking", EnemyStateMove, 0, 0, 0, 5, 0, 40, 5, 1},
        {"crouch", EnemyStateAir, 0, 0, 0, 0, 1, 3, 1, 2},
        {"crouch, held", EnemyStateAir, 0, 0, 0, 0, 1, 15, 2, 2},
        {"rising", EnemyStateAir, 1, 0, 0, 0, 1, 0, 3, 2},
        {"flying", EnemyStateAir, 1, 0, 0, 0, 1, 20, 7, 2},
        {"flying, held", EnemyStateAir, 1, 0, 0, 0, 1, 60, 11, 2},
        {"blow", EnemyStateAttack, 0, 5, 0, 0, 0, 3, 5, 6},
        {"stomp hanging", EnemyStateAttack, 1, 1, 0, 0, 1, 3, 1, 10},
        {"stomp diving", EnemyStateAttack, 1, 3, 0, 0, 1, 7, 4, 10},
        {"stomp landed", EnemyStateAttack, 0, 4, 0, 0, 1, 4, 13, 2},
        {"stomp landed, first", EnemyStateAttack, 0, 4, 0, 0, 1, 3, 12, 2},
        {"knock-back", EnemyStateKnockback, 0, 0, 0, 0, 0, 7, 2, 3},
        {"lying", EnemyStateDefeat, 0, 0, 0, 0, 0, 499, 5, 4},
        {"getting up", EnemyStateDefeat, 0, 0, 0, 0, 0, 508, 7, 4},
        {"launched, getting up", EnemyStateDefeat, 0, 0, 4, 0, 0, 509, 6, 4},
        {"launched, up", EnemyStateDefeat, 0, 0, 14, 0, 0, 560, 7, 4},
        {"flying off", EnemyStateDefeat, 1, 0, 0, 0, 0, 3, 1, 4},
        {"flying off, later", EnemyStateDefeat, 1, 0, 0, 0, 0, 19, 2, 4},
        {"launched, rising", EnemyStateDefeat, 1, 0, 4, 0, 0, 29, 1, 4},
        {"launched, falling", EnemyStateDefeat, 1, 0, 14, 0, 0, 90, 4, 4},
        {"inert", EnemyStateInert, 0, 0, 0, 0, 0, 90, 0, 0},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Oni(c.state, c.time);
        e.airborne = c.airborne;
        e.frame = c.frame;
        e.knockbackKind = c.knockbackKind;
        e.landingTimer = c.landingTimer;
        e.param = c.param;
        // The starting action is the one each state normally uses: 6 or 10 for an attack (10 when
        // param marks the stomp), 4 for defeat, 3 for knock-back, 2 for air, 1 for moving and 0
        // otherwise.
        e.action = c.state == EnemyStateAttack ? (c.param ? 10 : 6) : c.state == EnemyStateDefeat ? 4 : c.state == EnemyStateKnockback ? 3 : c.state == EnemyStateAir ? 2 : c.state == EnemyStateMove ? 1 : 0;
        EXPECT_EQ(OniPose(e), c.pose) << c.name;
        // The landing and landed-stomp cases start with action 0 or 10 but expect action 2, the
        // crouch strip they borrow. A walking oni with a landing timer keeps action 1.
        EXPECT_EQ(e.action, c.action) << c.name;
    }
}
