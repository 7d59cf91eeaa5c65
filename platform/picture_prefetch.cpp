#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/graphics_internal.h"
#include "platform/hooks.h"
#include "platform/images.h"
#include "platform/internal.h"
#include "platform/sound.h"
#include "platform/testing.h"

// Making the window and the graphics device (loading the driver, compiling the first programs)
// leaves the game's own start waiting, and reading and checking the pictures of the start and
// decoding its sounds is most of what follows it. The game names those files before the kit
// starts; two threads read them meanwhile, each taking the next one named, and each load of the
// start takes its file's result instead of doing the work again. Only what the load would do is
// done ahead: whatever failed or would have written to the log is left for the load itself, which
// then fails and logs at its own point, as it always did. A sound is named, read and taken as any
// sound read ahead is (sound_read_ahead.cpp): only its turn among the files is kept here.

enum PrefetchKind { PrefetchWholePicture, PrefetchSheet, PrefetchSound };
enum { ReaderCount = 2 };

struct PrefetchRequest {
    char* path;
    int kind;
    int count, columns, rows, tileWidth, tileHeight;
    int keyed;
    uint32_t keyColor;
    // Written by the thread before ready is set, read by the main thread only after.
    int ready, usable, taken;
    uint8_t* bytes;
    size_t size;
    PictureLook look;
    int* bounds;
    uint64_t soundSerial;
};

static std::vector<PrefetchRequest> Requests;
static StreamFunctionTable ReadTable;
static int PrefetchKeyed;
static uint32_t PrefetchKeyColor;
static std::thread Readers[ReaderCount];
static std::mutex ReadyLock;
static std::condition_variable ReadyChanged;
static std::atomic<int> StopReading, NextToRead;
static int NamedCount, TakenCount, StartSoundsTakenBefore;

void SetPrefetchColorKey(int red, int green, int blue)
{
    PrefetchKeyed = 1;
    PrefetchKeyColor = (uint32_t)(red & 255) << 16 | (uint32_t)(green & 255) << 8 | (uint32_t)(blue & 255);
}

static int Reading()
{
    return Readers[0].joinable();
}

// Requests are named only before the threads start: they walk them unguarded.
static void NameRequest(const char* path, int kind, int count, int columns, int rows, int tileWidth,
                        int tileHeight)
{
    if (!path || Reading()) return;
    PrefetchRequest request = {};
    request.path = strdup(path);
    if (!request.path) return;
    request.kind = kind;
    request.count = count;
    request.columns = columns;
    request.rows = rows;
    request.tileWidth = tileWidth;
    request.tileHeight = tileHeight;
    request.keyed = PrefetchKeyed;
    request.keyColor = PrefetchKeyColor;
    Requests.push_back(request);
}

void PrefetchPicture(const char* path)
{
    NameRequest(path, PrefetchWholePicture, 0, 0, 0, 0, 0);
}

void PrefetchSoundFile(const char* path)
{
    NameRequest(path, PrefetchSound, 0, 0, 0, 0, 0);
}

void PrefetchPictureTiles(const char* path, int count, int columns, int rows, int tileWidth, int tileHeight)
{
    // Only a grid that LoadImageTiles would accept is worth reading ahead.
    if (count <= 0 || columns <= 0 || rows <= 0 || tileWidth <= 0 || tileHeight <= 0 ||
        count > (int64_t)columns * rows)
        return;
    NameRequest(path, PrefetchSheet, count, columns, rows, tileWidth, tileHeight);
}

// The grid of the tiles a sheet's load lays out: only the rows and columns that hold tiles.
static KitTexture SheetLayout(const PrefetchRequest& request)
{
    KitTexture layout = {};
    layout.tileColumns = request.count < request.columns ? request.count : request.columns;
    layout.tileRows = (request.count + request.columns - 1) / request.columns;
    layout.tileWidth = request.tileWidth;
    layout.tileHeight = request.tileHeight;
    return layout;
}

static int ReadAhead(PrefetchRequest* request)
{
    request->bytes = ReadWholeStream(&ReadTable, request->path, &request->size);
    if (!request->bytes) return -1;
    if (request->kind == PrefetchWholePicture)
        return LookAtPicture(request->path, request->bytes, request->size, request->keyed, request->keyColor,
                             &request->look);
    request->bounds = (int*)malloc(sizeof(int) * TexelBoundsInts * (size_t)request->count);
    if (!request->bounds) return -1;
    KitTexture layout = SheetLayout(*request);
    return LookAtSheet(request->path, request->bytes, request->size, request->keyed, request->keyColor, &layout,
                       request->count, request->bounds);
}

