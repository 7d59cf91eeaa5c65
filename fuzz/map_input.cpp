#include "fuzz/map_input.h"
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/images.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

enum {
    AreaHeadBytes = 12,
    AreaViewBytes = 4,
    AreaLineBytes = sizeof(AreaRecord) - AreaHeadBytes - ChipGridSize * ChipGridSize,
    GimmickFrames = 60,
};

static uint32_t Le32(const uint8_t* p)
{
    return (uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24;
}

static bool WriteBytes(const char* host, const uint8_t* data, size_t size)
{
    FILE* f = fopen(host, "wb");
    if (!f) return false;
    bool ok = fwrite(data, 1, size, f) == size;
    return fclose(f) == 0 && ok;
}

// How one area is drawn: where the camera stands, in chips and pixels, and what the stage's
// drawing rules are.
struct AreaView {
    uint8_t column, row;   // the camera's cell, 8 more than its chip column and row
    uint8_t flags;         // 1 repeat, 2 chips from the background layer, 4 the line display, the rest a pixel offset
    uint8_t stage;         // chooses a stage's rules: 0 to 6, and 7 for the prologue
};

static int ChipsInUse(int32_t size)
{
    return size < 0 ? 0 : size > ChipGridSize ? ChipGridSize : size;
}

// The bytes of the input still to be read, given out in pieces as long as they last.
struct PartReader {
    const uint8_t* part;
    size_t size, at;
};

static const uint8_t* Take(PartReader* reader, size_t bytes, size_t* got)
{
    *got = reader->size - reader->at < bytes ? reader->size - reader->at : bytes;
    const uint8_t* from = reader->part + reader->at;
    reader->at += *got;
    return from;
}

// The area file that the area part stands for, with its grids put back: each area's chips in use
// repeat the tile of chips given after its view, and the rest of its grid stays zero. Wherever
// the part ends, the file ends at the same place of its record, or after the grid when the part
// ends inside the tile.
static std::vector<uint8_t> ExpandAreaPart(const uint8_t* part, size_t size, std::vector<AreaView>* views)
{
    PartReader reader = {part, size, 0};
    size_t got;
    const uint8_t* count = Take(&reader, 4, &got);
    std::vector<uint8_t> file(count, count + got);
    // Grown once for a whole stage rather than copied at every area.
    file.reserve(4 + AreaCapacity * sizeof(AreaRecord));
    while (reader.at < size) {
        const uint8_t* head = Take(&reader, AreaHeadBytes, &got);
        file.insert(file.end(), head, head + got);
        if (got < (size_t)AreaHeadBytes) break;
        const uint8_t* view = Take(&reader, AreaViewBytes, &got);
        if (got < (size_t)AreaViewBytes) break;
        views->push_back({view[0], view[1], view[2], view[3]});
        const uint8_t* tileSize = Take(&reader, 2, &got);
        if (got < 2) break;
        int tileWidth = tileSize[0], tileHeight = tileSize[1];
        size_t tileBytes = (size_t)tileWidth * tileHeight, given;
        const uint8_t* tile = Take(&reader, tileBytes, &given);
        size_t grid = file.size();
        file.resize(grid + ChipGridSize * ChipGridSize, 0);
        int columns = tileBytes ? ChipsInUse((int32_t)Le32(head + 4)) : 0;
        int rows = tileBytes ? ChipsInUse((int32_t)Le32(head + 8)) : 0;
        for (int r = 0; r < rows; r++)
            for (int c = 0; c < columns; c++) {
                size_t cell = (size_t)(r % tileHeight) * tileWidth + c % tileWidth;
                if (cell < given) file[grid + (size_t)r * ChipGridSize + c] = tile[cell];
            }
        if (given < tileBytes) break;
        const uint8_t* lines = Take(&reader, AreaLineBytes, &got);
        file.insert(file.end(), lines, lines + got);
    }
    return file;
}

static bool TablesInRange()
{
    if (AreaCount < 0 || AreaCount > AreaCapacity) return false;
    const int far = 2 * ChipGridSize * MapChipSize;   // an area's size and the margin around it
    for (int a = 0; a < AreaCapacity; a++) {
        const AreaRecord& area = AreaTable[a];
        if (area.SizeX < 0 || area.SizeX > ChipGridSize || area.SizeY < 0 || area.SizeY > ChipGridSize) return false;
        if (area.lineCount < 0 || area.lineCount > TerrainLineCapacity) return false;
        for (const TerrainLine& l : area.lines)
            if (l.TYPE >= TerrainLineTypeCount || l.X1 < 0 || l.Y1 < 0 || l.X2 < 0 || l.Y2 < 0 || l.X1 > far ||
                l.X2 > far || l.Y1 > far || l.Y2 > far)
                return false;
        if (EnemyPlacementCount[a] < 0 || EnemyPlacementCount[a] > PlacementCapacity) return false;
        if (GimmickPlacementCount[a] < 0 || GimmickPlacementCount[a] > PlacementCapacity) return false;
        for (const PlacementEntry& e : EnemyPlacementTable[a])
            if (e.X < -far || e.X > far || e.Y < -far || e.Y > far || e.appearDistance < 0) return false;
        for (const GimmickPlacementEntry& g : GimmickPlacementTable[a])
            if (g.X < -far || g.X > far || g.Y < -far || g.Y > far) return false;
    }
    return true;
}

// Sweeps the player across each area so every placement comes within reach, then runs the
// area's gimmicks and probes its lines from where the player stands.
static void UseTables()
{
    for (int a = 0; a < AreaCount; a++) {
        AreaNumber = a;
        SetCurrentAreaFigures();
        memset(EnemyRecords, 0, sizeof EnemyRecords);
        for (int step = 0; step <= 16; step++) {
            Player.x = (float)(MapWidth * step / 16);
            CameraY = (float)(MapHeight * step / 16) - 225;
            SpawnPlacedEnemiesNearCamera();
        }
        BuildAreaGimmicks(a);
        for (int frame = 0; frame < GimmickFrames; frame++) {
            Player.x = (float)(frame * 37 % (MapWidth + 1));
            Player.y = (float)(frame * 53 % (MapHeight + 1));
            UpdateGimmicks();
            G_TIME++;
            Vector3 push = {0, 0, 0};
            TestTerrainLines(Player.x, Player.y, Player.x - 4, Player.y - 8, 24, 64, NoLine, 0, &push);
        }
    }
}

// The chip pictures and the layers the chips may be cut from, made once for as long as the kit
// keeps them.
static void MakeChipPictures()
{
    int width, height;
    for (ImageCell& cell : ChipTable)
        if (GetImageSize(cell.handle, &width, &height) != 0) cell = {CreateImage(MapChipSize, MapChipSize, 1), MapChipSize, MapChipSize};
    for (int layer : {5, 10, 13}) {
        ImageCell& cell = BackgroundLayers[layer];
        if (GetImageSize(cell.handle, &width, &height) != 0) cell = {CreateImage(512, 512, 1), 512, 512};
    }
}

// One frame of each area's chips as its view asks, so every chip value read reaches the drawing.
static void DrawAreas(const std::vector<AreaView>& views)
{
    static const int stages[8] = {0, 1, 2, 3, 4, 5, 6, 9};
    MakeChipPictures();
    int stageRead = StageNumber;
    for (int a = 0; a < AreaCount && a < (int)views.size(); a++) {
        const AreaView& v = views[a];
        AreaNumber = a;
        SetCurrentAreaFigures();
        StageNumber = stages[v.stage % 8];
        DebugDisplay = v.flags >> 2 & 1;
        int offset = v.flags >> 3;
        int camX = (v.column - 8) * MapChipSize + offset, camY = (v.row - 8) * MapChipSize + offset;
        CameraX = (float)camX;
        CameraY = (float)camY;
        DrawMapChips(camX, camY, v.flags & 1, v.flags >> 1 & 1);
    }
    StageNumber = stageRead;
    DebugDisplay = 0;
}

int RunMapFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    size_t areaSize = Le32(data), enemySize = Le32(data + 4);
    const uint8_t* rest = data + 8;
    size_t left = size - 8;
    areaSize = areaSize < left ? areaSize : left;
    enemySize = enemySize < left - areaSize ? enemySize : left - areaSize;
    std::vector<AreaView> views;
    std::vector<uint8_t> areas = ExpandAreaPart(rest, areaSize, &views);
    mkdir("MapData", 0755);
    StageNumber = 1;
    if (!WriteBytes("MapData/01.qzm", areas.data(), areas.size()) ||
        !WriteBytes("MapData/01a.qzm", rest + areaSize, enemySize) ||
        !WriteBytes("MapData/01b.qzm", rest + areaSize + enemySize, left - areaSize - enemySize))
        return 0;
    AreaNumber = 0;
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
    if (!TablesInRange()) return -1;
    memset(&Player, 0, sizeof Player);
    memset(&SpecialState, 0, sizeof SpecialState);
    BuildTrigTables();
    DrawAreas(views);
    UseTables();
    AreaNumber = 0;
    return 0;
}
