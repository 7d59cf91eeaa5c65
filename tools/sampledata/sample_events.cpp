// The stage events in the sample maps: an event line for each of the 92, in a stage and area
// whose rooms the event's positions fit, with the enemy placements it names by index. Areas past
// the first are as wide as an area can be, so the rooms far to the right exist; in an area with an
// exit walk the floors run on past the right edge, so the walk leaves the map on foot; an area
// with a fall warp has a walled hole through every floor.
#include <algorithm>
#include "enemies/enemies.h"
#include "stage/stage.h"
#include "tools/sampledata/sample_maps.h"

namespace {

enum Kind : uint8_t {
    Line,       // a line the player crosses, at x
    ExitWalk,   // the line stands near the area's right edge
    FallWarp,   // the line lies across the hole, deep down
};

struct SampleEvent {
    uint8_t event, stage, area;
    Kind kind;
    int16_t x;
};

// The exits make each stage's route from its first area to its boss area: stage 0 0-1-2-4,
// stage 1 0-4, stage 2 0-1-2-4-3-6 and stage 4 0-4-6 (both through their lakes), stage 3
// 0-1-2-3-4-6 (falls, the ride, exits), stage 5 0-6 (stages 1 to 4 open in their talk room, area 5,
// whose talk warps into area 0). The other exits stand off the route, where their walks warp all
// the same. Event 48's room keeps sending waves and never lets the view go: it stands in the
// saucers' area, past them, off the route. Stage 3 leaves area 2 by the lift's ride (59), which warps into area 3 when it ends: exit
// 55 stands in the fairies' area, as area 2's lift puts the bottom of the map just below it and a
// walk off the edge there falls out of the map. The lift starts the ride when the player stands on
// it, so the ride's own line stands in the fairies' area too: crossed in area 2 during the ride,
// it would start the ride's clock again. Event 39's room is beaten on stage 2's route, sunk
// below the common ground; event 43's room keeps sending waves and never lets the view go, so it
// stands off the route, in the talk room.
const SampleEvent SampleEvents[] = {
    // Stage 0: the opening rooms, the first waves, the exit to the boss.
    {1, 0, 0, ExitWalk, 0},  {5, 0, 0, Line, 300},   {6, 0, 0, Line, 500},   {7, 0, 0, Line, 700},
    {2, 0, 1, Line, 1100},   {3, 0, 1, Line, 3700},  {10, 0, 1, Line, 2500},  {4, 0, 1, ExitWalk, 0},
    {8, 0, 2, Line, 3800},   {11, 0, 2, Line, 600},  {12, 0, 2, Line, 800},  {9, 0, 2, ExitWalk, 0},
    // Stage 1 (area 1 stays the plain walking area).
    {15, 1, 0, Line, 400},   {16, 1, 0, Line, 600},  {17, 1, 0, Line, 800},  {18, 1, 0, Line, 1000},
    {23, 1, 0, ExitWalk, 0}, {19, 1, 2, Line, 400},  {20, 1, 2, Line, 500},  {24, 1, 2, Line, 1700},
    {26, 1, 2, Line, 2600},  {27, 1, 2, Line, 3000}, {25, 1, 2, Line, 5800}, {28, 1, 2, Line, 7000},
    {14, 1, 2, ExitWalk, 0}, {13, 1, 3, Line, 3700}, {21, 1, 3, Line, 4300}, {22, 1, 3, ExitWalk, 0},
    // Stage 2: the water stage.
    {36, 2, 0, Line, 700},   {38, 2, 0, Line, 400},  {30, 2, 0, ExitWalk, 0}, {37, 2, 1, Line, 2400},
    {39, 2, 1, Line, 4240},  {42, 2, 1, Line, 600},  {31, 2, 1, ExitWalk, 0}, {41, 2, 2, Line, 300},
    {40, 2, 2, Line, 1500},  {33, 2, 2, ExitWalk, 0}, {43, 2, 5, Line, 5200}, {44, 2, 3, Line, 2500},
    {45, 2, 3, Line, 300},   {46, 2, 3, Line, 3000}, {35, 2, 3, ExitWalk, 0}, {48, 2, 7, Line, 5000},
    {47, 2, 4, Line, 3500},  {49, 2, 4, Line, 200},  {32, 2, 4, ExitWalk, 0}, {50, 2, 5, Line, 1400},
    {51, 2, 5, Line, 600},   {34, 2, 5, ExitWalk, 0},
    // Stage 3: the falls, the elevator ride and the boss's scene.
    {52, 3, 0, FallWarp, 0}, {61, 3, 0, Line, 1000}, {53, 3, 1, FallWarp, 0}, {54, 3, 1, Line, 800},
    {56, 3, 1, Line, 2200},  {59, 3, 7, Line, 5000}, {55, 3, 7, ExitWalk, 0}, {57, 3, 3, ExitWalk, 0},
    {58, 3, 4, ExitWalk, 0},
    // The boss of stage 3 starts event 29 itself; its line stands far out in the fairies' area.
    {29, 3, 7, Line, 7000},
    // Stage 4: the lifts' rooms.
    {60, 4, 0, Line, 300},   {62, 4, 0, Line, 1400}, {63, 4, 0, Line, 1600}, {76, 4, 0, ExitWalk, 0},
    {77, 4, 1, Line, 2700},  {64, 4, 1, Line, 600},  {65, 4, 1, Line, 800},  {75, 4, 1, ExitWalk, 0},
    {78, 4, 2, Line, 6950},  {81, 4, 2, Line, 6400}, {82, 4, 2, Line, 900},  {83, 4, 2, Line, 1200},
    {66, 4, 2, Line, 600},   {67, 4, 2, Line, 700},  {79, 4, 3, Line, 1200}, {84, 4, 3, Line, 1000},
    {68, 4, 3, Line, 1400},  {69, 4, 3, Line, 1600}, {74, 4, 3, ExitWalk, 0}, {70, 4, 4, Line, 400},
    {71, 4, 4, Line, 600},   {72, 4, 4, Line, 800},  {73, 4, 4, Line, 1000}, {80, 4, 4, ExitWalk, 0},
    // Stage 5 and 6.
    {86, 5, 0, Line, 400},   {87, 5, 0, Line, 600},  {88, 5, 0, Line, 800},  {89, 5, 0, Line, 1000},
    {90, 5, 0, Line, 1200},  {91, 5, 0, ExitWalk, 0}, {92, 6, 6, Line, 400},
    // The boss of stage 5 starts event 85 itself; its line stands in an area off the route.
    {85, 5, 7, Line, 600},
};

// The placements the events take by index, with the type they spawn them as, per event.
struct NamedPlacement {
    uint8_t event, index, type;
};

const NamedPlacement NamedPlacements[] = {
    {39, 17, EnemyTypeYellowFuzzball}, {39, 18, EnemyTypeYellowFuzzball}, {39, 19, EnemyTypeYellowFuzzball},
    {39, 20, EnemyTypeYellowFuzzball}, {41, 0, EnemyTypeBreakableRock},   {41, 1, EnemyTypeBreakableRock},
    {41, 2, EnemyTypeBreakableRock},   {41, 3, EnemyTypeBreakableRock},   {41, 4, EnemyTypeBreakableRock},
    {41, 7, EnemyTypeYellowFuzzball},  {43, 26, EnemyTypeYellowFuzzball}, {43, 27, EnemyTypeYellowFuzzball},
    {43, 28, EnemyTypeYellowFuzzball}, {43, 29, EnemyTypeYellowFuzzball}, {45, 2, EnemyTypeGreenFuzzball},
    {45, 3, EnemyTypeGreenFuzzball},   {45, 4, EnemyTypeGreenFuzzball},   {49, 0, EnemyTypeYellowFuzzball},
    {49, 1, EnemyTypePlainFairy},      {49, 2, EnemyTypeGreenFairy},      {49, 3, EnemyTypePlainFairy},
    {50, 14, EnemyTypeYellowFuzzball}, {50, 15, EnemyTypeYellowFuzzball}, {50, 16, EnemyTypeYellowFuzzball},
    {36, 16, EnemyTypeGreenFuzzball},  {60, 1, EnemyTypeVeteranFairyTwo}, {77, 7, EnemyTypeGreenFuzzball},
    {77, 24, EnemyTypeGreenFuzzball},  {77, 30, EnemyTypeGreenFuzzball},  {78, 4, EnemyTypeYellowFuzzball},
    {78, 5, EnemyTypeYellowFuzzball},  {78, 6, EnemyTypeYellowFuzzball},  {78, 8, EnemyTypeGreenFuzzball},
    {78, 17, EnemyTypeGreenFuzzball},  {78, 12, EnemyTypeWhiteFairy},     {78, 43, EnemyTypeRedGhost},
    {78, 45, EnemyTypeRedGhost},       {79, 0, EnemyTypeVeteranFairyOne}, {79, 1, EnemyTypeVeteranFairyTwo},
    {81, 0, EnemyTypeBlueFuzzball},    {81, 1, EnemyTypeBlueFuzzball},    {81, 7, EnemyTypeRedGhost},
    {81, 8, EnemyTypeRedGhost},        {81, 12, EnemyTypeRedGhost},       {81, 13, EnemyTypeBlueFairy},
    {82, 16, EnemyTypeYellowFuzzball},
};

// Where the player stands before a placement's room: the event's line. The lines of an area keep
// out of the rooms and walks of its other events, so that no scripted walk or locked view runs
// into another event's line.
const SampleEvent* FindEvent(int event)
{
    for (const SampleEvent& e : SampleEvents)
        if (e.event == event) return &e;
    return nullptr;
}

bool AreaHas(int stage, int area, Kind kind)
{
    for (const SampleEvent& e : SampleEvents)
        if (e.stage == stage && e.area == area && e.kind == kind) return true;
    return false;
}

constexpr int HoleLeft = 1300, HoleRight = 1430;   // on the high floor, out of the first screen
constexpr int EventLineHeight = 160;
// A fall warp blocks the input and waits for the player to fall 100 px past the map's bottom,
// which starts the fade, and warps 210 frames after it began whether or not that came. So the
// player meets its line only once it is falling down the hole, which walls keep it in, and this
// near the bottom: at the fall's top speed of 7.5 px a frame it leaves the map well within the
// event's first 180 frames.
constexpr int FallWarpLineAboveBottom = 576;
constexpr int DeepFloorShortOfHole = 4;
// How far the floors of an exit walk's area run on past its right edge: past the 100 px at which
// the walk fades out, with room for the walker's half width.
constexpr int ExitRunOut = 160;

// A room whose event sends its fairies in below the common ground: from its left edge to the
// area's end the high floor drops to a floor below them, and the event line stands down to it.
struct SunkenRoom {
    uint8_t stage, area;
    int left, floorY;
};

const SunkenRoom SunkenRooms[] = {
    {2, 1, 4160, 768},   // event 39: blue fairies at 512 in the air, a green one walking from 730
    {2, 5, 5280, 896},   // event 43: blue fairies at 848 and 816
};

const SunkenRoom* FindSunkenRoom(int stage, int area)
{
    for (const SunkenRoom& room : SunkenRooms)
        if (room.stage == stage && room.area == area) return &room;
    return nullptr;
}

int CommonFloorAt(int x)
{
    return x < 800 ? SampleLowFloorY : x < 1024 ? (SampleLowFloorY + SampleHighFloorY) / 2 : SampleHighFloorY;
}

int FloorAt(int stage, int area, int x)
{
    const SunkenRoom* room = FindSunkenRoom(stage, area);
    return room && x >= room->left ? room->floorY : CommonFloorAt(x);
}

// The high floor ends at the room's edge, a wall drops to the room's floor and that runs on to the
// area's end; the right wall stands down to it.
void SinkRoom(const SunkenRoom& room, AreaRecord* record, int highFloorLine, int rightWallLine)
{
    int width = record->SizeX * MapChipSize;
    record->lines[highFloorLine].X2 = room.left;
    record->lines[rightWallLine].Y2 = room.floorY;
    AddSampleLine(record, LineRight, room.left, SampleHighFloorY, room.left, room.floorY, SampleNoNeighbour,
                  SampleNoNeighbour);
    AddSampleLine(record, LineTop, room.left, room.floorY, width, room.floorY, SampleNoNeighbour, SampleNoNeighbour);
    for (int column = room.left / MapChipSize; column < record->SizeX; column++) {
        for (int row = SampleHighFloorY / MapChipSize; row < room.floorY / MapChipSize; row++) record->chips[row][column] = 0;
        FillSampleGround(record, column, room.floorY);
    }
}

}   // namespace

