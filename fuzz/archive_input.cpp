/*
 * Runs one fuzz input through the archive code, with the route byte choosing how. The LZ route
 * decodes into a fixed 1 MiB buffer. The in-place and head-copy routes open a private copy of the
 * bytes as an image in memory. The file route writes the bytes to disk and opens that file. Any
 * archive that opens is walked folder by folder, and each file is read whole, under one shared
 * entry budget and a depth limit of 6. The result is -1 when a read exceeds its entry, when an
 * image differs after closing, or when the decoder claims more than the buffer.
 */
#include "fuzz/archive_input.h"
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "archive/archive.h"

namespace {
// The corpus is packed with this key string.
const char* const FuzzKey = "fuzz";

struct Walk {
    ArchiveContext* context;
    int budget;   // entries visited, so a wide crafted archive stays quick
    // Set to 1 when an entry yields more bytes than its dataSize, and WalkArchive turns that into
    // -1.
    int broken;
};

void ReadWhole(Walk* walk, const char* path)
{
    ArchiveEntryStream stream;
    // The budget's low bit picks OpenArchiveEntry's last argument, so consecutive entries
    // alternate between its two settings.
    if (OpenArchiveEntry(&stream, walk->context, path, walk->budget & 1) != 0) return;
    uint8_t buffer[4096];
    uint64_t total = 0;
    // The guard stops the loop after 4096 reads of 4096 bytes, so at most 16 MiB is read from an
    // entry that keeps returning data.
    for (int guard = 0; guard < 4096; guard++) {
        int64_t n = ReadArchiveEntry(&stream, buffer, sizeof buffer);
        if (n <= 0) break;
        total += (uint64_t)n;
    }
    if (total > stream.entry.dataSize) walk->broken = 1;
    // Seeking 3 bytes before the end and asking for 8 forces a read that runs past the entry's
    // end.
    SeekArchiveEntry(&stream, -3, SeekFromEnd);
    ReadArchiveEntry(&stream, buffer, 8);
    CloseArchiveEntry(&stream);
}

void WalkFolder(Walk* walk, const char* folder, int depth)
{
    char pattern[ArchivePathMax];
    // At the root the pattern is just "*", and below it the folder and a backslash come first,
    // e.g. "a\*".
    snprintf(pattern, sizeof pattern, "%s%s*", folder, folder[0] ? "\\" : "");
    FindResult result;
    ArchiveSearch* search = ArchiveFindFirst(walk->context, pattern, &result);
    if (!search) return;
    // The budget is shared across all folders, and the pre-decrement means at most 399 results are
    // visited in one walk.
    for (int more = 1; more && --walk->budget > 0;) {
        char path[ArchivePathMax];
        snprintf(path, sizeof path, "%s%s%s", folder, folder[0] ? "\\" : "", result.name);
        // Skipping "." and ".." keeps the walk from recursing into the same folder or its parent.
        int dots = strcmp(result.name, ".") == 0 || strcmp(result.name, "..") == 0;
        if (!dots && !result.isDirectory) ReadWhole(walk, path);
        if (!dots && result.isDirectory && depth < 6) WalkFolder(walk, path, depth + 1);
        more = NextFindResult(search, &result) == 0;
        if (more) search->index++;
    }
    free(search);
}

int WalkArchive(ArchiveContext* context)
{
    Walk walk = {context, 400, 0};
    WalkFolder(&walk, "", 0);
    ChangeArchiveDirectory(context, "..", 1, nullptr);
    return walk.broken ? -1 : 0;
}

int RunImage(const uint8_t* data, size_t size, int headCopy)
{
    // An empty input still gets a 1-byte buffer, so malloc is never asked for zero bytes.
    uint8_t* image = (uint8_t*)malloc(size ? size : 1);
    if (!image) return 0;
    memcpy(image, data, size);
    ArchiveContext context = {};
    int result = 0;
    if (OpenArchiveFromMemory(&context, image, size, 0, headCopy, FuzzKey, nullptr) == 0) {
        result = WalkArchive(&context);
        CloseArchive(&context);
    }
    // An image unscrambled in place must be handed back exactly as it came.
    if (size && memcmp(image, data, size) != 0) result = -1;
    free(image);
    return result;
}

int RunFile(const uint8_t* data, size_t size)
{
    // Written in the data folder, the only place the game opens files.
    char path[64];
    // The process id in the name keeps parallel fuzzing processes from writing the same file.
    snprintf(path, sizeof path, "quenvary-fuzz-%d.qzd", (int)getpid());
    FILE* f = fopen(path, "wb");
    // A file that cannot be created counts as a pass, as a failed malloc does in RunImage.
    if (!f) return 0;
    if (size) fwrite(data, 1, size, f);
    fclose(f);
    ArchiveContext context = {};
    int result = 0;
    if (OpenArchiveFile(&context, path, FuzzKey) == 0) {
        result = WalkArchive(&context);
        CloseArchive(&context);
    }
    remove(path);
    return result;
}
}   // namespace

int RunArchiveFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    // Only the low two bits of the first byte matter, so for example 0x06 selects route 2, the
    // head-copy image.
    int route = data[0] & 3;
    data++;
    size--;
    if (route == FuzzRouteLz) {
        static uint8_t out[1 << 20];
        int64_t n = DecodeArchiveData(data, size, out, sizeof out);
        // A count above the buffer size means the decoder reported writing past the buffer's end.
        return n > (int64_t)sizeof out ? -1 : 0;
    }
    if (route == FuzzRouteFile) return RunFile(data, size);
    return RunImage(data, size, route == FuzzRouteHeadCopy);
}
