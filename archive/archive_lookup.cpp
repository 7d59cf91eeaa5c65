/*
 * Resolves paths inside an open archive to folder records and file entries, and runs wildcard
 * searches over one folder. WalkDirectories turns each path component into a NameSearchKey and
 * steps from the context's current directory through FindEntryIn and EnterSubdirectory;
 * ChangeArchiveDirectory and FindFileEntry are built on it. ArchiveFindFirst splits a path into
 * folder and pattern, moves currentDirectory only long enough to resolve the folder, then puts it
 * back, and NextFindResult resumes from the index saved in the ArchiveSearch. Names are compared
 * with the first copy in each name record, so patterns and folder parts are upper-cased by the
 * archive's character set first.
 */
#include <cstdlib>
#include <cstring>
#include "archive/archive.h"
#include "platform/clock.h"

static int IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Scans one directory's entries in order for the first of the wanted kind whose name matches.
static int FindEntryIn(const ArchiveContext* context, uint64_t directoryOffset, const NameSearchKey* key,
    int wantDirectory, ArchiveFileEntry* out)
{
    ArchiveDirectoryRecord directory;
    // ReadArchiveDirectory has already checked that entryCount entries from firstEntryOffset fit
    // in the file table, so each index in the loop below lies inside it.
    if (ReadArchiveDirectory(context, directoryOffset, &directory) != 0) return -1;
    for (uint64_t i = 0; i < directory.entryCount; i++) {
        ArchiveFileEntry entry;
        if (ReadDirectoryEntry(context, &directory, i, &entry) != 0) return -1;
        int isDirectory = (entry.attributes & ArchiveAttributeDirectory) != 0;
        if (isDirectory != wantDirectory) continue;
        // ReadDirectoryEntry refuses an entry whose name record is out of range, so the record
        // handed to NameRecordMatches here is never null.
        if (!NameRecordMatches(ArchiveNameRecordAt(context, entry.nameOffset), key)) continue;
        *out = entry;
        return 0;
    }
    return -1;
}

static int EnterSubdirectory(const ArchiveContext* context, uint64_t* directory, const NameSearchKey* key)
{
    ArchiveFileEntry entry;
    ArchiveDirectoryRecord record;
    if (FindEntryIn(context, *directory, key, 1, &entry) != 0) return -1;
    // The target folder record is read before *directory is changed, so a failed step leaves the
    // caller's folder as it was.
    if (ReadArchiveDirectory(context, entry.dataOffset, &record) != 0) return -1;
    *directory = entry.dataOffset;
    return 0;
}

// Walks the components of a path as directories from *directory: an empty component before a
// separator (a leading one, or two in a row) goes back to the root; the walk is done at the end
// of the path or before a single trailing separator. With leaveLast the final component is not
// entered but handed back through *last with its key.
static int WalkDirectories(const ArchiveContext* context, uint64_t* directory, const char* path, NameSearchKey* key,
    const char** last)
{
    // A path with no components leaves an empty key, which ChangeArchiveDirectory may hand back
    // through lastKey.
    key->length = 0;
    const char* p = path;
    for (;;) {
        // A separator always returns to the root. Tracing "A//B": A is entered, p moves to "/B",
        // this resets to the root, and B is entered from there, so the path resolves as "\B".
        if (IsSeparator(*p)) {
            *directory = 0;
            p++;
            continue;
        }
        if (*p == 0) return 0;
        int consumed = 0;
        if (BuildNameSearchKey(p, key, context->charSet, &consumed) != 0) return -1;
        const char* next = p + consumed;
        // For "A\B\" this stops with *last at "B", the key built for B and the folder left at A.
        if (last && (*next == 0 || (IsSeparator(*next) && next[1] == 0))) {
            *last = p;
            return 0;
        }
        if (EnterSubdirectory(context, directory, key) != 0) return -1;
        // next[1] == 0 is a single trailing separator: "A\" enters A and ends the walk there.
        if (*next == 0 || next[1] == 0) return 0;
        p = next + 1;
    }
}

int FindSubdirectory(ArchiveContext* context, const NameSearchKey* key)
{
    if (!context || !context->open || !key) return -1;
    return EnterSubdirectory(context, &context->currentDirectory, key);
}