int SampleAreaColumns(int stage, int area)
{
    // The first area of every stage and the plain walking area of stage 1 keep one screen and a bit;
    // event 48's room ends 800 px past x 5100, and so does stage 2's lake, which held it before.
    if (area == 0 || (stage == 1 && area == 1) || stage == 9) return 60;
    if (stage == 2 && (area == 4 || area == 7)) return 185;
    return ChipGridSize;
}

void ShapeSampleEventArea(int stage, int area, AreaRecord* record, int highFloorLine, int rightWallLine, int deepFloorLine)
{
    int width = record->SizeX * MapChipSize;
    if (const SunkenRoom* room = FindSunkenRoom(stage, area)) SinkRoom(*room, record, highFloorLine, rightWallLine);
    // An exit walk fades out once the player has walked 100 px past the area's right edge, and
    // walks only a player on the ground: the floors that reach the edge run on past it (as the
    // floors of an area narrowed after they were drawn do), and the right wall stands at their end,
    // out of view, so neither a walk on the surface nor one on the last floor drops off first.
    // Areas that hold water or magma are no different: the walk stays on the surface above the
    // liquid all the way to the fade, where a wall at the edge would hold the player there, input
    // blocked, until the warp cut in without it. The wall keeps its slot, so no index moves.
    if (AreaHas(stage, area, ExitWalk)) {
        for (int k = 0; k < record->lineCount; k++) {
            TerrainLine& line = record->lines[k];
            if (line.TYPE == LineTop && line.X2 == width) line.X2 = width + ExitRunOut;
        }
        TerrainLine& wall = record->lines[rightWallLine];
        wall.X1 = wall.X2 = width + ExitRunOut;
        wall.Y1 = 0;
        if (deepFloorLine >= 0) wall.Y2 = std::max(wall.Y2, record->lines[deepFloorLine].Y1);
    }
    // A pit area has no deep floor to cut; no fall warp is placed there.
    if (AreaHas(stage, area, FallWarp) && deepFloorLine >= 0) {
        int deepY = record->lines[deepFloorLine].Y1;
        // The deep floor stops short of the hole's walls: a body held against a wall would
        // otherwise stand on the floor's end with its edge.
        int bottom = record->SizeY * MapChipSize;
        record->lines[highFloorLine].X2 = HoleLeft;
        record->lines[deepFloorLine].X2 = HoleLeft - DeepFloorShortOfHole;
        AddSampleLine(record, LineTop, HoleRight, SampleHighFloorY, width, SampleHighFloorY, SampleNoNeighbour,
                      SampleNoNeighbour);
        AddSampleLine(record, LineTop, HoleRight + DeepFloorShortOfHole, deepY, width, deepY, SampleNoNeighbour,
                      SampleNoNeighbour);
        AddSampleLine(record, LineRight, HoleLeft, SampleHighFloorY, HoleLeft, bottom, SampleNoNeighbour, SampleNoNeighbour);
        AddSampleLine(record, LineLeft, HoleRight, SampleHighFloorY, HoleRight, bottom, SampleNoNeighbour, SampleNoNeighbour);
        for (int column = HoleLeft / MapChipSize; column < HoleRight / MapChipSize; column++)
            for (int row = 0; row < record->SizeY && row < ChipGridSize; row++) record->chips[row][column] = 0;
    }
}

