#include "platform/files.h"
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

int TranslateGamePath(const char* gamePath, char* hostPath, size_t hostSize)
{
    if (!gamePath || !hostPath || hostSize == 0) return -1;
    char utf8[1024];
    ShiftJisToUtf8(gamePath, utf8, sizeof utf8);
    // The conversion is done before the separators are turned, so the second byte of a
    // double-byte character that happens to be '\\' (0x5C) is never taken for a separator.
    for (char* p = utf8; *p; p++)
        if (*p == '\\') *p = '/';

    size_t out = 0;
    const char* p = utf8;
    if (*p == '/') {
        hostPath[out++] = '/';
        while (*p == '/') p++;
    }
    hostPath[out] = 0;
    while (*p) {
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
        if (len > 0 && stat(candidate, &st) != 0) {
            char dir[1024];
            snprintf(dir, sizeof dir, "%s", out ? hostPath : ".");
            char found[256];
            if (FindEntryIgnoringCase(dir, component, found, sizeof found) == 0) {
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
        while (*p == '/') p++;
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
