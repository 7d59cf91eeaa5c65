#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "core/core.h"
#include "stage/stage.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_maps.h"

// Every sample area is one screen and a bit wide: a low floor, a slope up to a higher floor,
// a thin platform above the low floor, walls at both ends. It is deep, with a last floor at its
// bottom, because the game puts some stage starts far below the sample surface (a stage 4 start
// stands at 3050): a player placed inside the ground falls to that floor instead of out of the map.
// Areas past the first are wider where the stage events need their rooms (sample_events.cpp).
constexpr int SampleRows = 100;
constexpr int DeepFloorY = (SampleRows - 2) * MapChipSize;
constexpr int LowFloorY = SampleLowFloorY, HighFloorY = SampleHighFloorY, PlatformY = 256;
constexpr int SlopeLeft = 800, SlopeRight = 1024;
constexpr uint8_t NoNeighbour = SampleNoNeighbour;

// Enemy types of each stage's roster that stand on the ground, for the sample placements.
static const uint8_t SampleEnemyTypes[10][2] = {
    {1, 8}, {1, 2}, {1, 3}, {1, 2}, {3, 4}, {20, 20}, {0, 0}, {0, 0}, {0, 0}, {0, 0},
};

int AddSampleLine(AreaRecord* area, int type, int x1, int y1, int x2, int y2, uint8_t prevLine, uint8_t nextLine)
{
    int index = area->lineCount++;
    TerrainLine& line = area->lines[index];
    line.TYPE = (uint8_t)type;
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.angle = AngleToPoint(x1, y1, x2, y2);   // as the map editor stores it
    line.prevLine = prevLine;
    line.nextLine = nextLine;
    return index;
}

// Ground chips from a surface row down: the sheet's first row is the surface, the second the fill.
static void FillGround(AreaRecord* area, int column, int surfaceY)
{
    for (int row = surfaceY / MapChipSize; row < SampleRows; row++)
        area->chips[row][column] = (uint8_t)(1 + (row == surfaceY / MapChipSize ? column % 16 : 16 + column % 16));
}

static void BuildSampleArea(int stage, int a)
{
    AreaRecord* area = &AreaTable[a];
    int columns = SampleAreaColumns(stage, a);
    int width = columns * MapChipSize;
    area->SizeX = columns;
    area->SizeY = SampleRows;
    for (int column = 0; column < columns; column++) {
        int x = column * MapChipSize;
        int surfaceY = x < SlopeLeft ? LowFloorY : x < SlopeRight ? (LowFloorY + HighFloorY) / 2 : HighFloorY;
        FillGround(area, column, surfaceY);
    }
    for (int column = 10; column < 16; column++) area->chips[PlatformY / MapChipSize][column] = 1 + 32 + column % 16;
    // The tall chip of the stages that have them: a 2 x 5 object standing on the low floor.
    if (stage == 0 || stage == 2 || stage == 4) area->chips[LowFloorY / MapChipSize - 5][4] = 1 + 142;

    AddSampleLine(area, LineRight, 0, 0, 0, LowFloorY, NoNeighbour, NoNeighbour);
    AddSampleLine(area, LineTop, 0, LowFloorY, SlopeLeft, LowFloorY, NoNeighbour, 2);
    AddSampleLine(area, LineUp, SlopeLeft, LowFloorY, SlopeRight, HighFloorY, 1, 3);
    int highFloor = AddSampleLine(area, LineTop, SlopeRight, HighFloorY, width, HighFloorY, 2, NoNeighbour);
    int rightWall = AddSampleLine(area, LineLeft, width, 0, width, HighFloorY, NoNeighbour, NoNeighbour);
    AddSampleLine(area, LineBridge, 320, PlatformY, 512, PlatformY, NoNeighbour, NoNeighbour);
    int deepFloor = AddSampleLine(area, LineTop, 0, DeepFloorY, width, DeepFloorY, NoNeighbour, NoNeighbour);
    ShapeSampleEventArea(stage, a, area, highFloor, rightWall, deepFloor);

    const uint8_t* types = SampleEnemyTypes[stage];
    for (int i = 0; i < 2 && types[i]; i++) {
        PlacementEntry& e = EnemyPlacementTable[a][EnemyPlacementCount[a]++];
        e.TYPE = types[i];
        e.X = 600 + 800 * i;
        e.Y = (i ? HighFloorY : LowFloorY) - 64;
        e.appearDistance = 600;
        e.facing = 1;
    }
    PlaceSampleGimmicks(stage, a);
    PlaceSampleEvents(stage, a, area);
}

static std::vector<uint8_t> MapFileBytes(int part)
{
    char* data = nullptr;
    size_t size = 0;
    FILE* memory = open_memstream(&data, &size);
    std::vector<uint8_t> bytes;
    if (!memory) return bytes;
    bool ok = WriteMapFileStream(part, memory);
    fclose(memory);
    if (ok) bytes.assign((uint8_t*)data, (uint8_t*)data + size);
    free(data);
    return bytes;
}

void AddMapSampleFiles(SampleDataSet& set)
{
    const int stages[] = {0, 1, 2, 3, 4, 5, 6, 9};
    for (int stage : stages) {
        memset(AreaTable, 0, sizeof AreaTable);
        memset(EnemyPlacementTable, 0, sizeof EnemyPlacementTable);
        memset(EnemyPlacementCount, 0, sizeof EnemyPlacementCount);
        memset(GimmickPlacementTable, 0, sizeof GimmickPlacementTable);
        memset(GimmickPlacementCount, 0, sizeof GimmickPlacementCount);
        StageNumber = stage;
        // Every area a stage can be in, so that any start or warp finds ground.
        AreaCount = stage == 9 ? 1 : AreaCapacity;
        for (int a = 0; a < AreaCount; a++) BuildSampleArea(stage, a);
        for (int part = 0; part < MapFilePartCount; part++) {
            char path[32];
            MakeMapFilePath(part, path, sizeof path);
            set.Add(path, MapFileBytes(part));
        }
    }
}
