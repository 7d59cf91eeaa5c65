// The phase rows of every boss. Each writer rewrites the whole table: the boss's rows, the end
// row, then zero rows, so nothing of the previous stage's boss is left to read.
#include <cstring>
#include "bosses/bosses.h"

// Columns: title cell, kind, life, armour, bars taken, time limit (ticks), time bonus.
static const BossPhaseRow MipRows[] = {
    {0, PhaseKindPlain, 6000, 1500, 1, 0, 0},             // group 5: the opening exchange
    {0, PhaseKindTimed, 6400, 1800, 1, 3600, 7000},       // group 4
    {0, PhaseKindPlain, 6400, 1500, 2, 0, 0},             // group 3
    {1, PhaseKindTimed, 6400, 1800, 1, 3600, 7000},       // group 2: the beam
    {2, PhaseKindTimed, 3800, 9500, 2, 4500, 7000},       // group 1: the chase
    {3, PhaseKindLastTimed, 5000, 9500, 2, 3300, 10000},  // group 1 after perfect phases: the circling
};

static const BossPhaseRow RaxRows[] = {
    {0, PhaseKindPlain, 6800, 1500, 1, 0, 0},             // group 5
    {0, PhaseKindTimed, 6800, 1800, 1, 3600, 8000},       // group 4
    {0, PhaseKindPlain, 7500, 2500, 2, 0, 0},             // group 3
    {1, PhaseKindTimed, 7300, 3600, 1, 3600, 8000},       // group 2
    {2, PhaseKindTimed, 4800, 9500, 2, 4200, 8000},       // group 1
    {3, PhaseKindLastTimed, 5200, 9500, 2, 3300, 12000},  // group 1 after perfect phases
};

static const BossPhaseRow GolRows[] = {
    {0, PhaseKindPlain, 8500, 2100, 1, 0, 0},             // group 5
    {0, PhaseKindTimed, 8700, 2500, 1, 3600, 9000},       // group 4
    {0, PhaseKindPlain, 9000, 2400, 2, 0, 0},             // group 3
    {1, PhaseKindTimed, 8200, 1200, 1, 4500, 9000},       // group 2
    {2, PhaseKindTimed, 6000, 9500, 2, 4200, 9000},       // group 1
    {3, PhaseKindLastTimed, 7000, 9500, 4, 3300, 13000},  // group 1 after perfect phases
};

static const BossPhaseRow BepRows[] = {
    {0, PhaseKindPlain, 11000, 4000, 1, 0, 0},            // group 5
    {0, PhaseKindTimed, 9500, 4800, 1, 4800, 10000},      // group 4
    {1, PhaseKindTimed, 10000, 5000, 1, 5000, 10000},     // group 3
    {0, PhaseKindPlain, 11500, 4200, 2, 0, 0},            // group 2, after the lake pause
    {2, PhaseKindTimed, 9000, 7000, 2, 6000, 10000},      // group 1
    {3, PhaseKindLastTimed, 6500, 9500, 1, 4000, 15000},  // group 1 after perfect phases
};

static const BossPhaseRow KavRows[] = {
    {0, PhaseKindTimed, 10000, 3000, 1, 5600, 11000},     // group 4: the serpent
    {0, PhaseKindPlain, 8500, 3500, 2, 0, 0},             // group 3
    {1, PhaseKindTimed, 12000, 8000, 1, 6000, 11000},     // group 2: the limbs
    {2, PhaseKindTimed, 9000, 9500, 2, 6400, 11000},      // group 1: the guns
    {3, PhaseKindLastTimed, 10000, 9500, 2, 4800, 16000}, // group 1 after perfect phases
};

static const BossPhaseRow ZorRows[] = {
    {0, PhaseKindTimed, 12000, 4000, 1, 5200, 12000},     // group 4
    {1, PhaseKindTimed, 12000, 4500, 1, 5200, 12000},     // group 3
    {2, PhaseKindTimed, 12000, 5000, 2, 6000, 12000},     // group 2
    {3, PhaseKindTimed, 11000, 9500, 2, 7200, 12000},     // group 1
    {4, PhaseKindLastTimed, 10000, 9500, 4, 5600, 30000}, // entered by no path
};

static const BossPhaseRow FinalRows[] = {
    {0, PhaseKindTimed, 10000, 9500, 1, 9000, 30000},     // group 2
    {1, PhaseKindTimed, 10000, 9500, 1, 9000, 50000},     // group 1
};

template <int N>
static void WritePhaseTable(const BossPhaseRow (&rows)[N])
{
    static_assert(N < BossPhaseRowCount, "the end row must fit");
    memset(BossPhaseTable, 0, sizeof BossPhaseTable);
    memcpy(BossPhaseTable, rows, sizeof rows);
    BossPhaseTable[N].titleImage = BossPhaseEndRow;
}

void BossMipPhaseTable()
{
    WritePhaseTable(MipRows);
}

void BossRaxPhaseTable()
{
    WritePhaseTable(RaxRows);
}

void BossGolPhaseTable()
{
    WritePhaseTable(GolRows);
}

void BossBepPhaseTable()
{
    WritePhaseTable(BepRows);
}

void BossKavPhaseTable()
{
    WritePhaseTable(KavRows);
}

void BossZorPhaseTable()
{
    WritePhaseTable(ZorRows);
}

// Both forms of the stage-6 boss read this table; the first form has no phases of its own.
void BossFinalPhaseTable()
{
    WritePhaseTable(FinalRows);
}
