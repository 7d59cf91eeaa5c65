// The kit's handle registry: typed int handles with check values, a record per handle, a count of
// pending asynchronous operations and a delete callback per type. A handle is never 0 and never
// negative; a stale handle (deleted, or of another type) is refused.
#pragma once

enum HandleType {
    HandleTypeImage = 1,
    HandleTypeSound = 2,
    HandleTypeModel = 3,
    HandleTypeSoftImage = 4,
    HandleTypeMask = 5,
    HandleTypeFile = 17,
    HandleTypeOsFile = 18,
    HandleTypeOsFind = 19,
    HandleTypeCount = 32,
};

typedef void (*HandleDeleteCallback)(int handle, void* record);

// Registers a type with room for maxCount live handles of recordSize bytes each.
int InitHandleType(int type, int maxCount, int recordSize, HandleDeleteCallback onDelete, const char* name);
int TerminateHandleType(int type);   // deletes every live handle of the type
int DeleteAllHandles(int type);      // the same, but the type stays and its check values run on
int IsHandleTypeInitialized(int type);
int NewHandle(int type);             // -1 when the type is full (logged with its name and limit)
int DeleteHandle(int handle);        // 0, or -1 for a bad handle
void* GetHandleRecord(int handle, int type);   // null for a bad or foreign handle
int HandleTypeOf(int handle);        // the type bits of a handle, whether live or not
int CountHandles(int type);

void BeginHandleAsyncLoad(int handle);
void EndHandleAsyncLoad(int handle);
int IsHandleLoading(int handle);     // 1 while operations are pending, 0 when done, -1 for a bad handle
// Run by IsHandleLoading before it answers for a handle of the type, outside the registry lock, so
// a loader that finishes on the main thread can finish there.
typedef void (*HandleLoadingPoll)();
void SetHandleLoadingPoll(int type, HandleLoadingPoll poll);

int CloseFileHandle(int handle);     // deletes a file handle; -1 for 0 or a closed handle
