#include "platform/handles.h"
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include "platform/async.h"
#include "platform/clock.h"
#include "platform/internal.h"
#include "platform/log.h"

// A handle is (type << 26) | (check << 17) | slot. The check value changes every time a slot is
// reused, so a handle kept after its delete no longer matches. Type 0 is never registered, so no
// handle is 0, and bit 31 stays clear, so none is negative.
enum { SlotBits = 17, CheckBits = 9, TypeShift = SlotBits + CheckBits, MaxSlots = 1 << SlotBits };

struct HandleSlot {
    int live;
    int deleting;   // its delete callback is running: the slot is not yet free for reuse
    int check;
    int pending;
    void* record;
};

struct HandleTypeEntry {
    int initialized;
    int maxCount;
    // Slots from here on were never handed out: the walks over every slot stop here, so the pages
    // of a large table that a run never used are never read.
    int slotsUsed;
    int recordSize;
    int liveCount;
    int searchStart;
    HandleDeleteCallback onDelete;
    char name[64];
    HandleSlot* slots;
};

static std::recursive_mutex RegistryLock;
static HandleTypeEntry Types[HandleTypeCount];
static HandleLoadingPoll LoadingPolls[HandleTypeCount];

static HandleTypeEntry* TypeEntry(int type)
{
    if (type <= 0 || type >= HandleTypeCount || !Types[type].initialized) return nullptr;
    return &Types[type];
}

static HandleSlot* LiveSlot(int handle, int type, HandleTypeEntry** entryOut = nullptr)
{
    if (handle <= 0) return nullptr;
    int handleType = handle >> TypeShift;
    if (type >= 0 && handleType != type) return nullptr;
    HandleTypeEntry* entry = TypeEntry(handleType);
    if (!entry) return nullptr;
    int slot = handle & (MaxSlots - 1);
    int check = (handle >> SlotBits) & ((1 << CheckBits) - 1);
    if (slot >= entry->maxCount) return nullptr;
    HandleSlot* s = &entry->slots[slot];
    if (!s->live || s->check != check) return nullptr;
    if (entryOut) *entryOut = entry;
    return s;
}

int InitHandleType(int type, int maxCount, int recordSize, HandleDeleteCallback onDelete, const char* name)
{
    if (type <= 0 || type >= HandleTypeCount || maxCount <= 0 || maxCount > MaxSlots || recordSize < 0) return -1;
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = &Types[type];
    if (entry->initialized) return -1;
    entry->slots = (HandleSlot*)calloc((size_t)maxCount, sizeof(HandleSlot));
    if (!entry->slots) return -1;
    entry->initialized = 1;
    entry->maxCount = maxCount;
    entry->slotsUsed = 0;
    entry->recordSize = recordSize;
    entry->liveCount = 0;
    entry->searchStart = 0;
    entry->onDelete = onDelete;
    strncpy(entry->name, name ? name : "", sizeof entry->name - 1);
    return 0;
}

int IsHandleTypeInitialized(int type)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    return TypeEntry(type) != nullptr;
}

int NewHandle(int type)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = TypeEntry(type);
    if (!entry) return -1;
    for (int n = 0; n < entry->maxCount; n++) {
        int slot = (entry->searchStart + n) % entry->maxCount;
        HandleSlot* s = &entry->slots[slot];
        if (s->live || s->deleting) continue;
        void* record = nullptr;
        if (entry->recordSize > 0) {
            if (!s->record) s->record = malloc((size_t)entry->recordSize);
            if (!s->record) return -1;
            memset(s->record, 0, (size_t)entry->recordSize);
            record = s->record;
        }
        (void)record;
        s->live = 1;
        s->pending = 0;
        s->check = (s->check + 1) & ((1 << CheckBits) - 1);
        entry->liveCount++;
        entry->searchStart = (slot + 1) % entry->maxCount;
        if (slot >= entry->slotsUsed) entry->slotsUsed = slot + 1;
        return (type << TypeShift) | (s->check << SlotBits) | slot;
    }
    AppendKitLogFormatted("%s のハンドルが上限 %d に達しました\n", entry->name, entry->maxCount);
    return -1;
}

