// Whole fights of the stage-5 boss in its arena: the battle start, the pauses of stage event 85
// between rows and the hand-back by phase group, the last row's leap to the centre, the defeat;
// and the score attack, in which the boss only guards.
#include "bosses/boss_zor.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;
constexpr int BossSettles = 90;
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
        EnterBossArena(ZorStage);
        Player.LIFE = 9999;   // rows are entered only while the player lives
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
    void KeepPlayerClear()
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
        size_t rows = log.rows.size();
        EndRunningRow();
        int lastEvent = StageEventId;
        for (int f = 0; f < limit && log.rows.size() == rows; f++) {
            KeepPlayerClear();
            RunFight(1);
            // The pause's talk line is read at once: the log has seen it.
            if (ScenarioPart == ScenarioPartTalkLine) ScenarioPart = 0;
            const EnemyRecord& b = Boss();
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
        }
        if (log.rows.size() > rows) {
            e.rowFrame = log.rows.back().frame;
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
    RunFight(BossSettles);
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

    EndRunningRow();
    for (int f = 0; f < 1200 && Boss().state != EnemyStateFree; f++) {
        KeepPlayerClear();
        RunFight(1);
    }
    EXPECT_EQ(Boss().state, EnemyStateFree);
    EXPECT_EQ(Boss().phaseGroup, 0);
    EXPECT_GE(BossDefeatTimer, 1);
    EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1, 2, 3})) << "row 4 is entered by no path";
}

// The pause starts only while no other stage event runs, and then only once.
TEST_F(BossZorFightTest, ThePauseWaitsForARunningEvent)
{
    RunFight(BossSettles);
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
    RunFight(BossSettles);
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
