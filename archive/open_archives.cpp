#include <cstdlib>
#include <cstring>
#include "archive/archive.h"
#include "platform/async.h"
#include "platform/log.h"

OpenArchiveRecord* ArchiveTable[ArchiveTableSize];
int ArchiveTableCount;
static int TablesReady;

// The one lock of the layer: the open-file table, the archive table and its counts. It lives for
// the whole run, so the first open from any thread finds it made.
KitLock* ArchiveLock()
{
    static KitLock* lock = CreateKitLock();
    return lock;
}

static void CopyPath(char* dest, const char* path)
{
    snprintf(dest, ArchivePathMax, "%s", path ? path : "");
}

// Empties the context after a failed open, keeping what was wrong with the archive, and which
// state of its file that was, for the table to name and remember.
static int RefuseArchive(ArchiveContext* context, const char* wrong)
{
    OsFileVersion version = context->fileVersion;
    memset(context, 0, sizeof *context);
    context->refusal = wrong;
    context->fileVersion = version;
    return -1;
}

// Finds the header under the key string's key, else under the fallback key, and takes the
// version's layout and character set from it. Null, or what is wrong with it.
static const char* DecodeArchiveHeader(ArchiveContext* context, const uint8_t* raw, uint64_t rawSize,
    const char* keyString)
{
    uint8_t bytes[48];
    size_t n = rawSize < sizeof bytes ? (size_t)rawSize : sizeof bytes;
    for (int attempt = 0; attempt < 2; attempt++) {
        if (attempt == 0) {
            DeriveArchiveKey(keyString, &context->key);
        } else {
            MakeFallbackArchiveKey(&context->key);
        }
        memcpy(bytes, raw, n);
        XorArchiveKey(bytes, n, &context->key, 0);
        if (n >= 4 && bytes[0] == (ArchiveMagic & 0xFF) && bytes[1] == (ArchiveMagic >> 8)) break;
        if (attempt == 1) return "it is no data archive, or not under this key";
    }
    if (ParseArchiveHeader(bytes, n, &context->header) != 0)
        return ReadArchiveField(bytes + 2, 2) > ArchiveNewestVersion ? "its version is unknown" : "its header is cut short";
    context->layout = context->header.version >= 6 ? 0 : 1;
    context->charSet = ArchiveCharSetOf(context->header.version, context->header.codePage);
    return nullptr;
}

static uint64_t TableEnd(const ArchiveContext* context, uint64_t start)
{
    const ArchiveHeader* h = &context->header;
    uint64_t end = h->headSize;
    if (h->fileTableOffset > start && h->fileTableOffset < end) end = h->fileTableOffset;
    if (h->directoryTableOffset > start && h->directoryTableOffset < end) end = h->directoryTableOffset;
    return end;
}

enum {
    // The longest name a lookup can match (1024 bytes, 256 units) in both its copies, with its head.
    MaxUsefulNameRecordBytes = 4 + 256 * 8,
    // The shortest name record: one unit in each copy.
    MinNameRecordBytes = 4 + 2 * 4,
};

// The head block holds the names, the entries and the folder records and nothing else, and it is
// read whole before anything in it can be checked; so before it is allocated its size is held to
// what its entry count can need: every entry has a name of its own, no longer than a lookup can
// match, and every folder but the root is an entry. A block grown past its tables is refused.
static const char* CheckHeadBlockNeed(const ArchiveContext* context)
{
    const ArchiveHeader* h = &context->header;
    if (h->fileTableOffset > h->headSize || h->directoryTableOffset > h->headSize)
        return "its tables lie outside its head block";
    uint64_t nameBytes = TableEnd(context, 0);
    uint64_t entries = (TableEnd(context, h->fileTableOffset) - h->fileTableOffset) / (uint64_t)ArchiveEntrySize(h->version);
    uint64_t folderBytes = TableEnd(context, h->directoryTableOffset) - h->directoryTableOffset;
    static_assert(ArchiveMaxEntries == 65536, "the refusal below names the figure");
    if (entries > ArchiveMaxEntries) return "it holds more entries than a data archive may (65,536)";
    if (entries > nameBytes / MinNameRecordBytes) return "its entry table is larger than its names can fill";
    if (nameBytes > entries * MaxUsefulNameRecordBytes) return "its name table is larger than its entries can need";
    if (folderBytes > (entries + 1) * (uint64_t)ArchiveDirectoryRecordSize(h->version))
        return "its folder table is larger than its entries can need";
    return nullptr;
}

