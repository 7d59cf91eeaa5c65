// The data archive layer: the file-function table every file read goes through, file handles,
// the archive reader (format, scrambling, LZ decoding, lookup, entry streams) and the redirection
// of a path into the archive that covers its folder.
#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include "platform/files.h"

// ---- settings handed over at start-up ----

enum {
    ArchiveKeyLength = 12,
    ArchiveKeyStringMax = 12,
    ArchiveExtensionMax = 63,
    ArchivePathMax = PATH_MAX,   // archive file names, full paths and paths inside an archive: the system's limit
    ArchivePatternMax = 512,
};

extern char ArchiveExtension[ArchiveExtensionMax + 1];   // empty: "DXA"
extern char ArchiveKeyString[ArchiveKeyStringMax + 1];
extern int ArchiveKeyStringSet;

void SetArchiveKeyString(const char* text);
void SetArchiveExtension(const char* text);
void StoreArchiveKeyString(const char* text);
void StoreArchiveExtension(const char* text);
const char* CurrentArchiveExtension();

// ---- the archive format ----

enum {
    ArchiveMagic = 0x5844,   // "DX"
    ArchiveNewestVersion = 6,
    ArchiveAttributeDirectory = 0x10,
    ArchiveLzHeaderSize = 9,
    ArchiveMaxDirectoryDepth = 256,
    // The most entries, files and folders, that an archive may hold. Its head block is read whole
    // before anything in it can be checked, and the format bounds the block by no more than its
    // 32-bit size field; held to this many entries, each with the longest name a lookup can match
    // (1,024 bytes, 2,052 in the name record's two copies), a 64-byte entry and a 32-byte folder
    // record, a head block is at most about 141 MB, so a crafted one costs one read of that at
    // worst. A resource folder of the game holds a few thousand files; the packer refuses more.
    ArchiveMaxEntries = 65536,
    ArchiveMaxDecodedSize = 512 << 20,   // one compressed file is decoded whole into memory
    // A scenario script is read into a buffer of 32,767 bytes, and one byte more tells the reader
    // that it was cut: no more of a scenario is ever read.
    ArchiveScenarioUsableBytes = 32768,
};
constexpr uint64_t ArchiveNone = ~(uint64_t)0;   // no parent, stored uncompressed

// Set by the archive format that our data were written with; the packer uses the same ones.
enum { ArchiveKeyFillByte = 0xAA, ArchiveFallbackKeyByte = 0x5A };

struct ArchiveKey {
    uint8_t bytes[ArchiveKeyLength];
};

// The header with every field widened to 64 bits, whatever the version stored.
struct ArchiveHeader {
    uint16_t magic;
    uint16_t version;
    uint64_t headSize;
    uint64_t dataOffset;
    uint64_t headOffset;
    uint64_t fileTableOffset;
    uint64_t directoryTableOffset;
    uint64_t codePage;
};

// A file-table entry, widened the same way.
struct ArchiveFileEntry {
    uint64_t nameOffset;
    uint64_t attributes;
    uint64_t created;
    uint64_t accessed;
    uint64_t written;
    uint64_t dataOffset;   // a directory's: its record in the directory table
    uint64_t dataSize;
    uint64_t compressedSize;   // ArchiveNone: stored
};

struct ArchiveDirectoryRecord {
    uint64_t selfOffset;
    uint64_t parentOffset;   // ArchiveNone for the root
    uint64_t entryCount;
    uint64_t firstEntryOffset;
};

struct NameSearchKey {
    uint8_t name[1024];
    uint16_t checkSum;
    uint16_t length;   // in 4-byte units
};

uint64_t ReadArchiveField(const uint8_t* p, int width);   // little-endian, 1 to 8 bytes
int ArchiveHeaderSize(int version);
int ArchiveEntrySize(int version);
int ArchiveDirectoryRecordSize(int version);
int ArchiveCharSetOf(int version, uint64_t codePage);
int IsArchiveLeadByte(int charSet, uint8_t byte);
int ArchiveScramblesByFileOffset(int version);   // versions 0 to 4
void DeriveArchiveKey(const char* keyString, ArchiveKey* out);
void MakeFallbackArchiveKey(ArchiveKey* out);
void XorArchiveKey(void* buffer, uint64_t length, const ArchiveKey* key, uint64_t position);
// Reads size bytes at the file offset and unscrambles them at the key position; the count read,
// or -1 for a bad stream.
int64_t ReadUnscrambled(FileStream file, void* buffer, uint64_t size, const ArchiveKey* key,
    uint64_t fileOffset, uint64_t position);
// 0, or -1 for a component too long for the key.
int BuildNameSearchKey(const char* component, NameSearchKey* out, int charSet, int* consumed);
// Reads the header fields after the magic from its unscrambled bytes; -1 for an unknown version.
int ParseArchiveHeader(const uint8_t* bytes, size_t size, ArchiveHeader* out);

// ---- LZ decoding ----

