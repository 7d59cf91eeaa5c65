#include <cstdlib>
#include <cstring>
#include "archive/archive.h"
#include "platform/async.h"
#include "platform/log.h"
#include "platform/text_encoding.h"

// Every path the kit opens is first offered to the archives: the archive named after a folder
// ("Resource.qzd" beside "Resource") serves every file below that folder, whether or not the
// folder itself exists. Only folders at or below the game's data root are tried, so a file planted
// in a parent folder can never take over the game's resources.

struct OpenFileRecord {
    int kind;   // 0 a plain file, 1 an archive entry
    FileStream file;
    int archiveSlot;
    ArchiveEntryStream entry;
};

struct FindRecord {
    int kind;   // 0 a plain search, 1 an archive search
    intptr_t osFind;
    ArchiveSearch* search;
};

struct ArchiveLookupCache {
    int slot;
    char name[ArchivePathMax];
    char upperPrefix[ArchivePathMax];
    size_t prefixLength;
};

static OpenFileRecord* OpenFileTable[OpenFileTableSize];
static int OpenFileCount;
static int FirstFreeSlot;
static FindRecord* FindTable[FindTableSize];
static ArchiveLookupCache LookupCache;
static char DataRoot[ArchivePathMax];
static int DataRootKnown;

static int IsLead(const char* p)
{
    return IsShiftJisLeadByte((unsigned char)p[0]) && p[1];
}

static void UpperCasePath(char* text)
{
    for (char* p = text; *p; p++) {
        if (IsLead(p)) {
            p++;
        } else if (*p >= 'a' && *p <= 'z') {
            *p = (char)(*p - 'a' + 'A');
        }
    }
}

// The process's current folder in the game's own form: Shift-JIS, '\' separators, no trailing one.
static int CurrentFolder(char* out, size_t outSize)
{
    char host[ArchivePathMax];
    if (GetKitCurrentDir(host, sizeof host) != 0) return -1;
    size_t length = Utf8ToShiftJis(host, out, outSize);
    if (length + 1 >= outSize) return -1;
    for (char* p = out; *p; p++) {
        if (IsLead(p)) {
            p++;
        } else if (*p == '/') {
            *p = '\\';
        }
    }
    if (length > 0 && out[length - 1] == '\\') out[length - 1] = 0;
    return 0;
}

// The full path keeps its letter case, so the host can open it; BuildUpperFullPath gives the form
// that archive lookups compare. A path that leads out of the data folder has none.
int BuildFullPath(const char* path, char* out, size_t outSize)
{
    if (!out || outSize == 0) return -1;
    out[0] = 0;
    char below[ArchivePathMax] = "";
    if (path && ResolveGamePath(path, below, sizeof below) != 0) return -1;
    // A data folder too deep for its path to be read was said when the tables started.
    if (CurrentFolder(out, outSize) != 0) return -1;
    if (!below[0]) return 0;
    size_t length = strlen(out);
    if (length + 1 + strlen(below) + 1 > outSize) {
        out[0] = 0;
        LogPathTooLong(path);
        return -1;
    }
    out[length] = '\\';
    strcpy(out + length + 1, below);
    return 0;
}

int BuildUpperFullPath(const char* path, char* out, size_t outSize)
{
    if (BuildFullPath(path, out, outSize) != 0) return -1;
    UpperCasePath(out);
    return 0;
}

void SetArchiveDataRoot(const char* path)
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    DataRootKnown = BuildUpperFullPath(path, DataRoot, sizeof DataRoot) == 0;
    ReleaseKitLock(lock);
    if (!DataRootKnown)
        AppendKitLogFormatted("data archives are not read: the data folder's path is longer than %d bytes or cannot "
                              "be read\n", ArchivePathMax - 1);
}

static void HandBack(const char* name, char* archiveName, size_t nameSize, const char* inside, char* insideOut,
    size_t insideSize)
{
    if (archiveName && nameSize) snprintf(archiveName, nameSize, "%s", name);
    if (insideOut && insideSize) snprintf(insideOut, insideSize, "%s", inside);
}

static int ResolveThroughCache(const char* full, int* slot, char* archiveName, size_t nameSize,
    char* inside, size_t insideSize)
{
    *slot = OpenOrReuseArchive(LookupCache.slot, LookupCache.name, nullptr, 0, 0, 0, 0, 0);
    if (*slot < 0) {
        AppendKitLogFormatted("アーカイブ %s を開けないため通常のファイルを読みます\n", LookupCache.name);
        return -1;
    }
    HandBack(LookupCache.name, archiveName, nameSize, full + LookupCache.prefixLength + 1, inside, insideSize);
    return 0;
}

