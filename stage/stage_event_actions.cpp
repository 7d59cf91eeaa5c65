// The one door through which the stage events act on the world, with its trace.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/log.h"
#include "player/player.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/stage_event_steps.h"
#include "stage/story/story.h"

static StageEventAction Trace[StageEventTraceCapacity];
static int TraceCount;
static bool Tracing;

void TraceStageEvents(int on)
{
    Tracing = on != 0;
    TraceCount = 0;
}

int StageEventTraceCount()
{
    return TraceCount;
}

const StageEventAction* StageEventTraced(int index)
{
    return index >= 0 && index < TraceCount ? &Trace[index] : nullptr;
}

// The screen flash of the events: a front effect over the whole screen.
enum { FlashEffectType = 29, FlashLife = 64 };

// The talk of a story part (the pre-boss or the mid-stage talk) from its first block, with the
// window sliding in and the input going to the talk.
static void StartStoryTalk(int part)
{
    ScenarioPart = part;
    InputRoutingMode = RoutingTalk;
    LoadScenario(part);
    StartMessage(0, part);
    MessageWindowSlide = 12;
    ReadScenarioTokens(part);
}

static int Perform(int kind, int n, float x, float y, int p, int s, int p2)
{
    switch (kind) {
    case EventActionSpawn: return SpawnEnemy((uint8_t)n, 1, x, y, 0, (int16_t)p, p2, (uint8_t)s);
    case EventActionPlacement: return SpawnEnemy((uint8_t)n, 0, 0, 0, p2, (int16_t)p, 0, (uint8_t)s);
    case EventActionClear: ClearEnemies(0); break;
    case EventActionLock:
        CameraMode = CameraFollowY;
        CameraTargetX = x;
        break;
    case EventActionHold:
        CameraMode = CameraHold;
        CameraTargetX = x;
        CameraTargetY = y;
        break;
    case EventActionRelease: CameraMode = CameraFollow; break;
    case EventActionWarp: WarpToArea(n, x, y); break;
    case EventActionTalk:
        StartTalkLine(n);
        break;
    case EventActionStoryTalk: StartStoryTalk(n); break;
    case EventActionLine: StartSituationLine(SituationGiven, n); break;
    case EventActionHint: RequestHintCutIn(0, n); break;
    case EventActionFlash: SpawnFrontEffect(0, 0, 0, FlashEffectType, FlashLife, n, 0); break;
    case EventActionGimmick: SpawnGimmickObject(n, 0, p); break;
    case EventActionStageBoss: SpawnStageBoss(0); break;
    case EventActionBossEntry: EnterBoss(EnemyRecords[0], n); break;
    case EventActionBossAttack: StartEnemyAttack(EnemyRecords[0], (uint8_t)n); break;
    case EventActionPlayerMove: StartPlayerAttack(Player, (uint16_t)n); break;
    case EventActionSound: PlaySoundEffect(n); break;
    case EventActionInput: InputRoutingMode = n; break;
    case EventActionNotice: HudNoticeTimer = n; break;
    case EventActionFrontEffect: SpawnFrontEffect(0, 0, 0, n, FlashLife, p, 0); break;
    case EventActionGlow: SpawnGlowEffect(x, y, n, 0, 0); break;
    case EventActionAmbient: SpawnAmbientEffect(n, p); break;
    default: break;
    }
    return 0;
}

int StageEventAct(int kind, int n, float x, float y, int p, int s, int p2)
{
    bool talk = kind == EventActionTalk || kind == EventActionLine;
    // The score attack and the boss rushes take no talk lines.
    if (talk && ExtraMode > ExtraModeBossPractice) return 0;
    // A story talk gives the input back only when it ends. A script's warp can carry the player
    // over an event's line while one runs, and a line that took its place would leave the input
    // with a talk that no longer runs: the line is dropped.
    if (talk && ScenarioPart >= StoryTalkFirstPart && ScenarioPart <= StoryTalkLastPart) {
        AppendKitLogFormatted("talk line %d dropped: story talk %d is running\n", n, ScenarioPart);
        return 0;
    }
    if (Tracing && TraceCount < StageEventTraceCapacity) Trace[TraceCount++] = {EventClock, kind, n, x, y, p, s, p2};
    return Perform(kind, n, x, y, p, s, p2);
}
