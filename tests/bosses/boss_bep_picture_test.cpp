// The stage-3 boss's fight in pictures with the HUD's boss panel: the charged orb in its rings of
// lightning, a beacon's burst into spinners and their trails, the floating island thrown in
// the pause of stage event 29, and the row-4 emitters' bolts under their warning glows. The fight
// is driven to each by ending its rows; the attacks are started at once instead of waiting for
// the scripts to choose them.
#include "bosses/bep/bep.h"
#include "render/frame_chain.h"
#include "stage/stage.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int EventGap = 1300;
constexpr int OrbGrown = 90;          // frames into attack 7: the orb spawned at 61, swelling
constexpr int BeaconsOut = 100;       // frames into attack 9: its three beacons out
constexpr int BurstShown = 72;        // frames into attack 2: burst at its frame 5, trails out
constexpr int IslandThrown = 440;     // frames into stage event 29: the boss's bolts throw the island
constexpr int BoltsFlying = 150;      // frames into attack 16: its emitters firing since 145

struct BossBepPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(3);
    }
    static void Attack(uint8_t attack, int frames, int16_t subPattern = 0)
    {
        Boss().subPattern = subPattern;
        StartBossAttackKeeping(Boss(), attack);
        RunFrames(frames);
    }
};

TEST_F(BossBepPictureTest, TheOrbCracklesInItsRings)
{
    Attack(BepAttackOrb, OrbGrown, 1);
    ExpectNextFrameMatches("boss_bep_orb.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossBepPictureTest, ABeaconBurstsUnderTheHeavySlash)
{
    Attack(BepAttackBeacons, BeaconsOut);
    Attack(BepAttackHeavySlash, BurstShown, 1);
    ExpectNextFrameMatches("boss_bep_beacon_burst.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossBepPictureTest, TheIslandIsThrownInThePause)
{
    EndRowUntil(1);
    EndRowUntil(2);
    BossFightTest::EndRunningRow();
    for (int f = 0; f < EventGap && StageEventId != 29; f++) RunMainLoopFrame();
    ASSERT_EQ(StageEventId, 29);
    RunFrames(IslandThrown);
    ExpectNextFrameMatches("boss_bep_island.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossBepPictureTest, TheEmittersBoltsCrossUnderTheirGlows)
{
    EndRowUntil(1);
    EndRowUntil(2);
    EndRowUntil(3);
    EndRowUntil(4, 0);
    Attack(BepAttackFinisher, BoltsFlying);
    ExpectNextFrameMatches("boss_bep_emitters.png", [] { RunMainLoopFrame(); });
}

}  // namespace
