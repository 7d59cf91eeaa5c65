// The player's later steps (dash, hurt, attacks, skills, spells, special states, the shot array) are
// not built yet; these keep the stage frame linking.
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

void UpdateGaugeSlots()
{
}

void UpdateZoomFactor(PlayerRecord&)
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

void SteerOrbToPlayer(PickupOrbRecord&, int16_t)
{
}

void DrawPlayerAttackObject(ShotRecord&)
{
}

void DrawGaugeSlots()
{
}

void StartPlayerDash(PlayerRecord&)
{
}

void UpdatePlayerDash(PlayerRecord&)
{
}

void UpdatePlayerHurt(PlayerRecord&)
{
}

void UpdatePlayerKnockedDown(PlayerRecord&)
{
}

void UpdatePlayerBlownAway(PlayerRecord&)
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

void TryPlayerTargetMove(PlayerRecord&)
{
}

void SelectEquipmentSlot(PlayerRecord&, int)
{
}
