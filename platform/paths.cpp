#include "platform/files.h"
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include "platform/log.h"
#include "platform/text_encoding.h"

// Finds a directory entry equal to name without regard to ASCII letter case.
static int FindEntryIgnoringCase(const char* dir, const char* name, char* found, size_t foundSize)
{
    DIR* d = opendir(dir[0] ? dir : ".");
    if (!d) return -1;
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
        if (*p && IsShiftJisLeadByte((unsigned char)*p) && p[1]) {
            p++;
            continue;
        }
        if (*p && !IsPathSeparator(*p)) continue;
        size_t length = (size_t)(p - component);
        if (length == 2 && component[0] == '.' && component[1] == '.') {
            if (*n == 0) return PathLeavesFolder;
            size_t last = 0;
            for (size_t i = 0; i < *n; i++) {
                if (IsShiftJisLeadByte((unsigned char)out[i]) && i + 1 < *n) i++;
                else if (out[i] == '\\') last = i;
            }
            *n = last;
        } else if (length > 0 && !(length == 1 && component[0] == '.')) {
            size_t separator = *n > 0 ? 1 : 0;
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
    char host[1024], game[1024];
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
    char folder[1024], full[1024];
    size_t n = 0;
    full[0] = 0;
    if (DataFolderGamePath(folder, sizeof folder) != 0) return PathTooLong;
    int result = ApplyComponents(path, full, &n, sizeof full);
    if (result != 0) return result;
    size_t length = strlen(folder);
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
    int drive = ((gamePath[0] | 0x20) >= 'a' && (gamePath[0] | 0x20) <= 'z') && gamePath[1] == ':';
    size_t n = 0;
    int result = drive ? PathLeavesFolder
        : IsPathSeparator(gamePath[0]) ? ResolveAbsolutePath(gamePath, out, outSize)
        : ApplyComponents(gamePath, out, &n, outSize);
    if (result == 0) return 0;
    out[0] = 0;
    AppendKitLogFormatted("%s: %s, refused\n", gamePath,
                          result == PathTooLong ? "path too long" : "path leads out of the data folder");
    return -1;
}

int TranslateGamePath(const char* gamePath, char* hostPath, size_t hostSize)
{
    if (!gamePath || !hostPath || hostSize == 0) return -1;
    char resolved[1024], utf8[1024];
    if (ResolveGamePath(gamePath, resolved, sizeof resolved) != 0) return -1;
    ShiftJisToUtf8(resolved[0] ? resolved : ".", utf8, sizeof utf8);
    // The conversion is done before the separators are turned, so the second byte of a
    // double-byte character that happens to be '\\' (0x5C) is never taken for a separator.
    for (char* p = utf8; *p; p++)
        if (*p == '\\') *p = '/';

    size_t out = 0;
    hostPath[0] = 0;
    for (const char* p = utf8; *p;) {
        const char* end = strchr(p, '/');
        size_t len = end ? (size_t)(end - p) : strlen(p);
        char component[256];
        if (len >= sizeof component) return -1;
        memcpy(component, p, len);
        component[len] = 0;
        if (out + len + 2 >= hostSize) return -1;
        char candidate[1280];
        snprintf(candidate, sizeof candidate, "%s%s", hostPath, component);
        struct stat st;
        if (stat(candidate, &st) != 0) {
            char found[256];
            if (FindEntryIgnoringCase(out ? hostPath : ".", component, found, sizeof found) == 0) {
                strcpy(component, found);
                len = strlen(found);
            }
        }
        memcpy(hostPath + out, component, len);
        out += len;
        if (end) hostPath[out++] = '/';
        hostPath[out] = 0;
        if (!end) break;
        p = end + 1;
    }
    return 0;
}

FILE* OpenGameFile(const char* gamePath, const char* mode)
{
    char host[1024];
    if (TranslateGamePath(gamePath, host, sizeof host) != 0) return nullptr;
    return fopen(host, mode);
}

int MakeGameDirectory(const char* gamePath)
{
    char host[1024];
    if (TranslateGamePath(gamePath, host, sizeof host) != 0) return -1;
    if (mkdir(host, 0755) == 0) return 0;
    struct stat st;
    return stat(host, &st) == 0 && S_ISDIR(st.st_mode) ? 0 : -1;
}

int RenameGameFile(const char* fromPath, const char* toPath)
{
    char from[1024], to[1024];
    if (TranslateGamePath(fromPath, from, sizeof from) != 0 || TranslateGamePath(toPath, to, sizeof to) != 0)
        return -1;
    return rename(from, to) == 0 ? 0 : -1;
}

int RemoveGameFile(const char* gamePath)
{
    char host[1024];
    if (TranslateGamePath(gamePath, host, sizeof host) != 0) return -1;
    return remove(host) == 0 ? 0 : -1;
}

int MakeFullPath(const char* path, char* out, size_t outSize)
{
    if (!path || !out || outSize == 0) return -1;
    if (path[0] == '/' || path[0] == '\\') {
        if (strlen(path) >= outSize) return -1;
        strcpy(out, path);
        return 0;
    }
    char cwd[1024];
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
    char host[1024];
    if (TranslateGamePath(path, host, sizeof host) != 0) return -1;
    return chdir(host) == 0 ? 0 : -1;
}

int GetCharSet()
{
    return 1;
}

void ConvertFileTimeToLocalDate(uint64_t fileTime, KitDate* out)
{
    // 11644473600 seconds lie between 1601-01-01 and 1970-01-01.
    LocalDateOf((int64_t)(fileTime / 10000000ull) - 11644473600ll, out);
}

int ReadArchiveKeySetting(char* buffer, size_t size)
{
    if (!buffer || size == 0) return 0;
    buffer[0] = 0;
    const char* env = getenv("QUENVARY_ARCHIVE_KEY");
    if (env) {
        snprintf(buffer, size, "%s", env);
        return 1;
    }
    FILE* f = fopen("archive.key", "rb");
    if (!f) return 0;
    size_t n = fread(buffer, 1, size - 1, f);
    fclose(f);
    buffer[n] = 0;
    buffer[strcspn(buffer, "\r\n")] = 0;
    return 1;
}
