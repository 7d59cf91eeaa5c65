// How the stage-2 boss looks in each of its states, read from the draw trace: the picture (the image
// file of an action and its cell) each state, attack, clock and heading shows, and where that cell
// stands: its frame's pivot on the boss, mirrored about it when the boss faces right.
#include "bosses/gol/gol.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_look_fixture.h"

namespace {

struct BossGolLooksTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(2);
    }
};

// The pose table, with the boss facing right and its row running: which cell of which action's
// pictures each state shows. Moving toward its facing it turns forward, against it backward.
TEST_F(BossGolLooksTest, EachStateShowsItsCell)
{
    struct Case {
        const char* name;
        uint8_t state, action, attack;
        int32_t time;
        int16_t param;
        uint8_t airborne, knockback;
        float dx;
        int shownAction, shownCell;
    } cases[] = {
        {"hovering", EnemyStateGround, 0, 0, 20, 0, 0, 0, 0, 0, 3},
        {"setting off forward", EnemyStateGround, 0, 0, 5, 0, 0, 0, 1, 1, 9},
        {"setting off backward", EnemyStateGround, 0, 0, 5, 0, 0, 0, -1, 2, 9},
        {"moving, turning", EnemyStateMove, 1, 0, 5, 0, 0, 0, 1, 1, 1},
        {"moving on", EnemyStateMove, 1, 0, 30, 0, 0, 0, 1, 1, 7},
        {"flying still", EnemyStateAir, 2, 0, 20, 0, 1, 0, 0, 0, 3},
        {"flying forward", EnemyStateAir, 2, 0, 30, 0, 1, 0, 1, 1, 7},
        {"flight", EnemyStateAttack, 11, GolAttackFlight, 12, 0, 1, 0, 0, 13, 4},
        {"flight, late", EnemyStateAttack, 11, GolAttackFlight, 60, 0, 1, 0, 0, 13, 10},
        {"reappearing", EnemyStateAttack, 12, GolAttackReappear, 8, 0, 1, 0, 0, 8, 11},
        {"charging, rising", EnemyStateAttack, 14, GolAttackCharge, 30, 0, 1, 0, 0, 14, 5},
        {"charging, held", EnemyStateAttack, 14, GolAttackCharge, 60, 0, 1, 0, 0, 14, 7},
        {"charging, released", EnemyStateAttack, 14, GolAttackCharge, 240, 0, 1, 0, 0, 14, 12},
        {"last-group entry, gathering", EnemyStateAttack, 15, GolAttackGroupOneEntry, 0, 40, 1, 0, 0, 15, 2},
        {"last-group entry, rising", EnemyStateAttack, 15, GolAttackGroupOneEntry, 0, 94, 1, 0, 0, 15, 4},
        {"last-group entry, turning", EnemyStateAttack, 15, GolAttackGroupOneEntry, 0, 98, 1, 0, 0, 15, 5},
        {"story pose, dropped", EnemyStateAttack, 16, GolAttackStoryPose, 0, 1, 0, 0, 0, 4, 7},
        {"story pose, held", EnemyStateAttack, 16, GolAttackStoryPose, 0, 5, 0, 0, 0, 16, 3},
        {"landing", EnemyStateAttack, 17, GolAttackLanding, 8, 0, 1, 0, 0, 13, 7},
        {"landed", EnemyStateAttack, 17, GolAttackLanding, 130, 0, 1, 0, 0, 13, 11},
        {"knocked back", EnemyStateKnockback, 3, 0, 9, 0, 1, 0, 0, 3, 1},
        {"defeated, lying", EnemyStateDefeat, 4, 0, 100, 0, 0, 0, 0, 4, 4},
        {"defeated in the air after a heavy blow", EnemyStateDefeat, 4, 0, 30, 0, 1, 4, 0, 4, 1},
        {"defeated in the air", EnemyStateDefeat, 4, 0, 30, 0, 1, 0, 0, 4, 3},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.action = c.action;
        boss.attackNumber = c.attack;
        boss.frame = 0;
        boss.E_TIME = c.time;
        boss.param = c.param;
        boss.subPattern = 0;
        boss.airborne = c.airborne;
        boss.knockbackKind = c.knockback;
        boss.landingTimer = 0;
        boss.E_DX = c.dx;
        boss.E_DY = 0;
        boss.facing = 0;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        boss.bounced = 0;
        boss.noTerrainTimer = 0;
        std::vector<std::pair<int, int>> expected = {{c.shownAction, c.shownCell}};
        EXPECT_EQ(DrawnBossCells(BossGolSlot, BossGolActionCount), expected) << c.name;
    }
}

