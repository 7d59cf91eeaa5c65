// The boss fighter's moves of its own against the stage-4 boss: away from the spot the sunk boss
// rises under, and out of the companion's spirits, never into a wall.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/boss_kav.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_kav.h"
#include "tests/e2e/scripted_player.h"

namespace {

enum BossPose { BossStanding, BossSunk, BossRisingEarly, BossRisingLate };

struct DodgeCase {
    const char* what;
    BossPose pose;
    float bossDx;          // the boss's x relative to the player's
    float playerX;
    bool spirit;
    float spiritDx;        // the spirit's x relative to the player's, at the hit box's height
    uint8_t playerState;
    int pad;               // -1: no dodge of its own
};

const DodgeCase DodgeCases[] = {
    {"nothing near", BossStanding, 300, 600, false, 0, PlayerStateStand, -1},
    {"the boss sunk under the player: away from it", BossSunk, 20, 600, false, 0, PlayerStateWalk, PadLeft},
    {"the boss sunk well away: the player waits", BossSunk, 400, 600, false, 0, PlayerStateStand, 0},
    {"the rise about to come under the player", BossRisingEarly, -30, 600, false, 0, PlayerStateStand, PadRight},
    {"the rise gone by: nothing to dodge", BossRisingLate, -30, 600, false, 0, PlayerStateStand, -1},
    {"a spirit at the right: to the left", BossStanding, 300, 600, true, 30, PlayerStateStand, PadLeft},
    {"a spirit at the right by the left wall: past it", BossStanding, 300, 40, true, 30, PlayerStateStand, PadRight},
    {"a spirit at the left by the right wall: past it", BossStanding, -300, 1260, true, -30, PlayerStateStand,
     PadLeft},
    {"a spirit far off", BossStanding, 300, 600, true, 200, PlayerStateStand, -1},
    {"a spirit on a player in a blow: nothing pressed", BossStanding, 300, 600, true, 30, PlayerStateAttack, 0},
};

class BossFighterKavTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedPlayer = Player;
        memcpy(savedShots, ShotArray, sizeof ShotArray);
        savedWidth = MapWidth;
        savedMeter = PlayerMeter;
        memset(ShotArray, 0, sizeof ShotArray);
        MapWidth = 1280;
        PlayerMeter = 0;   // no dash in hand: the moves are walks
        Player.y = 512;
    }
    void TearDown() override
    {
        Player = savedPlayer;
        memcpy(ShotArray, savedShots, sizeof ShotArray);
        MapWidth = savedWidth;
        PlayerMeter = savedMeter;
    }
    PlayerRecord savedPlayer;
    ShotRecord savedShots[ShotCapacity];
    int savedWidth = 0;
    uint16_t savedMeter = 0;
};

EnemyRecord BossIn(BossPose pose, float x)
{
    EnemyRecord boss = {};
    boss.typeId = EnemyTypeBossKav;
    boss.E_X = x;
    boss.E_Y = 512;
    boss.state = EnemyStateGround;
    if (pose == BossSunk) {
        boss.state = EnemyStateAir;
        boss.param = KavJumpSink;
        boss.E_Y = 1200;
    } else if (pose == BossRisingEarly || pose == BossRisingLate) {
        boss.state = EnemyStateAttack;
        boss.action = KavActionRise;
        boss.E_Y = 1200;
        boss.E_TIME = pose == BossRisingEarly ? 20 : 100;
    }
    return boss;
}

TEST_F(BossFighterKavTest, TheFighterLeavesTheRiseAndTheSpiritsTowardOpenGround)
{
    for (const DodgeCase& c : DodgeCases) {
        Player.x = c.playerX;
        Player.state = c.playerState;
        memset(ShotArray, 0, sizeof ShotArray);
        if (c.spirit) {
            ShotRecord& spirit = ShotArray[EnemyShotFirst];
            spirit.active = 1;
            spirit.owner = ShotOwnerEnemy;
            spirit.shooterType = EnemyTypeBossKav;
            spirit.kind = KavActionGroupEntry;
            spirit.x = Player.x + c.spiritDx;
            spirit.y = Player.y - 6;
            spirit.width = spirit.height = 28;
        }
        ScriptedPlayer player;
        StartScriptedPlayer(&player, 4);
        EnemyRecord boss = BossIn(c.pose, Player.x + c.bossDx);
        EXPECT_EQ(KavDodgePad(&player, boss), c.pad) << c.what;
    }
}

}   // namespace
