// The player's later steps (skills, spells, special states, the attack objects' kinds and hits)
// are not built yet; these keep the stage frame linking.
#include "player/player.h"

void RunSpecialState()
{
}

void StartSpecialState(EnemyRecord&, int)
{
}

