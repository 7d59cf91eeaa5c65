// The pause menu's shop (the story only): skills, moves and spells bought with points. Each
// purchase owns the item and may offer the next ones: a skill its next level, a move the moves of
// the group it opens, spells a higher circle once two of a circle are owned.
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/pause_menu.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "render/numbers.h"

// The shop keeps its state in unlock flags: an item is offered or owned when its list's flag base
// plus the entry is set. Buying sets the owned flag, takes the price from PointTotal, then offers
// follow-ups. RunShopInput sends each frame to the row page, the open list or the confirmation
// band, which takes all input until answered, and DrawShopPage draws the same state back. Prices
// and points are kept at a tenth of the shown figure: a price of 11000 is compared as 11000 and
// drawn as 110000. Each row here gives a move's price, its group and the group its purchase
// offers.
const MoveShopRow MoveShopTable[ShopMoveCount] = {
    {11000, 0, 1},   // 0: player move 25 (BD1)
    {11000, 0, 1},   // 1: player move 27 (JBD1)
    {14000, 1, 0},   // 2: player moves 23 and 24 (B3, B3_2)
    {9000, 0, 2},    // 3: player move 12 (A2C)
    {9000, 2, 3},    // 4: player move 14 (A3_2C)
    {9000, 0, 3},    // 5: player move 13 (A3C)
    {10000, 3, 5},   // 6: player move 15 (A4C)
    {10000, 3, 4},   // 7: player move 17 (AD2C)
    {10000, 4, 0},   // 8: player move 16 (AF1C)
    {11000, 5, 0},   // 9: player move 18 (JA3C)
    {11000, 5, 0},   // 10: player move 19 (JAD1C)
    {11000, 4, 0},   // 11: player move 20 (JAD2C)
};

enum ShopRow { RowSkills = 0, RowMoves = 1, RowSpells = 2, RowBack = 3, ShopRowCount = 4 };
enum { SoldSignSheet = Sheet_font_18 };

static PauseListKind ShopListKind()
{
    // Sub-page 1 is skills and 2 is moves; any other value, including 0 on the row page, maps to
    // spells, so DrawShopPage still gets a kind to index the list shapes with.
    return PauseSubPage == 1 ? ListSkills : PauseSubPage == 2 ? ListMoves : ListSpells;
}

static int ShopPrice(PauseListKind kind, int entry)
{
    switch (kind) {
    case ListSkills: return SkillTable[entry].price;
    case ListMoves: return MoveShopTable[entry].price;
    default: return SpellTable[entry].price;
    }
}

static bool Offered(PauseListKind kind, int entry)
{
    // The flag index is the list's flag base plus the entry, the entry being counted from the
    // list's first item.
    return UnlockFlagSet(PauseListShapes[kind].offeredFlag, entry);
}

static bool Owned(PauseListKind kind, int entry)
{
    return UnlockFlagSet(PauseListShapes[kind].ownedFlag, entry);
}

static bool Buyable(PauseListKind kind, int entry)
{
    // An entry is buyable only when offered, not yet owned and affordable; both sides are compared
    // as unsigned, so with 9000 points a 9000 price passes and 9001 does not.
    return Offered(kind, entry) && !Owned(kind, entry) && (uint32_t)PointTotal >= (uint32_t)ShopPrice(kind, entry);
}

static int OwnedSpellsAmong(int first, int last)
{
    int owned = 0;
    // Owned gives a bool, so each owned spell adds exactly one.
    for (int spell = first; spell <= last; spell++) owned += Owned(ListSpells, spell);
    return owned;
}

// Two spells of a circle open the next circle, once.
static void OfferSpellCircle(int spell, int first, int last, int nextFirst, int nextLast)
{
    // Returns early unless the bought spell lies in this circle and the next circle's first spell
    // is not yet offered, so a circle opens only once.
    if (spell < first || spell > last || Offered(ListSpells, nextFirst)) return;
    // Buy sets the owned flag before this runs, so the spell just bought counts: owning 3 and then
    // buying 5 makes two and offers 7 to 9.
    if (OwnedSpellsAmong(first, last) < 2) return;
    for (int next = nextFirst; next <= nextLast; next++) Play.UnlockFlags[UnlockSpellOffered + next] = 1;
}

