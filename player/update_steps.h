// The common steps of the player's frame, in the files that hold them; UpdatePlayer runs them.
#pragma once
#include "player/player.h"

void ShiftPlayerHistories(PlayerRecord& player);
// The frame's velocity applied to the position (slopes, special states, the stance, water, the
// short stop of a light hit).
void MovePlayer(PlayerRecord& player);
void RefillPlayerMeter(PlayerRecord& player);
void RefillPlayerLife(PlayerRecord& player);
void RunGuardAura(PlayerRecord& player);
void CountDownPlayerTimers(PlayerRecord& player);
void RunHex(PlayerRecord& player);
void CountJuggleFrames(PlayerRecord& player);
void CountDownDisplaysAndSlots(PlayerRecord& player);
void RunSwitchBonus(PlayerRecord& player);
void UpdatePlayerWater(PlayerRecord& player);
void CatchPlayerBelowMap(PlayerRecord& player);