static const char* CheckHeadBlockPlace(const ArchiveContext* context)
{
    const ArchiveHeader* h = &context->header;
    if (h->headSize == 0) return "its head block is empty";
    if (h->headOffset > context->archiveSize || h->headSize > context->archiveSize - h->headOffset)
        return "its head block lies past its end";
    return CheckHeadBlockNeed(context);
}

// The tables have no sizes of their own: each runs up to the next one that starts after it. Their
// place in the head block has been checked with the block's.
static const char* SetUpTables(ArchiveContext* context)
{
    const ArchiveHeader* h = &context->header;
    context->nameTableEnd = TableEnd(context, 0);
    context->fileTableStart = h->fileTableOffset;
    context->fileTableEnd = TableEnd(context, h->fileTableOffset);
    context->directoryTableStart = h->directoryTableOffset;
    context->directoryTableEnd = TableEnd(context, h->directoryTableOffset);
    context->currentDirectory = 0;
    return CheckArchiveTree(context);
}

static uint64_t HeadKeyPosition(const ArchiveContext* context)
{
    return ArchiveScramblesByFileOffset(context->header.version) ? context->header.headOffset : 0;
}

// The header, the head block's place and the head block itself, read from the open file.
static const char* ReadArchiveHead(ArchiveContext* context, const char* keyString)
{
    uint8_t raw[48];
    int64_t fileSize = OsFileSize(context->file);
    int64_t got = OsFileReadAt(context->file, raw, sizeof raw, 0);
    if (fileSize <= 0) return "it is empty";
    if (got <= 0) return "it could not be read";
    context->archiveSize = (uint64_t)fileSize;
    const char* wrong = DecodeArchiveHeader(context, raw, (uint64_t)got, keyString);
    if (!wrong) wrong = CheckHeadBlockPlace(context);
    if (wrong) return wrong;
    uint64_t size = context->header.headSize;
    context->headBlock = (uint8_t*)malloc(size);
    if (!context->headBlock) return "no memory for its head block";
    if (ReadUnscrambled(context->file, context->headBlock, size, &context->key, context->header.headOffset,
            HeadKeyPosition(context)) != (int64_t)size)
        return "its head block could not be read";
    return SetUpTables(context);
}

int OpenArchiveFile(ArchiveContext* context, const char* path, const char* keyString)
{
    if (!context || context->open || !path) return -1;
    memset(context, 0, sizeof *context);
    context->file = OsFileOpen(path, nullptr, 1, 0);
    if (!context->file) return -1;
    OsFileVersionOf(context->file, &context->fileVersion);
    CopyPath(context->path, path);
    const char* wrong = ReadArchiveHead(context, keyString);
    if (!wrong) {
        context->open = 1;
        return 0;
    }
    OsFileClose(context->file);
    free(context->headBlock);
    return RefuseArchive(context, wrong);
}

static void ScrambleImageInPlace(ArchiveContext* context)
{
    const ArchiveHeader* h = &context->header;
    if (ArchiveScramblesByFileOffset(h->version)) {
        XorArchiveKey(context->image, context->archiveSize, &context->key, 0);
        return;
    }
    if (h->version == 6) {
        UnscrambleEntriesV6(context, 0);
    } else {
        UnscrambleEntriesV5(context, 0);
    }
    XorArchiveKey(context->headBlock, h->headSize, &context->key, 0);
}

