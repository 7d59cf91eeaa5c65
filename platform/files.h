// Plain operating-system files under the game's Windows-style paths, the search records they
// fill, and the stream function table through which the kit's loaders read every file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include "platform/clock.h"

typedef uintptr_t FileStream;   // 0 means none

struct FindResult {
    char name[261];   // with its own letter case, Shift-JIS
    int isDirectory;
    int64_t size;
    KitDate created;
    KitDate written;
};

// The twelve slots every file read goes through (the archive layer fills them).
struct StreamFunctionTable {
    FileStream (*Open)(const char* path, void* cacheBuffer, int openFlag, int asyncFlag);
    int (*Close)(FileStream stream);
    int64_t (*Tell)(FileStream stream);
    int (*Seek)(FileStream stream, int64_t offset, int origin);
    int64_t (*Read)(void* buffer, size_t size, size_t count, FileStream stream);
    int (*Eof)(FileStream stream);
    int (*IdleCheck)(FileStream stream);
    int (*SetCurrentDir)(const char* path);
    int (*GetCurrentDir)(char* buffer);   // 512 characters
    intptr_t (*FindFirst)(const char* pattern, FindResult* out);
    int (*FindNext)(intptr_t find, FindResult* out);
    int (*FindClose)(intptr_t find);
};

enum SeekOrigin { SeekFromStart = 0, SeekFromCurrent = 1, SeekFromEnd = 2 };

// The six operations a loader is handed together with a stream: tell, seek, read, eof, idle, close.
struct StreamOps {
    int64_t (*Tell)(FileStream stream);
    int (*Seek)(FileStream stream, int64_t offset, int origin);
    int64_t (*Read)(void* buffer, size_t size, size_t count, FileStream stream);
    int (*Eof)(FileStream stream);
    int (*IdleCheck)(FileStream stream);
    int (*Close)(FileStream stream);
};

// A stream over bytes in memory that the caller keeps alive; closing frees only the stream.
FileStream OpenKitMemoryStream(const void* data, size_t size);
const StreamOps* GetKitMemoryStreamOps();

// The plain set, over host files. Streams are handles of the kit's registry, so a bad one is refused.
FileStream OsFileOpen(const char* path, void* cacheBuffer, int openFlag, int asyncFlag);
int OsFileClose(FileStream stream);
int64_t OsFileTell(FileStream stream);
int OsFileSeek(FileStream stream, int64_t offset, int origin);
int64_t OsFileRead(void* buffer, size_t size, size_t count, FileStream stream);
int OsFileEof(FileStream stream);
int OsFileIdle(FileStream stream);
// Reads at an absolute offset without moving the stream, so threads may share one open file.
int64_t OsFileReadAt(FileStream stream, void* buffer, size_t size, int64_t offset);
int64_t OsFileSize(FileStream stream);   // -1 for a bad stream
// What tells one state of a file from another: the same file unchanged gives the same version, and
// a file replaced, rewritten, grown or cut gives another.
struct OsFileVersion {
    uint64_t device, inode, size;
    int64_t modifiedSeconds, modifiedNanoseconds, changedSeconds, changedNanoseconds;
};
int OsFileVersionOf(FileStream stream, OsFileVersion* out);   // 0, or -1 for a bad stream
int SameOsFileVersion(const OsFileVersion* a, const OsFileVersion* b);
intptr_t OsFindFirst(const char* pattern, FindResult* out);
int OsFindNext(intptr_t find, FindResult* out);
int OsFindClose(intptr_t find);
const StreamFunctionTable* GetOsStreamFunctions();

