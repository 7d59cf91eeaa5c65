// The stage-5 boss's first row as it plays through the real frames: from the end of each pattern,
// which attack the next one brings, on which loop tick, from how far off the wall and how soon; on
// hard the second pattern strikes again at once from where the boss stands.
#include <cmath>
#include <string>
#include "bosses/zor/zor.h"
#include "tests/bosses/boss_fight_fixture.h"

namespace {

struct BossZorTimelineTest : BossFightTest {
    void TearDown() override
    {
        Difficulty = 0;
        BossFightTest::TearDown();
    }
    // The player out of reach of every blow, so no hit stop shifts the clocks.
    static void KeepPlayerClear()
    {
        Player.LIFE = 9999;
        Player.muteki = 60;
    }
};

// Each case starts as a pattern's attack has just ended (the boss standing at x, the loop past
// 240) and runs the frames to the next attack. On normal the cycle is the dash from 90 px off the
// wall, the dash again (from 90 px, 400 high), the rising cut from 180 px; each comes on loop tick
// 80 after a fresh glide. On hard a dash from where the boss stands comes right after the first
// pattern, then the other three as on normal.
TEST_F(BossZorTimelineTest, EachPatternBringsItsAttackOnTickEightyFromItsPlace)
{
    StartFight(5);
    for (int f = 0; f < 600 && !(PhaseSlot().active && PhaseSlot().row == 0); f++) RunFight(1);
    ASSERT_TRUE(PhaseSlot().active);
    ASSERT_EQ(PhaseSlot().row, 0);
    const float W = (float)MapWidth;
    struct Case {
        int difficulty;
        int16_t ended;    // the pattern whose attack has just ended
        float x;          // where the boss stands
        int attack;
        float fromWall;   // at the attack's start, within 20 px (the glide eases in and stops a little
                          // short from afar); < 0: where it stood
        bool atOnce;      // within 3 frames, else 80 or more
    } cases[] = {
        {0, 0, 1500, ZorAttackDash, 90, false},
        {0, 1, 300, ZorAttackRisingCut, 180, false},
        {0, 2, 700, ZorAttackDash, 90, false},
        {1, 0, 1000, ZorAttackDash, -1, true},
        {1, 1, 300, ZorAttackDash, 90, false},
        {1, 2, 1500, ZorAttackRisingCut, 180, false},
        {1, 3, 700, ZorAttackDash, 90, false},
    };
    for (const Case& c : cases) {
        Difficulty = (uint8_t)c.difficulty;
        std::string name = "difficulty " + std::to_string(c.difficulty) + " after pattern " + std::to_string(c.ended);
        float x = std::fmin(c.x, W - 100);
        StandBossStill(x, 512, 1);
        Boss().subPattern = c.ended;
        PhaseSlot().declarationCountdown = 0;
        BossLoopTime() = 240;
        ClearShots();
        int frames = 0;
        while (frames < 400 && Boss().state != EnemyStateAttack) {
            KeepPlayerClear();
            RunFight(1);
            frames++;
        }
        ASSERT_EQ(Boss().state, EnemyStateAttack) << name;
        EXPECT_EQ(Boss().attackNumber, c.attack) << name;
        EXPECT_EQ(BossLoopTime(), 80) << name;
        if (c.fromWall >= 0) {
            EXPECT_NEAR(std::fmin(Boss().E_X, W - Boss().E_X), c.fromWall, 20) << name;
        } else {
            EXPECT_NEAR(Boss().E_X, x, 2) << name << ": no glide";
        }
        if (c.atOnce) {
            EXPECT_LE(frames, 3) << name;
        } else {
            EXPECT_GE(frames, 80) << name;
        }
    }
}

}  // namespace
