#include "platform/images.h"
#include <sys/mman.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>
#include "platform/async.h"
#include "platform/graphics_internal.h"
#include "platform/handles.h"
#include "platform/hooks.h"
#include "platform/internal.h"
#include "platform/log.h"

// Room for every cell of every image table of the game at once, with space to spare.
enum { MaxImageHandles = 1 << 17 };

static int CreateAsTarget;
static int CreateWithAlpha;
static int ColorKeyOn;
static uint32_t ColorKey;
static std::thread::id GraphicsThread;

// Pictures the loader threads decoded, waiting for the main thread to upload them.
struct FinishedLoad {
    int handle;
    int failed;
    DecodedImage image;
    char* path;
    int keyed;
    uint32_t keyColor;
};
static std::mutex FinishedLock;
static std::vector<FinishedLoad> FinishedLoads;
static std::atomic<int> FinishedCount;

static void OnImageDeleted(int, void* record)
{
    ImageRecord* image = (ImageRecord*)record;
    if (image->texture >= 0) ReleaseKitTexture(image->texture);
    image->texture = -1;
}

static void PollImageLoads()
{
    if (std::this_thread::get_id() == GraphicsThread) ServiceImageUploads();
}

void StartKitImages()
{
    if (!IsHandleTypeInitialized(HandleTypeImage))
        InitHandleType(HandleTypeImage, MaxImageHandles, sizeof(ImageRecord), OnImageDeleted, "画像");
    SetHandleLoadingPoll(HandleTypeImage, PollImageLoads);
    GraphicsThread = std::this_thread::get_id();
}

static void DropFinishedLoads()
{
    std::lock_guard<std::mutex> hold(FinishedLock);
    for (FinishedLoad& load : FinishedLoads) {
        FreeDecodedImage(&load.image);
        free(load.path);
    }
    FinishedLoads.clear();
    FinishedCount = 0;
}

void StopKitImages()
{
    WaitAsyncRequestsDone();
    DropFinishedLoads();
    // The type stays registered so that handles from before a restart stay refused.
    DeleteAllHandles(HandleTypeImage);
}

ImageRecord* FindImage(int handle)
{
    ImageRecord* image = (ImageRecord*)GetHandleRecord(handle, HandleTypeImage);
    return image && image->texture >= 0 ? image : nullptr;
}

static int ImageSource(int image, DrawSource* out)
{
    if (FinishedCount.load(std::memory_order_relaxed)) ServiceImageUploads();
    ImageRecord* record = FindImage(image);
    if (!record) return -1;
    out->texture = record->texture;
    out->x = record->x;
    out->y = record->y;
    out->width = record->width;
    out->height = record->height;
    out->clamped = 0;   // whole textures clamp in the sampler, tiles have a border of their own
    out->visibleKnown = record->visibleKnown;
    out->visible[0] = record->x + record->visible[0];
    out->visible[1] = record->y + record->visible[1];
    out->visible[2] = record->visible[2];
    out->visible[3] = record->visible[3];
    out->lit[0] = record->x + record->lit[0];
    out->lit[1] = record->y + record->lit[1];
    out->lit[2] = record->lit[2];
    out->lit[3] = record->lit[3];
    out->hole[0] = record->x + record->hole[0];
    out->hole[1] = record->y + record->hole[1];
    out->hole[2] = record->hole[2];
    out->hole[3] = record->hole[3];
    for (int i = 0; i < 8; i += 4) {
        out->diagonals[i] = record->diagonals[i] + record->x + record->y;
        out->diagonals[i + 1] = record->diagonals[i + 1] + record->x + record->y;
        out->diagonals[i + 2] = record->diagonals[i + 2] + record->x - record->y;
        out->diagonals[i + 3] = record->diagonals[i + 3] + record->x - record->y;
    }
    return 0;
}

