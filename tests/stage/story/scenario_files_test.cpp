/*
 * Checks how LoadScenario picks the event script and talk file by stage number, part and extra
 * mode. It checks that a missing or hostile file leaves buffers ending in a zero and a talk that
 * still ends, that script faults are logged once per file and kind, and that the flash token
 * starts its sound and sets the flash and shake counters. Each test fills a SampleDataSet under
 * ScriptPath names, installs it, sets StageNumber and calls LoadScenario. It then checks
 * ScenarioEventBuffer, TalkBuffer, TalkBlockOffsets and ACT_TEXT_COUNT, or drives the loaded
 * scripts frame by frame with RunEveryScript.
 */
#include "support/file_bytes.h"
#include "tests/log_text.h"
#include "platform/sound.h"
#include "tests/stage/story/story_kit_fixture.h"
#include "tools/sampledata/sample_sounds.h"

namespace {
// Copies the characters as bytes with no terminating zero, so the file is exactly as long as the
// string.
std::vector<uint8_t> Text(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

// A talk file: one "# head" comment line, then count blocks, each an '&', the body and the end
// mark '_'. Blocks(2, "C") gives "# head\r\n&C_\r\n&C_\r\n", which the tests expect to load as 2
// blocks.
std::string Blocks(int count, const char* body)
{
    std::string s = "# head\r\n";
    for (int i = 0; i < count; i++) s += std::string("&") + body + "_\r\n";
    return s;
}

// The stage is written without padding: ScriptPath(0, "1.srd") is "Resource4\\Srd\\01.srd", and
// stage 21 gives "211.srd", the name the fault log lines carry.
std::string ScriptPath(int stage, const char* file)
{
    return "Resource4\\Srd\\" + std::to_string(stage) + file;
}

// Runs the loaded scripts as the stage would: the event script and then every talk block, with
// decide pressed and cancel held, drawing the window each frame. False when one did not end.
bool RunEveryScript(int limit)
{
    struct Start {
        int part, block;
    };
    // The event script runs as part 1 from block 0, then each talk block runs as part 5, so there
    // are ACT_TEXT_COUNT + 1 starts.
    std::vector<Start> starts = {{1, 0}};
    for (int block = 0; block < ACT_TEXT_COUNT; block++) starts.push_back({5, block});
    for (const Start& s : starts) {
        ScenarioPart = s.part;
        StartMessage(s.block, s.part);
        ReadScenarioTokens(s.part);
        int frame = 0;
        for (; frame < limit; frame++) {
            // Decide alternates between 0 and 1 each frame, while cancel's held count grows with
            // the frame number, so a page turns by either route once it has settled.
            HeldButton0.slot[1] = frame % 2;
            HeldButton1.slot[1] = frame;
            // Drawing only the first 40 frames still runs the window code on each script without
            // spending the whole limit on it.
            if (frame < 40) DrawMessageWindow(MessageWindowAnchor, s.part == 5 ? 18 : 22);
            if (StepScenario(s.part) == 1) break;
        }
        // The loop ran out without StepScenario returning 1, so this script never ended.
        if (frame == limit) return false;
        ScenarioPart = 0;
    }
    return true;
}
}   // namespace

TEST_F(StoryKitTest, LoadScenarioReadsTheFilesOfTheStageAndPart)
{
    SampleDataSet set;
    // Stage 0 has event scripts for parts 1 and 3 and the talk files "a" (3 blocks) and "c" (2
    // blocks). Stage 1 has part 1 and a 60-block "a".
    set.Add(ScriptPath(0, "1.srd"), Text("E1_"));
    set.Add(ScriptPath(0, "3.srd"), Text("E3_"));
    set.Add(ScriptPath(0, "a.srd"), Text(Blocks(3, "A")));
    set.Add(ScriptPath(0, "c.srd"), Text(Blocks(2, "C")));
    set.Add(ScriptPath(1, "1.srd"), Text("F1_"));
    set.Add(ScriptPath(1, "a.srd"), Text(Blocks(60, "B")));
    InstallSampleData(&set);
    StageNumber = 0;
    LoadScenario(1);
    EXPECT_STREQ(ScenarioEventBuffer, "E1_");
    EXPECT_EQ(ACT_TEXT_COUNT, 3);
    EXPECT_EQ(std::string(TalkBuffer + TalkBlockOffsets[0], 2), "A_");
    // The block offset points just past the '&' that opens the block.
    EXPECT_EQ(TalkBuffer[TalkBlockOffsets[0] - 1], '&');
    // Parts 3 and 4 read only the event script; other parts nothing.
    LoadScenario(3);
    EXPECT_STREQ(ScenarioEventBuffer, "E3_");
    EXPECT_EQ(ACT_TEXT_COUNT, 3);
    // Part 5 loads nothing, so part 3's event script is still in the buffer.
    LoadScenario(5);
    EXPECT_STREQ(ScenarioEventBuffer, "E3_");
    // In boss practice, part 1 reads the "c" talk file, which has 2 blocks, instead of "a".
    ExtraMode = ExtraModeBossPractice;
    LoadScenario(1);
    EXPECT_EQ(ACT_TEXT_COUNT, 2);
    ExtraMode = ExtraModeNone;
    StageNumber = 1;
    LoadScenario(1);
    EXPECT_STREQ(ScenarioEventBuffer, "F1_");
    EXPECT_EQ(ACT_TEXT_COUNT, 60);
}

// A failed load leaves an empty script, never the previous stage's: its talk ends at once.
TEST_F(StoryKitTest, AMissingFileIsLoggedAndLeavesAnEmptyScript)
{
    SampleDataSet set;
    set.Add(ScriptPath(0, "2.srd"), Text(">1A0<008?000一_"));
    set.Add(ScriptPath(0, "b.srd"), Text(Blocks(5, "B")));
    InstallSampleData(&set);
    StageNumber = 0;
    LoadScenario(2);
    // Five blocks are loaded first, so the later count of 0 shows that the failed load cleared
    // them.
    ASSERT_EQ(ACT_TEXT_COUNT, 5);
    // Stage 3 has neither file, so both reads fail and each logs one line.
    StageNumber = 3;
    int logged = TestLogLineCount();
    LoadScenario(2);
    EXPECT_EQ(TestLogLineCount(), logged + 2);
    EXPECT_EQ(ScenarioEventBuffer[0], 0);
    EXPECT_EQ(ACT_TEXT_COUNT, 0);
    HudNoticeTimer = 0;
    StoryTest::StartScript("", 2);
    HeldButton0.slot[1] = 1;
    // With decide held, the empty script ends on the 18th step and raises no HUD notice.
    EXPECT_EQ(StoryTest::StepToEnd(40), 18);
    EXPECT_EQ(HudNoticeTimer, 0);
}

// Hostile files end or are refused as the game decides: no hang, nothing outside the buffers.
TEST_F(StoryKitTest, HostileScenarioFilesEndOrAreRefused)
{
    MakeWindowImages();
    TestSkipRasterizing(1);
    std::string longText, longerText;
    for (int i = 0; i < 16383; i++) longText += "一";
    longText += "a";
    for (int i = 0; i < 20000; i++) longerText += "一";
    struct Case {
        const char* name;
        std::string bytes;   // both the event script and the talk file; empty: no files
        int blocks;
        int logLines;
    } cases[] = {
        {"81 and more blocks", Blocks(90, ">1A0一"), 80, 1},
        {"32,767 bytes without a zero", longText, 0, 0},
        {"40,000 bytes without a zero", longerText, 0, 2},   // the script and the talk file, each cut
        {"a missing file", "", 0, 2},
        {"no end mark", "&>1A0一二三\\四", 1, 0},
        {"a lone byte before the end mark", "&>1A0一a_&>2B0\x82_", 2, 0},
        {"hint 40", "&>1A0<006?040一_", 1, 0},
        {"portrait K", "&>1K0一_", 1, 0},
        {"speaker 5", "&>5A0一_", 1, 0},
        {"glyphs outside the font pictures", "&>1A0AA\xA2\xAC\x81\x3F_", 1, 0},
        {"digits that are letters", "&>1A0<0a1?b2c一Wxyz二D!!!三_", 1, 0},
        {"command 999", "&>1A0<999?000一_", 1, 0},
    };
    // Each case gets its own stage, 10 + i, with the same bytes as its event script and its talk
    // file. An empty case adds no file, so its load fails.
    SampleDataSet set;
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        if (cases[i].bytes.empty()) continue;
        set.Add(ScriptPath(10 + i, "1.srd"), Text(cases[i].bytes));
        set.Add(ScriptPath(10 + i, "a.srd"), Text(cases[i].bytes));
    }
    InstallSampleData(&set);
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Buffers are cleared between cases, so bytes left by an earlier, longer case cannot stand
        // in for the missing zero.
        ClearStoryState();
        StageNumber = 10 + i;
        int logged = TestLogLineCount();
        LoadScenario(1);
        EXPECT_EQ(TestLogLineCount(), logged + c.logLines);
        EXPECT_EQ(ACT_TEXT_COUNT, c.blocks);
        // Whatever the input, the byte at ScenarioReadLimit must be zero in both buffers, so no
        // read can run past it.
        EXPECT_EQ(ScenarioEventBuffer[ScenarioReadLimit], 0);
        EXPECT_EQ(TalkBuffer[ScenarioReadLimit], 0);
        EXPECT_EQ(HintPending, 0);
        // 30000 frames is the hang limit. Every start must end well before it, even for a text
        // with no end mark.
        EXPECT_TRUE(RunEveryScript(30000));
    }
}

