#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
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
constexpr int LowFloorY = SampleLowFloorY, HighFloorY = SampleHighFloorY, PlatformY = SamplePlatformY;
constexpr int SlopeLeft = 800, SlopeRight = 1024;
constexpr uint8_t NoNeighbour = SampleNoNeighbour;

// Some areas differ from the common ground. Stage 0 opens with the player lying at feet 544,
// stage 2's first exit walk sets the player down at feet 480 at the left end of its area 1, on
// the way to that area's locked room, and stage 4's walk into its lake (76) at feet 544: these
// areas have a hollow 544 deep at their left end, which
// a jump climbs out of (elsewhere a player set down inside the ground walks on the area's last
// floor, far below the rooms). Stage 1, area 2 and stage 6, area 1 have a
// pit in the low floor and no depth below it: a fall through the pit leaves the map at once, a
// defeat on stage 1 and a bounce back up on the final stage. Stage 3's area 3 starts lower, its
// low floor at feet 1024: the lift's ride sets the player down there at (64, 992) and brings magma
// whose surface (1216) drowns a player sunk 90 px into it, and a retry starts the player at
// (128, 820), to fall onto that floor; on the common ground both would fall into the magma. A long
// slope climbs back to the common high floor.
enum SampleGround { PlainGround, LeftHollow, LowFloorPit, BossArena, LoweredGround };
constexpr int LoweredLowFloorY = 1024, LoweredSlopeRight = 4000;
constexpr int HollowRight = 320, HollowFloorY = 544;
constexpr int PitLeft = 576, PitRight = 704, PitAreaRows = 15;

// The boss areas are flat arenas walled at both ends (all but one, below), wide enough for every
// place a boss stands (x up to 1220) and for the cameras that centre on the arena. The bosses
// stand at y 448 on stages 0 to 3 and at 512 from stage 4 on, and the exit walks into the arenas
// put the player's feet there: the floor lies one chip lower, so both drop onto it. Stage 1's boss leaps to 144 px
// from a wall and dashes 1,410 px from there with the terrain off, after a step back toward that
// wall: its arena is wide enough for the run to stop outside the 120-px battle margin of the far wall.
constexpr int ArenaColumns = SampleArenaColumns;
constexpr int StageOneArenaColumns = 53;
constexpr int ArenaFloorY = 480, LowArenaFloorY = 544;
constexpr int FinalStage = 6, FinalArena = 6;   // both forms of the last boss stand in area 6
// The final form flies: its glides aim at the arena's middle height and its storm at y 200, so its
// arena is only as deep as a screen and its floor.
constexpr int FinalArenaRows = 20;
// The stage-4 boss's chain enters from the map's bottom edge: its arena ends three chips below the
// floor, so the chain rises into view as it starts (its sink goes on below the map, where a boss
// in battle is never lost).
constexpr int StageFourArenaRows = 20;
// The stage-0 boss widens its arena for its last rows: the floor runs on past any map and the
// boss flies ahead of the player far to the right. A wall at the arena's end would stop both
// there, so this arena has none; before the widening the map's own edge holds the fight in.
constexpr int WidenedArenaStage = 0;

// The sample enemy placements. Area -1 stands for every area of the stage. Fuzzballs float above
// the floors; a rock's picture stands 64 px below its placement's corner plus 32, so a rock at
// y 256 stands on the high floor. The brawlers drop from their chip's centre to the floor below.
// Area 7 of stage 1 holds one of each type without a module that a map can place (the map reader
// refuses types past 26, so the wen is left out).
constexpr int EveryArea = -1;
constexpr int FairyArea = 6, FairyAreaStage3 = 7;
constexpr int GhostArea = 7, GhostY = HighFloorY - 128;

