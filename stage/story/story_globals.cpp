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