// A fault met while a script runs is said once per file and kind, naming the file; the script
// reads on as it did before.
TEST_F(StoryKitTest, ScriptFaultsAreSaidOncePerFileAndKind)
{
    MakeWindowImages();
    TestSkipRasterizing(1);
    // A command, a W wait and a D delay with plain digits: a file holding only this logs nothing.
    const std::string clean = "<003?001一W010二D005三_";
    struct Case {
        const char* name;
        std::string event, talk;          // the stage's event script and its talk file's one block
        std::vector<std::string> lines;   // each said once; nothing else is said
    } cases[] = {
        {"a clean script says nothing", clean, clean, {}},
        {"an unknown command, and another one", "<999?000一<077?000二_", clean,
         {"Resource4\\Srd\\211.srd: unknown command 999; the page stops there"}},
        // "0a1" is read as 0, 'a' - '0' = 49 and 1: 491, itself no command.
        {"letters for the digits of a command, a wait and a delay", "<0a1?b2c一W0x9二D!!!三_", clean,
         {"Resource4\\Srd\\221.srd: a number with characters that are not digits, read as 491",
          "Resource4\\Srd\\221.srd: unknown command 491; the page stops there"}},
        {"the talk file's faults are its own", clean, "<999?000一<0x0?000二_",
         {"Resource4\\Srd\\23a.srd: unknown command 999; the page stops there",
          "Resource4\\Srd\\23a.srd: a number with characters that are not digits, read as 720"}},
        {"each file says its own", "<999?000一_", "<998?000一_",
         {"Resource4\\Srd\\241.srd: unknown command 999; the page stops there",
          "Resource4\\Srd\\24a.srd: unknown command 998; the page stops there"}},
    };
    SampleDataSet set;
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        set.Add(ScriptPath(20 + i, "1.srd"), Text(cases[i].event));
        // The leading '&' makes the talk text block 0. With stage 20 + i, case 1's files are
        // "211.srd" and "21a.srd", the names in its expected lines.
        set.Add(ScriptPath(20 + i, "a.srd"), Text("&" + cases[i].talk));
    }
    InstallSampleData(&set);
    for (int i = 0; i < (int)(sizeof cases / sizeof cases[0]); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        ClearStoryState();
        StageNumber = 20 + i;
        // The log is counted after the load, so only lines said while the scripts run are
        // compared.
        TestRestartLog();
        LoadScenario(1);
        int logged = TestLogLineCount();
        EXPECT_TRUE(RunEveryScript(30000));
        // The total must equal the expected list, so besides each line appearing once, nothing
        // else is logged.
        EXPECT_EQ(TestLogLineCount(), logged + (int)c.lines.size());
        for (const std::string& line : c.lines) EXPECT_EQ(CountLogged(line.c_str()), 1) << line;
    }
}

