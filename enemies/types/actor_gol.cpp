// Gol floats rather than falls: her hop drifts to a halt and she hangs where it left her. Her
// gestures 10 and 11 fly her up and bring her down; any other gesture holds one cell of her strip.
#include "enemies/enemy_types.h"
#include "player/player_clock.h"

static const ActorStrip GolStrips[ActorStripCount] = {
    {0, 8, 4, 2, 128, 128, 76, 85},    // 0 stand
    {0, 10, 5, 2, 88, 104, 50, 56},    // 1 walk (cells 8, 9: stopping while still moving forward)
    {0, 10, 5, 2, 112, 104, 74, 70},   // 2 air (cells 8, 9: stopping while drifting backward)
    {0, 3, 3, 1, 112, 120, 64, 82},    // 3
    {0, 11, 4, 3, 112, 96, 64, 62},    // 4
    {0, 1, 1, 1, 112, 96, 64, 62},     // 5
    {3, 7, 4, 2, 128, 128, 76, 85},    // 6 gestures
};

static const StoryActorRule GolRule = {0.95f, ActorAirHangs, 0};

enum GolGesture : int16_t { GolFlyUp = 10, GolComeDown = 11 };
constexpr int FlyUpLength = 64, ComeDownLength = 96;
constexpr float ComeDownFall = 0.08f, ComeDownCap = 1.5f;

void ActorGolDefineActions(int32_t slot)
{
    DefineStoryActorActions(slot, GolStrips);
}

void ActorGolDefineFrames(int32_t slot)
{
    DefineStoryActorFrames(slot, GolStrips);
}

void ActorGolAct(EnemyRecord& e)
{
    RunStoryActorAct(e, GolRule);
}

// Both flights end standing with their velocity still set: the ground damping and the stop cells
// bring her to rest.
void ActorGolAttack(EnemyRecord& e)
{
    e.guardFlash = 2;
    switch (e.param) {
    case GolFlyUp:
        if (e.E_TIME < FlyUpLength) {
            e.E_DX = -0.1f;
            e.E_DY = -1.0f;
        } else {
            e.state = EnemyStateGround;
            e.E_TIME = 0;
        }
        break;
    case GolComeDown:
        if (e.E_TIME < ComeDownLength) {
            e.E_DX = 0.1f;
            BrawlerFall(e, ComeDownFall, ComeDownCap);
        } else {
            e.state = EnemyStateGround;
            e.E_TIME = 0;
        }
        break;
    default: HoldStoryActorGesture(e); break;
    }
}

// The flights cycle the walk cells 2..7 of action 1 (up) or 2 (down).
static uint8_t FlightPose(int t)
{
    return (uint8_t)(2 + (t / 4) % 6);
}

uint8_t ActorGolPose(EnemyRecord& e)
{
    int t = e.E_TIME;
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround:
        if (t < 8 && e.E_DX != 0) {
            bool forward = (e.E_DX > 0) == (e.facing == 0);
            e.action = forward ? 1 : 2;
            return (uint8_t)(8 + t / 4);
        }
        return (uint8_t)((t / 6) % 8);
    case EnemyStateMove: return t < 8 ? (uint8_t)(t / 4) : FlightPose(t - 8);
    case EnemyStateAir: return StoryActorAirPose(e);
    case EnemyStateAttack:
        if (e.param == GolFlyUp || e.param == GolComeDown) {
            e.action = e.param == GolFlyUp ? 1 : 2;
            return FlightPose(t);
        }
        // Any other gesture shows the strip's cell of that number; past the strip, nothing.
        return (uint8_t)(e.param < 0 || e.param > 255 ? 255 : e.param);
    default: return 0;
    }
}
