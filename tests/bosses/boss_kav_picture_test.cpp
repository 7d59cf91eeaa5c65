// The stage-4 boss's fight in pictures with the HUD's boss panel: the boss riding the lead of its
// summon chain, the formation of twenty-two summons under it, and the last phase with its four
// summons around it. The fight is driven to each by ending its rows.
#include "bosses/kav/kav.h"
#include "render/frame_chain.h"
#include "stage/stage.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowGap = 1200;
constexpr int RidingShown = 24;       // frames after the boss rides out of the ground, still in view
constexpr int FormationShown = 420;   // frames into row 2: the summons spawned, the patrol begun
constexpr int CommandsShown = 420;    // frames into row 4: the summons out, the first command given

struct BossKavPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(4);
    }
    void TearDown() override
    {
        InputRoutingMode = RoutingNormal;
        BossPictureTest::TearDown();
    }
    // The chain ride shows the boss once it rides the lead out of the ground.
    static void RideIntoView()
    {
        for (int f = 0; f < 600 && (Boss().hidden || Boss().E_Y > 500.0f); f++) RunMainLoopFrame();
        ASSERT_FALSE(Boss().hidden);
    }
    // Rows 0 and 1 ended, the boss hit on the chain's lead, row 2 running.
    static void IntoTheFormation()
    {
        RunUntilRow(0);
        RideIntoView();
        EndRowUntil(1);
        EndRowUntil(2);
    }
};

TEST_F(BossKavPictureTest, TheBossRidesTheLeadOfItsChain)
{
    RunUntilRow(0);
    RideIntoView();
    // The player stands near where the chain comes up, so the view follows it there.
    Player.x = Boss().E_X + (Boss().E_X < (float)MapHalfWidth ? 250.0f : -250.0f);
    RunFrames(RidingShown);
    ExpectNextFrameMatches("boss_kav_chain_ride.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossKavPictureTest, TheFormationFloatsUnderTheBoss)
{
    IntoTheFormation();
    RunFrames(FormationShown);
    ExpectNextFrameMatches("boss_kav_formation.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossKavPictureTest, TheLastPhaseCommandsItsFourSummons)
{
    IntoTheFormation();
    BossFightTest::EndRunningRow();
    PerfectPhaseCount = 2;
    RunUntilRow(4, RowGap + 900);
    RunFrames(CommandsShown);
    ExpectNextFrameMatches("boss_kav_last_phase.png", [] { RunMainLoopFrame(); });
}

}  // namespace
