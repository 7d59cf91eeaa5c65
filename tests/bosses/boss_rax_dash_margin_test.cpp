// The stage-1 boss's dash runs fly with the terrain off, so the battle margin that holds it 120 px
// inside both walls on every other step cannot: the run itself stops where the margin would set it.
#include <algorithm>
#include "bosses/rax/rax.h"
#include "tests/bosses/boss_rax_fight_fixture.h"

namespace {

constexpr float MarginLeft = 120 + 26;    // where the battle margin sets a boss that strays left
constexpr float MarginRight = 120 + 27;   // and how far inside the right wall

struct BossRaxDashMarginTest : BossRaxFightBase {};

// Each run starts far enough from the wall behind it to carry past the far margin unheld: the
// jumping dash covers 1,840 px (2.5 per quarter step from frame 1 to tick 160 of frame 3), the
// ground dash 1,410 (to tick 118), both more than the arena less the start and the margin.
TEST_F(BossRaxDashMarginTest, DashRunsStopAtTheBattleMargin)
{
    struct Case {
        const char* what;
        int16_t dash;
        uint8_t facing;
        float fromWall;   // the start's distance from the wall behind the boss
        float run;
    } cases[] = {
        {"jumping dash to the left", RaxDashJumping, 1, 200, 1840},
        {"jumping dash to the right", RaxDashJumping, 0, 200, 1840},
        {"ground dash to the left", RaxDashGround, 1, 400, 1410},
        {"ground dash to the right", RaxDashGround, 0, 400, 1410},
    };
    for (const Case& c : cases) {
        float x = c.facing ? (float)MapWidth - c.fromWall : c.fromWall;
        ASSERT_GT(c.fromWall + c.run, (float)MapWidth - MarginLeft) << c.what << ": the run would pass the margin";
        Stand(x);
        Boss().facing = c.facing;
        StartAttack(RaxAttackDash, c.dash);
        float lowest = x, highest = x;
        for (int f = 0; f < 1000 && Boss().subPattern == c.dash; f++) {
            RunFight(1);
            lowest = std::min(lowest, Boss().E_X);
            highest = std::max(highest, Boss().E_X);
        }
        ASSERT_NE(Boss().subPattern, c.dash) << c.what << ": the run ended";
        // The far end of the run: held on the margin's mark, never past it.
        float end = c.facing ? lowest : highest;
        EXPECT_EQ(end, c.facing ? MarginLeft : (float)MapWidth - MarginRight) << c.what;
    }
}

}   // namespace
