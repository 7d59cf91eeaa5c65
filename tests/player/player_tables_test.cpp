/*
 * Checks the player's action, frame and spell tables as DefinePlayerActions, DefinePlayerFrames
 * and DefineSpellTable build them, reading them back from the global Player and SpellTable. Each
 * test builds the tables itself first, so none depends on test order. Some tests spot-check single
 * rows; others check rules across many rows: a stepped move stores exactly one frame per picture
 * cell, cell and shot box stay fixed across an action, pictures fit their sheets, unused rows stay
 * zero, and rebuilding over garbage gives the same tables. FieldsOf turns rows into tuples so a
 * whole row compares and prints in one assertion.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include "player/player.h"

namespace {

// Actions go into the record passed, here the global Player. Frames and spells are read back from
// Player's frame table and the global SpellTable.
void BuildPlayerTables()
{
    DefinePlayerActions(Player);
    DefinePlayerFrames();
    DefineSpellTable();
}

// Comparing field by field, not byte by byte, keeps padding out of the result, so the 0xA5 fill in
// the rebuild test cannot make equal rows differ.
auto FieldsOf(const ActionRow& r)
{
    return std::make_tuple(r.archive, r.imageCount, r.columns, r.rows, r.hitStun, r.hitStopTime,
                           r.juggleTime, r.damage, r.hitGain, r.reactParam, r.spareWord,
                           r.hitReaction, r.spareByte, r.shotMoves, r.shotHitsTerrain, r.shotAngle,
                           r.shotSpeed, r.noAttackerStop);
}

auto FieldsOf(const FrameRow& r)
{
    return std::make_tuple(r.duration, r.cellWidth, r.cellHeight, r.pivotX, r.pivotY,
                           r.shotOffsetX, r.shotOffsetY, r.shotWidth, r.shotHeight, r.spareFlag,
                           r.shotFlag, r.shotStep, r.shotLife, r.comboStep, r.cancelStep,
                           r.chargeWindow);
}

auto FieldsOf(const SpellRow& r)
{
    // Both spare entries are included so whole spell rows compare equal only when every stored
    // value matches.
    return std::make_tuple(r.cost, r.duration, r.armourPercent, r.price, r.number, r.spare[0],
                           r.spare[1]);
}

// The frames an action holds: stored from frame 0 without gaps, every stored frame lasts.
int StoredFrames(int action)
{
    // Counting stops at the first zero duration or at ActionFrameCount. A zero-length frame in the
    // middle would end the count there. PSTD, for example, counts 13.
    int frames = 0;
    while (frames < ActionFrameCount && Player.PlayerFrameTable[action][frames].duration != 0)
        frames++;
    return frames;
}

}  // namespace

TEST(PlayerTablesTest, ActionRowsCarryTheirPictureAndHitData)
{
    BuildPlayerTables();
    // Only some row fields are checked here. juggleTime, spareWord and spareByte are compared only
    // whole-row in the later tests.
    struct Case {
        int action;
        int archive, imageCount, columns, rows;
        int hitStun, hitStopTime, damage, hitGain, reactParam, hitReaction;
        int shotMoves, shotHitsTerrain, shotAngle;
        // Compared exactly with EXPECT_EQ; every expected speed is a small whole number, which a
        // float holds exactly.
        float shotSpeed;
        int noAttackerStop;
    } cases[] = {
        // Free-state motions keep the idle hit defaults.
        {PlayerActionPSTD, 3, 11, 11, 1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {PlayerActionPCHG, 0, 7, 4, 2, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {PlayerActionPDWN, 2, 11, 5, 3, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + PlayerMoveA1, 0, 11, 6, 2, 20, 4, 100, 8, 1, 0, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + PlayerMoveAF1, 3, 11, 6, 2, 48, 16, 280, 12, 8, 4, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + PlayerMoveA2C, 0, 9, 5, 2, 24, 6, 35, 1, 1, 0, 1, 0, 0, 2, 1},
        {(int)PlayerActionFirstMove + PlayerMoveAF1C, 3, 15, 5, 3, 48, 20, 999, 8, 8, 4, 0, 0, 0, 0, 0},
        // JAD2C's dive shot flies straight down and stops at the terrain.
        {(int)PlayerActionFirstMove + PlayerMoveJAD2C, 3, 10, 5, 2, 48, 10, 350, 8, 11, 6, 1, 1, 540,
         6, 1},
        {(int)PlayerActionFirstMove + PlayerMoveJBD1, 3, 10, 5, 2, 48, 12, 430, 8, 11, 12, 0, 0, 0, 6, 0},
        {(int)PlayerActionFirstMove + PlayerMoveS3, 0, 1, 1, 1, 28, 28, 1600, 1, 0, 4, 1, 0, 0, 5, 1},
        {(int)PlayerActionFirstMove + PlayerMoveS8, 3, 15, 5, 3, 24, 24, 400, 1, 0, 14, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + PlayerMoveS10, 3, 10, 5, 2, 28, 32, 2800, 1, 0, 6, 1, 0, 0, 8, 0},
        {(int)PlayerActionFirstMove + PlayerMoveS12, 0, 1, 1, 1, 24, 12, 120, 1, 0, 3, 1, 0, 690, 8, 1},
        {(int)PlayerActionFirstMove + PlayerMoveEMO, 3, 10, 5, 2, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {58, 0, 10, 0, 0, 24, 6, 90, 0, 1, 5, 1, 0, 180, 8, 1},
        // The skill shots strike with reaction 13 and mostly stop at the terrain.
        {(int)PlayerActionFirstMove + 51, 0, 7, 0, 0, 0, 0, 4, 0, 1, 13, 1, 1, 0, 5, 1},
        {(int)PlayerActionFirstMove + 59, 0, 7, 0, 0, 0, 0, 22, 0, 1, 13, 1, 0, 0, 4, 1},
        {(int)PlayerActionFirstMove + 65, 0, 7, 0, 0, 24, 0, 750, 0, 1, 3, 1, 0, 0, 12, 1},
        // The scripted moves are stepped like attacks.
        {(int)PlayerActionFirstMove + 69, 0, 1, 0, 0, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + 72, 0, 2, 0, 0, 24, 2, 25, 0, 1, 13, 1, 0, 0, 5, 0},
        // The target move's strike: B1's picture layout, a hit of its own.
        {(int)PlayerActionFirstMove + 74, 1, 12, 6, 2, 24, 2, 25, 0, 1, 13, 1, 0, 0, 5, 0},
        {85, 0, 0, 0, 0, 24, 24, 1000, 0, 1, 2, 1, 0, 0, 6, 1},
        {87, 0, 0, 0, 0, 24, 22, 500, 1, 0, 6, 1, 0, 540, 6, 0},
        {88, 0, 0, 0, 0, 28, 36, 5000, 1, 0, 5, 1, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const ActionRow& row = Player.PlayerActionTable[c.action];
        // The action number is printed with every failed field of this row.
        SCOPED_TRACE(c.action);
        EXPECT_EQ(row.archive, c.archive);
        EXPECT_EQ(row.imageCount, c.imageCount);
        EXPECT_EQ(row.columns, c.columns);
        EXPECT_EQ(row.rows, c.rows);
        EXPECT_EQ(row.hitStun, c.hitStun);
        EXPECT_EQ(row.hitStopTime, c.hitStopTime);
        EXPECT_EQ(row.damage, c.damage);
        EXPECT_EQ(row.hitGain, c.hitGain);
        EXPECT_EQ(row.reactParam, c.reactParam);
        EXPECT_EQ(row.hitReaction, c.hitReaction);
        EXPECT_EQ(row.shotMoves, c.shotMoves);
        EXPECT_EQ(row.shotHitsTerrain, c.shotHitsTerrain);
        EXPECT_EQ(row.shotAngle, c.shotAngle);
        EXPECT_EQ(row.shotSpeed, c.shotSpeed);
        EXPECT_EQ(row.noAttackerStop, c.noAttackerStop);
    }
}

TEST(PlayerTablesTest, FrameRowsCarryTheirTimingPoints)
{
    BuildPlayerTables();
    // The index of a move's action is PlayerActionFirstMove plus the move number. constexpr needs
    // both to be constant expressions.
    constexpr int A1 = (int)PlayerActionFirstMove + PlayerMoveA1;
    constexpr int A2 = (int)PlayerActionFirstMove + PlayerMoveA2;
    constexpr int AF1C = (int)PlayerActionFirstMove + PlayerMoveAF1C;
    constexpr int JAD1C = (int)PlayerActionFirstMove + PlayerMoveJAD1C;
    constexpr int B3 = (int)PlayerActionFirstMove + PlayerMoveB3;
    constexpr int S4 = (int)PlayerActionFirstMove + PlayerMoveS4;
    constexpr int S8 = (int)PlayerActionFirstMove + PlayerMoveS8;
    constexpr int EMO = (int)PlayerActionFirstMove + PlayerMoveEMO;
    constexpr int A4 = (int)PlayerActionFirstMove + PlayerMoveA4;
    struct Case {
        int action, frame;
        int duration, pivotX, pivotY;
        int shotFlag, shotStep, shotLife;
        int comboStep, cancelStep, chargeWindow;
    } cases[] = {
        {PlayerActionPSTD, 12, 4, 48, 58, 0, 0, 0, 0, 0, 0},
        {PlayerActionPCHG, 3, 24, 16, 16, 0, 0, 0, 0, 0, 0},
        {PlayerActionPDWN, 8, 30, 48, 58, 0, 0, 0, 0, 0, 0},
        {A1, 1, 4, 64, 58, 0, 0, 0, 0, 0, 0},
        {A1, 2, 2, 64, 58, 1, 1, 2, 1, 0, 0},
        {A1, 10, 3, 64, 58, 0, 0, 0, 1, 2, 0},
        {A2, 2, 2, 64, 58, 0, 0, 0, 0, 0, 4},
        {A2, 8, 5, 50, 58, 0, 0, 0, 1, 1, 0},
        {A4, 7, 5, 48, 58, 0, 0, 6, 1, 1, 0},
        {AF1C, 9, 4, 60, 58, 0, 0, 0, 0, 0, 8},
        {AF1C, 11, 4, 60, 58, 1, 1, 12, 1, 0, 0},
        {AF1C, 14, 5, 52, 58, 0, 0, 0, 1, 1, 0},
        // JAD1C takes a combo input only late in frame 8.
        {JAD1C, 7, 3, 48, 58, 0, 0, 0, 0, 0, 0},
        {JAD1C, 8, 24, 48, 58, 0, 0, 0, 18, 1, 0},
        {JAD1C, 9, 4, 48, 58, 0, 0, 0, 1, 1, 0},
        // B3's life of 3 serves the objects its behaviour spawns; the frame spawns nothing.
        {B3, 2, 64, 72, 58, 0, 0, 3, 1, 0, 0},
        {S4, 0, 150, 64, 58, 1, 11, 6, 0, 0, 0},
        {S8, 4, 2, 72, 90, 1, 0, 1, 0, 0, 0},
        {S8, 14, 6, 64, 90, 0, 0, 0, 0, 0, 0},
        {EMO, 9, 9999, 64, 58, 0, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + 72, 1, 54, 48, 96, 0, 0, 0, 0, 0, 0},
        {(int)PlayerActionFirstMove + 74, 4, 2, 88, 58, 1, 0, 5, 1, 0, 0},
    };
    for (const Case& c : cases) {
        const FrameRow& row = Player.PlayerFrameTable[c.action][c.frame];
        // Action and frame both go into the trace, since one action has several rows here.
        SCOPED_TRACE(testing::Message() << c.action << " frame " << c.frame);
        EXPECT_EQ(row.duration, c.duration);
        EXPECT_EQ(row.pivotX, c.pivotX);
        EXPECT_EQ(row.pivotY, c.pivotY);
        EXPECT_EQ(row.shotFlag, c.shotFlag);
        EXPECT_EQ(row.shotStep, c.shotStep);
        EXPECT_EQ(row.shotLife, c.shotLife);
        EXPECT_EQ(row.comboStep, c.comboStep);
        EXPECT_EQ(row.cancelStep, c.cancelStep);
        EXPECT_EQ(row.chargeWindow, c.chargeWindow);
    }
}

TEST(PlayerTablesTest, ShotBoxesAndCellsHoldAcrossAnAction)
{
    BuildPlayerTables();
    struct Case {
        int action;
        int cellWidth, cellHeight;
        int shotOffsetX, shotOffsetY, shotWidth, shotHeight;
    } cases[] = {
        {PlayerActionPCHG, 64, 64, 32, 32, 32, 32},
        {PlayerActionPDWN, 96, 96, 24, -4, 64, 64},
        {(int)PlayerActionFirstMove + PlayerMoveAF1, 112, 96, 44, -38, 96, 92},
        {(int)PlayerActionFirstMove + PlayerMoveJAD2C, 96, 96, 52, -128, 96, 96},
        {(int)PlayerActionFirstMove + PlayerMoveJBD1, 96, 128, 8, -4, 66, 96},
        {(int)PlayerActionFirstMove + PlayerMoveS10, 176, 144, 0, -16, 40, 40},
        {83, 0, 0, 0, 0, 160, 160},
        {85, 96, 96, 64, -16, 160, 800},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Every stored frame is checked, not just frame 0, so one frame with a different cell or
        // box fails.
        int frames = StoredFrames(c.action);
        // An ASSERT leaves the whole test body, so an action with no stored frames also skips
        // every case after it.
        ASSERT_GT(frames, 0);
        for (int frame = 0; frame < frames; frame++) {
            const FrameRow& row = Player.PlayerFrameTable[c.action][frame];
            EXPECT_EQ(row.cellWidth, c.cellWidth) << frame;
            EXPECT_EQ(row.cellHeight, c.cellHeight) << frame;
            EXPECT_EQ(row.shotOffsetX, c.shotOffsetX) << frame;
            EXPECT_EQ(row.shotOffsetY, c.shotOffsetY) << frame;
            EXPECT_EQ(row.shotWidth, c.shotWidth) << frame;
            EXPECT_EQ(row.shotHeight, c.shotHeight) << frame;
        }
    }
}

// A move ends when its frame reaches the move row's cell count, so every action that is stepped
// as a move must store exactly that many frames: one short and the last frame would be empty,
// one long and it would never be reached.
TEST(PlayerTablesTest, MovesStoreOneFramePerCell)
{
    BuildPlayerTables();
    // The loop relies on the move actions from A1 through S12 being contiguous action numbers.
    const int firstMove = (int)PlayerActionFirstMove + PlayerMoveA1;
    const int lastSpell = (int)PlayerActionFirstMove + PlayerMoveS12;
    for (int action = firstMove; action <= lastSpell; action++)
        EXPECT_EQ(StoredFrames(action), Player.PlayerActionTable[action].imageCount) << action;
    // The scripted moves are not one run (73 is not listed), so they are named one by one.
    const int scriptedMoves[] = {(int)PlayerActionFirstMove + PlayerMoveEMO, (int)PlayerActionFirstMove + 69,
                                 (int)PlayerActionFirstMove + 70, (int)PlayerActionFirstMove + 71,
                                 (int)PlayerActionFirstMove + 72, (int)PlayerActionFirstMove + 74};
    for (int action : scriptedMoves)
        EXPECT_EQ(StoredFrames(action), Player.PlayerActionTable[action].imageCount) << action;
    // Free-state motions are not bound by the one-frame-per-cell rule. PSTD stores 13 frames
    // against an imageCount of 11, and PCHG stores 4 against 7.
    EXPECT_EQ(StoredFrames(PlayerActionPSTD), 13);
    EXPECT_EQ(StoredFrames(PlayerActionPCHG), 4);
}

TEST(PlayerTablesTest, TargetStrikePlaysTheFirstMeterAttack)
{
    BuildPlayerTables();
    // The action rows differ: action 74 has archive 1 and its own hit data. Only the frame rows
    // must match B1's.
    const int strike = (int)PlayerActionFirstMove + 74;
    const int b1 = (int)PlayerActionFirstMove + PlayerMoveB1;
    // All ActionFrameCount rows are compared, empty ones included, so action 74 cannot store a
    // frame that B1 lacks.
    for (int frame = 0; frame < ActionFrameCount; frame++)
        EXPECT_EQ(FieldsOf(Player.PlayerFrameTable[strike][frame]),
                  FieldsOf(Player.PlayerFrameTable[b1][frame]))
            << frame;
}

// The loader cuts each motion picture by its row and frame 0's cell; a cell count beyond the
// sheet or the loader's 64 handles would read past the picture.
TEST(PlayerTablesTest, MotionPicturesFitTheirSheets)
{
    BuildPlayerTables();
    std::set<std::string> names;
    for (int action = 0; action < PlayerMotionCount; action++) {
        const ActionRow& row = Player.PlayerActionTable[action];
        const FrameRow& first = Player.PlayerFrameTable[action][0];
        SCOPED_TRACE(PlayerMotionNames[action]);
        // Bounds from the loader: 1 to 64 images, and no more than the sheet's cells. PSTD's 11
        // fits 11 by 1, and AF1C's 15 fits 5 by 3.
        EXPECT_GE(row.imageCount, 1);
        EXPECT_LE(row.imageCount, 64);
        EXPECT_LE(row.imageCount, row.columns * row.rows);
        EXPECT_GT(first.cellWidth, 0);
        EXPECT_GT(first.cellHeight, 0);
        // A std::set compares string contents, so the size check below fails if two motions share
        // a name.
        names.insert(PlayerMotionNames[action]);
    }
    EXPECT_EQ(names.size(), size_t(PlayerMotionCount));
    struct Case {
        int action;
        const char* name;
    } cases[] = {
        {PlayerActionPSTD, "PSTD"},
        {PlayerActionPDWN, "PDWN"},
        {(int)PlayerActionFirstMove + PlayerMoveA3_2C, "A3_2C"},
        {(int)PlayerActionFirstMove + PlayerMoveB3_2, "B3_2"},
        {(int)PlayerActionFirstMove + PlayerMoveC1, "C1"},
        {(int)PlayerActionFirstMove + PlayerMoveS1, "S1"},
        {(int)PlayerActionFirstMove + PlayerMoveS12, "S12"},
        {(int)PlayerActionFirstMove + PlayerMoveEMO, "EMO"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(PlayerMotionNames[c.action], c.name);
}

TEST(PlayerTablesTest, RowsPastTheLastObjectStayEmpty)
{
    BuildPlayerTables();
    // Value-initialized rows have every field zero, the state unused rows must keep.
    const ActionRow emptyAction{};
    const FrameRow emptyFrame{};
    // 88 is the highest action filled in by the other tests, so every row from 89 on must stay
    // empty.
    for (int action = 89; action < PlayerActionCount; action++) {
        EXPECT_EQ(FieldsOf(Player.PlayerActionTable[action]), FieldsOf(emptyAction)) << action;
        for (int frame = 0; frame < ActionFrameCount; frame++)
            EXPECT_EQ(FieldsOf(Player.PlayerFrameTable[action][frame]), FieldsOf(emptyFrame))
                << action << " frame " << frame;
    }
    // Frames past an action's last are empty too, so a stale table never leaks into them.
    EXPECT_EQ(FieldsOf(Player.PlayerFrameTable[(int)PlayerActionFirstMove + PlayerMoveA1][11]),
              FieldsOf(emptyFrame));
}

// The loader rebuilds the tables on every stage start; whatever the record held before, the
// rebuilt tables are the same.
TEST(PlayerTablesTest, RebuildingGivesTheSameTables)
{
    BuildPlayerTables();
    // Static storage duration keeps this copy out of the test's stack frame. It is overwritten
    // whole by the assignment.
    static PlayerRecord first;
    first = Player;
    SpellRow firstSpells[SpellCount];
    // Copies sizeof(SpellTable) bytes, so firstSpells must hold at least as many rows as
    // SpellTable.
    memcpy(firstSpells, SpellTable, sizeof(SpellTable));

    // A nonzero fill, so any field the rebuild fails to rewrite keeps the pattern and fails the
    // comparison below.
    memset(Player.PlayerActionTable, 0xA5, sizeof(Player.PlayerActionTable));
    memset(Player.PlayerFrameTable, 0xA5, sizeof(Player.PlayerFrameTable));
    memset(SpellTable, 0xA5, sizeof(SpellTable));
    BuildPlayerTables();

    for (int action = 0; action < PlayerActionCount; action++) {
        EXPECT_EQ(FieldsOf(Player.PlayerActionTable[action]),
                  FieldsOf(first.PlayerActionTable[action]))
            << action;
        for (int frame = 0; frame < ActionFrameCount; frame++)
            EXPECT_EQ(FieldsOf(Player.PlayerFrameTable[action][frame]),
                      FieldsOf(first.PlayerFrameTable[action][frame]))
                << action << " frame " << frame;
    }
    for (int spell = 0; spell < SpellCount; spell++)
        EXPECT_EQ(FieldsOf(SpellTable[spell]), FieldsOf(firstSpells[spell])) << spell;
}

TEST(PlayerTablesTest, DefinePlayerActionsFillsTheRecordItIsGiven)
{
    // Only the action table is zeroed before the call, so a value read below can only have come
    // from DefinePlayerActions writing into this record, not the global Player.
    static PlayerRecord copy;
    memset(copy.PlayerActionTable, 0, sizeof(copy.PlayerActionTable));
    DefinePlayerActions(copy);
    // B1's damage of 550 and PSTD's 11 images are the same values the global tables hold.
    EXPECT_EQ(copy.PlayerActionTable[(int)PlayerActionFirstMove + PlayerMoveB1].damage, 550);
    EXPECT_EQ(copy.PlayerActionTable[PlayerActionPSTD].imageCount, 11);
}

TEST(PlayerTablesTest, SpellRowsHoldCostAndPrice)
{
    BuildPlayerTables();
    struct Case {
        // Every spell row must also last 128 and carry its own index as its number, as checked
        // below.
        int spell, cost, armourPercent, price;
    } cases[] = {
        {0, 3, 50, 0},       {1, 3, 50, 0},     {2, 3, 80, 7000},    {3, 4, 170, 10000},
        {8, 5, 0, 18000},    {10, 6, 500, 22000}, {11, 6, 20, 22000},
    };
    for (const Case& c : cases) {
        const SpellRow& row = SpellTable[c.spell];
        SCOPED_TRACE(c.spell);
        EXPECT_EQ(row.cost, c.cost);
        EXPECT_EQ(row.duration, 128);
        EXPECT_EQ(row.armourPercent, c.armourPercent);
        EXPECT_EQ(row.price, c.price);
    }
    for (int spell = 0; spell < SpellCount; spell++)
        EXPECT_EQ(SpellTable[spell].number, spell);
}
