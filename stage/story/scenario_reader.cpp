// The scenario interpreter: reads a script page by page into the message grid, runs the commands
// embedded in it and turns the pages on the player's input or by itself.
//
// Every read stops at a zero byte and never steps past one, and every buffer ends in one, so a
// script can end anywhere without the cursor leaving its buffer. Text is Shift-JIS: a text
// character is taken two bytes at a time, so a control letter can never be a second byte.
#include <cstring>
#include "core/core.h"
#include "frontend/frontend.h"
#include "platform/sound.h"
#include "platform/text_encoding.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    WindowSlideFrames = 12,
    PageSettleFrames = 16,     // a page must be up this long before input turns it
    CancelHoldFrames = 16,     // cancel held longer than this pages on
    LineBaseFrames = 150,      // a situation line stays this long, and 60 more per row
    LineRowFrames = 60,
    BossHitLineFrame = 96,     // the boss's reaction to a hit replaces a running line
    SoundScriptFlash = SoundAct05,
    ScriptFlashFrames = 8,
};

static unsigned char CursorByte()
{
    return (unsigned char)*ScriptCursor;
}

// One byte, or 0 at the end of the script (where the cursor stays).
static unsigned char TakeByte()
{
    unsigned char c = CursorByte();
    if (c != 0) ScriptCursor++;
    return c;
}

// Digits are character values less '0', as the scripts are written, so another character is
// read as a digit all the same (and said); a missing digit at the end of the script ends the
// number.
static int TakeDigits(int count)
{
    int value = 0;
    bool digits = true;
    for (int i = 0; i < count && CursorByte() != 0; i++) {
        unsigned char c = TakeByte();
        digits = digits && c >= '0' && c <= '9';
        value = value * 10 + (c - '0');
    }
    if (!digits) SayScriptFault(ScriptFaultNotADigit, value);
    return value;
}

static bool IsScriptControl(unsigned char c)
{
    return c == 0 || strchr("_~%\\$<>#&\r\n\t ", c) != nullptr;
}

// A double-byte character code. A lone single-byte character before a control character (a
// stray byte in front of the end mark) is taken alone, so it cannot swallow the control.
static uint32_t TakeCharacter()
{
    unsigned char first = TakeByte();
    unsigned char second = CursorByte();
    if (second == 0 || (!IsShiftJisLeadByte(first) && IsScriptControl(second))) return (uint32_t)first << 8;
    ScriptCursor++;
    return (uint32_t)first << 8 | second;
}

// 'A' to 'J' give faces 1 to 10 and 'P' face 0; any other letter keeps its code (and shows no face).
static uint16_t PortraitFromLetter(unsigned char p)
{
    if (p >= 'A' && p <= 'J') return (uint16_t)(p - 'A' + 1);
    if (p == 'P') return 0;
    return p;
}

static void ReadSpeakerToken()
{
    int speaker = TakeByte() - '0';
    unsigned char portrait = TakeByte();
    TakeByte();
    MessageWindowAnchor = speaker;
    SpeakerSide = (speaker - 1) & 1;
    SpeakerPortraits[SpeakerSide] = PortraitFromLetter(portrait);
    PageBreakPending = 0;
    MessageWindowHidden = 0;
}

static void ReadSoundToken()
{
    if (TakeByte() != '1') return;
    StartSound(SoundEffectHandles[SoundScriptFlash], SoundPlayBackground, 1);
    ScreenFlashFrames = ScriptFlashFrames;
    ScreenFlashLength = ScriptFlashFrames;
    ScreenShakeCounter = ScriptFlashFrames;
}

// After a '$' the commands run with the window gone: the first one hides it, later ones keep it
// from sliding back in.
static int ReadCommandToken()
{
    int command = TakeDigits(3);
    TakeByte();
    int value = TakeDigits(3);
    int goesOn = RunEventCommand(command, value);
    if (PageBreakPending) {
        if (!MessageWindowHidden) MessageWindowHidden = 1;
        else MessageWindowSlide = 0;
    }
    return goesOn;
}

static void SkipComment()
{
    while (CursorByte() != 0 && CursorByte() != '\n') ScriptCursor++;
}

struct PageState {
    int widest;     // the widest column stored
    int lastRow;    // the lowest row stored
};

// The next row; false when the page is full.
static bool NextRow()
{
    MessageCursorColumn = 0;
    MessageCursorRow++;
    return MessageCursorRow < MessageGridRows;
}

static bool StoreCharacter(PageState& page)
{
    MessageGrid[MessageCursorRow][MessageCursorColumn] = TakeCharacter();
    if (MessageCursorColumn > page.widest) page.widest = MessageCursorColumn;
    if (MessageCursorRow > page.lastRow) page.lastRow = MessageCursorRow;
    if (++MessageCursorColumn < MessageGridColumns) return true;
    return NextRow();
}

