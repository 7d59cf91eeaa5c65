// Whole fights of the stage-2 boss in its arena: the rows it runs through, the flights between
// them, the entry into its last group by the perfect phases, and the same fight on every start.
#include <cmath>
#include "bosses/boss_gol.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int BossSettles = 90;
constexpr int RowGap = 1200;

struct BossGolFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight();
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        BossFightTest::TearDown();
    }
    void StartFight()
    {
        EnterBossArena(2);
        Player.LIFE = 9999;   // rows are entered only while the player lives
        RunFight(BossSettles);
    }
    // A row ended, then frames run until the next row begins (or the limit), watching the flight
    // that leads into it.
    struct Entry {
        int flightKind = -1;      // the boss's param as it took to the air after the row ended
        int flightStart = 0;      // frame of that
        float flightEndX = 0;     // where the flight ended in an attack
        float flightEndY = 0;
        int flightEndAttack = -1;
        int flightEnd = 0;
        int rowFrame = 0;         // frame the next row began
        int recovered = 0;        // frame the boss's Act ran again after the row-ending hit
        int entryCount = -1;      // attack 9's count as the row began
    };
    Entry EndRowAndWatch(int limit, int perfectAfterGrade = -1)
    {
        Entry e;
        size_t rows = log.rows.size();
        EndRunningRow();
        if (perfectAfterGrade >= 0) PerfectPhaseCount = perfectAfterGrade;
        for (int f = 0; f < limit && log.rows.size() == rows; f++) {
            uint8_t before = Boss().state;
            RunFight(1);
            const EnemyRecord& b = Boss();
            if (e.recovered == 0 && before == EnemyStateDefeat && b.state != EnemyStateDefeat) e.recovered = frameNumber;
            if (e.flightStart == 0 && before == EnemyStateGround && b.state == EnemyStateAir) {
                e.flightKind = b.param;
                e.flightStart = frameNumber;
            }
            if (e.flightStart > 0 && e.flightEnd == 0 && before == EnemyStateAir && b.state == EnemyStateAttack) {
                e.flightEnd = frameNumber;
                e.flightEndAttack = b.attackNumber;
                e.flightEndX = b.E_X;
                e.flightEndY = b.E_Y;
            }
        }
        if (log.rows.size() > rows) e.rowFrame = log.rows.back().frame;
        if (Boss().attackNumber == GolAttackGroupOneEntry) e.entryCount = Boss().param;
        return e;
    }
};

// Rows 0 to 3 in order, each entered its own way, then the last group's row by the perfect phases,
// then the defeat.
TEST_F(BossGolFightTest, RowsRunInOrderAndGroupOneChoosesByPerfectPhases)
{
    struct Case {
        int perfect;
        int lastRow;
        int entryTick;     // attack 9's count at the row's entry
        int spellAttack;
        int spellFrom;     // attack 9's count as the spell starts
        bool defeat;       // a defeated boss stays gone: the last case ends the fight
    } cases[] = {{0, 4, 360, 12, 420, false}, {1, 4, 360, 12, 420, false}, {2, 5, 540, 13, 570, true}};
    for (const Case& c : cases) {
        StartFight();
        ASSERT_TRUE(PhaseSlot().active);
        ASSERT_EQ(PhaseSlot().row, 0);
        Entry intoOne = EndRowAndWatch(RowGap);
        Entry intoTwo = EndRowAndWatch(RowGap);
        Entry intoThree = EndRowAndWatch(RowGap);
        Entry intoLast = EndRowAndWatch(RowGap, c.perfect);
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{1, 2, 3, c.lastRow})) << c.perfect;
        // Row 0 ends: to the far side, then the phase change.
        EXPECT_EQ(intoOne.flightKind, GolFlightToFarSide);
        EXPECT_EQ(intoOne.flightEndAttack, GolAttackPhaseChange);
        EXPECT_NEAR(intoOne.flightEndY, 250.0f, 8.0f);
        // Row 1 ends: row 2 at once.
        EXPECT_EQ(intoTwo.flightStart, 0);
        EXPECT_GT(intoTwo.recovered, 0);
        // The recovery is the defeat step's; the Act that follows enters the row.
        EXPECT_EQ(intoTwo.rowFrame, intoTwo.recovered + 1) << "row 2 in the first step after the phase end";
        // Row 2 ends: to the centre, the phase change, then the charge.
        EXPECT_EQ(intoThree.flightKind, GolFlightToCentre);
        EXPECT_EQ(intoThree.flightEndAttack, GolAttackPhaseChange);
        EXPECT_NEAR(intoThree.flightEndX, (float)MapHalfWidth, 8.0f);
        EXPECT_GE(intoThree.flightEnd - intoThree.flightStart, 300);
        // Row 3 ends: down to its side, then the entry of the last group.
        EXPECT_EQ(intoLast.flightKind, GolFlightToNearSide);
        EXPECT_EQ(intoLast.flightEndAttack, GolAttackGroupOneEntry);
        EXPECT_EQ(intoLast.entryCount, c.entryTick) << c.perfect;
        int lastCount = 0;
        for (int f = 0; f < 900 && Boss().attackNumber == GolAttackGroupOneEntry; f++) {
            lastCount = Boss().param;
            RunFight(1);
        }
        EXPECT_EQ(Boss().attackNumber, c.spellAttack);
        EXPECT_EQ(lastCount + 1, c.spellFrom) << c.perfect;
        if (c.spellAttack == GolAttackHugeForm) {
            EXPECT_EQ(Boss().hidden, 1);
        }
        RunFight(300);
        if (!c.defeat) continue;
        EndRunningRow();
        for (int f = 0; f < 900 && Boss().state != EnemyStateFree; f++) RunFight(1);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

}  // namespace
