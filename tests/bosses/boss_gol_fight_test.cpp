// Whole fights of the stage-2 boss in its arena: the rows it runs through, the flights between
// them, the entry into its last group by the perfect phases, and the same fight on every start.
#include <algorithm>
#include <cmath>
#include "bosses/gol/gol.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int GolStage = 2;
constexpr int RowGap = 1200;

struct BossGolFightTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(GolStage);
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        BossFightTest::TearDown();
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
        e.rowFrame = EndRowIntoNext(limit, perfectAfterGrade, [&](const EnemyRecord& before, const EnemyRecord& b) {
            if (e.recovered == 0 && before.state == EnemyStateDefeat && b.state != EnemyStateDefeat)
                e.recovered = frameNumber;
            if (e.flightStart == 0 && before.state == EnemyStateGround && b.state == EnemyStateAir) {
                e.flightKind = b.param;
                e.flightStart = frameNumber;
            }
            if (e.flightStart > 0 && e.flightEnd == 0 && before.state == EnemyStateAir && b.state == EnemyStateAttack) {
                e.flightEnd = frameNumber;
                e.flightEndAttack = b.attackNumber;
                e.flightEndX = b.E_X;
                e.flightEndY = b.E_Y;
            }
        });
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
        StartFight(GolStage);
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
        EndLastRow(900);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_GE(BossDefeatTimer, 1);
    }
}

// Row 3 left to run: the charge leaves two power orbs, the dancing boss meets one, dances wider,
// meets the other, dives, slams and lands, and the charge comes round again.
TEST_F(BossGolFightTest, TheDanceMeetsBothPowerOrbsAndEndsInTheDive)
{
    constexpr int Limit = 4000, HitStop = 60;
    for (int r = 0; r < 3; r++) EndRowAndWatch(RowGap);
    ASSERT_EQ(PhaseSlot().row, 3);
    int firstTouch = 0, secondTouch = 0, dive = 0, landing = 0, nextCharge = 0;
    int widenedFrames = 0;
    for (int f = 0; f < Limit && nextCharge == 0; f++) {
        // Standing on the floor well inside the arena, away from its sides.
        PlacePlayer((float)MapHalfWidth - 300, 448);
        Player.LIFE = 9999;
        int16_t touched = Boss().attackNumber == GolAttackFlight ? Boss().param : 0;
        uint8_t attack = Boss().attackNumber;
        RunFight(1);
        const EnemyRecord& b = Boss();
        bool dancing = b.attackNumber == GolAttackFlight;
        if (dancing && b.subPattern == GolFlightDance && b.param == 1) widenedFrames++;
        if (dancing && touched == 0 && b.param == 1 && firstTouch == 0) firstTouch = frameNumber;
        if (dancing && touched == 1 && b.param == 2 && secondTouch == 0) secondTouch = frameNumber;
        if (dancing && b.subPattern == GolFlightDive && dive == 0) dive = frameNumber;
        if (attack != GolAttackLanding && b.attackNumber == GolAttackLanding) landing = frameNumber;
        if (landing && attack != GolAttackCharge && b.attackNumber == GolAttackCharge) nextCharge = frameNumber;
    }
    ASSERT_GT(firstTouch, 0) << "the boss never met a power orb";
    EXPECT_GE(secondTouch, firstTouch + HitStop) << "one orb per hit stop";
    EXPECT_GT(widenedFrames, 0) << "the wider dance ran between the touches";
    EXPECT_EQ(dive, secondTouch);
    EXPECT_GT(landing, dive);
    EXPECT_GT(nextCharge, landing);
    EXPECT_EQ(PhaseSlot().row, 3);
}

// What the boss did on a frame, for comparing two fights.
struct BossTrace {
    float x, y;
    uint8_t state, attack, frame;
    int32_t time;
    int16_t param, subPattern;
    uint8_t facing;
    bool operator==(const BossTrace&) const = default;
};

