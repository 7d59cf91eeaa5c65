// Whole fights of the stage-5 boss in its arena: the battle start, the pauses of stage event 85
// between rows and the hand-back by phase group, the last row's leap to the centre, the defeat;
// and the score attack, in which the boss only guards.
#include "bosses/zor/zor.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;
constexpr int EventGap = 1500;
constexpr int PauseEvent = 85;

struct BossZorFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight();
    }
    // The arena entered with the battle clock running; the battle start has already begun there,
    // so the boss is set back to stand before it, turned away from the player.
    void StartFight()
    {
        BossFightTest::StartFight(ZorStage, 0);
        PhaseSlot() = {};
        EnemyRecord& boss = Boss();
        boss.state = EnemyStateGround;
        boss.frame = 0;
        boss.E_TIME = 0;
        boss.guardFlash = 0;
        boss.facing = Player.x > boss.E_X ? 1 : 0;
        StartLog();
    }
    // Keeps the player standing far from the boss so that nothing of the fight hits it.
    static void KeepPlayerClear()
    {
        Player.LIFE = 9999;
        Player.muteki = 60;
    }
    // A row ended, then frames run until the next row begins (or the limit), watching how.
    struct Entry {
        int eventStart = 0;           // the frame stage event 85 began, 0 if it did not
        int eventsStarted = 0;        // how often it began
        int eventStartedWhileRunning = 0;
        int firstAttack = -1;         // the first attack started after the event ended
        int firstAttackFrame = 0;
        int jumpKind = -1;            // the first kind the boss flew after the event ended
        float lowestCentreMiss = 1e9f;   // jump kind 10's distance past the arena centre
        int rowFrame = 0;             // the frame the next row began
        int rowAttack = -1, rowFrameOfAttack = -1, rowTick = -1;   // where the attack entered it
    };
    Entry EndRowAndWatch(int limit)
    {
        Entry e;
        int lastEvent = StageEventId;
        auto watch = [&](const EnemyRecord&, const EnemyRecord& b) {
            // The pause's talk line is read at once: the log has seen it.
            if (ScenarioPart == ScenarioPartTalkLine) ScenarioPart = 0;
            if (StageEventId == PauseEvent && lastEvent != PauseEvent) {
                e.eventsStarted++;
                if (e.eventStart == 0) e.eventStart = frameNumber;
            }
            lastEvent = StageEventId;
            bool afterEvent = e.eventStart != 0 && StageEventId == 0;
            if (afterEvent && b.state == EnemyStateAttack && e.firstAttack < 0) {
                e.firstAttack = b.attackNumber;
                e.firstAttackFrame = frameNumber;
            }
            if (afterEvent && b.state == EnemyStateAir && e.jumpKind < 0) e.jumpKind = b.param;
            if (b.state == EnemyStateAir && b.param == ZorJumpToCentre) {
                float past = b.facing ? (float)MapHalfWidth - b.E_X : b.E_X - (float)MapHalfWidth;
                e.lowestCentreMiss = std::min(e.lowestCentreMiss, -past);
            }
        };
        e.rowFrame = EndRowIntoNext(limit, -1, watch, KeepPlayerClear);
        if (e.rowFrame > 0) {
            e.rowAttack = Boss().attackNumber;
            e.rowFrameOfAttack = Boss().frame;
            e.rowTick = Boss().E_TIME;
        }
        return e;
    }
};

