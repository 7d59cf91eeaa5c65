// Dax fades in with her appear gesture instead of hopping, and her gestures mark the stage's boss
// or the player with a lasting glow; whatever she does, she shows her standing strip.
#include "enemies/enemy_drawing.h"
#include "enemies/enemy_types.h"
#include "platform/graphics.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

static const ActorStrip DaxStrips[ActorStripCount] = {
    {1, 4, 4, 1, 96, 96, 48, 64},   // 0 stand
    {0, 1, 1, 1, 96, 96, 48, 64},   // 1 walk
    {0, 1, 1, 1, 96, 96, 48, 64},   // 2 air
    {0, 1, 1, 1, 80, 80, 40, 64},   // 3
    {0, 1, 1, 1, 96, 96, 48, 64},   // 4
    {0, 1, 1, 1, 96, 96, 48, 64},   // 5
    {3, 2, 2, 1, 96, 96, 48, 64},   // 6 gestures
};

constexpr int DaxFadeFrom = 32;     // unseen until then, then fading in over as many frames
constexpr int DaxFadeFrames = 32;

static const StoryActorRule DaxRule = {0.95f, ActorAirFalls, 1};

// Gestures by param.
enum DaxGesture : int16_t {
    DaxAppear = 0,        // the mark over her as she fades in, then she stands
    DaxMarkBoss = 1,      // a glow held on the stage's boss (record 0)
    DaxMarkPlayer = 2,    // the same on the player
    DaxShortPose = 3,
    DaxEndless = 4,       // nothing ends it but its frames' own 9999-tick holds
};
constexpr int GestureHold = 64, AppearLength = 64, ShortPoseLength = 24;

void ActorDaxDefineActions(int32_t slot)
{
    DefineStoryActorActions(slot, DaxStrips);
}

void ActorDaxDefineFrames(int32_t slot)
{
    DefineStoryActorFrames(slot, DaxStrips);
}

void ActorDaxAct(EnemyRecord& e)
{
    RunStoryActorAct(e, DaxRule);
}

static void EndGesture(EnemyRecord& e)
{
    e.state = EnemyStateGround;
    e.E_TIME = 0;
}

// A full ambient array only loses the glow: the sound still plays and the gesture still ends.
static void MarkWithGlow(int kind, int at)
{
    SpawnAmbientEffect(kind, at);
    PlaySoundEffect(SoundAct07);
}

void ActorDaxAttack(EnemyRecord& e)
{
    e.guardFlash = 2;
    e.E_DX = Damped(e.E_DX, 0.95f);
    e.E_DY = Damped(e.E_DY, 0.95f);
    switch (e.param) {
    case DaxAppear:
        if (!IsTick()) break;
        if (e.E_TIME == 1) MarkWithGlow(AmbientActorMark, e.index);
        if (e.E_TIME >= AppearLength) EndGesture(e);
        break;
    case DaxMarkBoss:
        MarkWithGlow(AmbientActorHold, 0);
        EndGesture(e);
        break;
    case DaxMarkPlayer:
        MarkWithGlow(AmbientActorHold, 1);
        EndGesture(e);
        break;
    case DaxShortPose:
        if (IsTick() && e.E_TIME >= ShortPoseLength) EndGesture(e);
        break;
    case DaxEndless: break;
    default:
        if (e.E_TIME > GestureHold) e.E_TIME = GestureHold;
        break;
    }
}

uint8_t ActorDaxPose(EnemyRecord& e)
{
    switch (e.state) {
    case EnemyStateSpawned:
    case EnemyStateGround:
    case EnemyStateMove:
    case EnemyStateAir:
    case EnemyStateAttack:
        e.action = 0;
        return (uint8_t)((e.E_TIME / 8) % 4);
    default: return 0;
    }
}

bool ActorDaxBlend(const EnemyRecord& e)
{
    if (e.state != EnemyStateSpawned && !(e.state == EnemyStateAttack && e.param == 0)) return SetFigureBlend();
    if (e.E_TIME < DaxFadeFrom) return false;
    int alpha = (e.E_TIME - DaxFadeFrom) * 255 / DaxFadeFrames;
    SetBlendMode(BlendAlpha, alpha < 255 ? alpha : 255);
    return true;
}