struct SamplePlacement {
    int stage, area;
    uint8_t type, trait;
    int x, y, radius;
    uint8_t facing;
};
static const SamplePlacement SamplePlacements[] = {
    {0, EveryArea, 1, 0, 600, 320, 500, 1},     // white fuzzballs on stages 0..4
    {0, EveryArea, 1, 0, 1500, 224, 500, 1},
    {1, EveryArea, 1, 0, 600, 320, 500, 1},
    {1, EveryArea, 1, 0, 1500, 224, 500, 0},
    {2, EveryArea, 1, 0, 600, 320, 500, 1},
    {3, EveryArea, 1, 0, 600, 320, 500, 1},
    {4, EveryArea, 1, 0, 600, 320, 500, 1},
    {1, EveryArea, 26, 0, 1100, 256, 900, 1},   // rocks, both halves of the picture, on stages 1..4
    {1, EveryArea, 26, 1, 1700, 256, 900, 1},
    {2, EveryArea, 26, 1, 1100, 256, 900, 1},
    {3, EveryArea, 26, 0, 1100, 256, 900, 1},
    {4, EveryArea, 26, 1, 1700, 256, 900, 1},
    {5, EveryArea, 20, 0, 900, 320, 600, 1},    // the yin-yang orb
    {1, 3, 2, 0, 900, 256, 500, 1},             // red fuzzballs on stages 1 (clear of the walk,
                                                // dash and attack scripts of area 1) and 3
    {3, EveryArea, 2, 0, 900, 256, 500, 1},
    {2, EveryArea, 3, 32, 900, 256, 500, 1},    // green ones bobbing 32 and 64 px on stages 2 and 4
    {4, EveryArea, 3, 64, 900, 192, 500, 1},
    {3, EveryArea, 4, 0, 1300, 224, 500, 1},    // blue ones on stages 3 and 4
    {4, EveryArea, 4, 0, 1300, 224, 500, 1},
    {2, EveryArea, 5, 0, 1300, 160, 500, 1},    // yellow ones keep posts over the high floor
    {4, EveryArea, 5, 0, 1200, 160, 500, 1},
    {4, EveryArea, 6, 0, 1600, 224, 500, 1},    // the black one on stage 4
    {0, 1, 7, 0, 416, 192, 500, 1},             // youkai rabbits: one on the bridge, its ends the ledges
    {0, 1, 7, 1, 700, 352, 500, 1},             // and one that hops in toward the player
    {3, 1, 23, 0, 1150, 288, 500, 1},           // an oni on the high floor, short of the hole
    {4, 1, 23, 0, 600, 3072, 500, 1},           // an oni on the deep floor at the foot of the climb
    {1, 7, 12, 0, 200, 320, 900, 1},            // the types without a module: spawned, never seen
    {1, 7, 18, 0, 400, 320, 900, 1},
    {1, 7, 21, 0, 600, 320, 900, 1},
    {1, 7, 22, 0, 1100, 256, 900, 1},
    {1, 7, 24, 0, 1300, 256, 900, 1},
    {1, 7, 25, 0, 1500, 256, 900, 1},
    // The fairies, in an area no event uses (6, or 7 on stage 3), 600 px apart on the high floor
    // with room to patrol, each turned toward a player who comes from the left. The last blue
    // fairy of stage 2 appears while it is still off the screen and waits there.
    {0, FairyArea, 8, 0, 2200, 232, 500, 1},
    {0, FairyArea, 8, 0, 2800, 200, 500, 1},
    {1, FairyArea, 8, 0, 2200, 232, 500, 1},
    {1, FairyArea, 9, 0, 2800, 232, 500, 1},
    {1, FairyArea, 13, 0, 3400, 232, 500, 1},
    {2, FairyArea, 8, 0, 2200, 232, 500, 1},
    {2, FairyArea, 9, 0, 2800, 232, 500, 1},
    {2, FairyArea, 10, 0, 3400, 200, 500, 1},
    {2, FairyArea, 10, 0, 4600, 200, 1500, 1},
    {3, FairyAreaStage3, 9, 0, 2200, 232, 500, 1},
    {3, FairyAreaStage3, 10, 0, 2800, 200, 500, 1},
    {3, FairyAreaStage3, 14, 0, 3400, 232, 500, 1},
    {4, FairyArea, 10, 0, 2200, 200, 500, 1},
    {4, FairyArea, 11, 0, 2800, 232, 500, 1},
    {4, FairyArea, 13, 0, 3400, 232, 500, 1},
    {4, FairyArea, 14, 0, 4000, 232, 500, 1},
    // The floating spirits, 130 px above the floor of an area no event walks through: the white
    // ghost's bursts (trait 0), ring (1) and silent kind (2), the red ghost's spiral turning
    // counter-clockwise (0) or clockwise (1), or rising away (3), the earth spirit's volleys while it
    // bobs (0) or rises (2). They hover 900 px apart from x 1000; on stage 3 they share the fairies'
    // area, closer together before the fairies and far enough back that their shots do not reach
    // the fairies' scenes.
    {1, GhostArea, 15, 0, 1000, GhostY, 700, 1},
    {1, GhostArea, 15, 1, 1900, GhostY, 700, 1},
    {1, GhostArea, 15, 2, 2800, GhostY, 700, 1},
    {2, GhostArea, 15, 0, 1000, GhostY, 700, 1},
    {2, GhostArea, 15, 1, 1900, GhostY, 700, 1},
    {2, GhostArea, 15, 2, 2800, GhostY, 700, 1},
    {3, FairyAreaStage3, 16, 0, 600, GhostY, 700, 1},
    {3, FairyAreaStage3, 16, 3, 800, GhostY, 700, 1},
    {3, FairyAreaStage3, 17, 0, 1000, GhostY, 700, 1},
    {3, FairyAreaStage3, 17, 2, 1200, GhostY, 700, 1},
    {3, FairyAreaStage3, 16, 1, 1400, GhostY, 700, 1},
    {4, GhostArea, 15, 0, 1000, GhostY, 700, 1},
    {4, GhostArea, 16, 1, 1900, GhostY, 700, 1},
    {4, GhostArea, 15, 1, 2800, GhostY, 700, 1},
    {4, GhostArea, 16, 3, 3700, GhostY, 700, 1},
    {4, GhostArea, 15, 2, 4600, GhostY, 700, 1},
};

