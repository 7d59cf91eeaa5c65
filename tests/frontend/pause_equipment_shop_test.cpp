/*
 * Tests the pause menu's equipment and shop lists. It covers opening on the equipped entry,
 * wrapping and scrolling, repeat on a held key, equipping only owned entries, purchases with their
 * price and the follow-on offers, and backing out of the purchase confirmation. PauseListTest adds
 * two helpers to the pause fixture: OpenList reaches a list from the main list by key presses, and
 * Leave closes the whole menu directly. This lets each table case start from a closed menu.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "tests/frontend/pause_menu_fixture.h"

namespace {
struct PauseListTest : PauseMenuTest {
    // The equipment page's or the shop's list open from its row, on the entry the slot holds.
    void OpenList(int mainRow, int row)
    {
        OpenMenu();
        EnterMainRow(mainRow);
        for (int i = 0; i < row; i++) PressAll({KeyDown});
        Press(KeyZ);
        // A nonzero PauseSubPage means the list has opened; the extra frame lets it settle before
        // input.
        ASSERT_NE(PauseSubPage, 0);
        RunFrames(1);
    }
    void Leave()
    {
        // The collapse is forced to its last frame, so two frames finish closing without stepping
        // back out through each page.
        PausePage = PauseClosing;
        PausePageFrames = 16;
        RunFrames(2);
        ASSERT_EQ(PauseMenuOpen, 0);
    }
};
}   // namespace

TEST_F(PauseListTest, ListsOpenOnTheEquippedEntryAndWrapBothWays)
{
    struct Case {
        int row, equipped;
        // Nine rows show at once. Opening on skill 68 (index 17) scrolls to 17 - 8 = 9, which
        // shows 60..68. Spell 11 likewise scrolls to 3.
        int scroll;         // on opening
        int key, item, scrollAfter;
    } cases[] = {
        {1, 68, 9, KeyDown, 51, 0},   // the last skill shows with 60..68; down wraps to the top
        {1, 55, 0, KeyUp, 54, 0},
        {1, 51, 0, KeyUp, 68, 9},     // up from the first wraps to the bottom
        {1, 59, 0, KeyDown, 60, 1},   // one step past the ninth row scrolls by one
        {2, 11, 3, KeyDown, 0, 0},
        {2, 0, 0, KeyUp, 11, 3},
        {2, 9, 1, KeyUp, 8, 1},
    };
    // Skills 51 through 68 are all owned, so every list entry is selectable.
    for (int k = 0; k < 18; k++) Own(UnlockSkillOwned, k);
    for (const Case& c : cases) {
        // On the equipment page, row 1 is the skill list and row 2 is the spell list.
        if (c.row == 1) EquippedSkills[0] = (uint8_t)c.equipped;
        else EquippedSpells[0] = (uint8_t)c.equipped;
        OpenList(0, c.row);
        EXPECT_EQ(PauseListItem, c.equipped);
        EXPECT_EQ(PauseListScroll, c.scroll) << "opening on " << c.equipped;
        Press(c.key);
        EXPECT_EQ(PauseListItem, c.item) << "from " << c.equipped;
        EXPECT_EQ(PauseListScroll, c.scrollAfter) << "from " << c.equipped;
        // The previous cursor keeps the entry the list opened on, not the one moved to.
        EXPECT_EQ(PausePrevCursor, c.equipped);
        Leave();
    }
}

TEST_F(PauseListTest, HeldDownMovesOnThePressThenEveryFourthFrameFromTheThirteenth)
{
    OpenList(0, 1);
    // Skill 51 is the equipped skill that the fixture gives slot 0.
    ASSERT_EQ(PauseListItem, 51);
    std::vector<int> moves;
    TestSetKey(KeyDown, 1);
    for (int held = 1; held <= 21; held++) {
        int before = PauseListItem;
        RunFrames(1);
        if (PauseListItem != before) moves.push_back(held);
    }
    TestSetKey(KeyDown, 0);
    EXPECT_EQ(moves, (std::vector<int>{1, 13, 17, 21}));
}

TEST_F(PauseListTest, DecideEquipsOwnedItemsIntoTheSlotAndRefusesOthers)
{
    // Only skill 55 (index 4) and spell 4 are owned, so the unowned neighbours show refusal.
    memset(Play.UnlockFlags, 0, sizeof Play.UnlockFlags);
    Own(UnlockSkillOwned, 55 - 51);
    Own(UnlockSpellOwned, 4);
    struct Case {
        int slot, row, equipped, key;   // the entry reached from the equipped one by the key
        bool equips;
    } cases[] = {
        {1, 1, 54, KeyDown, true},    // skill 55
        {2, 1, 54, KeyDown, true},    // the same skill into a second slot
        {3, 1, 56, KeyDown, false},   // skill 57 is not owned
        {0, 2, 3, KeyDown, true},     // spell 4
        {3, 2, 5, KeyDown, false},    // spell 6 is not owned
    };
    for (const Case& c : cases) {
        Player.slot = (uint8_t)c.slot;
        Player.skill = EquippedSkills[c.slot] = (uint8_t)(c.row == 1 ? c.equipped : 51);
        EquippedSpells[c.slot] = (uint8_t)(c.row == 2 ? c.equipped : 0);
        Play.equipSkills[c.slot] = EquippedSkills[c.slot];
        Play.equipSpells[c.slot] = EquippedSpells[c.slot];
        OpenList(0, c.row);
        PressAll({c.key});
        int item = PauseListItem;
        TestTraceSounds(1);
        Press(KeyZ);
        // An owned entry closes the list on decide; a refused one leaves it open.
        EXPECT_EQ(PauseSubPage == 0, c.equips) << "item " << item;
        EXPECT_TRUE(SoundStarted(c.equips ? SoundEnter : SoundCancel));
        TestTraceSounds(0);
        if (c.row == 1) {
            int expected = c.equips ? item : c.equipped;
            EXPECT_EQ(EquippedSkills[c.slot], expected);
            EXPECT_EQ(Play.equipSkills[c.slot], expected);
            EXPECT_EQ(Player.skill, expected) << "a skill is the player's at once";
        } else {
            int expected = c.equips ? item : c.equipped;
            EXPECT_EQ(EquippedSpells[c.slot], expected);
            EXPECT_EQ(Play.equipSpells[c.slot], expected);
            EXPECT_EQ(Player.skill, 51) << "a spell leaves the skill alone";
        }
        Leave();
    }
    // The same skill may sit in two slots at once.
    EXPECT_EQ(EquippedSkills[1], 55);
    EXPECT_EQ(EquippedSkills[2], 55);
}

TEST_F(PauseListTest, PurchasesCostTheirPriceAndOfferTheNextItems)
{
    struct Case {
        const char* name;
        int row;                       // 0 skills, 1 moves, 2 spells
        int entry;                     // skill 51..68, move or spell 0..11
        int points;
        std::vector<int> owned;        // of the same list, before
        std::vector<int> offered;      // of the same list, before (the entry is added)
        bool bought;
        std::vector<int> newOffers;    // of the same list
    } cases[] = {
        {"exact price", 0, 52, 7500, {}, {}, true, {53}},
        {"one point short", 0, 52, 7499, {}, {}, false, {}},
        {"last level", 0, 53, 12000, {52}, {}, true, {}},
        {"move 4 opens group 3", 1, 4, 9000, {}, {}, true, {6, 7}},
        {"move 6 opens group 5", 1, 6, 10000, {}, {}, true, {9, 10}},
        {"move 7 opens group 4", 1, 7, 10000, {}, {}, true, {8, 11}},
        {"move 2 opens nothing", 1, 2, 14000, {}, {}, true, {}},
        {"one of the circle", 2, 3, 10000, {}, {}, true, {}},
        {"two of the circle", 2, 4, 10000, {3}, {}, true, {7, 8, 9}},
        {"circle already open", 2, 5, 10000, {3, 4}, {7, 8, 9}, true, {}},
        {"two of the next circle", 2, 8, 18000, {7}, {}, true, {10, 11}},
        {"already owned", 2, 6, 99999, {6}, {}, false, {}},
        {"not offered", 0, 56, 99999, {}, {}, false, {}},
    };
    const int owned[3] = {UnlockSkillOwned, UnlockMoveOwned, UnlockSpellOwned};
    const int offered[3] = {UnlockSkillOffered, UnlockMoveOffered, UnlockSpellOffered};
    // The index offset of each list's first entry. Skills are numbered from 51, so skill 52 is
    // flag index 1.
    const int first[3] = {51, 0, 0};
    for (const Case& c : cases) {
        memset(Play.UnlockFlags, 0, sizeof Play.UnlockFlags);
        for (int e : c.owned) Own(owned[c.row], e - first[c.row]);
        for (int e : c.offered) Own(offered[c.row], e - first[c.row]);
        // Every case except "not offered" has its entry offered, so it can be bought if
        // affordable.
        if (std::string(c.name) != "not offered") Own(offered[c.row], c.entry - first[c.row]);
        uint8_t before[UnlockFlagCount];
        memcpy(before, Play.UnlockFlags, sizeof before);
        PointTotal = c.points;
        EquippedSkills[0] = (uint8_t)(c.row == 0 ? c.entry : 51);
        EquippedSpells[0] = (uint8_t)(c.row == 2 ? c.entry : 0);
        OpenList(1, c.row);
        // The moves list opens on its first entry, so it is walked down to the case's entry.
        for (int i = 0; c.row == 1 && i < c.entry; i++) PressAll({KeyDown});
        ASSERT_EQ(PauseListItem, c.entry) << c.name;
        Press(KeyZ);
        // The confirmation opens only when the entry can be bought. "One point short" shows that
        // 7499 is not enough for skill 52, while 7500 is.
        EXPECT_EQ(ShopConfirmOpen, c.bought ? 1 : 0) << c.name;
        if (c.bought) {
            RunFrames(1);
            // Right selects choice 1, the one that buys.
            PressAll({KeyRight});
            EXPECT_EQ(ShopConfirmChoice, 1);
            Press(KeyZ);
        }
        EXPECT_EQ(ShopConfirmOpen, 0) << c.name;
        EXPECT_NE(PauseSubPage, 0) << "the list stays open: " << c.name;
        int price = c.row == 0 ? SkillTable[c.entry - 51].price
                               : c.row == 1 ? MoveShopTable[c.entry].price : SpellTable[c.entry].price;
        EXPECT_EQ(PointTotal, c.bought ? c.points - price : c.points) << c.name;
        // The expected flags are the entry's owned flag plus each new offer. Everything else must
        // match the snapshot.
        if (c.bought) before[owned[c.row] + c.entry - first[c.row]] = 1;
        for (int e : c.newOffers) before[offered[c.row] + e - first[c.row]] = 1;
        EXPECT_EQ(memcmp(before, Play.UnlockFlags, sizeof before), 0) << c.name;
        Leave();
    }
}

TEST_F(PauseListTest, NoOrCancelInTheConfirmationCostsNothing)
{
    memset(Play.UnlockFlags, 0, sizeof Play.UnlockFlags);
    // Only skill 52 is offered, and it is equipped so that the shop list opens on it.
    Own(UnlockSkillOffered, 52 - 51);
    EquippedSkills[0] = 52;
    // Four ways out of the confirmation: decide on its first choice, cancel, pause, and
    // right-then-left back to that choice before deciding.
    for (std::vector<int> keys : {std::vector<int>{KeyZ}, std::vector<int>{KeyX}, std::vector<int>{KeyQ},
                                  std::vector<int>{KeyRight, KeyLeft, KeyZ}}) {
        PointTotal = 20000;
        OpenList(1, 0);
        PressAll({KeyZ});
        ASSERT_EQ(ShopConfirmOpen, 1);
        for (int key : keys) PressAll({key});
        EXPECT_EQ(ShopConfirmOpen, 0);
        EXPECT_EQ(PauseSubPage, 1);
        EXPECT_EQ(PointTotal, 20000);
        // Skill 52's owned flag stays clear.
        EXPECT_EQ(Play.UnlockFlags[UnlockSkillOwned + 1], 0);
        Leave();
    }
}
