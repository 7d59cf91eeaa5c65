#include "enemies/enemy_types.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
struct EnemyRosterTest : EnemyPictureTest {
    static void LoadStage(int stage)
    {
        StageNumber = stage;
        LoadStageEnemyTypes();
    }
};
}   // namespace

// Each stage's roster gives its types their slots; a type the stage does not list maps to 0.
// The stages that may hold hurting gimmicks keep the white fuzzball's tables for their shots.
TEST_F(EnemyRosterTest, SlotsOfTheStageRosters)
{
    struct Case {
        int stage;
        uint8_t type;
        int slot;
    } cases[] = {
        {0, EnemyTypeBossMip, 3},
        {0, EnemyTypeRedFuzzball, 0},
        {1, EnemyTypeBreakableRock, 5},
        {2, EnemyTypeUfo, 11},
        {3, EnemyTypeBossBep, 11},
        {4, EnemyTypeWhiteFuzzball, 15},
        {4, EnemyTypeBossKavSummon, 14},
        {5, EnemyTypeYinYangOrb, 0},
        {5, EnemyTypeBossZor, 1},
        {6, EnemyTypeActorKav, 3},
        {6, EnemyTypeWhiteFuzzball, 4},
        {9, EnemyTypeBossZor, 0},
        {9, EnemyTypeWhiteFuzzball, 2},
        {9, EnemyTypeActorPlo, 0},
    };
    for (const Case& c : cases) {
        LoadStage(c.stage);
        EXPECT_EQ(TypeSlotMap[c.type], c.slot) << "stage " << c.stage << " type " << (int)c.type;
        EXPECT_EQ(EnemyTypeSlot(c.type), c.slot);
    }
    EXPECT_EQ(EnemyTypeSlot(0), 0);
    EXPECT_EQ(EnemyTypeSlot(200), 0);
}

// Only the stage scene loads; every load restores the live type table.
TEST_F(EnemyRosterTest, TheLoadRestoresTheTypeTableOnlyInTheStageScene)
{
    EnemyTypeTable[19].specialKind = 18;
    SceneNumber = SceneTitle;
    LoadStage(1);
    EXPECT_EQ(EnemyTypeTable[19].specialKind, 18);
    SceneNumber = SceneStage;
    LoadStage(1);
    EXPECT_EQ(EnemyTypeTable[19].specialKind, 15);
}

// Every slot whose type has a folder holds cells exactly for its actions before the first one
// without cells; the others hold none. The generated data loads without a failure line.
TEST_F(EnemyRosterTest, PicturesExactlyForTheActionsWithCells)
{
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        int logged = CountLogged("ImageLoadError!! : ");
        LoadStage(stage);
        EXPECT_EQ(CountLogged("ImageLoadError!! : "), logged) << stage;
        for (int slot = 0; slot < TypeSlotCount; slot++) {
            bool folder = EnemyFolder(StageRosterType(stage, slot)) != nullptr;
            bool cells = true;
            for (int a = 0; a < EnemyActionCount; a++) {
                cells = cells && FrameTable[slot][a][0].cellWidth != 0;
                for (int k = 0; k < EnemyImageCellCount; k++) {
                    bool loaded = folder && cells && k < ActionTable[slot][a].imageCount;
                    EXPECT_EQ(EnemyImages[slot][a][k].handle > 0, loaded)
                        << "stage " << stage << " slot " << slot << " action " << a << " image " << k;
                }
            }
        }
    }
    LoadStage(1);
    EXPECT_EQ(EnemyImages[0][6][9].width, 80) << "the lunge's cells";
    EXPECT_GT(EnemyImages[0][7][0].handle, 0);
    EXPECT_EQ(EnemyImages[0][8][0].handle, -1) << "the hazard shots have no cells";
}

// The yin-yang orb's slot holds the white fuzzball's tables but no pictures.
TEST_F(EnemyRosterTest, TheOrbBorrowsTheFuzzballTables)
{
    LoadStage(5);
    EXPECT_EQ(ActionTable[0][6].damage, 120);
    EXPECT_EQ(ActionTable[0][11].shotHitsTerrain, 1);
    EXPECT_EQ(FrameTable[0][6][6].shotFlag, 1);
    EXPECT_EQ(FrameTable[0][6][6].shotLife, 42);
    EXPECT_EQ(FrameTable[0][6][0].chargeWindow, 4);
    EXPECT_EQ(FrameTable[0][13][0].shotWidth, 800);
    for (int a = 0; a < EnemyActionCount; a++) EXPECT_EQ(EnemyImages[0][a][0].handle, -1) << a;
}

// A picture that is missing or too small for its cells logs one line and leaves its cells empty;
// the actions after it still load. An action of archive 3 reads from the third folder.
TEST_F(EnemyRosterTest, AFailingPictureLogsOnceAndLoadingGoesOn)
{
    struct Case {
        const char* name;
        int action;
        uint8_t archive;
        uint16_t cellWidth;
        const char* line;
    } cases[] = {
        {"missing", 3, 3, 48, "ImageLoadError!! : Resource3\\Enemy\\kda\\03.dat\n"},
        {"too small", 1, 0, 400, "ImageLoadError!! : Resource\\Enemy\\kda\\01.dat\n"},
    };
    for (const Case& c : cases) {
        LoadStage(1);
        DeleteAllImages();
        for (auto& action : EnemyImages[0])
            for (ImageCell& cell : action) cell = {-1, 0, 0};
        ActionTable[0][c.action].archive = c.archive;
        FrameTable[0][c.action][0].cellWidth = c.cellWidth;
        int all = CountLogged("ImageLoadError!! : "), mine = CountLogged(c.line);
        LoadTypeSlotImages(0);
        EXPECT_EQ(CountLogged("ImageLoadError!! : ") - all, 1) << c.name;
        EXPECT_EQ(CountLogged(c.line) - mine, 1) << c.name;
        EXPECT_EQ(EnemyImages[0][c.action][0].handle, -1) << c.name;
        EXPECT_GT(EnemyImages[0][c.action + 1][0].handle, 0) << c.name;
    }
}

// The stage's own cut-ins: lettered ones in cells 0, 1 and 7, numbered ones from cell 2; the
// final stage reads them from its own folder and the prologue has none.
TEST_F(EnemyRosterTest, StageCutIns)
{
    LoadStage(6);
    for (int cell : {0, 1, 7, 2, 3}) EXPECT_GT(StageCutInImages[cell].handle, 0) << cell;
    EXPECT_EQ(StageCutInImages[4].handle, -1);
    EXPECT_EQ(StageCutInImages[0].width, 400);
    LoadStage(5);
    EXPECT_GT(StageCutInImages[6].handle, 0);
    LoadStage(9);
    for (int cell = 0; cell < StageCutInCount; cell++) EXPECT_EQ(StageCutInImages[cell].handle, -1) << cell;
}
