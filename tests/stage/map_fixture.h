// Small stage maps built in the tables, as the map editor would leave them, for the map tests.
#pragma once
#include <cstdio>
#include <cstring>
#include <vector>
#include "stage/stage.h"
#include "support/file_bytes.h"

inline void ClearMapTables()
{
    memset(AreaTable, 0, sizeof AreaTable);
    memset(EnemyPlacementTable, 0, sizeof EnemyPlacementTable);
    memset(EnemyPlacementCount, 0, sizeof EnemyPlacementCount);
    memset(GimmickPlacementTable, 0, sizeof GimmickPlacementTable);
    memset(GimmickPlacementCount, 0, sizeof GimmickPlacementCount);
    AreaCount = 1;
    AreaNumber = 0;
    StageNumber = 0;
}

// Appends a line to an area; returns its index.
inline int AddLine(int area, int type, int x1, int y1, int x2, int y2, int prevLine = 0, int nextLine = 0)
{
    AreaRecord& a = AreaTable[area];
    int index = a.lineCount++;
    TerrainLine& line = a.lines[index];
    line.TYPE = (uint8_t)type;
    line.X1 = x1;
    line.Y1 = y1;
    line.X2 = x2;
    line.Y2 = y2;
    line.prevLine = (uint8_t)prevLine;
    line.nextLine = (uint8_t)nextLine;
    return index;
}

// A stage whose every area differs in size, chips, lines and placements, with the pad bytes set
// as a hand-edited file might hold them, so a byte-for-byte comparison sees every field.
inline void BuildVariedStage(int areas)
{
    ClearMapTables();
    AreaCount = areas;
    for (int a = 0; a < areas; a++) {
        AreaRecord& area = AreaTable[a];
        area.pad1[1] = (uint8_t)(0x40 + a);
        area.SizeX = 30 + 7 * a;
        area.SizeY = 15 + 3 * a;
        for (int r = 0; r < area.SizeY; r++)
            for (int c = 0; c < area.SizeX; c++) area.chips[r][c] = (uint8_t)((r * 31 + c * 7 + a) % 256);
        int floor = AddLine(a, LineTop, 0, 448, 640, 448, 255, 1);
        AddLine(a, LineUp, 640, 448, 800, 384, floor, 2);
        AddLine(a, LineLeft, 960, 0, 960, 480);
        AddLine(a, LineEvent, 500, 300, 500, 448, 7 + a);
        area.lines[1].angle = 77;
        area.lines[2].group = 100;
        area.lines[3].pad27 = 0x5a;
        EnemyPlacementCount[a] = (a * 9) % 65;
        for (int i = 0; i < EnemyPlacementCount[a]; i++) {
            PlacementEntry& e = EnemyPlacementTable[a][i];
            e = {0, (uint8_t)(1 + (i % 26)), (uint8_t)i, 0, 32 * i, 64 + a, 600, 1, {0, 0, 0}};
            e.pad17[2] = (uint8_t)i;
        }
        GimmickPlacementCount[a] = (a * 5 + 1) % 65;
        for (int i = 0; i < GimmickPlacementCount[a]; i++)
            GimmickPlacementTable[a][i] = {(uint8_t)(1 + i % 19), (uint8_t)a, {0, 0}, 64 * i, 96, 1, {0, 0, 0}};
    }
}