int ImageDrawSource(int image, DrawSource* out)
{
    if (ImageSource(image, out) != 0) return -1;
    // A draw that is not rasterised never reads the picture.
    if (!KitTest.skipRasterizing) SettleKitTexture(out->texture);
    // The visible rectangle holds for the picture as it was uploaded, not for texels written since.
    KitTexture* t = KitTextureAt(out->texture);
    out->visibleKnown = out->visibleKnown && t->visibleGeneration && t->visibleGeneration == t->generation;
    return 0;
}

// A texture for a decoded picture (a tile sheet when layout has a grid), remembering where it came
// from for ReloadAllImages. Takes the picture over. Once the game's frames run, it is uploaded at
// once, so no draw in play waits for an upload; tests may leave it until its first read.
static int TextureFromPicture(DecodedImage* picture, const char* path, int keyed, uint32_t keyColor,
                              const KitTexture* layout)
{
    int width = picture->width, height = picture->height;
    if (layout && layout->tileColumns) {
        width = layout->tileColumns * (layout->tileWidth + 2);
        height = layout->tileRows * (layout->tileHeight + 2);
    }
    int waits = PictureUploadWaits();
    if (!waits) UploadAllWaitingPictures();
    int texture = DecodedImageSizeAllowed(width, height) ? NewPictureKitTexture(width, height, picture) : -1;
    KitTexture* t = KitTextureAt(texture);
    if (t) {
        t->source = path ? strdup(path) : nullptr;
        t->keyed = keyed;
        t->keyColor = keyColor;
        t->visibleFound = 1;
        if (layout) {
            t->tileColumns = layout->tileColumns;
            t->tileRows = layout->tileRows;
            t->tileWidth = layout->tileWidth;
            t->tileHeight = layout->tileHeight;
        }
    }
    if (t && waits) {
        NotePictureWaiting(t);
    } else if (t && SettleKitTexture(texture) != 0) {
        ReleaseKitTexture(texture);
        texture = -1;
    }
    if (texture < 0) {
        FreeDecodedImage(picture);
        AppendKitLogFormatted("%s: picture could not be uploaded\n", path ? path : "(memory)");
    }
    return texture;
}

// bounds: where the image's texels show and where they are not black (FindTexelBounds), null when
// that is not known.
static int NewImageHandle(int texture, int x, int y, int width, int height, int dissolve, const int* bounds)
{
    int handle = NewHandle(HandleTypeImage);
    if (handle < 0) return -1;
    ImageRecord* image = (ImageRecord*)GetHandleRecord(handle, HandleTypeImage);
    image->texture = texture;
    image->x = x;
    image->y = y;
    image->width = width;
    image->height = height;
    image->dissolve = dissolve;
    image->visibleKnown = bounds != nullptr;
    for (int i = 0; i < 4 && bounds; i++) {
        image->visible[i] = bounds[i];
        image->lit[i] = bounds[4 + i];
        image->hole[i] = bounds[8 + i];
    }
    if (bounds) memcpy(image->diagonals, bounds + 12, sizeof image->diagonals);
    HoldKitTexture(texture);
    return handle;
}

static int DecodeForLoad(const StreamFunctionTable* table, const char* path, int keyed, uint32_t keyColor,
                         DecodedImage* out, char* sharedName = nullptr, size_t sharedNameSize = 0)
{
    if (sharedName && sharedNameSize) sharedName[0] = 0;
    if (KitTest.sharedPictures)
        return DecodeSharedPicture(KitTest.sharedPictures, table, path, keyed, keyColor, out, sharedName,
                                   sharedNameSize);
    if (DecodeImageFile(table, path, out) != 0) return -1;
    if (keyed) ApplyColorKey(out, keyColor);
    return 0;
}

