// The breakable rock: a tall obstacle that stands where it was placed until it is broken. It has
// no pictures of its own (the drawing cuts it from a shared sheet) and never counts as an enemy left.
#include "enemies/enemy_types.h"
#include "player/player_clock.h"

enum { GuardingFlash = -2 };

void BreakableRockDefineActions(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
}

void BreakableRockDefineFrames(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
}

void BreakableRockAct(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    // On its first tick the rock settles a further half chip down and right, onto its footing.
    if (e.state == EnemyStateSpawned && IsTick() && e.E_TIME == 1) {
        e.state = EnemyStateGround;
        e.E_TIME = 0;
        e.E_X += 16;
        e.E_Y += 16;
    }
}
