/*
 * Serves the stream function table from host files and folder searches. Each open file and each
 * search is a record in the handle registry, whose two types are set up once, on the first open or
 * search. Deleting a handle calls the record's close function, which closes the stdio stream or
 * the directory. Files are opened for reading through the game-path rules. A search walks its
 * pattern to a folder and matches the last component against that folder's entries with
 * Windows-style wildcards. Every call looks its handle up by type first and gives -1 for one that
 * is stale or of the wrong type.
 */
#include "platform/files.h"
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include "platform/folder_walk.h"
#include "platform/handles.h"
#include "platform/text_encoding.h"

// Plain host files behind the stream interface. Each open file and each search is a handle of the
// kit's registry, so a stale or foreign stream is refused instead of being dereferenced.
struct OsFileRecord {
    FILE* file;
    // Set when a read returns fewer items than asked; only a successful seek clears it.
    int hitEnd;
};

struct OsFindRecord {
    DIR* dir;
    char pattern[256];
};

static void CloseOsFileRecord(int, void* record)
{
    OsFileRecord* r = (OsFileRecord*)record;
    if (r->file) fclose(r->file);
    r->file = nullptr;
}

static void CloseOsFindRecord(int, void* record)
{
    OsFindRecord* r = (OsFindRecord*)record;
    if (r->dir) closedir(r->dir);
    r->dir = nullptr;
}

// Both handle types are registered exactly once, however many threads arrive here together.
static void EnsureOsTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        InitHandleType(HandleTypeOsFile, 4096, sizeof(OsFileRecord), CloseOsFileRecord, "OSファイル");
        InitHandleType(HandleTypeOsFind, 256, sizeof(OsFindRecord), CloseOsFindRecord, "OS検索");
    });
}

static OsFileRecord* OsFile(FileStream stream)
{
    // Values beyond int range are refused before the cast, so the cast cannot turn them into some
    // other handle's number.
    if (stream == 0 || stream > 0x7fffffff) return nullptr;
    return (OsFileRecord*)GetHandleRecord((int)stream, HandleTypeOsFile);
}

// Only the path is used; the table's other open arguments are ignored. A failed open and a full
// registry both give 0, and in the second case the file is closed again.
FileStream OsFileOpen(const char* path, void*, int, int)
{
    EnsureOsTypes();
    FILE* f = OpenGameFile(path, "rb");
    if (!f) return 0;
    int handle = NewHandle(HandleTypeOsFile);
    if (handle < 0) {
        fclose(f);
        return 0;
    }
    OsFileRecord* r = (OsFileRecord*)GetHandleRecord(handle, HandleTypeOsFile);
    r->file = f;
    r->hitEnd = 0;
    return (FileStream)handle;
}

int OsFileClose(FileStream stream)
{
    if (!OsFile(stream)) return -1;
    return DeleteHandle((int)stream);
}

int64_t OsFileTell(FileStream stream)
{
    OsFileRecord* r = OsFile(stream);
    return r ? (int64_t)ftello(r->file) : -1;
}

int OsFileSeek(FileStream stream, int64_t offset, int origin)
{
    OsFileRecord* r = OsFile(stream);
    if (!r) return -1;
    int whence = origin == SeekFromCurrent ? SEEK_CUR : origin == SeekFromEnd ? SEEK_END : SEEK_SET;
    if (fseeko(r->file, (off_t)offset, whence) != 0) return -1;
    r->hitEnd = 0;
    return 0;
}

// Returns the count of whole items read. Any short count, whether from end of file or an error,
// marks the stream as having hit its end.
int64_t OsFileRead(void* buffer, size_t size, size_t count, FileStream stream)
{
    OsFileRecord* r = OsFile(stream);
    if (!r || !buffer) return -1;
    if (size == 0 || count == 0) return 0;
    size_t n = fread(buffer, size, count, r->file);
    if (n < count) r->hitEnd = 1;
    return (int64_t)n;
}

// Reports -1, not 1, after a short read and 0 otherwise; the answer comes from the last read or
// seek, not from probing the file.
int OsFileEof(FileStream stream)
{
    OsFileRecord* r = OsFile(stream);
    if (!r) return -1;
    return r->hitEnd ? -1 : 0;
}

int OsFileIdle(FileStream stream)
{
    return OsFile(stream) ? 1 : -1;
}

