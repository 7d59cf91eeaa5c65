// The run settings and run figures that the title, the extra menu and the pause menu set up and
// the rest of the game reads or raises, and the pause menu's state.
#pragma once
#include <cstdint>
#include "core/core.h"

enum ExtraModeKind : uint8_t {
    ExtraModeNone = 0,         // the story
    ExtraModeBossPractice = 1, // the stage-2 boss; hits do no damage and no enemy acts
    ExtraModeScoreAttack = 2,  // the stage-5 boss without damage, against the ENBU countdown
    ExtraModeBossRush = 3,
    ExtraModeBossRushHard = 4, // the boss rush on difficulty 1
};

extern uint8_t ExtraMode;          // ExtraModeKind
extern uint8_t Difficulty;         // 0 normal, 1 hard (only in the hard boss rush)
extern uint8_t NoDamageMode;       // the player's hits leave the enemies' life alone
extern uint8_t StageSelectPlay;    // the run came from the stage select: no run folds are saved
extern uint8_t KeepSavedCredit;    // a play save keeps the stored continue count
extern uint8_t RunJustStarted;     // the run's first stage

extern int32_t PointTotal;         // spendable points, capped at 2,000,000,000 by the stage
extern int32_t AllScore;           // sum of the result totals of the run
extern int32_t AllTime;            // frames of the cleared stages
extern uint8_t AllCredit;          // continues of the run

constexpr int EquipmentSlotCount = 4;
extern uint8_t EquippedSkills[EquipmentSlotCount];  // skill 51..68 per slot
extern uint8_t EquippedSpells[EquipmentSlotCount];  // spell 0..11 per slot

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

extern uint8_t PauseMenuOpen;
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

// The extra-mode run in progress. ExtraRunRecord has the layout of the saved extra-mode record
// and is folded into it when the figures are saved.
extern ExtraModeRecord ExtraRunRecord;

// Statistics of the running extra-mode run, all reset at each extra-mode start.
struct ExtraRunStatsRecord {
    int32_t noSpellDamage;
    int32_t juggleDamage;
    int32_t groundDamage;
    int32_t plainHitDamage;
    int32_t chainDashDamage;
    int32_t dashCancelDamage;  // damage while the player's superJump is set
    int32_t reserved[2];
    int32_t juggleFrames;
    int32_t longestJuggle;
    uint8_t chainDashRun;
    uint8_t chainDashTotal;
    uint8_t spellSwitches;
    uint8_t lastSpell;         // 255 after a reset
    uint8_t moveGroupHits[5];  // skill, A move, charged move, B move, spell
    uint8_t dashCancelMoves[3];  // 255 = empty
    uint8_t lastRowsEntered;
    uint8_t spellsActivated;
    uint8_t phasesInSpell;
    uint8_t PARAM1;            // wraps past 255
    uint8_t PARAM2;
    uint8_t skillHit;
    uint16_t lastHitDamage;    // the HUD's combo display counters
    uint16_t runningComboHits;
    uint16_t lastComboHits;
};

extern ExtraRunStatsRecord ExtraRunStats;

// The stage result: ten items, each graded 0..3 and worth points.
enum ScoreItemKind : uint8_t {
    ItemClearTime = 0,
    ItemContinues = 1,
    ItemDamageDealt = 2,
    ItemDamageTaken = 3,
    ItemCollectibles = 4,
    ItemMoveVariety = 5,
    ItemBalance = 6,
    ItemSpecialStates = 7,
    ItemWindowHits = 8,
    ItemDashRatio = 9,
};

constexpr int ScoreItemCount = 10;
extern int32_t ResultItemPoints[ScoreItemCount];
extern int32_t ResultTotal;

// Grades item 0..9 of the stage just played (StageNumber) 0..3; with store set it also writes the
// item's points and keeps a better raw figure as the row's best. Items outside 0..9 grade 0.
uint8_t EvaluateScoreItem(StageRecordRow& row, int item, bool store);
// Grades the best the row keeps for the item, by the thresholds of StageNumber.
uint8_t GradeRecordItem(int item, const StageRecordRow& row);
// The raw figure an item grades on the stage in StageNumber (the shares in per mille); 0 off the
// graded stages.
int64_t ScoreItemFigure(int item);
// The result screen over the frozen stage picture.
void DrawStageResult();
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

// Scene handlers, one call per frame of their scene (inside the pause menu for the two that take
// a flag).
void RunTitleScene();
void RunLeaveStageScene();
void RunEndingScene();
void RunStaffRollScene();
void RunOpeningScene();
void RunFinalScoreScene();
void RunExtraMenuScene();
void RunRecordsScene();
void RunOptionsScene(int insidePauseMenu);
void RunKeyConfigScene(int insidePauseMenu);
void RunExtraResultScene();
void RunExtraRunResultScene();
void RunExtraRecordsScene();
void RunGalleryScene();
// The pause menu's frame while PauseMenuOpen.
void RunPauseMenu();
