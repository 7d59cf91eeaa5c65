// How the stage-1 boss looks in each of its states, read from the draw trace: the picture (the image
// file of an action and its cell) each state, attack, frame and clock shows, and where that cell
// stands: its frame's pivot on the boss, mirrored about it when the boss faces right.
#include "bosses/rax/rax.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_look_fixture.h"

namespace {

struct BossRaxLooksTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(1);
    }
};

// The pose table: which cell of which action's pictures each state shows.
TEST_F(BossRaxLooksTest, EachStateShowsItsCell)
{
    struct Case {
        const char* name;
        uint8_t state, action, attack, frame;
        int32_t time;
        int16_t param, subPattern;
        uint8_t airborne, landing;
        int shownAction, shownCell;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 0, 23, 0, 0, 0, 0, 0, 4},
        {"landing", EnemyStateGround, 0, 0, 0, 0, 0, 0, 0, 6, 2, 13},
        {"walking", EnemyStateMove, 1, 0, 0, 44, 0, 0, 0, 0, 1, 8},
        {"crouching to jump", EnemyStateAir, 2, 0, 0, 4, RaxJumpForward, 0, 0, 0, 2, 1},
        {"rising on a forward hop", EnemyStateAir, 2, 0, 0, 3, RaxJumpForward, 0, 1, 0, 2, 3},
        {"top of a forward hop", EnemyStateAir, 2, 0, 0, 36, RaxJumpForward, 0, 1, 0, 2, 7},
        {"falling from a forward hop", EnemyStateAir, 2, 0, 0, 60, RaxJumpForward, 0, 1, 0, 2, 9},
        {"a back hop's turn", EnemyStateAir, 2, 0, 0, 20, RaxJumpBack, 0, 1, 0, 2, 7},
        {"gliding to fire", EnemyStateAttack, 9, RaxAttackDash, 0, 9, 0, RaxDashGlide, 0, 0, 8, 0},
        {"winding up a dash", EnemyStateAttack, 9, RaxAttackDash, 0, 9, 0, RaxDashGround, 0, 0, 9, 2},
        {"dashing", EnemyStateAttack, 9, RaxAttackDash, 2, 9, 0, RaxDashGround, 0, 0, 9, 3},
        {"centre spell, calling", EnemyStateAttack, 13, RaxAttackCentreSpell, 0, 10, 0, 0, 0, 0, 13, 3},
        {"centre spell, held", EnemyStateAttack, 13, RaxAttackCentreSpell, 15, 30, 0, 0, 0, 0, 13, 11},
        {"centre spell, between", EnemyStateAttack, 13, RaxAttackCentreSpell, 9, 3, 0, 0, 0, 0, 13, 9},
        {"row-4 spell, landing", EnemyStateAttack, 14, RaxAttackEmitterSpell, 0, 4, 0, 0, 0, 0, 2, 13},
        {"row-4 spell, charging", EnemyStateAttack, 14, RaxAttackEmitterSpell, 1, 100, 0, 0, 0, 0, 14, 1},
        {"row-4 spell, rising", EnemyStateAttack, 14, RaxAttackEmitterSpell, 1, 245, 0, 0, 0, 0, 14, 8},
        {"row-4 spell, casting", EnemyStateAttack, 14, RaxAttackEmitterSpell, 1, 260, 0, 0, 0, 0, 14, 12},
        {"row-4 spell, held", EnemyStateAttack, 14, RaxAttackEmitterSpell, 2, 9, 0, 0, 0, 0, 14, 12},
        {"row-5 entry, landing", EnemyStateAttack, 15, RaxAttackCompanion, 0, 5, 0, 1, 0, 0, 2, 13},
        {"row-5 entry, calling", EnemyStateAttack, 15, RaxAttackCompanion, 0, 15, 0, 1, 0, 0, 15, 5},
        {"row-5 entry, held", EnemyStateAttack, 15, RaxAttackCompanion, 15, 4, 0, 1, 0, 0, 15, 11},
        {"knocked back, early", EnemyStateKnockback, 3, 0, 0, 2, 1, 0, 0, 0, 3, 3},
        {"knocked back, turning", EnemyStateKnockback, 3, 0, 0, 8, 1, 0, 0, 0, 3, 4},
        {"knocked back, late", EnemyStateKnockback, 3, 0, 0, 30, 1, 0, 0, 0, 3, 5},
        {"defeated, lying", EnemyStateDefeat, 4, 0, 0, 100, 0, 0, 0, 0, 4, 8},
        {"defeated, fading", EnemyStateDefeat, 4, 0, 0, 520, 0, 0, 0, 0, 4, 11},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.action = c.action;
        boss.attackNumber = c.attack;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.param = c.param;
        boss.subPattern = c.subPattern;
        boss.airborne = c.airborne;
        boss.landingTimer = c.landing;
        boss.E_DX = boss.E_DY = 0;
        boss.facing = 0;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        boss.bounced = 0;
        std::vector<std::pair<int, int>> expected = {{c.shownAction, c.shownCell}};
        EXPECT_EQ(DrawnBossCells(BossRaxSlot, BossRaxActionCount), expected) << c.name;
    }
}

