// The story layer's globals; every one starts at zero and the stage start sets them up.
#include "stage/story/story.h"

int ScenarioPart;
int ACT_TEXT_COUNT;
int STORY_EVENTTIME;
int TalkSkipTimer;
uint8_t TalkEndFlag;
int MessageWindowSlide;
int MessageWindowAnchor;
int AutoMove_R[AutoMoveCount];
uint8_t Stage9SequenceFlag;
int MessageRows;
int MessageColumns;
int MessageRowsBefore;
int MessageColumnsBefore;

char ScenarioEventBuffer[ScenarioBufferSize];
char TalkBuffer[ScenarioBufferSize];
// uint16_t holds every offset into a buffer of ScenarioBufferSize, 32768 bytes, whose last index
// is 32767.
uint16_t TalkBlockOffsets[TalkBlockCapacity];
// Starts at the event buffer rather than null, so the cursor points into a buffer before any
// scenario is read.
const char* ScriptCursor = ScenarioEventBuffer;
uint32_t MessageGrid[MessageGridRows][MessageGridColumns];
int MessageCursorRow;
int MessageCursorColumn;
// Both sides start at NoPortrait (99), not at zero, which would name face 0.
uint16_t SpeakerPortraits[2] = {NoPortrait, NoPortrait};
int SpeakerSide;
int ScriptWait;
int AutoAdvanceTimer;
uint16_t PageShownFrames;
uint8_t PageContinues;
uint8_t PageBreakPending;
uint8_t MessageWindowHidden;
int CurrentTalkBlock;
// All four font pictures start at -1 rather than zero.
int MessageFontImages[2][2] = {{-1, -1}, {-1, -1}};

int32_t SituationLineTable[SituationKindCount][SituationRowLength];
int32_t SituationLineCount[SituationKindCount];
uint8_t OneShotLineFlags[16];
uint8_t HintShownFlags[8];
uint8_t CurseHintShown;

uint8_t HintsEnabled;
uint8_t HintPending;
uint8_t HintNumber;
uint16_t HintTimer;
uint8_t TutorialRequest;
uint8_t TutorialPage;
uint8_t HintFollowUpDone;
