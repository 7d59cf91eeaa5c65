/*
 * Packs a list of in-memory items into one archive image. PackArchive builds a tree of path
 * components with AddItem, and OrderTree numbers the folders breadth-first so each folder's
 * entries sit together. StoreItems then chooses each file's stored bytes, LZ-compressing them with
 * one match table shared by every file, and places them in the data area. WriteImage sizes one
 * buffer holding the header, the data and a head block (name table, file table, directory table),
 * fills it, and finally scrambles it with the archive key. The calls must run in that order,
 * because each step reads the offsets and sizes the step before it wrote into the nodes and the
 * layout.
 */
#include "tools/archive_writer/archive_writer.h"
#include <cstdlib>
#include <cstring>
#include "archive/archive.h"

// ---- LZ encoding ----

enum { HashBits = 16, MaxMatchLength = 8195, MaxMatchDistance = 1 << 24, MinMatchLength = 4 };

// Covers the worst case, where every literal is the escape byte and is written twice: 100 input
// bytes need at most the header plus 200. A match takes at most 6 bytes and covers at least 4, so
// matches never pass that ratio.
uint64_t ArchiveEncodeBound(uint64_t size)
{
    return ArchiveLzHeaderSize + size * 2;
}

// Writes value little-endian in width bytes and drops any higher bits.
static void PutField(uint8_t* p, uint64_t value, int width)
{
    for (int i = 0; i < width; i++) p[i] = (uint8_t)(value >> (8 * i));
}

