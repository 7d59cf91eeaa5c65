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

// Opening a piece of music (reading the file, parsing its headers, decoding its first frames to
// see that it plays) took from half a millisecond to several on the game's frame. The game names
// the piece it will load next, while it has time to spare; the kit's loader thread does that work
// meanwhile, and the load, on the frame it always had, takes the prepared sound and only hands out
// its handle. Whatever failed or would have written to the log is dropped, so the load does it
// again itself and fails and logs at its own point, as it always did.

enum { MaxAheadPath = 260 };

struct SoundLoadAhead {
    int named;   // named and neither taken nor dropped yet
    int ready;   // the loader has done with it
    uint64_t serial;
    int partCount, mode;
    char paths[2][MaxAheadPath];
    // A streamed sound reads through its table as it plays, so the loader reads through the one the
    // kit gave (which lives as long as the program), and the load checks it still holds the same.
    const StreamFunctionTable* source;
    StreamFunctionTable table;
    void* sound;   // null when the read ahead failed or logged
};

static std::mutex AheadLock;
static std::condition_variable AheadDone;
static SoundLoadAhead Ahead;
static uint64_t AheadSerial;

static void PrepareOnLoader(AsyncRequest* request)
{
    uint64_t serial = (uint64_t)TakeRequestInt(request);
    SoundLoadAhead wanted;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        if (!Ahead.named || Ahead.serial != serial) return;
        wanted = Ahead;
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
        if (Ahead.named && Ahead.serial == serial) {
            Ahead.sound = sound;
            Ahead.ready = 1;
            sound = nullptr;
        }
    }
    AheadDone.notify_all();
    // Dropped while it was being read.
    FreeSoundReadAhead(sound);
}

// The sound of a read ahead done with, to be freed outside the lock; one still being read is freed
// by the loader when it finds its serial gone.
static void* DropLocked()
{
    void* sound = Ahead.named && Ahead.ready ? Ahead.sound : nullptr;
    Ahead.named = 0;
    Ahead.ready = 0;
    Ahead.sound = nullptr;
    return sound;
}

void PrefetchSoundLoad(const char* path, const char* loopPath)
{
    // The loader and the archive layer it reads through come up with the kit.
    if (!IsKitInitialized() || !path || strlen(path) >= MaxAheadPath || (loopPath && strlen(loopPath) >= MaxAheadPath)) return;
    AsyncRequest* request = NewAsyncRequest(PrepareOnLoader);
    void* dropped;
    uint64_t serial = 0;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        dropped = DropLocked();
        if (request) {
            serial = ++AheadSerial;
            Ahead.serial = serial;
            Ahead.named = 1;
            Ahead.partCount = loopPath ? 2 : 1;
            Ahead.mode = KitSoundStorageMode();
            strcpy(Ahead.paths[0], path);
            strcpy(Ahead.paths[1], loopPath ? loopPath : "");
            // Read through the table in force when the load was named.
            Ahead.source = KitStreamFunctions();
            Ahead.table = *Ahead.source;
        }
    }
    FreeSoundReadAhead(dropped);
    if (!request) return;
    if (PutRequestInt(request, (int64_t)serial) == 0 && QueueAsyncRequest(request) == 0) return;
    FreeAsyncRequest(request);
    std::lock_guard<std::mutex> hold(AheadLock);
    if (Ahead.serial == serial) DropLocked();
}

void* TakeSoundLoadAhead(const char* const* paths, int partCount, int mode)
{
    std::unique_lock<std::mutex> hold(AheadLock);
    if (!Ahead.named || Ahead.partCount != partCount || Ahead.mode != mode) return nullptr;
    for (int i = 0; i < partCount; i++)
        if (!paths[i] || strcmp(paths[i], Ahead.paths[i]) != 0) return nullptr;
    const StreamFunctionTable* source = KitStreamFunctions();
    if (source != Ahead.source || memcmp(&Ahead.table, source, sizeof Ahead.table) != 0) return nullptr;
    // Asked for before the loader is done: waiting costs no more than doing the work here would.
    AheadDone.wait(hold, [] { return Ahead.ready != 0 || !Ahead.named; });
    if (!Ahead.named) return nullptr;
    void* sound = Ahead.sound;
    Ahead.sound = nullptr;
    Ahead.named = 0;
    Ahead.ready = 0;
    return sound;
}

void DropSoundLoadAhead()
{
    void* dropped;
    {
        std::lock_guard<std::mutex> hold(AheadLock);
        dropped = DropLocked();
    }
    AheadDone.notify_all();
    FreeSoundReadAhead(dropped);
}
