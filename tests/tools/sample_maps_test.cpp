#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <vector>
#include "tests/scratch_folder.h"
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_maps.h"

namespace {
void WriteSampleMaps()
{
    SampleDataSet set;
    AddMapSampleFiles(set);
    InstallSampleData(&set);
}

void ReadStage(int stage)
{
    StageNumber = stage;
    AreaNumber = 0;
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
}

// Drops a body straight down from its centre (x, *y) a few pixels a step, as a fall moves; the
// ground line it lands on with *y where it stands, or NoLine when it meets nothing.
uint16_t DropBody(float x, float* y)
{
    uint8_t landed = 0;
    uint16_t ground = NoLine;
    int wall;
    for (int step = 0; step < 400 && !landed; step++) {
        float prevY = *y;
        *y += 4;
        ResolveTerrainCollision(&x, y, x, prevY, 24, 64, 0, 1, &landed, &ground, &wall, 0);
    }
    return landed ? ground : (uint16_t)NoLine;
}

struct SampleMapsTest : ScratchFolderTest {};
}   // namespace

TEST_F(SampleMapsTest, EveryStageLoadsCleanly)
{
    WriteSampleMaps();
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        int logged = TestLogLineCount();
        ReadStage(stage);
        EXPECT_EQ(TestLogLineCount(), logged) << stage;
        EXPECT_EQ(AreaCount, stage == 9 ? 1 : (int)AreaCapacity) << stage;
        EXPECT_EQ(MapWidth, 1920) << stage;
        EXPECT_EQ(MapHeight, 3200) << stage;
        EXPECT_GT(TerrainLineCount, 0) << stage;
    }
}

// A body put down on the low floor lands, and walking right takes it up the slope onto the high
// floor without ever losing the ground.
TEST_F(SampleMapsTest, SampleGroundCanBeWalkedEndToEnd)
{
    WriteSampleMaps();
    ReadStage(1);
    float x = 100, y = 300;
    uint8_t landed = 0;
    uint16_t ground = NoLine;
    int wall;
    ASSERT_EQ(ResolveTerrainCollision(&x, &y, 100, 280, 24, 64, 0, 1, &landed, &ground, &wall, 0), 0);
    y = 390;
    ASSERT_EQ(ResolveTerrainCollision(&x, &y, 100, 370, 24, 64, 0, 1, &landed, &ground, &wall, 0), 1);
    EXPECT_EQ(landed, 1);
    EXPECT_FLOAT_EQ(y, 416 - 32 - 1);
    float lastY = y;
    for (x = 100; x < 1880; x += 2) {
        FollowGroundLine(x, &y, 24, 64, &ground);
        // Slopes hold a box one pixel higher than floors do.
        ASSERT_LE(y, lastY + 1) << "at x " << x;
        lastY = y;
    }
    EXPECT_EQ(ground, 3);
    EXPECT_FLOAT_EQ(y, 352 - 32);
}

// Stage 0 opens in a hollow at the lying player's feet (544); the pit areas drop a body out of
// the map at once, and their low floor walks on past the pit up the slope.
TEST_F(SampleMapsTest, OpeningHollowAndPits)
{
    WriteSampleMaps();
    uint8_t landed = 0;
    uint16_t ground = NoLine;
    int wall;
    ReadStage(0);
    float x = 128, y = 544 - 32 + 8;
    EXPECT_EQ(ResolveTerrainCollision(&x, &y, 128, 544 - 32 - 8, 24, 64, 0, 1, &landed, &ground, &wall, 0), 1);
    EXPECT_FLOAT_EQ(y, 544 - 32 - 1);
    for (int stage : {1, 6}) {
        StageNumber = stage;
        AreaNumber = stage == 1 ? 2 : 1;
        ReadAreaFile();
        EXPECT_EQ(MapHeight, 480) << stage;
        // Straight down through the pit: nothing is met until past the map's bottom.
        x = 640;
        y = 600;
        ground = NoLine;
        EXPECT_EQ(ResolveTerrainCollision(&x, &y, 640, 300, 24, 64, 0, 1, &landed, &ground, &wall, 0), 0) << stage;
        // Past the pit the ground leads on up the slope to the high floor.
        x = 720;
        y = 390;
        ASSERT_EQ(ResolveTerrainCollision(&x, &y, 720, 370, 24, 64, 0, 1, &landed, &ground, &wall, 0), 1) << stage;
        float lastY = y;
        for (x = 720; x < 1200; x += 2) {
            FollowGroundLine(x, &y, 24, 64, &ground);
            ASSERT_LE(y, lastY + 1) << stage << " at " << x;
            lastY = y;
        }
        EXPECT_EQ(ground, 3) << stage;
        EXPECT_FLOAT_EQ(y, 352 - 32) << stage;
    }
}

