// The stage-2 boss's fight in pictures with the HUD's boss panel: the homing orbs with their summon
// bodies (row 0), a flight spell with its glowing body (row 1), the Ufo spell (row 4) and the huge
// form (row 5), the fight driven to each by ending its rows.
#include "bosses/gol/gol.h"
#include "render/frame_chain.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int RowGap = 1200;
constexpr int OrbsFlown = 40;         // frames after the second pair left: the bodies on their orbs
constexpr int32_t FlightShown = 178;  // E_TIME of the flight: the body swooping down, its shots out
constexpr int32_t WaveShown = 240;    // E_TIME of the Ufo spell: both Ufos of the first wave in
constexpr int32_t FormShown = 60;     // E_TIME of the huge form's first leap: in mid-air

struct BossGolPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(2);
    }
    static bool InAttack(uint8_t attack)
    {
        return Boss().state == EnemyStateAttack && Boss().attackNumber == attack;
    }
    // Frames until the condition holds; false when it never did.
    static bool RunUntil(bool (*holds)(), int limit)
    {
        for (int f = 0; f < limit; f++) {
            if (holds()) return true;
            RunMainLoopFrame();
        }
        return holds();
    }
    // The player in the arena's middle, where the camera holds most of it.
    static void PlayerToTheMiddle()
    {
        Player.x = (float)MapHalfWidth;
        Player.dx = 0;
    }
    static int SummonBodies()
    {
        int n = 0;
        for (int i = 1; i < EnemyRecordCount; i++)
            if (EnemyRecords[i].state != EnemyStateFree && EnemyRecords[i].typeId == EnemyTypeBossGolSummon) n++;
        return n;
    }
};

TEST_F(BossGolPictureTest, HomingOrbsCarryTheirSummons)
{
    // More than 140 px away the boss fires from the spot; this near, the camera holds them both.
    Player.x = Boss().E_X + (Boss().E_X < (float)MapHalfWidth ? 250.0f : -250.0f);
    ASSERT_TRUE(RunUntil([] { return SummonBodies() >= 4; }, RowGap));
    RunFrames(OrbsFlown);
    ExpectNextFrameMatches("boss_gol_orbs.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossGolPictureTest, AFlightSpellCarriesTheGlowingBody)
{
    EndRowUntil(1);
    PlayerToTheMiddle();
    ASSERT_TRUE(RunUntil([] { return InAttack(GolAttackFlight) && Boss().E_TIME >= FlightShown; }, RowGap));
    ExpectNextFrameMatches("boss_gol_flight.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossGolPictureTest, TheUfoSpellCallsItsWaves)
{
    for (int r = 1; r <= 3; r++) EndRowUntil(r);
    EndRowUntil(4, 0);
    PlayerToTheMiddle();
    ASSERT_TRUE(RunUntil([] { return InAttack(GolAttackUfoSpell) && Boss().E_TIME >= WaveShown; }, RowGap));
    ExpectNextFrameMatches("boss_gol_ufo_spell.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossGolPictureTest, TheHugeFormLeaps)
{
    for (int r = 1; r <= 3; r++) EndRowUntil(r);
    EndRowUntil(5, 2);
    PlayerToTheMiddle();
    ASSERT_TRUE(RunUntil([] { return InAttack(GolAttackHugeForm) && Boss().param == 1 && Boss().E_TIME >= FormShown; },
                         RowGap));
    ExpectNextFrameMatches("boss_gol_huge_form.png", [] { RunMainLoopFrame(); });
}

}  // namespace