// Reads at an absolute offset with pread, leaving the stream's position and end flag untouched. An
// interrupted call is retried, and a total short of size means the file ended at offset plus the
// returned count.
int64_t OsFileReadAt(FileStream stream, void* buffer, size_t size, int64_t offset)
{
    OsFileRecord* r = OsFile(stream);
    if (!r || !buffer || offset < 0) return -1;
    size_t done = 0;
    while (done < size) {
        ssize_t n = pread(fileno(r->file), (char*)buffer + done, size - done, (off_t)(offset + (int64_t)done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += (size_t)n;
    }
    return (int64_t)done;
}

int64_t OsFileSize(FileStream stream)
{
    OsFileRecord* r = OsFile(stream);
    struct stat st;
    if (!r || fstat(fileno(r->file), &st) != 0) return -1;
    return (int64_t)st.st_size;
}

int OsFileVersionOf(FileStream stream, OsFileVersion* out)
{
    OsFileRecord* r = OsFile(stream);
    struct stat st;
    if (!r || !out || fstat(fileno(r->file), &st) != 0) return -1;
    *out = {(uint64_t)st.st_dev, (uint64_t)st.st_ino, (uint64_t)st.st_size, (int64_t)st.st_mtim.tv_sec,
        (int64_t)st.st_mtim.tv_nsec, (int64_t)st.st_ctim.tv_sec, (int64_t)st.st_ctim.tv_nsec};
    return 0;
}

// The versions match only when all seven fields agree. A file replaced under the same name (new
// inode) or rewritten in place (new times or size) therefore counts as changed.
int SameOsFileVersion(const OsFileVersion* a, const OsFileVersion* b)
{
    return a->device == b->device && a->inode == b->inode && a->size == b->size &&
        a->modifiedSeconds == b->modifiedSeconds && a->modifiedNanoseconds == b->modifiedNanoseconds &&
        a->changedSeconds == b->changedSeconds && a->changedNanoseconds == b->changedNanoseconds;
}

// Windows wildcard match, '*' and '?', without regard to ASCII letter case.
static bool MatchPattern(const char* pattern, const char* name)
{
    while (*pattern) {
        if (*pattern == '*') {
            while (*pattern == '*') pattern++;
            if (!*pattern) return true;
            // Example: for "*.TXT" against "a.txt", the star run is skipped and ".TXT" is tried
            // from each position of the name; it matches at ".txt", letter case aside.
            for (const char* n = name; *n; n++)
                if (MatchPattern(pattern, n)) return true;
            return MatchPattern(pattern, name + strlen(name));
        }
        if (!*name) return false;
        if (*pattern != '?' && tolower((unsigned char)*pattern) != tolower((unsigned char)*name)) return false;
        pattern++;
        name++;
    }
    return *name == 0;
}

// Reads on to the next entry whose name matches, passing over entries that cannot be stat'ed.
// Names are converted to Shift-JIS and directories report size 0; 'created' comes from the
// status-change time. Gives 0 on a match and -1 once the folder is exhausted.
static int NextMatch(OsFindRecord* r, FindResult* out)
{
    while (struct dirent* e = readdir(r->dir)) {
        if (!MatchPattern(r->pattern, e->d_name)) continue;
        struct stat st;
        if (fstatat(dirfd(r->dir), e->d_name, &st, 0) != 0) continue;
        if (out) {
            memset(out, 0, sizeof *out);
            Utf8ToShiftJis(e->d_name, out->name, sizeof out->name);
            out->isDirectory = S_ISDIR(st.st_mode) ? 1 : 0;
            out->size = S_ISDIR(st.st_mode) ? 0 : (int64_t)st.st_size;
            LocalDateOf((int64_t)st.st_ctime, &out->created);
            LocalDateOf((int64_t)st.st_mtime, &out->written);
        }
        return 0;
    }
    return -1;
}

// Only the final component is a wildcard; the rest must walk to an existing folder. A search that
// matches nothing at first gives -1 and keeps no handle, so a returned handle already has its
// first result in out.
intptr_t OsFindFirst(const char* pattern, FindResult* out)
{
    EnsureOsTypes();
    if (!pattern) return -1;
    GamePlace place;
    if (WalkGamePath(pattern, WalkForRead, &place) != 0 || place.folder < 0) {
        CloseGamePlace(&place);
        return -1;
    }
    int handle = NewHandle(HandleTypeOsFind);
    if (handle < 0) {
        CloseGamePlace(&place);
        return -1;
    }
    OsFindRecord* r = (OsFindRecord*)GetHandleRecord(handle, HandleTypeOsFind);
    snprintf(r->pattern, sizeof r->pattern, "%s", place.name);
    // The search owns the folder's descriptor from here on.
    r->dir = fdopendir(place.folder);
    // If fdopendir fails, the descriptor still belongs to the place and is closed here. On success
    // it is not closed here, since closedir in the record's close function closes it.
    if (!r->dir) CloseGamePlace(&place);
    if (!r->dir || NextMatch(r, out) != 0) {
        DeleteHandle(handle);
        return -1;
    }
    return handle;
}

int OsFindNext(intptr_t find, FindResult* out)
{
    if (find <= 0 || find > 0x7fffffff) return -1;
    OsFindRecord* r = (OsFindRecord*)GetHandleRecord((int)find, HandleTypeOsFind);
    return r ? NextMatch(r, out) : -1;
}

int OsFindClose(intptr_t find)
{
    // The type is checked before deleting, so a file stream's number cannot close a search, nor
    // the reverse.
    if (find <= 0 || find > 0x7fffffff || HandleTypeOf((int)find) != HandleTypeOsFind) return -1;
    return DeleteHandle((int)find) == 0 ? 0 : -1;
}

static int OsSetCurrentDir(const char* path)
{
    SetKitCurrentDir(path);
    return 0;
}

static int OsGetCurrentDir(char* buffer)
{
    GetKitCurrentDir(buffer, 512);
    return 0;
}

// The table is static, so every call returns the same pointer. The functions must appear in the
// order of the table's fields.
const StreamFunctionTable* GetOsStreamFunctions()
{
    static const StreamFunctionTable table = {
        OsFileOpen, OsFileClose, OsFileTell, OsFileSeek, OsFileRead, OsFileEof,
        OsFileIdle, OsSetCurrentDir, OsGetCurrentDir, OsFindFirst, OsFindNext, OsFindClose,
    };
    return &table;
}