// Decodes encodedSize bytes of stored data into out (capacity outSize). With a null out only the
// header's decoded size is returned. -1 for a stream that breaks its own sizes or the buffers.
int64_t DecodeArchiveData(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize);
// The same, but a file that decodes to more than outSize gives its first outSize bytes; the count
// decoded, or -1 for a stream that breaks its sizes before that.
int64_t DecodeArchivePrefix(const void* encoded, uint64_t encodedSize, void* out, uint64_t outSize);

// ---- open archives ----

struct ArchiveContext {
    int open;
    int layout;   // 1 for versions 0 to 5, 0 for version 6
    ArchiveHeader header;
    int charSet;
    FileStream file;
    uint8_t* image;   // the archive's bytes in memory, or null
    uint64_t archiveSize;
    uint8_t* headBlock;
    uint64_t nameTableEnd;
    uint64_t fileTableStart, fileTableEnd;
    uint64_t directoryTableStart, directoryTableEnd;
    uint64_t currentDirectory;   // offset of its record in the directory table
    char path[ArchivePathMax];
    ArchiveKey key;
    int wholeInMemory;
    int callerImage;
    int imageCopied;
    int headCopied;
    const char* refusal;   // after a failed open of an archive that is there: what is wrong with it
    OsFileVersion fileVersion;   // of the archive file as it was opened, kept after a refusal
};

struct OpenArchiveRecord {
    int count;
    ArchiveContext context;
    char path[ArchivePathMax];
};

enum { ArchiveTableSize = 4096 };
extern OpenArchiveRecord* ArchiveTable[ArchiveTableSize];
extern int ArchiveTableCount;

int OpenArchiveFile(ArchiveContext* context, const char* path, const char* keyString);
int OpenArchiveFromMemory(ArchiveContext* context, void* image, uint64_t size, int copyFlag, int headCopyFlag,
    const char* keyString, const char* path);
int OpenArchiveIntoMemory(ArchiveContext* context, const char* path, const char* keyString, int asyncFlag);
int PollArchiveLoad(ArchiveContext* context);
int CloseArchive(ArchiveContext* context);
int CloseArchiveContext(ArchiveContext* context);
int ClearArchiveContext(ArchiveContext* context);
void* GetArchiveMemoryImage(ArchiveContext* context);
int LocateArchiveFile(ArchiveContext* context, const char* path, uint64_t* offset, uint64_t* size);

// Record readers: each checks that what it reads lies inside its table; -1 or null otherwise.
int ReadArchiveDirectory(const ArchiveContext* context, uint64_t offset, ArchiveDirectoryRecord* out);
int ReadFileTableEntry(const ArchiveContext* context, uint64_t offset, ArchiveFileEntry* out);
int ReadDirectoryEntry(const ArchiveContext* context, const ArchiveDirectoryRecord* directory, uint64_t index,
    ArchiveFileEntry* out);
const uint8_t* ArchiveNameRecordAt(const ArchiveContext* context, uint64_t offset);
int NameRecordMatches(const uint8_t* record, const NameSearchKey* key);
int IsCompressedEntry(const ArchiveContext* context, const ArchiveFileEntry* entry);
uint64_t StoredSizeOf(const ArchiveContext* context, const ArchiveFileEntry* entry);
uint64_t DataKeyPosition(const ArchiveContext* context, uint64_t fileOffset, const ArchiveFileEntry* entry);
// Null when every folder and entry is sound, else what is wrong.
const char* CheckArchiveTree(ArchiveContext* context);
int UnscrambleEntriesV5(ArchiveContext* context, uint64_t directoryOffset);
int UnscrambleEntriesV6(ArchiveContext* context, uint64_t directoryOffset);

struct KitLock;
KitLock* ArchiveLock();
// A damaged archive is refused with one log line naming it and what is wrong, said once for each
// archive and fault between the tables' start and end, however often the archive is asked for.
// A refused archive file is not read again while it stays as it was: every later open of its path
// fails at once, and only a changed file is opened again.
int OpenOrReuseArchive(int hint, const char* path, void* image, uint64_t size, int copyFlag, int headCopyFlag,
    int wholeFileFlag, int asyncFlag);
// What was wrong with the archive at path when it was last refused since the tables started, or
// null (also once it has opened since).
const char* ArchiveRefusalOf(const char* path);
void ReleaseArchiveReference(int slot);
void PurgeUnusedArchives();
int InitializeArchiveTables();
int TerminateArchiveTables();
int ArchiveTablesReady();

// ---- directories, lookup and searches ----

struct ArchiveSearch {
    ArchiveContext* context;
    int archiveSlot;
    char pattern[ArchivePatternMax];
    uint64_t directory;
    uint64_t index;
};

