#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#include "platform/files.h"
#include "platform/log.h"

// Whole files the game writes are made under a temporary name beside the target and renamed over
// it once they are complete and on the disk, so a kill at any moment leaves either the old file or
// the new one. Neither name is ever written through a symbolic link: the temporary file is always
// created afresh, and a link standing where the file goes is refused.

static int HostPaths(const char* gamePath, char* target, char* temporary, size_t size)
{
    char gameTemporary[1024];
    int n = snprintf(gameTemporary, sizeof gameTemporary, "%s.tmp", gamePath ? gamePath : "");
    if (!gamePath || n < 0 || (size_t)n >= sizeof gameTemporary) return -1;
    if (TranslateGamePath(gamePath, target, size) != 0) return -1;
    return TranslateGamePath(gameTemporary, temporary, size);
}

FILE* BeginGameFileWrite(const char* gamePath)
{
    char target[1024], temporary[1024];
    if (HostPaths(gamePath, target, temporary, sizeof target) != 0) return nullptr;
    // What a killed write left behind is never trusted, and a link planted there is removed
    // without touching the file it points to.
    if (unlink(temporary) != 0 && errno != ENOENT) {
        AppendKitLogFormatted("%s: its old temporary file cannot be removed, not written\n", gamePath);
        return nullptr;
    }
    int fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    FILE* file = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!file) {
        if (fd >= 0) close(fd);
        AppendKitLogFormatted("%s: cannot be created, not written\n", gamePath);
    }
    return file;
}

static int SyncHostFile(const char* hostPath, int flags)
{
    int fd = open(hostPath, O_RDONLY | O_CLOEXEC | flags);
    if (fd < 0) return -1;
    int result = fsync(fd);
    close(fd);
    return result;
}

static void SyncFolderOf(const char* hostPath)
{
    char folder[1024];
    snprintf(folder, sizeof folder, "%s", hostPath);
    char* slash = strrchr(folder, '/');
    if (slash) *slash = 0;
    // Some file systems cannot sync a folder; the rename has happened either way.
    SyncHostFile(slash ? folder : ".", O_DIRECTORY);
}

int FinishGameFileWrite(const char* gamePath, int written)
{
    char target[1024], temporary[1024];
    if (HostPaths(gamePath, target, temporary, sizeof target) != 0) return -1;
    const char* problem = nullptr;
    struct stat st;
    if (!written) problem = "its contents could not be written";
    else if (SyncHostFile(temporary, O_NOFOLLOW) != 0) problem = "it could not be flushed to the disk";
    else if (lstat(target, &st) == 0 && S_ISLNK(st.st_mode)) problem = "a symbolic link stands in its place";
    else if (rename(temporary, target) != 0) problem = "it could not be put in place";
    if (problem) {
        unlink(temporary);
        AppendKitLogFormatted("%s: %s, not written\n", gamePath, problem);
        return -1;
    }
    SyncFolderOf(target);
    return 0;
}

void AbandonGameFileWrite(const char* gamePath)
{
    char target[1024], temporary[1024];
    if (HostPaths(gamePath, target, temporary, sizeof target) == 0) unlink(temporary);
}

int WriteWholeGameFile(const char* gamePath, const void* data, size_t size)
{
    FILE* file = BeginGameFileWrite(gamePath);
    if (!file) return -1;
    int written = fwrite(data, 1, size, file) == size;
    written = fclose(file) == 0 && written;
    return FinishGameFileWrite(gamePath, written);
}