static void OfferFollowUps(PauseListKind kind, int entry)
{
    switch (kind) {
    case ListSkills: {
        int next = SkillTable[entry].nextRow;
        // A nextRow of 0, or one outside the table, means the skill offers no further level.
        if (next > 0 && next < SkillCount) Play.UnlockFlags[UnlockSkillOffered + next] = 1;
        break;
    }
    case ListMoves: {
        int group = MoveShopTable[entry].offerGroup;
        // A purchase with offerGroup 0 offers nothing.
        if (group == 0) break;
        for (int move = 0; move < ShopMoveCount; move++)
            if (MoveShopTable[move].group == group) Play.UnlockFlags[UnlockMoveOffered + move] = 1;
        break;
    }
    default:
        // Two of spells 3 to 6 open 7 to 9, and two of 7 to 9 open 10 and 11; spells below 3 open
        // nothing.
        OfferSpellCircle(entry, 3, 6, 7, 9);
        OfferSpellCircle(entry, 7, 9, 10, 11);
        break;
    }
}

static void Buy(PauseListKind kind, int entry)
{
    // Owned is set first so that OfferFollowUps counts this purchase.
    Play.UnlockFlags[PauseListShapes[kind].ownedFlag + entry] = 1;
    PointTotal -= ShopPrice(kind, entry);
    PlaySoundEffect(SoundEnter2);
    OfferFollowUps(kind, entry);
}

static void RunShopRows()
{
    // The rows wrap: down from Back goes to Skills, up from Skills to Back.
    if (PausePressed(HeldDown)) MovePauseCursor((PauseCursor + 1) % ShopRowCount);
    if (PausePressed(HeldUp)) MovePauseCursor((PauseCursor + ShopRowCount - 1) % ShopRowCount);
    // The slot is masked to 0..3 before it indexes the equipped skills and spells.
    int slot = Player.slot & 3;
    if (PausePressed(HeldButton0) && PauseCursor != RowBack) {
        ShopConfirmOpen = 0;
        // Each list opens on the sub-page ShopListKind maps back to its kind, with any stale
        // confirmation cleared; skills and spells start on the slot's equipped item, moves on the
        // first.
        if (PauseCursor == RowSkills) OpenPauseList(1, ListSkills, EquippedSkills[slot]);
        else if (PauseCursor == RowMoves) OpenPauseList(2, ListMoves, 0);
        else OpenPauseList(3, ListSpells, EquippedSpells[slot]);
    } else if (PausePressed(HeldButton0) || PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        // Accept on Back, or either cancel button on any row, returns to the main page on the
        // shop's row.
        ReturnToPauseMain(1, true);
    }
}

static void CloseConfirmation()
{
    ShopConfirmOpen = 0;
    ShopConfirmSlide = PauseSlideFrames;
}

static void RunConfirmation(PauseListKind kind, int entry)
{
    if (PausePressed(HeldRight) || PausePressed(HeldLeft)) {
        // Left or right toggles between the two answers; only answer 1 buys.
        ShopConfirmChoice ^= 1;
        PlaySoundEffect(SoundSelect);
    }
    if (PausePressed(HeldButton0)) {
        CloseConfirmation();
        // Accept closes the band either way; answer 0 spends nothing.
        if (ShopConfirmChoice == 1) Buy(kind, entry);
        else PlaySoundEffect(SoundCancel);
    } else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        CloseConfirmation();
        PlaySoundEffect(SoundCancel);
    }
}

void RunShopInput()
{
    if (PauseSubPage == 0) {
        RunShopRows();
        return;
    }
    PauseListKind kind = ShopListKind();
    int entry = PauseListItem - PauseListShapes[kind].first;
    // While the band is open it takes every input, so the list cursor cannot move under it.
    if (ShopConfirmOpen) {
        RunConfirmation(kind, entry);
        return;
    }
    // The entry is recomputed after a move so that an accept on the same frame acts on the new
    // item.
    if (MovePauseListEntry(kind)) entry = PauseListItem - PauseListShapes[kind].first;
    if (PausePressed(HeldButton0)) {
        if (Buyable(kind, entry)) {
            ShopConfirmOpen = 1;
            // The band always opens on answer 0, so one accept press alone never buys.
            ShopConfirmChoice = 0;
            ShopConfirmSlide = PauseSlideFrames;
            PlaySoundEffect(SoundEnter);
        } else {
            PlaySoundEffect(SoundCancel);
        }
    } else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        ClosePauseList(SoundCancel);
    }
}

// ---- Drawing ------------------------------------------------------------------------------------

static void DrawShopRow(PauseListKind kind, int entry, int y, int alpha)
{
    const PauseListShape& list = PauseListShapes[kind];
    // An item not yet offered shows only the list's placeholder cell, with no name or price.
    if (!Offered(kind, entry)) {
        DrawSheetCellAt(list.nameSheet, list.notOfferedCell, 405, y, BlendAlpha, alpha);
        return;
    }
    DrawSheetCellAt(list.nameSheet, entry, 405, y, BlendAlpha, alpha);
    // Owned items show the sold sign where the price would be; others show the price at ten times
    // its stored value.
    if (Owned(kind, entry)) DrawSheetCellAt(SoldSignSheet, 0, 695, y - 4, BlendAlpha, alpha);
    else DrawNumber(755, y + 13, (uint64_t)ShopPrice(kind, entry) * 10, 0, 3, 3);
}

