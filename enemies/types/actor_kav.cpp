// Kav stands in the last stages' story: she falls twice as fast as the others, settles on her
// feet with a short landing strip, and shares Plo's gestures.
#include "enemies/enemy_types.h"

static const ActorStrip KavStrips[ActorStripCount] = {
    {3, 6, 6, 1, 96, 96, 48, 59},      // 0 stand
    {1, 8, 8, 1, 112, 112, 64, 74},    // 1 walk
    {1, 18, 10, 2, 96, 96, 48, 59},    // 2 air (cells 14..17: the landing)
    {1, 3, 3, 1, 96, 96, 48, 58},      // 3
    {1, 7, 7, 1, 96, 96, 48, 58},      // 4
    {1, 1, 1, 1, 96, 96, 48, 58},      // 5
    {1, 16, 8, 2, 80, 96, 40, 64},     // 6 gestures
};

static const StoryActorRule KavRule = {0.5f, ActorAirFallsTwice, 0};

constexpr int LandingLength = 12, LandingFirstCell = 14;

void ActorKavDefineActions(int32_t slot)
{
    DefineStoryActorActions(slot, KavStrips);
}

void ActorKavDefineFrames(int32_t slot)
{
    DefineStoryActorFrames(slot, KavStrips);
}

void ActorKavAct(EnemyRecord& e)
{
    RunStoryActorAct(e, KavRule);
}

static uint8_t KavAirPose(const EnemyRecord& e)
{
    int t = e.E_TIME;
    if (!e.airborne) return (uint8_t)ClampPose(t / 3, 0, 3);
    if (t < 12) return 4;
    if (t < 18) return 5;
    if (t < 24) return 6;
    if (t < 32) return (uint8_t)(7 + (t / 4) % 4);   // 9, then 10
    return (uint8_t)ClampPose(11 + (t - 32) / 6, 11, 13);
}

uint8_t ActorKavPose(EnemyRecord& e)
{
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround:
        if (e.landingTimer == 0) return (uint8_t)((e.E_TIME / 8) % 6);
        e.action = 2;
        return (uint8_t)ClampPose(LandingFirstCell + (LandingLength - e.landingTimer) / 3, LandingFirstCell, 17);
    case EnemyStateMove: return 0;
    case EnemyStateAir: return KavAirPose(e);
    case EnemyStateAttack: return StoryActorGesturePose(e);
    default: return 0;
    }
}
