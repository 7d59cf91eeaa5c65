// The stage events' machinery and the families whose members differ only by their figures: the
// exit walks, the fall and timed warps, the boss scenes and the elevator ride.
#include <cstring>
#include "bosses/bosses.h"
#include "frontend/frontend.h"
#include "render/render.h"
#include "stage/stage_event_steps.h"
#include "stage/story/story.h"

int EventClock;
bool EventClockHeld;
static bool EventEnded;

enum { FirstEvent = 1, LastEvent = 92 };

void EndStageEvent()
{
    StageEventId = 0;
    EVENT_TIME = 0;
    EventEnded = true;
}

bool EnemyTypeLives(int type)
{
    for (int i = 0; i < EnemyCapacity && i < EnemyRecordCount; i++)
        if (EnemyRecords[i].state != EnemyStateFree && EnemyRecords[i].typeId == type) return true;
    return false;
}

// The events whose script starts over from its first frame when their line is crossed again.
static bool EventRestartsClock(int event)
{
    switch (event) {
    case 1: case 4: case 9: case 14: case 22: case 23: case 30: case 31: case 32: case 33: case 34: case 35:
    case 52: case 53: case 55: case 57: case 58: case 59: case 74: case 75: case 76: case 82: return true;
    default: return false;
    }
}

void StartStageEventFromLine(int event)
{
    // The number comes from the map file: one that names no event starts nothing.
    if (event < FirstEvent || event > LastEvent) return;
    // Other events keep the clock of an event still running (0 when none ran): the new one takes
    // over mid-count, as the game has always done.
    if (EventRestartsClock(event)) EVENT_TIME = 0;
    StageEventId = event;
}

void RunStageEvent()
{
    if (StageEventId == 0) return;
    EventClock = EVENT_TIME;
    EventClockHeld = false;
    EventEnded = false;
    int event = StageEventId;
    // A number no line can start (another writer's) runs nothing while its clock counts.
    if (!RunExitWalk(event) && !RunWarpEvent(event) && !RunBossScene(event)) {
        if (event == 59) RunElevatorRide();
        else RunCatalogueEvent(event);
    }
    if (EventEnded || EventClockHeld || StageEventId == 0) return;
    if (ExactFrame()) EVENT_TIME++;
}

// ---- Exit walks -----------------------------------------------------------------------------

enum ExitWalkEnd {
    EndAtOnce,         // at 220 with the input back to normal
    EndWithTalk,       // at 220, normal input and a talk line
    EndIntoMidTalk,    // the mid-stage talk at 210; ends from 220
    EndIntoBoss,       // the boss arena and the pre-boss talk at 210; ends from 220 (91: from 340)
    EndAfterFlash,     // a flash and a talk at 340; ends at 420
};

struct ExitWalkRow {
    uint8_t event;
    int16_t walkUntil;     // the walk lasts while the clock is below this
    uint8_t area;
    float x, feetY;        // where the warp puts the player
    uint8_t releaseFirst;  // the camera released (and for 34 the enemies cleared) at the start
    uint8_t clearFirst;
    uint8_t end;           // ExitWalkEnd
    uint8_t talk;          // the talk line of EndWithTalk and EndAfterFlash
    uint8_t gimmick;       // a liquid spawned after the warp, with its level
    int16_t level;
    uint8_t actor;         // the story actor of the boss arena, with its place
    float actorX, actorY;
};

