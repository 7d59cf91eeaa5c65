// The menus' and scenes' own state: the pause menu, the title, the options, the ending and the
// stage result screen. The run settings and figures they set up live in core/run_state.h.
#pragma once
#include <cstdint>
#include "core/core.h"
#include "core/run_state.h"
#include "core/scenes.h"

// The pause menu.
enum PausePageKind : uint8_t {
    PauseMain = 0,
    PauseEquipment = 1,
    PauseShop = 2,
    PauseTutorial = 3,
    PauseOptions = 6,
    PauseKeyConfig = 7,
    PauseQuitConfirm = 10,
    PauseLeaving = 11,
    PauseContinuePrompt = 20,  // PausePage / 10 = 2: the continue pages, over the still game
    PauseGiveUp = 21,
    PauseRetry = 22,
    PauseClosing = 30,
    PauseHidden = 40,
};

extern uint8_t PausePage;          // PausePageKind
extern uint8_t PauseCursor;
extern int32_t PausePageFrames;    // input is read once the page has run 16 frames
extern uint8_t PauseSubPage;       // the open list: equipment 1 skills, 2 spells; shop 1 skills, 2 moves, 3 spells
extern uint8_t PauseListItem;      // the entry under the cursor: skill 51..68, move or spell 0..11
extern uint8_t PausePrevCursor;    // the row or entry before the last cursor move
extern uint8_t PauseCursorSlide;   // 12 after a cursor move, down to 0: the cursor's glide
extern int32_t PauseListSlide;     // 12 when a list opens or closes, down to 0: the panel's slide
extern uint8_t PauseListScroll;    // the first of the nine visible entries, from the list's start
extern uint8_t ShopConfirmOpen;    // the shop's buy confirmation is shown
extern uint8_t ShopConfirmChoice;  // 0 no, 1 yes
extern uint8_t ShopConfirmSlide;   // 12 when the confirmation opens or closes, down to 0
extern uint8_t LeaveStageRequest;  // the quit was carried out: the next game draw leaves the stage

// The picture of the tutorial page or list entry shown (the gallery's too): one at a time, loaded
// in the background while a spinner turns.
extern int MenuPictureImage;
// Releases the picture shown and starts loading the file in its place.
void LoadMenuPicture(const char* path);
// Six dots turning about (cx, cy), each fading behind the one ahead; alpha scaled by a (0..1).
void DrawLoadingSpinner(int cx, int cy, unsigned int colour, float a);

// Grades the best the row keeps for the item, by the thresholds of StageNumber.
uint8_t GradeRecordItem(int item, const StageRecordRow& row);
// The raw figure an item grades on the stage in StageNumber (the shares in per mille); 0 off the
// graded stages.
int64_t ScoreItemFigure(int item);
// A grade letter 0..3 centred at (x, y) with its pulsing glow; frame counts the frames since it
// appeared (a growing ghost fades over the first 16).
void DrawGradeLetter(int x, int y, uint8_t grade, int frame);

// The shop's moves: buying a move offers every move whose group equals its offerGroup.
struct MoveShopRow {
    uint16_t price;
    uint16_t group;
    uint16_t offerGroup;       // 0 = none
};
static_assert(sizeof(MoveShopRow) == 6, "a shop move record is 6 bytes");

constexpr int ShopMoveCount = 12;
extern const MoveShopRow MoveShopTable[ShopMoveCount];

// The title: a press-start screen, three main items and the start sub-menu. The numbers are kept
// as they stand: 19 is the sub-menu's top row, above 10.
enum TitleItem {
    TitleStart = 0,
    TitleOptions = 1,
    TitleQuit = 2,
    TitlePressStart = 9,
    TitleNewGame = 10,
    TitleContinue = 11,
    TitleStageSelect = 12,
    TitleRecords = 13,        // once the game has been cleared
    TitleExtraMenu = 19,      // once the game has been cleared
};

