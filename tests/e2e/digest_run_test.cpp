// The same game in every run and every build: each scripted run plays from a fresh copy of the
// sample data and keeps the digest of every frame in the build folder, where scripts/compare-digests
// holds a second run of the Release build and the sanitizer build's run against them.
#include <gtest/gtest.h>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>
#include "tests/e2e/digest_runs.h"
#include "tools/scenerunner/boss_rows.h"
#include "support/wall_clock.h"

// The boss runs start in the boss area as the stage select does, stage 6 in its area 6, with the
// scene runner's boss pad scripts; the boss's rows before the chosen one are ended as soon as they
// can be (the scene runner's --boss-row), so a run goes through the phase changes and the pauses
// between rows into the later rows' attacks, and some through the boss's defeat.
static const DigestRun DigestRuns[] = {
    {"opening-title-options", -1, 0, "scripts/title_walk.txt", 2400, 0},  // opening, title, options, key configuration
    {"prologue", 9, 0, "scripts/prologue.txt", 1800, 0},                  // the prologue's pages into stage 0
    {"stage0-fairies", 0, 6, "fairies.pad", 2800, 0},                     // the fairies attack and look back
    {"stage1-fuzzballs", 1, 1, "fuzzballs_attack.pad", 1300, 0},          // fuzzballs drift, spray and burst
    {"stage2-ufos", 2, 7, "ufos.pad", 3000, 0},                           // the four saucers bomb and hunt
    {"stage3-oni", 3, 1, "oni.pad", 1000, 0},                             // the oni notices and strikes
    {"stage5-walk-out", 5, 0, "scripts/walk_out.txt", 1000, 0},           // a talk, then event 91's exit walk
    {"boss0-mip", 0, 4, "boss_mip.pad", 2800, BossRowLast},               // the widened arena, the last row's loops
    {"boss1-rax", 1, 4, "boss_rax.pad", 2600, BossRowLast},               // the last row's spell shots
    {"boss2-gol", 2, 6, "boss_gol.pad", 3000, BossRowLast},               // row 2's zone-driven pattern choice
    {"boss3-bep", 3, 6, "boss_bep.pad", 3000, BossRowLast},               // event 29's pause between rows, the last row
    {"boss4-kav", 4, 6, "boss_kav.pad", 3000, 4},                         // the chain, the formation, the defeat
    {"boss5-zor", 5, 6, "boss_zor.pad", 2700, 3},                         // event 85's pauses, row 3's shots
    {"boss6-final", 6, 6, "boss_final.pad", 2400, 1},                     // talk, intro, the storm row's music
};

// Each run from a fresh start, clean under the sanitizers, its digests kept for the comparison;
// each in a test of its own, so that make e2e plays them side by side.
void PrintTo(const DigestRun& run, std::ostream* out)
{
    *out << run.name;
}

class DigestRunTest : public testing::TestWithParam<DigestRun> {};

TEST_P(DigestRunTest, PlaysThroughAndKeepsItsDigests)
{
    const DigestRun& run = GetParam();
    double start = WallMicroseconds();
    std::vector<StateDigest> digests;
    EXPECT_TRUE(PlayDigestRun(run, &digests)) << run.name;
    EXPECT_EQ((int)digests.size(), run.frames) << run.name;
    EXPECT_TRUE(WriteDigestFile(run.name, digests)) << run.name;
    printf("digest run %s: %d frames in %.1f s\n", run.name, (int)digests.size(),
           (WallMicroseconds() - start) / 1e6);
}

static std::string DigestRunName(const testing::TestParamInfo<DigestRun>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Runs, DigestRunTest, testing::ValuesIn(DigestRuns), DigestRunName);
