// What the enemy shot update, its hit on the player and the types' shot hooks share. A shot's
// fields come from the shot array, which scripts and gimmicks fill too: every look-up through
// them is checked and gives null when they name no table row or no record.
#pragma once
#include "enemies/enemies.h"

// The ActionRow of the shot's kind in its shooter type's slot.
const ActionRow* EnemyShotActionRow(const ShotRecord& shot);
// The FrameRow of the shot's kind at the frame.
const FrameRow* EnemyShotFrameRow(const ShotRecord& shot, int frame);
// The record that fired the shot; null for a scratch shooter (999) or an index past the records.
EnemyRecord* EnemyShotShooter(const ShotRecord& shot);

// The values of a shot's active field that the framework and the types' hooks test.
constexpr uint8_t ActiveHitting = 1;
constexpr uint8_t ActiveFading = 2;
constexpr uint8_t ActiveTouchedTerrain = 9;
// The shooter's record has been knocked back or defeated (a scratch shooter never is).
bool ShooterOutOfPlay(const ShotRecord& shot);
// The shooter type's reaction after its shot hit the player.
void ReactToEnemyShotHit(PlayerRecord& player, ShotRecord& shot);
// The damage, the player's hurt or defeat reaction and the type's reaction of a shot that hit.
void HitPlayerWithEnemyShot(PlayerRecord& player, ShotRecord& shot, const ActionRow& row);
// The talk line of the first fall below 100 life: the talk is taken (ScenarioPart 5), and with
// speak a line of the hurt row starts; an empty row changes nothing.
void OpenHurtSituationLine(bool speak);
// x += 4 vx, y += 4 vy a frame; once each in slow motion.
void FlyEnemyShotStraight(ShotRecord& shot);

// Seesaws and floating platforms hold what stands on them even where the probe under it finds nothing.
bool GroundLineHoldsAlways(uint16_t line);
// At PlayerStateKnockedDown or above: the reactions' test for a fallen player.
inline bool PlayerIsDown(const PlayerRecord& player)
{
    return player.state >= PlayerStateKnockedDown;
}
// Hurt or worse.
inline bool PlayerIsHurt(const PlayerRecord& player)
{
    return player.state >= PlayerStateHurt;
}
// A shot riding on its shooter's frame rather than flying on its own.
inline bool ShotIsAttached(const ShotRecord& shot)
{
    return shot.moves == 0;
}

// The common hit effects of the reactions: the spark between the player and the shot, and the
// zoom blur on an effect record just spawned (nothing when the spawner found no record).
int SparkBetweenPlayerAndShot(const PlayerRecord& player, const ShotRecord& shot);
void BlurAtEffect(int record);
// The spark and the damage sound, the reaction of most shots.
void SparkAndSound(const PlayerRecord& player, const ShotRecord& shot);
// The reactions' own turn toward the shot: facing left when the shot lies at or left of the
// player. Returns the facing's sign (-1 left, 1 right).
float FaceShot(PlayerRecord& player, const ShotRecord& shot);
// A shot that stops on the player: it touches nothing more and pushes a fallen player down.
void StopOnPlayer(PlayerRecord& player, ShotRecord& shot, int secondSound);