// The battle start faces the player and runs attack 0 into row 0; each later row is handed back
// by stage event 85 by phase group: attack 3 into row 1, attack 0 into row 2, the leap to the
// centre and attack 7 into row 3. Row 4 is never entered, and the last row's end is the defeat.
TEST_F(BossZorFightTest, RowsRunThroughTheEventPausesToTheDefeat)
{
    RunFight(ArenaSettleFrames);
    ASSERT_EQ(log.Values(log.rows), std::vector<int>{0});
    ASSERT_EQ(log.Values(log.attacks), std::vector<int>{ZorAttackPhaseChange});
    EXPECT_EQ(Boss().facing, Player.x > Boss().E_X ? 0 : 1) << "the battle start faces the player";
    // The attack's first tick comes on the frame after its start; its frames last 4 ticks, and
    // row 0 comes on the first tick of frame 10.
    EXPECT_EQ(log.rows[0].frame - log.attacks[0].frame, 1 + 10 * 4);
    EXPECT_EQ(StageEventId, 0) << "no pause before the first row";

    struct Case {
        const char* what;
        int row;
        int attack;                  // the hand-back
        int frameOfAttack, tick;     // where that attack enters the row
        int jumpKind;                // a leap before the attack, -1 for none
        int talk;                    // the pause's talk line: 31 - phaseGroup
    } cases[] = {
        {"quake into row 1", 1, ZorAttackQuake, 9, 20, -1, 28},
        {"phase change into row 2", 2, ZorAttackPhaseChange, 10, 1, -1, 29},
        {"leap to the centre into row 3", 3, ZorAttackLast, 0, 150, ZorJumpToCentre, 30},
    };
    for (const Case& c : cases) {
        size_t talks = log.talks.size();
        Entry e = EndRowAndWatch(EventGap);
        ASSERT_EQ(log.talks.size(), talks + 1) << c.what;
        EXPECT_EQ(log.talks.back().value, c.talk) << c.what;
        EXPECT_GT(e.eventStart, 0) << c.what;
        EXPECT_EQ(e.eventsStarted, 1) << c.what << ": the pause starts once";
        EXPECT_EQ(e.firstAttack, c.attack) << c.what;
        EXPECT_EQ(e.jumpKind, c.jumpKind) << c.what;
        EXPECT_EQ(e.rowAttack, c.attack) << c.what;
        EXPECT_EQ(e.rowFrameOfAttack, c.frameOfAttack) << c.what;
        EXPECT_EQ(e.rowTick - 1, c.tick) << c.what << " (the frame ends by counting the tick on)";
        ASSERT_EQ(log.rows.back().value, c.row) << c.what;
        if (c.jumpKind == ZorJumpToCentre) {
            EXPECT_GE(e.lowestCentreMiss, 0.0f) << "kind 10 never passes the centre";
        }
    }
    EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Boss().attackNumber, ZorAttackLast);

    EndLastRow(1200, KeepPlayerClear);
    EXPECT_EQ(Boss().state, EnemyStateFree);
    EXPECT_EQ(Boss().phaseGroup, 0);
    EXPECT_GE(BossDefeatTimer, 1);
    EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1, 2, 3})) << "row 4 is entered by no path";
}

// The pause starts only while no other stage event runs, and then only once.
TEST_F(BossZorFightTest, ThePauseWaitsForARunningEvent)
{
    RunFight(ArenaSettleFrames);
    ASSERT_EQ(log.Values(log.rows), std::vector<int>{0});
    constexpr int OtherEvent = 91;
    EndRunningRow();
    int started = 0;
    for (int f = 0; f < 200; f++) {
        KeepPlayerClear();
        if (f < 120) {
            StageEventId = OtherEvent;   // held by hand: another event runs
            EVENT_TIME = 5;
        } else if (f == 120) {
            StageEventId = 0;
        }
        int before = StageEventId;
        RunFight(1);
        if (StageEventId == PauseEvent && before != PauseEvent) started++;
        if (f < 120) {
            ASSERT_NE(StageEventId, PauseEvent) << "frame " << f;
        }
    }
    EXPECT_EQ(started, 1);
}

// The score attack: in group 4 the boss only guards and starts no battle of its own.
TEST_F(BossZorFightTest, ScoreAttackOnlyGuards)
{
    NoDamageMode = 1;
    RunFight(ArenaSettleFrames);
    log = {};
    for (int f = 0; f < 300; f++) {
        KeepPlayerClear();
        RunFight(1);
        ASSERT_LT(Boss().guardFlash, 0) << "frame " << f << ": guarding";
    }
    EXPECT_TRUE(log.attacks.empty());
    EXPECT_TRUE(log.rows.empty());
    EXPECT_FALSE(PhaseSlot().active);
    NoDamageMode = 0;
}

}  // namespace