// The title's state lives on while options and records run, so they come back to the same item.
extern int TitleCursor;        // TitleItem
extern int TitlePrevCursor;    // the item before the last move: the cursor eases from its row
extern int TitleCursorSlide;   // 12 after a move, down to 0
extern int TitlePanelSlide;    // +24 as the panel opens, -24 as it closes, then toward 0
extern int TitleFadeTimer;     // 150 when a run is chosen, down to 0 (the run starts); 0 idle
extern int StageSelectChoice;  // the stage the stage-select item offers
extern uint8_t ContinueChosen; // the continue item started the run
// The two scrolling layers and the logo, shared by the title, the options and the key configuration.
void DrawTitleBackground();
// Whether the next frame's title background covers every pixel of StageTarget, so nothing of the
// picture left there now shows through it: its layers are as wide as the screen and fill their
// rows, and the start fade is not running.
bool TitleBackgroundCoversStage();

// The options and key configuration screens (scenes of their own or pages of the pause menu).
extern int OptionsCursor;      // options rows 0..3, key-configuration rows 0..7
extern int OptionsPrevCursor;
extern int OptionsCursorSlide; // 12 after a move or a change, down to 0
extern int OptionsFrames;      // frames since the screen or page was entered: rows fade in over 12

// The ending: 27 text pages, then a closing fade.
enum { EndingPageCount = 27 };
extern int EndingPage;         // 0..26, 27 the closing fade
extern int EndingFadeTimer;    // 16..0 a page fade, 300..0 the closing fade (the staff roll's skip too)
extern int EndingBackground;   // 0 or 1: which background picture, 1 from page 17 on
// The score the final score screen shows on frame t: counting up from frame 150 to AllScore x 10.
uint32_t ShownFinalScore(int t);

// The pause menu's frame while PauseMenuOpen.
void RunPauseMenu();
// Releases the menu picture (the pause menu's page or list picture, the gallery's bonus picture).
void ReleaseMenuPicture();

// The run's saved equipment put in the slots: an empty skill slot gets skill 51 first.
void EquipSavedLoadout();

// The extra menu: boss practice, score attack, the two boss rushes, the extra records and the
// gallery. Its cursor is kept between visits.
enum ExtraMenuItem {
    ExtraItemBossPractice = 0,
    ExtraItemScoreAttack = 1,
    ExtraItemBossRush = 2,
    ExtraItemBossRushHard = 3,   // offered once a normal rush has beaten all six bosses
    ExtraItemRecords = 4,
    ExtraItemGallery = 5,
    ExtraItemCount = 6,
};
extern int ExtraMenuCursor;
extern int ExtraMenuPrevCursor;
extern int ExtraMenuCursorSlide;   // 12 after a move, down to 0
extern int ExtraMenuFadeTimer;     // 150 when a mode is chosen, down to 0 (the run starts)
extern int ExtraMenuPanelSlide;
extern uint8_t ExtraMenuNoticeMode;   // the notices of a boss-practice run are shown

// The collection: 48 entries, unlocked once and for all. Entries 1..8 come from boss practice,
// 9..24 from a score attack, 25..40 from a boss rush; 41..48 are milestones of every fifth entry.
enum {
    CollectionEntryCount = 48,
    RunEntryCount = 40,           // the entries the runs unlock; the milestones count them
    MilestoneStep = 5,
    UnlockQueueLength = 16,
    NoticeClosing = 99,           // NoticeIndex of the result screens' closing fade
};
extern uint8_t NewUnlockQueue[UnlockQueueLength];   // ids unlocked and not yet announced; 0 free
extern int NoticeIndex;    // 0 none yet, 1..16 the queue position shown, 99 the closing fade
extern int NoticeTimer;    // frames since the notice or the closing began (1 on its first)
// Whether the entry id (1..48) is unlocked; any nonzero byte of the save counts.
bool CollectionEntryUnlocked(int id);
void UnlockCollectionEntry(uint8_t id);
// The notices after a boss-practice run, over the extra menu; 1 on the frame they are done.
uint8_t RunModeOneUnlockNotices();

// The gallery and the two records screens share a page or cell cursor and a slide.
extern uint8_t ViewerCursor;       // gallery cell 0..47, extra records page 0..2
extern uint8_t ViewerPrevCursor;
extern int ViewerSlide;            // +-24 on a move or a page turn, toward 0; the bonus picture's timer
extern int ViewerFrames;           // frames since the screen was entered; 0 sets it up
extern uint8_t BonusPictureOpen;