int OpenArchiveFromMemory(ArchiveContext* context, void* image, uint64_t size, int copyFlag, int headCopyFlag,
    const char* keyString, const char* path)
{
    if (!context || context->open || !image || size == 0) return -1;
    memset(context, 0, sizeof *context);
    CopyPath(context->path, path);
    context->archiveSize = size;
    context->wholeInMemory = 1;
    const char* wrong = DecodeArchiveHeader(context, (const uint8_t*)image, size, keyString);
    if (!wrong) wrong = CheckHeadBlockPlace(context);
    if (wrong) return RefuseArchive(context, wrong);
    const ArchiveHeader* h = &context->header;
    context->image = (uint8_t*)image;
    if (copyFlag) {
        context->image = (uint8_t*)malloc(size);
        if (!context->image) return RefuseArchive(context, "no memory for its copy");
        memcpy(context->image, image, size);
        context->imageCopied = 1;
        headCopyFlag = 0;
    } else {
        context->callerImage = 1;
    }
    if (headCopyFlag) {
        context->headBlock = (uint8_t*)malloc(h->headSize);
        if (!context->headBlock) return RefuseArchive(context, "no memory for its head block");
        memcpy(context->headBlock, context->image + h->headOffset, h->headSize);
        XorArchiveKey(context->headBlock, h->headSize, &context->key, HeadKeyPosition(context));
        context->headCopied = 1;
        wrong = SetUpTables(context);
        if (!wrong) {
            context->open = 1;
            return 0;
        }
        free(context->headBlock);
        return RefuseArchive(context, wrong);
    }
    // Versions 0 to 4 are scrambled by file offset, so the whole image comes clear in one pass.
    context->headBlock = context->image + h->headOffset;
    int whole = ArchiveScramblesByFileOffset(h->version);
    XorArchiveKey(whole ? context->image : context->headBlock, whole ? size : h->headSize, &context->key,
        whole ? 0 : HeadKeyPosition(context));
    wrong = SetUpTables(context);
    if (!wrong) {
        if (!whole) {
            if (h->version == 6) {
                UnscrambleEntriesV6(context, 0);
            } else {
                UnscrambleEntriesV5(context, 0);
            }
        }
        context->open = 1;
        return 0;
    }
    XorArchiveKey(whole ? context->image : context->headBlock, whole ? size : h->headSize, &context->key,
        whole ? 0 : HeadKeyPosition(context));
    if (context->imageCopied) free(context->image);
    return RefuseArchive(context, wrong);
}

// The host's reads complete at once, so a whole-file load is never left pending and the
// asynchronous flag changes nothing here.
int OpenArchiveIntoMemory(ArchiveContext* context, const char* path, const char* keyString, int)
{
    if (!context || context->open || !path) return -1;
    FileStream file = OsFileOpen(path, nullptr, 1, 0);
    if (!file) return -1;
    int64_t size = OsFileSize(file);
    uint8_t* image = size > 0 ? (uint8_t*)malloc((size_t)size) : nullptr;
    int ok = image && OsFileReadAt(file, image, (size_t)size, 0) == size;
    OsFileClose(file);
    if (!ok) {
        free(image);
        return RefuseArchive(context, size <= 0 ? "it is empty" : image ? "it could not be read" : "no memory for it");
    }
    if (OpenArchiveFromMemory(context, image, (uint64_t)size, 0, 0, keyString, path) == 0) {
        context->callerImage = 0;
        context->imageCopied = 1;
        return 0;
    }
    free(image);
    return -1;
}

int PollArchiveLoad(ArchiveContext*)
{
    return 1;
}

int CloseArchive(ArchiveContext* context)
{
    if (!context || !context->open) return 0;
    if (context->file) OsFileClose(context->file);
    if (context->headCopied || context->file) free(context->headBlock);
    if (context->callerImage && !context->headCopied) ScrambleImageInPlace(context);
    if (context->imageCopied) free(context->image);
    memset(context, 0, sizeof *context);
    return 0;
}

int CloseArchiveContext(ArchiveContext* context)
{
    return CloseArchive(context);
}

int ClearArchiveContext(ArchiveContext* context)
{
    if (context) memset(context, 0, sizeof *context);
    return 0;
}

void* GetArchiveMemoryImage(ArchiveContext* context)
{
    return context && context->wholeInMemory ? context->image : nullptr;
}

