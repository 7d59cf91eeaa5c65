// The stage-5 boss held in a pose by the story's command 27 in its arena: poses within the held
// action's three cells stand until the story moves the boss on, any larger value the script may
// write (up to 255) ends the attack at once instead of holding the boss in it for good.
#include "bosses/zor/zor.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

constexpr int ZorStage = 5;
constexpr int StoryPoseCommand = 27;
constexpr int HeldCells = 3;
constexpr int WatchFrames = 300;

struct BossZorStoryPoseTest : BossFightTest {
    void SetUp() override
    {
        BossFightTest::SetUp();
        EnterBossArena(ZorStage);
        PhaseSlot() = {};
        SlowMotion = SlowMotionPhase = 0;
        GlobalHitStop = 0;
    }
    // Frames the boss spends in the held pose after the command, up to the watch's end.
    int FramesHeld()
    {
        int held = 0;
        for (int f = 0; f < WatchFrames; f++) {
            Player.LIFE = 9999;
            Player.muteki = 60;
            RunFight(1);
            const EnemyRecord& boss = Boss();
            if (boss.state != EnemyStateAttack || boss.attackNumber != ZorAttackHeldPose) break;
            EXPECT_LT(BossZorPose(Boss()), HeldCells) << "the drawn cell stays within the cells";
            held++;
        }
        return held;
    }
};

TEST_F(BossZorStoryPoseTest, PosesPastTheCellsEndTheHold)
{
    struct Case {
        int pose;
        bool holds;
    } cases[] = {
        {0, true},
        {HeldCells - 1, true},
        {HeldCells, false},
        {ActionFrameCount, false},   // past the frame rows
        {254, false},
        {255, false},                // the frame count's top, where one more wraps to 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose);
        RunEventCommand(StoryPoseCommand, c.pose);
        ASSERT_EQ(Boss().state, EnemyStateAttack);
        ASSERT_EQ(Boss().attackNumber, ZorAttackHeldPose);
        int held = FramesHeld();
        if (c.holds) {
            EXPECT_EQ(held, WatchFrames);
            EXPECT_EQ(Boss().frame, c.pose);
        } else {
            EXPECT_EQ(held, 0);
        }
    }
}

}  // namespace