static void DecodeOnLoader(AsyncRequest* request)
{
    FinishedLoad load = {};
    load.handle = (int)TakeRequestInt(request);
    load.path = strdup(TakeRequestString(request));
    load.keyed = (int)TakeRequestInt(request);
    load.keyColor = (uint32_t)TakeRequestInt(request);
    StreamFunctionTable* table = (StreamFunctionTable*)TakeRequestPointer(request);
    load.failed = !load.path || DecodeForLoad(table, load.path, load.keyed, load.keyColor, &load.image) != 0;
    free(table);
    std::lock_guard<std::mutex> hold(FinishedLock);
    FinishedLoads.push_back(load);
    FinishedCount = (int)FinishedLoads.size();
}

void ServiceImageUploads()
{
    std::vector<FinishedLoad> loads;
    {
        std::lock_guard<std::mutex> hold(FinishedLock);
        loads.swap(FinishedLoads);
        FinishedCount = 0;
    }
    for (FinishedLoad& load : loads) {
        ImageRecord* image = (ImageRecord*)GetHandleRecord(load.handle, HandleTypeImage);
        int width = load.image.width, height = load.image.height;
        int bounds[TexelBoundsInts];
        if (image && !load.failed) FindTexelBounds(&load.image, 0, 0, width, height, bounds);
        int texture =
            image && !load.failed ? TextureFromPicture(&load.image, load.path, load.keyed, load.keyColor, nullptr) : -1;
        if (image && texture >= 0) {
            image->texture = texture;
            image->width = width;
            image->height = height;
            image->visibleKnown = 1;
            memcpy(image->visible, bounds, sizeof image->visible);
            memcpy(image->lit, bounds + 4, sizeof image->lit);
            memcpy(image->hole, bounds + 8, sizeof image->hole);
            memcpy(image->diagonals, bounds + 12, sizeof image->diagonals);
            EndHandleAsyncLoad(load.handle);
        } else if (image) {
            // A failed load drops its handle, so IsHandleLoading answers with an error from now on.
            DeleteHandle(load.handle);
        }
        FreeDecodedImage(&load.image);
        free(load.path);
    }
}

static int QueueImageLoad(const char* path, int dissolve)
{
    int handle = NewImageHandle(-1, 0, 0, 0, 0, dissolve, nullptr);
    if (handle < 0) return -1;
    AsyncRequest* request = NewAsyncRequest(DecodeOnLoader);
    StreamFunctionTable* table = (StreamFunctionTable*)malloc(sizeof(StreamFunctionTable));
    if (request && table) {
        // The loader reads through the table in force when the load was asked for.
        *table = *KitStreamFunctions();
        PutRequestInt(request, handle);
        PutRequestString(request, path);
        PutRequestInt(request, ColorKeyOn);
        PutRequestInt(request, ColorKey);
        PutRequestPointer(request, table);
        BeginHandleAsyncLoad(handle);
        if (QueueAsyncRequest(request) == 0) return handle;
        EndHandleAsyncLoad(handle);
    }
    free(table);
    FreeAsyncRequest(request);
    DeleteHandle(handle);
    return -1;
}

// A texture for a picture of the start that keeps its file's bytes (taken over) until it is
// uploaded, of the picture's size or of its tile atlas when layout has a grid; visibleFound tells
// whether its images' visible rectangles were found at the load. -1 with the bytes freed when
// there is none.
static int WaitingPictureTexture(const char* path, uint8_t* bytes, size_t size, int width, int height,
                                 const KitTexture* layout, int visibleFound)
{
    if (layout) {
        width = layout->tileColumns * (layout->tileWidth + 2);
        height = layout->tileRows * (layout->tileHeight + 2);
    }
    int texture = DecodedImageSizeAllowed(width, height) ? NewEncodedKitTexture(width, height, bytes, size) : -1;
    KitTexture* t = KitTextureAt(texture);
    if (!t) {
        free(bytes);
        return -1;
    }
    t->source = strdup(path);
    t->keyed = ColorKeyOn;
    t->keyColor = ColorKey;
    t->visibleFound = visibleFound;
    if (layout) {
        t->tileColumns = layout->tileColumns;
        t->tileRows = layout->tileRows;
        t->tileWidth = layout->tileWidth;
        t->tileHeight = layout->tileHeight;
    }
    NotePictureWaiting(t);
    return texture;
}

