// The kit's text log "Log.txt" in the current folder, recreated at every start. Lines arrive in
// Shift-JIS and are written as UTF-8. Safe from any thread. When the file cannot be created or
// written, the lines go to standard error instead.
#pragma once

void AppendKitLog(const char* text);
void AppendKitLogFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// For a start in a folder that is not the game's: the log's lines go to standard error for the rest
// of the run, and no "Log.txt" is made or replaced there.
void KeepKitLogOnStandardError();
// Whether this thread's lines are held out of the log now (a thread reading ahead for the main
// thread, which does the work again when anything was held): a line said only once is not yet
// said when it was held.
int KitLogHeldOnThisThread();
