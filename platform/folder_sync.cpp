#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include "platform/files.h"
#include "platform/folder_walk.h"

// Renames reach the disk with the folder that holds them, not with the files they move.
int SyncGameFileFolder(const char* gamePath)
{
    GamePlace place;
    int result = -1;
    if (WalkGamePath(gamePath, WalkForWrite, &place) == 0 && place.folder >= 0) result = fsync(place.folder);
    CloseGamePlace(&place);
    return result;
}

int IsGameFileLink(const char* gamePath)
{
    GamePlace place;
    struct stat st;
    int link = WalkGamePath(gamePath, WalkForWrite, &place) == 0 && place.folder >= 0 &&
               fstatat(place.folder, place.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
    CloseGamePlace(&place);
    return link;
}
