// Damaged map files, made by a fixed sequence of random corruptions of a generated stage: the
// readers must keep every table in range, and the code that reads the tables (collision, chips,
// gimmicks) must stay inside them whatever they hold. Run under the sanitizers, any stray read or
// write is reported.
#include <gtest/gtest.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>
#include "tests/scratch_folder.h"
#include "core/core.h"
#include "map_fixture.h"
#include "platform/testing.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {
struct Corruptor {
    uint64_t state;
    uint32_t Next()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return (uint32_t)(state >> 33);
    }
    uint32_t Below(uint32_t n) { return n ? Next() % n : 0; }
};

const int32_t Interesting[] = {-1, 0, 1, 7, 8, 9, 63, 64, 65, 127, 128, 129, 255, 256, 257, 900, 4501,
                               0x10000, INT_MAX, INT_MIN, -768};

// Places that hold counts, sizes and indexes, where a damaged value does the most harm.
std::vector<size_t> AreaFileHotSpots()
{
    std::vector<size_t> spots = {0};
    for (int a = 0; a < AreaCapacity; a++) {
        size_t at = 4 + (size_t)a * sizeof(AreaRecord);
        spots.push_back(at + offsetof(AreaRecord, SizeX));
        spots.push_back(at + offsetof(AreaRecord, SizeY));
        spots.push_back(at + offsetof(AreaRecord, lineCount));
        for (int i = 0; i < 6; i++) {
            size_t line = at + offsetof(AreaRecord, lines) + (size_t)i * sizeof(TerrainLine);
            for (size_t field : {offsetof(TerrainLine, X1), offsetof(TerrainLine, Y1), offsetof(TerrainLine, X2),
                                 offsetof(TerrainLine, Y2), offsetof(TerrainLine, angle)})
                spots.push_back(line + field);
        }
    }
    return spots;
}

void Corrupt(Corruptor& r, std::vector<uint8_t>& bytes, const std::vector<size_t>& hotSpots)
{
    switch (r.Below(5)) {
    case 0:
        for (uint32_t n = 1 + r.Below(16); n > 0 && !bytes.empty(); n--)
            bytes[r.Below((uint32_t)bytes.size())] = (uint8_t)r.Next();
        break;
    case 1:
    case 2: {
        // Counts of placement files lie at the start and after each area's entries; any aligned
        // word may be one.
        size_t at = hotSpots.empty() || r.Below(2) ? (size_t)r.Below((uint32_t)bytes.size() / 4) * 4
                                                   : hotSpots[r.Below((uint32_t)hotSpots.size())];
        if (at + 4 > bytes.size()) break;
        int32_t value = Interesting[r.Below(sizeof Interesting / sizeof Interesting[0])];
        memcpy(&bytes[at], &value, 4);
        break;
    }
    case 3: bytes.resize(r.Below((uint32_t)bytes.size() + 1)); break;
    case 4:
        for (uint32_t n = r.Below(300); n > 0; n--) bytes.push_back((uint8_t)r.Next());
        break;
    }
}

void ExpectTablesInRange()
{
    ASSERT_GE(AreaCount, 0);
    ASSERT_LE(AreaCount, AreaCapacity);
    for (int a = 0; a < AreaCapacity; a++) {
        const AreaRecord& area = AreaTable[a];
        ASSERT_TRUE(area.SizeX >= 0 && area.SizeX <= ChipGridSize);
        ASSERT_TRUE(area.SizeY >= 0 && area.SizeY <= ChipGridSize);
        ASSERT_TRUE(area.lineCount >= 0 && area.lineCount <= TerrainLineCapacity);
        for (const TerrainLine& line : area.lines) {
            ASSERT_LT(line.TYPE, TerrainLineTypeCount);
            ASSERT_TRUE(line.X1 >= 0 && line.Y1 >= 0 && line.X2 >= 0 && line.Y2 >= 0);
        }
        ASSERT_TRUE(EnemyPlacementCount[a] >= 0 && EnemyPlacementCount[a] <= PlacementCapacity);
        ASSERT_TRUE(GimmickPlacementCount[a] >= 0 && GimmickPlacementCount[a] <= PlacementCapacity);
        for (int i = 0; i < PlacementCapacity; i++) {
            ASSERT_LE(EnemyPlacementTable[a][i].TYPE, 26);
            ASSERT_LE(GimmickPlacementTable[a][i].TYPE, 19);
        }
    }
    ASSERT_TRUE(MapWidth >= 0 && MapWidth <= ChipGridSize * MapChipSize);
    ASSERT_TRUE(TerrainLineCount >= 0 && TerrainLineCount <= TerrainLineCapacity);
}

