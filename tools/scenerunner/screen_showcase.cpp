#include "tools/scenerunner/effect_showcase.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

namespace {

// The timer each kind's spawner gives it.
constexpr int ScreenKindTimers[] = {76, 76, 100, 100, 100, 160, 30, 60, 60, 100, 25, 100, 100, 60, 30, 420, 9999, 9000, 25};
constexpr int ScreenKindCount = sizeof ScreenKindTimers / sizeof *ScreenKindTimers;

bool WatchesBossPhase(int kind)
{
    return kind <= ScreenEffectPulseLens || kind == ScreenEffectBossLens;
}

}  // namespace

void SpawnScreenShowcase(int n)
{
    int kind = n % ScreenKindCount;
    float left = (float)(int)CameraX;
    float top = (float)(int)CameraY;
    // What the held kinds watch, so they stay for the whole set: a boss phase or a water surface.
    GaugeSlots[GaugeSlotBossPhase].active = WatchesBossPhase(kind);
    water = kind == ScreenEffectWater ? (int)top + 340 : 0;
    SpawnScreenEffect(left + 400, top + 225, (uint8_t)kind, ScreenKindTimers[kind]);
    // One ambient record of every kind, in a row over the view. The Gol ring rewrites the boss
    // type's hit box, so it only joins when a boss stands in record 0.
    for (int k = 0; k <= AmbientActorHold; k++) {
        if (k == AmbientGolRing && EnemyRecords[0].state == EnemyStateFree) continue;
        int before = 0;
        while (before < AmbientEffectCapacity && AmbientEffects[before].active) before++;
        SpawnAmbientEffect(k, 0);
        if (before == AmbientEffectCapacity || !AmbientEffects[before].active) continue;
        EffectRecord& e = AmbientEffects[before];
        e.x = left + 50.0f + 45.0f * (float)k;
        e.y = top + 120.0f;
        e.life = EffectShowcasePeriod;
    }
}