// The saucers of stage 2, in an area no event uses, one for each pattern (their trait), 700 px
// apart above the high floor past the enemies every area of the stage holds: the two bombers
// first, as they stay where they are, then the dasher, then the hunter, which follows the player.
constexpr int UfoArea = 7;
static const SamplePlacement SampleUfoPlacements[] = {
    {2, UfoArea, 19, 3, 2700, 128, 500, 1},
    {2, UfoArea, 19, 2, 3400, 128, 500, 1},
    {2, UfoArea, 19, 1, 4100, 128, 500, 1},
    {2, UfoArea, 19, 0, 4800, 128, 500, 1},
};

static int GroundDrop(SampleGround ground, int x);

static void PlaceSampleEnemies(int stage, int a, SampleGround ground)
{
    const std::span<const SamplePlacement> lists[] = {SamplePlacements, SampleUfoPlacements};
    for (std::span<const SamplePlacement> list : lists) {
        for (const SamplePlacement& p : list) {
            if (p.stage != stage || (p.area != EveryArea && p.area != a)) continue;
            PlacementEntry& e = EnemyPlacementTable[a][EnemyPlacementCount[a]++];
            e.TYPE = p.type;
            e.trait = p.trait;
            // Over the pit an enemy would stand in the player's way down; it waits short of the edge.
            e.X = ground == LowFloorPit && p.x >= PitLeft - MapChipSize && p.x < PitRight ? PitLeft - 176 : p.x;
            e.Y = p.y + GroundDrop(ground, p.x);
            e.appearDistance = p.radius;
            e.facing = p.facing;
        }
    }
}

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

static bool IsBossArena(int stage, int a)
{
    if (stage == FinalStage) return a == FinalArena;
    return stage >= 0 && stage < FinalStage && a == StageBossArea[stage];
}

static int ArenaColumnsOf(int stage)
{
    return stage == 1 ? StageOneArenaColumns : ArenaColumns;
}

static int ArenaRowsOf(int stage)
{
    if (stage == FinalStage) return FinalArenaRows;
    return stage == 4 ? StageFourArenaRows : SampleRows;
}

static int ArenaFloorOf(int stage)
{
    return stage >= 4 ? LowArenaFloorY : ArenaFloorY;
}

static SampleGround GroundOf(int stage, int a)
{
    if (IsBossArena(stage, a)) return BossArena;
    if ((stage == 0 && a == 0) || (stage == 2 && a == 1) || (stage == 4 && a == 4)) return LeftHollow;
    if ((stage == 1 && a == 2) || (stage == 6 && a == 1)) return LowFloorPit;
    if (stage == 3 && a == 3) return LoweredGround;
    return PlainGround;
}