int ChangeArchiveDirectory(ArchiveContext* context, const char* path, int restoreFlag, NameSearchKey* lastKey)
{
    if (!context || !context->open || !path) return -1;
    // ".", "..", "\\" and "/" are recognised only as the whole path; a ".." component inside a
    // longer path is looked up as an ordinary name.
    if (strcmp(path, ".") == 0) return 0;
    if (strcmp(path, "\\") == 0 || strcmp(path, "/") == 0) {
        context->currentDirectory = 0;
        return 0;
    }
    if (strcmp(path, "..") == 0) {
        ArchiveDirectoryRecord record, parent;
        // The root's parent is ArchiveNone, so ".." at the root fails and the current directory
        // stays put.
        if (ReadArchiveDirectory(context, context->currentDirectory, &record) != 0 || record.parentOffset == ArchiveNone ||
            ReadArchiveDirectory(context, record.parentOffset, &parent) != 0)
            return -1;
        context->currentDirectory = record.parentOffset;
        return 0;
    }
    NameSearchKey key;
    uint64_t directory = context->currentDirectory;
    int result = WalkDirectories(context, &directory, path, &key, nullptr);
    // Without restoreFlag a failed walk still moves the context to the deepest folder it reached.
    if (result == 0 || !restoreFlag) context->currentDirectory = directory;
    // On failure this is the key of the component that could not be entered.
    if (lastKey) *lastKey = key;
    return result;
}

// The directory part must resolve in full; the last component names a file, never a directory.
int FindFileEntry(const ArchiveContext* context, const char* path, ArchiveFileEntry* out)
{
    if (!context || !context->open || !path || !out) return -1;
    NameSearchKey key;
    uint64_t directory = context->currentDirectory;
    const char* last = nullptr;
    // An empty path, or one of separators only, has no file component and is refused here.
    if (WalkDirectories(context, &directory, path, &key, &last) != 0 || !last) return -1;
    return FindEntryIn(context, directory, &key, 0, out);
}

static void UpperCase(char* text, int charSet)
{
    for (uint8_t* p = (uint8_t*)text; *p; p++) {
        // A double-byte character is skipped whole, so a trail byte that falls in 'a' to 'z' is
        // not changed.
        if (IsArchiveLeadByte(charSet, *p) && p[1]) {
            p++;
        } else if (*p >= 'a' && *p <= 'z') {
            *p = (uint8_t)(*p - 'a' + 'A');
        }
    }
}

static const char* LastSeparator(const char* path, int charSet)
{
    const char* found = nullptr;
    for (const uint8_t* p = (const uint8_t*)path; *p; p++) {
        if (IsArchiveLeadByte(charSet, *p) && p[1]) {
            p++;
        } else if (IsSeparator((char)*p) || *p == ':') {
            found = (const char*)p;
        }
    }
    return found;
}

int SplitArchivePath(const char* path, int charSet, char* name, size_t nameSize, char* directory, size_t directorySize)
{
    const char* split = LastSeparator(path, charSet);
    const char* namePart = split ? split + 1 : path;
    size_t directoryLength = split ? (size_t)(split - path) : 0;
    // Both sizes are checked before anything is copied, so on failure neither buffer is written.
    if (name && strlen(namePart) >= nameSize) return -1;
    if (directory && directoryLength >= directorySize) return -1;
    if (name) memcpy(name, namePart, strlen(namePart) + 1);
    if (directory) {
        memcpy(directory, path, directoryLength);
        directory[directoryLength] = 0;
    }
    return 0;
}

static int CharacterWidth(const uint8_t* p, int charSet)
{
    return IsArchiveLeadByte(charSet, *p) && p[1] ? 2 : 1;
}

// A run of stars takes the shortest stretch of the name that the pattern's next character
// follows, and the match goes on from there without trying a longer stretch.
int MatchWildcard(const char* name, const char* pattern, int charSet)
{
    const uint8_t* n = (const uint8_t*)name;
    const uint8_t* p = (const uint8_t*)pattern;
    while (*p) {
        if (*p == '*') {
            while (*p == '*') p++;
            if (*p == 0) return 0;
            // A star before '?' matches nothing; the '?' then takes one byte of the name.
            if (*p == '?') continue;
            int width = CharacterWidth(p, charSet);
            while (*n && memcmp(n, p, (size_t)width) != 0) n += CharacterWidth(n, charSet);
            if (*n == 0) return -1;
            n += width;
            p += width;
            continue;
        }
        if (*n == 0) return -1;
        if (*p == '?') {
            // '?' consumes a single byte, even when that byte leads a double-byte character.
            n++;
            p++;
            continue;
        }
        int width = CharacterWidth(p, charSet);
        if (memcmp(n, p, (size_t)width) != 0) return -1;
        n += width;
        p += width;
    }
    return *n == 0 ? 0 : -1;
}