// The rooms of stage 2's locked events have their floor below the points their fairies are sent
// in at, and the first exit walk's arrival (feet 480) lands in area 1's hollow, on the way to its
// room: a body dropped from each meets that floor, not the area's last one far below.
TEST_F(SampleMapsTest, LockedRoomsAndTheirWayInStandOnGround)
{
    WriteSampleMaps();
    struct Drop {
        int area;
        float x, y, floor;
    } drops[] = {
        {1, 24, 480 - 32, 544},     // the arrival from area 0
        {1, 4316, 512, 768},        // event 39: the blue fairies and the green one
        {1, 4996, 512, 768},
        {1, 4656, 730, 768},
        {5, 5994, 848, 896},        // event 43: the first and the later blue fairies
        {5, 5744, 816, 896},
    };
    ReadStage(2);
    for (const Drop& d : drops) {
        AreaNumber = d.area;
        ReadAreaFile();
        uint8_t landed = 0;
        uint16_t ground = NoLine;
        int wall;
        float x = d.x, y = d.floor - 32 + 8;
        EXPECT_EQ(ResolveTerrainCollision(&x, &y, d.x, d.y, 24, 64, 0, 1, &landed, &ground, &wall, 0), 1) << d.x;
        EXPECT_FLOAT_EQ(y, d.floor - 32 - 1) << d.x;
    }
}

// Stage 3's ride starts when the player stands on the lift of area 2. Both ways into that area set
// the player down above the lift (the second fall's warp and the retry after a defeat on the
// ride), and a body dropped from either lands on the lift's own line, not on ground beside it
// from which a walk would pass the ride by.
TEST_F(SampleMapsTest, EveryArrivalAboveTheLiftLandsOnIt)
{
    WriteSampleMaps();
    ReadStage(3);
    AreaNumber = 2;
    ReadAreaFile();
    ASSERT_EQ(GimmickPlacementTable[2][0].TYPE, GimmickLift);
    int liftLine = GimmickPlacementTable[2][0].trait;
    struct Arrival {
        const char* way;
        float x, feetY;
    } arrivals[] = {
        {"the fall warp", 350, 0},
        {"the retry's start", 350, 60},
    };
    for (const Arrival& a : arrivals) {
        float y = a.feetY - 32;
        EXPECT_EQ(DropBody(a.x, &y), liftLine) << a.way;
    }
}

// The ride sets the player down in stage 3's area 3 at (64, 992) and brings magma at 1248; a retry
// there starts the player at (128, 820). Both land on a floor above the magma.
TEST_F(SampleMapsTest, TheRidesArrivalsLandAboveItsMagma)
{
    WriteSampleMaps();
    ReadStage(3);
    AreaNumber = 3;
    ReadAreaFile();
    constexpr float MagmaY = 1248;
    struct Start {
        float x, y;
    } starts[] = {{64, 992}, {128, 820}};
    for (const Start& start : starts) {
        float y = start.y;
        EXPECT_NE(DropBody(start.x, &y), NoLine) << start.y;
        EXPECT_LT(y + 32, MagmaY) << start.y;
    }
}

// The walks into the lakes (33 on stage 2, 76 on stage 4) set the player down at the left end of
// area 4 and bring the water's level, where sinking 90 px below the surface drowns: the player
// lands above it.
TEST_F(SampleMapsTest, TheLakesAreEnteredAboveTheirWater)
{
    WriteSampleMaps();
    struct Lake {
        int stage;
        float arrivalFeetY, landingFeetY, waterY;
    } lakes[] = {
        {2, 224, 382, 672},   // onto the raft over the low floor
        {4, 544, 544, 640},   // into the hollow at the left end
    };
    for (const Lake& lake : lakes) {
        ReadStage(lake.stage);
        AreaNumber = 4;
        ReadAreaFile();
        float y = lake.arrivalFeetY - 32 - 16;
        EXPECT_NE(DropBody(24, &y), NoLine) << lake.stage;
        EXPECT_FLOAT_EQ(y + 32 + 1, lake.landingFeetY) << lake.stage;
        EXPECT_LT(y + 32, lake.waterY) << lake.stage;
    }
}