// A picture of the start decoded only to be checked and measured, keyed as it will be uploaded.
static int DecodeToLook(const char* path, const uint8_t* bytes, size_t size, int keyed, uint32_t keyColor,
                        DecodedImage* look)
{
    if (DecodeImageBytesReused(path, bytes, size, look) != 0) return -1;
    if (keyed) ApplyColorKey(look, keyColor);
    return 0;
}

int LookAtPicture(const char* path, const uint8_t* bytes, size_t size, int keyed, uint32_t keyColor, PictureLook* out)
{
    out->decodeWaits = PeekPngSize(bytes, size, &out->width, &out->height) == 0 &&
                       PictureTooLargeToCheck(out->width, out->height);
    if (out->decodeWaits) return 0;
    DecodedImage look;
    if (DecodeToLook(path, bytes, size, keyed, keyColor, &look) != 0) return -1;
    out->width = look.width;
    out->height = look.height;
    FindTexelBounds(&look, 0, 0, look.width, look.height, out->bounds);
    FreeDecodedImage(&look);
    return 0;
}

int LookAtSheet(const char* path, const uint8_t* bytes, size_t size, int keyed, uint32_t keyColor,
                const KitTexture* layout, int count, int* bounds)
{
    DecodedImage sheet;
    if (DecodeToLook(path, bytes, size, keyed, keyColor, &sheet) != 0) return -1;
    int fits = TilesFitSheet(&sheet, layout);
    int columns = layout->tileColumns, width = layout->tileWidth, height = layout->tileHeight;
    for (int i = 0; fits && i < count; i++)
        FindTexelBounds(&sheet, i % columns * width, i / columns * height, width, height, &bounds[i * TexelBoundsInts]);
    FreeDecodedImage(&sheet);
    return fits ? 0 : -1;
}

// A picture of the start: a large one keeps its file's bytes undecoded for its first read, with
// the size its header gives; any other is decoded once, to be checked and measured, and keeps its
// bytes too until it is uploaded. The thread that reads ahead may have done both already.
static int LoadWaitingPicture(const char* path, int dissolve)
{
    size_t size = 0;
    uint8_t* bytes = nullptr;
    PictureLook look;
    if (!TakePrefetchedPicture(path, ColorKeyOn, ColorKey, &bytes, &size, &look)) {
        bytes = ReadWholeStream(KitStreamFunctions(), path, &size);
        if (!bytes) return -1;
        if (LookAtPicture(path, bytes, size, ColorKeyOn, ColorKey, &look) != 0) {
            free(bytes);
            return -1;
        }
    }
    int texture = WaitingPictureTexture(path, bytes, size, look.width, look.height, nullptr, !look.decodeWaits);
    if (texture < 0) return -1;
    int handle =
        NewImageHandle(texture, 0, 0, look.width, look.height, dissolve, look.decodeWaits ? nullptr : look.bounds);
    ReleaseKitTexture(texture);   // the handle holds it now
    return handle;
}

// Each tile's visible and lit texels, found while the sheet is in hand (uploading takes it over),
// or read where a process that cut the same shared picture in the same grid kept them.
static void FindTileBounds(const DecodedImage* sheet, const char* shared, int columns, int tileWidth, int tileHeight,
                           int count, int* bounds)
{
    if (ReadSharedTileBounds(shared, columns, tileWidth, tileHeight, count, bounds)) return;
    for (int i = 0; i < count; i++)
        FindTexelBounds(sheet, i % columns * tileWidth, i / columns * tileHeight, tileWidth, tileHeight,
                        &bounds[i * TexelBoundsInts]);
    StoreSharedTileBounds(shared, columns, tileWidth, tileHeight, count, bounds);
}

