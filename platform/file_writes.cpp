#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include "platform/files.h"
#include "platform/folder_walk.h"
#include "platform/log.h"

// Whole files the game writes are made under a temporary name beside the target and renamed over
// it once they are complete and on the disk, so a kill at any moment leaves either the old file or
// the new one. Neither name is ever written through a symbolic link: the temporary file is always
// created afresh, and a link standing where the file goes is refused.

enum { PlaceRefused = -1, PlaceMissing = -2 };

// The one line of a write that failed: the file, the step, and the system's reason when it gave one,
// so a player whose progress was not saved can tell a full disk from a read-only folder.
static void SayNotWritten(const char* gamePath, const char* problem, int error)
{
    if (error) AppendKitLogFormatted("%s: %s (%s), not written\n", gamePath, problem, strerror(error));
    else AppendKitLogFormatted("%s: %s, not written\n", gamePath, problem);
}

// The folder of the file, walked without following any link, and the temporary file's name.
static int WritePlace(const char* gamePath, GamePlace* place, char* temporary, size_t size)
{
    if (!gamePath || WalkGamePath(gamePath, WalkForWrite, place) != 0) return PlaceRefused;
    int n = snprintf(temporary, size, "%s.tmp", place->name);
    return place->folder >= 0 && n > 0 && (size_t)n < size ? 0 : PlaceMissing;
}

FILE* BeginGameFileWrite(const char* gamePath)
{
    GamePlace place;
    char temporary[300];
    FILE* file = nullptr;
    int found = WritePlace(gamePath, &place, temporary, sizeof temporary);
    if (found != 0) {
        // A refused path has said so already; a missing folder left its reason behind.
        if (found == PlaceMissing) SayNotWritten(gamePath, "cannot be created", errno);
        CloseGamePlace(&place);
        return nullptr;
    }
    // What a killed write left behind is never trusted, and a link planted there is removed
    // without touching the file it points to.
    if (unlinkat(place.folder, temporary, 0) != 0 && errno != ENOENT) {
        SayNotWritten(gamePath, "its old temporary file cannot be removed", errno);
    } else {
        int fd = openat(place.folder, temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
        if (!file) {
            int error = errno;
            if (fd >= 0) close(fd);
            SayNotWritten(gamePath, "cannot be created", error);
        }
    }
    CloseGamePlace(&place);
    return file;
}

static int SyncPlacedFile(int folder, const char* name)
{
    int fd = openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    int result = fsync(fd);
    close(fd);
    return result;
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
    GamePlace place;
    char temporary[300];
    if (WritePlace(gamePath, &place, temporary, sizeof temporary) != 0) {
        CloseGamePlace(&place);
        return -1;
    }
    const char* problem = nullptr;
    struct stat st;
    if (!written) problem = "its contents could not be written";
    else if (SyncPlacedFile(place.folder, temporary) != 0) problem = Failed("it could not be flushed to the disk", &error);
    else if (fstatat(place.folder, place.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode))
        problem = "a symbolic link stands in its place";
    else if (renameat(place.folder, temporary, place.folder, place.name) != 0)
        problem = Failed("it could not be put in place", &error);
    if (problem) {
        unlinkat(place.folder, temporary, 0);
        SayNotWritten(gamePath, problem, error);
    } else {
        // Some file systems cannot sync a folder; the rename has happened either way.
        fsync(place.folder);
    }
    CloseGamePlace(&place);
    return problem ? -1 : 0;
}

void AbandonGameFileWrite(const char* gamePath)
{
    GamePlace place;
    char temporary[300];
    if (WritePlace(gamePath, &place, temporary, sizeof temporary) == 0) unlinkat(place.folder, temporary, 0);
    CloseGamePlace(&place);
}

int WriteWholeGameFile(const char* gamePath, const void* data, size_t size)
{
    FILE* file = BeginGameFileWrite(gamePath);
    if (!file) return -1;
    int written = fwrite(data, 1, size, file) == size;
    written = fclose(file) == 0 && written;
    return FinishGameFileWrite(gamePath, written);
}