namespace {

// The boss's attacks in its arena: stepped through the real frame loop, or one step at a chosen
// frame and tick.
struct BossZorAttackTest : BossZorFightTest {
    void SetUp() override
    {
        BossZorFightTest::SetUp();
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
        ClearShots();
    }
    void TearDown() override
    {
        Difficulty = 0;
        BossZorFightTest::TearDown();
    }
    static void RunRow(int row) { SetRunningRow(row, BossZorStartGroup - row); }
    static void Begin(uint8_t attack, float x = 600)
    {
        Boss().E_X = x;
        BossFightTest::Begin(attack);
    }
    static void StepAt(uint8_t attack, int frame, int32_t time)
    {
        BossFightTest::StepAt(BossZorAttack, [](uint8_t a) { Begin(a); }, attack, frame, time);
    }
    // Frames the attack spends in a frame of its action, run through the real loop.
    int TicksInFrame(uint8_t attack, int frame)
    {
        int ticks = 0;
        for (int f = 0; f < 600 && Boss().state == EnemyStateAttack && Boss().frame <= frame; f++) {
            KeepPlayerClear();
            RunFight(1);
            if (Boss().state == EnemyStateAttack && Boss().attackNumber == attack && Boss().frame == frame) ticks++;
        }
        return ticks;
    }
};

// Attack 1's wind-up: on hard E_TIME jumps to 24 on frame 1's first tick, so frame 1 lasts 31
// ticks instead of 54.
TEST_F(BossZorAttackTest, DashWindUpIsShorterOnHard)
{
    struct Case {
        int difficulty, ticks;
    } cases[] = {{0, 54}, {1, 54 - 23}};
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(0);
        PlacePlayer(200, 512);
        Begin(ZorAttackDash, 900);
        EXPECT_EQ(TicksInFrame(ZorAttackDash, 1), c.ticks) << c.difficulty;
    }
}

// The quake enters row 1 at (9, 20) only when no row runs: started by row 1's own script it is
// only the quake. Its strike leaves one aura shot.
TEST_F(BossZorAttackTest, QuakeEntersRowOneOnlyFromThePause)
{
    struct Case {
        bool rowRuns;
        bool enters;
    } cases[] = {{false, true}, {true, false}};
    for (const Case& c : cases) {
        PhaseSlot() = {};
        Boss().phaseGroup = 3;
        if (c.rowRuns) RunRow(1);
        Boss().E_LIFE = 0;
        ClearShots();
        StepAt(ZorAttackQuake, 4, 1);
        EXPECT_EQ(LiveShots(ZorActionQuake), 1) << "the strike's aura";
        EXPECT_EQ(ScreenShakeCounter, 24);
        StepAt(ZorAttackQuake, 9, 19);
        EXPECT_EQ(PhaseSlot().active != 0, c.rowRuns) << "not before tick 20";
        Boss().param = 31;
        Boss().subPattern = 2;
        StepAt(ZorAttackQuake, 9, 20);
        EXPECT_TRUE(PhaseSlot().active);
        EXPECT_EQ(PhaseSlot().row, 1);
        EXPECT_EQ(Boss().E_LIFE > 0, c.enters) << c.rowRuns << ": the row's life is loaded on entry";
        EXPECT_EQ(Boss().subPattern, c.enters ? 0 : 2) << c.rowRuns;
    }
}

// The charge tests the wall on every step of frame 1, its very first step too, and never in
// frame 0.
TEST_F(BossZorAttackTest, ChargeHitsTheWallWithinFortyPixels)
{
    struct Case {
        const char* what;
        int frame;
        int32_t tick;
        uint8_t facing;
        float fromWall;   // from the wall the boss faces
        int frameAfter;
    } cases[] = {
        {"first charging step, left wall", 1, 1, 1, 39, 2},
        {"first charging step, right wall", 1, 1, 0, 39, 2},
        {"just clear of the wall", 1, 1, 1, 41, 1},
        {"mid-charge", 1, 50, 0, 10, 2},
        {"facing away from a near wall", 1, 1, 0, -1, 1},
        {"wind-up never tests the wall", 0, 5, 1, 10, 0},
    };
    for (const Case& c : cases) {
        RunRow(1);
        float x = c.facing ? c.fromWall : (float)MapWidth - c.fromWall;
        if (c.fromWall < 0) x = 20;   // by the left wall, facing right
        Begin(ZorAttackCharge, x);
        Boss().facing = c.facing;
        PlacePlayer(c.facing ? x - 10 : x + 10, 512);   // the wind-up turns toward the player
        StepAt(ZorAttackCharge, c.frame, c.tick);
        EXPECT_EQ(Boss().frame, c.frameAfter) << c.what;
        if (c.frameAfter == 2) {
            EXPECT_EQ(Boss().airborne, 1) << c.what;
            EXPECT_FLOAT_EQ(Boss().E_DY, -2.0f) << c.what;
            EXPECT_FLOAT_EQ(Boss().E_DX, c.facing ? 1.5f : -1.5f) << c.what << ": bounced back";
            EXPECT_GE(Boss().hitStop, 8) << c.what;
        }
    }
}

