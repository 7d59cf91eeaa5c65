/*
 * Copies the input, cut to ScenarioReadLimit, into both the event buffer and the talk buffer, and
 * finds the talk blocks in it. It then sets up a stage-1 talk state, runs the event script (part
 * 1, block 0), and runs each talk block as part 5 through RunScript. RunScript checks
 * StateInBounds before every frame and after the last, so the first broken rule ends the input
 * with -1.
 */
#include "fuzz/scenario_input.h"
#include <cstring>
#include "core/core.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum { FramesPerScript = 300 };

static bool CursorInScript()
{
    const char* p = ScriptCursor;
    bool inEvent = p >= ScenarioEventBuffer && p < ScenarioEventBuffer + ScenarioBufferSize;
    bool inTalk = p >= TalkBuffer && p < TalkBuffer + ScenarioBufferSize;
    // A cursor outside both buffers passes only when it rests on a zero byte.
    return inEvent || inTalk || *p == 0;
}

static bool StateInBounds()
{
    return CursorInScript() && MessageCursorRow >= 0 && MessageCursorRow <= MessageGridRows &&
           MessageCursorColumn >= 0 && MessageCursorColumn < MessageGridColumns && ACT_TEXT_COUNT >= 0 &&
           ACT_TEXT_COUNT <= TalkBlockCapacity;
}

// Runs one script to its end or for the frames given; decide is pressed every third frame and
// cancel held from the hundredth.
static int RunScript(int part, int block)
{
    ScenarioPart = part;
    TalkSkipTimer = 0;
    Stage9SequenceFlag = 0;
    StartMessage(block, part);
    ReadScenarioTokens(part);
    for (int frame = 0; frame < FramesPerScript; frame++) {
        if (!StateInBounds()) return -1;
        HeldButton0.slot[1] = frame % 3 == 0;
        // Cancel reads frame − 99 from frame 100 onward: 1 at frame 100, 51 at frame 150.
        HeldButton1.slot[1] = frame >= 100 ? frame - 99 : 0;
        HeldButton0.slot[0] = HeldButton0.slot[1];
        // The prologue's pictures would hold the talk; here they end at once.
        Stage9SequenceFlag = 0;
        if (StepScenario(part) == 1) break;
    }
    ScenarioPart = 0;
    return StateInBounds() ? 0 : -1;
}

int RunScenarioFuzzInput(const uint8_t* data, size_t size)
{
    size_t read = size < (size_t)ScenarioReadLimit ? size : (size_t)ScenarioReadLimit;
    // Both buffers are zeroed first, so every byte past the input reads as zero.
    memset(ScenarioEventBuffer, 0, sizeof ScenarioEventBuffer);
    memset(TalkBuffer, 0, sizeof TalkBuffer);
    if (read > 0) {
        memcpy(ScenarioEventBuffer, data, read);
        memcpy(TalkBuffer, data, read);
    }
    FindTalkBlocks();
    StageNumber = 1;
    ExtraMode = ExtraModeNone;
    PauseMenuOpen = 0;
    BossTalkTimer = BossDefeatTimer = StageClearTimer = 0;
    InputRoutingMode = RoutingTalk;
    EnemyRegistry[1] = EnemyRegistry[2] = -1;
    if (RunScript(1, 0) != 0) return -1;
    // ACT_TEXT_COUNT is read on each pass, so the loop follows whatever count the scripts leave
    // behind.
    for (int block = 0; block < ACT_TEXT_COUNT; block++) {
        // Odd blocks run with RoutingHidden and even blocks with RoutingTalk.
        InputRoutingMode = block % 2 ? RoutingHidden : RoutingTalk;
        if (RunScript(5, block) != 0) return -1;
    }
    return 0;
}
