// The player's later steps (attacks, skills, spells, special states, the shot array) are not built
// yet; these keep the stage frame linking.
#include "player/player.h"

void RunSpecialState()
{
}

void StartSpecialState(EnemyRecord&, int)
{
}

void UpdateShotRecords()
{
}

void UpdatePlayerAttackObject(ShotRecord&)
{
}

void UpdateGaugeSlots()
{
}

void StartPlayerAttack(PlayerRecord&, uint16_t)
{
}

int SpawnPlayerAttackObject(const PlayerRecord&, int32_t)
{
    return PlayerShotCount;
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

void ReadPlayerAttackButtons(PlayerRecord&)
{
}

void StepPlayerAttackState(PlayerRecord&)
{
}

void FirePlayerSkill(PlayerRecord&)
{
}
