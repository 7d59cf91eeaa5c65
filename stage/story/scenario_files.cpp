// Scenario files: the event script of a scenario part and the stage's talk file, read from the
// "Resource4" archive, and the start of a script. Files are outside input: every buffer stays
// terminated and a talk file names no more blocks than the table holds.
#include <cstdio>
#include <cstring>
#include "archive/archive.h"
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/handles.h"
#include "platform/log.h"
#include "platform/text_encoding.h"
#include "stage/stage.h"
#include "stage/story/story.h"

static const char ScenarioFolder[] = "Resource4";
// The archive decodes no more of a scenario than this reader takes, the byte that tells it was cut
// included.
static_assert(ArchiveScenarioUsableBytes == ScenarioReadLimit + 1, "the archive's bound on a scenario is the reader's");
// Where a refused block points the cursor: a script that ends at once.
static const char EmptyScript[1] = {0};

// The file a buffer was read from, and the faults of its script already said.
struct ScriptSource {
    char path[64];
    unsigned said;   // a bit per ScriptFault
};
static ScriptSource EventScriptSource = {"the event script", 0};
static ScriptSource TalkFileSource = {"the talk file", 0};

// The buffer is cleared first, so a failed or short read never leaves the previous script behind.
static void ReadScenarioFile(const char* path, char* buffer, ScriptSource& source)
{
    snprintf(source.path, sizeof source.path, "%s", path);
    source.said = 0;
    memset(buffer, 0, ScenarioBufferSize);
    int handle = OpenStreamFile(path, 0);
    if (handle <= 0) {
        AppendKitLogFormatted("ScenarioLoadError!! : %s\n", path);
        return;
    }
    int64_t got = ReadStreamFile(buffer, ScenarioReadLimit, handle);
    char beyond;
    if (got < 0) {
        memset(buffer, 0, ScenarioBufferSize);
        AppendKitLogFormatted("ScenarioLoadError!! : %s\n", path);
    } else if (got == ScenarioReadLimit && ReadStreamFile(&beyond, 1, handle) == 1) {
        // The script goes on as far as the buffer holds it.
        AppendKitLogFormatted("%s: longer than %d bytes, cut\n", path, (int)ScenarioReadLimit);
    }
    CloseFileHandle(handle);
}

// Block i starts after the i-th '&'. Talk text is Shift-JIS, so the scan steps over the second
// byte of every double-byte character.
void FindTalkBlocks()
{
    ACT_TEXT_COUNT = 0;
    memset(TalkBlockOffsets, 0, sizeof TalkBlockOffsets);
    int found = 0, at = 0;
    while (TalkBuffer[at] != 0) {
        unsigned char c = (unsigned char)TalkBuffer[at];
        if (c == '&') {
            if (found < TalkBlockCapacity) TalkBlockOffsets[found] = (uint16_t)(at + 1);
            found++;
        }
        at += IsShiftJisLeadByte(c) && TalkBuffer[at + 1] != 0 ? 2 : 1;
    }
    ACT_TEXT_COUNT = found < TalkBlockCapacity ? found : TalkBlockCapacity;
    if (found > TalkBlockCapacity)
        AppendKitLogFormatted("talk file has %d blocks; only the first %d are kept\n", found, TalkBlockCapacity);
    ScriptCursor = TalkBuffer + at;
}

void LoadScenario(int part)
{
    if (part < 1 || part > 4) return;
    char path[64];
    snprintf(path, sizeof path, "%s\\Srd\\%d%d.srd", ScenarioFolder, StageNumber, part);
    ReadScenarioFile(path, ScenarioEventBuffer, EventScriptSource);
    if (part > 2) return;
    char letter = ExtraMode == ExtraModeBossPractice ? 'c' : part == 1 ? 'a' : 'b';
    snprintf(path, sizeof path, "%s\\Srd\\%d%c.srd", ScenarioFolder, StageNumber, letter);
    ReadScenarioFile(path, TalkBuffer, TalkFileSource);
    FindTalkBlocks();
    BuildSituationLineTable(part);
}

void StartMessage(int index, int part)
{
    if (part == 5) {
        if (index >= 0 && index < ACT_TEXT_COUNT) {
            ScriptCursor = TalkBuffer + TalkBlockOffsets[index];
        } else {
            AppendKitLogFormatted("talk block %d is not in the talk file (%d blocks)\n", index, ACT_TEXT_COUNT);
            ScriptCursor = EmptyScript;
        }
    } else {
        ScriptCursor = ScenarioEventBuffer;
        LetterboxFlag = 1;
    }
    SpeakerPortraits[0] = SpeakerPortraits[1] = NoPortrait;
    MessageCursorColumn = MessageCursorRow = 0;
    CurrentTalkBlock = index;
    PageContinues = 0;
    TalkEndFlag = 0;
    MessageWindowHidden = 0;
    AutoAdvanceTimer = 0;
    ScriptWait = 0;
    MessageWindowAnchor = 0;
    MessageWindowSlide = 12;
}

void SayScriptFault(ScriptFault fault, int value)
{
    bool inEvent = ScriptCursor >= ScenarioEventBuffer && ScriptCursor < ScenarioEventBuffer + ScenarioBufferSize;
    bool inTalk = ScriptCursor >= TalkBuffer && ScriptCursor < TalkBuffer + ScenarioBufferSize;
    if (!inEvent && !inTalk) return;
    ScriptSource& source = inEvent ? EventScriptSource : TalkFileSource;
    if (source.said & 1u << fault) return;
    source.said |= 1u << fault;
    if (fault == ScriptFaultUnknownCommand)
        AppendKitLogFormatted("%s: unknown command %d; the page stops there\n", source.path, value);
    else
        AppendKitLogFormatted("%s: a number with characters that are not digits, read as %d\n", source.path, value);
}
