#include "platform/folder_walk.h"
#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include "platform/files.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

// Finds an entry of the folder equal to name without regard to ASCII letter case.
static int FindEntryIgnoringCase(int folder, const char* name, char* found, size_t foundSize)
{
    int listing = openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* d = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!d) {
        if (listing >= 0) close(listing);
        return -1;
    }
    int result = -1;
    while (struct dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, name) == 0 && strlen(e->d_name) < foundSize) {
            strcpy(found, e->d_name);
            result = 0;
            break;
        }
    }
    closedir(d);
    return result;
}

// Whether an open descriptor lies inside the data folder (the working folder), judged by the
// path the kernel keeps for it, so a link's target is checked after it was opened, not before.
static bool InsideDataFolder(int fd)
{
    char folder[PATH_MAX], proc[64], target[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) return false;
    snprintf(proc, sizeof proc, "/proc/self/fd/%d", fd);
    ssize_t n = readlink(proc, target, sizeof target - 1);
    if (n <= 0) return false;
    target[n] = 0;
    size_t length = strlen(folder);
    if (length == 1) return true;   // the data folder is the root
    return strncmp(target, folder, length) == 0 && (target[length] == 0 || target[length] == '/');
}

enum StepResult { StepOpened, StepMissing, StepRefused };

// Opens one component below the folder. A link is never followed for a write, and followed for a
// read only when what it leads to stays inside the data folder. Every open is non-blocking, so a
// named pipe put in a file's place opens at once instead of waiting for a writer that never comes.
static StepResult OpenStep(int folder, const char* name, WalkPurpose purpose, int flags, int mode, int* fd)
{
    flags |= O_NONBLOCK;
    *fd = openat(folder, name, flags | O_NOFOLLOW | O_CLOEXEC, mode);
    if (*fd >= 0) return StepOpened;
    struct stat st;
    if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISLNK(st.st_mode)) return StepMissing;
    if (purpose == WalkForWrite) return StepRefused;
    *fd = openat(folder, name, (flags & ~(O_CREAT | O_EXCL)) | O_CLOEXEC);
    if (*fd < 0) return StepMissing;
    if (InsideDataFolder(*fd)) return StepOpened;
    close(*fd);
    *fd = -1;
    return StepRefused;
}

static const char* RefusedLinkReason(WalkPurpose purpose)
{
    return purpose == WalkForWrite ? "a symbolic link stands in its path" : "a symbolic link leads out of the data folder";
}

static void LogRefusedLink(const char* gamePath, WalkPurpose purpose)
{
    AppendKitLogFormatted("%s: %s, refused\n", gamePath, RefusedLinkReason(purpose));
}

static int RefuseTooLong(const char* gamePath)
{
    LogPathTooLong(gamePath);
    return -1;
}

// Appends a component to the host path; false when it does not fit.
static bool AppendHostName(GamePlace* place, const char* name)
{
    size_t n = strlen(place->host);
    size_t need = n + (n ? 1 : 0) + strlen(name) + 1;
    if (need > sizeof place->host) return false;
    if (n) place->host[n++] = '/';
    strcpy(place->host + n, name);
    return true;
}

int WalkGamePath(const char* gamePath, WalkPurpose purpose, GamePlace* place)
{
    place->folder = -1;
    place->name[0] = 0;
    place->host[0] = 0;
    // A character of the game's text takes up to three bytes in the host's, so the host's form of
    // a path that fits the limit may not.
    char resolved[PATH_MAX], utf8[3 * PATH_MAX];
    if (ResolveGamePath(gamePath, resolved, sizeof resolved) != 0) return -1;
    if (!resolved[0]) {
        strcpy(place->name, ".");
        place->folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        return 0;
    }
    if (ShiftJisToUtf8(resolved, utf8, sizeof utf8) >= PATH_MAX) return RefuseTooLong(gamePath);
    // Converted before the separators are turned, so the second byte of a double-byte character
    // that happens to be '\\' (0x5C) is never taken for a separator.
    int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (char* component = utf8;;) {
        char* end = strchr(component, '\\');
        if (end) *end = 0;
        char name[256];
        if (strlen(component) >= sizeof name) {
            if (folder >= 0) close(folder);
            return RefuseTooLong(gamePath);
        }
        strcpy(name, component);
        struct stat st;
        if (folder >= 0 && fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT)
            FindEntryIgnoringCase(folder, component, name, sizeof name);
        if (!AppendHostName(place, name)) {
            if (folder >= 0) close(folder);
            return RefuseTooLong(gamePath);
        }
        if (!end) {
            strcpy(place->name, name);
            place->folder = folder;
            return 0;
        }
        if (folder >= 0) {
            int next = -1;
            StepResult step = OpenStep(folder, name, purpose, O_RDONLY | O_DIRECTORY, 0, &next);
            close(folder);
            if (step == StepRefused) {
                LogRefusedLink(gamePath, purpose);
                return -1;
            }
            folder = next;
        }
        component = end + 1;
    }
}

