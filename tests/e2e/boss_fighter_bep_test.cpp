// The stage-3 boss fighter's eyes for the charged orb's satellites: a satellite placed anew each
// frame on the rim of its orb has no speed of its own, yet turns round onto the player.
#include <gtest/gtest.h>
#include <cstring>
#include "bosses/boss_bep_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "tests/e2e/boss_fighter_bep.h"
#include "tests/e2e/shot_course.h"

namespace {

constexpr int OrbIndex = EnemyShotFirst, SatelliteIndex = EnemyShotFirst + 1;
// The orb's width: its satellites circle 100 px from its centre.
constexpr uint16_t OrbWidth = 200;
constexpr float Radius = OrbWidth / 2.0f;
constexpr int LookAhead = 8;
constexpr float Margin = 10;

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
        ShotRecord& orb = ShotArray[OrbIndex];
        orb = {};
        orb.active = c.orbAlive ? BepShotWaiting : 0;
        orb.owner = ShotOwnerEnemy;
        orb.shooterType = EnemyTypeBossBep;
        orb.kind = BepActionOrb;
        orb.width = orb.height = OrbWidth;
        orb.age = 100;
        orb.x = Player.x - Radius;
        orb.y = Player.y - PlayerHitLift;
        ShotRecord& satellite = ShotArray[SatelliteIndex];
        satellite = {};
        satellite.active = 1;
        satellite.owner = ShotOwnerEnemy;
        satellite.shooterType = EnemyTypeBossBep;
        satellite.kind = BepActionOrb;
        satellite.work = OrbIndex;
        satellite.width = satellite.height = 32;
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

}   // namespace
