// The common steps of the player's frame, in the files that hold them; UpdatePlayer runs them.
#pragma once
#include "player/player.h"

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
