// The pause menu's equipment page: the skill and the spell of each of the four slots, chosen from
// lists on a panel that slides in from the right. The same lists, with prices, make the shop.
#include <cstdio>
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/pause_menu.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "player/player.h"

// The page's cursor rows, in drawing order. EquipmentRowCount is the modulus for the cursor's
// wrap, so a new row must come before it.
enum EquipmentRow { RowSlot = 0, RowSkill = 1, RowSpell = 2, RowBack = 3, EquipmentRowCount = 4 };
// The cell of a list's name sheet drawn in place of an entry's name while that entry is not owned.
enum { NotOwnedCell = 19 };

// Indexed by PauseListKind, so the order must stay skills, moves, spells. With pictureBase 1, a
// list's first entry loads picture 01.
const PauseListShape PauseListShapes[3] = {
    // skills 51..68, pictures tpc_st01..18
    {FirstSkillId, SkillCount, Sheet_font_12, 18, "Resource2\\tpc_st%02d.dat", 1, UnlockSkillOwned, UnlockSkillOffered},
    // shop moves 0..11, pictures tpc_sk01..12
    {0, ShopMoveCount, Sheet_font_14, 12, "Resource3\\tpc_sk%02d.dat", 1, UnlockMoveOwned, UnlockMoveOffered},
    // spells 0..11, pictures tpc_sp01..12
    {0, SpellCount, Sheet_font_13, 12, "Resource3\\tpc_sp%02d.dat", 1, UnlockSpellOwned, UnlockSpellOffered},
};

bool UnlockFlagSet(int base, int index)
{
    // The index is relative to the list's first entry; callers subtract list.first before calling.
    return Play.UnlockFlags[base + index] != 0;
}

static void LoadListPicture(PauseListKind kind)
{
    const PauseListShape& list = PauseListShapes[kind];
    char path[64];
    // The picture number is the entry's place in the list plus pictureBase. For example, the skill
    // list's third entry, first + 2, gives 3 and loads tpc_st03.
    snprintf(path, sizeof path, list.picture, PauseListItem - list.first + list.pictureBase);
    LoadMenuPicture(path);
}

void OpenPauseList(uint8_t subPage, PauseListKind kind, int entry)
{
    const PauseListShape& list = PauseListShapes[kind];
    int index = entry - list.first;
    // An equipped number that falls outside this list opens the list on its first entry.
    if (index < 0 || index >= list.count) index = 0;
    PauseSubPage = subPage;
    // Restarting the slide makes the panel animate in; the menu loop counts it down by one each
    // frame.
    PauseListSlide = PauseSlideFrames;
    PauseListItem = (uint8_t)(list.first + index);
    // The scroll puts the entry on the bottom visible row when it would not show otherwise. For
    // example, index 12 with 9 visible gives scroll 4, so the entry is on row 8; any index up to 8
    // keeps scroll 0.
    PauseListScroll = (uint8_t)(index > PauseListVisible - 1 ? index - (PauseListVisible - 1) : 0);
    LoadListPicture(kind);
    PlaySoundEffect(SoundEnter);
}

// Down from the last entry wraps to the top, up from the first to the bottom; otherwise the list
// scrolls just enough to keep the entry in view.
bool MovePauseListEntry(PauseListKind kind)
{
    const PauseListShape& list = PauseListShapes[kind];
    int index = PauseListItem - list.first;
    int scroll = PauseListScroll;
    if (PauseListRepeat(HeldDown)) {
        // Wrapping past the last entry resets both the entry and the scroll to the top.
        if (++index >= list.count) index = scroll = 0;
        // A single step down moves the view by at most one row. For example, at scroll 0, moving
        // to index 9 exceeds row 8, so the scroll becomes 1.
        if (index > scroll + PauseListVisible - 1) scroll++;
    } else if (PauseListRepeat(HeldUp)) {
        if (index <= 0) {
            index = list.count - 1;
            // Up from the first entry shows the last page whole: scroll 9 for the 18 skills and 3
            // for the 12 spells.
            scroll = list.count - PauseListVisible;
        } else if (--index < scroll) {
            scroll--;
        }
    } else {
        return false;
    }
    // PausePrevCursor gets the entry as it was before the move.
    PausePrevCursor = PauseListItem;
    PauseListItem = (uint8_t)(list.first + index);
    PauseListScroll = (uint8_t)scroll;
    PlaySoundEffect(SoundSelect);
    LoadListPicture(kind);
    return true;
}

void ClosePauseList(int sound)
{
    // Sub-page 0 sends input back to the page's rows; the slide restarts so the panel animates
    // shut.
    PauseSubPage = 0;
    PauseListSlide = PauseSlideFrames;
    PlaySoundEffect(sound);
}

