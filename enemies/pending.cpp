// The enemy framework is not built yet; these keep the program linking.
#include "enemies/enemies.h"

void LoadStageEnemyTypes()
{
}
