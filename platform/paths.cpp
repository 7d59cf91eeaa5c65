/*
 * Maps the game's Shift-JIS paths, with '\\' or '/' separators, onto host files inside the data
 * folder, which is the process's current directory. Paths are normalised component by component,
 * so ".." can never climb above the folder. Absolute paths are taken only when they fall inside
 * the folder, and drive-letter paths never are. File operations walk the path to a folder
 * descriptor and a final name, act relative to that descriptor, then close the place. The archive
 * key setting is read from the environment or from a file in the folder, and a missing key is told
 * apart from one that is there but unusable.
 */
#include "platform/files.h"
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include "platform/folder_walk.h"
#include "platform/internal.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

static int IsPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

enum { PathLeavesFolder = -1, PathTooLong = -2 };

// Adds the components of path to the game path in out (length *n): "." is dropped and ".." takes
// the last component off. 0, PathLeavesFolder when ".." would climb above the start, or
// PathTooLong.
static int ApplyComponents(const char* path, char* out, size_t* n, size_t outSize)
{
    const char* component = path;
    for (const char* p = path;; p++) {
        // A Shift-JIS lead byte and its trail byte are stepped over together: a trail byte may
        // equal '\\' and must not split a component.
        if (*p && IsShiftJisLeadByte((unsigned char)*p) && p[1]) {
            p++;
            continue;
        }
        if (*p && !IsPathSeparator(*p)) continue;
        size_t length = (size_t)(p - component);
        // Example: "a/./b/../c" gives "a", then "a\\b", then "a" again, then "a\\c". "x/../.."
        // empties the path and then returns PathLeavesFolder.
        if (length == 2 && component[0] == '.' && component[1] == '.') {
            if (*n == 0) return PathLeavesFolder;
            // The last separator is found by scanning whole characters; if there is none, the
            // result is emptied back to the top.
            size_t last = 0;
            for (size_t i = 0; i < *n; i++) {
                if (IsShiftJisLeadByte((unsigned char)out[i]) && i + 1 < *n) i++;
                else if (out[i] == '\\') last = i;
            }
            *n = last;
        } else if (length > 0 && !(length == 1 && component[0] == '.')) {
            size_t separator = *n > 0 ? 1 : 0;
            // The check counts the separator and the closing NUL, so out never grows past outSize.
            if (*n + separator + length + 1 > outSize) return PathTooLong;
            if (separator) out[(*n)++] = '\\';
            memcpy(out + *n, component, length);
            *n += length;
        }
        out[*n] = 0;
        if (!*p) return 0;
        component = p + 1;
    }
}

// The data folder in the game's form: Shift-JIS components joined by '\\', without the leading one.
static int DataFolderGamePath(char* out, size_t outSize)
{
    // Example: a host directory "/home/g/data" becomes "home\\g\\data", since the empty component
    // before the leading '/' is dropped.
    char host[PATH_MAX], game[PATH_MAX];
    if (!getcwd(host, sizeof host)) return -1;
    Utf8ToShiftJis(host, game, sizeof game);
    size_t n = 0;
    out[0] = 0;
    return ApplyComponents(game, out, &n, outSize) == 0 ? 0 : PathTooLong;
}

// An absolute path is taken only when it names a place inside the data folder; out gets the part
// below the folder.
static int ResolveAbsolutePath(const char* path, char* out, size_t outSize)
{
    char folder[PATH_MAX], full[PATH_MAX];
    size_t n = 0;
    full[0] = 0;
    if (DataFolderGamePath(folder, sizeof folder) != 0) return PathTooLong;
    int result = ApplyComponents(path, full, &n, sizeof full);
    if (result != 0) return result;
    size_t length = strlen(folder);
    // The folder must be a whole-component prefix. "/home/g/data/sub/f" yields "sub\\f", and the
    // folder itself yields an empty path. "/home/g/database" is refused because the byte after the
    // prefix is neither NUL nor '\\'. The comparison is byte for byte and minds letter case.
    if (strncmp(full, folder, length) != 0 || (full[length] != 0 && full[length] != '\\')) return PathLeavesFolder;
    const char* below = full + length + (full[length] ? 1 : 0);
    if (strlen(below) >= outSize) return PathTooLong;
    strcpy(out, below);
    return 0;
}

int ResolveGamePath(const char* gamePath, char* out, size_t outSize)
{
    if (!gamePath || !out || outSize == 0) return -1;
    out[0] = 0;
    // OR-ing 0x20 folds ASCII capitals to lower case, so "C:" and "c:" both count as a drive and
    // are refused outright.
    int drive = ((gamePath[0] | 0x20) >= 'a' && (gamePath[0] | 0x20) <= 'z') && gamePath[1] == ':';
    size_t n = 0;
    int result = drive ? PathLeavesFolder
        : IsPathSeparator(gamePath[0]) ? ResolveAbsolutePath(gamePath, out, outSize)
        : ApplyComponents(gamePath, out, &n, outSize);
    if (result == 0) return 0;
    out[0] = 0;
    if (result == PathTooLong) LogPathTooLong(gamePath);
    else AppendKitLogFormatted("%s: path leads out of the data folder, refused\n", gamePath);
    return -1;
}