static int LowFloorOf(SampleGround ground)
{
    return ground == LoweredGround ? LoweredLowFloorY : LowFloorY;
}

static int SlopeRightOf(SampleGround ground)
{
    return ground == LoweredGround ? LoweredSlopeRight : SlopeRight;
}

// The surface of the ground at x; 0 where the pit leaves no ground. The common slope's chips
// stand halfway up; the long one's follow it.
static int SurfaceY(SampleGround ground, int x)
{
    if (ground == LeftHollow && x < HollowRight) return HollowFloorY;
    if (ground == LowFloorPit && x >= PitLeft && x < PitRight) return 0;
    int low = LowFloorOf(ground), slopeRight = SlopeRightOf(ground);
    if (x < SlopeLeft) return low;
    if (x >= slopeRight) return HighFloorY;
    if (ground != LoweredGround) return (LowFloorY + HighFloorY) / 2;
    return low + (HighFloorY - low) * (x - SlopeLeft) / (slopeRight - SlopeLeft) / MapChipSize * MapChipSize;
}

// How far below the common ground the lowered area's ground at x lies.
static int GroundDrop(SampleGround ground, int x)
{
    return ground == LoweredGround ? SurfaceY(ground, x) - SurfaceY(PlainGround, x) : 0;
}

void FillSampleGround(AreaRecord* area, int column, int surfaceY)
{
    for (int row = surfaceY / MapChipSize; row < area->SizeY; row++)
        area->chips[row][column] = (uint8_t)(1 + (row == surfaceY / MapChipSize ? column % 16 : 16 + column % 16));
}

// Lines 0..5 are the same in every area (left wall, low floor, slope, high floor, right wall,
// bridge), then the deep floor, then what the hollow or the pit adds.
// The lines an event area reshapes; deepFloor is -1 where the pit leaves no depth.
struct GroundLines {
    int highFloor, rightWall, deepFloor;
};

static GroundLines AddGroundLines(AreaRecord* area, SampleGround ground, int width)
{
    GroundLines lines = {};
    int lowY = LowFloorOf(ground), slopeRight = SlopeRightOf(ground);
    int bridgeY = PlatformY + GroundDrop(ground, SamplePlatformLeft);
    int leftWallBottom = ground == LeftHollow ? HollowFloorY : lowY;
    int lowLeft = ground == LeftHollow ? HollowRight : 0;
    int lowRight = ground == LowFloorPit ? PitLeft : SlopeLeft;
    AddSampleLine(area, LineRight, 0, 0, 0, leftWallBottom, NoNeighbour, NoNeighbour);
    int low = AddSampleLine(area, LineTop, lowLeft, lowY, lowRight, lowY, NoNeighbour, 2);
    int slope = AddSampleLine(area, LineUp, SlopeLeft, lowY, slopeRight, HighFloorY, 1, 3);
    lines.highFloor = AddSampleLine(area, LineTop, slopeRight, HighFloorY, width, HighFloorY, 2, NoNeighbour);
    lines.rightWall = AddSampleLine(area, LineLeft, width, 0, width, HighFloorY, NoNeighbour, NoNeighbour);
    AddSampleLine(area, LineBridge, SamplePlatformLeft, bridgeY, SamplePlatformRight, bridgeY, NoNeighbour, NoNeighbour);
    lines.deepFloor = ground == LowFloorPit ? -1 : AddSampleLine(area, LineTop, 0, DeepFloorY, width, DeepFloorY, NoNeighbour, NoNeighbour);
    if (ground == LeftHollow) {
        AddSampleLine(area, LineTop, 0, HollowFloorY, HollowRight, HollowFloorY, NoNeighbour, NoNeighbour);
        AddSampleLine(area, LineLeft, HollowRight, LowFloorY, HollowRight, HollowFloorY, NoNeighbour, NoNeighbour);
    } else if (ground == LowFloorPit) {
        // The low floor walks off into the pit; its far side leads on to the slope.
        area->lines[low].nextLine = NoNeighbour;
        int bottom = PitAreaRows * MapChipSize;
        int farSide = AddSampleLine(area, LineTop, PitRight, LowFloorY, SlopeLeft, LowFloorY, NoNeighbour, (uint8_t)slope);
        area->lines[slope].prevLine = (uint8_t)farSide;
        AddSampleLine(area, LineRight, PitLeft, LowFloorY, PitLeft, bottom, NoNeighbour, NoNeighbour);
        AddSampleLine(area, LineLeft, PitRight, LowFloorY, PitRight, bottom, NoNeighbour, NoNeighbour);
    }
    return lines;
}

