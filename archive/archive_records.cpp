#include <cstdlib>
#include <cstring>
#include "archive/archive.h"

// The head block comes from an untrusted file: every record is read through these, which check
// that it lies inside its own table before a byte of it is used.

static int FieldWidth(const ArchiveContext* context)
{
    return context->layout == 0 ? 8 : 4;
}

static uint64_t WidenNone(uint64_t value, int width)
{
    return width == 4 && value == 0xFFFFFFFFu ? ArchiveNone : value;
}

int ReadArchiveDirectory(const ArchiveContext* context, uint64_t offset, ArchiveDirectoryRecord* out)
{
    uint64_t size = (uint64_t)ArchiveDirectoryRecordSize(context->header.version);
    uint64_t tableSize = context->directoryTableEnd - context->directoryTableStart;
    if (offset % size != 0 || offset > tableSize || tableSize - offset < size) return -1;
    const uint8_t* p = context->headBlock + context->directoryTableStart + offset;
    int w = FieldWidth(context);
    out->selfOffset = ReadArchiveField(p, w);
    out->parentOffset = WidenNone(ReadArchiveField(p + w, w), w);
    out->entryCount = ReadArchiveField(p + 2 * w, w);
    out->firstEntryOffset = ReadArchiveField(p + 3 * w, w);
    if (out->selfOffset != offset) return -1;
    if (out->parentOffset != ArchiveNone && (out->parentOffset % size != 0 || out->parentOffset >= tableSize))
        return -1;
    uint64_t entrySize = (uint64_t)ArchiveEntrySize(context->header.version);
    uint64_t fileTableSize = context->fileTableEnd - context->fileTableStart;
    if (out->firstEntryOffset % entrySize != 0 || out->firstEntryOffset > fileTableSize) return -1;
    if (out->entryCount > (fileTableSize - out->firstEntryOffset) / entrySize) return -1;
    return 0;
}

int ReadDirectoryEntry(const ArchiveContext* context, const ArchiveDirectoryRecord* directory, uint64_t index,
    ArchiveFileEntry* out)
{
    uint64_t entrySize = (uint64_t)ArchiveEntrySize(context->header.version);
    return ReadFileTableEntry(context, directory->firstEntryOffset + index * entrySize, out);
}

int ReadFileTableEntry(const ArchiveContext* context, uint64_t offset, ArchiveFileEntry* out)
{
    uint64_t size = (uint64_t)ArchiveEntrySize(context->header.version);
    uint64_t tableSize = context->fileTableEnd - context->fileTableStart;
    if (offset > tableSize || tableSize - offset < size) return -1;
    const uint8_t* p = context->headBlock + context->fileTableStart + offset;
    int w = FieldWidth(context);
    uint64_t* fields[] = {&out->nameOffset, &out->attributes, &out->created, &out->accessed, &out->written,
        &out->dataOffset, &out->dataSize, &out->compressedSize};
    // The three times are 64-bit in every version; the other fields follow the layout.
    int at = 0;
    for (int i = 0; i < 8; i++) {
        int width = (i >= 2 && i <= 4) ? 8 : w;
        if (i == 7 && context->header.version < 2) {
            *fields[i] = ArchiveNone;
            break;
        }
        *fields[i] = ReadArchiveField(p + at, width);
        at += width;
    }
    out->compressedSize = WidenNone(out->compressedSize, w);
    return ArchiveNameRecordAt(context, out->nameOffset) ? 0 : -1;
}

// A name record is two copies of n 4-byte units after its four-byte head; each copy must end
// with a zero byte inside its units, so it can be used as a terminated string.
const uint8_t* ArchiveNameRecordAt(const ArchiveContext* context, uint64_t offset)
{
    uint64_t tableSize = context->nameTableEnd;
    if (offset > tableSize || tableSize - offset < 4) return nullptr;
    const uint8_t* p = context->headBlock + offset;
    uint64_t units = ReadArchiveField(p, 2);
    if (units == 0 || tableSize - offset - 4 < units * 8) return nullptr;
    if (p[4 + units * 4 - 1] != 0 || p[4 + units * 8 - 1] != 0) return nullptr;
    return p;
}

int NameRecordMatches(const uint8_t* record, const NameSearchKey* key)
{
    uint16_t units = (uint16_t)ReadArchiveField(record, 2);
    uint16_t sum = (uint16_t)ReadArchiveField(record + 2, 2);
    return units == key->length && sum == key->checkSum && memcmp(record + 4, key->name, (size_t)units * 4) == 0;
}

int IsCompressedEntry(const ArchiveContext* context, const ArchiveFileEntry* entry)
{
    return context->header.version >= 2 && entry->compressedSize != ArchiveNone;
}

uint64_t StoredSizeOf(const ArchiveContext* context, const ArchiveFileEntry* entry)
{
    return IsCompressedEntry(context, entry) ? entry->compressedSize : entry->dataSize;
}

// Stored bytes of versions 5 and 6 are scrambled per file, at positions that start at its size.
uint64_t DataKeyPosition(const ArchiveContext* context, uint64_t fileOffset, const ArchiveFileEntry* entry)
{
    return ArchiveScramblesByFileOffset(context->header.version) ? fileOffset : entry->dataSize;
}

