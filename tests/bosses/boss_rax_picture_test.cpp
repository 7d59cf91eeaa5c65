// The stage-1 boss's fight in pictures with the HUD's boss panel: the centre spell of row 3 over
// its backdrop, row 4's emitters with their rings and beams, and row 5 with its companion as the
// slashes begin, the fight driven to each by ending its rows.
#include "bosses/rax/rax.h"
#include "player/player.h"
#include "render/frame_chain.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowGap = 1200;
constexpr int SpellShown = 200;       // frames into the centre spell: pillars and columns up
constexpr uint8_t EmitterSpellHeldFrame = 2;   // the row-4 spell's frame that opens the volleys
constexpr int BeamsFlying = 70;       // frames from the first beams' call: past their warning, in flight

struct BossRaxPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(1);
    }
    // Frames until the boss runs the attack at the frame given (or the limit).
    static void RunUntilAttack(uint8_t attack, uint8_t frame)
    {
        for (int f = 0; f < 4 * RowGap; f++) {
            const EnemyRecord& b = Boss();
            if (b.state == EnemyStateAttack && b.attackNumber == attack && b.frame == frame) return;
            RunMainLoopFrame();
        }
        FAIL() << "attack " << (int)attack << " frame " << (int)frame << " never came";
    }
};

TEST_F(BossRaxPictureTest, TheCentreSpellRaisesItsPillars)
{
    for (int r = 1; r <= 3; r++) EndRowUntil(r);
    RunUntilAttack(RaxAttackCentreSpell, 15);
    RunFrames(SpellShown);
    ExpectNextFrameMatches("boss_rax_centre_spell.png", [] { RunMainLoopFrame(); });
}

// No perfect phase: the last leap settles into row 4's spell; the picture waits for the emitters'
// converging beams to fly among their rings and orbiting rings.
TEST_F(BossRaxPictureTest, TheEmittersRingAndBeamInRowFour)
{
    for (int r = 1; r <= 3; r++) EndRowUntil(r);
    EndRowUntil(4, 0);
    RunUntilAttack(RaxAttackEmitterSpell, EmitterSpellHeldFrame);
    for (int f = 0; f < 4 * RowGap && BossFightTest::LiveShots(RaxActionBeam) == 0; f++) RunMainLoopFrame();
    RunFrames(BeamsFlying);
    ASSERT_GT(BossFightTest::LiveShots(RaxActionBeam), 0);
    ASSERT_GT(BossFightTest::LiveShots(RaxActionRing), 0);
    ASSERT_GT(BossFightTest::LiveShots(RaxActionEmitterSpell), 0);
    ExpectNextFrameMatches("boss_rax_emitters.png", [] { RunMainLoopFrame(); });
}

// Two perfect phases: the last leap settles into row 5's entry, whose companion then waits over
// the boss as the first slash dash begins.
TEST_F(BossRaxPictureTest, TheCompanionAttendsTheLastRow)
{
    for (int r = 1; r <= 3; r++) EndRowUntil(r);
    EndRowUntil(5, 2);
    RunUntilAttack(RaxAttackSlashLoop, 7);
    // The boss glides to seven tenths of the arena, past the view that follows the player.
    BossFightTest::PlacePlayer(Boss().E_X - 300, Player.y);
    RunFrames(60);
    ExpectNextFrameMatches("boss_rax_companion.png", [] { RunMainLoopFrame(); });
}

}  // namespace
