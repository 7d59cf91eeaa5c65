// How the stage-3 boss looks in each of its states, read from the draw trace: the picture (the image
// file of an action and its cell) each state, attack, frame and clock shows, and where that cell
// stands: its frame's pivot on the boss, mirrored about it when the boss faces right.
#include "bosses/bep/bep.h"
#include "bosses/bosses.h"
#include "tests/bosses/boss_look_fixture.h"

namespace {

struct BossBepLooksTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        StartFight(3);
    }
};

// The pose table, with the boss facing right: which cell of which action's pictures each state
// shows.
TEST_F(BossBepLooksTest, EachStateShowsItsCell)
{
    struct Case {
        const char* name;
        uint8_t state, action, attack, frame;
        int32_t time;
        int16_t param;
        uint8_t airborne, landing;
        float dy;
        int shownAction, shownCell;
    } cases[] = {
        {"standing", EnemyStateGround, 0, 0, 0, 30, 0, 0, 0, 0, 0, 0},
        {"landing", EnemyStateGround, 0, 0, 0, 0, 0, 0, 9, 0, 2, 11},
        {"landing hard", EnemyStateGround, 0, 0, 0, 0, 0, 0, 3, 0, 2, 12},
        {"walking", EnemyStateMove, 1, 0, 0, 44, 0, 0, 0, 0, 1, 5},
        {"crouching to jump", EnemyStateAir, 2, 0, 0, 4, 0, 0, 0, 0, 2, 1},
        {"top of a jump", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, 0.2f, 2, 6},
        {"rising", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, -1, 2, 5},
        {"falling", EnemyStateAir, 2, 0, 0, 9, 0, 1, 0, 1, 2, 9},
        {"knocked back", EnemyStateKnockback, 3, 0, 0, 27, 0, 0, 0, 0, 3, 1},
        {"knocked back, late", EnemyStateKnockback, 3, 0, 0, 40, 0, 0, 0, 0, 3, 2},
        {"defeated", EnemyStateDefeat, 4, 0, 0, 27, 0, 0, 0, 0, 3, 1},
        {"back dash, set", EnemyStateAttack, 11, BepAttackBackDash, 0, 2, 0, 0, 0, 0, 11, 5},
        {"back dash, running", EnemyStateAttack, 11, BepAttackBackDash, 2, 4, 0, 0, 0, 0, 11, 1},
        {"back dash, stopping", EnemyStateAttack, 11, BepAttackBackDash, 4, 3, 0, 0, 0, 0, 11, 3},
        {"back dash, done", EnemyStateAttack, 11, BepAttackBackDash, 5, 3, 0, 0, 0, 0, 11, 5},
        {"rush, crouching", EnemyStateAttack, 12, BepAttackRush, 0, 7, 0, 0, 0, 0, 2, 11},
        {"rush, running", EnemyStateAttack, 12, BepAttackRush, 1, 7, 0, 0, 0, 0, 12, 2},
        {"rush, stopping", EnemyStateAttack, 12, BepAttackRush, 2, 1, 0, 0, 0, 0, 12, 0},
        {"rush, landing", EnemyStateAttack, 12, BepAttackRush, 2, 20, 0, 0, 0, 0, 2, 12},
        {"orb, casting", EnemyStateAttack, 13, BepAttackOrb, 5, 9, 0, 0, 0, 0, 13, 5},
        {"orb, winding up", EnemyStateAttack, 13, BepAttackOrb, 3, 9, 0, 0, 0, 0, 13, 3},
        {"spell, casting", EnemyStateAttack, 16, BepAttackSpell, 5, 4, 0, 0, 0, 0, 16, 4},
        {"held pose", EnemyStateAttack, 19, BepAttackHeldPoses, 0, 1, 2, 0, 0, 0, 19, 2},
        {"row-4 finisher, rising", EnemyStateAttack, 22, BepAttackFinisher, 0, 20, 0, 0, 0, 0, 15, 2},
        {"row-4 finisher, calling", EnemyStateAttack, 22, BepAttackFinisher, 0, 60, 0, 0, 0, 0, 15, 6},
        {"row-4 finisher, last of the call", EnemyStateAttack, 22, BepAttackFinisher, 0, 171, 0, 0, 0, 0, 15, 6},
        {"row-4 finisher, held", EnemyStateAttack, 22, BepAttackFinisher, 0, 172, 0, 0, 0, 0, 15, 7},
        {"heavy slash", EnemyStateAttack, 8, BepAttackHeavySlash, 6, 1, 0, 0, 0, 0, 8, 6},
    };
    for (const Case& c : cases) {
        EnemyRecord& boss = Boss();
        boss.state = c.state;
        boss.action = c.action;
        boss.attackNumber = c.attack;
        boss.frame = c.frame;
        boss.E_TIME = c.time;
        boss.param = c.param;
        boss.airborne = c.airborne;
        boss.landingTimer = c.landing;
        boss.E_DX = 0;
        boss.E_DY = c.dy;
        boss.facing = 0;
        boss.hidden = 0;
        boss.jumpStarted = 0;
        boss.bounced = 0;
        std::vector<std::pair<int, int>> expected = {{c.shownAction, c.shownCell}};
        EXPECT_EQ(DrawnBossCells(BossBepSlot, BossBepActionCount), expected) << c.name;
    }
}

