#include "fuzz/map_input.h"
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

enum { AreaHeadBytes = 12, ChipGridBytes = ChipGridSize * ChipGridSize, GimmickFrames = 60 };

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

// The area part with a zero chip grid put back into every area record it reaches.
static std::vector<uint8_t> ExpandAreaPart(const uint8_t* part, size_t size)
{
    const size_t compact = sizeof(AreaRecord) - ChipGridBytes;
    std::vector<uint8_t> file(part, part + (size < 4 ? size : 4));
    for (size_t at = 4; at < size; at += compact) {
        size_t take = size - at < compact ? size - at : compact;
        size_t head = take < (size_t)AreaHeadBytes ? take : (size_t)AreaHeadBytes;
        file.insert(file.end(), part + at, part + at + head);
        if (take > (size_t)AreaHeadBytes) {
            file.resize(file.size() + ChipGridBytes, 0);
            file.insert(file.end(), part + at + AreaHeadBytes, part + at + take);
        }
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

int RunMapFuzzInput(const uint8_t* data, size_t size)
{
    if (size < 8) return 0;
    size_t areaSize = Le32(data), enemySize = Le32(data + 4);
    const uint8_t* rest = data + 8;
    size_t left = size - 8;
    areaSize = areaSize < left ? areaSize : left;
    enemySize = enemySize < left - areaSize ? enemySize : left - areaSize;
    std::vector<uint8_t> areas = ExpandAreaPart(rest, areaSize);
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
    UseTables();
    AreaNumber = 0;
    return 0;
}
