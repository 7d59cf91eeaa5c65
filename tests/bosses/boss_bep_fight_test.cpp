// Whole fights of the stage-3 boss in its arena: the rows it runs through, how it enters each
// (the pause after row 2 belongs to stage event 29), the entry spell, and its footing.
#include <cmath>
#include "bosses/boss_bep.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int BossSettles = 90;
constexpr int RowGap = 900;
constexpr int EventGap = 1200;

struct BossBepFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight();
    }
    void StartFight()
    {
        EnterBossArena(3);
        Player.LIFE = 9999;   // rows are entered only while the player lives
        RunFight(BossSettles);
    }
    // A row ended, then frames run until the next row begins (or the limit), watching how.
    struct Entry {
        int jumpKind = -1;        // the kind of the last jump the boss crouched for
        bool facedCentre = false;
        int firstAttack = -1;     // the first attack started after the row ended
        int firstAttackFrame = 0;
        int eventStart = 0;       // the frame stage event 29 began, 0 if it did not
        int rowFrame = 0;         // the frame the next row began
    };
    Entry EndRowAndWatch(int limit, int perfect = -1)
    {
        Entry e;
        size_t rows = log.rows.size();
        EndRunningRow();
        if (perfect >= 0) PerfectPhaseCount = perfect;
        for (int f = 0; f < limit && log.rows.size() == rows; f++) {
            uint8_t before = Boss().state;
            RunFight(1);
            const EnemyRecord& b = Boss();
            if (before != EnemyStateAir && b.state == EnemyStateAir && e.jumpKind < 0) {
                e.jumpKind = b.param;
                e.facedCentre = b.facing == (b.E_X >= (float)MapHalfWidth ? 1 : 0);
            }
            if (b.state == EnemyStateAttack && e.firstAttack < 0) {
                e.firstAttack = b.attackNumber;
                e.firstAttackFrame = frameNumber;
            }
            if (StageEventId == 29 && e.eventStart == 0) e.eventStart = frameNumber;
        }
        if (log.rows.size() > rows) e.rowFrame = log.rows.back().frame;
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
        StartFight();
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
        // The boss starts the event in its step; the event's frame 600, a frame later, enters the row.
        EXPECT_EQ(intoThree.rowFrame - intoThree.eventStart, 601);
        EXPECT_EQ(intoLast.jumpKind, c.entryJump);
        EXPECT_EQ(intoLast.firstAttack, c.entryAttack) << c.perfect;
        if (c.lastRow == 5) {
            // Frame 0's 6 ticks, then the full charge of 360.
            EXPECT_EQ(intoLast.rowFrame - intoLast.firstAttackFrame, 6 + 360);
            EXPECT_EQ(Boss().attackNumber, BepAttackSpell) << "the spell runs on into its volleys";
            EXPECT_EQ(Boss().frame, 2);
        }
        if (!c.defeat) continue;
        EndRunningRow();
        for (int f = 0; f < 900 && Boss().state != EnemyStateFree; f++) RunFight(1);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_EQ(Boss().phaseGroup, 0);
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

}  // namespace
