/*
 * Opens and reads files through handles whose records hold either a stream opened with StreamOpen
 * or a memory buffer, each freed by DeleteFileHandleData when the handle is deleted. An open or a
 * read runs at once or is queued as an async request. A queued call marks the handle loading
 * before queuing; the worker ends that mark when done, and while it stands other calls on the
 * handle are refused. A queued read's count is kept in the record and given by
 * GetFileHandleReadResult only after loading ends.
 */
#include <cstdlib>
#include "archive/archive.h"
#include "platform/async.h"
#include "platform/handles.h"

// The kind decides what DeleteFileHandleData releases: the stream for FileKindStream, the buffer
// for FileKindMemory.
enum { MaxFileHandles = 32768, FileKindStream = 0, FileKindMemory = 1 };

static FileHandleRecord* LiveFileHandle(int handle)
{
    return (FileHandleRecord*)GetHandleRecord(handle, HandleTypeFile);
}

// Runs when the handle is deleted; the kit's close waits for queued work on it first.
static void DeleteFileHandleData(int, void* data)
{
    FileHandleRecord* record = (FileHandleRecord*)data;
    if (record->kind == FileKindStream && record->stream) StreamClose(record->stream);
    if (record->kind == FileKindMemory) free(record->buffer);
    record->stream = 0;
    record->buffer = nullptr;
}

int InitializeFileHandles()
{
    // A second initialization is refused with -1 rather than resetting live handles.
    if (IsHandleTypeInitialized(HandleTypeFile)) return -1;
    return InitHandleType(HandleTypeFile, MaxFileHandles, sizeof(FileHandleRecord), DeleteFileHandleData, "ファイル");
}

int TerminateFileHandles()
{
    return TerminateHandleType(HandleTypeFile);
}

static int OpenFileHandleStream(int handle, const char* path, int asyncFlag, int fromLoader)
{
    FileHandleRecord* record = LiveFileHandle(handle);
    // fromLoader lets the queued worker open a handle that its own request has marked loading; any
    // other caller is turned away while it loads.
    if (!record || record->kind != FileKindStream || (!fromLoader && IsHandleLoading(handle) == 1)) return -1;
    record->stream = StreamOpen(path, nullptr, 1, asyncFlag != 0);
    return record->stream ? 0 : -1;
}

// A queued open that fails deletes the handle, so the caller learns of it by the handle going stale.
static void RunAsyncFileOpen(AsyncRequest* request)
{
    int handle = (int)TakeRequestInt(request);
    const char* path = TakeRequestString(request);
    int asyncFlag = (int)TakeRequestInt(request);
    if (OpenFileHandleStream(handle, path, asyncFlag, 1) != 0) {
        DeleteHandle(handle);
        return;
    }
    EndHandleAsyncLoad(handle);
}

int OpenFileHandle(const char* path, int streamAsyncFlag, int queueFlag)
{
    // OpenFileHandle reports failure as 0, except when NewHandle itself fails, which gives -1.
    if (!path) return 0;
    if (!IsHandleTypeInitialized(HandleTypeFile)) InitializeFileHandles();
    int handle = NewHandle(HandleTypeFile);
    if (handle < 0) return -1;
    LiveFileHandle(handle)->kind = FileKindStream;
    if (!queueFlag) {
        if (OpenFileHandleStream(handle, path, streamAsyncFlag, 0) == 0) return handle;
        DeleteHandle(handle);
        return 0;
    }
    // The loader must not depend on a later change of the current folder.
    char fullPath[ArchivePathMax];
    AsyncRequest* request = nullptr;
    // The request is made only when the full path fits, so a path too long for fullPath fails the
    // open.
    if (BuildFullPath(path, fullPath, sizeof fullPath) == 0) request = NewAsyncRequest(RunAsyncFileOpen);
    if (request && PutRequestInt(request, handle) == 0 && PutRequestString(request, fullPath) == 0 &&
        PutRequestInt(request, streamAsyncFlag) == 0) {
        // The handle is marked loading before it is queued, so the worker can never end a mark
        // that was not yet set; a refused queue undoes the mark.
        BeginHandleAsyncLoad(handle);
        if (QueueAsyncRequest(request) == 0) return handle;
        EndHandleAsyncLoad(handle);
    }
    FreeAsyncRequest(request);
    DeleteHandle(handle);
    return 0;
}

static int64_t ReadFileHandleStream(FileHandleRecord* record, void* buffer, int64_t size)
{
    return StreamRead(buffer, 1, (size_t)size, record->stream);
}

static void RunAsyncFileRead(AsyncRequest* request)
{
    int handle = (int)TakeRequestInt(request);
    void* buffer = TakeRequestPointer(request);
    int64_t size = TakeRequestInt(request);
    FileHandleRecord* record = LiveFileHandle(handle);
    // The record is looked up again because the handle may have been deleted while the request
    // waited; the count is narrowed to int.
    if (record) record->readResult = (int)ReadFileHandleStream(record, buffer, size);
    EndHandleAsyncLoad(handle);
}

// A queued read returns 0 at once, the same as a read of nothing; the count arrives later in the
// handle's read result. The game reads only without the queue.
int ReadFileHandle(int handle, void* buffer, int64_t size, int queueFlag)
{
    FileHandleRecord* record = LiveFileHandle(handle);
    if (!record || record->kind != FileKindStream || IsHandleLoading(handle) == 1 || !buffer || size < 0) return -1;
    if (!queueFlag) return (int)ReadFileHandleStream(record, buffer, size);
    AsyncRequest* request = NewAsyncRequest(RunAsyncFileRead);
    if (request && PutRequestInt(request, handle) == 0 && PutRequestPointer(request, buffer) == 0 &&
        PutRequestInt(request, size) == 0) {
        BeginHandleAsyncLoad(handle);
        if (QueueAsyncRequest(request) == 0) return 0;
        EndHandleAsyncLoad(handle);
    }
    FreeAsyncRequest(request);
    return -1;
}

int OpenStreamFile(const char* path, int streamAsyncFlag)
{
    // The queue is used exactly when asynchronous loading is on.
    return OpenFileHandle(path, streamAsyncFlag, IsAsyncLoading());
}

int64_t ReadStreamFile(void* buffer, int64_t size, int handle)
{
    return ReadFileHandle(handle, buffer, size, IsAsyncLoading());
}

int GetFileHandleReadResult(int handle)
{
    FileHandleRecord* record = LiveFileHandle(handle);
    // -1 for a stale handle or one whose queued read is still running.
    return record && IsHandleLoading(handle) == 0 ? record->readResult : -1;
}