static int LoadPicture(const char* path, int dissolve)
{
    if (PictureDecodesMayWait()) return LoadWaitingPicture(path, dissolve);
    DecodedImage picture;
    char shared[512] = "";
    if (DecodeForLoad(KitStreamFunctions(), path, ColorKeyOn, ColorKey, &picture, shared, sizeof shared) != 0)
        return -1;
    int width = picture.width, height = picture.height;
    int bounds[TexelBoundsInts];
    // A whole picture is a sheet of one tile.
    FindTileBounds(&picture, shared, 1, width, height, 1, bounds);
    int texture = TextureFromPicture(&picture, path, ColorKeyOn, ColorKey, nullptr);
    int handle = texture >= 0 ? NewImageHandle(texture, 0, 0, width, height, dissolve, bounds) : -1;
    ReleaseKitTexture(texture);   // the handle holds it now
    return handle;
}

static int LoadWholeImage(const char* path, int dissolve)
{
    if (!IsKitGraphicsReady() || !path) return -1;
    if (IsAsyncLoading()) return QueueImageLoad(path, dissolve);
    int64_t start = KitRealMicroseconds();
    int handle = LoadPicture(path, dissolve);
    KitLoadTime.pictureLoads += KitRealMicroseconds() - start;
    return handle;
}

int LoadImageFile(const char* path)
{
    return LoadWholeImage(path, 0);
}

int LoadDissolveImage(const char* path)
{
    return LoadWholeImage(path, 1);
}

int TilesFitSheet(const DecodedImage* sheet, const KitTexture* layout)
{
    return (int64_t)layout->tileColumns * layout->tileWidth <= sheet->width &&
           (int64_t)layout->tileRows * layout->tileHeight <= sheet->height;
}

// The sheet's used rows packed to the width of its used columns, in place: rows only move down in
// memory, so each is moved before anything is written over it.
static void PackSheetColumns(DecodedImage* sheet, int usedWidth, int usedRows)
{
    for (int y = 0; y < usedRows; y++)
        memmove(sheet->pixels + (size_t)y * usedWidth * 4, sheet->pixels + (size_t)y * sheet->width * 4,
                (size_t)usedWidth * 4);
    sheet->width = usedWidth;
}

// Its own buffer, large enough for the atlas, holding the sheet as it was: a shared picture is
// mapped read-only and is copied, a decoded one grows where it lies.
static int GrowSheetBuffer(DecodedImage* sheet, size_t bytes)
{
    size_t sheetBytes = (size_t)sheet->width * sheet->height * 4;
    if (bytes < sheetBytes) bytes = sheetBytes;
    if (sheet->reused) return GrowReusedPicture(sheet, bytes);
    if (sheet->anonymous) {
        void* grown = mremap(sheet->pixels, sheet->mapped, bytes, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) return -1;
        sheet->pixels = (uint8_t*)grown;
        sheet->mapped = bytes;
        return 0;
    }
    uint8_t* pixels = sheet->mapped ? (uint8_t*)malloc(bytes) : (uint8_t*)realloc(sheet->pixels, bytes);
    if (!pixels) return -1;
    if (sheet->mapped) {
        memcpy(pixels, sheet->pixels, sheetBytes);
        munmap(sheet->pixels, sheet->mapped);
        sheet->mapped = 0;
    }
    sheet->pixels = pixels;
    return 0;
}