struct BossGolFigureTest : BossLookFixture {
    static constexpr float BossX = 600, BossY = 300;
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterArenaAlone(2);
    }
};

// Each pose's cell stands on the pivot of its own frame row, of the action the pose draws from: the
// hover picture's 128 px cell 76 in, the turns' narrow forward picture and wide backward one, the
// flight drawn with the slam rings' row and the reappearing with the dive's, whose pivot sinks into
// the stomp and rises again frame by frame (109 down, 79 at the stomp, back to 109).
TEST_F(BossGolFigureTest, EachPoseStandsOnItsFramesPivotEitherWayItFaces)
{
    ASSERT_NO_FATAL_FAILURE(ExpectEachCellItsOwnPicture({0, 1, 2, 3, 4, 6, 7, 8, 9, 10, 13, 14, 15, 16}));
    PhaseSlot().active = 0;   // no row running: the flights between rows
    ExpectEachPoseOnItsPivot(
        {
            {"hovering", {EnemyStateGround, 0, 0, 20}, {0, 3, 76, 85, 128}},
            {"setting off forward", {EnemyStateGround, 0, 0, 5, 0, 0, 0, 0, 1}, {1, 9, 50, 56, 88}},
            {"setting off backward", {EnemyStateGround, 0, 0, 5, 0, 0, 0, 0, -1}, {2, 9, 74, 70, 112}},
            {"gliding on", {EnemyStateMove, 0, 0, 30, 0, 0, 0, 0, 1}, {1, 7, 50, 56, 88}},
            {"flying backward", {EnemyStateAir, 0, 0, 30, 0, 0, 1, 0, -1}, {2, 7, 74, 70, 112}},
            // Between rows the flight's hover counter (subPattern) turns it, then holds it hovering.
            {"phase-change flight, turning", {EnemyStateAir, 0, 0, 30, 0, 5, 1}, {1, 9, 50, 56, 88}},
            {"phase-change flight, turning back", {EnemyStateAir, 0, 0, 30, 0, 5, 1, 0, -1}, {2, 9, 74, 70, 112}},
            {"phase-change flight, hovering", {EnemyStateAir, 0, 0, 30, 0, 9, 1, 0, 1}, {0, 5, 76, 85, 128}},
            {"knocked back", {EnemyStateKnockback, 0, 0, 9, 0, 0, 1}, {3, 1, 64, 82, 112}},
            {"defeated, lying", {EnemyStateDefeat, 0, 0, 100}, {4, 4, 64, 62, 112}},
            {"phase change", {EnemyStateAttack, GolAttackPhaseChange, 13, 2}, {6, 13, 70, 70, 112}},
            {"homing orbs", {EnemyStateAttack, GolAttackHomingOrbs, 5, 2}, {7, 5, 78, 94, 120}},
            {"dive, gathering", {EnemyStateAttack, GolAttackDive, 2, 2}, {8, 2, 62, 109, 112}},
            {"dive, stomping", {EnemyStateAttack, GolAttackDive, 5, 2}, {8, 5, 62, 79, 112}},
            {"dive, rising again", {EnemyStateAttack, GolAttackDive, 10, 2}, {8, 10, 62, 89, 112}},
            {"lunge", {EnemyStateAttack, GolAttackLunge, 6, 2}, {9, 6, 82, 88, 160}},
            {"fans", {EnemyStateAttack, GolAttackFans, 12, 2}, {10, 12, 78, 94, 120}},
            {"flight", {EnemyStateAttack, GolAttackFlight, 0, 12}, {13, 4, 60, 76, 112}},
            {"reappearing", {EnemyStateAttack, GolAttackReappear, 0, 8}, {8, 11, 62, 94, 112}},
            {"charging", {EnemyStateAttack, GolAttackCharge, 0, 60}, {14, 7, 68, 62, 128}},
            {"last-group entry", {EnemyStateAttack, GolAttackGroupOneEntry, 0, 0, 40}, {15, 2, 72, 94, 136}},
            {"story pose, held", {EnemyStateAttack, GolAttackStoryPose, 0, 0, 5}, {16, 3, 76, 85, 128}},
            {"story pose, dropped", {EnemyStateAttack, GolAttackStoryPose, 0, 0, 1}, {4, 7, 64, 62, 112}},
            {"landing", {EnemyStateAttack, GolAttackLanding, 0, 8}, {13, 7, 60, 76, 112}},
        },
        BossX, BossY);
}

}  // namespace
