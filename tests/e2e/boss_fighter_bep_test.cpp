// The stage-3 boss fighter: its eyes for the charged orb's satellites (a satellite placed anew each
// frame on the rim of its orb has no speed of its own, yet turns round onto the player), and its
// backing off from the boss's slashes with no dash in hand.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/bep/bep_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter_bep.h"
#include "tests/e2e/shot_course.h"

namespace {

constexpr int OrbIndex = EnemyShotFirst, SatelliteIndex = EnemyShotFirst + 1;
// The orb's width: its satellites circle 100 px from its centre.
constexpr uint16_t OrbWidth = 200;
constexpr float Radius = OrbWidth / 2.0f;
constexpr int LookAhead = 8;
constexpr float Margin = 10;

// A shot of the charged orb's kind in the record: the orb waits harmless, its satellites hit.
ShotRecord& OrbShot(int index, uint8_t active, uint16_t size)
{
    ShotRecord& shot = ShotArray[index];
    shot = {};
    shot.active = active;
    shot.owner = ShotOwnerEnemy;
    shot.shooterType = EnemyTypeBossBep;
    shot.kind = BepActionOrb;
    shot.width = shot.height = size;
    return shot;
}

struct SatelliteCase {
    const char* what;
    int angle;            // half degrees about the orb, the player's box at 0
    bool orbAlive;
    bool stillOnCourse;   // as a shot without speed
    bool seenOnCourse;
};

// The satellites turn toward greater angles: those below the player come up onto it.
const SatelliteCase SatelliteCases[] = {
    {"turning up onto the player", 640, true, false, true},
    {"turning away above the player", 80, true, false, false},
    {"on the far side of the orb", 360, true, false, false},
    {"already on the player", 0, true, true, true},
    {"its orb gone: taken as it stands", 640, false, false, false},
};

TEST(BossFighterBepTest, AnOrbsSatelliteIsSeenTurningOntoThePlayer)
{
    BuildTrigTables();
    PlayerRecord savedPlayer = Player;
    ShotRecord saved[2] = {ShotArray[OrbIndex], ShotArray[SatelliteIndex]};
    Player = {};
    Player.x = 600;
    Player.y = 448;
    for (const SatelliteCase& c : SatelliteCases) {
        ShotRecord& orb = OrbShot(OrbIndex, c.orbAlive ? BepShotWaiting : 0, OrbWidth);
        orb.age = 100;
        orb.x = Player.x - Radius;
        orb.y = Player.y - PlayerHitLift;
        ShotRecord& satellite = OrbShot(SatelliteIndex, 1, 32);
        satellite.work = OrbIndex;
        satellite.angle = (uint16_t)c.angle;
        satellite.x = orb.x + Radius * CosTable[c.angle];
        satellite.y = orb.y + Radius * NegSinTable[c.angle];
        EXPECT_EQ(ShotOnCourse(satellite, LookAhead, Margin), c.stillOnCourse) << c.what;
        EXPECT_EQ(ShotOnCourse(BepShotAsSeen(satellite), LookAhead, Margin), c.seenOnCourse) << c.what;
    }
    ShotArray[OrbIndex] = saved[0];
    ShotArray[SatelliteIndex] = saved[1];
    Player = savedPlayer;
}

struct KeepOffCase {
    const char* what;
    uint8_t bossState;
    uint8_t bossAction;
    float bossDx;           // the boss's x relative to the player's
    float playerX;
    uint8_t playerState;
    uint16_t meter;
    int pad;                // -1: the common fight
};

const KeepOffCase KeepOffCases[] = {
    {"a slash begun near, no dash in hand: backs off", EnemyStateAttack, BepActionStepSlash, 80, 600,
     PlayerStateStand, 20, PadLeft},
    {"a rush begun near on the left: backs off right", EnemyStateAttack, BepActionRush, -120, 600, PlayerStateWalk,
     20, PadRight},
    {"a slash near with a dash in hand: the common fight dashes", EnemyStateAttack, BepActionHeavySlash, 80, 600,
     PlayerStateStand, 100, -1},
    {"a slash far off: the common fight", EnemyStateAttack, BepActionStepSlash, 300, 600, PlayerStateStand, 20, -1},
    {"the orb begun near: no slash to back off from", EnemyStateAttack, BepActionOrb, 80, 600, PlayerStateStand, 20,
     -1},
    {"the boss standing near: the common fight", EnemyStateGround, BepActionStepSlash, 80, 600, PlayerStateStand, 20,
     -1},
    {"caught in a blow of its own: starts no other", EnemyStateAttack, BepActionStepSlash, 80, 600,
     PlayerStateAttack, 20, 0},
    {"against the wall behind it: nowhere to go", EnemyStateAttack, BepActionStepSlash, 80, 30, PlayerStateStand, 20,
     -1},
};

TEST(BossFighterBepTest, WithNoDashInHandThePlayerBacksOffFromASlashBegunNear)
{
    PlayerRecord savedPlayer = Player;
    int savedWidth = MapWidth;
    uint16_t savedMeter = PlayerMeter;
    MapWidth = 1280;
    for (const KeepOffCase& c : KeepOffCases) {
        Player = {};
        Player.x = c.playerX;
        Player.y = 448;
        Player.state = c.playerState;
        PlayerMeter = c.meter;
        EnemyRecord boss = {};
        boss.typeId = EnemyTypeBossBep;
        boss.state = c.bossState;
        boss.action = c.bossAction;
        boss.E_X = c.playerX + c.bossDx;
        boss.E_Y = 448;
        EXPECT_EQ(BepKeepOffPad(boss), c.pad) << c.what;
    }
    Player = savedPlayer;
    MapWidth = savedWidth;
    PlayerMeter = savedMeter;
}

}   // namespace