static const ExitWalkRow ExitWalks[] = {
    {1, 240, 1, 32, 640, 0, 0, EndIntoMidTalk, 0, 0, 0, 0, 0, 0},
    {4, 280, 2, 32, 480, 0, 0, EndAfterFlash, 12, 0, 0, 0, 0, 0},
    {9, 240, 4, 32, 448, 0, 0, EndIntoBoss, 0, 0, 0, 0, 0, 0},
    {14, 280, 1, 32, 384, 0, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {22, 280, 2, 32, 320, 0, 0, EndWithTalk, 11, 0, 0, 0, 0, 0},
    {23, 240, 4, 32, 448, 0, 0, EndIntoBoss, 0, 0, 0, EnemyTypeActorPlo, 16, 448},
    {30, 280, 1, 24, 480, 0, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {31, 280, 2, 24, 768, 0, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {32, 280, 3, 24, 608, 0, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {33, 280, 4, 24, 224, 0, 0, EndAtOnce, 0, GimmickWater, 672, 0, 0, 0},
    {34, 280, 4, 24, 544, 1, 1, EndAtOnce, 0, GimmickWater, 672, 0, 0, 0},
    {35, 240, 6, 32, 448, 0, 0, EndIntoBoss, 0, 0, 0, EnemyTypeActorPlo, 48, 448},
    {55, 280, 3, 24, 1056, 1, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {57, 280, 4, 24, 416, 1, 0, EndAtOnce, 0, GimmickMagma, 896, 0, 0, 0},
    {58, 240, 6, 32, 448, 0, 0, EndIntoBoss, 0, GimmickMagma, 1280, EnemyTypeActorGol, 48, 400},
    {74, 280, 1, 24, 3296, 1, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {75, 280, 5, 24, 3296, 1, 0, EndAtOnce, 0, 0, 0, 0, 0, 0},
    {76, 280, 4, 24, 544, 1, 0, EndAtOnce, 0, GimmickWater, 640, 0, 0, 0},
    {80, 240, 6, 32, 512, 0, 0, EndIntoBoss, 0, 0, 0, EnemyTypeActorGol, 48, 448},
    {91, 210, 6, 32, 512, 0, 0, EndIntoBoss, 0, 0, 0, EnemyTypeActorDax, 700, 512},
};

enum { EdgeFadeFrames = 60, LongFadeFrames = 180, EdgeReachedFrame = 180, WarpFrame = 210, ExitEndFrame = 220 };

// The boss arena as an exit walk reaches it: the boss, the story actor facing right and (for the
// last arena) the camera set on the arena at once.
static void EnterBossArena(const ExitWalkRow& row)
{
    if (row.event == 80) SpecialState.active = 0;
    StageEventAct(EventActionWarp, row.area, row.x, row.feetY);
    if (row.gimmick) Gimmick(row.gimmick, row.level);
    StageEventAct(EventActionStageBoss, 0);
    if (row.actor) {
        int actor = StageEventAct(EventActionSpawn, row.actor, row.actorX, row.actorY, 0, 0, 1);
        if (actor >= 0 && actor < EnemyRecordCount) EnemyRecords[actor].facing = 0;
    }
    if (row.event == 91) {
        StageEventAct(EventActionAmbient, 13, 0, 0, 0);
        CameraMode = CameraFollowY;
        CameraX = CameraTargetX = (float)(MapHalfWidth - 400);
    }
    StageEventAct(EventActionStoryTalk, 2);
}

bool RunExitWalk(int event)
{
    const ExitWalkRow* row = nullptr;
    for (const ExitWalkRow& r : ExitWalks)
        if (r.event == event) row = &r;
    if (!row) return false;
    Player.muteki = 2;
    if (EventClock <= 1) {
        Routing(RoutingBlocked);
        if (row->clearFirst) Clear();
        if (row->releaseFirst) Release();
    }
    if (EventClock < row->walkUntil && Player.jumpf == 0) WalkRight();
    if (EventClock < EdgeReachedFrame && Player.x >= (float)(MapWidth + 100)) {
        SetClock(EdgeReachedFrame);
        Notice(event == 91 ? LongFadeFrames : EdgeFadeFrames);
    }
    if (At(WarpFrame)) {
        if (row->end == EndIntoBoss) {
            EnterBossArena(*row);
        } else {
            StageEventAct(EventActionWarp, row->area, row->x, row->feetY);
            if (row->gimmick) Gimmick(row->gimmick, row->level);
            if (row->end == EndIntoMidTalk) StageEventAct(EventActionStoryTalk, 4);
        }
    }
    switch (row->end) {
    case EndAtOnce:
    case EndWithTalk:
        if (EventClock < ExitEndFrame) break;
        Routing(RoutingNormal);
        if (row->end == EndWithTalk) Talk(row->talk);
        EndStageEvent();
        break;
    case EndIntoMidTalk:
    case EndIntoBoss:
        if (EventClock >= (event == 91 ? 340 : ExitEndFrame)) EndStageEvent();
        break;
    case EndAfterFlash:
        if (At(340)) {
            Flash(0);
            Talk(row->talk);
        }
        if (EventClock >= 420) {
            Routing(RoutingNormal);
            EndStageEvent();
        }
        break;
    default: break;
    }
    return true;
}

// ---- Fall warps and timed warps -------------------------------------------------------------

bool RunWarpEvent(int event)
{
    switch (event) {
    case 52:
    case 53:
        // A player already defeated by the fall is left to the defeat sequence.
        if (Player.LIFE < 1) return true;
        Player.muteki = 2;
        if (EventClock <= 1) {
            Routing(RoutingBlocked);
            Player.k_landf = 0;
            Player.forcedCrouch = 0;
        }
        if (EventClock < EdgeReachedFrame && PlayerFeetY() >= (float)(MapHeight + 100)) {
            SetClock(EdgeReachedFrame);
            Notice(EdgeFadeFrames);
        }
        if (At(WarpFrame)) {
            if (event == 52) StageEventAct(EventActionWarp, 1, 816, 0);
            else StageEventAct(EventActionWarp, 2, 350, 0);
        }
        if (EventClock >= (event == 52 ? ExitEndFrame : 300)) {
            Routing(RoutingNormal);
            if (event == 52) Line(3);
            EndStageEvent();
        }
        return true;
    case 83:
    case 84: {
        Player.muteki = 2;
        if (EventClock <= 1) {
            Routing(RoutingBlocked);
            Release();
        }
        int warpAt = event == 83 ? 120 : 180;
        if (At(warpAt - 30)) Notice(LongFadeFrames);
        if (At(warpAt)) {
            if (event == 83) StageEventAct(EventActionWarp, 2, 6612, 1408);
            else StageEventAct(EventActionWarp, 3, 112, 416);
        }
        if (event == 83 && EventClock >= 270) {
            // The ride up ends in the room that event 78 keeps.
            StageEventId = 78;
            EVENT_TIME = 1;
            EventEnded = true;
        } else if (event == 84 && EventClock >= 330) {
            Routing(RoutingNormal);
            EndStageEvent();
        }
        return true;
    }
    default: return false;
    }
}

// ---- Boss scenes ----------------------------------------------------------------------------

// The boss's part of its scene, once the player stands: it leaps, the player answers with move 70.
static void StartBossLeap(int param)
{
    EnemyRecord& boss = EnemyRecords[0];
    StageEventAct(EventActionPlayerMove, 70);
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.facing = 1;
    boss.param = (int16_t)param;
}

bool RunBossScene(int event)
{
    if (event != 29 && event != 85) return false;
    EnemyRecord& boss = EnemyRecords[0];
    if (EventClock <= 1) {
        Player.k_landf = 0;
        if (Player.jumpf || Player.state > PlayerStateCrouch) {
            SetClock(0);
            EventClockHeld = true;
        }
        Routing(event == 29 ? RoutingBlocked : RoutingHidden);
    }
    float arenaX = (float)(MapHalfWidth - 400);
    if (event == 29) {
        if (At(30)) {
            StartBossLeap(4);
            Hold(arenaX, 140);
        }
        if (At(160)) {
            if (ExtraMode != ExtraModeNone) SetClock(359);
            else StageEventAct(EventActionFrontEffect, 42, 0, 0, 4);
        }
        if (At(360)) StageEventAct(EventActionBossAttack, 8);
        if (At(440) || At(470) || At(480)) StageEventAct(EventActionSound, SoundAct10);
        if (At(470)) Flash(0);
        if (At(480)) boss.param = 255;
        if (At(510)) Hold(CameraTargetX, 1000);
        if (EventClock >= 490 && EventClock <= 570) GameInputDown = 2;
        if (EventClock >= 600) {
            Release();
            Routing(RoutingNormal);
            StageEventAct(EventActionBossEntry, 5 - boss.phaseGroup);
            EndStageEvent();
        }
        return true;
    }
    if (At(30)) {
        StartBossLeap(20);
        Lock(arenaX);
    }
    if (At(100) && ExtraMode == ExtraModeNone) {
        if (boss.phaseGroup >= 1 && boss.phaseGroup <= 3) Line(31 - boss.phaseGroup);
        Lock((boss.E_X + Player.x) / 2 - 400);
    }
    if (EventClock >= 130 && ScenarioPart == 0) {
        Release();
        Routing(RoutingNormal);
        if (boss.phaseGroup == 3) {
            StageEventAct(EventActionBossAttack, 3);
        } else if (boss.phaseGroup == 2) {
            StageEventAct(EventActionBossAttack, 0);
        } else if (boss.phaseGroup == 1) {
            boss.state = EnemyStateAir;
            boss.E_TIME = 0;
            boss.param = 10;
            boss.facing = (float)MapHalfWidth > boss.E_X ? 0 : 1;
        }
        EndStageEvent();
    }
    return true;
}

// ---- The elevator ride (59) -----------------------------------------------------------------

struct RideSpawn {
    int16_t frame;
    uint8_t type;
    int16_t x;
    uint8_t param;
};

// Enemies rising from below the lift at fixed frames.
static const RideSpawn RideGhosts[] = {
    {90, EnemyTypeRedGhost, 370, 2},  {360, EnemyTypeRedGhost, 620, 3},  {630, EnemyTypeRedGhost, 120, 2},
    {1080, EnemyTypeRedGhost, 120, 3}, {1080, EnemyTypeRedGhost, 620, 2}, {1800, EnemyTypeRedGhost, 570, 3},
    {2600, EnemyTypeRedGhost, 170, 2},
};

enum {
    RideArea = 2,
    RideQuietFrom = 4000,      // from here the ride ends as soon as the lift is clear
    RideLongest = 7200,
    RideEndNotice = 480,
    RideArrivalClock = 9000,   // the clock after the warp into the magma room
    RideLastLine = 9030,
};

void RunElevatorRide()
{
    int d = EventClock;
    if (d > RideQuietFrom) Player.muteki = 2;
    if (At(30)) Routing(RoutingNormal);
    float below = (float)(MapHeight - 32);
    for (const RideSpawn& s : RideGhosts)
        if (At(s.frame)) Spawn(s.type, s.x, below, s.param);
    int k;
    if (AtEvery(1360, 2920, 120, &k)) Spawn(EnemyTypeEarthSpiritOne, (float)(700 + RandomInt(120)), below, 2);
    if (AtEvery(2380, 2980, 120, &k)) Spawn(EnemyTypeEarthSpiritOne, (float)(700 - 120 * k + RandomInt(120)), below, 2);
    if (At(3700)) Spawn(EnemyTypeOni, 880, 200, 1);
    if (ExactFrame() && d < RideArrivalClock && d % 30 == 0 && AreaNumber == RideArea)
        StageEventAct(EventActionSound, SoundElevator2);
    bool ending = AreaNumber == RideArea && HudNoticeTimer == 0 && ((d > RideQuietFrom && ENEMY == 0) || At(RideLongest));
    if (ending) {
        Clear();
        Routing(RoutingBlocked);
        Player.k_landf = 0;
        Player.forcedCrouch = 0;
        Notice(RideEndNotice);
    }
    // The arrival follows the falling notice (which skips from 60 to 30) rather than the clock.
    if (d > RideQuietFrom && d < RideArrivalClock) {
        if (HudNoticeTimer == 420) Line(7);
        if (HudNoticeTimer == 390) Flash(2);
        if (HudNoticeTimer == 30) {
            Release();
            StageEventAct(EventActionWarp, 3, 64, 992);
            Gimmick(GimmickMagma, 1248);
            Player.facing = 0;
            TerrainSinkFlag = 0;
            ScreenShakeCounter = 30;
        }
        if (HudNoticeTimer == 1) SetClock(RideArrivalClock);
    }
    if (At(RideLastLine)) {
        Routing(RoutingNormal);
        EndStageEvent();
        Line(14);
    }
}

// ---- Scene pieces ---------------------------------------------------------------------------

bool RunSceneStart(bool clear, bool cutSpecialState)
{
    if (EventClock <= 1) {
        if (clear) Clear();
        Player.facing = 0;
        Routing(RoutingBlocked);
        if (cutSpecialState && SpecialState.active && SpecialState.duration >= 16)
            SpecialState.time = (uint16_t)(SpecialState.duration - 16);
    }
    if (EventClock == 30 && Player.jumpf) {
        SetClock(29);
        return false;
    }
    return true;
}

void WalkRightUntil(float x, bool jump)
{
    if (Player.x < x) WalkRight();
    else if (jump) SetClock(150);
}

void KeepPlacementsAlive(const KeptPlacement* list, int count)
{
    for (int i = 0; i < count; i++) {
        bool alive = false;
        for (int e = 0; e < EnemyCapacity && e < EnemyRecordCount; e++)
            if (EnemyRecords[e].state != EnemyStateFree && EnemyRecords[e].placementIndex == list[i].placement) alive = true;
        if (!alive) Place(list[i].placement, list[i].type, list[i].param);
    }
}

void HoldWindow(int from, int to, int wait, int go)
{
    if (EventClock >= from && EventClock <= to) SetClock(ENEMY > 0 ? wait : go);
}
