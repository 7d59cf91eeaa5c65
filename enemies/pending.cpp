// The enemy framework is not built yet; these keep the program linking.
#include "enemies/enemies.h"

void LoadStageEnemyTypes()
{
}

int SpawnEnemy(uint8_t, uint8_t, float, float, int32_t, int16_t, int32_t, uint8_t)
{
    return -1;
}

void UpdateEnemies()
{
}

void ClearEnemies(int)
{
}

void StartEnemyAttack(EnemyRecord&, uint8_t)
{
}

void SpawnEnemyShot(const EnemyRecord&, int, uint8_t)
{
}

void RunEnemyDefeat(EnemyRecord&, uint8_t)
{
}

void DrawEnemies()
{
}

int DrawEnemyShotByType(ShotRecord&)
{
    return 0;
}
