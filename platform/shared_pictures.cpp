// Pictures decoded once for every test process of a run: the sample data's sheets and font
// pictures are the same bytes in every process, and decoding them (and touching every pixel while
// doing so) was much of each process's start. A picture is stored under the size and two
// checksums of its file's bytes and its colour key, as its final pixels followed by its width and
// height, and mapped read-only where it is needed, so pages no draw samples are never read.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>
#include <atomic>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include "platform/graphics_internal.h"

enum { TrailerBytes = 8 };

static std::string SharedPictureName(const char* folder, const uint8_t* data, size_t size, int keyed,
                                     uint32_t keyColor)
{
    uLong crc = crc32_z(0, data, size), sum = adler32_z(1, data, size);
    char name[96];
    snprintf(name, sizeof name, "/%zx-%08lx-%08lx-%s%06x.rgba", size, crc, sum, keyed ? "k" : "n",
             keyed ? keyColor & 0xffffff : 0);
    return folder + std::string(name);
}

// The stored picture mapped, or false when there is none of that name or it is not whole.
static bool MapSharedPicture(const std::string& name, DecodedImage* out)
{
    int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat info;
    int32_t size[2] = {0, 0};
    bool whole = fstat(fd, &info) == 0 && info.st_size > TrailerBytes &&
                pread(fd, size, TrailerBytes, info.st_size - TrailerBytes) == TrailerBytes &&
                DecodedImageSizeAllowed(size[0], size[1]) &&
                (int64_t)size[0] * size[1] * 4 + TrailerBytes == info.st_size;
    void* pixels = whole ? mmap(nullptr, (size_t)info.st_size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    close(fd);
    if (pixels == MAP_FAILED) return false;
    *out = DecodedImage{size[0], size[1], (uint8_t*)pixels, (size_t)info.st_size, 0, 0};
    return true;
}

// Written under a name of its own and renamed into place, so another process sees it whole or
// not at all; a failed write leaves nothing behind.
static void StoreSharedFile(const std::string& name, const void* body, size_t bodySize, const void* tail,
                            size_t tailSize)
{
    static std::atomic<int> serial;
    std::string part = name + "." + std::to_string(getpid()) + "." + std::to_string(serial++);
    FILE* f = fopen(part.c_str(), "wb");
    if (!f) return;
    bool written = fwrite(body, 1, bodySize, f) == bodySize;
    written = written && (!tailSize || fwrite(tail, 1, tailSize, f) == tailSize);
    written = fclose(f) == 0 && written;
    if (!written || rename(part.c_str(), name.c_str()) != 0) unlink(part.c_str());
}

static void StoreSharedPicture(const std::string& name, const DecodedImage& picture)
{
    int32_t size[2] = {picture.width, picture.height};
    StoreSharedFile(name, picture.pixels, (size_t)picture.width * picture.height * 4, size, TrailerBytes);
}

// Once a picture is stored, a process reads its file only to name it: the files are read one after
// another into the same buffer, so the pages of the largest are faulted in once, not those of every
// file afresh (the address checker's allocator hands out fresh memory for every block).
static std::mutex FileBufferLock;
static uint8_t* FileBuffer;
static size_t FileBufferCapacity;

int DecodeSharedPicture(const char* folder, const StreamFunctionTable* table, const char* path, int keyed,
                        uint32_t keyColor, DecodedImage* out, char* nameOut, size_t nameSize)
{
    *out = DecodedImage{};
    if (nameOut && nameSize) nameOut[0] = 0;
    if (!table || !path) return -1;
    std::lock_guard<std::mutex> hold(FileBufferLock);
    size_t size = 0;
    if (ReadWholeStreamInto(table, path, &FileBuffer, &FileBufferCapacity, &size) != 0) return -1;
    std::string name = SharedPictureName(folder, FileBuffer, size, keyed, keyColor);
    int result = 0;
    if (!MapSharedPicture(name, out)) {
        // A file that does not decode is decoded again by every process, with its log line.
        result = DecodeImageBytes(path, FileBuffer, size, out);
        if (result == 0 && keyed) ApplyColorKey(out, keyColor);
        if (result == 0) StoreSharedPicture(name, *out);
    }
    if (result == 0 && nameOut && name.size() < nameSize) memcpy(nameOut, name.c_str(), name.size() + 1);
    return result;
}

// Finding the bounds reads every texel of the sheet, which a process that only loads a stage
// would otherwise never touch: the bounds are a few bytes per tile, and the same for every process
// that cuts the same picture in the same grid.
static std::string SharedTileBoundsName(const char* name, int columns, int tileWidth, int tileHeight, int count)
{
    char grid[64];
    snprintf(grid, sizeof grid, "-%dx%d-%d-%d.bounds", tileWidth, tileHeight, columns, count);
    return name + std::string(grid);
}

int ReadSharedTileBounds(const char* name, int columns, int tileWidth, int tileHeight, int count, int* bounds)
{
    if (!name || !name[0] || count <= 0) return 0;
    std::string file = SharedTileBoundsName(name, columns, tileWidth, tileHeight, count);
    int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat info;
    size_t bytes = sizeof(int) * TexelBoundsInts * (size_t)count;
    bool whole = fstat(fd, &info) == 0 && (size_t)info.st_size == bytes &&
                 pread(fd, bounds, bytes, 0) == (ssize_t)bytes;
    close(fd);
    return whole;
}

void StoreSharedTileBounds(const char* name, int columns, int tileWidth, int tileHeight, int count,
                           const int* bounds)
{
    if (!name || !name[0] || count <= 0) return;
    StoreSharedFile(SharedTileBoundsName(name, columns, tileWidth, tileHeight, count), bounds,
                    sizeof(int) * TexelBoundsInts * (size_t)count, nullptr, 0);
}
