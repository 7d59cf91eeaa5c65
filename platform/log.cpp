#include "platform/log.h"
#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include "platform/text_encoding.h"

static std::mutex LogLock;
static FILE* LogFile;
static bool LogOpened;
static int LogLinesWritten;
// A thread reading ahead for the main thread keeps out of the log: what it would write is only
// counted, and the main thread does that work again itself when anything was held back.
static thread_local int LogHeld, LogLinesHeld;

void HoldKitLogOnThisThread(int hold)
{
    LogHeld = hold != 0;
    LogLinesHeld = 0;
}

int KitLogLinesHeldOnThisThread()
{
    return LogLinesHeld;
}

int KitLogHeldOnThisThread()
{
    return LogHeld;
}

// Where the log cannot be kept (a read-only folder, a full disk, a folder named "Log.txt"), its
// lines go to standard error for the rest of the run, after one line that says why, so that no
// failure the game reports is lost with the file.
static void SendLogToStandardError(const char* failure, int error)
{
    if (LogFile) fclose(LogFile);
    LogFile = stderr;
    fprintf(stderr, "Log.txt: %s (%s); the log goes to standard error\n", failure, strerror(error));
}

static void OpenLog()
{
    // The log is made afresh at every start by the first line of the run. Whatever stands at
    // "Log.txt" is removed first and the file created exclusively, so a symbolic link planted
    // there is replaced and the file it pointed to never written.
    LogOpened = true;
    int removeError = unlink("Log.txt") == 0 ? 0 : errno;
    int fd = open("Log.txt", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    LogFile = fd >= 0 ? fdopen(fd, "w") : nullptr;
    if (LogFile) return;
    // What stands there and could not be removed (a folder of that name) is the reason.
    int error = fd < 0 && errno == EEXIST && removeError ? removeError : errno;
    if (fd >= 0) close(fd);
    SendLogToStandardError("cannot be created", error);
}

void KeepKitLogOnStandardError()
{
    std::lock_guard<std::mutex> hold(LogLock);
    if (LogFile && LogFile != stderr) fclose(LogFile);
    LogFile = stderr;
    LogOpened = true;
}

static void WriteLogText(const char* text)
{
    if (LogHeld) {
        LogLinesHeld++;
        return;
    }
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
    if (!LogOpened) OpenLog();
    if (fputs(utf8, LogFile) >= 0 && fflush(LogFile) == 0) return;
    if (LogFile == stderr) return;
    // The line that did not fit is given again where the rest will go.
    SendLogToStandardError("cannot be written", errno);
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

void TestRestartLog()
{
    std::lock_guard<std::mutex> hold(LogLock);
    if (LogFile && LogFile != stderr) fclose(LogFile);
    LogFile = nullptr;
    LogOpened = false;
}
