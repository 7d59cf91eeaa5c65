#include <cstring>
#include "platform/files.h"
#include "platform/log.h"
#include "stage/stage.h"

// The map files are raw images of the in-memory records.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__);

AreaRecord AreaTable[AreaCapacity];
int AreaCount = 1;
PlacementEntry EnemyPlacementTable[AreaCapacity][PlacementCapacity];
int EnemyPlacementCount[AreaCapacity];
GimmickPlacementEntry GimmickPlacementTable[AreaCapacity][PlacementCapacity];
int GimmickPlacementCount[AreaCapacity];
int MapWidth;
int MapHeight;
int MapHalfWidth;
int TerrainLineCount;

// Stands in for the current area when AreaNumber names none, so readers always find a record.
static AreaRecord EmptyArea;

enum { MapEnemyTypeLast = 26, MapGimmickTypeLast = 19 };

static int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// What a damaged or edited file held that a valid one never does; the first reason found is
// the one logged, once per file.
struct MapFileDamage {
    const char* reason;
};

static void NoteDamage(MapFileDamage* damage, const char* reason)
{
    if (!damage->reason) damage->reason = reason;
}

static void LogDamage(const char* path, const MapFileDamage* damage)
{
    if (damage->reason) AppendKitLogFormatted("%s: damaged map file (%s)\n", path, damage->reason);
}

void MakeMapFilePath(int part, char* out, size_t size)
{
    static const char* const suffixes[MapFilePartCount] = {"", "a", "b"};
    snprintf(out, size, "MapData\\%02d%s.qzm", StageNumber, suffixes[Clamp(part, 0, MapFilePartCount - 1)]);
}

static int ClampNoted(int value, int low, int high, MapFileDamage* damage, const char* reason)
{
    int clamped = Clamp(value, low, high);
    if (clamped != value) NoteDamage(damage, reason);
    return clamped;
}

// Sizes, line counts, line kinds and coordinates index tables or become unsigned in the
// collision routines, so values no map editor writes are pulled back into range here.
static void ValidateArea(AreaRecord* area, MapFileDamage* damage)
{
    area->SizeX = ClampNoted(area->SizeX, 0, ChipGridSize, damage, "area size");
    area->SizeY = ClampNoted(area->SizeY, 0, ChipGridSize, damage, "area size");
    area->lineCount = ClampNoted(area->lineCount, 0, TerrainLineCapacity, damage, "line count");
    for (TerrainLine& line : area->lines) {
        if (line.TYPE >= TerrainLineTypeCount) {
            line.TYPE = LineNone;
            NoteDamage(damage, "line type");
        }
        int32_t* ends[4] = {&line.X1, &line.Y1, &line.X2, &line.Y2};
        for (int32_t* end : ends)
            if (*end < 0) {
                *end = 0;
                NoteDamage(damage, "negative line end");
            }
    }
}

AreaRecord* CurrentArea()
{
    return AreaNumber >= 0 && AreaNumber < AreaCapacity ? &AreaTable[AreaNumber] : &EmptyArea;
}

int CurrentLineCount()
{
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity) return 0;
    return Clamp(TerrainLineCount, 0, TerrainLineCapacity);
}

void SetCurrentAreaFigures()
{
    const AreaRecord* area = CurrentArea();
    MapWidth = Clamp(area->SizeX, 0, ChipGridSize) * MapChipSize;
    MapHeight = Clamp(area->SizeY, 0, ChipGridSize) * MapChipSize;
    MapHalfWidth = MapWidth / 2;
    TerrainLineCount = Clamp(area->lineCount, 0, TerrainLineCapacity);
}

void ReadAreaFile()
{
    memset(AreaTable, 0, sizeof AreaTable);
    memset(&EmptyArea, 0, sizeof EmptyArea);
    AreaCount = 1;
    char path[32];
    MakeMapFilePath(MapFileAreas, path, sizeof path);
    FILE* file = OpenGameFile(path, "rb");
    if (file) {
        MapFileDamage damage = {};
        int32_t count;
        if (fread(&count, sizeof count, 1, file) != 1) {
            NoteDamage(&damage, "short file");
        } else {
            // Surplus areas are the last thing in the file, so nothing after them needs skipping.
            AreaCount = ClampNoted(count, 0, AreaCapacity, &damage, "area count");
            for (int a = 0; a < AreaCount; a++) {
                if (fread(&AreaTable[a], sizeof(AreaRecord), 1, file) != 1) NoteDamage(&damage, "short file");
                ValidateArea(&AreaTable[a], &damage);
            }
        }
        fclose(file);
        LogDamage(path, &damage);
    }
    // A missing file gives the zeroed record's figures, never the previous stage's.
    SetCurrentAreaFigures();
}

// The two placement files share one layout: per area an int32 count and that many entries.
struct PlacementFile {
    int part;
    void* table;          // [AreaCapacity][PlacementCapacity] entries
    int* counts;
    size_t entrySize;
    size_t typeOffset;
    int lastType;
};

