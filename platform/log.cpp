#include "platform/log.h"
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include "platform/text_encoding.h"

static std::mutex LogLock;
static FILE* LogFile;
static bool LogOpened;
static int LogLinesWritten;

static void WriteLogText(const char* text)
{
    char utf8[8192];
    ShiftJisToUtf8(text, utf8, sizeof utf8 - 1);
    size_t length = strlen(utf8);
    if (length == 0) return;
    // Every entry is a line of its own: one logged without its newline would run into the next.
    if (utf8[length - 1] != '\n') {
        utf8[length] = '\n';
        utf8[length + 1] = 0;
    }
    std::lock_guard<std::mutex> hold(LogLock);
    for (const char* p = utf8; *p; p++) LogLinesWritten += *p == '\n';
    if (!LogOpened) {
        // The log is recreated at every start: the first line of the run truncates it.
        LogOpened = true;
        LogFile = fopen("Log.txt", "w");
    }
    if (!LogFile) return;
    fputs(utf8, LogFile);
    fflush(LogFile);
}

void AppendKitLog(const char* text)
{
    if (text) WriteLogText(text);
}

void AppendKitLogFormatted(const char* format, ...)
{
    char text[4096];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    WriteLogText(text);
}

int TestLogLineCount()
{
    std::lock_guard<std::mutex> hold(LogLock);
    return LogLinesWritten;
}