// Tiles are laid out again with a border of one texel copied from each tile's own edge, so
// bilinear sampling at a tile's edge never reaches the next tile of the sheet. It is done in the
// sheet's own buffer, from its last texel back: every texel's place in the atlas lies at or after
// its place in the packed sheet, and so after every texel still to move. Sheets are the largest
// pictures a load makes; a second buffer would cost its pages afresh.
int LayOutTileAtlas(DecodedImage* sheet, const KitTexture* layout)
{
    int columns = layout->tileColumns, rows = layout->tileRows;
    int tileWidth = layout->tileWidth, tileHeight = layout->tileHeight;
    if (!TilesFitSheet(sheet, layout)) return -1;
    int width = columns * (tileWidth + 2), height = rows * (tileHeight + 2);
    if (!DecodedImageSizeAllowed(width, height)) return -1;
    if (GrowSheetBuffer(sheet, (size_t)width * height * 4) != 0) return -1;
    PackSheetColumns(sheet, columns * tileWidth, rows * tileHeight);
    uint8_t* pixels = sheet->pixels;
    auto atlasRow = [&](int y) { return pixels + (size_t)y * width * 4; };
    for (int y = rows * tileHeight - 1; y >= 0; y--) {
        int band = y / tileHeight, to = band * (tileHeight + 2) + 1 + y % tileHeight;
        const uint8_t* from = pixels + (size_t)y * sheet->width * 4;
        // Each tile's row whole, then its first and last texel once more on either side.
        for (int column = columns - 1; column >= 0; column--) {
            uint8_t* tile = atlasRow(to) + (size_t)column * (tileWidth + 2) * 4;
            memmove(tile + 4, from + (size_t)column * tileWidth * 4, (size_t)tileWidth * 4);
            memcpy(tile, tile + 4, 4);
            memcpy(tile + ((size_t)tileWidth + 1) * 4, tile + (size_t)tileWidth * 4, 4);
        }
        // A band of tiles done: its first and last rows once more above and below it.
        if (y % tileHeight == 0) {
            int top = band * (tileHeight + 2);
            memcpy(atlasRow(top), atlasRow(top + 1), (size_t)width * 4);
            memcpy(atlasRow(top + tileHeight + 1), atlasRow(top + tileHeight), (size_t)width * 4);
        }
    }
    sheet->width = width;
    sheet->height = height;
    return 0;
}

static int CutImageTiles(const char* path, int count, int columns, int rows, int tileWidth, int tileHeight,
                         int* handles)
{
    if (!handles || count <= 0) return -1;
    for (int i = 0; i < count; i++) handles[i] = -1;
    if (!IsKitGraphicsReady() || !path || columns <= 0 || rows <= 0 || tileWidth <= 0 || tileHeight <= 0 ||
        count > (int64_t)columns * rows)
        return -1;
    // Only the rows that hold tiles need to be in the file; a sheet may stop after its last tile.
    int usedColumns = count < columns ? count : columns, usedRows = (count + columns - 1) / columns;
    KitTexture layout = {};
    layout.tileColumns = usedColumns;
    layout.tileRows = usedRows;
    layout.tileWidth = tileWidth;
    layout.tileHeight = tileHeight;
    int* bounds = (int*)malloc(sizeof(int) * TexelBoundsInts * (size_t)count);
    if (!bounds) return -1;
    int texture = -1;
    // A sheet of the start keeps its file's bytes until it is uploaded (LoadWaitingPicture).
    if (PictureDecodesMayWait()) {
        uint8_t* bytes = nullptr;
        size_t size = 0;
        if (!TakePrefetchedSheet(path, ColorKeyOn, ColorKey, &layout, count, &bytes, &size, bounds)) {
            bytes = ReadWholeStream(KitStreamFunctions(), path, &size);
            if (!bytes || LookAtSheet(path, bytes, size, ColorKeyOn, ColorKey, &layout, count, bounds) != 0) {
                free(bytes);
                free(bounds);
                return -1;
            }
        }
        texture = WaitingPictureTexture(path, bytes, size, 0, 0, &layout, 1);
    } else {
        DecodedImage sheet;
        char shared[512] = "";
        if (DecodeForLoad(KitStreamFunctions(), path, ColorKeyOn, ColorKey, &sheet, shared, sizeof shared) != 0) {
            free(bounds);
            return -1;
        }
        if (!TilesFitSheet(&sheet, &layout)) {
            FreeDecodedImage(&sheet);
            free(bounds);
            return -1;
        }
        FindTileBounds(&sheet, shared, usedColumns, tileWidth, tileHeight, count, bounds);
        texture = TextureFromPicture(&sheet, path, ColorKeyOn, ColorKey, &layout);
    }
    int result = texture >= 0 ? 0 : -1;
    for (int i = 0; i < count && result == 0; i++) {
        int x = i % usedColumns * (tileWidth + 2) + 1, y = i / usedColumns * (tileHeight + 2) + 1;
        handles[i] = NewImageHandle(texture, x, y, tileWidth, tileHeight, 0, &bounds[i * TexelBoundsInts]);
        if (handles[i] < 0) result = -1;
    }
    free(bounds);
    if (result != 0)
        for (int i = 0; i < count; i++) {
            DeleteImage(handles[i]);
            handles[i] = -1;
        }
    ReleaseKitTexture(texture);
    return result;
}