int LocateArchiveFile(ArchiveContext* context, const char* path, uint64_t* offset, uint64_t* size)
{
    ArchiveFileEntry entry;
    if (!context || !context->open || FindFileEntry(context, path, &entry) != 0) return -1;
    if (offset) *offset = context->header.dataOffset + entry.dataOffset;
    if (size) *size = entry.dataSize;
    return 0;
}

// Archive names are compared as the lookups compare names: single-byte letters without regard
// to case, double-byte characters exactly.
static int SameArchivePath(const char* a, const char* b)
{
    const uint8_t* p = (const uint8_t*)a;
    const uint8_t* q = (const uint8_t*)b;
    while (*p && *q) {
        if (IsArchiveLeadByte(1, *p) && p[1]) {
            if (p[0] != q[0] || p[1] != q[1]) return 0;
            p += 2;
            q += 2;
            continue;
        }
        uint8_t x = *p >= 'a' && *p <= 'z' ? (uint8_t)(*p - 32) : *p;
        uint8_t y = *q >= 'a' && *q <= 'z' ? (uint8_t)(*q - 32) : *q;
        if (x != y) return 0;
        p++;
        q++;
    }
    return *p == *q;
}

// Every file below a refused archive's folder asks for the archive again, in whatever letter case
// its path was written: the refusal is kept (a hash of the archive's name, folded as
// SameArchivePath compares names, with the state of its file and what was wrong), so the file is
// read again only once it has changed, and the refusal is said once for each fault until the
// tables start anew. A thread whose lines are held back has not said it yet.
struct RefusedArchive {
    uint64_t pathHash;
    OsFileVersion version;
    const char* wrong;
    int said;
};
enum { RefusalsKept = 256 };
static RefusedArchive RefusedArchives[RefusalsKept];
static int RefusalCount, NextRefusal;

