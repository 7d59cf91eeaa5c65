// The lift's ride: the spirits that rise past the lift are let go (one struck down bursts into a
// ring of shots), what stays is fought, and between foes the player keeps to its spot on the lift.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"
#include "tests/e2e/scripted_player.h"

namespace {

constexpr int RideEvent = 59;
constexpr float Spot = 400;   // where the ride found the player

enum Expect { Waits, GoesLeft, GoesRight };

struct RideCase {
    const char* what;
    float playerX;
    int foeType;      // -1: none
    int foeState;
    int foeParam, foeSubPattern;
    float foeX;
    Expect expect;
};

const RideCase RideCases[] = {
    {"nothing near, on its spot: waits", Spot, -1, 0, 0, 0, 0, Waits},
    {"nothing near, walked off to the right: back left", Spot + 80, -1, 0, 0, 0, 0, GoesLeft},
    {"nothing near, walked off to the left: back right", Spot - 80, -1, 0, 0, 0, 0, GoesRight},
    {"a rising earth spirit to the right: let go", Spot, EnemyTypeEarthSpiritOne, EnemyStateGround, 1, 2, Spot + 200,
     Waits},
    {"a red ghost still spawning to rise: let go", Spot, EnemyTypeRedGhost, EnemyStateSpawned, 3, 0, Spot - 200,
     Waits},
    {"a red ghost that bobs in place: fought", Spot, EnemyTypeRedGhost, EnemyStateGround, 1, 1, Spot + 200,
     GoesRight},
    {"the oni to the left: fought", Spot, EnemyTypeOni, EnemyStateGround, 1, 0, Spot - 300, GoesLeft},
};

// The game state the cases set, put back afterwards: the later tests of the program start the
// game from it.
struct RideTestState {
    PlayerRecord player;
    EnemyRecord enemies[EnemyRecordCount];
    ShotRecord shots[ShotCapacity];
    int scene, pauseOpen, stage9, routing, battle, event, area;
};

void Keep(RideTestState* kept)
{
    memcpy(&kept->player, &Player, sizeof Player);
    memcpy(kept->enemies, EnemyRecords, sizeof EnemyRecords);
    memcpy(kept->shots, ShotArray, sizeof ShotArray);
    kept->scene = SceneNumber;
    kept->pauseOpen = PauseMenuOpen;
    kept->stage9 = Stage9SequenceFlag;
    kept->routing = InputRoutingMode;
    kept->battle = BOSS_BATTLETIME;
    kept->event = StageEventId;
    kept->area = AreaNumber;
}

void PutBack(const RideTestState& kept)
{
    memcpy(&Player, &kept.player, sizeof Player);
    memcpy(EnemyRecords, kept.enemies, sizeof EnemyRecords);
    memcpy(ShotArray, kept.shots, sizeof ShotArray);
    SceneNumber = kept.scene;
    PauseMenuOpen = kept.pauseOpen;
    Stage9SequenceFlag = kept.stage9;
    InputRoutingMode = kept.routing;
    BOSS_BATTLETIME = kept.battle;
    StageEventId = kept.event;
    AreaNumber = kept.area;
}

TEST(ScriptedRideTest, KeepsToTheLiftAndLetsTheRisingSpiritsGo)
{
    static RideTestState kept;
    Keep(&kept);
    for (const RideCase& c : RideCases) {
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        memset(ShotArray, 0, sizeof ShotArray);
        memset(&Player, 0, sizeof Player);
        SceneNumber = SceneStage;
        PauseMenuOpen = 0;
        Stage9SequenceFlag = 0;
        InputRoutingMode = RoutingNormal;
        BOSS_BATTLETIME = 0;
        StageEventId = RideEvent;
        AreaNumber = 2;
        Player.x = Spot;
        Player.y = 384;
        Player.facing = 0;
        ScriptedPlayer player;
        StartScriptedPlayer(&player, ScriptedNewGame);
        ScriptedPlayerPad(&player);   // the ride finds the player on its spot
        Player.x = c.playerX;
        if (c.foeType >= 0) {
            EnemyRecord& foe = EnemyRecords[5];
            foe.typeId = (uint8_t)c.foeType;
            foe.state = (uint8_t)c.foeState;
            foe.param = (int16_t)c.foeParam;
            foe.subPattern = (int16_t)c.foeSubPattern;
            foe.E_X = c.foeX;
            foe.E_Y = Player.y;
        }
        int pad = ScriptedPlayerPad(&player) & (PadLeft | PadRight);
        int expected = c.expect == GoesLeft ? PadLeft : c.expect == GoesRight ? PadRight : 0;
        EXPECT_EQ(pad, expected) << c.what;
    }
    PutBack(kept);
}

}   // namespace