// The rain's extra volleys in frame 7: on normal only for the pattern at height 280, every 8
// ticks before 32; on hard for every pattern, every 4 ticks before 42.
TEST_F(BossZorAttackTest, RainVolleysByDifficultyAndPattern)
{
    struct Case {
        int difficulty;
        int16_t pattern;
        int volleys;
    } cases[] = {
        {0, 2, 4},    // ticks 1, 9, 17, 25
        {0, 0, 0},
        {0, 1, 0},
        {1, 0, 11},   // ticks 1, 5, ..., 41
        {1, 2, 11},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(2);
        Begin(ZorAttackRain);
        Boss().subPattern = c.pattern;
        int fired = 0;
        for (int32_t t = 1; t <= 128; t++) {
            ClearShots();
            StepAt(ZorAttackRain, 7, t);
            fired += LiveShots(ZorActionSparks);
        }
        EXPECT_EQ(fired, c.volleys * ZorVolleyCount) << c.difficulty << "/" << c.pattern;
        ClearShots();
        StepAt(ZorAttackRain, 4, 1);
        EXPECT_EQ(LiveShots(ZorActionStar), 1) << "the star's core";
    }
}

// The last row's loop: the spirals by the life left (the mark is lifeMax / (D + 2), tested on
// every step), the lasers on hard and in the second set, and the loop's length.
TEST_F(BossZorAttackTest, LastRowSwitchesItsPatternSetByLife)
{
    struct Case {
        const char* what;
        int difficulty;
        bool belowMark;
        int32_t tick;
        int spirals, lasers;
        bool loops;   // E_TIME set back to 0
    } cases[] = {
        {"normal, first set: spirals", 0, false, 32, 4, 0, false},
        {"normal, second set: spirals", 0, true, 48, 4, 0, false},
        {"hard, first set: five spirals", 1, false, 64, 5, 0, false},
        {"hard, second set: four spirals", 1, true, 80, 4, 0, false},
        {"hard, first set: lasers", 1, false, 230, 0, 4, false},
        {"hard, second set: lasers", 1, true, 130, 0, 5, false},
        {"normal, second set: beams", 0, true, 330, 0, 3, false},
        {"normal, second set: last beams", 0, true, 378, 0, 3, false},
        {"normal, second set: no fifth", 0, true, 394, 0, 0, false},
        {"hard, second set: fifth beams", 1, true, 394, 0, 5, false},
        {"normal, first set: no beams", 0, false, 330, 0, 0, false},
        {"normal, first set loops at 600", 0, false, 600, 0, 0, true},
        {"hard, first set loops at 480", 1, false, 480, 0, 0, true},
        {"hard, second set loops at 400", 1, true, 400, 0, 0, true},
        {"hard, second set not at 399", 1, true, 399, 0, 0, false},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        RunRow(3);
        Begin(ZorAttackLast);
        Boss().lifeMax = 3000;
        int mark = 3000 / (c.difficulty + 2);
        Boss().E_LIFE = (int16_t)(c.belowMark ? mark : mark + 1);
        ClearShots();
        StepAt(ZorAttackLast, 1, c.tick);
        EXPECT_EQ(LiveShots(ZorActionSpiral), c.spirals) << c.what;
        EXPECT_EQ(LiveShots(ZorActionLaser), c.lasers) << c.what;
        EXPECT_EQ(Boss().E_TIME == 0, c.loops) << c.what;
        EXPECT_EQ(Boss().E_AMOR, ZorLastRowArmour) << c.what;
    }
}

// The held pose: the frame is the story's value on every step; 0..2 hold for good, 3 and up (past
// the action's three cells) end the attack on its first step, while the drawn cell stays within
// the cells.
TEST_F(BossZorAttackTest, HeldPoseFollowsTheStoryValue)
{
    struct Case {
        int16_t pose;
        bool holds;
        uint8_t drawn;
    } cases[] = {{0, true, 0}, {2, true, 2}, {3, false, 2}, {200, false, 2}};
    for (const Case& c : cases) {
        Begin(ZorAttackHeldPose);
        Boss().param = c.pose;
        EXPECT_EQ(BossZorPose(Boss()), c.drawn) << c.pose;
        for (int f = 0; f < 300 && Boss().state == EnemyStateAttack; f++) {
            KeepPlayerClear();
            RunFight(1);
            if (Boss().state == EnemyStateAttack) {
                ASSERT_EQ(Boss().frame, c.pose) << c.pose;
                ASSERT_LE(Boss().E_TIME, 65) << c.pose;
            }
        }
        EXPECT_EQ(Boss().state == EnemyStateAttack, c.holds) << c.pose;
    }
}

}  // namespace