static const PlacementFile PlacementFiles[2] = {
    {MapFileEnemyPlacements, EnemyPlacementTable, EnemyPlacementCount, sizeof(PlacementEntry),
     offsetof(PlacementEntry, TYPE), MapEnemyTypeLast},
    {MapFileGimmickPlacements, GimmickPlacementTable, GimmickPlacementCount, sizeof(GimmickPlacementEntry),
     offsetof(GimmickPlacementEntry, TYPE), MapGimmickTypeLast},
};

static uint8_t* PlacementEntries(const PlacementFile* kind, int area)
{
    return (uint8_t*)kind->table + (size_t)area * PlacementCapacity * kind->entrySize;
}

// Counts beyond the table keep only its size, and the surplus entries are stepped over so that
// the next area's count is read where it lies.
static void ReadPlacementFile(const PlacementFile* kind)
{
    memset(kind->table, 0, AreaCapacity * PlacementCapacity * kind->entrySize);
    memset(kind->counts, 0, AreaCapacity * sizeof(int));
    char path[32];
    MakeMapFilePath(kind->part, path, sizeof path);
    FILE* file = OpenGameFile(path, "rb");
    if (!file) return;
    MapFileDamage damage = {};
    int areas = Clamp(AreaCount, 0, AreaCapacity);
    for (int a = 0; a < areas; a++) {
        int32_t count;
        // A file with fewer areas than the area file ends early; the rest stay empty.
        if (fread(&count, sizeof count, 1, file) != 1) break;
        int kept = ClampNoted(count, 0, PlacementCapacity, &damage, "placement count");
        uint8_t* entries = PlacementEntries(kind, a);
        size_t got = fread(entries, kind->entrySize, (size_t)kept, file);
        // A part-read entry is cleared with those that were not read.
        memset(entries + got * kind->entrySize, 0, ((size_t)kept - got) * kind->entrySize);
        kind->counts[a] = (int)got;
        for (size_t i = 0; i < got; i++) {
            uint8_t* type = entries + i * kind->entrySize + kind->typeOffset;
            if (*type > kind->lastType) {
                *type = 0;
                NoteDamage(&damage, "placement type");
            }
        }
        if (got != (size_t)kept) {
            NoteDamage(&damage, "short file");
            break;
        }
        if (count > kept && fseek(file, (long)(count - kept) * (long)kind->entrySize, SEEK_CUR) != 0) break;
    }
    fclose(file);
    LogDamage(path, &damage);
}

void ReadEnemyPlacementFile()
{
    ReadPlacementFile(&PlacementFiles[0]);
}

void ReadGimmickPlacementFile()
{
    ReadPlacementFile(&PlacementFiles[1]);
}

static bool WriteBytes(FILE* file, const void* data, size_t size)
{
    return fwrite(data, 1, size, file) == size;
}

bool WriteMapFileStream(int part, FILE* file)
{
    int32_t areas = Clamp(AreaCount, 0, AreaCapacity);
    if (part == MapFileAreas) {
        bool ok = WriteBytes(file, &areas, sizeof areas);
        for (int a = 0; ok && a < areas; a++) ok = WriteBytes(file, &AreaTable[a], sizeof(AreaRecord));
        return ok;
    }
    const PlacementFile* kind = &PlacementFiles[part == MapFileEnemyPlacements ? 0 : 1];
    bool ok = true;
    for (int a = 0; ok && a < areas; a++) {
        int32_t count = Clamp(kind->counts[a], 0, PlacementCapacity);
        ok = WriteBytes(file, &count, sizeof count) &&
             WriteBytes(file, PlacementEntries(kind, a), (size_t)count * kind->entrySize);
    }
    return ok;
}

// Each file is written whole under its temporary name first, and the three replace the old set
// only when all of them were written, so a failed save never leaves a cut or mixed map.
int WriteMapFiles()
{
    char paths[MapFilePartCount][32];
    MakeGameDirectory("MapData");
    int failed = -1, created = 0;
    for (int k = 0; k < MapFilePartCount && failed < 0; k++) {
        MakeMapFilePath(k, paths[k], sizeof paths[k]);
        FILE* file = BeginGameFileWrite(paths[k]);
        if (!file) {
            failed = k;
            break;
        }
        created = k + 1;
        bool ok = WriteMapFileStream(k, file);
        if (fclose(file) != 0 || !ok) {
            FinishGameFileWrite(paths[k], 0);
            failed = k;
        }
    }
    for (int k = 0; failed < 0 && k < MapFilePartCount; k++)
        if (FinishGameFileWrite(paths[k], 1) != 0) failed = k;
    if (failed < 0) return 0;
    for (int k = 0; k < created; k++) AbandonGameFileWrite(paths[k]);
    return -1;
}
