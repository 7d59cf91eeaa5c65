// The story layer: scenario scripts, the message window, situation lines and hint cut-ins.
#pragma once
#include <cstdint>

// Loads the message window's fonts and frames; start-up calls it once.
void LoadMessageFonts();
// The same pictures named to the kit to be read while it starts.
void PrefetchMessageFonts();

// ---- Talks ----------------------------------------------------------------------------------

// Scenario parts: 1 the opening talk, 2 the pre-boss talk, 3 the post-boss talk, 4 a mid-stage
// talk, 5 a talk line (a situation line and every other line the game starts by itself); 0 none.
extern int ScenarioPart;
constexpr int ScenarioPartTalkLine = 5;
enum { StoryTalkFirstPart = 1, StoryTalkLastPart = 4 };   // the talks that hold the input until they end
// Takes the talk and starts the block of the talk file as a talk line.
void StartTalkLine(int block);
extern int ACT_TEXT_COUNT;       // talk blocks ('&' marks) found in the loaded talk file
extern int STORY_EVENTTIME;      // 1 asks for the talk of ScenarioPart, which starts at 2
extern int TalkSkipTimer;        // 1..61 after the player skipped a talk
extern uint8_t TalkEndFlag;
extern int MessageWindowSlide;   // 12 sliding in, -12 sliding out, 0 resting
extern int MessageWindowAnchor;  // the speaker 1..4, 0 no window
enum { AutoMoveCount = 8 };
extern int AutoMove_R[AutoMoveCount];
extern uint8_t Stage9SequenceFlag;   // the prologue's picture pages run over the stage
extern int MessageRows;          // the window's extent of the page shown
extern int MessageColumns;
extern int MessageRowsBefore;    // the extent of the page before, for the window's growth
extern int MessageColumnsBefore;

// Scenario files are read whole into these; one spare byte past the largest read keeps every
// script terminated whatever the file holds.
enum { ScenarioReadLimit = 32767, ScenarioBufferSize = ScenarioReadLimit + 1, TalkBlockCapacity = 80 };
extern char ScenarioEventBuffer[ScenarioBufferSize];
extern char TalkBuffer[ScenarioBufferSize];
extern uint16_t TalkBlockOffsets[TalkBlockCapacity];
extern const char* ScriptCursor;   // the next character of the running script, always in a buffer

// The page: 3 rows of 24 double-byte character codes (first byte x 256 + second), 0 empty.
enum { MessageGridRows = 3, MessageGridColumns = 24 };
extern uint32_t MessageGrid[MessageGridRows][MessageGridColumns];
extern int MessageCursorRow;
extern int MessageCursorColumn;

enum { NoPortrait = 99 };
extern uint16_t SpeakerPortraits[2];   // left and right; 0..9 a face, 99 none
extern int SpeakerSide;                // 0 left (speakers 1 and 3), 1 right (speakers 2 and 4)
extern int ScriptWait;                 // frames until the next page; 1 turns it
extern int AutoAdvanceTimer;           // below 0 counts up to a page turn at -1; 1 also slides in
extern uint16_t PageShownFrames;
extern uint8_t PageContinues;          // the next page goes on in the same grid
extern uint8_t PageBreakPending;       // a '$' waits: the window hides while commands run
extern uint8_t MessageWindowHidden;
extern int CurrentTalkBlock;

void LoadScenario(int part);
// The block offsets and ACT_TEXT_COUNT of the text in TalkBuffer (the loader's scan).
void FindTalkBlocks();
void StartMessage(int index, int part);
void ReadScenarioTokens(int part);
// One step of the running talk; 1 when its script reached the end character.
int StepScenario(int part);
// One '<' command of a script with its value; 0 when reading stops after it.
int RunEventCommand(int command, int value);
// What a running script holds that the reader takes only as best it can. Each kind is said in one
// log line per file, naming the file the cursor's script was read from.
enum ScriptFault { ScriptFaultUnknownCommand, ScriptFaultNotADigit };
void SayScriptFault(ScriptFault fault, int value);

// ---- Situation lines ------------------------------------------------------------------------

enum { SituationKindCount = 16, SituationRowLength = 16, SituationDefeat = 4 };
extern int32_t SituationLineTable[SituationKindCount][SituationRowLength];
extern int32_t SituationLineCount[SituationKindCount];
extern uint8_t OneShotLineFlags[16];
enum SituationKind {
    SituationGiven = 0,       // the caller names the block
    SituationFeat = 1,        // a guard break or a graze
    SituationHurt = 2,
    SituationChatter = 3,
    SituationTargetMove = 5,
};

// The rows of the stage and part just loaded; the flags of the once-only lines start over.
void BuildSituationLineTable(int part);
// A situation line of the kind (the block for SituationGiven), unless the moment declines it.
void StartSituationLine(int kind, int block);
extern uint8_t HintShownFlags[8];    // once-per-stage hints of the player and enemy code
extern uint8_t CurseHintShown;

// ---- Hint cut-ins ---------------------------------------------------------------------------

enum { HintCount = 32 };
struct HintTutorialRow {
    uint8_t enabled;
    uint8_t page;
};
extern const HintTutorialRow HintTutorialTable[HintCount];

extern uint8_t HintsEnabled;
extern uint8_t HintPending;      // channel 0: the banner
extern uint8_t HintNumber;
extern uint16_t HintTimer;
extern uint8_t TutorialRequest;  // channel 1: the page the pause menu opens
extern uint8_t TutorialPage;
extern uint8_t HintFollowUpDone;

// Channel 0 starts the banner (only with hints on); channel 1 asks for the hint's tutorial page.
void RequestHintCutIn(int channel, int hint);
void UpdateHintCutIns();
// The banner of channel 0 with its emblem, text and tutorial badge; the HUD draws it.
void DrawHintCutIn();

// The message window of the speaker (1..4) with its glyph size: 22, or 18 for a situation line.
void DrawMessageWindow(int speaker, int size);
// Tests: the window's body built over the whole screen every frame and drawn whole, the form that
// the kept body, built and drawn only round the window, is checked against.
extern uint8_t MessageWindowWholeBody;
// The font pictures: [side][picture], the left speakers' "a" pair and the right speakers' "b" pair.
enum { FontPictureGlyphs = 4278, FontPictureColumns = 46, FontGlyphSide = 22, FontFirstCode = 0x8140 };
extern int MessageFontImages[2][2];