// One token; false when it ends the page.
static bool ReadToken(PageState& page)
{
    switch (CursorByte()) {
    case 0:
    case '_': return false;   // the end mark stays for StepScenario
    case 'G':
    case 'N':
    case '\r':
    case '\n':
    case '\t':
    case ' ': ScriptCursor++; return true;
    case 'E':
        ScriptCursor++;
        SpeakerPortraits[0] = SpeakerPortraits[1] = NoPortrait;
        return true;
    case 'S': ScriptCursor++; ReadSoundToken(); return true;
    case 'D':
        ScriptCursor++;
        AutoAdvanceTimer = -TakeDigits(3);
        PageContinues = 1;
        return false;
    case 'W': {
        ScriptCursor++;
        int wait = TakeDigits(3);
        // A wait below zero would never count down.
        ScriptWait = wait > 0 ? wait : 0;
        return false;
    }
    case '>': ScriptCursor++; ReadSpeakerToken(); return true;
    case '<': ScriptCursor++; return ReadCommandToken() != 0;
    case '#': SkipComment(); return true;
    case '~': ScriptCursor++; return NextRow();
    case '%':
        ScriptCursor++;
        if (MessageCursorRow < MessageGridRows - 1) {
            PageContinues = 1;
            NextRow();
        }
        return false;
    case '\\':
        ScriptCursor++;
        PageBreakPending = 0;
        return false;
    case '$': PageBreakPending = 1; return false;
    default: return StoreCharacter(page);
    }
}

void ReadScenarioTokens(int part)
{
    if (Stage9SequenceFlag) return;
    PageState page = {0, 0};
    bool continues = PageContinues && MessageCursorRow < MessageGridRows && MessageCursorColumn < MessageGridColumns;
    if (continues) {
        page.widest = MessageColumns > 0 ? MessageColumns - 1 : 0;
        page.lastRow = MessageRows > 0 ? MessageRows - 1 : 0;
    } else {
        memset(MessageGrid, 0, sizeof MessageGrid);
        MessageCursorRow = MessageCursorColumn = 0;
    }
    PageContinues = 0;
    PageShownFrames = 0;
    if (CursorByte() == '$') {
        ScriptCursor++;
        MessageWindowSlide = -WindowSlideFrames;
    }
    while (ReadToken(page)) {
    }
    if (MessageWindowSlide >= 0) {
        MessageRowsBefore = MessageRows;
        MessageColumnsBefore = MessageColumns;
        MessageRows = page.lastRow + 1 < MessageGridRows ? page.lastRow + 1 : MessageGridRows;
        MessageColumns = page.widest + 1 < MessageGridColumns ? page.widest + 1 : MessageGridColumns;
    }
    // A situation line turns its page by itself, later the more rows it shows.
    if (part == 5 && AutoAdvanceTimer >= -1 && AutoAdvanceTimer <= 1)
        AutoAdvanceTimer = -LineBaseFrames - LineRowFrames * MessageRows;
}

// The end mark, or the end of the text when a script lacks its mark.
static bool AtScriptEnd()
{
    return CursorByte() == '_' || CursorByte() == 0;
}

static bool PlayerTurnsPage(int part)
{
    bool pressed = HeldButton1.slot[1] > CancelHoldFrames || HeldButton0.slot[1] == 1;
    return PageShownFrames > PageSettleFrames && (pressed || part == 5);
}

int StepScenario(int part)
{
    if (TalkEndFlag || TalkSkipTimer > 0 || ScenarioPart == 0) return 0;
    if (part == 5) {
        if (PauseMenuOpen && Player.state != PlayerStateBlownAway) return 0;
        if (BossTalkTimer == BossHitLineFrame) return 1;
        if (BossDefeatTimer != 0 || StageClearTimer != 0) return 0;
    }
    if (Stage9SequenceFlag) return 0;
    bool forced = ScriptWait == 1 || AutoAdvanceTimer == -1 || AutoAdvanceTimer == 1;
    if (AutoAdvanceTimer == 1) MessageWindowSlide = WindowSlideFrames;
    // With the window hidden a line waits for decide or a held cancel instead of its time.
    if (InputRoutingMode == RoutingHidden && part == 5) {
        bool pressed = HeldButton0.slot[0] == 1 || HeldButton1.slot[0] > CancelHoldFrames;
        AutoAdvanceTimer = pressed ? 0 : -LineBaseFrames;
    }
    int result = 0;
    bool waiting = AutoAdvanceTimer != 0 || ScriptWait != 0;
    bool reads = forced || (!waiting && PlayerTurnsPage(part));
    if (reads) {
        if (AtScriptEnd()) result = 1;
        else ReadScenarioTokens(part);
    }
    if (reads || waiting) {
        if (ScriptWait > 0) ScriptWait--;
        if (AutoAdvanceTimer > 0) AutoAdvanceTimer--;
        else if (AutoAdvanceTimer < 0) AutoAdvanceTimer++;
    }
    for (int& counter : AutoMove_R)
        if (counter > 0) counter--;
    PageShownFrames++;
    if (StageNumber != 9 && result == 0 && HeldButton6.slot[1] == 1) TalkSkipTimer = 1;
    return result;
}
