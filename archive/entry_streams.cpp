#include <sanitizer/asan_interface.h>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include "archive/archive.h"

// The stored bytes of a compressed file read from an archive on disk live only until the file is
// decoded, and the pictures and sounds of a load are opened one after another: one buffer kept
// for them spares every file a fresh block, whose pages the system would map and clear again.
// A stream opened while another holds it takes a block of its own, as does a file too large to
// be worth keeping. The bytes past the file, and the whole buffer while no stream holds it, are
// marked unreadable for the address checker, as a block of the exact size would be.
enum { SharedStoredLimit = 16 << 20 };
static std::atomic<int> SharedStoredTaken;
static uint8_t* SharedStored;
static uint64_t SharedStoredCapacity;

static uint8_t* TakeStoredBuffer(ArchiveEntryStream* stream, uint64_t size)
{
    if (size > 0 && size <= SharedStoredLimit && SharedStoredTaken.exchange(1, std::memory_order_acquire) == 0) {
        if (size > SharedStoredCapacity) {
            ASAN_UNPOISON_MEMORY_REGION(SharedStored, SharedStoredCapacity);
            free(SharedStored);
            SharedStored = (uint8_t*)malloc(size);
            SharedStoredCapacity = SharedStored ? size : 0;
        }
        if (SharedStored) {
            ASAN_UNPOISON_MEMORY_REGION(SharedStored, size);
            ASAN_POISON_MEMORY_REGION(SharedStored + size, SharedStoredCapacity - size);
            stream->inputShared = 1;
            return SharedStored;
        }
        SharedStoredTaken.store(0, std::memory_order_release);
    }
    return (uint8_t*)malloc(size);
}

static void FreeStoredBuffer(ArchiveEntryStream* stream)
{
    if (stream->inputShared) {
        ASAN_POISON_MEMORY_REGION(SharedStored, SharedStoredCapacity);
        SharedStoredTaken.store(0, std::memory_order_release);
    } else {
        free(stream->input);
    }
    stream->input = nullptr;
    stream->inputShared = 0;
}

static uint64_t EntryFileOffset(const ArchiveEntryStream* stream)
{
    return stream->context->header.dataOffset + stream->entry.dataOffset;
}

// The key position of stored byte i: its file offset in versions 0 to 4, the data size + i after.
static uint64_t EntryKeyPosition(const ArchiveEntryStream* stream, uint64_t index)
{
    if (ArchiveScramblesByFileOffset(stream->context->header.version)) return EntryFileOffset(stream) + index;
    return stream->entry.dataSize + index;
}

// The header inside the stored bytes must agree with the entry, or a buffer sized by the entry
// would not hold what the stream claims.
static int StoredHeaderFits(const ArchiveEntryStream* stream, const uint8_t* stored)
{
    return DecodeArchiveData(stored, stream->entry.compressedSize, nullptr, 0) == (int64_t)stream->entry.dataSize;
}

static int DecodeStored(ArchiveEntryStream* stream, uint8_t* into)
{
    uint64_t size = stream->size;
    if (DecodeArchivePrefix(stream->stored, stream->entry.compressedSize, into, size) == (int64_t)size) return 0;
    stream->failed = 1;
    return -1;
}

// The decoded buffer, for reads of a part of the file; the stored bytes are no longer needed then.
static int DecodeIntoBuffer(ArchiveEntryStream* stream)
{
    uint64_t size = stream->size;
    stream->decoded = (uint8_t*)malloc(size > 0 ? size : 1);
    if (!stream->decoded || DecodeStored(stream, stream->decoded) != 0) {
        stream->failed = 1;
        return -1;
    }
    FreeStoredBuffer(stream);
    stream->stored = nullptr;
    return 0;
}

static int FinishPendingDecode(ArchiveEntryStream* stream)
{
    stream->asyncState = 0;
    if (!StoredHeaderFits(stream, stream->stored)) {
        stream->failed = 1;
        return -1;
    }
    return DecodeIntoBuffer(stream);
}

// A compressed file is decoded into memory, so one that decodes to more than its kind can use is
// read only as far as that: the rest of its stream is never decoded.
struct EntryKind {
    const char* extension;
    const char* name;
    uint64_t usableBytes;
};
static const EntryKind EntryKinds[] = {
    {".srd", "scenario", ArchiveScenarioUsableBytes},
};

static const EntryKind* KindOfEntry(const char* path)
{
    size_t length = strlen(path);
    for (const EntryKind& kind : EntryKinds) {
        size_t n = strlen(kind.extension);
        if (length >= n && strcasecmp(path + length - n, kind.extension) == 0) return &kind;
    }
    return nullptr;
}

// The reader of each kind says when a file was longer than it reads, naming the file.
static void CutToKind(ArchiveEntryStream* stream, const char* path)
{
    const EntryKind* kind = KindOfEntry(path);
    if (kind && stream->size > kind->usableBytes) stream->size = kind->usableBytes;
}