// The player's moves, the same in every run: far on the left, under the boss, beside it attacking.
static void ScriptedPlayer(int frame, const EnemyRecord& boss)
{
    switch (frame / 150 % 4) {
    case 0: BossFightTest::PlacePlayer(boss.E_X - 600, 448); break;
    case 1: BossFightTest::PlacePlayer(boss.E_X + 20, 448); break;
    case 2:
        BossFightTest::PlacePlayer(boss.E_X + 80, boss.E_Y);
        Player.state = PlayerStateAttack;
        return;
    default: BossFightTest::PlacePlayer(boss.E_X + 300, boss.E_Y - 200); break;
    }
    Player.state = PlayerStateStand;
}

// The choices of rows 0 and 2 are kept from one battle into the next: a retry finds what the last
// battle left and goes on from it. With the same choices kept and the same player, a start replays
// the same fight frame by frame through row 2; a kept 9 makes the first loop jump to the opposite
// slot with no choice, so that fight goes another way.
TEST_F(BossGolFightTest, ARetryGoesOnFromTheChoicesTheLastBattleKept)
{
    constexpr int Frames = 2400, EndRowZeroAt = 500, EndRowOneAt = 1300;
    struct Leftover {
        int five, three;
        bool sameAsFirst;   // the fight matches the first run's frame by frame
    } leftovers[] = {{0, 0, true}, {0, 0, true}, {9, 6, false}};
    std::vector<std::vector<BossTrace>> runs;
    for (const Leftover& l : leftovers) {
        BossGolGroup5Pattern = l.five;
        BossGolGroup3Pattern = l.three;
        EnterBossArena(GolStage);
        EXPECT_EQ(BossGolGroup3Pattern, l.three) << "placing the boss for the battle keeps row 2's choice";
        Player.LIFE = 9999;
        RunFight(ArenaSettleFrames);
        // The boss's shots hurt the scripted player; a defeated player would stop the fight.
        const int life = Player.LIFE;
        std::vector<BossTrace> trace;
        for (int f = 0; f < Frames; f++) {
            Player.LIFE = life;
            if (f == EndRowZeroAt || f == EndRowOneAt) EndRunningRow();
            const EnemyRecord& b = Boss();
            ScriptedPlayer(f, b);
            RunFight(1);
            trace.push_back({b.E_X, b.E_Y, b.state, b.attackNumber, b.frame, b.E_TIME, b.param, b.subPattern, b.facing});
        }
        EXPECT_EQ(PhaseSlot().row, 2) << "the runs reach row 2";
        runs.push_back(trace);
    }
    for (size_t r = 1; r < runs.size(); r++) {
        size_t firstDiff = 0;
        while (firstDiff < runs[0].size() && runs[0][firstDiff] == runs[r][firstDiff]) firstDiff++;
        if (leftovers[r].sameAsFirst) {
            EXPECT_EQ(firstDiff, runs[0].size()) << "run " << r << " differs from frame " << firstDiff;
        } else {
            EXPECT_LT(firstDiff, runs[0].size()) << "run " << r << " replays the first";
        }
    }
}

// Every row runs a minute of frames inside the arena the map gives, the player sweeping across it
// and beyond its ends; the row goes on and its script keeps attacking.
TEST_F(BossGolFightTest, EachRowRunsAMinuteInsideTheArena)
{
    constexpr int Minute = 3600;
    struct Case {
        int row;
        int perfect;
    } cases[] = {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 2}};
    for (const Case& c : cases) {
        StartFight(GolStage);
        // Rows 4 and 5 are the two alternatives of the last group: both come after four rows.
        for (int r = 0; r < std::min(c.row, 4); r++) EndRowAndWatch(RowGap, r == 3 ? c.perfect : -1);
        ASSERT_EQ(PhaseSlot().row, c.row);
        size_t attacks = log.attacks.size();
        for (int f = 0; f < Minute; f++) {
            // Out past both ends of the arena and back, a step every frame.
            float sweep = (float)(f % 600) / 600.0f;
            PlacePlayer(-100.0f + sweep * (float)(MapWidth + 200), 448);
            RunFight(1);
            ASSERT_TRUE(std::isfinite(Boss().E_X) && std::isfinite(Boss().E_Y)) << c.row << " frame " << f;
            Player.LIFE = 9999;
        }
        EXPECT_EQ(PhaseSlot().row, c.row);
        EXPECT_TRUE(PhaseSlot().active) << c.row;
        EXPECT_GT(log.attacks.size(), attacks) << c.row;
    }
}

}  // namespace