// Reads 4 bytes, so the caller must have at least 4 left. Keeping the top HashBits bits of the
// product gives a heads index from 0 to 65535.
static uint32_t HashOf(const uint8_t* p)
{
    uint32_t v = (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
    return (v * 2654435761u) >> (32 - HashBits);
}

// The escape is the rarest byte of the input, so the fewest literals need doubling.
static uint8_t RarestByte(const uint8_t* data, uint64_t size)
{
    // Ties go to the lowest byte value, and empty input gives 0.
    uint64_t counts[256] = {};
    for (uint64_t i = 0; i < size; i++) counts[data[i]]++;
    int rarest = 0;
    for (int b = 1; b < 256; b++)
        if (counts[b] < counts[rarest]) rarest = b;
    return (uint8_t)rarest;
}

// at starts past the LZ header, which is filled last. previousDistance lets a following match skip
// its distance bytes.
struct LzWriter {
    uint8_t* out;
    uint64_t at;
    uint64_t capacity;
    uint8_t escape;
    uint64_t previousDistance;
};

static int PutByte(LzWriter* w, uint8_t b)
{
    // A full buffer writes nothing and fails, which makes the whole encode return -1.
    if (w->at >= w->capacity) return -1;
    w->out[w->at++] = b;
    return 0;
}

static int PutLiteral(LzWriter* w, uint8_t b)
{
    if (b == w->escape && PutByte(w, b) != 0) return -1;
    return PutByte(w, b);
}

// A code above the escape is written one higher, since the escape itself is never a code; so
// reduced code 255 cannot be written and that one case takes an explicit distance.
static int PutMatch(LzWriter* w, uint64_t length, uint64_t distance)
{
    // Code byte: bits 3–7 hold the low 5 bits of length − 4, bit 2 says a high byte follows, and
    // bits 0–1 give 1 to 3 distance bytes, with 3 meaning none. For example, length 40 at distance
    // 300 gives field 36, high 1 and code 36; d = 299 needs 2 bytes, so the code becomes 37,
    // followed by 1, 43, 1. The largest length, 8195, gives high 255, which still fits a byte.
    uint64_t lengthField = length - MinMatchLength;
    int high = (int)(lengthField >> 5);
    int code = (int)(lengthField & 31) << 3 | (high ? 4 : 0);
    int fieldSize = 3;
    // Distance bytes are left out only when this distance is one more than the previous one.
    if (distance != w->previousDistance + 1 || (code | 3) == 255) {
        uint64_t d = distance - 1;
        fieldSize = d < 0x100 ? 0 : d < 0x10000 ? 1 : 2;
    }
    code |= fieldSize;
    int ok = PutByte(w, w->escape) == 0 && PutByte(w, (uint8_t)(code >= w->escape ? code + 1 : code)) == 0;
    if (high) ok = ok && PutByte(w, (uint8_t)high) == 0;
    // Writes distance − 1 little-endian in fieldSize + 1 bytes. A distance of at most 1 << 24
    // always fits in 3.
    for (int i = 0; fieldSize != 3 && i <= fieldSize; i++) ok = ok && PutByte(w, (uint8_t)((distance - 1) >> (8 * i))) == 0;
    w->previousDistance = distance;
    return ok ? 0 : -1;
}

// heads: the match finder's table, HashBits wide; an archive of thousands of small files takes
// one table for all of them rather than a fresh half megabyte each.
static int64_t EncodeWithTable(const void* data, uint64_t size, uint8_t* out, uint64_t outSize, int64_t* heads)
{
    const uint8_t* in = (const uint8_t*)data;
    // The header stores both sizes in 4-byte fields, so inputs of 4 GiB or more are refused.
    if (size > 0xFFFFFFFFu || outSize < ArchiveLzHeaderSize || (!in && size > 0)) return -1;
    // Sets every slot to -1, meaning empty. This is needed because the table is reused across
    // files and would otherwise point into the previous input.
    memset(heads, 0xFF, sizeof(int64_t) << HashBits);
    LzWriter w = {out, ArchiveLzHeaderSize, outSize, RarestByte(in, size), 0};
    int ok = 1;
    for (uint64_t i = 0; i < size && ok;) {
        uint64_t length = 0;
        uint64_t distance = 0;
        // Hashing needs 4 bytes, so the last 3 bytes are always literals.
        if (i + MinMatchLength <= size) {
            uint32_t h = HashOf(in + i);
            int64_t candidate = heads[h];
            // Keeps only the most recent position for each hash, so each position gets just one
            // candidate.
            heads[h] = (int64_t)i;
            if (candidate >= 0 && i - (uint64_t)candidate <= MaxMatchDistance) {
                uint64_t limit = size - i < (uint64_t)MaxMatchLength ? size - i : (uint64_t)MaxMatchLength;
                while (length < limit && in[(uint64_t)candidate + length] == in[i + length]) length++;
                distance = i - (uint64_t)candidate;
            }
        }
        // Matches shorter than 4 are written as literals instead.
        if (length >= MinMatchLength) {
            ok = PutMatch(&w, length, distance) == 0;
            // Hashes the positions inside the match so later data can refer back into it, stopping
            // where fewer than 4 bytes remain.
            for (uint64_t j = i + 1; j < i + length && j + MinMatchLength <= size; j++) heads[HashOf(in + j)] = (int64_t)j;
            i += length;
        } else {
            ok = PutLiteral(&w, in[i]) == 0;
            i++;
        }
    }
    if (!ok) return -1;
    // Header: decoded size, total encoded size including the header, and the escape byte at offset
    // 8.
    PutField(out, size, 4);
    PutField(out + 4, w.at, 4);
    out[8] = w.escape;
    return (int64_t)w.at;
}

static int64_t* NewMatchTable()
{
    return (int64_t*)malloc(sizeof(int64_t) << HashBits);
}

int64_t EncodeArchiveData(const void* data, uint64_t size, uint8_t* out, uint64_t outSize)
{
    // A failed table allocation also returns -1.
    int64_t* heads = NewMatchTable();
    int64_t n = heads ? EncodeWithTable(data, size, out, outSize, heads) : -1;
    free(heads);
    return n;
}

// ---- the archive tree ----

struct PackNode {
    const char* name;   // points into the item's path
    int nameLength;
    uint16_t keyCheckSum, keyLength;   // of its name's search key, compared before the name itself
    int isDirectory;
    // Index into the items array, or -1 for a folder.
    int item;
    int parent;
    // Child list links, where -1 means none. Children are kept in insertion order.
    int firstChild, lastChild, nextSibling;
    // For a folder, the index of its first entry in the file table.
    uint64_t entryIndex;
    uint64_t directoryIndex;
    // Offset from the start of the data area; WriteImage adds headerSize.
    uint64_t dataOffset;
};

// nodes[0] is the root, and count is the next free slot.
struct PackTree {
    PackNode* nodes;
    int count;
    int charSet;
};

// A folder of many thousand files is checked name against name: most differ in their sum.
static int SameName(const PackTree* tree, const PackNode* node, const NameSearchKey* key)
{
    // A cheap check first; the full key is rebuilt only when checksum and length agree.
    if (node->keyCheckSum != key->checkSum || node->keyLength != key->length) return 0;
    NameSearchKey own;
    BuildNameSearchKey(node->name, &own, tree->charSet, nullptr);
    // Key units are 4 bytes each.
    return memcmp(own.name, key->name, (size_t)key->length * 4) == 0;
}

static int AddChild(PackTree* tree, int parent, const char* name, int length, const NameSearchKey* key,
    int isDirectory, int item)
{
    // Assumes nodes has room; PackArchive sizes it so that it always does.
    PackNode* node = &tree->nodes[tree->count];
    memset(node, 0, sizeof *node);
    node->name = name;
    node->nameLength = length;
    node->keyCheckSum = key->checkSum;
    node->keyLength = key->length;
    node->isDirectory = isDirectory;
    node->item = item;
    node->parent = parent;
    node->firstChild = node->lastChild = node->nextSibling = -1;
    PackNode* p = &tree->nodes[parent];
    // Appending at the tail keeps children in the order the items were given, which becomes the
    // file-table order.
    if (p->lastChild >= 0) {
        tree->nodes[p->lastChild].nextSibling = tree->count;
    } else {
        p->firstChild = tree->count;
    }
    p->lastChild = tree->count;
    return tree->count++;
}

static int AddItem(PackTree* tree, const ArchivePackItem* item, int itemIndex)
{
    int directory = 0;
    int depth = 0;
    const char* p = item->path;
    for (;;) {
        while (*p == '\\' || *p == '/') p++;
        NameSearchKey key;
        int length = 0;
        // An empty component is refused: in "a/" the step past '/' reaches the end with length 0.
        if (BuildNameSearchKey(p, &key, tree->charSet, &length) != 0 || length == 0) return -1;
        int isLast = p[length] == 0;
        int found = -1;
        for (int c = tree->nodes[directory].firstChild; c >= 0; c = tree->nodes[c].nextSibling)
            if (SameName(tree, &tree->nodes[c], &key)) found = c;
        if (isLast) {
            // A file whose path is already taken, by a file or a folder, is refused.
            if (found >= 0) return -1;
            AddChild(tree, directory, p, length, &key, 0, itemIndex);
            return 0;
        }
        if (found >= 0 && !tree->nodes[found].isDirectory) return -1;
        // Counts the folders above the file.
        if (++depth > ArchiveMaxDirectoryDepth) return -1;
        directory = found >= 0 ? found : AddChild(tree, directory, p, length, &key, 1, -1);
        p += length + 1;
    }
}

// ---- writing ----

struct PackLayout {
    int version;
    int headerSize, entrySize, directorySize;
    uint64_t nameTableSize, fileTableSize, directoryTableSize;
    uint64_t dataSize;
    int* directoryOrder;   // node of each directory record, the root first
    int directoryCount;
    int* entryOrder;       // node of each file-table entry
    int entryCount;
    uint8_t** stored;      // per item: its stored bytes when compressed
    uint64_t* storedSize;
};

static uint64_t NameRecordSize(const PackNode* node)
{
    // WriteNameRecord fills 4 + 8 × key.length bytes, so this size and the key's unit count must
    // agree. For example, a 5-byte name gives 4 + 2 × 8 = 20 bytes.
    return 4 + (uint64_t)((node->nameLength + 4) / 4) * 8;
}

// The root's entries come first, then each directory's in the order the directories were met,
// so every directory's entries lie one after another.
static void OrderTree(PackTree* tree, PackLayout* layout)
{
    // directoryOrder also serves as the breadth-first queue: folders are added at the end while d
    // walks forward.
    layout->directoryOrder[layout->directoryCount++] = 0;
    for (int d = 0; d < layout->directoryCount; d++) {
        PackNode* directory = &tree->nodes[layout->directoryOrder[d]];
        directory->directoryIndex = (uint64_t)d;
        directory->entryIndex = (uint64_t)layout->entryCount;   // its first entry
        for (int c = directory->firstChild; c >= 0; c = tree->nodes[c].nextSibling) {
            PackNode* child = &tree->nodes[c];
            layout->entryOrder[layout->entryCount++] = c;
            layout->nameTableSize += NameRecordSize(child);
            if (child->isDirectory) layout->directoryOrder[layout->directoryCount++] = c;
        }
    }
}

static int CountChildren(const PackTree* tree, const PackNode* node)
{
    int n = 0;
    for (int c = node->firstChild; c >= 0; c = tree->nodes[c].nextSibling) n++;
    return n;
}

static int StoreItems(const ArchivePackItem* items, PackTree* tree, PackLayout* layout, int64_t* heads)
{
    // Walks in entry order so the data area follows the file table's order.
    for (int e = 0; e < layout->entryCount; e++) {
        PackNode* node = &tree->nodes[layout->entryOrder[e]];
        if (node->isDirectory) continue;
        const ArchivePackItem* item = &items[node->item];
        // Refused before any work is spent compressing.
        if (ArchiveItemTooLarge(item->size, item->compress, layout->version)) return -1;
        uint64_t size = item->size;
        // An empty file is always stored: readers of images in memory leave its bytes unscrambled.
        if (item->compress && layout->version >= 2 && item->size > 0) {
            uint64_t bound = ArchiveEncodeBound(item->size);
            uint8_t* encoded = (uint8_t*)malloc(bound);
            int64_t n = encoded ? EncodeWithTable(item->data, item->size, encoded, bound, heads) : -1;
            if (n < 0) {
                free(encoded);
                return -1;
            }
            // Compressed bytes are kept only when they are strictly smaller; otherwise stored
            // stays null and the raw bytes are used.
            if ((uint64_t)n < item->size) {
                layout->stored[node->item] = encoded;
                size = (uint64_t)n;
            } else {
                free(encoded);
            }
        }
        layout->storedSize[node->item] = size;
        node->dataOffset = layout->dataSize;
        layout->dataSize += size;
    }
    return 0;
}

static void WriteNameRecord(uint8_t* p, const PackTree* tree, const PackNode* node)
{
    NameSearchKey key;
    BuildNameSearchKey(node->name, &key, tree->charSet, nullptr);
    // Record: 2-byte unit count, 2-byte checksum, the key's units, then the name's own bytes
    // zero-padded to the same width.
    uint64_t units = key.length;
    PutField(p, units, 2);
    PutField(p + 2, key.checkSum, 2);
    memcpy(p + 4, key.name, units * 4);
    memset(p + 4 + units * 4, 0, units * 4);
    memcpy(p + 4 + units * 4, node->name, (size_t)node->nameLength);
}

static void WriteHeadBlock(uint8_t* head, const ArchivePackItem* items, const PackTree* tree, const PackLayout* layout,
    uint64_t fileTime)
{
    // From version 6, fields are 8 bytes and "none" is ArchiveNone; before that they are 4 bytes
    // and all ones.
    int w = layout->version >= 6 ? 8 : 4;
    uint64_t none = w == 8 ? ArchiveNone : 0xFFFFFFFFu;
    uint64_t nameAt = 0;
    for (int e = 0; e < layout->entryCount; e++) {
        const PackNode* node = &tree->nodes[layout->entryOrder[e]];
        WriteNameRecord(head + nameAt, tree, node);
        // The file table follows the name table inside the head block.
        uint8_t* p = head + layout->nameTableSize + (uint64_t)e * (uint64_t)layout->entrySize;
        PutField(p, nameAt, w);
        PutField(p + w, node->isDirectory ? ArchiveAttributeDirectory : 0x20, w);
        // All three times get fileTime.
        for (int t = 0; t < 3; t++) PutField(p + 2 * w + 8 * t, fileTime, 8);
        uint8_t* rest = p + 2 * w + 24;
        if (node->isDirectory) {
            // A folder entry points at its record's byte offset in the directory table, with size
            // 0.
            PutField(rest, node->directoryIndex * (uint64_t)layout->directorySize, w);
            PutField(rest + w, 0, w);
            if (layout->version >= 2) PutField(rest + 2 * w, none, w);
        } else {
            const ArchivePackItem* item = &items[node->item];
            PutField(rest, node->dataOffset, w);
            PutField(rest + w, item->size, w);
            // The third field, from version 2, is the compressed size, or none when the file is
            // stored raw.
            if (layout->version >= 2) PutField(rest + 2 * w, layout->stored[node->item] ? layout->storedSize[node->item] : none, w);
        }
        nameAt += NameRecordSize(node);
    }
    for (int d = 0; d < layout->directoryCount; d++) {
        const PackNode* node = &tree->nodes[layout->directoryOrder[d]];
        uint8_t* p = head + layout->nameTableSize + layout->fileTableSize + (uint64_t)d * (uint64_t)layout->directorySize;
        // The root, record 0, has no parent.
        uint64_t parent = d > 0 ? tree->nodes[node->parent].directoryIndex * (uint64_t)layout->directorySize : none;
        uint64_t children = (uint64_t)CountChildren(tree, node);
        PutField(p, (uint64_t)d * (uint64_t)layout->directorySize, w);
        PutField(p + w, parent, w);
        PutField(p + 2 * w, children, w);
        // Byte offset of the folder's first entry within the file table, or 0 when it is empty.
        PutField(p + 3 * w, children ? node->entryIndex * (uint64_t)layout->entrySize : 0, w);
    }
}

static void WriteHeader(uint8_t* p, const PackLayout* layout, uint64_t headSize, uint32_t codePage)
{
    int w = layout->version >= 6 ? 8 : 4;
    PutField(p, ArchiveMagic, 2);
    PutField(p + 2, (uint64_t)layout->version, 2);
    PutField(p + 4, headSize, 4);
    // Data begins right after the header and the head block right after the data. The next two
    // fields are the file and directory tables' offsets within the head block.
    PutField(p + 8, (uint64_t)layout->headerSize, w);
    PutField(p + 8 + w, (uint64_t)layout->headerSize + layout->dataSize, w);
    PutField(p + 8 + 2 * w, layout->nameTableSize, w);
    PutField(p + 8 + 3 * w, layout->nameTableSize + layout->fileTableSize, w);
    // The code page is written only from version 4.
    if (layout->version >= 4) PutField(p + 8 + 4 * w, codePage, w);
}

// Versions 0 to 4 are scrambled by file offset throughout; 5 and 6 scramble the head block from
// position 0 and each file's bytes from its own data size.
static void ScrambleImage(ArchiveImage* image, const ArchivePackItem* items, const PackTree* tree,
    const PackLayout* layout, const ArchivePackOptions* options)
{
    ArchiveKey key;
    if (options->fallbackKey) {
        MakeFallbackArchiveKey(&key);
    } else {
        DeriveArchiveKey(options->keyString, &key);
    }
    if (ArchiveScramblesByFileOffset(layout->version)) {
        XorArchiveKey(image->bytes, image->size, &key, 0);
        return;
    }
    // The head block starts right after the data area.
    uint64_t headOffset = (uint64_t)layout->headerSize + layout->dataSize;
    XorArchiveKey(image->bytes, (uint64_t)layout->headerSize, &key, 0);
    XorArchiveKey(image->bytes + headOffset, image->size - headOffset, &key, 0);
    for (int e = 0; e < layout->entryCount; e++) {
        const PackNode* node = &tree->nodes[layout->entryOrder[e]];
        if (node->isDirectory) continue;
        // storedSize is 0 for an empty file, so nothing is scrambled for it.
        XorArchiveKey(image->bytes + layout->headerSize + node->dataOffset, layout->storedSize[node->item], &key,
            items[node->item].size);
    }
}

static int FitsVersion(const PackLayout* layout, uint64_t total, uint64_t headSize)
{
    // The head size goes in a 4-byte field in every version. Below version 6 the offsets are also
    // 4 bytes, so the whole image must fit 32 bits.
    if (headSize > 0xFFFFFFFFu) return 0;
    return layout->version >= 6 || total <= 0xFFFFFFFFu;
}

static int WriteImage(const ArchivePackItem* items, const PackTree* tree, PackLayout* layout,
    const ArchivePackOptions* options, ArchiveImage* out)
{
    layout->fileTableSize = (uint64_t)layout->entryCount * (uint64_t)layout->entrySize;
    layout->directoryTableSize = (uint64_t)layout->directoryCount * (uint64_t)layout->directorySize;
    uint64_t headSize = layout->nameTableSize + layout->fileTableSize + layout->directoryTableSize;
    uint64_t total = (uint64_t)layout->headerSize + layout->dataSize + headSize;
    if (!FitsVersion(layout, total, headSize)) return -1;
    // Zeroed, so padding and any unwritten field read as 0.
    out->bytes = (uint8_t*)calloc(total, 1);
    if (!out->bytes) return -1;
    out->size = total;
    WriteHeader(out->bytes, layout, headSize, options->codePage ? options->codePage : 932);
    for (int e = 0; e < layout->entryCount; e++) {
        const PackNode* node = &tree->nodes[layout->entryOrder[e]];
        if (node->isDirectory) continue;
        const ArchivePackItem* item = &items[node->item];
        const void* bytes = layout->stored[node->item] ? layout->stored[node->item] : item->data;
        // Empty files are skipped, so a null data pointer is never copied from.
        if (layout->storedSize[node->item]) memcpy(out->bytes + layout->headerSize + node->dataOffset, bytes, layout->storedSize[node->item]);
    }
    WriteHeadBlock(out->bytes + layout->headerSize + layout->dataSize, items, tree, layout, options->fileTime);
    // Scrambling must come last, once every byte is in place.
    ScrambleImage(out, items, tree, layout, options);
    return 0;
}

int PackArchive(const ArchivePackItem* items, int count, const ArchivePackOptions* options, ArchiveImage* out)
{
    // The game reads no archive of more entries than ArchiveMaxEntries: each file is one, and
    // each folder below the root another.
    if (!out || !options || options->version < 0 || options->version > ArchiveNewestVersion || count < 0 ||
        count > ArchiveMaxEntries || (count > 0 && !items))
        return -1;
    // Cleared first, so a caller may free out even after a failure.
    out->bytes = nullptr;
    out->size = 0;
    int version = options->version;
    // One slot per path byte and per item, plus the root. Each component uses at least one byte
    // and one separator or the end, so for example "a/b" gets 4 slots and needs 2 nodes.
    int maxNodes = 1;
    for (int i = 0; i < count; i++) {
        if (!items[i].path || (!items[i].data && items[i].size > 0)) return -1;
        maxNodes += (int)strlen(items[i].path) + 1;
    }
    PackTree tree = {(PackNode*)calloc((size_t)maxNodes, sizeof(PackNode)), 1,
        ArchiveCharSetOf(version, options->codePage ? options->codePage : 932)};
    PackLayout layout = {};
    layout.version = version;
    layout.headerSize = ArchiveHeaderSize(version);
    layout.entrySize = ArchiveEntrySize(version);
    layout.directorySize = ArchiveDirectoryRecordSize(version);
    layout.directoryOrder = (int*)calloc((size_t)maxNodes, sizeof(int));
    layout.entryOrder = (int*)calloc((size_t)maxNodes, sizeof(int));
    // The extra element makes count 0 still allocate, so the null check below does not fail.
    layout.stored = (uint8_t**)calloc((size_t)count + 1, sizeof(uint8_t*));
    layout.storedSize = (uint64_t*)calloc((size_t)count + 1, sizeof(uint64_t));
    int64_t* heads = NewMatchTable();
    int result = -1;
    if (tree.nodes && layout.directoryOrder && layout.entryOrder && layout.stored && layout.storedSize && heads) {
        // calloc left these at 0, which would make the root its own child.
        tree.nodes[0].firstChild = tree.nodes[0].lastChild = tree.nodes[0].nextSibling = -1;
        tree.nodes[0].isDirectory = 1;
        result = 0;
        for (int i = 0; i < count && result == 0; i++) result = AddItem(&tree, &items[i], i);
        // The root itself is not an entry.
        if (tree.count - 1 > ArchiveMaxEntries) result = -1;
        if (result == 0) {
            OrderTree(&tree, &layout);
            result = StoreItems(items, &tree, &layout, heads);
        }
        if (result == 0) result = WriteImage(items, &tree, &layout, options, out);
    }
    // The image holds its own copy, so the compressed buffers are freed either way.
    for (int i = 0; layout.stored && i < count; i++) free(layout.stored[i]);
    free(heads);
    free(layout.stored);
    free(layout.storedSize);
    free(layout.directoryOrder);
    free(layout.entryOrder);
    free(tree.nodes);
    return result;
}

int ArchiveItemTooLarge(uint64_t size, int compress, int version)
{
    // Only files compressed in version 2 or later have a limit.
    return compress && version >= 2 && size > ArchiveMaxDecodedSize;
}

void FreeArchiveImage(ArchiveImage* image)
{
    // Clearing the pointer and size makes a second call harmless.
    if (!image) return;
    free(image->bytes);
    image->bytes = nullptr;
    image->size = 0;
}
