// The pause menu's pages share its frame: the input clock, the ways back to the main list, the
// fades, the panel offset and the list panel of the equipment page and the shop.
#pragma once
#include "core/core.h"
#include "frontend/pause_widgets.h"

enum {
    PauseInputFrames = 16,     // a page reads input from its 16th frame
    PauseDecideFrames = 32,    // the yes/no prompts take a decide from their 32nd frame
    PauseListVisible = 9,      // entries shown at once in a list
    PauseFadeFrames = 16,      // the black fades of the quit and the retry
    PauseGiveUpFrames = 65,
};

bool PausePressed(const HeldFrameCounter& held);
// A list entry steps on the press, then every 4th frame after 12 held frames.
bool PauseListRepeat(const HeldFrameCounter& held);
// A cursor move on the page's rows with its glide and sound.
void MovePauseCursor(int to);
// Back to the main list on the row of the page left; the list takes input 8 frames later.
void ReturnToPauseMain(int row, bool sound);
// The next (step 1) or previous (-1) equipment slot, with its skill.
void StepPauseSlot(int step);
// The menu closes: the fresh-slot rule of the equipment in use; its picture is released.
void ClosePauseMenu();

// The lists of the equipment page and the shop.
enum PauseListKind { ListSkills, ListMoves, ListSpells };
struct PauseListShape {
    int first;          // the first entry's number: skill 51, move or spell 0
    int count;
    int nameSheet;      // names in cells 0.., one per entry
    int notOfferedCell; // the shop's placeholder of an entry not offered
    const char* picture;   // the list picture's file, numbered by entry + pictureBase
    int pictureBase;
    int ownedFlag, offeredFlag;   // UnlockFlags bases
};
extern const PauseListShape PauseListShapes[3];
// Opens the list on the entry (an entry outside the list opens on its first), scrolled so the
// entry shows, and loads its picture.
void OpenPauseList(uint8_t subPage, PauseListKind kind, int entry);
// The list's up and down on list repeats; true when the entry moved.
bool MovePauseListEntry(PauseListKind kind);
void ClosePauseList(int sound);
bool UnlockFlagSet(int base, int index);
// The list panel while t is not 0: its sliding window, and with a list open the highlight, the
// scroll bar, the rows (drawn by the page: y is the row's top) and the entry's picture.
typedef void (*PauseListRowDraw)(PauseListKind kind, int entry, int y, int alpha);
void DrawPauseListPanel(PauseListKind kind, bool open, PauseListRowDraw drawRow, bool pictureShown);

// The pages' input and drawing.
void RunEquipmentInput();
void DrawEquipmentPage();
void RunShopInput();
void DrawShopPage();
void OpenTutorialPage(int page);
void RunTutorialRequest();
void RunTutorialInput();
void DrawTutorialPage();
void RunQuitPromptInput();
void DrawQuitPrompt();
void DrawLeavingFade();
void CarryOutQuit();
void RunContinuePromptInput();
void DrawContinuePages();
void GiveUpStage();
void RetryStage();
