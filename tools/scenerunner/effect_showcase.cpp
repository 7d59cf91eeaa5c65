#include "tools/scenerunner/effect_showcase.h"
#include "enemies/enemies.h"
#include "render/render.h"

// One record of every type, 15 to a row across the view.
constexpr int GridColumns = 15;
constexpr float GridLeft = 40;
constexpr float GridTop = 60;
constexpr float GridStepX = 50;
constexpr float GridStepY = 30;

void SpawnEffectShowcase()
{
    float left = (float)(int)CameraX;
    float top = (float)(int)CameraY;
    SpawnHitBurstBetween({left + 200, top + 120}, {left + 300, top + 120}, 90);
    EnemyRecord enemy{};
    enemy.typeId = EnemyTypeWhiteFuzzball;
    enemy.E_X = left + 600;
    enemy.E_Y = top + 120;
    SpawnDefeatExplosion(enemy);
    SpawnBackEffect(3, left + 400, top + 60, EffectMoveGlow, EffectShowcasePeriod, 0, 0);
    SpawnMovingBackEffect(0, left + 700, top + 400, 1.0f, EffectMoveMote, EffectShowcasePeriod / 4, 0, 0, 0);
    SpawnMovingFrontEffect(180, left + 100, top + 400, 0.5f, EffectMoveMoteFront, EffectShowcasePeriod, 0, 0);
    for (int type = 0; type < EffectTypeCount; type++) {
        float x = left + GridLeft + GridStepX * (float)(type % GridColumns);
        float y = top + GridTop + GridStepY * (float)(type / GridColumns);
        SpawnBackEffect(0, x, y, type, EffectShowcasePeriod, 0, 0);
    }
}
