#include "tools/qzdpack/pack_folder.h"
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>
#include "archive/archive.h"
#include "platform/files.h"
#include "platform/text_encoding.h"
#include "tools/archive_writer/archive_writer.h"

struct PackSource {
    std::vector<ArchivePackItem> items;   // paths and data are the source's own, freed with it
    int version;
    int charSet;
    int store;
};

struct FolderOnWay {
    dev_t device;
    ino_t inode;
};

// The folders being walked, from the top one down: a link back into one of them would be walked
// without end. Every folder packed so far, by device and inode, with the path it was packed under:
// a link to one of them would pack it again, and links from level to level as often as there are
// ways to it. The archive at OUTPUT, when one is there already, which may lie in the folder. The
// files and folders counted so far.
struct FolderWalk {
    PackSource* source;
    std::vector<FolderOnWay> above;
    std::map<std::pair<dev_t, ino_t>, std::string> packed;
    int outputThere;
    FolderOnWay output;
    uint64_t entries;
};

static void FreePackSource(PackSource* source)
{
    for (ArchivePackItem& item : source->items) {
        free((void*)item.path);
        free((void*)item.data);
    }
    source->items.clear();
}

// Reads an open regular file to its end; null (errno set) when a read fails.
static unsigned char* ReadOpenFile(int fd, uint64_t expected, uint64_t* size)
{
    uint64_t capacity = expected > 0 ? expected : 1;
    unsigned char* data = (unsigned char*)malloc(capacity);
    uint64_t n = 0;
    while (data) {
        if (n == capacity) {
            unsigned char* grown = (unsigned char*)realloc(data, capacity * 2);
            if (!grown) break;
            data = grown;
            capacity *= 2;
        }
        ssize_t got = read(fd, data + n, capacity - n);
        if (got == 0) {
            *size = n;
            return data;
        }
        if (got < 0) break;
        n += (uint64_t)got;
    }
    int error = data ? errno : ENOMEM;
    free(data);
    errno = error;
    return nullptr;
}

static void SayNeitherFileNorFolder(const std::string& host, mode_t mode)
{
    const char* kind = S_ISFIFO(mode) ? "a named pipe" : S_ISSOCK(mode) ? "a socket"
        : S_ISCHR(mode) || S_ISBLK(mode) ? "a device" : "something";
    fprintf(stderr, "qzdpack: %s is %s, neither a file nor a folder\n", host.c_str(), kind);
}

static std::string InArchive(const std::string& inside, const char* gameName)
{
    return inside.empty() ? std::string(gameName) : inside + "\\" + gameName;
}

struct FolderName {
    std::string host;
    std::string game;   // Shift-JIS, as the archive holds it
    std::string key;    // its search key's bytes: names equal here are one name in the archive
};

// The archive finds names without regard to letter case, and a character that Shift-JIS lacks
// becomes '?', so two host names can be one name there; neither could then be packed.
static int CheckNamesDiffer(const std::vector<FolderName>& names, const std::string& hostFolder)
{
    std::vector<int> order(names.size());
    for (size_t i = 0; i < names.size(); i++) order[i] = (int)i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return names[a].key < names[b].key; });
    for (size_t i = 1; i < order.size(); i++) {
        const FolderName& a = names[order[i - 1]];
        const FolderName& b = names[order[i]];
        if (a.key != b.key) continue;
        char shown[1024];
        ShiftJisToUtf8(a.game.c_str(), shown, sizeof shown);
        fprintf(stderr, "qzdpack: %s/%s and %s/%s are one name in the archive (%s); rename one of them\n",
            hostFolder.c_str(), a.host.c_str(), hostFolder.c_str(), b.host.c_str(), shown);
        return -1;
    }
    return 0;
}

static int AddFolder(FolderWalk* walk, int folder, const std::string& hostFolder, const std::string& inside, int depth);

