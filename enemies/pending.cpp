// The per-type modules not built yet; these keep the program linking.
#include "enemies/enemy_types.h"

void WhiteGhostDefineActions(int32_t)
{
}

void WhiteGhostDefineFrames(int32_t)
{
}

void RedGhostDefineActions(int32_t)
{
}

void RedGhostDefineFrames(int32_t)
{
}

void EarthSpiritOneDefineActions(int32_t)
{
}

void EarthSpiritOneDefineFrames(int32_t)
{
}

void WhiteGhostAct(EnemyRecord&)
{
}

void RedGhostAct(EnemyRecord&)
{
}

void EarthSpiritOneAct(EnemyRecord&)
{
}

void WhiteGhostShotInit(ShotRecord&, int)
{
}

void RedGhostShotInit(ShotRecord&, int)
{
}

void EarthSpiritOneShotInit(ShotRecord&, int)
{
}

void WhiteGhostShotMove(ShotRecord&)
{
}

void RedGhostShotMove(ShotRecord&)
{
}

void EarthSpiritOneShotMove(ShotRecord&)
{
}

void WhiteGhostShotDraw(ShotRecord&)
{
}

void RedGhostShotDraw(ShotRecord&)
{
}

void EarthSpiritOneShotDraw(ShotRecord&)
{
}