int FindSubdirectory(ArchiveContext* context, const NameSearchKey* key);
int ChangeArchiveDirectory(ArchiveContext* context, const char* path, int restoreFlag, NameSearchKey* lastKey);
// Fills the entry of the file the path names; -1 when there is none (or the path names a directory).
int FindFileEntry(const ArchiveContext* context, const char* path, ArchiveFileEntry* out);
ArchiveSearch* ArchiveFindFirst(ArchiveContext* context, const char* path, FindResult* out);
int NextFindResult(ArchiveSearch* search, FindResult* out);
int SplitArchivePath(const char* path, int charSet, char* name, size_t nameSize, char* directory, size_t directorySize);
int MatchWildcard(const char* name, const char* pattern, int charSet);

// ---- entry streams ----

struct ArchiveEntryStream {
    ArchiveContext* context;
    ArchiveFileEntry entry;
    uint8_t* decoded;
    uint8_t* input;
    int inputShared;   // input is the buffer the streams share (TakeStoredBuffer), not a block of its own
    const uint8_t* stored;   // a compressed file's unscrambled bytes until they are decoded: input or the image
    int endFlag;
    int failed;
    uint64_t position;
    uint64_t size;   // what reads see: the data size, or as much of it as a file of its kind can use
    int asyncFlag;
    int asyncState;   // 1: a compressed file's stored bytes wait to be decoded
};

int OpenArchiveEntry(ArchiveEntryStream* stream, ArchiveContext* context, const char* path, int asyncFlag);
int64_t ReadArchiveEntry(ArchiveEntryStream* stream, void* buffer, uint64_t size);
int SeekArchiveEntry(ArchiveEntryStream* stream, int64_t offset, int origin);
int64_t TellArchiveEntry(ArchiveEntryStream* stream);
int EofArchiveEntry(ArchiveEntryStream* stream);
int ArchiveEntryIdleCheck(ArchiveEntryStream* stream);
int CloseArchiveEntry(ArchiveEntryStream* stream);

// ---- path redirection and the archive-aware slots ----

enum { OpenFileTableSize = 32768, FindTableSize = 256 };
constexpr uintptr_t StreamHandleTag = 0xF0000000u;   // every stream handle is its slot with these bits set

int BuildUpperFullPath(const char* path, char* out, size_t outSize);
int BuildFullPath(const char* path, char* out, size_t outSize);
// 0 with the archive that covers the path, -1 when none does, ArchivePathRefused when the path is
// too long to be looked up (said in the log).
enum { ArchivePathRefused = -2 };
int ResolveArchiveForPath(const char* path, int* slot, char* archiveName, size_t nameSize, char* inside, size_t insideSize);
void SetArchiveDataRoot(const char* path);

FileStream ArchiveAwareOpen(const char* path, void* cacheBuffer, int openFlag, int asyncFlag);
int ArchiveAwareClose(FileStream stream);
int64_t ArchiveAwareTell(FileStream stream);
int ArchiveAwareSeek(FileStream stream, int64_t offset, int origin);
int64_t ArchiveAwareRead(void* buffer, size_t size, size_t count, FileStream stream);
int ArchiveAwareEof(FileStream stream);
int ArchiveAwareIdleCheck(FileStream stream);
int PlainSetCurrentDir(const char* path);
int PlainGetCurrentDir(char* buffer);
intptr_t ArchiveAwareFindFirst(const char* pattern, FindResult* out);
int ArchiveAwareFindNext(intptr_t find, FindResult* out);
int ArchiveAwareFindClose(intptr_t find);
int CountOpenFiles();

// ---- the file-function table ----

int InstallStreamFunctions(const StreamFunctionTable* table);
const StreamFunctionTable* GetStreamFunctionTable();
const StreamOps* GetFileStreamOps();
const StreamOps* GetMemoryStreamOps();
FileStream StreamOpen(const char* path, void* cacheBuffer, int openFlag, int asyncFlag);
int StreamClose(FileStream stream);
int64_t StreamTell(FileStream stream);
int StreamSeek(FileStream stream, int64_t offset, int origin);
int64_t StreamRead(void* buffer, size_t size, size_t count, FileStream stream);
int StreamEof(FileStream stream);
int StreamIdleCheck(FileStream stream);
int StreamSetCurrentDir(const char* path);
int StreamGetCurrentDir(char* buffer);
intptr_t StreamFindFirst(const char* pattern, FindResult* out);
int StreamFindClose(intptr_t find);

// Registers the layer's set-up and tear-down with the kit; the program calls it before InitializeKit.
void RegisterArchiveLayer();
void StartArchiveLayer();
void StopArchiveLayer();

// ---- file handles ----

struct FileHandleRecord {
    int kind;   // 0 a stream from the table, 1 a memory image
    FileStream stream;
    void* buffer;
    int readResult;
};

int InitializeFileHandles();
int TerminateFileHandles();
int OpenFileHandle(const char* path, int streamAsyncFlag, int queueFlag);
int ReadFileHandle(int handle, void* buffer, int64_t size, int queueFlag);
int OpenStreamFile(const char* path, int streamAsyncFlag);
int64_t ReadStreamFile(void* buffer, int64_t size, int handle);
int GetFileHandleReadResult(int handle);