static int AddEntry(FolderWalk* walk, int folder, const std::string& hostFolder, const FolderName& name,
    const std::string& inside, int depth)
{
    PackSource* source = walk->source;
    std::string host = hostFolder + "/" + name.host;
    std::string path = InArchive(inside, name.game.c_str());
    // Opened without waiting, so a named pipe that a link leads to cannot hold the packer up.
    int fd = openat(folder, name.host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0) {
        // A socket cannot be opened at all; it is named for what it is.
        int error = errno;
        struct stat seen;
        if (fstatat(folder, name.host.c_str(), &seen, 0) == 0 && !S_ISREG(seen.st_mode) && !S_ISDIR(seen.st_mode))
            SayNeitherFileNorFolder(host, seen.st_mode);
        else
            fprintf(stderr, "qzdpack: cannot open %s (%s)\n", host.c_str(), strerror(error));
        if (fd >= 0) close(fd);
        return -1;
    }
    int result = -1;
    if (S_ISREG(st.st_mode) && walk->outputThere && st.st_dev == walk->output.device && st.st_ino == walk->output.inode) {
        // The archive of an earlier run packed into the new one would grow it on every run.
        fprintf(stderr, "qzdpack: %s is the archive being written, left out\n", host.c_str());
        result = 0;
    } else if (S_ISDIR(st.st_mode)) {
        result = AddFolder(walk, fd, host, path, depth + 1);
        fd = -1;   // the folder's walk owns it
    } else if (!S_ISREG(st.st_mode)) {
        SayNeitherFileNorFolder(host, st.st_mode);
    } else if (ArchiveItemTooLarge((uint64_t)st.st_size, !source->store, source->version)) {
        fprintf(stderr, "qzdpack: %s holds %lld bytes, more than the %d the game decodes whole; pack it with --store\n",
            host.c_str(), (long long)st.st_size, (int)ArchiveMaxDecodedSize);
    } else {
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        ArchivePackItem item = {nullptr, nullptr, 0, !source->store};
        item.data = ReadOpenFile(fd, (uint64_t)st.st_size, &item.size);
        if (!item.data) {
            fprintf(stderr, "qzdpack: cannot read %s (%s)\n", host.c_str(), strerror(errno));
        } else {
            item.path = strdup(path.c_str());
            source->items.push_back(item);
            result = item.path ? 0 : -1;
        }
    }
    if (fd >= 0) close(fd);
    return result;
}

// Folders are walked in name order, so the same folder always gives the same archive. Each level
// keeps its names on the heap and its folder open, so the walk's depth costs neither stack nor
// path length; the game's own depth limit ends it.
static int AddFolder(FolderWalk* walk, int folder, const std::string& hostFolder, const std::string& inside, int depth)
{
    PackSource* source = walk->source;
    struct stat st;
    if (fstat(folder, &st) != 0) {
        fprintf(stderr, "qzdpack: cannot open %s (%s)\n", hostFolder.c_str(), strerror(errno));
        close(folder);
        return -1;
    }
    if (depth > ArchiveMaxDirectoryDepth) {
        fprintf(stderr, "qzdpack: %s lies %d folders deep; the game reads no more than %d\n", hostFolder.c_str(),
            depth, (int)ArchiveMaxDirectoryDepth);
        close(folder);
        return -1;
    }
    for (const FolderOnWay& f : walk->above) {
        if (f.device == st.st_dev && f.inode == st.st_ino) {
            fprintf(stderr, "qzdpack: %s leads back into a folder above it\n", hostFolder.c_str());
            close(folder);
            return -1;
        }
    }
    auto seen = walk->packed.emplace(std::make_pair(st.st_dev, st.st_ino), hostFolder);
    if (!seen.second) {
        fprintf(stderr, "qzdpack: %s is %s again, reached through a link; an archive holds each folder once\n",
            hostFolder.c_str(), seen.first->second.c_str());
        close(folder);
        return -1;
    }
    int listing = dup(folder);
    DIR* dir = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!dir) {
        fprintf(stderr, "qzdpack: cannot list %s (%s)\n", hostFolder.c_str(), strerror(errno));
        if (listing >= 0) close(listing);
        close(folder);
        return -1;
    }
    std::vector<FolderName> names;
    int listError = 0;
    for (;;) {
        // Only a null from readdir with errno set is a failed listing; the conversions below may
        // leave errno set.
        errno = 0;
        struct dirent* e = readdir(dir);
        if (!e) {
            listError = errno;
            break;
        }
        if (strcmp(e->d_name, ".") == 0 || strcmp(e->d_name, "..") == 0) continue;
        FolderName name;
        name.host = e->d_name;
        char game[1024];
        Utf8ToShiftJis(e->d_name, game, sizeof game);
        name.game = game;
        NameSearchKey key;
        BuildNameSearchKey(game, &key, source->charSet, nullptr);
        name.key.assign((const char*)key.name, (size_t)key.length * 4);
        names.push_back(name);
    }
    closedir(dir);
    int result = 0;
    if (listError != 0) {
        fprintf(stderr, "qzdpack: cannot list %s (%s)\n", hostFolder.c_str(), strerror(listError));
        result = -1;
    }
    std::sort(names.begin(), names.end(), [](const FolderName& a, const FolderName& b) { return strcmp(a.host.c_str(), b.host.c_str()) < 0; });
    if (result == 0) result = CheckNamesDiffer(names, hostFolder);
    walk->entries += names.size();
    if (result == 0 && walk->entries > ArchiveMaxEntries) {
        fprintf(stderr, "qzdpack: %s brings the files and folders to pack past %d, more than the game reads from one "
                        "archive\n", hostFolder.c_str(), (int)ArchiveMaxEntries);
        result = -1;
    }
    walk->above.push_back({st.st_dev, st.st_ino});
    for (size_t i = 0; i < names.size() && result == 0; i++)
        result = AddEntry(walk, folder, hostFolder, names[i], inside, depth);
    walk->above.pop_back();
    close(folder);
    return result;
}