// Every gimmick type stands in some area, on a stage that loads its pictures; the platforms name
// a line of their area, the ley lines a collectible, gates and switches a group.
TEST_F(SampleMapsTest, EveryGimmickTypeIsPlacedWithWhatItNames)
{
    WriteSampleMaps();
    bool placed[GimmickTypeCount] = {};
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        ReadStage(stage);
        for (int a = 0; a < AreaCount; a++) {
            for (int i = 0; i < GimmickPlacementCount[a]; i++) {
                const GimmickPlacementEntry& p = GimmickPlacementTable[a][i];
                placed[p.TYPE] = true;
                const AreaRecord& area = AreaTable[a];
                switch (p.TYPE) {
                case GimmickSeesaw:
                case GimmickFloatingIsland:
                case GimmickPendulum:
                case GimmickLift:
                case GimmickFallingBlock:
                    EXPECT_LT(p.trait, area.lineCount) << "stage " << stage << " area " << a << " type " << (int)p.TYPE;
                    break;
                case GimmickLeyLine: EXPECT_LT(p.trait, CollectibleCount); break;
                case GimmickGate: {
                    int lines = 0;
                    for (int k = 0; k < area.lineCount; k++) lines += area.lines[k].group == p.trait;
                    EXPECT_GT(lines, 0) << "gate group " << (int)p.trait;
                    break;
                }
                case GimmickGateSwitch:
                    EXPECT_GE(p.trait, 1);
                    EXPECT_LE(p.trait, 3);
                    break;
                case GimmickWhirlwindPlatform: {
                    int bridges = 0;
                    for (int k = 0; k < area.lineCount; k++)
                        bridges += area.lines[k].TYPE == LineBridge && area.lines[k].group == i;
                    EXPECT_EQ(bridges, 1);
                    break;
                }
                default: break;
                }
                // The trap sheets load on stage 0, the standing spears' on stages 2 and 4.
                bool trap = p.TYPE == GimmickBearTrap || p.TYPE == GimmickCage || p.TYPE == GimmickCageSwitch;
                EXPECT_TRUE(!trap || stage == 0) << "type " << (int)p.TYPE;
                bool spears = p.TYPE == GimmickBambooSpears;
                EXPECT_TRUE(!spears || stage == 0 || stage == 2 || stage == 4);
            }
        }
    }
    for (int type = 1; type < GimmickTypeCount; type++) EXPECT_TRUE(placed[type]) << "type " << type;
}

struct SampleMapPictureTest : GraphicsTest {};

TEST_F(SampleMapPictureTest, AreaChipsDrawIntoAPicture)
{
    // The chip sheets come with the core files, which take long to make: the whole set the build
    // made once serves, maps and all.
    InstallSampleData();
    ReadStage(0);
    int handles[ChipTableSize];
    ASSERT_EQ(LoadImageTiles("Resource\\block_00_1.dat", ChipTableSize, 16, 16, 32, 32, handles), 0);
    for (int n = 0; n < ChipTableSize; n++) ChipTable[n] = {handles[n], 32, 32};
    memset(&Player, 0, sizeof Player);
    int screen = CreateRenderTarget(800, 450, 0);
    SetRenderTarget(screen);
    ClearRenderTarget();
    SetBlendMode(BlendNone, 255);
    DrawMapChips(0, 0, 0, 0);
    MakeGameDirectory("ScreenShot");
    ASSERT_EQ(SaveScreenPng(0, 0, 800, 450, "ScreenShot\\area00.png", -1), 0);
    Picture picture;
    ASSERT_TRUE(ReadPngFile("ScreenShot/area00.png", &picture));
    ASSERT_EQ(picture.width, 800);
    // Sky above the ground is empty; the ground below the low floor is drawn.
    uint8_t* sky = picture.At(700, 100);
    EXPECT_EQ(sky[0] + sky[1] + sky[2], 0);
    uint8_t* groundPixel = picture.At(700, 440);
    EXPECT_GT(groundPixel[0] + groundPixel[1] + groundPixel[2], 0);
}