static uint64_t HashArchiveName(const char* path)
{
    uint64_t hash = 0xcbf29ce484222325ull;
    for (const uint8_t* p = (const uint8_t*)path; *p; p++) {
        uint8_t c = *p;
        if (IsArchiveLeadByte(1, c) && p[1]) {
            hash = (hash ^ c) * 0x100000001b3ull;
            c = *++p;
        } else if (c >= 'a' && c <= 'z') {
            c = (uint8_t)(c - 32);
        }
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    return hash;
}

static RefusedArchive* FindRefusedArchive(const char* path)
{
    uint64_t hash = HashArchiveName(path);
    for (int i = 0; i < RefusalCount; i++)
        if (RefusedArchives[i].pathHash == hash) return &RefusedArchives[i];
    return nullptr;
}

static void SayArchiveRefused(RefusedArchive* refused, const char* path)
{
    if (refused->said) return;
    if (!KitLogHeldOnThisThread()) refused->said = 1;
    AppendKitLogFormatted("%s: data archive refused, %s\n", path, refused->wrong);
}

// The newest refusals are kept: one pushed out costs no more than one read again.
static void KeepArchiveRefusal(const char* path, const ArchiveContext* context)
{
    RefusedArchive* refused = FindRefusedArchive(path);
    if (!refused) {
        refused = &RefusedArchives[NextRefusal];
        NextRefusal = (NextRefusal + 1) % RefusalsKept;
        if (RefusalCount < RefusalsKept) RefusalCount++;
        *refused = {HashArchiveName(path), {}, nullptr, 0};
    }
    if (!refused->wrong || strcmp(refused->wrong, context->refusal) != 0) refused->said = 0;
    refused->version = context->fileVersion;
    refused->wrong = context->refusal;
    SayArchiveRefused(refused, path);
}

// Whether the archive file at path is still the one that was refused; opening it to look costs no
// read of it.
static int StillAsRefused(const RefusedArchive* refused, const char* path)
{
    FileStream file = OsFileOpen(path, nullptr, 1, 0);
    OsFileVersion now;
    int same = file && OsFileVersionOf(file, &now) == 0 && SameOsFileVersion(&now, &refused->version);
    if (file) OsFileClose(file);
    return same;
}

const char* ArchiveRefusalOf(const char* path)
{
    if (!path) return nullptr;
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    const RefusedArchive* refused = FindRefusedArchive(path);
    const char* wrong = refused ? refused->wrong : nullptr;
    ReleaseKitLock(lock);
    return wrong;
}

int OpenOrReuseArchive(int hint, const char* path, void* image, uint64_t size, int copyFlag, int headCopyFlag,
    int wholeFileFlag, int asyncFlag)
{
    if (!path || strlen(path) >= ArchivePathMax) return -1;
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    int slot = -1;
    if (hint >= 0 && hint < ArchiveTableSize && ArchiveTable[hint] && SameArchivePath(ArchiveTable[hint]->path, path)) {
        slot = hint;
    } else {
        for (int i = 0; i < ArchiveTableSize && slot < 0; i++)
            if (ArchiveTable[i] && SameArchivePath(ArchiveTable[i]->path, path)) slot = i;
    }
    if (slot >= 0) {
        ArchiveTable[slot]->count++;
        ReleaseKitLock(lock);
        return slot;
    }
    // An archive file is not read again while it stays as it was refused; an image in memory is
    // the caller's to mend and is opened again.
    RefusedArchive* refused = FindRefusedArchive(path);
    if (refused && refused->wrong && !image && !wholeFileFlag && StillAsRefused(refused, path)) {
        SayArchiveRefused(refused, path);
        ReleaseKitLock(lock);
        return -1;
    }
    if (ArchiveTableCount >= ArchiveTableSize) PurgeUnusedArchives();
    for (int i = 0; i < ArchiveTableSize && slot < 0; i++)
        if (!ArchiveTable[i]) slot = i;
    OpenArchiveRecord* record = slot >= 0 ? (OpenArchiveRecord*)calloc(1, sizeof(OpenArchiveRecord)) : nullptr;
    const char* key = ArchiveKeyStringSet ? ArchiveKeyString : nullptr;
    int opened = -1;
    if (record) {
        if (image) {
            opened = OpenArchiveFromMemory(&record->context, image, size, copyFlag, headCopyFlag, key, path);
        } else if (wholeFileFlag) {
            opened = OpenArchiveIntoMemory(&record->context, path, key, asyncFlag);
        } else {
            opened = OpenArchiveFile(&record->context, path, key);
        }
    }
    if (opened != 0) {
        if (record && record->context.refusal) KeepArchiveRefusal(path, &record->context);
        free(record);
        ReleaseKitLock(lock);
        return -1;
    }
    if (refused) refused->wrong = nullptr;
    record->count = 1;
    CopyPath(record->path, path);
    ArchiveTable[slot] = record;
    ArchiveTableCount++;
    ReleaseKitLock(lock);
    return slot;
}

void ReleaseArchiveReference(int slot)
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    if (slot >= 0 && slot < ArchiveTableSize && ArchiveTable[slot] && ArchiveTable[slot]->count > 0)
        ArchiveTable[slot]->count--;
    ReleaseKitLock(lock);
}

void PurgeUnusedArchives()
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    for (int i = 0; i < ArchiveTableSize; i++) {
        OpenArchiveRecord* record = ArchiveTable[i];
        if (!record || record->count >= 1) continue;
        CloseArchive(&record->context);
        free(record);
        ArchiveTable[i] = nullptr;
        ArchiveTableCount--;
    }
    ReleaseKitLock(lock);
}

int InitializeArchiveTables()
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    int result = -1;
    if (!TablesReady) {
        TablesReady = 1;
        RefusalCount = 0;
        NextRefusal = 0;
        SetArchiveDataRoot(nullptr);
        PurgeUnusedArchives();
        result = 0;
    }
    ReleaseKitLock(lock);
    return result;
}

int TerminateArchiveTables()
{
    KitLock* lock = ArchiveLock();
    TakeKitLock(lock);
    int result = -1;
    if (TablesReady) {
        PurgeUnusedArchives();
        TablesReady = 0;
        result = 0;
    }
    ReleaseKitLock(lock);
    return result;
}

int ArchiveTablesReady()
{
    return TablesReady;
}
