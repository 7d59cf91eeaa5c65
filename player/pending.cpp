// The player's behaviour is not built yet; these keep the stage frame linking.
#include "player/player.h"

void UpdatePlayer(PlayerRecord&)
{
}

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

void RecordPlayerDirectionInput(PlayerRecord&)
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
