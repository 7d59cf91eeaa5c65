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

// The shooter type's own motion hook; false when the type has none.
bool MoveEnemyShotByType(ShotRecord& shot);
// The shooter type's reaction after its shot hit the player (hooks and the reactions kept inline).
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

// The common hit effects of the reactions: the spark between the player and the shot, and the
// zoom blur on an effect record just spawned (nothing when the spawner found no record).
int SparkBetweenPlayerAndShot(const PlayerRecord& player, const ShotRecord& shot);
void BlurAtEffect(int record);
