// The first boss's arena as a retry enters it: the battle under way, the HUD's boss panel drawn.
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossArenaPictureTest : BossPictureTest {};

TEST_F(BossArenaPictureTest, TheFirstArenaShowsTheBattleWithTheBossPanel)
{
    EnterBossArena(0);
    RunFrames(PastTheDissolve);
    ASSERT_EQ(BOSS_BATTLETIME > 0, true);
    ExpectNextFrameMatches("boss_arena_stage0.png", [] { RunMainLoopFrame(); });
}

}  // namespace
