/*
 * Tests for the two extra result screens, score attack and boss rush. They check which collection
 * entries each screen unlocks from the run figures in ExtraRunRecord and ExtraRunStats and the
 * stored ExtraModes record, at each threshold's boundary and in queue order. They also check that
 * the rush's clears count rises only for a full run, and that decide, the notices and the closing
 * lead back to the extra menu after a save. Finally they check that the notice header hides the
 * figures under it. Each case resets the run with FreshRun, sets its own figures, enters the scene
 * and reads the queue after the first frame.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <vector>
#include "player/player.h"
#include "stage/stage.h"
#include "tests/frontend/extra_scene_fixture.h"

namespace {
struct ExtraResultsTest : ExtraSceneTest {
    // A result screen entered as the stage code enters it, its first frame run.
    void EnterResult(int scene)
    {
        // The result scene is set directly rather than through EnterScene, with G_TIME at 1. The
        // unlock checks have run by the end of the single frame that follows.
        SceneNumber = scene;
        LoadSharedResources(ResourcesMenus);
        G_TIME = 1;
        RunFrames(1);
    }
    // Only nonzero ids are kept, in slot order, so the result is the order the notices will be
    // shown in.
    static std::vector<int> Queued()
    {
        std::vector<int> ids;
        for (uint8_t id : NewUnlockQueue)
            if (id) ids.push_back(id);
        return ids;
    }
    // A second completed rush, slow, hurt, with many b-move hits and a skill hit: none of the
    // entries a fresh run figure meets.
    static void MissTheEasyEntries()
    {
        ExtraModes.rushClears[0] = 1;
        ExtraRunRecord.rushDamage[0] = 9999;
        ExtraRunRecord.rushTime[0] = 99999;
        // Together these two push entries 38 and 39 out of reach as well; with nothing else set,
        // the case using only this helper expects an empty queue.
        ExtraRunStats.PARAM2 = 101;
        ExtraRunStats.skillHit = 1;
    }
    // Fresh run figures as a mode start leaves them.
    void FreshRun()
    {
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
        // The value 255 marks an unused spell or dash-cancel slot. The two-move case keeps a 255
        // in its third slot and unlocks nothing, so 255 is not counted as a move.
        ExtraRunStats.lastSpell = 255;
        memset(ExtraRunStats.dashCancelMoves, 255, 3);
        memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
        // The collection flags are cleared so every entry can unlock again in each case.
        memset(ExtraModes.collectionFlags, 0, sizeof ExtraModes.collectionFlags);
        NoticeIndex = NoticeTimer = 0;
    }
};
}   // namespace

TEST_F(ExtraResultsTest, ScoreAttackEntriesAtTheirBoundaries)
{
    struct Case {
        const char* name;
        void (*run)();
        // The expected queue, in order. A score of 10000 gives entry 10 and 9999 none; 20000 with
        // a full gauge gives 11 as well, and 30000 adds 12. A gauge of 499 gives entry 22 but 500
        // does not. A score of 0x80000000 still counts as large, so scores compare unsigned, while
        // a damage sum of -5 unlocks nothing, so that sum compares signed.
        std::vector<int> unlocked;
    } cases[] = {
        {"the first score attack", [] { ExtraModes.scoreAttackPlays = 1; }, {9}},
        {"score 9999", [] { ExtraRunRecord.scoreAttackScore = 9999; }, {}},
        {"score 10000", [] { ExtraRunRecord.scoreAttackScore = 10000; }, {10}},
        {"score 30000, gauge full", [] { ExtraRunRecord.scoreAttackScore = 30000; SkillGauge = 4500; }, {10, 11, 12}},
        {"score 15000, gauge below 500", [] { ExtraRunRecord.scoreAttackScore = 15000; SkillGauge = 499; }, {10, 22}},
        {"gauge 500", [] { ExtraRunRecord.scoreAttackScore = 15000; SkillGauge = 500; }, {10}},
        {"a score above 2^31 compares unsigned", [] { ExtraRunRecord.scoreAttackScore = 0x80000000u; SkillGauge = 4500; },
         {10, 11, 12}},
        {"hits 49", [] { ExtraRunRecord.scoreAttackHits = 49; }, {}},
        {"hits 50, 100, 200", [] { ExtraRunRecord.scoreAttackHits = 200; }, {13, 14, 15}},
        {"hits 100", [] { ExtraRunRecord.scoreAttackHits = 100; }, {13, 14}},
        {"18000 without spells", [] { ExtraRunStats.noSpellDamage = 18000; }, {16}},
        {"17999 without spells", [] { ExtraRunStats.noSpellDamage = 17999; }, {}},
        {"juggle 480 with 10000", [] { ExtraRunStats.longestJuggle = 480; ExtraRunStats.juggleDamage = 10000; }, {17}},
        {"juggle 479", [] { ExtraRunStats.longestJuggle = 479; ExtraRunStats.juggleDamage = 10000; }, {}},
        {"18000 on the ground", [] { ExtraRunStats.groundDamage = 18000; }, {18}},
        {"20000 plain", [] { ExtraRunStats.plainHitDamage = 20000; }, {19}},
        {"19999 plain", [] { ExtraRunStats.plainHitDamage = 19999; }, {}},
        {"five move groups", [] { memset(ExtraRunStats.moveGroupHits, 1, 5); }, {20}},
        {"four move groups", [] { memset(ExtraRunStats.moveGroupHits, 1, 4); }, {}},
        {"three chained dashes with 8000", [] { ExtraRunStats.chainDashTotal = 3; ExtraRunStats.chainDashDamage = 8000; }, {21}},
        {"two switches at 20000",
         [] { ExtraRunRecord.scoreAttackScore = 20000; ExtraRunStats.spellSwitches = 2; SkillGauge = 4500; }, {10, 11, 23}},
        {"three dash-cancel moves with 8000",
         [] { const uint8_t moves[3] = {3, 4, 5}; memcpy(ExtraRunStats.dashCancelMoves, moves, 3); ExtraRunStats.dashCancelDamage = 8000; },
         {24}},
        {"two dash-cancel moves",
         [] { const uint8_t moves[3] = {3, 4, 255}; memcpy(ExtraRunStats.dashCancelMoves, moves, 3); ExtraRunStats.dashCancelDamage = 9000; },
         {}},
        {"a negative damage sum is not a large one", [] { ExtraRunStats.noSpellDamage = -5; }, {}},
    };
    for (const Case& c : cases) {
        FreshRun();
        // The baseline makes this the second score attack, which keeps entry 9 (the first play)
        // out of the queue, and fills the gauge; each case then overrides what it tests.
        ExtraModes.scoreAttackPlays = 2;
        SkillGauge = 4500;
        c.run();
        EnterResult(SceneExtraResult);
        EXPECT_EQ(Queued(), c.unlocked) << c.name;
    }
}

TEST_F(ExtraResultsTest, RushEntriesAtTheirBoundariesAndInTheirOrder)
{
    struct Case {
        const char* name;
        uint8_t difficulty;
        void (*run)();
        // The expected queue, in order. A first normal completion adds 25 and 26, while a first
        // hard one adds 25 and 40. Damage of 1500 keeps 29 but loses 30, which 500 keeps, and 1501
        // loses both. A time of 36000 gives 35 but not 36, and 54000 gives neither.
        std::vector<int> unlocked;
    } cases[] = {
        {"first normal rush completed", 0, [] { ExtraModes.rushPlays[0] = 1; }, {25, 26, 29, 30, 35, 36, 38, 39}},
        {"first hard rush completed", 1, [] { ExtraModes.rushPlays[1] = 1; }, {25, 40, 29, 30, 35, 36, 38, 39}},
        {"a second completion", 0, [] { ExtraModes.rushClears[0] = 1; }, {29, 30, 35, 36, 38, 39}},
        {"damage exactly 1500", 0, [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 1500; }, {29, 35, 36, 38, 39}},
        {"damage 1501", 0, [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 1501; }, {35, 36, 38, 39}},
        {"damage 500", 0, [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 500; }, {29, 30, 35, 36, 38, 39}},
        {"damage past 2^31 compares unsigned", 0,
         [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 0x80000000u; }, {35, 36, 38, 39}},
        {"time 54000 and 36000", 0,
         [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 9999; ExtraRunRecord.rushTime[0] = 36000; }, {35, 38, 39}},
        {"time 54000", 0,
         [] { ExtraModes.rushClears[0] = 1; ExtraRunRecord.rushDamage[0] = 9999; ExtraRunRecord.rushTime[0] = 54000; }, {38, 39}},
        {"316 grazes wrap to 60", 0,
         [] {
             ExtraModes.rushClears[0] = 1;
             ExtraRunRecord.rushDamage[0] = 9999;
             ExtraRunRecord.rushTime[0] = 99999;
             // The field is raised 316 times one at a time. The case name gives the wrap to 60
             // (316 − 256), and the expected queue has entry 37 with it.
             for (int graze = 0; graze < 316; graze++) ExtraRunStats.PARAM1++;
         },
         {37, 38, 39}},
        {"101 b-move hits and a skill hit", 0,
         [] {
             MissTheEasyEntries();
         },
         {}},
        {"28 perfect phases, last rows, spells; notices in the table's order", 0,
         [] {
             MissTheEasyEntries();
             // The expected order here is 28 before 27, so notices follow the order the checks run
             // in, not id order.
             ExtraRunRecord.rushPerfectPhases[0] = 28;
             ExtraRunStats.lastRowsEntered = 5;
             ExtraRunStats.spellsActivated = 10;
             ExtraRunStats.phasesInSpell = 6;
         },
         {28, 27, 31, 32, 33, 34}},
        {"9 perfect phases, 2 last rows", 0,
         [] {
             MissTheEasyEntries();
             ExtraRunRecord.rushPerfectPhases[0] = 9;
             ExtraRunStats.lastRowsEntered = 2;
             ExtraRunStats.spellsActivated = 9;
             ExtraRunStats.phasesInSpell = 5;
         },
         {}},
        // A rush lost at its third boss reaches this screen too: only the first-play entry.
        {"a first rush lost at stage 3", 0,
         [] { ExtraModes.rushPlays[0] = 1; ExtraRunRecord.rushStages[0] = 3; }, {25}},
        {"a later rush lost at stage 3", 0, [] { ExtraModes.rushPlays[0] = 2; ExtraRunRecord.rushStages[0] = 3; }, {}},
    };
    for (const Case& c : cases) {
        FreshRun();
        memset(&ExtraModes, 0, sizeof ExtraModes);
        // The baseline makes three plays already counted, so entry 25 (first play) is missed. Six
        // stages reached means the rush beat all six bosses, and the cleared record leaves
        // rushClears at 0, so this is a first completion unless a case raises it.
        ExtraModes.rushPlays[c.difficulty] = 3;
        Difficulty = c.difficulty;
        ExtraRunRecord.rushStages[c.difficulty] = 6;
        c.run();
        EnterResult(SceneExtraRunResult);
        EXPECT_EQ(Queued(), c.unlocked) << c.name;
    }
}

TEST_F(ExtraResultsTest, ClearsCountTheRunOnlyWhenItBeatAllSixBosses)
{
    struct Case {
        uint8_t stages;
        uint32_t shown;   // rushClears 4 stored
    } cases[] = {{6, 5}, {3, 4}};
    for (const Case& c : cases) {
        FreshRun();
        ExtraModes.rushClears[0] = 4;
        ExtraModes.rushPlays[0] = 9;
        ExtraRunRecord.rushStages[0] = c.stages;
        Difficulty = 0;
        SceneNumber = SceneExtraRunResult;
        LoadSharedResources(ResourcesMenus);
        G_TIME = 1;
        // Draws are traced for this one frame, so the clears figure can be read from the glyphs
        // drawn instead of from pixels.
        TestTraceDraws(1);
        RunMainLoopFrame();
        TestTraceDraws(0);
        // The clears' ones digit is the small glyph centred at x 573 on row 352.
        int digit = -1;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->x[0] != 573 || e->y[0] != 352) continue;
            for (int d = 0; d < 10; d++)
                if (e->image == NumberGlyphsSmall[52 + d].handle) digit = d;
        }
        // A stored count of 4 is shown as 5 after six bosses and stays 4 after three, so the run's
        // clear is added only for a full rush.
        EXPECT_EQ(digit, (int)c.shown) << (int)c.stages;
    }
}

TEST_F(ExtraResultsTest, DecideFromFrame61ShowsTheNoticesThenClosesSavesAndReturns)
{
    // Nothing unlocked: decide goes straight to the closing.
    ExtraModes.scoreAttackPlays = 3;
    ExtraRunRecord.scoreAttackScore = 500;
    EnterResult(SceneExtraResult);
    RunFrames(58);
    // EnterResult's first frame and 58 more bring G_TIME to 60, the last frame on which decide is
    // ignored.
    ASSERT_EQ(G_TIME, 60);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 0) << "decide on frame 60 does nothing";
    Tap(KeyZ);
    // The second tap falls after frame 60, and with an empty queue it goes straight to the
    // closing, whose timer starts at 3.
    EXPECT_EQ(NoticeIndex, NoticeClosing);
    EXPECT_EQ(NoticeTimer, 3);
    RunFrames(58);   // the closing's frames 3..60
    EXPECT_EQ(SceneNumber, SceneExtraResult);
    RunFrames(1);
    EXPECT_EQ(SceneNumber, SceneExtraMenu);
    // The return to the menu resets G_TIME to 1 and clears the notice state for the next scene.
    EXPECT_EQ(G_TIME, 1);
    EXPECT_EQ(NoticeIndex, 0);
    // The save folds the run into the record.
    EXPECT_EQ(SavedExtra().scoreAttackScore, 500u);
    // The play count stays at 3 because plays are counted when a mode starts, not here.
    EXPECT_EQ(SavedExtra().scoreAttackPlays, 3);

    // Two unlocks: a notice each, then the closing.
    memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
    // A score of 20000 with a full gauge unlocks entries 10 and 11, so two notices come before the
    // closing.
    ExtraRunRecord.scoreAttackScore = 20000;
    SkillGauge = 4500;
    EnterResult(SceneExtraResult);
    RunFrames(60);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 1);
    RunFrames(48);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 2);
    RunFrames(48);
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, NoticeClosing);
    RunFrames(60);
    EXPECT_EQ(SceneNumber, SceneExtraMenu);
    // Flag index 10 is entry 11, saved after the closing.
    EXPECT_EQ(SavedExtra().collectionFlags[10], 1);
}

// The notice's header is a banner across the figures: what a result screen shows under it is
// hidden, not read through its words, while the figures beside it still show.
TEST_F(ExtraResultsTest, TheNoticeHeaderHidesTheFiguresUnderIt)
{
    struct Case {
        const char* name;
        int scene;
        void (*figures)(uint32_t value);
        int besideTop;   // a figure row clear of the header (from x 450 to 600)
    } cases[] = {
        {"score attack", SceneExtraResult,
         [](uint32_t value) {
             ExtraModes.scoreAttackPlays = 1;   // unlocks entry 9
             ExtraRunRecord.scoreAttackScore = value;
             ExtraRunRecord.scoreAttackHits = value;
         },
         216},
        {"boss rush", SceneExtraRunResult,
         [](uint32_t value) {
             ExtraModes.rushPlays[0] = 1;   // unlocks entry 25
             ExtraRunRecord.rushStages[0] = 6;
             ExtraRunRecord.rushTime[0] = value;
             ExtraRunRecord.rushScore[0] = value;
             ExtraRunRecord.rushDamage[0] = value;
             ExtraRunRecord.rushPerfectPhases[0] = (uint8_t)value;
         },
         236},
    };
    // The header's quad, 576 x 38 about (400, 185), and the figure row beside it, as one frame
    // shows them.
    auto shown = [](const Case& c, std::vector<uint8_t>* header, std::vector<uint8_t>* beside) {
        TestSkipRasterizing(0);
        RunFrames(1);
        TestSkipRasterizing(1);
        header->resize(576 * 38 * 4);
        beside->resize(150 * 32 * 4);
        // The header quad, 576 × 38 centred on (400, 185), starts at x 400 − 288 = 112 and y 185 −
        // 19 = 166.
        ASSERT_EQ(TestReadPixels(ScreenTarget, 112, 166, 576, 38, header->data()), 0);
        ASSERT_EQ(TestReadPixels(ScreenTarget, 450, c.besideTop, 150, 32, beside->data()), 0);
    };
    for (const Case& c : cases) {
        FreshRun();
        c.figures(1);
        EnterResult(c.scene);
        RunFrames(70);
        Tap(KeyZ);
        ASSERT_EQ(NoticeIndex, 1) << c.name;
        RunFrames(20);
        std::vector<uint8_t> headerLow, headerHigh, besideLow, besideHigh;
        shown(c, &headerLow, &besideLow);
        // Six frames on the header flashes as it did; only the figures under it have changed.
        c.figures(88888888);
        RunFrames(5);
        shown(c, &headerHigh, &besideHigh);
        EXPECT_TRUE(headerLow == headerHigh) << c.name << ": the figures show through the header";
        EXPECT_FALSE(besideLow == besideHigh) << c.name << ": the figures beside the header are drawn";
    }
}
