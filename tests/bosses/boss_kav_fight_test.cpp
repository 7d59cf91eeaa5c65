// Whole fights of the stage-4 boss in its arena: the battle start's dive into the chain ride that
// enters row 0, row 1 entered at once, the leap into the formation of row 2, group 1's wait and
// leap into row 3, or with two perfect phases the lead-in into the last row, then the defeat.
#include <algorithm>
#include <cmath>
#include "bosses/kav/kav.h"
#include "core/run_state.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int KavStage = 4;
constexpr int RowGap = 1200;

struct BossKavFightTest : BossFightTest {
    // What the boss did on its way into the next row.
    struct Entry {
        int32_t timeAtJump = -1;   // the E_TIME its act saw as it started its first jump
        int jumpKind = -1;         // the kind of its first jump
        bool facedCentre = false;
        int firstAttack = -1;
        int firstAttackFrame = 0;
        int rowFrame = 0;          // the frame the next row began, 0 when none did
        bool blocked = false;      // the player's input was held on the way
        int standFrame = 0;        // the first frame it stood
        int32_t timeAtStand = 0;   // its E_TIME then
    };
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(KavStage, 0);
    }
    void TearDown() override
    {
        ExtraMode = ExtraModeNone;
        InputRoutingMode = RoutingNormal;
        BossFightTest::TearDown();
    }
    // Frames run until a row begins (or the limit), watching how the boss gets there.
    Entry WatchIntoRow(int limit)
    {
        Entry e;
        e.rowFrame = RunIntoNextRow(limit, [&](const EnemyRecord& before, const EnemyRecord& b) {
            if (before.state != EnemyStateAir && b.state == EnemyStateAir && e.jumpKind < 0) {
                e.timeAtJump = before.E_TIME;
                e.jumpKind = b.param;
                e.facedCentre = b.facing == (b.E_X >= (float)MapHalfWidth ? 1 : 0);
            }
            if (b.state == EnemyStateAttack && e.firstAttack < 0) {
                e.firstAttack = b.attackNumber;
                e.firstAttackFrame = frameNumber;
            }
            if (InputRoutingMode == RoutingBlocked) e.blocked = true;
            if (b.state == EnemyStateGround && e.standFrame == 0) {
                e.standFrame = frameNumber;
                e.timeAtStand = b.E_TIME;
            }
        });
        return e;
    }
    // The chain ride shows the boss once it rides the lead out of the ground; only then can it be hit.
    void RideIntoView()
    {
        for (int f = 0; f < 600 && (Boss().hidden || Boss().E_Y > 500.0f); f++) RunFight(1);
    }
    Entry EndRowAndWatch(int limit)
    {
        EndRunningRow();
        return WatchIntoRow(limit);
    }
};