// The confirmation opens as a band from the screen's middle line.
static void DrawConfirmation(PauseListKind kind, int entry)
{
    int s = ShopConfirmSlide;
    // The band's half-height h reaches 60 when the slide reaches 0 and shrinks with the cube of
    // the frames left.
    int h = 60 - s * s * s * 60 / EaseCube12;
    // The text fades in over the slide's first 8 frames: with 12 frames left c is 0, with 8 it is
    // 0.5, from 4 down it is 1.
    float c = (float)(PauseSlideFrames - s) / 8.0f;
    if (c > 1.0f) c = 1.0f;
    SetBlendMode(BlendAlpha, 250);
    // The window fills 2h rows centred on y 225, and the two stretched strips mark its top and
    // bottom edges.
    DrawImagePart(0, 225 - h, 0, 265 - h, 800, 2 * h, SheetImage(Sheet_t_window02, 0), 1);
    SetBlendMode(BlendNone, 255);
    DrawImageStretched(0, 221 - h, 800, 237 - h, SheetImage(Sheet_t_window00, 1), 1);
    DrawImageStretched(0, 216 + h, 800, 232 + h, SheetImage(Sheet_t_window00, 5), 1);
    int alpha = (int)(c * 255.0f);
    DrawSheetCell(Sheet_font_16, 15, 400, 220, BlendAlpha, alpha);
    bool skill = kind == ListSkills;
    // Skill names sit 20 px further right, and their price 20 px further left, than those of the
    // other lists.
    DrawSheetCellAt(PauseListShapes[kind].nameSheet, entry, skill ? 270 : 250, 177, BlendAlpha, alpha);
    DrawNumber(skill ? 520 : 540, 190, (uint64_t)ShopPrice(kind, entry) * 10, 0, 3, 3);
    for (int answer = 0; answer < 2; answer++) {
        int x = answer == 0 ? 340 : 460;
        // The unchosen answer is drawn at half strength; the chosen one at full alpha plus a
        // pulsing additive copy.
        if (answer != ShopConfirmChoice) {
            DrawSheetCell(Sheet_font_20, answer, x, 253, BlendAlpha, (int)(c * 128.0f));
            continue;
        }
        DrawSheetCell(Sheet_font_20, answer, x, 253, BlendAlpha, alpha);
        DrawSheetCell(Sheet_font_20, answer, x, 253, BlendAdd, (int)((64.0f + 64.0f * MenuPulse()) * c));
    }
}

static void DrawPointsOnPanel(float fade, float listFade)
{
    SetBlendMode(BlendAlpha, (int)(listFade * 192.0f));
    // The strip slides in with the page fade, its left edge going from x 800 at fade 0 to 500 at
    // full fade.
    DrawImageStretched((int)((1.0f - fade) * 300.0f) + 500, 422, 820, 424, SheetImage(Sheet_status06, 0), 1);
    DrawSheetCell(Sheet_font_10, 0, 604, 433, BlendAlpha, (int)(listFade * 255.0f));
    DrawNumber(755, 433, (uint64_t)(uint32_t)PointTotal * 10, 8, 3, 3);
}

static const uint8_t ShopRowCells[ShopRowCount] = {7, 8, 9, 12};   // "font_09": skills, moves, spells, back

void DrawShopPage()
{
    int t = PanelOffset();
    float fade = PageFade();
    int m = (int)(fade * 255.0f);
    DrawPausePageTitle(0, 160);
    for (int row = 0; row < ShopRowCount; row++)
        DrawSheetCell(Sheet_font_09, ShopRowCells[row], 320 + t, 160 + 50 * row, BlendAlpha,
                      row == PauseCursor ? m : (int)(fade * 160.0f));
    DrawPauseCursor(PageCursorY());
    DrawSheetCellAt(Sheet_font_16, 8, 120 + t, 70, BlendAlpha, m);
    PauseListKind kind = ShopListKind();
    int entry = PauseListItem - PauseListShapes[kind].first;
    bool open = PauseSubPage != 0;
    DrawPauseListPanel(kind, open, DrawShopRow, open && Offered(kind, entry));
    if (open && ShopConfirmOpen) DrawConfirmation(kind, entry);
    // The points show only while the panel is shifted, that is while a list is open or its slide
    // is still running.
    if (t != 0) DrawPointsOnPanel(fade, ListFade());
    DrawPauseKeyHelp(3, m);
}
