/*
 * Pins down SpriteSheetList, the table of sprite sheet rows. The tests cover the name of every row
 * in index order, the Sheet_ index constants, all columns of sample rows, and the archive number
 * and load mask of every row. They also check the -1 terminator that the loader scans for, unique
 * bounded names, stated picture layouts and grid sizes. The archive and mask tests state their
 * expectations as runs of row names, which SheetIndexOf and MarkRun turn into indices. Each of
 * those tests starts from a default for every row, and the runs overwrite that default.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "core/sprite_sheets.h"

namespace {

// The search is linear and skips rows with a null name. It returns -1 when no row matches.
int SheetIndexOf(const char* name)
{
    for (int k = 0; k < SpriteSheetRowCount; k++)
        if (SpriteSheetList[k].name != nullptr && std::strcmp(SpriteSheetList[k].name, name) == 0)
            return k;
    return -1;
}

// A run of consecutive rows, from `first` to `last` by name (a single row when last is null).
struct NamedRun {
    const char* first;
    const char* last;
};

// Fills expected[] with `value` over every row of the run; fails when a name is missing or the run is reversed.
void MarkRun(int* expected, const NamedRun& run, int value)
{
    int from = SheetIndexOf(run.first);
    // When last is null, to equals from, so the run marks one row.
    int to = run.last != nullptr ? SheetIndexOf(run.last) : from;
    // An ASSERT inside this void helper returns only from MarkRun. The calling test keeps going
    // with that run left unmarked.
    ASSERT_GE(from, 0) << run.first;
    ASSERT_GE(to, from) << run.first << " .. " << (run.last != nullptr ? run.last : "");
    // A row covered by two runs keeps the value of the later case, so the order of the cases
    // matters.
    for (int k = from; k <= to; k++)
        expected[k] = value;
}

}  // namespace

TEST(SpriteSheetListTest, RowsAreNamedInIndexOrder)
{
    // A run is a starting index plus a name format filled with every number from `from` to `to`.
    struct Run {
        int firstIndex;
        const char* format;
        int from, to;
    } runs[] = {
        {0, "p_ef_%02d", 0, 75},       {76, "e_ef_%02d", 0, 110},      {187, "ufo", 0, 0},
        {188, "velta_ken", 0, 0},      {189, "emo%02d", 1, 8},         {197, "spbg_%02d", 0, 7},
        {205, "spef_%02d", 0, 4},      {210, "spn", 0, 0},             {211, "spnp", 0, 0},
        {212, "t_ef_%02d", 0, 18},     {231, "t_ef_99", 0, 0},         {232, "font_%02d", 1, 41},
        {273, "c_logo", 0, 0},         {274, "c_logo2", 0, 0},         {275, "tit%02d", 0, 1},
        {277, "status%02d", 0, 15},    {293, "tuto_%02d", 0, 4},       {298, "rank_%02d", 0, 1},
        {300, "face_00", 0, 0},        {301, "load", 0, 0},            {302, "style%02d", 0, 2},
        {305, "fade%02d", 0, 6},       {312, "wheather_%02d", 0, 1},   {314, "t_window%02d", 0, 2},
        {317, "tenkei%02d", 0, 6},     {324, "trap%02d", 0, 6},        {331, "bossev%02d", 0, 7},
        {339, "bossgauge%02d", 0, 2},  {342, "bossface0a", 0, 0},      {343, "bossface00", 0, 0},
        {344, "bossname0a", 0, 0},     {345, "bossname00", 0, 0},      {346, "bosshuta0a", 0, 0},
        {347, "bosshuta00", 0, 0},     {348, "r_window%02d", 0, 6},    {355, "fill", 0, 0},
        {356, "edcg%02d", 0, 1},       {358, "edf%02d", 0, 26},        {385, "opcg%02d", 0, 1},
        {387, "opf%02d", 0, 11},       {399, "staff%02d", 0, 13},
    };
    int next = 0;
    for (const Run& run : runs) {
        // The run must start where the previous one ended, so there is no gap and no overlap. For
        // example, p_ef_%02d over 0..75 fills 76 rows, so e_ef starts at 76. Then e_ef over 0..110
        // fills 111 rows, so ufo sits at 76+111=187.
        ASSERT_EQ(run.firstIndex, next) << run.format;
        for (int n = run.from; n <= run.to; n++, next++) {
            char name[32];
            // %02d pads only to two digits, so 110 prints as e_ef_110. Formats without a
            // conversion, such as "ufo", ignore n and have from equal to to, giving one row.
            std::snprintf(name, sizeof name, run.format, n);
            ASSERT_NE(SpriteSheetList[next].name, nullptr) << next;
            EXPECT_STREQ(SpriteSheetList[next].name, name) << "row " << next;
        }
    }
    // This fails if the table holds rows after the last listed run.
    EXPECT_EQ(next, SpriteSheetRowCount);
}

TEST(SpriteSheetListTest, IndexNamesPointAtTheirRows)
{
    struct Case {
        int index;
        const char* name;
    } cases[] = {
        {Sheet_p_ef_00, "p_ef_00"},       {Sheet_p_ef_75, "p_ef_75"},     {Sheet_e_ef_00, "e_ef_00"},
        {Sheet_e_ef_110, "e_ef_110"},     {Sheet_ufo, "ufo"},             {Sheet_emo01, "emo01"},
        {Sheet_spbg_07, "spbg_07"},       {Sheet_spnp, "spnp"},           {Sheet_t_ef_99, "t_ef_99"},
        {Sheet_font_41, "font_41"},       {Sheet_tit01, "tit01"},         {Sheet_status15, "status15"},
        {Sheet_load, "load"},             {Sheet_wheather_01, "wheather_01"}, {Sheet_bossgauge02, "bossgauge02"},
        {Sheet_bosshuta00, "bosshuta00"}, {Sheet_fill, "fill"},           {Sheet_edf26, "edf26"},
        {Sheet_opf11, "opf11"},           {Sheet_staff13, "staff13"},
    };
    for (const Case& c : cases) {
        // The range checks keep a constant pointing outside the table from being used as an index.
        ASSERT_GE(c.index, 0);
        ASSERT_LT(c.index, SpriteSheetRowCount);
        EXPECT_STREQ(SpriteSheetList[c.index].name, c.name) << c.index;
    }
}

TEST(SpriteSheetListTest, TellingRowsHoldEveryColumn)
{
    struct Case {
        int index;
        const char* name;
        // The sample rows include grids with several columns, wide masks and nonzero archives, so
        // each field is checked somewhere.
        int cells, columns, rows, width, height, mask, archive;
    } cases[] = {
        {0, "p_ef_00", 2, 1, 2, 256, 256, 0x2, 0},           {31, "p_ef_31", 24, 1, 24, 128, 80, 0x2, 0},
        {42, "p_ef_42", 32, 4, 8, 98, 16, 0x2, 1},           {95, "e_ef_19", 25, 5, 5, 96, 125, 0x1e00, 0},
        {188, "velta_ken", 1, 1, 1, 64, 64, 0x4000, 1},      {210, "spn", 8, 1, 8, 256, 24, 0x2, 0},
        {228, "t_ef_16", 41, 1, 41, 192, 26, 0x1, 4},        {264, "font_33", 48, 1, 48, 533, 26, 0xffff, 4},
        {275, "tit00", 1, 1, 1, 780, 200, 0x9, 0},           {306, "fade01", 1, 1, 1, 800, 450, 0xffff, 0},
        {343, "bossface00", 1, 1, 1, 500, 550, 0x2, 0},
    };
    for (const Case& c : cases) {
        const SpriteSheetRow& row = SpriteSheetList[c.index];
        EXPECT_STREQ(row.name, c.name);
        EXPECT_EQ(row.cellCount, c.cells) << c.name;
        EXPECT_EQ(row.columns, c.columns) << c.name;
        EXPECT_EQ(row.rows, c.rows) << c.name;
        EXPECT_EQ(row.cellWidth, c.width) << c.name;
        EXPECT_EQ(row.cellHeight, c.height) << c.name;
        EXPECT_EQ(row.loadMask, c.mask) << c.name;
        EXPECT_EQ(row.archive, c.archive) << c.name;
    }
}

// The loader counts rows up to the -1 terminator and stops early at a row of 0 cells.
TEST(SpriteSheetListTest, TerminatorFollowsTheLastRow)
{
    int end = 0;
    // The scan stops at the first row whose cellCount is 0 or below, or at the capacity.
    while (end < SpriteSheetListCapacity && SpriteSheetList[end].cellCount > 0)
        end++;
    // Reaching the row count means no zero-cell row appears before the end.
    ASSERT_EQ(end, SpriteSheetRowCount);
    EXPECT_EQ(SpriteSheetList[end].cellCount, -1);
}

TEST(SpriteSheetListTest, ArchiveNumbersFollowTheFolderLists)
{
    struct Case {
        int archive;
        NamedRun run;
    } cases[] = {
        {1, {"p_ef_42", nullptr}},   {1, {"velta_ken", nullptr}}, {1, {"t_ef_10", nullptr}},
        {1, {"edf23", "edf26"}},     {1, {"opcg00", "opcg01"}},   {1, {"opf00", "opf11"}},
        {2, {"p_ef_58", nullptr}},   {2, {"e_ef_110", nullptr}},  {2, {"font_05", nullptr}},
        {2, {"font_27", "font_29"}}, {3, {"p_ef_59", "p_ef_62"}}, {4, {"t_ef_05", nullptr}},
        {4, {"t_ef_08", nullptr}},   {4, {"t_ef_11", "t_ef_18"}}, {4, {"font_30", "font_41"}},
        {4, {"fade04", "fade06"}},
    };
    // Zero-initialised, so any row named in no case is expected to have archive 0.
    int expected[SpriteSheetRowCount] = {};
    for (const Case& c : cases)
        MarkRun(expected, c.run, c.archive);
    for (int k = 0; k < SpriteSheetRowCount; k++)
        EXPECT_EQ(SpriteSheetList[k].archive, expected[k]) << SpriteSheetList[k].name;
}

TEST(SpriteSheetListTest, LoadMasksFollowTheExceptionLists)
{
    struct Case {
        int mask;
        NamedRun run;
    } cases[] = {
        {0x1, {"t_ef_00", nullptr}},     {0x1, {"t_ef_01", nullptr}},     {0x1, {"t_ef_03", nullptr}},
        {0x1, {"t_ef_05", nullptr}},     {0x1, {"t_ef_11", "t_ef_18"}},   {0x1, {"t_ef_99", nullptr}},
        {0x1, {"font_40", nullptr}},     {0x1, {"font_41", nullptr}},     {0x1, {"c_logo", nullptr}},
        {0x1, {"c_logo2", nullptr}},     {0x4, {"font_07", nullptr}},     {0x4, {"edcg00", nullptr}},
        {0x4, {"edcg01", nullptr}},      {0x4, {"edf00", "edf26"}},       {0x4, {"staff00", "staff13"}},
        {0x8, {"opcg00", nullptr}},      {0x8, {"opcg01", nullptr}},      {0x8, {"opf00", "opf11"}},
        {0x9, {"tit00", nullptr}},       {0x801, {"t_ef_02", nullptr}},   {0xffff, {"t_ef_04", nullptr}},
        {0xffff, {"t_ef_06", "t_ef_10"}}, {0xffff, {"font_02", "font_05"}}, {0xffff, {"font_09", "font_11"}},
        {0xffff, {"font_22", nullptr}},  {0xffff, {"font_23", nullptr}},  {0xffff, {"font_25", nullptr}},
        {0xffff, {"font_27", "font_29"}}, {0xffff, {"font_33", nullptr}}, {0xffff, {"load", nullptr}},
        {0xffff, {"fade00", "fade06"}},  {0xffff, {"r_window00", nullptr}}, {0xffff, {"r_window04", "r_window06"}},
        {0x5010, {"p_ef_63", nullptr}},  {0x5020, {"p_ef_69", "p_ef_71"}}, {0x6000, {"p_ef_72", nullptr}},
        {0x20, {"p_ef_67", "p_ef_68"}},  {0x40, {"p_ef_64", "p_ef_66"}},  {0x100, {"e_ef_04", "e_ef_05"}},
        {0x100, {"e_ef_10", "e_ef_12"}}, {0x100, {"e_ef_14", nullptr}},   {0x100, {"e_ef_38", nullptr}},
        {0x100, {"spbg_01", nullptr}},   {0x100, {"trap00", "trap04"}},   {0x200, {"e_ef_16", nullptr}},
        {0x200, {"e_ef_20", "e_ef_23"}}, {0x200, {"e_ef_29", "e_ef_31"}}, {0x200, {"e_ef_33", "e_ef_34"}},
        {0x400, {"e_ef_41", "e_ef_44"}}, {0x400, {"e_ef_51", nullptr}},   {0x400, {"e_ef_53", "e_ef_58"}},
        {0x400, {"e_ef_93", nullptr}},   {0x400, {"ufo", nullptr}},       {0x400, {"spbg_03", "spbg_04"}},
        {0x800, {"e_ef_62", "e_ef_68"}}, {0x800, {"spbg_05", "spbg_06"}}, {0x1000, {"e_ef_78", "e_ef_92"}},
        {0x1000, {"e_ef_94", "e_ef_97"}}, {0x1000, {"spbg_07", nullptr}}, {0x2000, {"e_ef_98", "e_ef_108"}},
        {0x2000, {"e_ef_110", nullptr}}, {0x4000, {"velta_ken", nullptr}}, {0x408, {"e_ef_109", nullptr}},
        {0x600, {"e_ef_27", "e_ef_28"}}, {0x600, {"trap06", nullptr}},    {0xa00, {"e_ef_26", nullptr}},
        {0xa00, {"e_ef_32", nullptr}},   {0x1200, {"e_ef_24", nullptr}},  {0x1200, {"spbg_02", nullptr}},
        {0x1400, {"e_ef_45", nullptr}},  {0x1400, {"e_ef_48", nullptr}},  {0x1400, {"e_ef_73", nullptr}},
        {0x1400, {"trap05", nullptr}},   {0x1800, {"e_ef_74", nullptr}},  {0x1800, {"e_ef_77", nullptr}},
        {0x1c00, {"e_ef_71", "e_ef_72"}}, {0x1e00, {"e_ef_19", nullptr}},
        // The records screens and the gallery draw these stage pictures too.
        {0x3, {"r_window01", nullptr}},  {0x3, {"font_01", nullptr}},     {0x3, {"font_24", nullptr}},
    };
    // Every row starts at SheetStage. Only rows named in the cases below are expected to differ.
    int expected[SpriteSheetRowCount];
    for (int& mask : expected)
        mask = SheetStage;
    for (const Case& c : cases)
        MarkRun(expected, c.run, c.mask);
    for (int k = 0; k < SpriteSheetRowCount; k++)
        EXPECT_EQ(SpriteSheetList[k].loadMask, expected[k]) << SpriteSheetList[k].name;
}

// A sheet name becomes part of a file name and is compared by the loader's special cases.
TEST(SpriteSheetListTest, NamesAreUniqueAndShort)
{
    // The set catches duplicates: insert's second member is false when the name is already
    // present.
    std::set<std::string> seen;
    for (int k = 0; k < SpriteSheetRowCount; k++) {
        const char* name = SpriteSheetList[k].name;
        ASSERT_NE(name, nullptr) << k;
        EXPECT_GT(std::strlen(name), 0u) << k;
        // The length may equal SheetNameCapacity but not exceed it.
        EXPECT_LE(std::strlen(name), size_t(SheetNameCapacity)) << name;
        EXPECT_TRUE(seen.insert(name).second) << name << " appears twice";
    }
}

// Pictures whose cut the menus, the opening and the message window state outright.
TEST(SpriteSheetListTest, StatedPictureLayoutsAreKept)
{
    struct Case {
        const char* name;
        int cells, width, height;
    } cases[] = {
        {"p_ef_30", 11, 0, 0},        {"p_ef_08", 4, 0, 0},         {"e_ef_63", 3, 0, 0},
        {"e_ef_15", 16, 0, 0},        {"tuto_00", 1, 800, 56},      {"tuto_02", 1, 90, 26},
        {"tuto_03", 33, 340, 24},     {"t_window00", 16, 16, 16},   {"t_window01", 2, 20, 32},
        {"t_window02", 1, 800, 450},  {"face_00", 10, 150, 160},    {"opcg00", 1, 800, 450},
        {"opcg01", 1, 800, 450},      {"opf00", 1, 512, 96},        {"opf11", 1, 512, 96},
        {"fade02", 1, 800, 450},      {"bossgauge00", 1, 296, 45},
    };
    for (const Case& c : cases) {
        int k = SheetIndexOf(c.name);
        ASSERT_GE(k, 0) << c.name;
        EXPECT_EQ(SpriteSheetList[k].cellCount, c.cells) << c.name;
        // A width of 0 in a case means only the cell count is stated for that picture.
        if (c.width != 0) {
            EXPECT_EQ(SpriteSheetList[k].cellWidth, c.width) << c.name;
            EXPECT_EQ(SpriteSheetList[k].cellHeight, c.height) << c.name;
        }
    }
}

// The sample pictures are drawn at the sheet's full size; a slip in a grid would make one absurdly large.
TEST(SpriteSheetListTest, WholePicturesStayTextureSized)
{
    for (int k = 0; k < SpriteSheetRowCount; k++) {
        const SpriteSheetRow& row = SpriteSheetList[k];
        // The whole sheet is columns times cell size across, and the same for rows down. Both must
        // stay within 4096.
        EXPECT_LE(row.columns * row.cellWidth, 4096) << row.name;
        EXPECT_LE(row.rows * row.cellHeight, 4096) << row.name;
        // The unused cells must be fewer than the larger grid side. Take a 4-by-8 grid holding 24
        // cells: it leaves 8 unused, which is not below 8, so the test fails. A full grid, such as
        // font_33 with 48 cells in 1 by 48, leaves 0 unused.
        EXPECT_LT(row.columns * row.rows - row.cellCount, row.columns > row.rows ? row.columns : row.rows)
            << row.name << ": a whole row or column of the grid is unused";
    }
}