struct BossRaxFigureTest : BossLookFixture {
    static constexpr float BossX = 600, BossY = 370;
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterArenaAlone(1);
    }
};

// Each pose's cell stands on the pivot of its own frame row: of the action the pose draws from (the
// landing cells of the air picture, the hover picture of the glide), never of the running attack's
// row. Most rows hold the boss at (52, 64) in a 96 px cell; the hover's pivot is 48 in, the spells'
// rows 48 in and 68 or 66 down.
TEST_F(BossRaxFigureTest, EachPoseStandsOnItsFramesPivotEitherWayItFaces)
{
    ASSERT_NO_FATAL_FAILURE(ExpectEachCellItsOwnPicture({0, 2, 3, 4, 8, 9, 13, 14, 15, 16, 17}));
    ExpectEachPoseOnItsPivot(
        {
            {"standing", {EnemyStateGround, 0, 0, 23}, {0, 4, 52, 64, 96}},
            {"landing", {EnemyStateGround, 0, 0, 30, 0, 0, 0, 6}, {2, 13, 52, 64, 96}},
            {"top of a forward hop", {EnemyStateAir, 0, 0, 36, RaxJumpForward, 0, 1}, {2, 7, 52, 64, 96}},
            {"knocked back", {EnemyStateKnockback, 0, 0, 30, 1}, {3, 5, 52, 64, 96}},
            {"defeated, lying", {EnemyStateDefeat, 0, 0, 100}, {4, 8, 52, 64, 96}},
            {"ring barrage", {EnemyStateAttack, RaxAttackRing, 5, 9}, {7, 5, 52, 64, 96}},
            {"gliding to fire", {EnemyStateAttack, RaxAttackDash, 0, 9, 0, RaxDashGlide}, {8, 0, 48, 64, 96}},
            {"dashing", {EnemyStateAttack, RaxAttackDash, 2, 9, 0, RaxDashGround}, {9, 3, 52, 64, 96}},
            {"centre spell, held", {EnemyStateAttack, RaxAttackCentreSpell, 15, 30}, {13, 11, 48, 68, 96}},
            {"row-4 spell, landing", {EnemyStateAttack, RaxAttackEmitterSpell, 0, 4}, {2, 13, 52, 64, 96}},
            {"row-4 spell, casting", {EnemyStateAttack, RaxAttackEmitterSpell, 1, 260}, {14, 12, 48, 66, 96}},
            {"row-5 entry, landing", {EnemyStateAttack, RaxAttackCompanion, 0, 5, 0, 1}, {2, 13, 52, 64, 96}},
            {"row-5 entry, calling", {EnemyStateAttack, RaxAttackCompanion, 0, 15, 0, 1}, {15, 5, 48, 66, 96}},
            {"last-row slash", {EnemyStateAttack, RaxAttackSlashLoop, 7, 140}, {16, 4, 52, 64, 96}},
            {"talking", {EnemyStateAttack, RaxAttackTalkPose, 0, 20, 2}, {17, 8, 52, 64, 96}},
        },
        BossX, BossY);
}

}  // namespace
