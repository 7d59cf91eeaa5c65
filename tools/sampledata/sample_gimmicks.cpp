// Gimmicks of every type in the sample maps, each on a stage that loads its pictures, in the
// first screen of an area whose start puts the camera there (not the talk rooms), so a stage
// started in that area shows them.
#include <initializer_list>
#include "core/core.h"
#include "stage/stage.h"
#include "tools/sampledata/sample_maps.h"

namespace {

struct GimmickArea {
    int stage, area;
    AreaRecord* record;
    int Place(int type, int trait, int x, int y, int facing = 0)
    {
        int i = GimmickPlacementCount[area]++;
        GimmickPlacementTable[area][i] = {(uint8_t)type, (uint8_t)trait, {0, 0}, x, y, (uint8_t)facing, {0, 0, 0}};
        return i;
    }
    int Line(int type, int x1, int y1, int x2, int y2)
    {
        return AddSampleLine(record, type, x1, y1, x2, y2, SampleNoNeighbour, SampleNoNeighbour);
    }
};

constexpr int FloorCell = SampleLowFloorY - 32;   // a placement cell standing on the low floor
constexpr int MagmaCellOffset = 16;   // a placed gimmick's y is its cell's y + 16
constexpr int ArenaLakeY = 464;                    // the lake's surface, a little over its shores at 480
// In the pause between its rows 2 and 3 the stage-3 boss leaps onto the island: the leap
// aims 240 px right of the arena's centre and comes down there, so the island is centred there.
constexpr int ArenaCentreX = SampleArenaColumns * MapChipSize / 2, IslandLeapAhead = 240;
constexpr int ArenaIslandX = ArenaCentreX + IslandLeapAhead, ArenaIslandY = 400;

// Stage 0, area 1: the traps (their sheets load on stage 0 only) and the ley line.
void PlaceTraps(GimmickArea& g)
{
    g.Place(GimmickLeyLine, 0, 104, FloorCell);   // collectible 0
    g.Place(GimmickBearTrap, 0, 216, FloorCell);
    int cageSwitch = g.Place(GimmickCageSwitch, 0, 320, FloorCell);
    g.Place(GimmickCage, cageSwitch, 320, 0);     // drops onto its switch
    g.Place(GimmickBambooSpears, 1, 424, FloorCell);   // group 1 fires together
    g.Place(GimmickBambooSpears, 1, 456, FloorCell);
    g.Place(GimmickWildfire, 0, 552, FloorCell);
    g.Place(GimmickRockSwitch, 0, 640, 160);
    g.Place(GimmickRollingRock, 0, 704, 160);
}

// Stage 0, area 2: a held seesaw and a free one, each with its plank line (half-length 96).
void PlaceSeesaws(GimmickArea& g)
{
    int held = g.Line(LineSeesaw, 204, 380, 396, 380);
    g.record->lines[held].prevLine = 96;
    g.Place(GimmickSeesaw, held, 300, 380, 0);
    int free = g.Line(LineSeesaw, 504, 356, 696, 356);
    g.record->lines[free].prevLine = 96;
    g.Place(GimmickSeesaw, free, 600, 380, 1);
}

// Stage 2's lake (area 4): water with a raft and the floating island, a falling block, standing
// spears. Water holds its level across an area: this one lies at 672, the level the walk into it
// (33) brings, below the ground, and its exit keeps clear of it (sample_events.cpp).
void PlaceWaterside(GimmickArea& g)
{
    g.Place(GimmickWater, 0, 0, 672);
    int raft = g.Line(LineTop, 26, 382, 294, 382);
    g.Place(GimmickPendulum, raft, 160, 300);
    int island = g.Line(LineFloat, 380, 330, 580, 330);
    g.record->lines[island].prevLine = 3;   // half-length 100
    g.Place(GimmickFloatingIsland, island, 480, 330);
    int block = g.Line(LineTop, 608, 300, 704, 300);
    g.Place(GimmickFallingBlock, block, 640, 300);
    g.Place(GimmickBambooSpears, 2, 740, FloorCell);
}

// Stage 3, area 4: the pendulum, gates of groups 1 and 3 with the three switches, a falling block.
void PlaceGates(GimmickArea& g)
{
    int arm = g.Line(LineFloat, 76, 278, 204, 278);
    g.record->lines[arm].prevLine = 64;
    g.record->lines[arm].nextLine = 0;
    g.Place(GimmickPendulum, arm, 140, 40);
    int block = g.Line(LineTop, 274, 300, 338, 300);
    g.Place(GimmickFallingBlock, block, 290, 300);
    for (int group : {1, 3}) {
        int x = group == 1 ? 420 : 500;
        int wall = g.Line(LineLeft, x + 16, 208, x + 16, 328);
        g.record->lines[wall].group = (uint8_t)group;
        g.Place(GimmickGate, group, x, 200);
    }
    for (int group = 1; group <= 3; group++) g.Place(GimmickGateSwitch, group, 536 + 64 * group, FloorCell);
}

// Stage 3, area 2: the lift that stage event 59 rides.
// The fall into the area and the retry after a defeat there both set the player down at x 350,
// above the lift, which starts the ride once the player stands on it: the common ground's bridge
// would catch the player above the lift, and a walk on from it passes the ride by. The line keeps
// its slot, so no index moves.
void PlaceRidingLift(GimmickArea& g)
{
    g.record->lines[SampleBridgeLine].TYPE = LineNone;
    for (int column = SamplePlatformLeft / MapChipSize; column < SamplePlatformRight / MapChipSize; column++)
        g.record->chips[SamplePlatformY / MapChipSize][column] = 0;
    int floor = g.Line(LineTop, 240, 384, 560, 384);
    g.Place(GimmickLift, floor, 384, 384);
}

// The stage-3 boss's arena: a lake between two shores with the floating island over it, which the
// boss throws, levels and sinks to the lake's bed; the shores (lines 1 and 2) go as it sinks. The placed magma lies where the area's start brings its own, under the bed: at another
// height the two would take turns setting the surface.
void PlaceLakeArena(GimmickArea& g)
{
    g.Place(GimmickMagma, 0, 384, SampleLakeMagmaY - MagmaCellOffset);
    g.Place(GimmickWater, 0, 0, ArenaLakeY);
    int island = g.Line(LineFloat, ArenaIslandX - 100, ArenaIslandY, ArenaIslandX + 100, ArenaIslandY);
    g.record->lines[island].prevLine = 3;   // half-length 100
    g.Place(GimmickFloatingIsland, island, ArenaIslandX, ArenaIslandY);
}

// Stage 4, area 3: lifts of the four lock codes, water, and a whirlwind switch with its platform
// (the platform's bridge line is grouped by the platform's record index).
void PlaceLockedLifts(GimmickArea& g)
{
    for (int code = 0; code < 4; code++) {
        int x = 100 + 170 * code;
        int line = g.Line(LineSeesaw, x - 80, 352, x + 80, 352);
        g.record->lines[line].prevLine = 4;
        g.record->lines[line].nextLine = (uint8_t)code;
        g.Place(GimmickLift, line, x - 16, 352);
    }
    g.Place(GimmickWater, 0, 0, 424);
    g.Place(GimmickWhirlwindSwitch, 0, 740, FloorCell);
    int platform = g.Place(GimmickWhirlwindPlatform, 0, 740, 250);
    int bridge = g.Line(LineBridge, 0, 0, 0, 0);
    g.record->lines[bridge].group = (uint8_t)platform;
}

// Stage 4, area 4: the lake whose surface the frame redraws in front of the terrain, at the level
// that the walk into it (76) brings, 640, below the ground; the walk out keeps clear of it
// (sample_events.cpp).
void PlaceLake(GimmickArea& g)
{
    g.Place(GimmickWater, 0, 0, 640);
}

struct SampleGimmickRow {
    int stage, area;
    void (*place)(GimmickArea& g);
};

const SampleGimmickRow SampleGimmickRows[] = {
    {0, 1, PlaceTraps},       // trap sheets trap00..trap04 load on stage 0
    {0, 2, PlaceSeesaws},     // background layers 6..8
    {3, 4, PlaceGates},       // layers 10 (pendulum), 11 (gate), 12 (switch levers)
    {3, 2, PlaceRidingLift},  // layer 13
    {3, 6, PlaceLakeArena},
    {4, 3, PlaceLockedLifts}, // layer 6 (lift), emo08 (locks)
    {2, 4, PlaceWaterside},   // layers 9 (island), 11 (raft and the lake's surface), 12, trap05
    {4, 4, PlaceLake},        // layers 8 and 9
};

}   // namespace

void PlaceSampleGimmicks(int stage, int area)
{
    for (const SampleGimmickRow& row : SampleGimmickRows) {
        if (row.stage != stage || row.area != area) continue;
        GimmickArea g = {stage, area, &AreaTable[area]};
        row.place(g);
    }
}
