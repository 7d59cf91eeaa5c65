// The story layer: scenario scripts, the message window, situation lines and hint cut-ins.
#pragma once
#include <cstdint>

// Loads the message window's fonts and frames; start-up calls it once.
void LoadMessageFonts();

// ---- Talks ----------------------------------------------------------------------------------

// Scenario parts: 1 the opening talk, 2 the pre-boss talk, 3 the post-boss talk, 4 a mid-stage
// talk, 5 a situation line; 0 none.
extern int ScenarioPart;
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

void LoadScenario(int part);
void StartMessage(int index, int part);
void ReadScenarioTokens(int part);
// One step of the running talk; 1 when its script reached the end character.
int StepScenario(int part);

// ---- Situation lines ------------------------------------------------------------------------

enum { SituationKindCount = 16, SituationRowLength = 16, SituationDefeat = 4 };
extern int32_t SituationLineTable[SituationKindCount][SituationRowLength];
extern int32_t SituationLineCount[SituationKindCount];
extern uint8_t OneShotLineFlags[16];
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

// The message window of the speaker (1..4) with its glyph pitch: 22, or 18 for a situation line.
void DrawMessageWindow(int speaker, int pitch);