// Every stage event has its line somewhere, and the rooms the events use far to the right exist.
TEST_F(SampleMapsTest, EveryStageEventIsPlacedWhereItsRoomsFit)
{
    WriteSampleMaps();
    int placed[93] = {};
    int widthOf[93] = {};
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        ReadStage(stage);
        for (int a = 0; a < AreaCount; a++) {
            const AreaRecord& area = AreaTable[a];
            for (int k = 0; k < area.lineCount; k++) {
                const TerrainLine& line = area.lines[k];
                if (line.TYPE != LineEvent) continue;
                ASSERT_GE(line.prevLine, 1);
                ASSERT_LE(line.prevLine, 92);
                placed[line.prevLine]++;
                widthOf[line.prevLine] = area.SizeX * MapChipSize;
                EXPECT_LT(line.X1, area.SizeX * MapChipSize) << "event " << (int)line.prevLine;
            }
        }
    }
    for (int event = 1; event <= 92; event++) EXPECT_EQ(placed[event], 1) << "event " << event;
    EXPECT_GE(widthOf[28], 7938 + 30) << "event 28 ends at x 7938";
    EXPECT_GE(widthOf[25], 6778 + 30);
    EXPECT_GE(widthOf[43], 5344 + 800) << "event 43's locked view";
    EXPECT_EQ(widthOf[48] - 800, 5120) << "event 48 locks at the area's width less a screen, by its spawns at 5100";
    // Event 83 warps into area 2 of its stage at (6612, 1408).
    ReadStage(4);
    EXPECT_GT(AreaTable[2].SizeX * MapChipSize, 6612);
    EXPECT_GT(AreaTable[2].SizeY * MapChipSize, 1408);
}

// An exit walk walks only a player on the ground and fades out once it is 100 px past the area's
// right edge: from the walk's line to there the ground holds a walker on the surface (over water
// and magma too), in a sunken room and on the area's last floor, and no wall stops it. A fall
// warp's area has a hole through every floor.
TEST_F(SampleMapsTest, ExitWalksLeaveTheMapOnFootAndFallWarpsFallThrough)
{
    WriteSampleMaps();
    constexpr float HalfHeight = 32, WalkStep = 4;
    constexpr int FadeBeyondEdge = 100, ExitLineBeforeEdge = 240;
    struct Walk {
        int stage, area, event;
        float feetY;
    } walks[] = {
        {5, 0, 91, 352},     // into the last boss's arena
        {0, 0, 1, 352},
        {0, 2, 9, 352},      // into the first boss's arena
        {0, 0, 1, 3136},     // on the last floor, where many arrivals below the surface walk
        {2, 5, 34, 896},     // out of event 43's sunken room
        {1, 2, 14, 352},     // past the pit
        {2, 4, 32, 352},     // over the lake
        {3, 3, 57, 352},     // over the magma the lift's ride brings
        {3, 4, 58, 352},     // over the magma, into the stage-3 boss's arena
        {4, 4, 80, 352},     // over the lake, into the stage-4 boss's arena
    };
    for (const Walk& w : walks) {
        ReadStage(w.stage);
        AreaNumber = w.area;
        ReadAreaFile();
        bool hasLine = false;
        for (int k = 0; k < CurrentLineCount(); k++)
            hasLine |= CurrentArea()->lines[k].TYPE == LineEvent && CurrentArea()->lines[k].prevLine == w.event;
        ASSERT_TRUE(hasLine) << "event " << w.event;
        float standY = w.feetY - HalfHeight - 1;
        for (float x = (float)(MapWidth - ExitLineBeforeEdge); x <= (float)(MapWidth + FadeBeyondEdge); x += WalkStep) {
            float walkedX = x, y = standY;
            uint8_t landed = 1;
            uint16_t ground = NoLine;
            int wall;
            ResolveTerrainCollision(&walkedX, &y, x - WalkStep, y, 24, 64, 0, 0, &landed, &ground, &wall, 0);
            ASSERT_EQ(wall, NoLine) << "event " << w.event << " feet " << w.feetY << ": a wall at " << x;
            float fallenY = standY + WalkStep;
            landed = 0;
            ResolveTerrainCollision(&walkedX, &fallenY, walkedX, standY, 24, 64, 0, 1, &landed, &ground, &wall, 0);
            ASSERT_EQ(landed, 1) << "event " << w.event << " feet " << w.feetY << ": walks off at " << x;
        }
    }
    Vector3 push;
    ReadStage(3);
    for (float feetY : {352.0f, 3136.0f})
        EXPECT_EQ(TestTerrainLines(1365, feetY - 32 + 8, 1365, feetY - 32 - 8, 24, 64, NoLine, 0, &push), TerrainHitNone)
            << "hole at " << feetY;
}