// Every game path names a place inside the data folder, the working folder the game runs in.
// Resolves one there: '\\' and '/' both separate, "." is dropped and ".." takes the previous
// component off. A path that would lead out of the folder (".." above it, a drive letter, an
// absolute path elsewhere) is refused with one log line; an absolute path inside it is taken.
// out gets the path below the folder, components joined by '\\' ("" for the folder itself).
// Returns 0, or -1 when refused or when the result does not fit.
int ResolveGamePath(const char* gamePath, char* out, size_t outSize);
// The one line for a path longer than the system's paths may be (PATH_MAX, with the data folder's
// own path where it counts), with the path cut short.
void LogPathTooLong(const char* gamePath);
// Game paths ("Data\\cnf.dat") to host paths relative to the data folder, resolved as above:
// '\\' becomes '/', Shift-JIS becomes UTF-8, and a component that does not exist with its exact
// name is looked up without regard to letter case. Returns 0, or -1 when refused or too long.
int TranslateGamePath(const char* gamePath, char* hostPath, size_t hostSize);
// Every operation below reaches its file one folder at a time from the data folder: a symbolic
// link anywhere below it is never followed for a write, and for a read only when it leads to a
// place inside the folder; a refused path is one log line.
// Opens for reading (or, for the tools and tests, any fopen mode); the game's own writes go
// through BeginGameFileWrite.
FILE* OpenGameFile(const char* gamePath, const char* mode);
int MakeGameDirectory(const char* gamePath);   // 0 when it exists afterwards
// 1 when a file the game could read stands at the path, else 0; says nothing in the log, so that it
// can be asked before the game knows whether the folder is its own.
int IsGameFileThere(const char* gamePath);

// A whole file written so that neither a kill nor a planted symbolic link can harm anything: the
// contents go to a temporary file beside the path, created afresh under a name of this write's own
// ("<path>.<process>-<count>.tmp"), and FinishGameFileWrite, called after the caller closed the
// stream, flushes the file it created to the disk and renames it over the path, then syncs the
// folder. A write of the same path begun again before its finish drops the earlier one, and what
// writes of a killed process left beside the file is removed. A symbolic link in the path's place or on its
// way is refused, never written through. Every failure logs one line naming the file and the
// system's reason. A caller whose write or close failed calls FinishGameFileWrite with written 0
// straight after, so the reason that failure left in errno is the one said.
FILE* BeginGameFileWrite(const char* gamePath);                // null when it cannot be created
int FinishGameFileWrite(const char* gamePath, int written);   // 0, or -1 (written 0: give up)
void AbandonGameFileWrite(const char* gamePath);              // removes the temporary file quietly
int WriteWholeGameFile(const char* gamePath, const void* data, size_t size);   // 0, or -1
int RenameGameFile(const char* fromPath, const char* toPath);
int RemoveGameFile(const char* gamePath);   // 0 when it was removed
// Flushes the folder that holds the file to the disk, so the renames made in it last: 0, or -1.
int SyncGameFileFolder(const char* gamePath);
// 1 when a symbolic link stands at the path (never followed), else 0.
int IsGameFileLink(const char* gamePath);
int MakeFullPath(const char* path, char* out, size_t outSize);
int GetKitCurrentDir(char* buffer, size_t size);
int SetKitCurrentDir(const char* path);
int GetCharSet();   // 1: the game's text is Shift-JIS
void ConvertFileTimeToLocalDate(uint64_t fileTime, KitDate* out);   // 100 ns ticks since 1601

// Takes the working folder as this game's data folder for the rest of the run, before anything in
// it is read or written: -1 (said on standard error) when another process holds it. A process is
// never refused a folder it holds itself; the system lets go when the process ends. From here on a
// write past the file size limit fails and is said instead of ending the game.
int HoldDataFolder();

// The archive key setting: QUENVARY_ARCHIVE_KEY, else the first line of "archive.key" in the
// working folder. Returns 1 and fills the buffer when one is set, else 0; an "archive.key" that is
// there but cannot be read is logged and taken as none, and why is given back (why may be null;
// "" when nothing was refused). The key itself is never logged.
int ReadArchiveKeySetting(char* buffer, size_t size, char* why, size_t whySize);
// The same without the log, for the packer: -1 when "archive.key" is there but cannot be read,
// with why ("a named pipe stands in its place", "cannot be read (Is a directory)").
int LookUpArchiveKeySetting(char* buffer, size_t size, char* why, size_t whySize);