static void RunEquipmentRows()
{
    if (PausePressed(HeldDown)) MovePauseCursor((PauseCursor + 1) % EquipmentRowCount);
    // Adding the count before the modulo keeps the result non-negative, so up from row 0 gives (0
    // + 3) % 4 = 3, the back row.
    if (PausePressed(HeldUp)) MovePauseCursor((PauseCursor + EquipmentRowCount - 1) % EquipmentRowCount);
    if (PausePressed(HeldRight)) StepPauseSlot(1);
    if (PausePressed(HeldLeft)) StepPauseSlot(-1);
    // The mask keeps the slot in 0..3 for indexing the four-slot arrays.
    int slot = Player.slot & 3;
    if (PausePressed(HeldButton0)) {
        switch (PauseCursor) {
        case RowSlot: StepPauseSlot(1); break;
        // Sub-page 1 is the skill list and 2 the spell list; RunEquipmentInput maps them back the
        // same way.
        case RowSkill: OpenPauseList(1, ListSkills, EquippedSkills[slot]); break;
        case RowSpell: OpenPauseList(2, ListSpells, EquippedSpells[slot]); break;
        default: ReturnToPauseMain(0, true); break;
        }
    } else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        ReturnToPauseMain(0, true);
    }
}

// The item goes into the slot of the running game and of the play record saved with it; a skill
// also becomes the player's at once. One item may sit in several slots.
static void EquipListItem(PauseListKind kind)
{
    int slot = Player.slot & 3;
    const PauseListShape& list = PauseListShapes[kind];
    // An unowned entry only plays the cancel sound, and the list stays open on it.
    if (!UnlockFlagSet(list.ownedFlag, PauseListItem - list.first)) {
        PlaySoundEffect(SoundCancel);
        return;
    }
    if (kind == ListSkills) {
        // All three receive the absolute item number, with skills counted from FirstSkillId.
        EquippedSkills[slot] = Play.equipSkills[slot] = Player.skill = PauseListItem;
    } else {
        EquippedSpells[slot] = Play.equipSpells[slot] = PauseListItem;
    }
    ClosePauseList(SoundEnter);
}

void RunEquipmentInput()
{
    if (PauseSubPage == 0) {
        RunEquipmentRows();
        return;
    }
    // Any sub-page other than 1 is read as the spell list.
    PauseListKind kind = PauseSubPage == 1 ? ListSkills : ListSpells;
    // The move runs before the decide, so a press in the same frame equips the entry just moved
    // to.
    MovePauseListEntry(kind);
    if (PausePressed(HeldButton0)) EquipListItem(kind);
    else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) ClosePauseList(SoundCancel);
}

// ---- The list panel ----------------------------------------------------------------------------

static void DrawListScrollBar(const PauseListShape& list, float fade, float pulse)
{
    int index = PauseListItem - list.first;
    SetBlendMode(BlendAlpha, (int)(48.0f * fade));
    DrawRectangle(764, 162, 777, 417, ColorBlack, 1);
    // Each arrow dims from 36 to 8 when the entry is at that end of the list.
    SetBlendMode(BlendAlpha, (int)((index == 0 ? 8.0f : 36.0f) * fade));
    DrawTriangleShape(765, 173, 775, 173, 770, 163, ColorWhite, 1);
    SetBlendMode(BlendAlpha, (int)((index == list.count - 1 ? 8.0f : 36.0f) * fade));
    DrawTriangleShape(765, 405, 775, 405, 770, 415, ColorWhite, 1);
    SetBlendMode(BlendAlpha, (int)(48.0f * fade));
    DrawLineSegment(764, 162, 764, 417, ColorBlack);
    DrawLineSegment(764, 162, 777, 162, ColorBlack);
    DrawLineSegment(777, 163, 777, 417, ColorWhite);
    DrawLineSegment(765, 417, 778, 417, ColorWhite);
    SetBlendMode(BlendAlpha, (int)((32.0f + 32.0f * pulse) * fade));
    // Both thumbs end at y 403, just above the lower arrow, at the largest scroll. For skills, 9 ×
    // 12.667 gives 114 plus a height of 114; for a 12-entry list, 19 × 3 gives 57 plus 171.
    if (list.count == SkillCount) {
        int d = (int)(PauseListScroll * 12.667f);
        DrawRectangle(766, 175 + d, 775, 289 + d, ColorWhite, 1);
    } else {
        int d = 19 * PauseListScroll;
        DrawRectangle(766, 175 + d, 775, 346 + d, ColorWhite, 1);
    }
}

static void DrawListPicture(bool available, float fade)
{
    if (!available) {
        DrawSheetCell(Sheet_font_21, 0, 585, 85, BlendAlpha, (int)(48.0f * fade));
        return;
    }
    // A value of 1 shows a spinner and 0 draws the picture; any other value draws nothing.
    int loading = IsHandleLoading(MenuPictureImage);
    if (loading == 1) {
        DrawLoadingSpinner(585, 85, ColorWhite, fade);
    } else if (loading == 0) {
        SetBlendMode(BlendAlpha, (int)(255.0f * fade));
        DrawImage(390, 0, MenuPictureImage, 1);
    }
}