// The callback runs without the registry lock: it may close streams that take locks of their own
// (the archive layer's), while code holding those locks creates and looks up handles. The slot
// stays reserved until the callback is done, so its record is not handed out again meanwhile.
static void DeleteSlot(std::unique_lock<std::recursive_mutex>& hold, int handle, HandleTypeEntry* entry, HandleSlot* s)
{
    s->live = 0;
    s->pending = 0;
    s->deleting = 1;
    entry->liveCount--;
    HandleDeleteCallback onDelete = entry->onDelete;
    hold.unlock();
    if (onDelete) onDelete(handle, s->record);
    hold.lock();
    s->deleting = 0;
}

int DeleteHandle(int handle)
{
    std::unique_lock<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = nullptr;
    HandleSlot* s = LiveSlot(handle, -1, &entry);
    if (!s) return -1;
    DeleteSlot(hold, handle, entry, s);
    return 0;
}

int DeleteAllHandles(int type)
{
    std::unique_lock<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = TypeEntry(type);
    if (!entry) return -1;
    for (int slot = 0; slot < entry->slotsUsed; slot++) {
        HandleSlot* s = &entry->slots[slot];
        if (s->live) DeleteSlot(hold, (type << TypeShift) | (s->check << SlotBits) | slot, entry, s);
    }
    // A callback running on another thread still owns its slot until it returns.
    for (int slot = 0; slot < entry->slotsUsed; slot++) {
        while (entry->slots[slot].deleting) {
            hold.unlock();
            std::this_thread::yield();
            hold.lock();
        }
    }
    return 0;
}

int TerminateHandleType(int type)
{
    // Deleting may wait for callbacks on other threads, so it runs before the lock is held here.
    if (DeleteAllHandles(type) != 0) return -1;
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = TypeEntry(type);
    if (!entry) return -1;
    for (int slot = 0; slot < entry->slotsUsed; slot++) free(entry->slots[slot].record);
    free(entry->slots);
    memset(entry, 0, sizeof *entry);
    return 0;
}

void* GetHandleRecord(int handle, int type)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleSlot* s = LiveSlot(handle, type);
    return s ? s->record : nullptr;
}

int HandleTypeOf(int handle)
{
    return handle > 0 ? handle >> TypeShift : 0;
}

int CountHandles(int type)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleTypeEntry* entry = TypeEntry(type);
    return entry ? entry->liveCount : 0;
}

void BeginHandleAsyncLoad(int handle)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    if (HandleSlot* s = LiveSlot(handle, -1)) s->pending++;
}

void EndHandleAsyncLoad(int handle)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleSlot* s = LiveSlot(handle, -1);
    if (s && s->pending > 0) s->pending--;
}

void SetHandleLoadingPoll(int type, HandleLoadingPoll poll)
{
    if (type > 0 && type < HandleTypeCount) LoadingPolls[type] = poll;
}

static int PendingOperations(int handle)
{
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleSlot* s = LiveSlot(handle, -1);
    return s ? s->pending : 0;
}

int IsHandleLoading(int handle)
{
    int type = HandleTypeOf(handle);
    // Under the manual clock the frames run as fast as the machine computes them, which a loader
    // thread does not keep pace with: the frame that asks after a picture waits for the loader, so
    // a script of frames shows the same pictures on a busy machine as on an idle one.
    if (type == HandleTypeImage && KitTest.manualClock && PendingOperations(handle) > 0) WaitAsyncRequestsDone();
    if (type > 0 && type < HandleTypeCount && LoadingPolls[type]) LoadingPolls[type]();
    std::lock_guard<std::recursive_mutex> hold(RegistryLock);
    HandleSlot* s = LiveSlot(handle, -1);
    if (!s) return -1;
    return s->pending > 0 ? 1 : 0;
}

int CloseFileHandle(int handle)
{
    if (HandleTypeOf(handle) != HandleTypeFile) return -1;
    // A queued open or read still works on the handle's record and stream on the loader thread.
    while (IsHandleLoading(handle) == 1) SleepMicroseconds(1000);
    return DeleteHandle(handle);
}
