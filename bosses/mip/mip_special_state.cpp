// The stage-0 boss's special state: it steps back into sight and out again with its phases, and
// its flares spread over the screen while the state runs.
#include "bosses/bosses.h"
#include "core/core.h"
#include "platform/random.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"

// The boss Mip comes back into sight on its first phase group; on the state's last frame the
// boss of phase row 5 vanishes again.
void StepBossMip(int time, int duration)
{
    EnemyRecord& boss = EnemyRecords[0];
    if (boss.phaseGroup == 1 && boss.hidden) boss.hidden = 0;
    const GaugeSlot& phase = GaugeSlots[GaugeSlotBossPhase];
    if (time >= duration && phase.active && phase.row == 5) boss.hidden = 1;
}

// The boss Mip's flares spread over the screen, each at a speed and turn of its own.
void SpawnMipFlare()
{
    int angle = 400 + RandomInt(20);
    int drawAngle = RandomInt(719);
    int param = RandomInt(719);
    float speed = 2.5f + 0.1f * (float)RandomInt(16);
    float y = CameraY + (float)RandomInt(250);
    float x = CameraX + 200.0f + (float)RandomInt(700);
    SpawnMovingFrontEffect(angle, x, y, speed, EffectSpecialFlare, 32, param, drawAngle);
}
