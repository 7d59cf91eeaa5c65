// Places below the data folder, reached one component at a time from a descriptor of the folder,
// so that a folder link planted anywhere on the way cannot carry a file operation out of it.
#pragma once
#include <climits>
#include <cstddef>

enum WalkPurpose {
    WalkForRead,    // a link is followed when what it leads to stays inside the data folder
    WalkForWrite,   // no link is ever followed
};

// The folder that holds a path's last component, and that component's host name. folder is -1
// when a folder on the way does not exist; the names after it are then taken as given.
struct GamePlace {
    int folder;
    char name[256];        // "." for the data folder itself
    char host[PATH_MAX];   // the whole path below the data folder, components joined by '/'
};

// Resolves the game path (as ResolveGamePath does) and walks it; a component that does not exist
// with its exact name is looked up without regard to letter case. Returns 0, or -1 when the path
// is refused or longer than the system's paths may be (one log line each). The caller closes the
// place.
int WalkGamePath(const char* gamePath, WalkPurpose purpose, GamePlace* place);
void CloseGamePlace(GamePlace* place);
// Opens the place's last component with the open flags given (O_NOFOLLOW is added for a write,
// and a link there is refused with one log line naming gamePath; for a read its target must stay
// inside). Nothing but a regular file is taken, unless the flags ask for a folder: a named pipe,
// a device or a folder in a file's place is refused without waiting on it, with one log line
// naming gamePath the first time it is met. Returns a descriptor, or -1.
int OpenPlacedFile(const GamePlace* place, const char* gamePath, WalkPurpose purpose, int flags, int mode);
// The same open without a line in the log, for tools that say why on their own: on a refusal *why
// tells what stood there ("a named pipe stands in its place"); a missing file leaves it null.
int OpenPlacedFileQuietly(const GamePlace* place, WalkPurpose purpose, int flags, int mode, const char** why);
