// The stage-5 boss's fight in pictures with the HUD's boss panel: the quake's bursts and the aura
// it leaves, the pause of stage event 85 with its leap and talk, the star rain of row 2 and the
// last row's pattern loop above the arena centre. The fight is driven to each by ending its rows;
// the attacks are started at once instead of waiting for the scripts to choose them.
#include "bosses/zor/zor.h"
#include "render/frame_chain.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;
constexpr int BattleUnderWay = 120;   // the battle start's phase change and row 0's entry
constexpr int RowGap = 1500;
constexpr int QuakeStruck = 46;       // frames into attack 3: struck at frame 4 (tick 41), bursts out
constexpr int PauseLeap = 70;         // frames into stage event 85: the boss in its leap
constexpr int RainFalling = 200;      // frames into attack 6: the star fired at 103
constexpr int LoopFiring = 260;       // frames into attack 7: the pattern loop's first volleys

struct BossZorPictureTest : BossPictureTest {
    void SetUp() override
    {
        BossPictureTest::SetUp();
        EnterFight(ZorStage, BattleUnderWay);
    }
    // Frames run with the pause's talk read at once.
    static void RunQuietly(int frames)
    {
        for (int f = 0; f < frames; f++) {
            Player.LIFE = 9999;
            RunMainLoopFrame();
            if (ScenarioPart == ScenarioPartTalkLine) ScenarioPart = 0;
        }
    }
    static void EndRowUntil(int row)
    {
        BossPictureTest::EndRowUntil(row, -1, [] { RunQuietly(1); });
    }
    // The player stands 250 px from the boss, toward the centre, so the camera shows them both.
    static void Attack(uint8_t attack, int frames, int16_t subPattern = 0)
    {
        float toCentre = Boss().E_X > (float)MapHalfWidth ? -250.0f : 250.0f;
        Player.x = Boss().E_X + toCentre;
        Boss().subPattern = subPattern;
        StartBossAttackKeeping(Boss(), attack);
        RunQuietly(frames);
    }
};

TEST_F(BossZorPictureTest, TheQuakeBurstsAndLeavesItsAura)
{
    ASSERT_EQ(PhaseSlot().row, 0);
    Attack(ZorAttackQuake, QuakeStruck);
    ExpectNextFrameMatches("boss_zor_quake.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossZorPictureTest, ThePauseLeapsAndTalks)
{
    BossFightTest::EndRunningRow();
    for (int f = 0; f < RowGap && StageEventId != 85; f++) RunMainLoopFrame();
    ASSERT_EQ(StageEventId, 85);
    RunFrames(PauseLeap);
    ExpectNextFrameMatches("boss_zor_pause.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossZorPictureTest, TheStarRainFalls)
{
    EndRowUntil(1);
    EndRowUntil(2);
    Attack(ZorAttackRain, RainFalling, 2);
    ExpectNextFrameMatches("boss_zor_rain.png", [] { RunMainLoopFrame(); });
}

TEST_F(BossZorPictureTest, TheLastRowLoopsAboveTheCentre)
{
    EndRowUntil(1);
    EndRowUntil(2);
    EndRowUntil(3);
    RunQuietly(LoopFiring);
    ASSERT_EQ(Boss().attackNumber, ZorAttackLast);
    ExpectNextFrameMatches("boss_zor_last_row.png", [] { RunMainLoopFrame(); });
}

}  // namespace