// The stage-3 boss sinks its island between its second and third rows and takes lines 1 and 2
// away with it: there they are the two shores the fight starts on, meeting under the island, and
// the first line is the lake's bed below where the island comes to rest (1150), deep enough that
// the boss's tests for standing in the water below the island hold there. Walls reach the bed.
static void BuildLakeArena(AreaRecord* area, int floor, int width)
{
    int half = width / 2;
    for (int column = 0; column < area->SizeX; column++) {
        FillSampleGround(area, column, SampleLakeBedY);
        area->chips[floor / MapChipSize][column] = (uint8_t)(1 + column % 16);
    }
    AddSampleLine(area, LineTop, 0, SampleLakeBedY, width, SampleLakeBedY, NoNeighbour, NoNeighbour);
    AddSampleLine(area, LineTop, 0, floor, half, floor, NoNeighbour, 2);
    AddSampleLine(area, LineTop, half, floor, width, floor, 1, NoNeighbour);
    AddSampleLine(area, LineRight, 0, 0, 0, SampleLakeBedY, NoNeighbour, NoNeighbour);
    AddSampleLine(area, LineLeft, width, 0, width, SampleLakeBedY, NoNeighbour, NoNeighbour);
}

// The floor comes first: the boss code that opens or widens an arena reshapes the area's first line.
static void BuildSampleArena(int stage, int a)
{
    AreaRecord* area = &AreaTable[a];
    int floor = ArenaFloorOf(stage);
    int columns = ArenaColumnsOf(stage);
    int width = columns * MapChipSize;
    area->SizeX = columns;
    area->SizeY = ArenaRowsOf(stage);
    if (stage == SampleLakeArenaStage) {
        BuildLakeArena(area, floor, width);
    } else {
        for (int column = 0; column < columns; column++) FillSampleGround(area, column, floor);
        AddSampleLine(area, LineTop, 0, floor, width, floor, NoNeighbour, NoNeighbour);
        AddSampleLine(area, LineRight, 0, 0, 0, floor, NoNeighbour, NoNeighbour);
        if (stage != WidenedArenaStage) AddSampleLine(area, LineLeft, width, 0, width, floor, NoNeighbour, NoNeighbour);
    }
    PlaceSampleGimmicks(stage, a);
    PlaceSampleEvents(stage, a, area);
}

static void BuildSampleArea(int stage, int a)
{
    AreaRecord* area = &AreaTable[a];
    SampleGround ground = GroundOf(stage, a);
    if (ground == BossArena) {
        BuildSampleArena(stage, a);
        return;
    }
    int columns = SampleAreaColumns(stage, a);
    area->SizeX = columns;
    area->SizeY = ground == LowFloorPit ? PitAreaRows : SampleRows;
    for (int column = 0; column < columns; column++) {
        int surfaceY = SurfaceY(ground, column * MapChipSize);
        if (surfaceY > 0) FillSampleGround(area, column, surfaceY);
    }
    for (int column = SamplePlatformLeft / MapChipSize; column < SamplePlatformRight / MapChipSize; column++)
        area->chips[(PlatformY + GroundDrop(ground, SamplePlatformLeft)) / MapChipSize][column] = 1 + 32 + column % 16;
    // The tall chip of the stages that have them: a 2 x 5 object standing on the ground.
    constexpr int TallColumn = 4;
    if (stage == 0 || stage == 2 || stage == 4)
        area->chips[SurfaceY(ground, TallColumn * MapChipSize) / MapChipSize - 5][TallColumn] = 1 + 142;
    GroundLines lines = AddGroundLines(area, ground, columns * MapChipSize);

    ShapeSampleEventArea(stage, a, area, lines.highFloor, lines.rightWall, lines.deepFloor);
    PlaceSampleEnemies(stage, a, ground);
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