// Each row entered as the flow says: by attack 0, at once, by attack 5, by attack 6 or attack 9.
TEST_F(BossKavFightTest, RowsRunInOrderAndTwoPerfectPhasesLeadIntoTheLastRow)
{
    struct Case {
        int perfect;
        uint8_t extra;
        int lastRow;
        int lastAttack;
        bool defeat;       // a defeated boss stays gone: the last case ends the fight
    } cases[] = {
        {2, ExtraModeBossRush, 4, KavAttackLastPhase, false},
        {0, ExtraModeNone, 3, KavAttackGroupEntry, false},
        {2, ExtraModeNone, 4, KavAttackLastPhase, true},
    };
    for (const Case& c : cases) {
        StartFight(KavStage, 0);
        ExtraMode = c.extra;
        Entry intoZero = WatchIntoRow(RowGap);
        ASSERT_GT(intoZero.rowFrame, 0) << c.perfect;
        EXPECT_EQ(intoZero.timeAtJump, 32) << "the battle opens with 32 steps on the ground";
        EXPECT_EQ(intoZero.jumpKind, KavJumpDive);
        EXPECT_TRUE(intoZero.facedCentre);
        EXPECT_EQ(intoZero.firstAttack, KavAttackChainRide);
        EXPECT_EQ(intoZero.rowFrame, intoZero.firstAttackFrame + 1) << "attack 0 enters row 0 on its first step";

        RideIntoView();
        ASSERT_EQ(Boss().attackNumber, KavAttackChainRide);
        ASSERT_FALSE(Boss().hidden);
        Entry intoOne = EndRowAndWatch(RowGap);
        ASSERT_GT(intoOne.rowFrame, 0) << c.perfect;
        EXPECT_EQ(intoOne.jumpKind, -1) << "row 1 is entered at once, before any jump";
        EXPECT_EQ(intoOne.firstAttack, -1) << "or attack";

        int rowOneFrame = frameNumber;
        Entry intoTwo = EndRowAndWatch(RowGap);
        ASSERT_GT(intoTwo.rowFrame, 0) << c.perfect;
        EXPECT_EQ(intoTwo.jumpKind, KavJumpToCentre);
        EXPECT_TRUE(intoTwo.facedCentre);
        EXPECT_EQ(intoTwo.firstAttack, KavAttackFormation);
        EXPECT_GT(intoTwo.rowFrame, rowOneFrame);

        PerfectPhaseCount = c.perfect;
        EndRunningRow();
        PerfectPhaseCount = c.perfect;   // the row's end counts only its own perfection
        Entry intoLast = WatchIntoRow(RowGap + 900);
        ASSERT_GT(intoLast.rowFrame, 0) << c.perfect;
        EXPECT_EQ(log.Values(log.rows), (std::vector<int>{0, 1, 2, c.lastRow})) << c.perfect;
        EXPECT_EQ(intoLast.firstAttack, c.lastAttack) << c.perfect;
        if (c.lastRow == 3) {
            EXPECT_EQ(intoLast.jumpKind, KavJumpToCentre);
            EXPECT_FALSE(intoLast.blocked);
        } else {
            EXPECT_EQ(intoLast.jumpKind, -1) << "the lead-in stands";
            EXPECT_TRUE(intoLast.blocked) << "the lead-in holds the player";
            // Attack 9 starts on the step the act sees E_TIME 850; extra modes skip to 480 on the first.
            int32_t from = c.extra ? std::max(intoLast.timeAtStand, 480) : intoLast.timeAtStand;
            EXPECT_EQ(intoLast.firstAttackFrame - intoLast.standFrame, 851 - from) << (int)c.extra << " stood at " << intoLast.timeAtStand;
        }
        if (!c.defeat) continue;
        EndLastRow(1200);
        EXPECT_EQ(Boss().state, EnemyStateFree) << c.perfect;
        EXPECT_EQ(Boss().phaseGroup, 0);
    }
}

// A shallow, narrow arena (sizes from a map file are not trusted): each row runs a minute with
// the summons placed by the arena's edges, and nothing is read or written out of range.
TEST_F(BossKavFightTest, EachRowRunsAMinuteInAShallowNarrowArena)
{
    constexpr int Minute = 3600;
    struct Case {
        int row;
        uint8_t group;
        int32_t standing;   // the boss's clock as it stands between rows
    } cases[] = {{0, 4, 0}, {1, 3, 0}, {2, 2, 0}, {3, 1, 599}};
    for (const Case& c : cases) {
        StartFight(KavStage, 0);
        MapWidth = 420;
        MapHalfWidth = 210;
        MapHeight = 560;   // just below the floor, which the player must keep
        EnemyRecord& boss = Boss();
        if (c.row > 0) {
            PhaseSlot() = {};
            boss.phaseGroup = c.group;
            boss.E_LIFE = 0;
            boss.state = EnemyStateGround;
            boss.E_TIME = c.standing;
        }
        PerfectPhaseCount = 0;
        Entry entry = WatchIntoRow(RowGap);
        ASSERT_GT(entry.rowFrame, 0) << c.row;
        for (int f = 0; f < Minute; f++) {
            Player.LIFE = 9999;   // the row runs on for the whole minute
            RunFight(1);
        }
        EXPECT_NE(boss.state, EnemyStateFree) << c.row;
        EXPECT_TRUE(std::isfinite(boss.E_X) && std::isfinite(boss.E_Y)) << c.row;
        EXPECT_EQ(PhaseSlot().row, c.row) << c.row;
    }
}

}  // namespace
