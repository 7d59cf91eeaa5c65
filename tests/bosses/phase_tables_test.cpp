// The seven phase tables, row by row, and what each writer leaves of the table before it.
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"

namespace {

// Compares the seven fields one by one and tags every failure with the boss and row index, so a
// single bad row inside the loop points to its case.
void ExpectRow(const BossPhaseRow& got, const BossPhaseRow& want, const char* boss, int row)
{
    EXPECT_EQ(got.titleImage, want.titleImage) << boss << " row " << row;
    EXPECT_EQ(got.kind, want.kind) << boss << " row " << row;
    EXPECT_EQ(got.life, want.life) << boss << " row " << row;
    EXPECT_EQ(got.armour, want.armour) << boss << " row " << row;
    EXPECT_EQ(got.barCost, want.barCost) << boss << " row " << row;
    EXPECT_EQ(got.timeLimit, want.timeLimit) << boss << " row " << row;
    EXPECT_EQ(got.bonus, want.bonus) << boss << " row " << row;
}

// Pairs a writer with the rows it must leave. The writer takes no arguments and fills the shared
// BossPhaseTable.
struct PhaseTableCase {
    const char* boss;
    void (*write)();
    std::vector<BossPhaseRow> rows;   // the boss's rows; the end row and zero rows follow
};

// Each row's values are in BossPhaseRow's field order, which ExpectRow compares as titleImage,
// kind, life, armour, barCost, timeLimit, bonus. In every table here, a row whose kind is 0 has a
// time limit and bonus of 0.
const PhaseTableCase Cases[] = {
    {"mip", BossMipPhaseTable,
     {{0, 0, 6000, 1500, 1, 0, 0}, {0, 1, 6400, 1800, 1, 3600, 7000}, {0, 0, 6400, 1500, 2, 0, 0},
      {1, 1, 6400, 1800, 1, 3600, 7000}, {2, 1, 3800, 9500, 2, 4500, 7000}, {3, 2, 5000, 9500, 2, 3300, 10000}}},
    {"rax", BossRaxPhaseTable,
     {{0, 0, 6800, 1500, 1, 0, 0}, {0, 1, 6800, 1800, 1, 3600, 8000}, {0, 0, 7500, 2500, 2, 0, 0},
      {1, 1, 7300, 3600, 1, 3600, 8000}, {2, 1, 4800, 9500, 2, 4200, 8000}, {3, 2, 5200, 9500, 2, 3300, 12000}}},
    {"gol", BossGolPhaseTable,
     {{0, 0, 8500, 2100, 1, 0, 0}, {0, 1, 8700, 2500, 1, 3600, 9000}, {0, 0, 9000, 2400, 2, 0, 0},
      {1, 1, 8200, 1200, 1, 4500, 9000}, {2, 1, 6000, 9500, 2, 4200, 9000}, {3, 2, 7000, 9500, 4, 3300, 13000}}},
    {"bep", BossBepPhaseTable,
     {{0, 0, 11000, 4000, 1, 0, 0}, {0, 1, 9500, 4800, 1, 4800, 10000}, {1, 1, 10000, 5000, 1, 5000, 10000},
      {0, 0, 11500, 4200, 2, 0, 0}, {2, 1, 9000, 7000, 2, 6000, 10000}, {3, 2, 6500, 9500, 1, 4000, 15000}}},
    {"kav", BossKavPhaseTable,
     {{0, 1, 10000, 3000, 1, 5600, 11000}, {0, 0, 8500, 3500, 2, 0, 0}, {1, 1, 12000, 8000, 1, 6000, 11000},
      {2, 1, 9000, 9500, 2, 6400, 11000}, {3, 2, 10000, 9500, 2, 4800, 16000}}},
    {"zor", BossZorPhaseTable,
     {{0, 1, 12000, 4000, 1, 5200, 12000}, {1, 1, 12000, 4500, 1, 5200, 12000}, {2, 1, 12000, 5000, 2, 6000, 12000},
      {3, 1, 11000, 9500, 2, 7200, 12000}, {4, 2, 10000, 9500, 4, 5600, 30000}}},
    {"final", BossFinalPhaseTable, {{0, 1, 10000, 9500, 1, 9000, 30000}, {1, 1, 10000, 9500, 1, 9000, 50000}}},
};

// Every writer over a table full of another boss's leftovers: its rows, the end row, then zeros.
TEST(BossPhaseTables, EachWriterLeavesItsRowsTheEndRowAndZeros)
{
    for (const PhaseTableCase& c : Cases) {
        // Filling every byte with 0x5a makes any field the writer skips show up as a leftover,
        // where a zero table would let it pass.
        memset(BossPhaseTable, 0x5a, sizeof BossPhaseTable);
        c.write();
        int n = (int)c.rows.size();
        for (int r = 0; r < n; r++) ExpectRow(BossPhaseTable[r], c.rows[r], c.boss, r);
        // The row just after the boss's rows must be the end row, with every other field 0.
        ExpectRow(BossPhaseTable[n], {BossPhaseEndRow, 0, 0, 0, 0, 0, 0}, c.boss, n);
        // Rows past the end row, up to BossPhaseRowCount, must equal a value-initialised row, that
        // is all zeros.
        for (int r = n + 1; r < BossPhaseRowCount; r++) ExpectRow(BossPhaseTable[r], {}, c.boss, r);
    }
}

// The stage-0 table has six rows, the stage-4 one five: the sixth row must not survive.
TEST(BossPhaseTables, AShorterTableLeavesNoRowOfTheLongerOne)
{
    // Mip writes six rows and kav five. Index 5 is mip's last row, and after kav's writer it must
    // hold kav's end row with life 0.
    BossMipPhaseTable();
    BossKavPhaseTable();
    EXPECT_EQ(BossPhaseTable[5].titleImage, BossPhaseEndRow);
    EXPECT_EQ(BossPhaseTable[5].life, 0);
    // Row 6 held mip's end row; kav's writer must have zeroed it.
    ExpectRow(BossPhaseTable[6], {}, "kav after mip", 6);
}

}  // namespace