int LoadImageTiles(const char* path, int count, int columns, int rows, int tileWidth, int tileHeight, int* handles)
{
    int64_t start = KitRealMicroseconds();
    int result = CutImageTiles(path, count, columns, rows, tileWidth, tileHeight, handles);
    KitLoadTime.pictureLoads += KitRealMicroseconds() - start;
    return result;
}

int GetImageSize(int image, int* width, int* height)
{
    DrawSource source;
    if (ImageSource(image, &source) != 0) return -1;
    if (width) *width = source.width;
    if (height) *height = source.height;
    return 0;
}

int GetImageTextureSize(int image, int* width, int* height)
{
    DrawSource source;
    if (ImageSource(image, &source) != 0) return -1;
    KitTexture* t = KitTextureAt(source.texture);
    if (width) *width = t->width;
    if (height) *height = t->height;
    return 0;
}

void SetCreateAsRenderTarget(int on)
{
    CreateAsTarget = on != 0;
}

void SetCreateWithAlpha(int on)
{
    CreateWithAlpha = on != 0;
}

int CreateImage(int width, int height, int alpha)
{
    if (!IsKitGraphicsReady()) return -1;
    int texture = NewEmptyKitTexture(width, height, CreateAsTarget, alpha || CreateWithAlpha);
    if (texture < 0) return -1;
    int handle = NewImageHandle(texture, 0, 0, width, height, 0, nullptr);
    ReleaseKitTexture(texture);
    return handle;
}

int DeleteImage(int image)
{
    if (HandleTypeOf(image) != HandleTypeImage) return -1;
    return DeleteHandle(image);
}

void DeleteAllImages()
{
    DeleteAllHandles(HandleTypeImage);
}

void DeleteAllSoftImages() {}

void DeleteAllMasks() {}

void ReloadAllImages()
{
    if (!IsKitGraphicsReady()) return;
    for (int i = 0; i < KitTextureSlots(); i++) {
        KitTexture* t = KitTextureAt(i);
        if (!t || !t->source) continue;
        DecodedImage picture;
        if (DecodeForLoad(KitStreamFunctions(), t->source, t->keyed, t->keyColor, &picture) != 0) continue;
        // A file that no longer fits the texture's layout leaves the texture as it was.
        int fits = t->tileColumns ? TilesFitSheet(&picture, t) : picture.width == t->width && picture.height == t->height;
        if (fits) RefillKitTexture(i, &picture);
        FreeDecodedImage(&picture);
    }
}

void SetColorKey(int red, int green, int blue)
{
    ColorKeyOn = 1;
    ColorKey = (uint32_t)(red & 255) << 16 | (uint32_t)(green & 255) << 8 | (uint32_t)(blue & 255);
}

void TestForgetColorKey()
{
    ColorKeyOn = 0;
    ColorKey = 0;
}

void SetTextureConversionMode(int) {}
