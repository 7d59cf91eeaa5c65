// The stage-0 boss's fight in pictures with the HUD's boss panel: a declaration as it opens, the
// chase over the widened arena (row 4) and the circling (row 5), the fight driven to each by
// ending its rows.
#include "bosses/mip/mip.h"
#include "render/frame_chain.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowGap = 900;
constexpr int DeclarationLength = 142;
constexpr int BannerShown = 20;       // frames into the declaration: the banner whole in its band
constexpr int WidenedShown = 360;     // frames after the widening: the row's loop has begun

struct BossMipPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(0);
    }
    // Rows 1 to 3 ended, then the last group's row by the perfect phases, run into its loop.
    void RunIntoWidenedRow(int row, int perfect)
    {
        for (int r = 1; r <= 3; r++) EndRowUntil(r);
        EndRowUntil(row, perfect);
        for (int f = 0; f < RowGap && !ArenaWidened; f++) RunMainLoopFrame();
        ASSERT_EQ(ArenaWidened, 1);
        RunFrames(WidenedShown);
    }
};

TEST_F(BossMipPictureTest, ADeclarationOpensWithItsBanner)
{
    EndRowUntil(1);
    ASSERT_TRUE(IsDeclarationRunning());
    for (int f = 0; f < RowGap && DeclarationLength - PhaseSlot().declarationCountdown < BannerShown - 1; f++)
        RunMainLoopFrame();
    ExpectNextFrameMatches("boss_mip_declaration.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossMipPictureTest, TheChaseRunsOverTheWidenedArena)
{
    RunIntoWidenedRow(4, 0);
    ExpectNextFrameMatches("boss_mip_chase.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossMipPictureTest, TheCirclingSweepsAboutThePlayer)
{
    RunIntoWidenedRow(5, 2);
    ExpectNextFrameMatches("boss_mip_circling.png", [] { RunMainLoopFrame(); });
}

}  // namespace
