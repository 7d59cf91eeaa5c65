// What the map editor checks before it writes: the readers' own rules (counts, sizes, line types,
// ends, placement types), so a saved stage reads back without a repair, and the editor's rules
// for what the game plays on (areas, coordinates inside the area, links between ground lines).
#include <cstdarg>
#include <cstdio>
#include <initializer_list>
#include "stage/map_editor.h"
#include "stage/stage.h"

namespace {

// The gimmicks whose trait names the terrain line they drive as their plank, island, platform
// or block: seesaw, floating island, pendulum, lift and falling block.
const uint8_t LineOwningGimmicks[] = {9, 10, 11, 12, 15};
const int EnemyTypeLimit = 26;
const int GimmickTypeLimit = 19;

bool OwnsLines(uint8_t type)
{
    for (uint8_t owner : LineOwningGimmicks)
        if (owner == type) return true;
    return false;
}

bool Fail(char* reason, int size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(reason, (size_t)size, format, arguments);
    va_end(arguments);
    return false;
}

bool GroundLine(uint8_t type)
{
    switch (type) {
    case LineRight: case LineTop: case LineLeft: case LineUp: case LineDown: case LineFloat: case LineBridge:
        return true;
    default:
        return false;
    }
}

bool OwnedInArea(int area, int line)
{
    int count = GimmickPlacementCount[area];
    for (int i = 0; i < count && i < PlacementCapacity; i++) {
        const GimmickPlacementEntry& g = GimmickPlacementTable[area][i];
        if (OwnsLines(g.TYPE) && g.trait == line) return true;
    }
    return false;
}

}  // namespace

bool LinksNameLines(int area, int line)
{
    if (area < 0 || area >= AreaCapacity || line < 0 || line >= TerrainLineCapacity) return false;
    return GroundLine(AreaTable[area].lines[line].TYPE) && !OwnedInArea(area, line);
}

namespace {

bool CheckLines(int a, char* reason, int size)
{
    const AreaRecord& area = AreaTable[a];
    if (area.lineCount < 0 || area.lineCount > TerrainLineCapacity)
        return Fail(reason, size, "シーン%d の地形ライン数 %d", a, area.lineCount);
    // Lines may reach past the area as far as the reader keeps them: the floors of an exit walk
    // run on past the right edge, so the walk leaves the area on foot.
    int width = area.SizeX * MapChipSize + MapPositionMargin, height = area.SizeY * MapChipSize + MapPositionMargin;
    // The file holds all 128 slots and the reader checks every one: a slot past the count that a
    // gimmick moved in test play (a plank swung below 0) would come back repaired.
    for (int i = 0; i < TerrainLineCapacity; i++) {
        const TerrainLine& line = area.lines[i];
        if (line.TYPE >= TerrainLineTypeCount) return Fail(reason, size, "シーン%d の地形ライン%d の種類", a, i);
        if (line.X1 < 0 || line.Y1 < 0 || line.X2 < 0 || line.Y2 < 0)
            return Fail(reason, size, "シーン%d の地形ライン%d の座標", a, i);
        if (i >= area.lineCount) continue;
        if (line.X1 > width || line.X2 > width || line.Y1 > height || line.Y2 > height)
            return Fail(reason, size, "シーン%d の地形ライン%d の座標", a, i);
        if (!LinksNameLines(a, i)) continue;
        for (int link : {(int)line.prevLine, (int)line.nextLine})
            if (link != EditorNoLink && link >= area.lineCount)
                return Fail(reason, size, "シーン%d の地形ライン%d のつながり", a, i);
    }
    return true;
}

template <typename Entry>
bool CheckEntries(int a, const Entry* entries, int count, int typeLimit, const char* what, char* reason, int size)
{
    if (count < 0 || count > PlacementCapacity) return Fail(reason, size, what, a, count);
    const AreaRecord& area = AreaTable[a];
    for (int i = 0; i < count; i++) {
        const Entry& e = entries[i];
        if (e.TYPE > typeLimit || e.X < 0 || e.Y < 0 || e.X > area.SizeX * MapChipSize ||
            e.Y > area.SizeY * MapChipSize)
            return Fail(reason, size, what, a, i);
    }
    return true;
}

}  // namespace


bool CheckMapTables(char* reason, int size)
{
    if (AreaCount < 1 || AreaCount > AreaCapacity) return Fail(reason, size, "シーン数 %d", AreaCount);
    for (int a = 0; a < AreaCount; a++) {
        const AreaRecord& area = AreaTable[a];
        if (area.SizeX < 0 || area.SizeX > ChipGridSize || area.SizeY < 0 || area.SizeY > ChipGridSize)
            return Fail(reason, size, "シーン%d の大きさ (%d)", a, area.SizeX);
        if (!CheckLines(a, reason, size)) return false;
        if (!CheckEntries(a, EnemyPlacementTable[a], EnemyPlacementCount[a], EnemyTypeLimit,
                          "シーン%d のエネミー情報 %d", reason, size))
            return false;
        if (!CheckEntries(a, GimmickPlacementTable[a], GimmickPlacementCount[a], GimmickTypeLimit,
                          "シーン%d のギミック情報 %d", reason, size))
            return false;
    }
    return true;
}
