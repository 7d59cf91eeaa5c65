// The front end's run settings, run figures and menu state; every one starts at zero and a run
// start sets them up.
#include "frontend/frontend.h"

uint8_t ExtraMode;
uint8_t Difficulty;
uint8_t NoDamageMode;
uint8_t StageSelectPlay;
uint8_t KeepSavedCredit;
uint8_t RunJustStarted;

int32_t PointTotal;
int32_t AllScore;
int32_t AllTime;
uint8_t AllCredit;

uint8_t EquippedSkills[EquipmentSlotCount];
uint8_t EquippedSpells[EquipmentSlotCount];

uint8_t PauseMenuOpen;
uint8_t PausePage;
uint8_t PauseCursor;
int32_t PausePageFrames;
uint8_t PauseSubPage;
uint8_t PauseListItem;
uint8_t PausePrevCursor;
uint8_t PauseCursorSlide;
int32_t PauseListSlide;
uint8_t PauseListScroll;
uint8_t ShopConfirmOpen;
uint8_t ShopConfirmChoice;
uint8_t ShopConfirmSlide;
int MenuPictureImage = -1;   // no picture yet
uint8_t LeaveStageRequest;

ExtraModeRecord ExtraRunRecord;
ExtraRunStatsRecord ExtraRunStats;

int32_t ResultItemPoints[ScoreItemCount];
int32_t ResultTotal;

int ExtraMenuCursor;
int ExtraMenuPrevCursor;
int ExtraMenuCursorSlide;
int ExtraMenuFadeTimer;
int ExtraMenuPanelSlide;
uint8_t ExtraMenuNoticeMode;

uint8_t NewUnlockQueue[UnlockQueueLength];
int NoticeIndex;
int NoticeTimer;

uint8_t ViewerCursor;
uint8_t ViewerPrevCursor;
int ViewerSlide;
int ViewerFrames;
uint8_t BonusPictureOpen;