void CloseGamePlace(GamePlace* place)
{
    if (place->folder >= 0) close(place->folder);
    place->folder = -1;
}

// What stands in a file's place when it is no regular file, for the line that refuses it.
static const char* NonFileKind(mode_t mode)
{
    if (S_ISFIFO(mode)) return "a named pipe stands in its place";
    if (S_ISDIR(mode)) return "a folder stands in its place";
    if (S_ISSOCK(mode)) return "a socket stands in its place";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device stands in its place";
    return "something other than a file stands in its place";
}

// The things refused lately, by their identity: an archive is tried for every file below its
// folder and a map file at every warp, so the same pipe is met again and again but named once. A
// new one made in its place has a new change time and is named again; a thread whose lines are
// held back has not named it yet.
struct RefusedThing {
    dev_t device;
    ino_t inode;
    struct timespec changed;
};

enum { RefusedThingsKept = 64 };
static RefusedThing RefusedThings[RefusedThingsKept];
static int RefusedThingCount, NextRefusedThing;
static std::mutex RefusedThingsLock;

static bool FirstRefusalOf(const struct stat& st)
{
    std::lock_guard<std::mutex> hold(RefusedThingsLock);
    for (int i = 0; i < RefusedThingCount; i++) {
        const RefusedThing& t = RefusedThings[i];
        if (t.device == st.st_dev && t.inode == st.st_ino && t.changed.tv_sec == st.st_ctim.tv_sec &&
            t.changed.tv_nsec == st.st_ctim.tv_nsec)
            return false;
    }
    if (KitLogHeldOnThisThread()) return true;
    RefusedThings[NextRefusedThing] = {st.st_dev, st.st_ino, st.st_ctim};
    NextRefusedThing = (NextRefusedThing + 1) % RefusedThingsKept;
    if (RefusedThingCount < RefusedThingsKept) RefusedThingCount++;
    return true;
}

// Opens the place's last component and says nothing: on a refusal, *why tells what stood there
// and *st (when seen) what was refused; a missing file leaves *why null.
static int OpenPlaced(const GamePlace* place, WalkPurpose purpose, int flags, int mode, const char** why,
    struct stat* st, bool* seen)
{
    *why = nullptr;
    *seen = false;
    if (place->folder < 0) return -1;
    int fd = -1;
    StepResult step = OpenStep(place->folder, place->name, purpose, flags, mode, &fd);
    if (step == StepRefused) {
        *why = RefusedLinkReason(purpose);
        return -1;
    }
    if (step == StepOpened) {
        bool examined = fstat(fd, st) == 0;
        if (examined && ((flags & O_DIRECTORY) || S_ISREG(st->st_mode))) {
            // A regular file never makes a read wait; the flag goes so the stream is as any other.
            fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            return fd;
        }
        close(fd);
        if (!examined) {
            *why = "could not be examined";
            return -1;
        }
    } else if ((flags & O_DIRECTORY) || fstatat(place->folder, place->name, st, 0) != 0 || S_ISREG(st->st_mode)) {
        // Missing, or a file that could not be opened: the caller goes on as for a missing one.
        return -1;
    }
    // A socket, or a pipe opened for writing with no reader, fails its open and is named the same.
    *why = NonFileKind(st->st_mode);
    *seen = true;
    return -1;
}

int OpenPlacedFile(const GamePlace* place, const char* gamePath, WalkPurpose purpose, int flags, int mode)
{
    const char* why;
    struct stat st;
    bool seen;
    int fd = OpenPlaced(place, purpose, flags, mode, &why, &st, &seen);
    if (why && (!seen || FirstRefusalOf(st))) AppendKitLogFormatted("%s: %s, refused\n", gamePath, why);
    return fd;
}

int OpenPlacedFileQuietly(const GamePlace* place, WalkPurpose purpose, int flags, int mode, const char** why)
{
    struct stat st;
    bool seen;
    return OpenPlaced(place, purpose, flags, mode, why, &st, &seen);
}