// The area's gimmicks built from the damaged placements and run with the player jumping about
// their lines, pressing, riding and starting special states, then drawn.
void RunGimmicks(Corruptor& r, int area)
{
    BuildAreaGimmicks(area);
    for (int frame = 0; frame < 50; frame++) {
        Player.x = (float)r.Below(2000);
        Player.y = (float)r.Below(1200);
        Player.jumpf = (uint8_t)r.Below(2);
        Player.slopef = (uint8_t)r.Below(2);
        Player.slopenum = (uint16_t)r.Below(260);
        Player.state = (uint8_t)r.Below(11);
        Player.move = (uint8_t)(r.Below(2) ? (uint32_t)PlayerMoveB1 : r.Below(70));
        Player.frame = (uint8_t)r.Below(5);
        Player.time = (int32_t)r.Below(2);
        Player.facing = (uint8_t)r.Below(2);
        Player.gateGroup = (uint8_t)r.Below(256);
        Player.nearSwitch = (uint8_t)r.Below(2);
        Player.switchIndex = (uint8_t)r.Below(256);
        GameInputButton1 = (int)r.Below(3);
        SpecialState.active = (uint8_t)r.Below(2);
        SpecialState.type = (uint8_t)r.Below(23);
        SpecialState.time = (uint16_t)r.Below(200);
        SpecialState.stopWaves = SpecialState.quickFire = (uint8_t)r.Below(2);
        SpecialState.gimmickCue = SpecialState.spawnCue = (uint8_t)r.Below(2);
        EnemyRecords[0].state = (uint8_t)r.Below(10);
        EnemyRecords[0].attackNumber = (uint8_t)r.Below(12);
        EnemyRecords[0].E_TIME = (int32_t)r.Below(3);
        EnemyRecords[0].onGroundLine = (uint8_t)r.Below(2);
        EnemyRecords[0].groundLine = (uint16_t)r.Below(260);
        EnemyRecords[0].phaseGroup = (uint8_t)r.Below(4);
        EnemyRecords[0].param = r.Below(4) ? 0 : 255;
        SlowMotion = r.Below(8) ? 0 : 8;
        SlowMotionPhase = SlowMotion ? (int)r.Below(4) : 0;
        water = (int)r.Below(1000);
        UpdateGimmicks();
        G_TIME++;
        if (frame % 5 == 0) {
            DrawGimmicks();
            DrawGimmickFrontLayer();
        }
        ASSERT_TRUE(TerrainLineCount >= 0 && TerrainLineCount <= TerrainLineCapacity);
    }
    SlowMotion = SlowMotionPhase = 0;
}

// Walks, falls and draws over every area as the game would, from the tables as they were read.
void ExerciseConsumers(Corruptor& r)
{
    for (int a = 0; a < AreaCapacity; a++) {
        AreaNumber = a;
        SetCurrentAreaFigures();
        for (int probe = 0; probe < 6; probe++) {
            float x = (float)r.Below(2000), y = (float)r.Below(1200);
            float prevX = x + (float)r.Below(41) - 20, prevY = y + (float)r.Below(41) - 20;
            Vector3 push = {0, 0, 0};
            TestTerrainLines(x, y, prevX, prevY, 24, 64, NoLine, (uint8_t)(probe & 1), &push);
            TestTerrainLines(x, y, prevX, prevY, 24, 64, (int)r.Below(140), 0, &push);
            ASSERT_FALSE(std::isnan(push.x) || std::isnan(push.y));
            uint8_t landed = 0;
            uint16_t ground = (uint16_t)r.Below(260);
            int wall;
            ResolveTerrainCollision(&x, &y, prevX, prevY, 24, 64, probe & 1, (uint8_t)(probe & 2), &landed, &ground,
                                    &wall, (uint8_t)(probe & 4));
            ASSERT_FALSE(std::isnan(x) || std::isnan(y));
        }
        for (int g = 0; g < 260; g += 1 + (int)r.Below(5)) {
            float y = 0;
            uint16_t ground = (uint16_t)g;
            FollowGroundLine((float)r.Below(2000), &y, 24, 64, &ground);
            ASSERT_FALSE(std::isnan(y)) << "ground line " << g;
        }
        for (int view = 0; view < 3; view++)
            DrawMapChips((int)r.Below(9000) - 500, (int)r.Below(9000) - 500, (uint8_t)(view & 1), (uint8_t)(view == 2));
        RunGimmicks(r, a);
    }
}
}   // namespace

