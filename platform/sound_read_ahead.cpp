#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "platform/async.h"
#include "platform/files.h"
#include "platform/hooks.h"
#include "platform/internal.h"
#include "platform/sound.h"
#include "platform/window.h"

// Opening a sound (reading its files, parsing their headers, decoding it whole or its first frames
// to see that it plays) took from half a millisecond to several on the game's frame. The game names
// the sounds it will load while it has time to spare: the sound effects of its start, read by the
// start's reader threads while the kit makes its window, and the piece of music it loads next, read
// on the kit's loader thread. Each is read here and handed over here, and the load, on the frame it
// always had, takes the prepared sound and only hands out its handle. Whatever failed or would have
// written to the log is dropped, so the load does it again itself and fails and logs at its own
// point, as it always did.

enum {
    MaxAheadPath = 260,
    // The start names its sound effects once; one named past these is loaded by its own work.
    MaxSoundsAheadAtStart = 256,
    NextLoadSlot = MaxSoundsAheadAtStart,
    SlotCount,
};

struct SoundAhead {
    int named;   // named and neither taken nor dropped yet
    int ready;   // its reader has done with it
    uint64_t serial;
    int partCount, mode;
    char paths[2][MaxAheadPath];
    // A streamed sound reads through its table as it plays, so the reader reads through the one the
    // kit gave (which lives as long as the program), and the load checks it still holds the same.
    const StreamFunctionTable* source;
    StreamFunctionTable table;
    void* sound;   // null when the read ahead failed or logged
};

static std::mutex AheadLock;
static std::condition_variable AheadDone;
// The start's read aheads in the order named, then the next load's: a load takes the earliest.
// The start's take the slots from the first on and are dropped together, so only the slots named
// are ever looked at and most of the table's pages are never touched.
static SoundAhead Slots[SlotCount];
static int StartSlotsNamed;
static uint64_t AheadSerial;
static int StartSoundsTaken;

static int FirstSlot(int group)
{
    return group == SoundsOfTheStart ? 0 : NextLoadSlot;
}

static int EndSlot(int group)
{
    return group == SoundsOfTheStart ? StartSlotsNamed : SlotCount;
}

// The sound of a read ahead done with, to be freed outside the lock; one still being read is freed
// by its reader when it finds its serial gone.
static void* DropLocked(SoundAhead* slot)
{
    void* sound = slot->named && slot->ready ? slot->sound : nullptr;
    slot->named = 0;
    slot->ready = 0;
    slot->sound = nullptr;
    return sound;
}

uint64_t NameSoundAhead(int group, const char* const* paths, int partCount, int mode)
{
    for (int i = 0; i < partCount; i++)
        if (!paths[i] || strlen(paths[i]) >= MaxAheadPath) return 0;
    // Read through the table in force when the load was named.
    const StreamFunctionTable* source = KitStreamFunctions();
    void* dropped = nullptr;
    uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        // The next load has one read ahead: one named later replaces it.
        if (group == SoundOfTheNextLoad) dropped = DropLocked(&Slots[NextLoadSlot]);
        int at = NextLoadSlot;
        if (group == SoundsOfTheStart) at = StartSlotsNamed < MaxSoundsAheadAtStart ? StartSlotsNamed++ : -1;
        if (at >= 0) {
            SoundAhead& slot = Slots[at];
            serial = ++AheadSerial;
            slot.serial = serial;
            slot.named = 1;
            slot.partCount = partCount;
            slot.mode = mode;
            for (int part = 0; part < 2; part++) strcpy(slot.paths[part], part < partCount ? paths[part] : "");
            slot.source = source;
            slot.table = *source;
        }
    }
    FreeSoundReadAhead(dropped);
    return serial;
}

static SoundAhead* NamedSlotLocked(uint64_t serial)
{
    for (int group : {SoundsOfTheStart, SoundOfTheNextLoad})
        for (int i = FirstSlot(group); i < EndSlot(group); i++)
            if (Slots[i].named && Slots[i].serial == serial) return &Slots[i];
    return nullptr;
}

