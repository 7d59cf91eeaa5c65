#include <cstring>
#include "archive/archive.h"
#include "platform/hooks.h"

char ArchiveExtension[ArchiveExtensionMax + 1];
char ArchiveKeyString[ArchiveKeyStringMax + 1];
int ArchiveKeyStringSet;

// Filled with the archive-aware set from the start, so the table is usable before anything is
// installed.
static const StreamFunctionTable ArchiveAwareFunctions = {
    ArchiveAwareOpen, ArchiveAwareClose, ArchiveAwareTell, ArchiveAwareSeek, ArchiveAwareRead, ArchiveAwareEof,
    ArchiveAwareIdleCheck, PlainSetCurrentDir, PlainGetCurrentDir, ArchiveAwareFindFirst, ArchiveAwareFindNext,
    ArchiveAwareFindClose,
};
static StreamFunctionTable StreamFunctions = ArchiveAwareFunctions;

// An empty key string is no key string: the archives are then read with the default key.
void StoreArchiveKeyString(const char* text)
{
    ArchiveKeyStringSet = text && text[0];
    snprintf(ArchiveKeyString, sizeof ArchiveKeyString, "%s", ArchiveKeyStringSet ? text : "");
}

void SetArchiveKeyString(const char* text)
{
    StoreArchiveKeyString(text);
}

void StoreArchiveExtension(const char* text)
{
    size_t length = text ? strlen(text) : 0;
    if (length == 0 || length > ArchiveExtensionMax) {
        ArchiveExtension[0] = 0;
        return;
    }
    memcpy(ArchiveExtension, text, length + 1);
}

void SetArchiveExtension(const char* text)
{
    StoreArchiveExtension(text);
}

const char* CurrentArchiveExtension()
{
    return ArchiveExtension[0] ? ArchiveExtension : "DXA";
}

int InstallStreamFunctions(const StreamFunctionTable* table)
{
    StreamFunctions = table ? *table : ArchiveAwareFunctions;
    return 0;
}

const StreamFunctionTable* GetStreamFunctionTable()
{
    return &StreamFunctions;
}

FileStream StreamOpen(const char* path, void* cacheBuffer, int openFlag, int asyncFlag)
{
    return StreamFunctions.Open(path, cacheBuffer, openFlag, asyncFlag);
}

int StreamClose(FileStream stream)
{
    return StreamFunctions.Close(stream);
}

int64_t StreamTell(FileStream stream)
{
    return StreamFunctions.Tell(stream);
}

int StreamSeek(FileStream stream, int64_t offset, int origin)
{
    return StreamFunctions.Seek(stream, offset, origin);
}

int64_t StreamRead(void* buffer, size_t size, size_t count, FileStream stream)
{
    return StreamFunctions.Read(buffer, size, count, stream);
}

int StreamEof(FileStream stream)
{
    return StreamFunctions.Eof(stream);
}

int StreamIdleCheck(FileStream stream)
{
    return StreamFunctions.IdleCheck(stream);
}

int StreamSetCurrentDir(const char* path)
{
    return StreamFunctions.SetCurrentDir(path);
}

int StreamGetCurrentDir(char* buffer)
{
    return StreamFunctions.GetCurrentDir(buffer);
}

intptr_t StreamFindFirst(const char* pattern, FindResult* out)
{
    return StreamFunctions.FindFirst(pattern, out);
}

int StreamFindClose(intptr_t find)
{
    return StreamFunctions.FindClose(find);
}

const StreamOps* GetFileStreamOps()
{
    static const StreamOps ops = {StreamTell, StreamSeek, StreamRead, StreamEof, StreamIdleCheck, StreamClose};
    return &ops;
}

const StreamOps* GetMemoryStreamOps()
{
    return GetKitMemoryStreamOps();
}

// Run by the kit at the end of InitializeKit and at the start of ShutdownKit. The key string
// and the extension are the program's to set after the kit is up.
void StartArchiveLayer()
{
    InstallStreamFunctions(nullptr);
    InitializeFileHandles();
    InitializeArchiveTables();
}

void StopArchiveLayer()
{
    TerminateFileHandles();
    TerminateArchiveTables();
}

void RegisterArchiveLayer()
{
    SetKitLifetimeHooks(StartArchiveLayer, StopArchiveLayer);
    SetKitStreamSource(GetStreamFunctionTable);
}