int ResolveArchiveForPath(const char* path, int* slot, char* archiveName, size_t nameSize, char* inside, size_t insideSize)
{
    char full[ArchivePathMax], upper[ArchivePathMax];
    if (!path || !slot) return -1;
    // Without the data folder's path no archive is read; a path too long to look up is refused
    // rather than read past the archive that may cover it.
    if (BuildFullPath(path, full, sizeof full) != 0) return DataRootKnown ? ArchivePathRefused : -1;
    memcpy(upper, full, sizeof upper);
    UpperCasePath(upper);
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    int result = -1;
    size_t rootLength = strlen(DataRoot);
    if (!DataRootKnown || strncmp(upper, DataRoot, rootLength) != 0 || upper[rootLength] != '\\') {
        ReleaseKitLock(lock);
        return -1;
    }
    size_t cached = LookupCache.prefixLength;
    if (cached > 0 && strncmp(upper, LookupCache.upperPrefix, cached) == 0 && upper[cached] == '\\') {
        result = ResolveThroughCache(full, slot, archiveName, nameSize, inside, insideSize);
        ReleaseKitLock(lock);
        return result;
    }
    // Each folder below the data root, from the top down, is tried as an archive of its name; the
    // file's own name never is.
    for (size_t at = rootLength; full[at] == '\\';) {
        size_t end = at + 1;
        while (full[end] && full[end] != '\\') end += IsLead(full + end) ? 2 : 1;
        if (full[end] != '\\' || end == at + 1) break;
        char name[ArchivePathMax];
        int n = snprintf(name, sizeof name, "%.*s.%s", (int)end, full, CurrentArchiveExtension());
        if (n < 0 || (size_t)n >= sizeof name) break;
        *slot = OpenOrReuseArchive(-1, name, nullptr, 0, 0, 0, 0, 0);
        if (*slot >= 0) {
            LookupCache.slot = *slot;
            memcpy(LookupCache.name, name, sizeof name);
            memcpy(LookupCache.upperPrefix, upper, end);
            LookupCache.upperPrefix[end] = 0;
            LookupCache.prefixLength = end;
            HandBack(name, archiveName, nameSize, full + end + 1, inside, insideSize);
            result = 0;
            break;
        }
        at = end;
    }
    ReleaseKitLock(lock);
    return result;
}

static OpenFileRecord* OpenFileAt(FileStream stream)
{
    if ((stream & ~(FileStream)0x0FFFFFFF) != StreamHandleTag) return nullptr;
    size_t slot = stream & 0x0FFFFFFF;
    return slot < OpenFileTableSize ? OpenFileTable[slot] : nullptr;
}

// An archive that covers the path but lacks the entry hides any plain file of that name.
// A path that leads out of the data folder opens nothing, neither an archive entry nor a host file.
FileStream ArchiveAwareOpen(const char* path, void* cacheBuffer, int, int asyncFlag)
{
    char resolved[ArchivePathMax];
    if (!path || ResolveGamePath(path, resolved, sizeof resolved) != 0) return 0;
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    if (!ArchiveTablesReady()) InitializeArchiveTables();
    if (OpenFileCount >= OpenFileTableSize) {
        ReleaseKitLock(lock);
        AppendKitLog("同時に開けるファイルの数が限界を超えました\n");
        return 0;
    }
    int slot = FirstFreeSlot;
    while (OpenFileTable[slot]) slot++;
    OpenFileRecord* record = (OpenFileRecord*)calloc(1, sizeof(OpenFileRecord));
    if (!record) {
        ReleaseKitLock(lock);
        AppendKitLog("ファイルの情報を格納するメモリの確保に失敗しました\n");
        return 0;
    }
    char inside[ArchivePathMax];
    int archiveSlot = -1;
    int opened = 0;
    int covered = ResolveArchiveForPath(resolved, &archiveSlot, nullptr, 0, inside, sizeof inside);
    if (covered == -1) {
        record->file = OsFileOpen(resolved, cacheBuffer, 1, asyncFlag);
        opened = record->file != 0;
    } else if (covered == 0) {
        record->kind = 1;
        record->archiveSlot = archiveSlot;
        opened = OpenArchiveEntry(&record->entry, &ArchiveTable[archiveSlot]->context, inside, asyncFlag) == 0;
        if (!opened) ReleaseArchiveReference(archiveSlot);
    }
    if (!opened) {
        free(record);
        ReleaseKitLock(lock);
        return 0;
    }
    OpenFileTable[slot] = record;
    OpenFileCount++;
    FirstFreeSlot = slot + 1;
    ReleaseKitLock(lock);
    return (FileStream)slot | StreamHandleTag;
}

int ArchiveAwareClose(FileStream stream)
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) {
        ReleaseKitLock(lock);
        return -1;
    }
    if (record->kind == 1) {
        CloseArchiveEntry(&record->entry);
        ReleaseArchiveReference(record->archiveSlot);
    } else {
        OsFileClose(record->file);
    }
    free(record);
    int slot = (int)(stream & 0x0FFFFFFF);
    OpenFileTable[slot] = nullptr;
    if (slot < FirstFreeSlot) FirstFreeSlot = slot;
    OpenFileCount--;
    ReleaseKitLock(lock);
    return 0;
}

