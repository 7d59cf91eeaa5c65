// qzdpack: packs a folder into a data archive the game reads.
//   qzdpack [-v VERSION] [-k KEY] [--fallback-key] [--store] FOLDER OUTPUT
// Without -k the key is the game's own setting (QUENVARY_ARCHIVE_KEY or archive.key); an empty
// key packs with the default key. Files are LZ-compressed when that makes them smaller, unless
// --store is given. The key is never printed.
#include <dirent.h>
#include <sys/stat.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "archive/archive.h"
#include "tools/archive_writer/archive_writer.h"
#include "platform/text_encoding.h"

enum { MaxFiles = 65536 };

struct PackSource {
    ArchivePackItem items[MaxFiles];
    int count;
    int store;
};

static int CompareNames(const void* a, const void* b)
{
    return strcmp(*(char* const*)a, *(char* const*)b);
}

static unsigned char* ReadWholeFile(const char* hostPath, uint64_t* size)
{
    FILE* f = fopen(hostPath, "rb");
    if (!f) return nullptr;
    fseeko(f, 0, SEEK_END);
    off_t length = ftello(f);
    fseeko(f, 0, SEEK_SET);
    unsigned char* data = (unsigned char*)malloc(length > 0 ? (size_t)length : 1);
    if (data && length > 0 && fread(data, 1, (size_t)length, f) != (size_t)length) {
        free(data);
        data = nullptr;
    }
    fclose(f);
    *size = (uint64_t)(length > 0 ? length : 0);
    return data;
}

// Folders are walked in name order, so the same folder always gives the same archive.
static int AddFolder(PackSource* source, const char* hostFolder, const char* inside)
{
    DIR* dir = opendir(hostFolder);
    if (!dir) return -1;
    char* names[4096];
    int count = 0;
    while (struct dirent* e = readdir(dir)) {
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0 || count == 4096) continue;
        names[count++] = strdup(e->d_name);
    }
    closedir(dir);
    qsort(names, (size_t)count, sizeof names[0], CompareNames);
    int result = 0;
    for (int i = 0; i < count; i++) {
        char host[2048], gameName[1024], path[2048];
        snprintf(host, sizeof host, "%s/%s", hostFolder, names[i]);
        Utf8ToShiftJis(names[i], gameName, sizeof gameName);
        snprintf(path, sizeof path, "%s%s%s", inside, inside[0] ? "\\" : "", gameName);
        struct stat st;
        if (result == 0 && stat(host, &st) == 0 && S_ISDIR(st.st_mode)) {
            result = AddFolder(source, host, path);
        } else if (result == 0 && source->count < MaxFiles) {
            ArchivePackItem* item = &source->items[source->count];
            item->data = ReadWholeFile(host, &item->size);
            item->path = strdup(path);
            item->compress = !source->store;
            source->count++;
            if (!item->data) {
                fprintf(stderr, "qzdpack: cannot read %s\n", host);
                result = -1;
            }
        } else if (result == 0) {
            fprintf(stderr, "qzdpack: more than %d files\n", MaxFiles);
            result = -1;
        }
        free(names[i]);
    }
    return result;
}

int main(int argc, char** argv)
{
    static PackSource source;
    ArchivePackOptions options = {6, nullptr, 0, 932, 0};
    const char* key = nullptr;
    int keyGiven = 0;
    int arg = 1;
    for (; arg < argc && argv[arg][0] == '-'; arg++) {
        if (strcmp(argv[arg], "-v") == 0 && arg + 1 < argc) {
            options.version = atoi(argv[++arg]);
        } else if (strcmp(argv[arg], "-k") == 0 && arg + 1 < argc) {
            key = argv[++arg];
            keyGiven = 1;
        } else if (strcmp(argv[arg], "--fallback-key") == 0) {
            options.fallbackKey = 1;
        } else if (strcmp(argv[arg], "--store") == 0) {
            source.store = 1;
        } else {
            break;
        }
    }
    if (argc - arg != 2 || options.version < 0 || options.version > ArchiveNewestVersion) {
        fprintf(stderr, "usage: qzdpack [-v 0..6] [-k KEY] [--fallback-key] [--store] FOLDER OUTPUT\n");
        return 2;
    }
    char setting[256];
    if (!keyGiven && ReadArchiveKeySetting(setting, sizeof setting)) key = setting;
    options.keyString = key;
    if (AddFolder(&source, argv[arg], "") != 0) return 1;
    ArchiveImage image;
    if (PackArchive(source.items, source.count, &options, &image) != 0) {
        fprintf(stderr, "qzdpack: the files do not fit an archive of version %d\n", options.version);
        return 1;
    }
    FILE* out = fopen(argv[arg + 1], "wb");
    int ok = out && fwrite(image.bytes, 1, image.size, out) == image.size;
    if (out && fclose(out) != 0) ok = 0;
    FreeArchiveImage(&image);
    if (!ok) {
        fprintf(stderr, "qzdpack: cannot write %s\n", argv[arg + 1]);
        return 1;
    }
    printf("qzdpack: %d files into %s (version %d)\n", source.count, argv[arg + 1], options.version);
    return 0;
}
