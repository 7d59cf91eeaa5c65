// The vocabulary the stage event cases are written in: the clock of the running case and its
// exact-frame tests, and short names for the actions of StageEventAct.
#pragma once
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/stage_events.h"

// The running case's clock: EVENT_TIME when the case began, moved with the clock by SetClock.
extern int EventClock;
// Set by a case that keeps the clock where it is for this call (a scene waiting for the player).
extern bool EventClockHeld;

// An action at frame n fires once: only on the first quarter of a slow-motion group, when the
// clock advances.
inline bool ExactFrame()
{
    return SlowMotionPhase == 0;
}
inline bool At(int n)
{
    return EventClock == n && ExactFrame();
}
// Frames from, from + step, ... up to to; k is the step's number.
inline bool AtEvery(int from, int to, int step, int* k)
{
    int d = EventClock;
    if (!ExactFrame() || d < from || d > to || (d - from) % step != 0) return false;
    *k = (d - from) / step;
    return true;
}
// The clock at a remainder of a period, from the frame given on.
inline bool OnPeriod(int from, int period, int remainder)
{
    return ExactFrame() && EventClock >= from && EventClock % period == remainder;
}
inline void SetClock(int value)
{
    EVENT_TIME = EventClock = value;
}
void EndStageEvent();

inline float PlayerFeetY()
{
    return Player.y + PlayerFeetOffset;
}
inline void WalkRight()
{
    GameInputRight = 2;
}
inline void Spawn(int type, float x, float y, int param = 0, int scripted = 0)
{
    StageEventAct(EventActionSpawn, type, x, y, param, scripted);
}
inline void Place(int placement, int type, int param = 1, int scripted = 0)
{
    StageEventAct(EventActionPlacement, type, 0, 0, param, scripted, placement);
}
inline void Clear()
{
    StageEventAct(EventActionClear, 0);
}
inline void Lock(float x)
{
    StageEventAct(EventActionLock, 0, x);
}
inline void Hold(float x, float y)
{
    StageEventAct(EventActionHold, 0, x, y);
}
inline void Release()
{
    StageEventAct(EventActionRelease, 0);
}
inline void Talk(int block)
{
    StageEventAct(EventActionTalk, block);
}
inline void Line(int block)
{
    StageEventAct(EventActionLine, block);
}
inline void Hint(int hint)
{
    StageEventAct(EventActionHint, hint);
}
inline void Flash(int param)
{
    StageEventAct(EventActionFlash, param);
}
inline void Routing(int mode)
{
    StageEventAct(EventActionInput, mode);
}
inline void Notice(int frames)
{
    StageEventAct(EventActionNotice, frames);
}
inline void Gimmick(int type, int param)
{
    StageEventAct(EventActionGimmick, type, 0, 0, param);
}
// The live records of one enemy type.
bool EnemyTypeLives(int type);

// The families that several events share, with the catalogue's figures per member.
bool RunExitWalk(int event);            // false: not an exit walk
bool RunWarpEvent(int event);           // the fall warps and the timed warps
bool RunBossScene(int event);           // 29 and 85
void RunElevatorRide();                 // 59
// The scene's first frames: the player faces right and loses the input, with the enemies cleared
// and a running special state cut to its last 16 frames where asked; at 30 the scene waits for a
// player in the air to land. False while it waits.
bool RunSceneStart(bool clear, bool cutSpecialState);
// Walk right while the player is short of x; with jump set, reaching it moves the clock to 150.
void WalkRightUntil(float x, bool jump);
// Tops up the room: each placement (with its type and parameter) that no live record came from is
// spawned again.
struct KeptPlacement {
    int placement, type, param;
};
void KeepPlacementsAlive(const KeptPlacement* list, int count);
// Locked waves: while the clock is in from..to it waits at wait while enemies live, else jumps to go.
void HoldWindow(int from, int to, int wait, int go);
// The catalogue's cases other than the families above; false for a number without a case.
bool RunCatalogueEvent(int event);