static void FreeRequestData(PrefetchRequest* request)
{
    free(request->bytes);
    free(request->bounds);
    request->bytes = nullptr;
    request->bounds = nullptr;
}

// Each request is marked ready by the thread that took it, read or, after a stop, left unread:
// the loads that still ask for it do not wait.
static void ReadRequests()
{
    for (;;) {
        int next = NextToRead++;
        if (next >= (int)Requests.size()) break;
        PrefetchRequest& request = Requests[(size_t)next];
        int read = 0;
        if (!StopReading && request.kind == PrefetchSound) ReadNamedSoundAhead(request.soundSerial);
        else if (!StopReading) {
            HoldKitLogOnThisThread(1);
            read = ReadAhead(&request) == 0 && KitLogLinesHeldOnThisThread() == 0;
            HoldKitLogOnThisThread(0);
            if (!read) FreeRequestData(&request);
        }
        std::lock_guard<std::mutex> hold(ReadyLock);
        request.usable = read;
        request.ready = 1;
        ReadyChanged.notify_all();
    }
    ReleasePictureBuffer();
}

void StartPicturePrefetch()
{
    NamedCount = (int)Requests.size();
    TakenCount = 0;
    StartSoundsTakenBefore = CountStartSoundsTaken();
    if (Requests.empty() || Reading() || !PictureDecodesMayWait()) return;
    ReadTable = *KitStreamFunctions();
    // Sounds of the start are decoded at load, through the table the archive layer now gives.
    for (PrefetchRequest& request : Requests) {
        const char* path = request.path;
        if (request.kind == PrefetchSound)
            request.soundSerial = NameSoundAhead(SoundsOfTheStart, &path, 1, SoundStorageDecoded);
    }
    StopReading = 0;
    NextToRead = 0;
    for (std::thread& reader : Readers) reader = std::thread(ReadRequests);
}

void EndPicturePrefetch()
{
    StopReading = 1;
    for (std::thread& reader : Readers)
        if (reader.joinable()) reader.join();
    DropSoundsAhead(SoundsOfTheStart);
    for (PrefetchRequest& request : Requests) {
        FreeRequestData(&request);
        free(request.path);
    }
    Requests.clear();
    PrefetchKeyed = 0;
    PrefetchKeyColor = 0;
}

// The request read ahead for this load, once ready; null when there is none to take.
static PrefetchRequest* ReadyRequest(const char* path, int kind, int keyed, uint32_t keyColor,
                                     const KitTexture* layout, int count)
{
    if (!Reading() || !path) return nullptr;
    if (memcmp(&ReadTable, KitStreamFunctions(), sizeof ReadTable) != 0) return nullptr;
    for (PrefetchRequest& request : Requests) {
        if (request.taken || request.kind != kind || strcmp(request.path, path) != 0) continue;
        if (request.keyed != (keyed != 0) || (keyed && request.keyColor != keyColor)) continue;
        if (kind == PrefetchSheet) {
            KitTexture grid = SheetLayout(request);
            if (request.count != count || grid.tileColumns != layout->tileColumns ||
                grid.tileRows != layout->tileRows || grid.tileWidth != layout->tileWidth ||
                grid.tileHeight != layout->tileHeight)
                continue;
        }
        std::unique_lock<std::mutex> hold(ReadyLock);
        ReadyChanged.wait(hold, [&] { return request.ready != 0; });
        request.taken = 1;
        TakenCount += request.usable;
        return request.usable ? &request : nullptr;
    }
    return nullptr;
}

int TakePrefetchedPicture(const char* path, int keyed, uint32_t keyColor, uint8_t** bytes, size_t* size,
                          PictureLook* look)
{
    PrefetchRequest* request = ReadyRequest(path, PrefetchWholePicture, keyed, keyColor, nullptr, 0);
    if (!request) return 0;
    *bytes = request->bytes;
    *size = request->size;
    *look = request->look;
    request->bytes = nullptr;
    return 1;
}

int TakePrefetchedSheet(const char* path, int keyed, uint32_t keyColor, const KitTexture* layout, int count,
                        uint8_t** bytes, size_t* size, int* bounds)
{
    PrefetchRequest* request = ReadyRequest(path, PrefetchSheet, keyed, keyColor, layout, count);
    if (!request) return 0;
    *bytes = request->bytes;
    *size = request->size;
    memcpy(bounds, request->bounds, sizeof(int) * TexelBoundsInts * (size_t)count);
    request->bytes = nullptr;
    return 1;
}

void TestReadAheadCounts(int* named, int* taken)
{
    *named = NamedCount;
    *taken = TakenCount + CountStartSoundsTaken() - StartSoundsTakenBefore;
}
