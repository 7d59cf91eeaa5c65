#include <cerrno>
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

// What a damaged or edited file held that a valid one never does: every kind of repair is named,
// once, in the one line logged for the file.
struct MapFileDamage {
    char said[256];
};

static void NoteDamage(MapFileDamage* damage, const char* reason)
{
    if (strstr(damage->said, reason)) return;
    size_t n = strlen(damage->said);
    snprintf(damage->said + n, sizeof damage->said - n, "%s%s", n ? ", " : "", reason);
}

static void LogDamage(const char* path, const MapFileDamage* damage)
{
    if (damage->said[0]) AppendKitLogFormatted("%s: damaged map file (%s), repaired\n", path, damage->said);
}

// A map file that cannot be opened leaves its tables empty, as the rules have it, and the stage
// then plays empty: the line says which file and why.
static FILE* OpenMapFile(const char* path)
{
    errno = 0;
    FILE* file = OpenGameFile(path, "rb");
    if (file) return file;
    // A refused path (a link leading out, a folder in the file's place) has said why already.
    const char* why = errno == ENOENT ? "missing" : errno ? strerror(errno) : "refused";
    AppendKitLogFormatted("%s: map file cannot be read (%s), its tables stay empty\n", path, why);
    return nullptr;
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

static int32_t ClampPosition(int32_t value, int32_t low, int areaChips, MapFileDamage* damage, const char* reason)
{
    return ClampNoted(value, low, areaChips * MapChipSize + MapPositionMargin, damage, reason);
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
        line.X1 = ClampPosition(line.X1, 0, area->SizeX, damage, "line end");
        line.X2 = ClampPosition(line.X2, 0, area->SizeX, damage, "line end");
        line.Y1 = ClampPosition(line.Y1, 0, area->SizeY, damage, "line end");
        line.Y2 = ClampPosition(line.Y2, 0, area->SizeY, damage, "line end");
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
    FinishInterruptedMapSave();
    char path[32];
    MakeMapFilePath(MapFileAreas, path, sizeof path);
    FILE* file = OpenMapFile(path);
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

// The farthest an enemy may be set to appear from: beyond the corners of the largest area.
enum { AppearDistanceLimit = 4 * ChipGridSize * MapChipSize };

// Placed enemies and gimmicks stand near their area, and an enemy appears within a distance
// that is never negative.
static void ValidateEnemyPlacement(uint8_t* entry, const AreaRecord* area, MapFileDamage* damage)
{
    PlacementEntry* e = (PlacementEntry*)entry;
    e->X = ClampPosition(e->X, -MapPositionMargin, area->SizeX, damage, "placement position");
    e->Y = ClampPosition(e->Y, -MapPositionMargin, area->SizeY, damage, "placement position");
    e->appearDistance = ClampNoted(e->appearDistance, 0, AppearDistanceLimit, damage, "appear distance");
}

static void ValidateGimmickPlacement(uint8_t* entry, const AreaRecord* area, MapFileDamage* damage)
{
    GimmickPlacementEntry* g = (GimmickPlacementEntry*)entry;
    g->X = ClampPosition(g->X, -MapPositionMargin, area->SizeX, damage, "placement position");
    g->Y = ClampPosition(g->Y, -MapPositionMargin, area->SizeY, damage, "placement position");
}

// The two placement files share one layout: per area an int32 count and that many entries.
struct PlacementFile {
    int part;
    void* table;          // [AreaCapacity][PlacementCapacity] entries
    int* counts;
    size_t entrySize;
    size_t typeOffset;
    int lastType;
    void (*validate)(uint8_t* entry, const AreaRecord* area, MapFileDamage* damage);
};

static const PlacementFile PlacementFiles[2] = {
    {MapFileEnemyPlacements, EnemyPlacementTable, EnemyPlacementCount, sizeof(PlacementEntry),
     offsetof(PlacementEntry, TYPE), MapEnemyTypeLast, ValidateEnemyPlacement},
    {MapFileGimmickPlacements, GimmickPlacementTable, GimmickPlacementCount, sizeof(GimmickPlacementEntry),
     offsetof(GimmickPlacementEntry, TYPE), MapGimmickTypeLast, ValidateGimmickPlacement},
};

static uint8_t* PlacementEntries(const PlacementFile* kind, int area)
{
    return (uint8_t*)kind->table + (size_t)area * PlacementCapacity * kind->entrySize;
}

// Says where a placement file ends too early and which areas it leaves empty.
static void NoteCut(MapFileDamage* damage, const char* where, int area, int firstEmpty, int areas)
{
    char said[128];
    int n = snprintf(said, sizeof said, "cut %s area %d", where, area);
    if (firstEmpty < areas && n > 0 && (size_t)n < sizeof said)
        snprintf(said + n, sizeof said - (size_t)n, ", areas %d to %d empty", firstEmpty, areas - 1);
    NoteDamage(damage, said);
}

// Counts beyond the table keep only its size, and the surplus entries are stepped over so that
// the next area's count is read where it lies.
static void ReadPlacementFile(const PlacementFile* kind)
{
    memset(kind->table, 0, AreaCapacity * PlacementCapacity * kind->entrySize);
    memset(kind->counts, 0, AreaCapacity * sizeof(int));
    char path[32];
    MakeMapFilePath(kind->part, path, sizeof path);
    FILE* file = OpenMapFile(path);
    if (!file) return;
    MapFileDamage damage = {};
    int areas = Clamp(AreaCount, 0, AreaCapacity);
    for (int a = 0; a < areas; a++) {
        int32_t count;
        size_t countBytes = fread(&count, 1, sizeof count, file);
        // A file that ends before the area file's last area, inside a count or exactly between
        // two areas, has lost that area and all after it; they stay empty.
        if (countBytes != sizeof count) {
            NoteCut(&damage, countBytes > 0 ? "inside the count of" : "before the count of", a, a, areas);
            break;
        }
        int kept = ClampNoted(count, 0, PlacementCapacity, &damage, "placement count");
        uint8_t* entries = PlacementEntries(kind, a);
        size_t got = fread(entries, kind->entrySize, (size_t)kept, file);
        // A part-read entry is cleared with those that were not read.
        memset(entries + got * kind->entrySize, 0, ((size_t)kept - got) * kind->entrySize);
        kind->counts[a] = (int)got;
        for (size_t i = 0; i < got; i++) {
            uint8_t* entry = entries + i * kind->entrySize;
            if (entry[kind->typeOffset] > kind->lastType) {
                entry[kind->typeOffset] = 0;
                NoteDamage(&damage, "placement type");
            }
            kind->validate(entry, &AreaTable[a], &damage);
        }
        if (got != (size_t)kept) {
            char what[64];
            snprintf(what, sizeof what, "inside the placements (%d of %d kept) of", (int)got, kept);
            NoteCut(&damage, what, a, a + 1, areas);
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