void LogPathTooLong(const char* gamePath)
{
    // The path is cut at a whole character, so the line keeps its reason however long it was.
    enum { ShownBytes = 160 };
    // A two-byte character is counted at once, so the count can end at 161 when one starts at byte
    // 159. "..." is added only when text was left out.
    size_t shown = 0;
    while (gamePath[shown] && shown < ShownBytes)
        shown += IsShiftJisLeadByte((unsigned char)gamePath[shown]) && gamePath[shown + 1] ? 2 : 1;
    AppendKitLogFormatted("%.*s%s: path too long, refused\n", (int)shown, gamePath, gamePath[shown] ? "..." : "");
}

int TranslateGamePath(const char* gamePath, char* hostPath, size_t hostSize)
{
    if (!gamePath || !hostPath || hostSize == 0) return -1;
    hostPath[0] = 0;
    GamePlace place;
    int result = WalkGamePath(gamePath, WalkForRead, &place);
    CloseGamePlace(&place);
    if (result != 0 || strlen(place.host) >= hostSize) return -1;
    strcpy(hostPath, place.host);
    return 0;
}

// The open flags of an fopen mode, and whether it only reads.
static int OpenFlagsOf(const char* mode, WalkPurpose* purpose)
{
    // Examples: "rb" is a read walk with O_RDONLY; "r+" is a write walk with O_RDWR; "w" creates
    // and truncates; "a+" opens read-write, creating and appending. Later letters other than '+'
    // are ignored.
    bool plus = strchr(mode, '+') != nullptr;
    *purpose = mode[0] == 'r' && !plus ? WalkForRead : WalkForWrite;
    int access = plus ? O_RDWR : mode[0] == 'r' ? O_RDONLY : O_WRONLY;
    if (mode[0] == 'w') return access | O_CREAT | O_TRUNC;
    if (mode[0] == 'a') return access | O_CREAT | O_APPEND;
    return access;
}

FILE* OpenGameFile(const char* gamePath, const char* mode)
{
    if (!mode) return nullptr;
    WalkPurpose purpose;
    int flags = OpenFlagsOf(mode, &purpose);
    GamePlace place;
    int fd = -1;
    if (WalkGamePath(gamePath, purpose, &place) == 0) fd = OpenPlacedFile(&place, gamePath, purpose, flags, 0644);
    CloseGamePlace(&place);
    FILE* file = fd >= 0 ? fdopen(fd, mode) : nullptr;
    // If fdopen fails, the descriptor is closed here so it does not leak.
    if (!file && fd >= 0) close(fd);
    return file;
}

int IsGameFileThere(const char* gamePath)
{
    GamePlace place;
    const char* refusal = nullptr;
    int fd = -1;
    // The walk names a path it refuses in the log; the question is asked before there is one.
    int held = KitLogHeldOnThisThread();
    if (!held) HoldKitLogOnThisThread(1);
    if (WalkGamePath(gamePath, WalkForRead, &place) == 0)
        fd = OpenPlacedFileQuietly(&place, WalkForRead, O_RDONLY | O_NONBLOCK, 0, &refusal);
    if (!held) HoldKitLogOnThisThread(0);
    CloseGamePlace(&place);
    if (fd < 0) return 0;
    close(fd);
    return 1;
}

int MakeGameDirectory(const char* gamePath)
{
    GamePlace place;
    int result = -1;
    // An existing directory counts as success, so a repeated call does no harm; the check does not
    // follow a link.
    if (WalkGamePath(gamePath, WalkForWrite, &place) == 0 && place.folder >= 0) {
        struct stat st;
        // A link in the folder's place is no folder of the game's: what would be written into it
        // is refused when it is opened.
        if (mkdirat(place.folder, place.name, 0755) == 0 ||
            (fstatat(place.folder, place.name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)))
            result = 0;
    }
    CloseGamePlace(&place);
    return result;
}

int RenameGameFile(const char* fromPath, const char* toPath)
{
    GamePlace from, to;
    // The second walk is skipped when the first fails, so to.folder is set beforehand for
    // CloseGamePlace to find.
    to.folder = -1;
    int result = -1;
    if (WalkGamePath(fromPath, WalkForWrite, &from) == 0 && WalkGamePath(toPath, WalkForWrite, &to) == 0 &&
        from.folder >= 0 && to.folder >= 0)
        result = renameat(from.folder, from.name, to.folder, to.name) == 0 ? 0 : -1;
    CloseGamePlace(&from);
    CloseGamePlace(&to);
    return result;
}

