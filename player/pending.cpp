// The player's later steps (skills, spells, special states, the attack objects' kinds and hits)
// are not built yet; these keep the stage frame linking.
#include "player/player.h"

void UpdateGaugeSlots()
{
}

void EnterBoss(EnemyRecord&, int)
{
}

void DrawPlayerAttackObject(ShotRecord&)
{
}

void DrawGaugeSlots()
{
}

void FirePlayerSkill(PlayerRecord&)
{
}

void InitPlayerAttackObject(int32_t, ShotRecord&)
{
}

void MovePlayerAttackObject(ShotRecord&)
{
}

void RunPlayerSpellMoveBehaviour(PlayerRecord&)
{
}