void DrawPauseListPanel(PauseListKind kind, bool open, PauseListRowDraw drawRow, bool pictureShown)
{
    int t = PanelOffset();
    // An offset of 0 draws no panel at all.
    if (t == 0) return;
    // The panel opens outward from x 585.
    int w = (int)(-4.6f * (float)t), e = (int)(-2.3f * (float)t);
    SetBlendMode(BlendAlpha, 250);
    DrawImagePart(585 - e, 0, 585 - e, 0, w, 450, SheetImage(Sheet_t_window02, 0), 1);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(581 + e, 0, 597 + e, 480, SheetImage(Sheet_t_window00, 7), 1);
    DrawImageStretched(573 - e, 0, 589 - e, 480, SheetImage(Sheet_t_window00, 3), 1);
    // A closed panel draws only its window and edges.
    if (!open) return;
    const PauseListShape& list = PauseListShapes[kind];
    float fade = ListFade();
    float pulse = MenuPulse();
    int index = PauseListItem - list.first;
    // The highlight's y follows the entry's row within the visible window, at 28 pixels per row.
    int y = 163 + 28 * (index - PauseListScroll);
    SetBlendMode(BlendAlpha, (int)((56.0f + 56.0f * pulse) * fade));
    DrawImageStretched(780, y, 400, y + 28, SheetImage(Sheet_status06, 0), 1);
    DrawListScrollBar(list, fade, pulse);
    for (int r = 0; r < PauseListVisible; r++) {
        int entry = PauseListScroll + r;
        // A list shorter than the window stops at its last entry.
        if (entry >= list.count) break;
        int alpha = (int)((entry == index ? 255.0f : 160.0f) * fade);
        drawRow(kind, entry, 163 + 28 * r, alpha);
    }
    DrawListPicture(pictureShown, fade);
}

// ---- The page -----------------------------------------------------------------------------------

static void DrawEquipmentRow(PauseListKind kind, int entry, int y, int alpha)
{
    const PauseListShape& list = PauseListShapes[kind];
    bool owned = UnlockFlagSet(list.ownedFlag, entry);
    // An unowned entry shows NotOwnedCell instead of its name.
    DrawSheetCellAt(list.nameSheet, owned ? entry : NotOwnedCell, 405, y, BlendAlpha, alpha);
}

static void DrawEquipmentRowPair(int row, int y, int nameCell, int nameSheet, int labelCell, int t, float fade)
{
    int m = (int)(fade * 255.0f);
    // Only the name and its strip dim off the cursor; the label is always drawn at the page's full
    // alpha.
    int alpha = PauseCursor == row ? m : (int)(fade * 160.0f);
    DrawSheetCell(Sheet_status12, 0, 198 + t, y, BlendAlpha, alpha);
    DrawSheetCellAt(nameSheet, nameCell, 240 + t, y - 19, BlendAlpha, alpha);
    DrawSheetCell(Sheet_status11, labelCell, 196 + t, y - 5, BlendAlpha, m);
}

void DrawEquipmentPage()
{
    int t = PanelOffset(), slot = Player.slot & 3;
    float fade = PageFade();
    int m = (int)(fade * 255.0f);
    DrawPausePageTitle(6, 67);
    DrawSheetCell(Sheet_status04, slot, 220 + t, 160, BlendAlpha, m);
    DrawSlotArrows(182 + t, 258 + t, 160);
    // Skill numbers start at FirstSkillId, so it is subtracted to get the sheet cell; spells start
    // at 0 and are used directly.
    DrawEquipmentRowPair(RowSkill, 216, EquippedSkills[slot] - FirstSkillId, Sheet_font_12, 0, t, fade);
    DrawEquipmentRowPair(RowSpell, 266, EquippedSpells[slot], Sheet_font_13, 1, t, fade);
    DrawSheetCell(Sheet_font_09, 12, 320 + t, 310, BlendAlpha, PauseCursor == RowBack ? m : (int)(fade * 160.0f));
    DrawPauseCursor(PageCursorY());
    DrawSheetCellAt(Sheet_font_16, 7, 120 + t, 70, BlendAlpha, m);
    bool owned = false;
    // With no list open, the kind defaults to skills, but the panel is drawn closed and no picture
    // is shown.
    PauseListKind kind = PauseSubPage == 2 ? ListSpells : ListSkills;
    if (PauseSubPage != 0) {
        const PauseListShape& list = PauseListShapes[kind];
        // The entry's picture is shown only for an owned entry; otherwise DrawListPicture draws
        // its placeholder cell.
        owned = UnlockFlagSet(list.ownedFlag, PauseListItem - list.first);
    }
    DrawPauseListPanel(kind, PauseSubPage != 0, DrawEquipmentRow, owned);
    DrawPauseKeyHelp(3, m);
}