static void FillFindResult(const ArchiveContext* context, const char* dotName, const ArchiveFileEntry* entry,
    FindResult* out)
{
    memset(out, 0, sizeof *out);
    if (dotName) {
        snprintf(out->name, sizeof out->name, "%s", dotName);
        out->isDirectory = 1;
        return;
    }
    const uint8_t* record = ArchiveNameRecordAt(context, entry->nameOffset);
    // The name reported is the record's second copy, after the first copy's units; matching used
    // the first copy.
    size_t units = (size_t)record[0] | (size_t)record[1] << 8;
    snprintf(out->name, sizeof out->name, "%s", (const char*)record + 4 + units * 4);
    out->isDirectory = (entry->attributes & ArchiveAttributeDirectory) != 0;
    out->size = (int64_t)entry->dataSize;
    ConvertFileTimeToLocalDate(entry->created, &out->created);
    ConvertFileTimeToLocalDate(entry->written, &out->written);
}

// The candidates of a directory are ".", ".." when it has a parent, then its entries.
int NextFindResult(ArchiveSearch* search, FindResult* out)
{
    if (!search) return -1;
    const ArchiveContext* context = search->context;
    ArchiveDirectoryRecord directory;
    if (ReadArchiveDirectory(context, search->directory, &directory) != 0) return -1;
    // With a parent, index 0 is ".", 1 is ".." and entry k is index k + 2; the root has no "..",
    // so its entry k is index k + 1.
    uint64_t first = directory.parentOffset != ArchiveNone ? 2 : 1;
    for (uint64_t i = search->index; i < first + directory.entryCount; i++) {
        const char* dotName = i == 0 ? "." : i < first ? ".." : nullptr;
        ArchiveFileEntry entry;
        const char* upperName = dotName;
        if (!dotName) {
            if (ReadDirectoryEntry(context, &directory, i - first, &entry) != 0) return -1;
            upperName = (const char*)ArchiveNameRecordAt(context, entry.nameOffset) + 4;
        }
        if (MatchWildcard(upperName, search->pattern, context->charSet) != 0) continue;
        if (out) FillFindResult(context, dotName, &entry, out);
        // The index is left on the match itself, so the caller must step past it before the next
        // call, as ArchiveFindFirst does below.
        search->index = i;
        return 0;
    }
    // Once the folder is exhausted, the index is parked past its end and later calls fail at once.
    search->index = first + directory.entryCount;
    return -1;
}

ArchiveSearch* ArchiveFindFirst(ArchiveContext* context, const char* path, FindResult* out)
{
    if (!context || !context->open || !path) return nullptr;
    ArchiveSearch* search = (ArchiveSearch*)calloc(1, sizeof(ArchiveSearch));
    if (!search) return nullptr;
    char directoryPart[ArchivePathMax];
    if (SplitArchivePath(path, context->charSet, search->pattern, sizeof search->pattern, directoryPart,
            sizeof directoryPart) != 0) {
        free(search);
        return nullptr;
    }
    UpperCase(search->pattern, context->charSet);
    UpperCase(directoryPart, context->charSet);
    search->context = context;
    search->archiveSlot = -1;
    uint64_t start = context->currentDirectory;
    int changed = 0;
    if (directoryPart[0]) {
        changed = ChangeArchiveDirectory(context, directoryPart, 1, nullptr);
    } else if (LastSeparator(path, context->charSet)) {
        context->currentDirectory = 0;
    }
    search->directory = context->currentDirectory;
    // The context's current directory is restored whatever happened, so a search never moves it.
    context->currentDirectory = start;
    if (changed != 0 || NextFindResult(search, out) != 0) {
        free(search);
        return nullptr;
    }
    search->index++;
    return search;
}