// A fall warp blocks the input when its line is met and fades out once the player has fallen
// 100 px past the map's bottom, if that comes within 180 frames; it warps at 210 either way. Its
// line is met only down its hole, whose walls keep a falling body in it, and so near the bottom
// that a body falling at top speed (7.5 px a frame) leaves the map in time for the fade.
TEST_F(SampleMapsTest, AFallWarpsLineIsMetFallingDownItsHole)
{
    WriteSampleMaps();
    constexpr float HalfWidth = 12, HalfHeight = 32, TopFallSpeed = 7.5f;
    constexpr int FadeWithin = 180;
    ReadStage(3);
    struct Warp {
        int area, event;
    } warps[] = {{0, 52}, {1, 53}};
    for (const Warp& w : warps) {
        AreaNumber = w.area;
        ReadAreaFile();
        const TerrainLine* line = nullptr;
        for (int k = 0; k < CurrentLineCount(); k++)
            if (CurrentArea()->lines[k].TYPE == LineEvent && CurrentArea()->lines[k].prevLine == w.event)
                line = &CurrentArea()->lines[k];
        ASSERT_NE(line, nullptr) << w.event;
        float left = (float)std::min(line->X1, line->X2), right = (float)std::max(line->X1, line->X2);
        // Walking the high floor up to the hole's edge meets no event line.
        Vector3 push;
        for (float x = left - 200; x < left + HalfWidth; x += 2)
            ASSERT_EQ(TestTerrainLines(x + 2, 352 - HalfHeight, x, 352 - HalfHeight, 24, 64, NoLine, 1, &push), TerrainHitNone)
                << w.event << " at " << x;
        // Down the hole from just off either floor's end, from its middle, and held against either
        // wall below the floors: no landing, the line met, the map left in time.
        struct Drop {
            float x, y;
        } drops[] = {
            {left + HalfWidth + 1, 352 - HalfHeight},
            {(left + right) / 2, 352 - HalfHeight},
            {right - HalfWidth - 1, 352 - HalfHeight},
            {left + HalfWidth, 1000},
            {right - HalfWidth, 1000},
        };
        for (const Drop& d : drops) {
            float x = d.x, bodyX = d.x, y = d.y;
            int metAt = -1, frame = 0;
            for (; y + HalfHeight < (float)(MapHeight + 100) && frame < 1000; frame++) {
                float prevY = y;
                y += TopFallSpeed;
                if (TestTerrainLines(bodyX, y, bodyX, prevY, 24, 64, NoLine, 1, &push) == TerrainHitEventBase + w.event)
                    metAt = frame;
                uint8_t landed = 0;
                uint16_t ground = NoLine;
                int wall;
                ResolveTerrainCollision(&bodyX, &y, bodyX, prevY, 24, 64, 0, 1, &landed, &ground, &wall, 0);
                ASSERT_EQ(landed, 0) << w.event << " x " << x << " lands at " << y;
            }
            ReadAreaFile();   // the crossed line back for the next drop
            ASSERT_GE(metAt, 0) << w.event << " x " << x;
            EXPECT_LE(frame - metAt, FadeWithin) << w.event << " x " << x;
        }
        // A body steered sideways down there meets the hole's walls.
        for (float dx : {-40.0f, 40.0f}) {
            float prevX = dx < 0 ? left + HalfWidth : right - HalfWidth, x = prevX + dx, y = 2000;
            uint8_t landed = 0;
            uint16_t ground = NoLine;
            int wall = NoLine;
            ResolveTerrainCollision(&x, &y, prevX, y, 24, 64, 0, 1, &landed, &ground, &wall, 0);
            EXPECT_NE(wall, NoLine) << w.event << " steered " << dx;
        }
    }
}