int RemoveGameFile(const char* gamePath)
{
    GamePlace place;
    int result = -1;
    // The name is unlinked as a file first; failing that, it is removed as a directory, which
    // succeeds only for an empty one.
    if (WalkGamePath(gamePath, WalkForWrite, &place) == 0 && place.folder >= 0)
        result = unlinkat(place.folder, place.name, 0) == 0 || unlinkat(place.folder, place.name, AT_REMOVEDIR) == 0
            ? 0 : -1;
    CloseGamePlace(&place);
    return result;
}

int MakeFullPath(const char* path, char* out, size_t outSize)
{
    if (!path || !out || outSize == 0) return -1;
    // Absolute paths are copied unchanged. Relative ones are joined to the host working directory
    // with '/', without resolving "." or "..".
    if (path[0] == '/' || path[0] == '\\') {
        if (strlen(path) >= outSize) return -1;
        strcpy(out, path);
        return 0;
    }
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) return -1;
    int n = snprintf(out, outSize, "%s/%s", cwd, path);
    return n < 0 || (size_t)n >= outSize ? -1 : 0;
}

int GetKitCurrentDir(char* buffer, size_t size)
{
    if (!buffer || size == 0) return -1;
    return getcwd(buffer, size) ? 0 : -1;
}

int SetKitCurrentDir(const char* path)
{
    GamePlace place;
    int fd = -1;
    if (WalkGamePath(path, WalkForRead, &place) == 0)
        fd = OpenPlacedFile(&place, path, WalkForRead, O_RDONLY | O_DIRECTORY, 0);
    CloseGamePlace(&place);
    int result = fd >= 0 && fchdir(fd) == 0 ? 0 : -1;
    if (fd >= 0) close(fd);
    return result;
}

int GetCharSet()
{
    return 1;
}

// fileTime counts 100-nanosecond ticks, so dividing by 10,000,000 gives seconds. For example,
// 116444736000000000 ticks is 11644473600 seconds, which becomes 0, the Unix epoch.
void ConvertFileTimeToLocalDate(uint64_t fileTime, KitDate* out)
{
    // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
    LocalDateOf((int64_t)(fileTime / 10000000ull) - 11644473600ll, out);
}

// Returns 1 with the key in buffer, 0 when there is none, or -1 with a reason in why. An
// environment setting, when present, wins over the file. At most size-1 bytes of the file are
// read, and only its first line, cut at CR or LF, is kept.
int LookUpArchiveKeySetting(char* buffer, size_t size, char* why, size_t whySize)
{
    if (!buffer || size == 0 || !why || whySize == 0) return 0;
    buffer[0] = 0;
    why[0] = 0;
    const char* env = getenv("QUENVARY_ARCHIVE_KEY");
    if (env) {
        snprintf(buffer, size, "%s", env);
        return 1;
    }
    GamePlace place;
    const char* refusal = nullptr;
    int fd = -1;
    if (WalkGamePath("archive.key", WalkForRead, &place) == 0)
        fd = OpenPlacedFileQuietly(&place, WalkForRead, O_RDONLY, 0, &refusal);
    // errno is saved right after the open attempt, before fstatat can overwrite it.
    int openError = errno;
    struct stat st;
    // A key that is there but cannot be had (a link leading nowhere, a file that may not be read)
    // is no missing key: packing or playing with the default key instead would go unnoticed.
    bool there = fd < 0 && !refusal && place.folder >= 0 &&
        fstatat(place.folder, place.name, &st, AT_SYMLINK_NOFOLLOW) == 0;
    CloseGamePlace(&place);
    if (refusal) {
        snprintf(why, whySize, "%s", refusal);
        return -1;
    }
    if (there) {
        snprintf(why, whySize, "cannot be opened (%s)", strerror(openError));
        return -1;
    }
    if (fd < 0) return 0;
    size_t n = 0;
    ssize_t got = 0;
    while (n < size - 1 && (got = read(fd, buffer + n, size - 1 - n)) > 0) n += (size_t)got;
    int readError = errno;
    close(fd);
    buffer[n] = 0;
    // On a read error the part already read is dropped, so no partial key is returned.
    if (got < 0) {
        buffer[0] = 0;
        snprintf(why, whySize, "cannot be read (%s)", strerror(readError));
        return -1;
    }
    buffer[strcspn(buffer, "\r\n")] = 0;
    return 1;
}

// Logs any refusal and reports only whether a key was found; why gets the reason, or an empty
// string.
int ReadArchiveKeySetting(char* buffer, size_t size, char* why, size_t whySize)
{
    char reason[160];
    int found = LookUpArchiveKeySetting(buffer, size, reason, sizeof reason);
    if (why && whySize) snprintf(why, whySize, "%s", found < 0 ? reason : "");
    if (found < 0) AppendKitLogFormatted("archive.key: %s, refused\n", reason);
    return found > 0;
}