struct BossBepFigureTest : BossLookFixture {
    static constexpr float BossX = 600, BossY = 400;
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterArenaAlone(3);
    }
};

// Each pose's cell stands on the pivot of its own frame row, of the action the pose draws from: the
// boss stands 48 in and 60 down in its 96 px cells; the slashes step the body forward and back
// inside a wider cell by their pivot x frame by frame (110, 68, 64 ... 64, 80, 96; the heavy slash
// 96 then 80 and 64; the finishing cut 116 then 100 and 84); the lunge's cell is 128 wide on the
// same pivot. The defeat is drawn with the knock-back picture and the row-4 finisher with the
// beacons' picture, each on that picture's own pivot.
TEST_F(BossBepFigureTest, EachPoseStandsOnItsFramesPivotEitherWayItFaces)
{
    ASSERT_NO_FATAL_FAILURE(
        ExpectEachCellItsOwnPicture({0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    const uint8_t Slash = BepAttackStepSlash, Heavy = BepAttackHeavySlash, Cut = BepAttackFinishingCut;
    ExpectEachPoseOnItsPivot(
        {
            {"standing", {EnemyStateGround, 0, 0, 30}, {0, 0, 48, 60, 96}},
            {"landing", {EnemyStateGround, 0, 0, 30, 0, 0, 0, 9}, {2, 11, 48, 60, 96}},
            {"walking", {EnemyStateMove, 0, 0, 44}, {1, 5, 48, 60, 96}},
            {"falling", {EnemyStateAir, 0, 0, 9, 0, 0, 1, 0, 0, 1}, {2, 9, 48, 60, 96}},
            {"knocked back", {EnemyStateKnockback, 0, 0, 27}, {3, 1, 48, 60, 96}},
            {"defeated", {EnemyStateDefeat, 0, 0, 40}, {3, 2, 48, 60, 96}},
            {"phase change", {EnemyStateAttack, BepAttackPhaseChange, 3, 2}, {6, 3, 48, 60, 96}},
            {"stepping slash, drawn back", {EnemyStateAttack, Slash, 0, 2}, {7, 0, 110, 60, 128}},
            {"stepping slash, stepping in", {EnemyStateAttack, Slash, 1, 2}, {7, 1, 68, 60, 128}},
            {"stepping slash, striking", {EnemyStateAttack, Slash, 5, 2}, {7, 5, 64, 60, 128}},
            {"stepping slash, stepping back", {EnemyStateAttack, Slash, 8, 2}, {7, 8, 80, 60, 128}},
            {"stepping slash, back", {EnemyStateAttack, Slash, 9, 2}, {7, 9, 96, 60, 128}},
            {"heavy slash, swinging", {EnemyStateAttack, Heavy, 6, 2}, {8, 6, 96, 60, 128}},
            {"heavy slash, recovering", {EnemyStateAttack, Heavy, 9, 2}, {8, 9, 64, 60, 128}},
            {"thrust, stepping back", {EnemyStateAttack, BepAttackThrust, 8, 2}, {9, 8, 80, 60, 128}},
            {"rising slash, drawn back", {EnemyStateAttack, BepAttackRisingSlash, 0, 2}, {10, 0, 110, 60, 128}},
            {"back dash, set", {EnemyStateAttack, BepAttackBackDash, 0, 2}, {11, 5, 48, 60, 96}},
            {"rush, crouching", {EnemyStateAttack, BepAttackRush, 0, 7}, {2, 11, 48, 60, 96}},
            {"rush, running", {EnemyStateAttack, BepAttackRush, 1, 7}, {12, 2, 48, 60, 96}},
            {"orb, charged", {EnemyStateAttack, BepAttackOrb, 5, 9}, {13, 5, 48, 60, 96}},
            {"bolts", {EnemyStateAttack, BepAttackBolts, 3, 2}, {14, 3, 48, 60, 96}},
            {"beacons", {EnemyStateAttack, BepAttackBeacons, 6, 2}, {15, 6, 48, 60, 96}},
            {"spell", {EnemyStateAttack, BepAttackSpell, 1, 2}, {16, 1, 48, 60, 96}},
            {"lunge", {EnemyStateAttack, BepAttackLunge, 3, 2}, {17, 3, 48, 60, 128}},
            {"finishing cut, raised", {EnemyStateAttack, Cut, 2, 2}, {18, 2, 116, 60, 160}},
            {"finishing cut, stepping back", {EnemyStateAttack, Cut, 7, 2}, {18, 7, 100, 60, 160}},
            {"finishing cut, back", {EnemyStateAttack, Cut, 8, 2}, {18, 8, 84, 60, 160}},
            {"held pose", {EnemyStateAttack, BepAttackHeldPoses, 0, 1, 2}, {19, 2, 48, 60, 96}},
            {"row-4 finisher, calling", {EnemyStateAttack, BepAttackFinisher, 0, 60}, {15, 6, 48, 60, 96}},
        },
        BossX, BossY);
}

}  // namespace
