#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include "platform/files.h"

// One game at a time plays from a data folder: two would write their saves and their log over each
// other. The game holds a lock on this file for its whole run; the system lets go of it when the
// process ends, however it ends, so a crash never leaves the folder barred.
static const char* const InUseFileName = "Quenvary-in-use.lock";

// The lock this process holds, and the file it is on. A game started again in the same folder
// (the tests and the scene runner do it many times) finds its own lock and is not refused.
static int HeldFile = -1;
static dev_t HeldDevice;
static ino_t HeldInode;

static void SayOnStandardError(const char* problem, const char* reason)
{
    char folder[PATH_MAX];
    if (!getcwd(folder, sizeof folder)) snprintf(folder, sizeof folder, ".");
    if (reason) fprintf(stderr, "Quenvary: %s/%s %s (%s)\n", folder, InUseFileName, problem, reason);
    else fprintf(stderr, "Quenvary: %s %s\n", folder, problem);
}

static bool HeldAlready(int fd)
{
    struct stat st;
    return HeldFile >= 0 && fstat(fd, &st) == 0 && st.st_dev == HeldDevice && st.st_ino == HeldInode;
}

int HoldDataFolder()
{
    // A save that would pass the file size limit fails with EFBIG and is said, as on a full disk,
    // instead of the signal ending the game before it can say anything.
    signal(SIGXFSZ, SIG_IGN);
    int fd = open(InUseFileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder the game cannot write to keeps no saves either; the game still plays from it.
        SayOnStandardError("cannot be made, another game could use this folder at the same time", strerror(errno));
        return 0;
    }
    if (HeldAlready(fd)) {
        close(fd);
        return 0;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        close(fd);
        if (error == EWOULDBLOCK) {
            SayOnStandardError("is in use by another game; a data folder is used by one game at a time", nullptr);
            return -1;
        }
        SayOnStandardError("cannot be locked, another game could use this folder at the same time", strerror(error));
        return 0;
    }
    struct stat st;
    fstat(fd, &st);
    // A process plays from one folder at a time; moving to another lets go of the one it left.
    if (HeldFile >= 0) close(HeldFile);
    HeldFile = fd;
    HeldDevice = st.st_dev;
    HeldInode = st.st_ino;
    return 0;
}