int64_t ArchiveAwareTell(FileStream stream)
{
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) return -1;
    return record->kind == 1 ? TellArchiveEntry(&record->entry) : OsFileTell(record->file);
}

int ArchiveAwareSeek(FileStream stream, int64_t offset, int origin)
{
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) return -1;
    return record->kind == 1 ? SeekArchiveEntry(&record->entry, offset, origin) : OsFileSeek(record->file, offset, origin);
}

int64_t ArchiveAwareRead(void* buffer, size_t size, size_t count, FileStream stream)
{
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) return -1;
    if (record->kind == 0) return OsFileRead(buffer, size, count, record->file);
    if (size == 0 || count == 0) return 0;
    if (count > (size_t)INT64_MAX / size) return -1;
    int64_t bytes = ReadArchiveEntry(&record->entry, buffer, (uint64_t)size * count);
    return bytes < 0 ? -1 : bytes / (int64_t)size;
}

int ArchiveAwareEof(FileStream stream)
{
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) return -1;
    return record->kind == 1 ? EofArchiveEntry(&record->entry) : OsFileEof(record->file);
}

int ArchiveAwareIdleCheck(FileStream stream)
{
    OpenFileRecord* record = OpenFileAt(stream);
    if (!record) return -1;
    return record->kind == 1 ? ArchiveEntryIdleCheck(&record->entry) : OsFileIdle(record->file);
}

int CountOpenFiles()
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    int count = OpenFileCount;
    ReleaseKitLock(lock);
    return count;
}

// The current folder is never inside an archive.
int PlainSetCurrentDir(const char* path)
{
    SetKitCurrentDir(path);
    return 0;
}

int PlainGetCurrentDir(char* buffer)
{
    if (!buffer) return -1;
    if (GetKitCurrentDir(buffer, 512) == 0) return 0;
    buffer[0] = 0;
    return -1;
}

static FindRecord* FindAt(intptr_t find)
{
    if (((uintptr_t)find & ~(uintptr_t)0x0FFFFFFF) != StreamHandleTag) return nullptr;
    size_t slot = (uintptr_t)find & 0x0FFFFFFF;
    return slot < FindTableSize ? FindTable[slot] : nullptr;
}

// Searches resolve paths and change archive counts, so they take the same lock as opens.
intptr_t ArchiveAwareFindFirst(const char* pattern, FindResult* out)
{
    char resolved[ArchivePathMax];
    if (!pattern || ResolveGamePath(pattern, resolved, sizeof resolved) != 0) return -1;
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    if (!ArchiveTablesReady()) InitializeArchiveTables();
    int slot = 0;
    while (slot < FindTableSize && FindTable[slot]) slot++;
    FindRecord* record = slot < FindTableSize ? (FindRecord*)calloc(1, sizeof(FindRecord)) : nullptr;
    char inside[ArchivePathMax];
    int archiveSlot = -1;
    int found = 0;
    int covered = record ? ResolveArchiveForPath(resolved, &archiveSlot, nullptr, 0, inside, sizeof inside) : -1;
    if (record && covered == -1) {
        record->osFind = OsFindFirst(resolved, out);
        found = record->osFind != -1;
    } else if (record && covered == 0) {
        record->kind = 1;
        record->search = ArchiveFindFirst(&ArchiveTable[archiveSlot]->context, inside, out);
        found = record->search != nullptr;
        if (found) {
            record->search->archiveSlot = archiveSlot;
        } else {
            ReleaseArchiveReference(archiveSlot);
        }
    }
    if (!found) {
        free(record);
        ReleaseKitLock(lock);
        return -1;
    }
    FindTable[slot] = record;
    ReleaseKitLock(lock);
    return (intptr_t)((uintptr_t)slot | StreamHandleTag);
}

int ArchiveAwareFindNext(intptr_t find, FindResult* out)
{
    FindRecord* record = FindAt(find);
    if (!record) return -1;
    if (record->kind == 0) return OsFindNext(record->osFind, out);
    if (NextFindResult(record->search, out) != 0) return -1;
    record->search->index++;
    return 0;
}

int ArchiveAwareFindClose(intptr_t find)
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    FindRecord* record = FindAt(find);
    if (!record) {
        ReleaseKitLock(lock);
        return -1;
    }
    if (record->kind == 1) {
        ReleaseArchiveReference(record->search->archiveSlot);
        free(record->search);
    } else {
        OsFindClose(record->osFind);
    }
    free(record);
    FindTable[(uintptr_t)find & 0x0FFFFFFF] = nullptr;
    ReleaseKitLock(lock);
    return 0;
}