void ReadNamedSoundAhead(uint64_t serial)
{
    SoundAhead wanted;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        SoundAhead* slot = NamedSlotLocked(serial);
        if (!slot) return;
        wanted = *slot;
    }
    const char* paths[2] = {wanted.paths[0], wanted.paths[1]};
    HoldKitLogOnThisThread(1);
    void* sound = ReadSoundPartsAhead(wanted.source, paths, wanted.partCount, wanted.mode);
    if (KitLogLinesHeldOnThisThread() != 0) {
        FreeSoundReadAhead(sound);
        sound = nullptr;
    }
    HoldKitLogOnThisThread(0);
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        if (SoundAhead* slot = NamedSlotLocked(serial)) {
            slot->sound = sound;
            slot->ready = 1;
            sound = nullptr;
        }
    }
    AheadDone.notify_all();
    // Dropped while it was being read.
    FreeSoundReadAhead(sound);
}

// The group's earliest read ahead of these files in this mode through this table.
static SoundAhead* MatchingSlotLocked(int group, const char* const* paths, int partCount, int mode,
                                      const StreamFunctionTable* source)
{
    for (int i = FirstSlot(group); i < EndSlot(group); i++) {
        SoundAhead& slot = Slots[i];
        if (!slot.named || slot.partCount != partCount || slot.mode != mode || slot.source != source ||
            memcmp(&slot.table, source, sizeof slot.table) != 0)
            continue;
        int part = 0;
        while (part < partCount && paths[part] && strcmp(paths[part], slot.paths[part]) == 0) part++;
        if (part == partCount) return &slot;
    }
    return nullptr;
}

void* TakeSoundAhead(const char* const* paths, int partCount, int mode)
{
    const StreamFunctionTable* source = KitStreamFunctions();
    std::unique_lock<std::mutex> hold(AheadLock);
    // A load takes at most one read ahead of each group: one of the start that failed leaves it the
    // next load's.
    for (int group : {SoundsOfTheStart, SoundOfTheNextLoad}) {
        SoundAhead* slot = MatchingSlotLocked(group, paths, partCount, mode, source);
        if (!slot) continue;
        uint64_t serial = slot->serial;
        // Asked for before its reader is done: waiting costs no more than doing the work here would.
        AheadDone.wait(hold, [&] { return slot->ready || !slot->named || slot->serial != serial; });
        if (!slot->named || slot->serial != serial) continue;
        void* sound = slot->sound;
        slot->sound = nullptr;
        slot->named = 0;
        slot->ready = 0;
        if (!sound) continue;
        StartSoundsTaken += group == SoundsOfTheStart;
        return sound;
    }
    return nullptr;
}

void DropSoundsAhead(int group)
{
    void* dropped[SlotCount];
    int count = 0;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        for (int i = FirstSlot(group); i < EndSlot(group); i++) dropped[count++] = DropLocked(&Slots[i]);
        if (group == SoundsOfTheStart) StartSlotsNamed = 0;
    }
    AheadDone.notify_all();
    for (int i = 0; i < count; i++) FreeSoundReadAhead(dropped[i]);
}

int CountStartSoundsTaken()
{
    std::lock_guard<std::mutex> hold(AheadLock);
    return StartSoundsTaken;
}

static void ReadOnLoader(AsyncRequest* request)
{
    ReadNamedSoundAhead((uint64_t)TakeRequestInt(request));
}

void PrefetchSoundLoad(const char* path, const char* loopPath)
{
    // The loader and the archive layer it reads through come up with the kit.
    if (!IsKitInitialized()) return;
    const char* paths[2] = {path, loopPath};
    uint64_t serial = NameSoundAhead(SoundOfTheNextLoad, paths, loopPath ? 2 : 1, KitSoundStorageMode());
    if (!serial) return;
    AsyncRequest* request = NewAsyncRequest(ReadOnLoader);
    if (request && PutRequestInt(request, (int64_t)serial) == 0 && QueueAsyncRequest(request) == 0) return;
    FreeAsyncRequest(request);
    DropSoundsAhead(SoundOfTheNextLoad);
}
