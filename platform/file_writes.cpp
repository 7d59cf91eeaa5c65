#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/internal.h"
#include "platform/log.h"

// Whole files the game writes are made under a temporary name beside the target and renamed over
// it once they are complete and on the disk, so a kill at any moment leaves either the old file or
// the new one. Neither name is ever written through a symbolic link: the temporary file is always
// created afresh, and a link standing where the file goes is refused. The temporary name is this
// write's alone (the process and a count), and the write keeps the descriptor it created the file
// with: what it syncs and renames is always its own file, whatever another process does beside it.

// A write between its begin and its finish.
struct PendingWrite {
    pid_t owner;   // 0: a free row
    char gamePath[300];
    GamePlace place;   // the folder the file goes in, kept open from the begin
    char temporary[300];
    int file;   // the descriptor the temporary file was created with
};

// The map editor writes its three files together; nothing else keeps more than one open.
enum { PendingWriteCapacity = 8 };
static PendingWrite PendingWrites[PendingWriteCapacity];
static unsigned TemporaryCount;
static std::mutex PendingLock;

// The one line of a write that failed: the file, the step, and the system's reason when it gave one,
// so a player whose progress was not saved can tell a full disk from a read-only folder.
void SayGameFileNotWritten(const char* gamePath, const char* problem, int error)
{
    if (error) AppendKitLogFormatted("%s: %s (%s), not written\n", gamePath, problem, strerror(error));
    else AppendKitLogFormatted("%s: %s, not written\n", gamePath, problem);
}

static void EndPendingWrite(PendingWrite* write, bool removeTemporary)
{
    if (removeTemporary) unlinkat(write->place.folder, write->temporary, 0);
    close(write->file);
    CloseGamePlace(&write->place);
    write->owner = 0;
}

// The newest write of the path that this process began. Rows a forked child inherited from its
// parent are the parent's: the child lets go of its copies of their descriptors and nothing more.
static PendingWrite* FindPendingWrite(const char* gamePath)
{
    pid_t self = getpid();
    PendingWrite* found = nullptr;
    for (PendingWrite& write : PendingWrites) {
        if (write.owner && write.owner != self) EndPendingWrite(&write, false);
        else if (write.owner && strcmp(write.gamePath, gamePath) == 0) found = &write;
    }
    return found;
}

static PendingWrite* FreePendingWrite()
{
    for (PendingWrite& write : PendingWrites)
        if (!write.owner) return &write;
    return nullptr;
}

// Whether a name beside the file is a temporary file that no live process is writing: one of a
// process that was killed before its rename, or one under the plain "<name>.tmp" of earlier
// versions. A process's own are its pending writes, which it ends itself.
static bool IsLeftover(const char* entry, const char* name)
{
    size_t length = strlen(name), entryLength = strlen(entry);
    if (entryLength < length + 4 || strncmp(entry, name, length) != 0 || entry[length] != '.' ||
        strcmp(entry + entryLength - 4, ".tmp") != 0)
        return false;
    if (entryLength == length + 4) return true;
    const char* owner = entry + length + 1;
    char* end;
    long pid = strtol(owner, &end, 10);
    if (*end != '-' || pid <= 0 || pid == getpid()) return false;
    return kill((pid_t)pid, 0) != 0 && errno == ESRCH;
}

// What killed writes of the file left behind is removed, without following anything planted there.
static void RemoveLeftovers(const GamePlace* place)
{
    int fd = place->folder >= 0 ? fcntl(place->folder, F_DUPFD_CLOEXEC, 0) : -1;
    DIR* folder = fd >= 0 ? fdopendir(fd) : nullptr;
    if (!folder) {
        if (fd >= 0) close(fd);
        return;
    }
    while (struct dirent* entry = readdir(folder))
        if (IsLeftover(entry->d_name, place->name)) unlinkat(place->folder, entry->d_name, 0);
    closedir(folder);
}

