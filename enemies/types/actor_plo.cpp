// Plo, the companion of the story: she hops in when placed, walks with the story's walk counters
// and holds her gestures (attack 0) until the story moves her on. Her Attack also serves Kav.
#include "enemies/enemy_types.h"

static const ActorStrip PloStrips[ActorStripCount] = {
    {0, 8, 8, 1, 80, 80, 40, 48},      // 0 stand
    {0, 8, 8, 1, 80, 96, 40, 64},      // 1 walk
    {0, 11, 11, 1, 64, 112, 32, 72},   // 2 air (cells 0 and 1 crouch lower, pivot y 80)
    {0, 1, 1, 1, 80, 80, 40, 48},      // 3
    {0, 1, 1, 1, 96, 96, 48, 64},      // 4
    {0, 1, 1, 1, 96, 96, 48, 64},      // 5
    {0, 16, 8, 2, 80, 96, 40, 64},     // 6 gestures
};

static const StoryActorRule PloRule = {0.95f, ActorAirFalls, 0};

void ActorPloDefineActions(int32_t slot)
{
    DefineStoryActorActions(slot, PloStrips);
}

void ActorPloDefineFrames(int32_t slot)
{
    DefineStoryActorFrames(slot, PloStrips);
    if (slot < 0 || slot >= TypeSlotCount) return;
    FrameTable[slot][2][0].pivotY = FrameTable[slot][2][1].pivotY = 80;
}

void ActorPloAct(EnemyRecord& e)
{
    RunStoryActorAct(e, PloRule);
}

void ActorPloAttack(EnemyRecord& e)
{
    e.guardFlash = 2;
    HoldStoryActorGesture(e);
}

uint8_t ActorPloPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround: return (uint8_t)((t / 8) % 8);
    case EnemyStateMove: return (uint8_t)((t / 5) % 8);
    case EnemyStateAir: return StoryActorAirPose(e);
    case EnemyStateAttack: return StoryActorGesturePose(e);
    default: return 0;
    }
}
