// Situation lines: the short lines said during play (a feat, a hurt, chatter, a defeat, a target
// move), each one talk block of the loaded talk file, picked from the rows of the stage and part.
#include <cstring>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum { RangesPerRow = 3, TabledKinds = 5 };

// A row of blocks as runs first..last; unused runs are empty (count 0).
struct BlockRun {
    uint8_t first, count;
};
struct SituationRowRuns {
    BlockRun runs[RangesPerRow];
};
// Kinds 1 to 5 of one stage and part.
struct SituationSet {
    SituationRowRuns kinds[TabledKinds];
};

// Blocks a to b.
static constexpr BlockRun Run(int a, int b)
{
    return {(uint8_t)a, (uint8_t)(b - a + 1)};
}

static const SituationSet Stage0Part1 = {{
    {{Run(3, 4), Run(36, 43)}},                 // feat
    {{Run(22, 28), Run(31, 35)}},               // hurt
    {{Run(17, 21), Run(29, 30), Run(44, 52)}},  // chatter
    {{Run(53, 62)}},                            // defeat
    {{Run(13, 15)}},                            // target move
}};
static const SituationSet Stage0Part2 = {{
    {{Run(12, 19)}}, {{Run(0, 11)}}, {{Run(20, 28), Run(56, 58)}}, {{Run(44, 55)}}, {},
}};
static const SituationSet Stage1Part1 = {{{{Run(36, 45)}}, {{Run(24, 35)}}, {{Run(13, 23)}}, {{Run(46, 59)}}, {}}};
static const SituationSet Stage2Part1 = {{
    {{Run(36, 45)}}, {{Run(24, 35)}}, {{Run(19, 23), Run(60, 65)}}, {{Run(46, 59)}}, {},
}};
static const SituationSet Stage3Part1 = {{
    {{Run(36, 45)}}, {{Run(24, 35)}}, {{Run(18, 23), Run(60, 65)}}, {{Run(46, 56)}}, {},
}};
static const SituationSet Stage4Part1 = {{
    {{Run(36, 45)}}, {{Run(24, 35)}}, {{Run(16, 23), Run(60, 63)}}, {{Run(46, 56)}}, {},
}};
// The second part of stages 1, 2 and 4; stage 3 has fewer defeat lines.
static const SituationSet BossPart = {{{{Run(12, 19)}}, {{Run(0, 11)}}, {{Run(20, 28)}}, {{Run(44, 58)}}, {}}};
static const SituationSet Stage3Part2 = {{{{Run(12, 19)}}, {{Run(0, 11)}}, {{Run(20, 28)}}, {{Run(44, 55)}}, {}}};
static const SituationSet Stage5Part1 = {};
static const SituationSet Stage5Part2 = {{{{Run(10, 18)}}, {{Run(0, 9)}}, {{Run(19, 27)}}, {{Run(44, 52)}}, {}}};
static const SituationSet Stage6 = {{{}, {{Run(0, 4)}}, {}, {{Run(5, 9)}}, {}}};
// Stage 2 in boss practice: only chatter.
static const SituationSet Stage2Practice = {{{}, {}, {{Run(5, 10)}}, {}, {}}};

static const SituationSet& SituationSetFor(int stage, int part)
{
    bool first = part == 1;
    switch (stage) {
    case 0: return first ? Stage0Part1 : Stage0Part2;
    case 1: return first ? Stage1Part1 : BossPart;
    case 2:
        if (ExtraMode == ExtraModeBossPractice) return Stage2Practice;
        return first ? Stage2Part1 : BossPart;
    case 3: return first ? Stage3Part1 : Stage3Part2;
    case 4: return first ? Stage4Part1 : BossPart;
    case 5: return first ? Stage5Part1 : Stage5Part2;
    default: return Stage6;
    }
}

void BuildSituationLineTable(int part)
{
    memset(OneShotLineFlags, 0, sizeof OneShotLineFlags);
    // The prologue has no lines of its own: the last stage's rows stay.
    if (StageNumber < 0 || StageNumber > 6) return;
    const SituationSet& set = SituationSetFor(StageNumber, part);
    memset(SituationLineTable, 0, sizeof SituationLineTable);
    memset(SituationLineCount, 0, sizeof SituationLineCount);
    for (int k = 0; k < TabledKinds; k++) {
        int kind = k + 1, count = 0;
        for (const BlockRun& run : set.kinds[k].runs)
            for (int i = 0; i < run.count && count < SituationRowLength; i++)
                SituationLineTable[kind][count++] = run.first + i;
        SituationLineCount[kind] = count;
    }
}

// One draw from the row, made also when the row is empty; -1 when there is nothing to say.
static int PickFromRow(int kind)
{
    int count = SituationLineCount[kind];
    int index = RandomInt(count - 1);
    if (count <= 0 || count > SituationRowLength || index < 0 || index >= count) return -1;
    return SituationLineTable[kind][index];
}

// The defeat line follows what defeated the player, as the continue prompt chooses it; a cause
// that picks from an empty row has nothing to say.
static int PickDefeatLine()
{
    int cause = Player.defeatCause;
    bool fromRow = cause == 0 || cause > 3 || (cause == 1 && StageNumber == 2);
    int block = ChooseDefeatLine(cause);
    if (fromRow && SituationLineCount[SituationDefeat] <= 0) return -1;
    return block;
}

// Which block the line would play, or -1 when the moment declines it.
static int ChooseSituationBlock(int kind, int block)
{
    bool bossFallen = EnemyRecords[0].state >= EnemyStateKnockback;
    bool quietStage5 = StageNumber == 5 && BOSS_BATTLETIME == 0;
    switch (kind) {
    case SituationGiven: return block;
    case SituationFeat:
    case SituationChatter:
    case SituationTargetMove:
        if ((ExtraMode == ExtraModeBossPractice && bossFallen) || StageNumber == 6) return -1;
        return quietStage5 ? -1 : PickFromRow(kind);
    case SituationHurt: return quietStage5 ? -1 : PickFromRow(kind);
    case SituationDefeat: return quietStage5 ? -1 : PickDefeatLine();
    default: return -1;
    }
}

void StartSituationLine(int kind, int block)
{
    // Only a given line and a defeat line replace a running talk.
    if (ScenarioPart != 0 && kind != SituationGiven && kind != SituationDefeat) return;
    if (ExtraMode >= ExtraModeScoreAttack) return;
    if (ExtraMode == ExtraModeBossPractice && kind != SituationGiven && kind != SituationChatter) return;
    // Decided before anything of the interpreter changes, so a declined line leaves it as it was.
    int chosen = ChooseSituationBlock(kind, block);
    if (chosen < 0 || chosen >= ACT_TEXT_COUNT) return;
    StartTalkLine(chosen);
}