// The new archive is written beside the old one and renamed over it only once it is whole on the
// disk, so a full disk or a failed write leaves the old archive as it was.
static int WriteArchiveFile(const char* output, const ArchiveImage* image)
{
    std::string temporary = std::string(output) + ".XXXXXX";
    int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        fprintf(stderr, "qzdpack: cannot write %s (%s)\n", output, strerror(errno));
        return -1;
    }
    struct stat old;
    fchmod(fd, stat(output, &old) == 0 ? old.st_mode & 07777 : 0644);
    uint64_t done = 0;
    while (done < image->size) {
        ssize_t n = write(fd, image->bytes + done, image->size - done);
        if (n <= 0) break;
        done += (uint64_t)n;
    }
    int ok = done == image->size && fsync(fd) == 0;
    int error = errno;
    if (close(fd) != 0 && ok) {
        ok = 0;
        error = errno;
    }
    if (ok && rename(temporary.c_str(), output) != 0) {
        ok = 0;
        error = errno;
    }
    if (!ok) {
        unlink(temporary.c_str());
        fprintf(stderr, "qzdpack: cannot write %s (%s)\n", output, strerror(error));
        return -1;
    }
    return 0;
}

static int PackFolder(const char* folder, const char* output, const ArchivePackOptions* options, int store)
{
    PackSource source;
    source.version = options->version;
    source.charSet = ArchiveCharSetOf(options->version, options->codePage);
    source.store = store;
    FolderWalk walk = {&source, {}, {}, 0, {}, 0};
    struct stat old;
    if (stat(output, &old) == 0) {
        walk.outputThere = 1;
        walk.output = {old.st_dev, old.st_ino};
    }
    int top = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (top < 0) {
        fprintf(stderr, "qzdpack: cannot open the folder %s (%s)\n", folder, strerror(errno));
        return 1;
    }
    if (AddFolder(&walk, top, folder, "", 0) != 0) {
        FreePackSource(&source);
        return 1;
    }
    ArchiveImage image;
    int result = 1;
    if (PackArchive(source.items.data(), (int)source.items.size(), options, &image) != 0) {
        fprintf(stderr, "qzdpack: the files of %s do not fit an archive of version %d\n", folder, options->version);
    } else {
        if (WriteArchiveFile(output, &image) == 0) {
            printf("qzdpack: %d files into %s (version %d)\n", (int)source.items.size(), output, options->version);
            result = 0;
        }
        FreeArchiveImage(&image);
    }
    FreePackSource(&source);
    return result;
}

int RunQzdpack(int argc, char** argv)
{
    ArchivePackOptions options = {6, nullptr, 0, 932, 0};
    const char* key = nullptr;
    int keyGiven = 0;
    int store = 0;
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
            store = 1;
        } else {
            break;
        }
    }
    if (argc - arg != 2 || options.version < 0 || options.version > ArchiveNewestVersion) {
        fprintf(stderr, "usage: qzdpack [-v 0..6] [-k KEY] [--fallback-key] [--store] FOLDER OUTPUT\n");
        return 2;
    }
    // Looked up without the game's log: the packer leaves the folder it runs in as it was.
    char setting[256], why[160];
    if (!keyGiven) {
        int found = LookUpArchiveKeySetting(setting, sizeof setting, why, sizeof why);
        if (found < 0) {
            fprintf(stderr, "qzdpack: archive.key: %s; give the key with -k or mend the file\n", why);
            return 1;
        }
        if (found > 0) key = setting;
    }
    options.keyString = key;
    return PackFolder(argv[arg], argv[arg + 1], &options, store);
}
