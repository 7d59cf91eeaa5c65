// The boss fighter against the final form between its charges: a boss stopped past a border is
// struck from beyond that border, so that its next charge stops where it stands, and left along
// the border before its volleys.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/final/final.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_final.h"
#include "tests/e2e/scripted_player.h"

namespace {

// The strike button, in place of a pad word in a table.
constexpr int Strike = 0x20000;

struct PinCase {
    const char* what;
    float bossX, bossY;
    bool moving;
    bool charging;      // in its charge at `time`; else waiting between charges
    int time;
    float playerX, playerY;
    uint8_t playerFacing;
    int pad;
};

// The arena is 1280 x 650: the borders it stops past are x 50 and 1230, y 50 and 600.
const PinCase PinCases[] = {
    {"in the open: not held", 640, 300, false, false, 0, 700, 300, 1, -1},
    {"on its way past a border: not held", 640, 620, true, true, 80, 700, 300, 1, -1},
    {"past the bottom, the player below beside it: strikes", 400, 610, false, false, 0, 448, 638, 1, Strike},
    {"the same facing away: turns to it", 400, 610, false, true, 20, 448, 638, 0, PadLeft},
    {"level with it beside: goes below it first", 400, 610, false, true, 20, 448, 610, 1, PadDown},
    {"far off: flies to the spot", 400, 610, false, false, 0, 800, 638, 1, PadLeft},
    {"past the left border: strikes from the wall side", 40, 300, false, false, 0, 28, 322, 0, Strike},
    {"past the top: strikes from above", 400, 40, false, true, 10, 448, 24, 1, Strike},
    {"its volleys about to come: along the border toward the middle", 400, 610, false, true, 56, 448, 638, 1,
     PadRight},
    {"past the right border, its volleys about to come: down the border", 1240, 200, false, true, 56, 1252, 222, 1,
     PadDown},
};

class FinalPinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPlayer = Player;
        savedWidth = MapWidth;
        savedHalf = MapHalfWidth;
        savedHeight = MapHeight;
        savedKeys = Keys;
        memcpy(Keys.masks, DefaultKeyMasks, sizeof Keys.masks);
        MapWidth = 1280;
        MapHalfWidth = 640;
        MapHeight = 650;
    }
    void TearDown() override
    {
        Player = savedPlayer;
        MapWidth = savedWidth;
        MapHalfWidth = savedHalf;
        MapHeight = savedHeight;
        Keys = savedKeys;
    }
    PlayerRecord savedPlayer;
    int savedWidth = 0, savedHalf = 0, savedHeight = 0;
    KeyBlock savedKeys;
};

TEST_F(FinalPinTest, TheBossStoppedPastABorderIsStruckFromBeyondIt)
{
    for (const PinCase& c : PinCases) {
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossFinal;
        boss.E_X = c.bossX;
        boss.E_Y = c.bossY;
        boss.E_DX = c.moving ? 4.0f : 0.0f;
        boss.state = c.charging ? EnemyStateAttack : EnemyStateGround;
        boss.action = c.charging ? FinalActionCharge : 0;
        boss.E_TIME = c.time;
        Player.x = c.playerX;
        Player.y = c.playerY;
        Player.facing = c.playerFacing;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 6);
        int expected = c.pad == Strike ? Button(Binding0) : c.pad;
        EXPECT_EQ(FinalPinPad(&player, boss, 160), expected) << c.what;
    }
}

}   // namespace