int OpenArchiveEntry(ArchiveEntryStream* stream, ArchiveContext* context, const char* path, int asyncFlag)
{
    if (!stream) return -1;
    memset(stream, 0, sizeof *stream);
    if (!context || !context->open || FindFileEntry(context, path, &stream->entry) != 0) return -1;
    stream->context = context;
    stream->asyncFlag = asyncFlag;
    stream->size = stream->entry.dataSize;
    if (!IsCompressedEntry(context, &stream->entry)) return 0;
    CutToKind(stream, path);

    // A compressed file is decoded at its first read, straight into the reader's buffer when that
    // read takes the whole file.
    uint64_t stored = stream->entry.compressedSize;
    uint64_t at = EntryFileOffset(stream);
    int ready = 0;
    if (context->image && !context->headCopied) {
        stream->stored = context->image + at;
        ready = 1;
    } else {
        stream->input = TakeStoredBuffer(stream, stored);
        if (stream->input && context->image) {
            memcpy(stream->input, context->image + at, stored);
            XorArchiveKey(stream->input, stored, &context->key, EntryKeyPosition(stream, 0));
            ready = 1;
        } else if (stream->input) {
            ready = ReadUnscrambled(context->file, stream->input, stored, &context->key, at,
                        EntryKeyPosition(stream, 0)) == (int64_t)stored;
        }
        stream->stored = stream->input;
    }
    // With the asynchronous flag the decoding waits for whichever thread next uses the stream.
    if (ready && asyncFlag) {
        stream->asyncState = 1;
        return 0;
    }
    if (ready && StoredHeaderFits(stream, stream->stored)) return 0;
    CloseArchiveEntry(stream);
    return -1;
}

int ArchiveEntryIdleCheck(ArchiveEntryStream* stream)
{
    if (!stream || !stream->context) return -1;
    if (stream->asyncState == 1) FinishPendingDecode(stream);
    return stream->failed ? -1 : 1;
}

// Every use waits for the stream to be idle; a stream in error ends the wait at once.
static int WaitEntryIdle(ArchiveEntryStream* stream)
{
    return ArchiveEntryIdleCheck(stream) == 1 ? 0 : -1;
}

int64_t ReadArchiveEntry(ArchiveEntryStream* stream, void* buffer, uint64_t size)
{
    if (!buffer || WaitEntryIdle(stream) != 0) return -1;
    if (stream->endFlag) return 0;
    uint64_t dataSize = stream->size;
    if (stream->position >= dataSize) {
        stream->endFlag = 1;
        return 0;
    }
    if (size > dataSize - stream->position) size = dataSize - stream->position;
    const ArchiveContext* context = stream->context;
    uint64_t at = EntryFileOffset(stream) + stream->position;
    if (stream->stored && stream->position == 0 && size == dataSize) {
        if (DecodeStored(stream, (uint8_t*)buffer) != 0) return -1;
    } else if (stream->stored) {
        if (DecodeIntoBuffer(stream) != 0) return -1;
        memcpy(buffer, stream->decoded + stream->position, size);
    } else if (stream->decoded) {
        memcpy(buffer, stream->decoded + stream->position, size);
    } else if (context->image) {
        memcpy(buffer, context->image + at, size);
        if (context->headCopied) XorArchiveKey(buffer, size, &context->key, EntryKeyPosition(stream, stream->position));
    } else {
        // A truncated archive gives a short count once and then only errors, never unread bytes.
        int64_t got = ReadUnscrambled(context->file, buffer, size, &context->key, at,
            EntryKeyPosition(stream, stream->position));
        if (got < (int64_t)size) stream->failed = 1;
        if (got <= 0) return -1;
        size = (uint64_t)got;
    }
    stream->position += size;
    stream->endFlag = 0;
    return (int64_t)size;
}

int SeekArchiveEntry(ArchiveEntryStream* stream, int64_t offset, int origin)
{
    if (WaitEntryIdle(stream) != 0) return -1;
    if (origin < SeekFromStart || origin > SeekFromEnd) return -1;
    int64_t size = (int64_t)stream->size;
    int64_t base = origin == SeekFromCurrent ? (int64_t)stream->position : origin == SeekFromEnd ? size : 0;
    int64_t to = offset > 0 && base > INT64_MAX - offset ? size : base + offset;
    stream->position = (uint64_t)(to < 0 ? 0 : to > size ? size : to);
    stream->endFlag = 0;
    return 0;
}

int64_t TellArchiveEntry(ArchiveEntryStream* stream)
{
    if (WaitEntryIdle(stream) != 0) return -1;
    return (int64_t)stream->position;
}

int EofArchiveEntry(ArchiveEntryStream* stream)
{
    if (WaitEntryIdle(stream) != 0) return -1;
    return stream->endFlag ? -1 : 0;
}

int CloseArchiveEntry(ArchiveEntryStream* stream)
{
    if (!stream) return -1;
    free(stream->decoded);
    FreeStoredBuffer(stream);
    memset(stream, 0, sizeof *stream);
    return 0;
}
