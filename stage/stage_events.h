// The stage events' actions and their trace. Every action an event takes on the world (enemies,
// camera, warps, talks, hints, flashes, gimmicks, the boss) goes through StageEventAct, which
// performs it and, while the trace is on, records it with the event clock at which it fired, so
// the events can be checked by what they did rather than by the bodies of the calls they make.
#pragma once
#include <cstdint>

enum StageEventActionKind {
    EventActionSpawn,        // n = enemy type at (x, y), p = parameter, s = scripted, p2 = registry slot
    EventActionPlacement,    // n = enemy type from placement p2 of the area, p = parameter, s = scripted
    EventActionClear,        // every enemy but the breakable rocks
    EventActionLock,         // the camera's x held at x, its y following
    EventActionHold,         // the camera held at (x, y)
    EventActionRelease,      // the camera follows the player again
    EventActionWarp,         // n = area, the player's feet to (x, y)
    EventActionTalk,         // n = talk block of the situation-line part
    EventActionStoryTalk,    // n = scenario part (2 the pre-boss talk, 4 the mid-stage talk)
    EventActionLine,         // n = talk block, through the situation lines
    EventActionHint,         // n = hint cut-in
    EventActionFlash,        // n = the flash's parameter
    EventActionGimmick,      // n = gimmick type, p = its spawn parameter
    EventActionStageBoss,    // the stage's boss placed in record 0
    EventActionBossEntry,    // n = the boss phase row entered
    EventActionBossAttack,   // n = the attack the boss starts
    EventActionPlayerMove,   // n = the move the player starts
    EventActionSound,        // n = sound effect
    EventActionInput,        // n = InputRouting
    EventActionNotice,       // n = HudNoticeTimer
    EventActionFrontEffect,  // n = effect type, p = parameter
    EventActionGlow,         // at (x, y), n = life
    EventActionAmbient,      // n = ambient kind, p = enemy record
};

struct StageEventAction {
    int clock;     // the running case's clock when the action fired
    int kind;      // StageEventActionKind
    int n;
    float x, y;
    int p, s, p2;
};

// Performs one action (and traces it). Talks and lines start only in the story and extra mode 1.
// Returns the record of a spawned enemy (-1 when none was free), else 0.
int StageEventAct(int kind, int n, float x = 0, float y = 0, int p = 0, int s = 0, int p2 = 0);

// The trace: switching it on empties it; it keeps the first StageEventTraceCapacity actions.
enum { StageEventTraceCapacity = 4096 };
void TraceStageEvents(int on);
int StageEventTraceCount();
const StageEventAction* StageEventTraced(int index);   // null past the end