// The boss areas are flat arenas walled at both ends, with the floor (their first line, which the
// boss code reshapes) under every place a boss stands and every landing of the exit walks into
// them, and no enemies of their own. The stage-0 boss stretches that floor far to the right for its
// last rows, where the player runs and the boss flies ahead of it: its arena has no right wall, and a
// body swept along the floor past the arena's end meets nothing.
TEST_F(SampleMapsTest, BossAreasAreWalledArenasUnderTheirBossesAndLandings)
{
    WriteSampleMaps();
    struct Arena {
        int stage, area;
        int standY;             // the bosses' y and the landing feet
        std::vector<int> xs;    // where the bosses stand and the walks land
        bool rightWall;
    } arenas[] = {
        {0, 4, 448, {32, 940, 780}, false},
        {1, 4, 448, {32, 940, 1070}, true},
        {2, 6, 448, {32, 940, 1000}, true},
        {3, 6, 448, {32, 980, 900}, true},
        {4, 6, 512, {32, 700, 350}, true},
        {5, 6, 512, {32, 980, 700}, true},
        {6, 6, 512, {32, 620, 700}, true},
    };
    for (const Arena& a : arenas) {
        ReadStage(a.stage);
        const AreaRecord& area = AreaTable[a.area];
        int width = area.SizeX * MapChipSize;
        ASSERT_GE(area.lineCount, 2) << a.stage;
        const TerrainLine& floor = area.lines[0];
        EXPECT_EQ(floor.TYPE, LineTop) << a.stage;
        EXPECT_EQ(floor.Y1, floor.Y2) << a.stage << ": flat";
        EXPECT_GT(floor.Y1, a.standY) << a.stage;
        // The lake arena's first line is its bed; its bosses stand on the shores above.
        if (a.stage != SampleLakeArenaStage) {
            EXPECT_LE(floor.Y1 - a.standY, MapChipSize) << a.stage << ": a short drop";
        }
        EXPECT_EQ(floor.X1, 0) << a.stage;
        EXPECT_EQ(floor.X2, width) << a.stage;
        EXPECT_GE(width, 1220) << a.stage;
        bool leftWall = false, rightWall = false;
        for (int k = 0; k < area.lineCount; k++) {
            const TerrainLine& line = area.lines[k];
            leftWall |= line.TYPE == LineRight && line.X1 == 0 && line.Y2 >= floor.Y1;
            rightWall |= line.TYPE == LineLeft && line.X1 == width && line.Y2 >= floor.Y1;
        }
        EXPECT_TRUE(leftWall) << a.stage;
        EXPECT_EQ(rightWall, a.rightWall) << a.stage;
        for (int x : a.xs) EXPECT_LT(x, width - 14) << a.stage << " x " << x;
        EXPECT_EQ(EnemyPlacementCount[a.area], 0) << a.stage;
        AreaNumber = a.area;
        ReadAreaFile();
        for (int x : a.xs) {
            float y = (float)(a.standY - MapChipSize);
            EXPECT_NE(DropBody((float)x, &y), NoLine) << a.stage << " x " << x;
            EXPECT_NEAR(y, (float)a.standY, 1.5f) << a.stage << " x " << x << ": stands where it is put";
        }
        if (a.rightWall) continue;
        // From inside the arena to far past its end in one sweep, as the boss is placed ahead of the
        // player, and at the boss's flying heights.
        for (float height : {(float)a.standY, 436.0f, 280.0f}) {
            float x = (float)width * 1000, prevX = (float)width - 100, y = height;
            uint8_t landed = 0;
            uint16_t ground = NoLine;
            int wall = NoLine;
            ResolveTerrainCollision(&x, &y, prevX, y, 24, 64, 0, 1, &landed, &ground, &wall, 0);
            EXPECT_EQ(wall, NoLine) << a.stage << " y " << height;
            EXPECT_EQ(x, (float)width * 1000) << a.stage << " y " << height;
        }
    }
}

// The stage-3 boss sinks the island between its rows, which takes lines 1 and 2 of its arena
// away. Whoever stood on the shores then falls to the lake's bed under the island's resting height,
// and the bed holds the boss anywhere it may jump off the sunken island.
TEST_F(SampleMapsTest, LakeArenaHoldsTheFightOnceItsShoresGo)
{
    WriteSampleMaps();
    ReadStage(SampleLakeArenaStage);
    AreaNumber = StageBossArea[SampleLakeArenaStage];
    ReadAreaFile();
    constexpr float ShoreStandY = 448;      // the boss's places and the walk's landing
    constexpr float DropStart = ShoreStandY - 32;
    constexpr float IslandRestY = 1150;     // the sunken island's line
    constexpr float BodyHalfHeight = 32;
    const float xs[] = {32, 300, 640, 821, 900, 980, 1220};
    for (float x : xs) {
        float y = DropStart;
        uint16_t shore = DropBody(x, &y);
        EXPECT_TRUE(shore == 1 || shore == 2) << "x " << x << " on line " << shore;
        EXPECT_NEAR(y, ShoreStandY, 1.5f) << x;
    }
    TerrainLine* lines = CurrentArea()->lines;
    lines[1].TYPE = LineNone;
    lines[2].TYPE = LineNone;
    for (float x : xs) {
        float y = ShoreStandY;
        EXPECT_EQ(DropBody(x, &y), 0) << "from the shore at x " << x;
        EXPECT_GT(y + BodyHalfHeight, IslandRestY) << x << ": under the sunken island";
        y = IslandRestY - 2 * BodyHalfHeight;
        EXPECT_EQ(DropBody(x, &y), 0) << "off the island at x " << x;
    }
}