void PlaceSampleEvents(int stage, int area, AreaRecord* record)
{
    int width = record->SizeX * MapChipSize;
    for (const SampleEvent& e : SampleEvents) {
        if (e.stage != stage || e.area != area) continue;
        if (e.kind == FallWarp) {
            int y = record->SizeY * MapChipSize - FallWarpLineAboveBottom;
            AddSampleLine(record, LineEvent, HoleLeft, y, HoleRight, y, e.event, SampleNoNeighbour);
            continue;
        }
        int x = e.kind == ExitWalk ? width - 240 : e.x;
        int floor = FloorAt(stage, area, x);
        // A line in a sunken room reaches up to the common ground too, for a player who drops in over it.
        int top = std::min(floor, CommonFloorAt(x)) - EventLineHeight;
        // Many exit walks put the player below the sample surface, who then walks on the area's
        // last floor (two rows above its bottom): the exit stands down to it.
        int bottom = e.kind == ExitWalk ? (record->SizeY - 2) * MapChipSize : floor;
        AddSampleLine(record, LineEvent, x, top, x, bottom, e.event, SampleNoNeighbour);
    }
    for (const NamedPlacement& p : NamedPlacements) {
        const SampleEvent* e = FindEvent(p.event);
        if (!e || e->stage != stage || e->area != area) continue;
        PlacementEntry& entry = EnemyPlacementTable[area][p.index];
        entry = {};
        entry.TYPE = p.type;
        entry.X = e->x + 64 * (p.index % 10);
        entry.Y = FloorAt(stage, area, entry.X) - 96;
        entry.facing = 1;   // appearDistance 0: only the event sends it
        if (EnemyPlacementCount[area] <= p.index) EnemyPlacementCount[area] = p.index + 1;
    }
}