FILE* BeginGameFileWrite(const char* gamePath)
{
    if (!gamePath) return nullptr;
    std::lock_guard<std::mutex> hold(PendingLock);
    // A write of the same file begun before and never finished was cut short: it is never trusted.
    if (PendingWrite* old = FindPendingWrite(gamePath)) EndPendingWrite(old, true);
    PendingWrite* write = FreePendingWrite();
    if (!write) {
        SayGameFileNotWritten(gamePath, "too many files are being written at once", 0);
        return nullptr;
    }
    GamePlace* place = &write->place;
    // A refused path has said so already.
    if (strlen(gamePath) >= sizeof write->gamePath || WalkGamePath(gamePath, WalkForWrite, place) != 0) {
        CloseGamePlace(place);
        return nullptr;
    }
    int error = errno;
    RemoveLeftovers(place);
    int n = snprintf(write->temporary, sizeof write->temporary, "%s.%d-%u.tmp", place->name, (int)getpid(),
                     ++TemporaryCount);
    int fd = -1;
    if (place->folder >= 0 && n > 0 && (size_t)n < sizeof write->temporary)
        fd = openat(place->folder, write->temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    else if (place->folder >= 0) errno = ENAMETOOLONG;
    // A missing folder left its reason behind.
    else errno = error;
    // The caller's stream has a descriptor of its own, so closing it leaves this one to sync.
    int streamFd = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    FILE* file = streamFd >= 0 ? fdopen(streamFd, "wb") : nullptr;
    if (!file) {
        error = errno;
        if (streamFd >= 0) close(streamFd);
        if (fd >= 0) {
            unlinkat(place->folder, write->temporary, 0);
            close(fd);
        }
        CloseGamePlace(place);
        SayGameFileNotWritten(gamePath, "cannot be created", error);
        return nullptr;
    }
    strcpy(write->gamePath, gamePath);
    write->file = fd;
    write->owner = getpid();
    return file;
}

// Whether the temporary name still leads to the file this write created: it is renamed by name,
// and what another process put there in the meantime must not go in place of the save.
static bool StillOwnFile(const PendingWrite* write)
{
    struct stat own, named;
    return fstat(write->file, &own) == 0 &&
           fstatat(write->place.folder, write->temporary, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           own.st_dev == named.st_dev && own.st_ino == named.st_ino;
}

// The step that failed, with the reason the system gave for it.
static const char* Failed(const char* problem, int* error)
{
    *error = errno;
    return problem;
}

int FinishGameFileWrite(const char* gamePath, int written)
{
    // The caller's write or close that failed left its reason here.
    int error = written ? 0 : errno;
    if (!gamePath) return -1;
    std::lock_guard<std::mutex> hold(PendingLock);
    PendingWrite* write = FindPendingWrite(gamePath);
    if (!write) {
        SayGameFileNotWritten(gamePath, "no write of it was begun", 0);
        return -1;
    }
    int folder = write->place.folder;
    const char* name = write->place.name;
    const char* problem = nullptr;
    struct stat st;
    bool removeTemporary = true;
    if (!written) problem = "its contents could not be written";
    else if (fsync(write->file) != 0) problem = Failed("it could not be flushed to the disk", &error);
    else if (!StillOwnFile(write)) {
        problem = "another file has taken its temporary file's place";
        // That file is not this write's to remove.
        removeTemporary = false;
    } else if (fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        problem = "a symbolic link stands in its place";
    else if (renameat(folder, write->temporary, folder, name) != 0)
        problem = Failed("it could not be put in place", &error);
    if (problem) SayGameFileNotWritten(gamePath, problem, error);
    // Some file systems cannot sync a folder; the rename has happened either way.
    else fsync(folder);
    EndPendingWrite(write, problem != nullptr && removeTemporary);
    return problem ? -1 : 0;
}

void AbandonGameFileWrite(const char* gamePath)
{
    if (!gamePath) return;
    std::lock_guard<std::mutex> hold(PendingLock);
    if (PendingWrite* write = FindPendingWrite(gamePath)) EndPendingWrite(write, true);
}

int WriteWholeGameFile(const char* gamePath, const void* data, size_t size)
{
    FILE* file = BeginGameFileWrite(gamePath);
    if (!file) return -1;
    int written = fwrite(data, 1, size, file) == size;
    written = fclose(file) == 0 && written;
    return FinishGameFileWrite(gamePath, written);
}