struct MapFilesFuzzTest : ScratchFolderTest {};

TEST_F(MapFilesFuzzTest, CorruptedMapsStayWithinTheTables)
{
    ClearMapTables();
    memset(&Player, 0, sizeof Player);
    DebugDisplay = 1;   // the terrain display reads every line too
    for (int stage : {0, 3, 4}) {
        BuildVariedStage(stage == 3 ? 5 : 8);
        StageNumber = stage;
        // Tall chips and a line that names neighbours beyond the table.
        AreaTable[1].chips[4][4] = 1 + 142;
        AreaTable[1].lines[0].prevLine = 200;
        ASSERT_EQ(WriteMapFiles(), 0);
    }
    const char* names[3][3] = {{"MapData/00.qzm", "MapData/00a.qzm", "MapData/00b.qzm"},
                               {"MapData/03.qzm", "MapData/03a.qzm", "MapData/03b.qzm"},
                               {"MapData/04.qzm", "MapData/04a.qzm", "MapData/04b.qzm"}};
    const int stages[3] = {0, 3, 4};
    std::vector<size_t> hotSpots = AreaFileHotSpots();
    // Every round puts back the files it damaged, so the map files are read once: the maps are
    // megabytes, and a fresh copy of each per round was most of what the test cost.
    std::vector<uint8_t> originals[3][3];
    for (int s = 0; s < 3; s++)
        for (int k = 0; k < 3; k++) {
            originals[s][k] = ReadFileBytes(names[s][k]);
            ASSERT_FALSE(originals[s][k].empty()) << names[s][k];
        }
    Corruptor r = {20261214};
    int damagedRounds = 0;
    const int rounds = 200;
    std::vector<uint8_t> bytes;   // each damaged copy made in the one buffer, not in fresh memory
    for (int round = 0; round < rounds; round++) {
        int s = (int)r.Below(3);
        StageNumber = stages[s];
        // One, two or all three files of the stage are damaged.
        bool damaged[3] = {};
        for (int k = 0; k < 3; k++) {
            if (k > 0 && r.Below(2)) continue;
            bytes.assign(originals[s][k].begin(), originals[s][k].end());
            for (uint32_t n = 1 + r.Below(3); n > 0; n--) Corrupt(r, bytes, k == 0 ? hotSpots : std::vector<size_t>());
            ASSERT_TRUE(WriteFileBytes(names[s][k], bytes));
            damaged[k] = true;
        }
        int logged = TestLogLineCount();
        AreaNumber = (int)r.Below(9);
        ReadAreaFile();
        ReadEnemyPlacementFile();
        ReadGimmickPlacementFile();
        ASSERT_LE(TestLogLineCount() - logged, 3) << "at most one line per file, round " << round;
        damagedRounds += TestLogLineCount() > logged;
        ExpectTablesInRange();
        ExerciseConsumers(r);
        for (int k = 0; k < 3; k++) {
            if (damaged[k]) {
                ASSERT_TRUE(WriteFileBytes(names[s][k], originals[s][k]));
            }
        }
    }
    // The corruptions must reach the clamps often, or the test proves little.
    EXPECT_GT(damagedRounds, rounds / 4);
}
