#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>
#include "platform/log.h"
#include "platform/testing.h"
#include "platform/text_encoding.h"
#include "tests/failed_writes.h"
#include "tests/scratch_folder.h"

// The log is opened once, in the folder current at its first line; a test that ran before in the
// same program may have left it open in a scratch folder since removed. Each of these tests reads
// Log.txt in the current folder, so the log starts afresh there, as at a program's start.
struct LogTest : testing::Test {
    void SetUp() override { TestRestartLog(); }
};

static std::vector<std::string> ReadLogLines()
{
    std::ifstream in("Log.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(LogTest, ShiftJisLinesAreWrittenAsUtf8)
{
    AppendKitLogFormatted("ImageLoadError!! : %s\n", "Resource\\num_00.dat");
    AppendKitLog("製品版データが見つかりません。ゲームを中断致します。\n");
    std::vector<std::string> lines = ReadLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "ImageLoadError!! : Resource\\num_00.dat");
    // The expected text is spelled as UTF-8 bytes, since literals here are compiled to Shift-JIS.
    EXPECT_EQ(lines.back(),
              "\xe8\xa3\xbd\xe5\x93\x81\xe7\x89\x88\xe3\x83\x87\xe3\x83\xbc\xe3\x82\xbf\xe3\x81\x8c\xe8\xa6\x8b"
              "\xe3\x81\xa4\xe3\x81\x8b\xe3\x82\x8a\xe3\x81\xbe\xe3\x81\x9b\xe3\x82\x93\xe3\x80\x82\xe3\x82\xb2"
              "\xe3\x83\xbc\xe3\x83\xa0\xe3\x82\x92\xe4\xb8\xad\xe6\x96\xad\xe8\x87\xb4\xe3\x81\x97\xe3\x81\xbe"
              "\xe3\x81\x99\xe3\x80\x82");
}

TEST_F(LogTest, EveryEntryEndsItsLine)
{
    int before = TestLogLineCount();
    AppendKitLog("display fallback without its newline");
    AppendKitLogFormatted("formatted %d without its newline", 2);
    AppendKitLog("with its newline\n");
    AppendKitLog("");
    EXPECT_EQ(TestLogLineCount(), before + 3);
    std::vector<std::string> lines = ReadLogLines();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "display fallback without its newline");
    EXPECT_EQ(lines[lines.size() - 2], "formatted 2 without its newline");
    EXPECT_EQ(lines.back(), "with its newline");
}

TEST_F(LogTest, EightThreadsNeverTearALine)
{
    const int threads = 8, perThread = 200;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; t++)
        workers.emplace_back([t] {
            for (int i = 0; i < perThread; i++) AppendKitLogFormatted("thread %d line %03d ローダー\n", t, i);
        });
    for (std::thread& w : workers) w.join();
    std::set<std::string> seen;
    int count = 0;
    for (const std::string& line : ReadLogLines()) {
        if (line.rfind("thread ", 0) != 0) continue;
        int t, i;
        char tail[64];
        ASSERT_EQ(sscanf(line.c_str(), "thread %d line %d %63s", &t, &i, tail), 3) << line;
        EXPECT_STREQ(tail, "\xe3\x83\xad\xe3\x83\xbc\xe3\x83\x80\xe3\x83\xbc") << line;
        seen.insert(line);
        count++;
    }
    EXPECT_EQ(count, threads * perThread);
    EXPECT_EQ((int)seen.size(), threads * perThread);
}

namespace {
// A log that cannot be kept in its folder; the next test's first line makes it afresh.
struct LostLogTest : ScratchFolderTest {
    void SetUp() override
    {
        ScratchFolderTest::SetUp();
        TestRestartLog();
    }
    void TearDown() override
    {
        TestRestartLog();
        ScratchFolderTest::TearDown();
    }
};
}   // namespace

// Where "Log.txt" cannot be created or written, one line says why, and that line and every one
// after it go to standard error, none dropped.
TEST_F(LostLogTest, LinesGoToStandardErrorWhenTheFileCannotBeKept)
{
    struct Case {
        const char* name;
        bool fullDisk;
        const char* why;
    } cases[] = {
        {"a folder named Log.txt", false, "Log.txt: cannot be created (Is a directory); the log goes to standard error\n"},
        {"a full disk", true, "Log.txt: cannot be written (File too large); the log goes to standard error\n"},
    };
    for (const Case& c : cases) {
        TestRestartLog();
        ASSERT_EQ(system(c.fullDisk ? "rm -rf Log.txt" : "rm -rf Log.txt && mkdir Log.txt"), 0);
        StandardErrorCapture errors;
        std::optional<FullDisk> full;
        if (c.fullDisk) full.emplace();
        int before = TestLogLineCount();
        AppendKitLog("first line\n");
        AppendKitLogFormatted("line %d", 2);
        full.reset();
        EXPECT_EQ(TestLogLineCount() - before, 2) << c.name;
        EXPECT_EQ(errors.Text(), std::string(c.why) + "first line\nline 2\n") << c.name;
    }
}

TEST(TextEncodingTest, ConvertsBothWaysAndReplacesBrokenBytes)
{
    struct Case {
        const char* sjis;
        const char* utf8;
    } cases[] = {
        {"abc", "abc"},
        {"\x83\x5c", "\xe3\x82\xbd"},         // ソ: its second byte is '\\'
        {"\x8f\x89\x8a\xfa", "\xe5\x88\x9d\xe6\x9c\x9f"},   // 初期
        {"a\x81", "a?"},                       // a lead byte cut off at the end
    };
    for (const Case& c : cases) {
        char out[64];
        ShiftJisToUtf8(c.sjis, out, sizeof out);
        EXPECT_STREQ(out, c.utf8);
        if (strchr(c.utf8, '?')) continue;
        char back[64];
        Utf8ToShiftJis(c.utf8, back, sizeof back);
        EXPECT_STREQ(back, c.sjis);
    }
    char small[4];
    EXPECT_LE(ShiftJisToUtf8("\x8f\x89\x8a\xfa", small, sizeof small), 3u);
    EXPECT_LT(strlen(small), sizeof small);
}