static int UnscrambleEntriesBelow(ArchiveContext* context, uint64_t directoryOffset, int depth)
{
    if (!context->image || depth > ArchiveMaxDirectoryDepth) return -1;
    ArchiveDirectoryRecord directory;
    if (ReadArchiveDirectory(context, directoryOffset, &directory) != 0) return -1;
    for (uint64_t i = 0; i < directory.entryCount; i++) {
        ArchiveFileEntry entry;
        if (ReadDirectoryEntry(context, &directory, i, &entry) != 0) return -1;
        if (entry.attributes & ArchiveAttributeDirectory) {
            if (UnscrambleEntriesBelow(context, entry.dataOffset, depth + 1) != 0) return -1;
            continue;
        }
        if (entry.dataSize == 0) continue;
        uint64_t at = context->header.dataOffset + entry.dataOffset;
        XorArchiveKey(context->image + at, StoredSizeOf(context, &entry), &context->key,
            DataKeyPosition(context, at, &entry));
    }
    return 0;
}

// The tree has been checked by the open before these run, so no range here leaves the image.
int UnscrambleEntriesV5(ArchiveContext* context, uint64_t directoryOffset)
{
    return UnscrambleEntriesBelow(context, directoryOffset, 0);
}

int UnscrambleEntriesV6(ArchiveContext* context, uint64_t directoryOffset)
{
    return UnscrambleEntriesBelow(context, directoryOffset, 0);
}

// A compressed file is decoded whole into a buffer of its data size: a stream of n code bytes
// cannot give more than about 2732 bytes each (an escape, a code and a length byte give 8195).
static int DecodedSizeIsPlausible(const ArchiveFileEntry* entry, uint64_t storedSize)
{
    return entry->dataSize <= ArchiveMaxDecodedSize && entry->dataSize <= (storedSize - ArchiveLzHeaderSize) * 2732 + 8195;
}

struct TreeCheck {
    ArchiveContext* context;
    uint8_t* seenDirectories;
    uint8_t* seenEntries;
};

static int MarkSeen(uint8_t* seen, uint64_t index)
{
    if (seen[index / 8] & (1u << (index % 8))) return -1;
    seen[index / 8] |= (uint8_t)(1u << (index % 8));
    return 0;
}

static const char* CheckDirectory(TreeCheck* check, uint64_t offset, int depth)
{
    ArchiveContext* context = check->context;
    uint64_t directorySize = (uint64_t)ArchiveDirectoryRecordSize(context->header.version);
    uint64_t entrySize = (uint64_t)ArchiveEntrySize(context->header.version);
    ArchiveDirectoryRecord directory;
    if (depth > ArchiveMaxDirectoryDepth) return "its folders nest too deep";
    if (ReadArchiveDirectory(context, offset, &directory) != 0) return "a folder record is damaged";
    if (MarkSeen(check->seenDirectories, offset / directorySize) != 0) return "a folder holds itself or one above it";
    for (uint64_t i = 0; i < directory.entryCount; i++) {
        uint64_t entryOffset = directory.firstEntryOffset + i * entrySize;
        ArchiveFileEntry entry;
        if (ReadFileTableEntry(context, entryOffset, &entry) != 0) return "an entry or its name is damaged";
        if (MarkSeen(check->seenEntries, entryOffset / entrySize) != 0) return "an entry is listed twice";
        if (entry.attributes & ArchiveAttributeDirectory) {
            const char* wrong = CheckDirectory(check, entry.dataOffset, depth + 1);
            if (wrong) return wrong;
            continue;
        }
        uint64_t stored = StoredSizeOf(context, &entry);
        uint64_t start = context->header.dataOffset;
        if (entry.dataOffset > context->archiveSize - start || stored > context->archiveSize - start - entry.dataOffset)
            return "an entry points past its end";
        // Stored bytes never lie in the head block: an image unscrambled in place would otherwise
        // change its own tables under the reader.
        uint64_t at = start + entry.dataOffset;
        const ArchiveHeader* h = &context->header;
        if (stored > 0 && at < h->headOffset + h->headSize && h->headOffset < at + stored)
            return "an entry's bytes overlap its tables";
        if (IsCompressedEntry(context, &entry) &&
            (stored < ArchiveLzHeaderSize || !DecodedSizeIsPlausible(&entry, stored)))
            return "an entry's sizes cannot be right";
    }
    return nullptr;
}

// Checked once at open: every directory and entry reachable from the root is read, each at most
// once, so a crafted cycle or shared record is refused instead of walked without end.
const char* CheckArchiveTree(ArchiveContext* context)
{
    uint64_t directoryCount =
        (context->directoryTableEnd - context->directoryTableStart) / (uint64_t)ArchiveDirectoryRecordSize(context->header.version);
    uint64_t entryCount = (context->fileTableEnd - context->fileTableStart) / (uint64_t)ArchiveEntrySize(context->header.version);
    TreeCheck check = {context, (uint8_t*)calloc(directoryCount / 8 + 1, 1), (uint8_t*)calloc(entryCount / 8 + 1, 1)};
    const char* wrong = "no memory to check its folders";
    if (check.seenDirectories && check.seenEntries)
        wrong = context->header.dataOffset <= context->archiveSize ? CheckDirectory(&check, 0, 0)
                                                                  : "its data area lies past its end";
    free(check.seenDirectories);
    free(check.seenEntries);
    return wrong;
}