TEST_F(StoryKitTest, TheFlashTokenPlaysItsSoundDirectlyAndFlashes)
{
    // A short tone is written to disk and loaded into the handle that SoundAct05 plays through.
    WriteFileBytes("flash.wav", MakeToneWav(440, 0, 0.1f, 1));
    SoundEffectHandles[SoundAct05] = LoadSoundFile("flash.wav", 1, -1);
    ASSERT_GE(SoundEffectHandles[SoundAct05], 0);
    Config.seVolume = 0;   // the direct start ignores the effect volume
    // The effect's played flag is already set and the volume is zero, yet exactly one start is
    // traced on its handle, so neither holds the token's sound back.
    SoundEffectPlayedFlags[SoundAct05] = 1;
    TestTraceSounds(1);
    ScreenFlashFrames = ScreenFlashLength = ScreenShakeCounter = 0;
    StoryTest::StartScript("S2一S1二_");
    SoundTraceEntry trace[16];
    int traced = TestReadSoundTrace(trace, 16);
    ASSERT_EQ(traced, 1);
    EXPECT_EQ(trace[0].operation, SoundTraceStart);
    EXPECT_EQ(trace[0].handle, SoundEffectHandles[SoundAct05]);
    EXPECT_EQ(ScreenFlashFrames, 8);
    EXPECT_EQ(ScreenFlashLength, 8);
    EXPECT_EQ(ScreenShakeCounter, 8);
    // Both characters land on row 0, so the S tokens print nothing into the grid.
    EXPECT_EQ(StoryTest::Row(0), "一二");
    TestTraceSounds(0);
    DeleteSound(SoundEffectHandles[SoundAct05]);
    // The handle goes back to -1 so later tests do not meet a deleted sound.
    SoundEffectHandles[SoundAct05] = -1;
}
