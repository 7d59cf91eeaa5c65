// The map editor driven like a map maker drives it: injected keys, game buttons and mouse, one
// main-loop frame at a time on the sample data, with the rasteriser skipped.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/testing.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/map_editor.h"
#include "stage/stage.h"
#include "tests/sample_data_fixture.h"
#include "support/file_bytes.h"
#include "tests/stage/map_fixture.h"

namespace {

// The game's buttons under the default bindings.
const int DecideKey = KeyZ, CancelKey = KeyX, SaveKey = KeyC;

struct MapEditorTest : testing::Test {
    int mouseX = 0, mouseY = 0, mouseButtons = 0;

    void SetUp() override
    {
        InstallSampleData();
        TestUseManualClock(1);
        TestUseInjectedInput(1);
        TestReleaseAllKeys();
        TestSetMouse(0, 0, 0, 0);
        ASSERT_EQ(StartGame(), 0);
        SceneNumber = SceneStageEditor;
        G_TIME = 0;
        TestSkipRasterizing(1);
        // The stage scene's first frame jumps the clock to 32, where the editor starts.
        Frames(2);
        ASSERT_EQ(EditorMode, EditorSelectStage);
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        TestTraceDraws(0);
        TestReleaseAllKeys();
        TestUseInjectedInput(0);
        EndGame();
        TestUseManualClock(0);
        SceneNumber = SceneOpening;
    }
    static void Frames(int n)
    {
        for (int i = 0; i < n; i++) RunMainLoopFrame();
    }
    // Down for one frame, then up for one.
    static void Tap(int key)
    {
        TestSetKey(key, 1);
        Frames(1);
        TestSetKey(key, 0);
        Frames(1);
    }
    // Taps key until the editor reaches what is looked for; a key that never gets there fails the
    // test rather than hanging it.
    template <typename Reached>
    static bool TapUntil(int key, Reached reached)
    {
        for (int i = 0; i < 512 && !reached(); i++) Tap(key);
        return reached();
    }
    static void TapWhileHolding(int held, int key)
    {
        TestSetKey(held, 1);
        Tap(key);
        TestSetKey(held, 0);
    }
    void Mouse(int x, int y, int buttons = 0, int wheel = 0)
    {
        mouseX = x;
        mouseY = y;
        mouseButtons = buttons;
        TestSetMouse(x, y, buttons, wheel);
    }
    // The editor finds the cell under the mouse after its mode step, so a press acts on the cell
    // the mouse was over the frame before: the mouse hovers there first, as a hand moves it.
    void Hover(int x, int y, int buttons = 0)
    {
        Mouse(x, y, buttons);
        Frames(1);
    }
    // A hover, then a press and release of a mouse button over a point, a frame each.
    void Click(int x, int y, int button = MouseButtonLeft)
    {
        Hover(x, y);
        Mouse(x, y, button);
        Frames(1);
        Mouse(x, y, 0);
        Frames(1);
    }
    void Wheel()
    {
        TestSetMouse(mouseX, mouseY, mouseButtons, 1);
        Frames(1);
        TestSetMouse(mouseX, mouseY, mouseButtons, 0);
        Frames(1);
    }
    // Stage s chosen and its files read: the size page.
    void ChooseStage(int s)
    {
        ASSERT_TRUE(TapUntil(KeyRight, [&] { return EditorStageChoice == s; }));
        Tap(DecideKey);
        ASSERT_EQ(EditorMode, EditorMapSize);
    }
    void GoToPaint()
    {
        ChooseStage(0);
        Tap(DecideKey);
        ASSERT_EQ(EditorMode, EditorPaintChips);
    }
    void GoToLines()
    {
        GoToPaint();
        Wheel();
        ASSERT_EQ(EditorMode, EditorPlaceLines);
    }
    AreaRecord& Area() { return AreaTable[AreaNumber]; }
    // The view held still over a large map: the stage's camera eases and clamps, and the cells
    // under the mouse follow it.
    static void PinCamera()
    {
        MapWidth = MapHeight = 3200;
        MapHalfWidth = 1600;
        CameraX = CameraTargetX = 0;
        CameraY = CameraTargetY = 32;
    }
    // A point inside map cell (column, row) on the screen.
    static int CellX(int column) { return column * 32 + 4 - (int)CameraX; }
    static int CellY(int row) { return row * 32 + 4 - (int)CameraY; }
};

std::vector<uint8_t> MapFiles()
{
    std::vector<uint8_t> all;
    for (const char* path : {"MapData/00.qzm", "MapData/00a.qzm", "MapData/00b.qzm"}) {
        std::vector<uint8_t> bytes = ReadFileBytes(path);
        all.insert(all.end(), bytes.begin(), bytes.end());
    }
    return all;
}

}  // namespace

TEST_F(MapEditorTest, StartsCleanOnItsFrame)
{
    EXPECT_EQ(CameraX, 0);
    EXPECT_EQ(CameraY, 0);
    EXPECT_EQ(StageNumber, 0);
    EXPECT_EQ(AreaCount, 1);
    for (int count : EnemyPlacementCount) EXPECT_EQ(count, 0);
    EXPECT_EQ(EditorTestPlay, 0);
    EXPECT_EQ(InputRoutingMode, RoutingNormal);
}

TEST_F(MapEditorTest, StageChoiceWrapsAndDecideReadsTheStage)
{
    Tap(KeyLeft);
    EXPECT_EQ(EditorStageChoice, 6);
    Tap(KeyRight);
    EXPECT_EQ(EditorStageChoice, 0);
    Tap(KeyRight);
    Tap(KeyRight);
    Tap(DecideKey);
    EXPECT_EQ(EditorMode, EditorMapSize);
    EXPECT_EQ(StageNumber, 2);
    EXPECT_GE(AreaCount, 1);
    EXPECT_GT(AreaTable[0].SizeX, 0);
    EXPECT_EQ(EditorLoadedAreaCount, AreaCount);
    Tap(CancelKey);
    EXPECT_EQ(EditorMode, EditorSelectStage);
}

TEST_F(MapEditorTest, SizesAndAreaCountWrapWithinTheirRanges)
{
    ChooseStage(0);
    struct Case {
        int row, start, key, expected;
    } cases[] = {
        {0, 256, KeyRight, 0}, {0, 0, KeyLeft, 256}, {1, 256, KeyRight, 0}, {1, 7, KeyLeft, 6},
        {2, 8, KeyRight, 1},   {2, 1, KeyLeft, 8},   // a stage has one to eight areas
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(TapUntil(KeyDown, [&] { return EditorCursor == c.row; }));
        int* field = c.row == 0 ? &Area().SizeX : c.row == 1 ? &Area().SizeY : &AreaCount;
        *field = c.start;
        Tap(c.key);
        EXPECT_EQ(*field, c.expected) << c.row;
    }
    Tap(KeyDown);
    EXPECT_EQ(EditorCursor, 0) << "the rows wrap";
    Area().SizeX = 40;
    Area().SizeY = 12;
    Tap(DecideKey);
    EXPECT_EQ(MapWidth, 1280);
    EXPECT_EQ(MapHeight, 384);
    EXPECT_EQ(MapHalfWidth, 640);
}

TEST_F(MapEditorTest, PaintsInsideTheAreaAndPicksAnywhere)
{
    GoToPaint();
    PinCamera();
    Area().SizeX = 10;
    Area().SizeY = 8;
    Area().chips[2][12] = 0;
    EditorChipValue = 42;
    Hover(CellX(3), CellY(2));
    Hover(CellX(3), CellY(2), MouseButtonLeft);
    Hover(CellX(12), CellY(2), MouseButtonLeft);   // column 12: outside 10 columns
    Hover(CellX(12), CellY(2), MouseButtonLeft);
    Mouse(0, 0);
    Frames(1);
    EXPECT_EQ(Area().chips[2][3], 42);
    EXPECT_EQ(Area().chips[2][12], 0);
    Area().chips[11][20] = 77;
    Click(CellX(20), CellY(11), MouseButtonRight);
    EXPECT_EQ(EditorChipValue, 77) << "the pipette reads outside the area too";
    // Off the window there is no cell at all.
    Mouse(-40, 100, MouseButtonLeft);
    Frames(1);
    EXPECT_FALSE(EditorCellValid);
    Mouse(0, 0);
    Frames(1);

    TestSetKey(KeyLeftShift, 1);
    Frames(1);
    TestSetKey(KeyLeftShift, 0);
    ASSERT_EQ(EditorMode, EditorPickChip);
    struct Case {
        int x, y, chip;
    } picks[] = {{0, 32, 0}, {15, 47, 0}, {16, 32, 1}, {255, 32, 15}, {0, 48, 16}, {100, 200, 10 * 16 + 6}};
    for (const Case& c : picks) {
        Mouse(c.x, c.y);
        Frames(1);
        EXPECT_EQ(EditorCursor, c.chip) << c.x << "," << c.y;
        EXPECT_EQ(EditorChipValue, c.chip + 1);
    }
    Mouse(300, 100);
    Frames(1);
    EXPECT_EQ(EditorCursor, 10 * 16 + 6) << "outside the palette nothing changes";
    Click(300, 100, MouseButtonRight);
    EXPECT_EQ(EditorMode, EditorPaintChips);
}

TEST_F(MapEditorTest, LinesStartOnlyOnTheNewIndexAndSettleOnRelease)
{
    GoToLines();
    PinCamera();
    AreaRecord& area = Area();
    int before = area.lineCount;
    ASSERT_GT(before, 0);
    EXPECT_EQ(EditorLineIndex, 0);
    Click(CellX(5), CellY(5));
    EXPECT_EQ(EditorMode, EditorEditLine) << "an existing line opens for editing";
    EXPECT_EQ(area.lineCount, before);
    Tap(CancelKey);
    ASSERT_TRUE(TapUntil(KeyRight, [&] { return EditorLineIndex == area.lineCount; }));
    Tap(KeyRight);
    EXPECT_EQ(EditorLineIndex, area.lineCount) << "the new index is the last";
    // A slot past the lines in use that still holds a line opens it instead: start from empty ones.
    for (int i = area.lineCount; i < TerrainLineCapacity; i++) area.lines[i] = {};

    // Dragged from cell (9, 6) back left to (4, 3): the ends are put left to right.
    Hover(CellX(9), CellY(6));
    Hover(CellX(9), CellY(6), MouseButtonLeft);
    Hover(CellX(4), CellY(3), MouseButtonLeft);
    Hover(CellX(4), CellY(3), MouseButtonLeft);
    Hover(CellX(4), CellY(3), 0);
    ASSERT_EQ(area.lineCount, before + 1);
    const TerrainLine& line = area.lines[before];
    EXPECT_EQ(line.TYPE, LineTop);
    EXPECT_EQ(line.X1, 128);
    EXPECT_EQ(line.Y1, 96);
    EXPECT_EQ(line.X2, 288);
    EXPECT_EQ(line.Y2, 192);
    EXPECT_EQ(line.angle, AngleToPoint(128, 96, 288, 192));
    EXPECT_EQ(line.prevLine, EditorNoLink);
    EXPECT_EQ(EditorMode, EditorEditLine);

    // A click released where it started: a line of no length, angle as AngleToPoint gives it.
    Tap(CancelKey);
    Tap(KeyRight);
    Click(CellX(2), CellY(2));
    const TerrainLine& dot = area.lines[before + 1];
    EXPECT_EQ(dot.X1, dot.X2);
    EXPECT_EQ(dot.angle, AngleToPoint(64, 64, 64, 64));

    // A full table refuses the 129th line and never touches a slot past it.
    Tap(CancelKey);
    area.lineCount = TerrainLineCapacity;
    EditorLineIndex = TerrainLineCapacity;
    Click(CellX(6), CellY(6));
    EXPECT_EQ(area.lineCount, TerrainLineCapacity);
    EXPECT_EQ(EditorMode, EditorPlaceLines);
}

TEST_F(MapEditorTest, EditRowsStepClampAndKeepLinksOnLinesInUse)
{
    GoToLines();
    ClearMapTables();
    StageNumber = 0;
    AreaTable[0].SizeX = 20;
    AreaTable[0].SizeY = 10;
    AddLine(0, LineTop, 0, 300, 320, 300, 255, 1);
    AddLine(0, LineUp, 320, 300, 640, 200, 0, 255);
    AddLine(0, LineEvent, 100, 0, 100, 320, 42);
    PinCamera();
    EditorLineIndex = 0;
    Click(CellX(1), CellY(2));
    ASSERT_EQ(EditorMode, EditorEditLine);
    TerrainLine& line = AreaTable[0].lines[0];

    auto row = [](int r) {
        ASSERT_TRUE(TapUntil(KeyDown, [&] { return EditorCursor == r; }));
    };
    row(1);
    Tap(KeyLeft);
    EXPECT_EQ(line.X1, 0) << "never below 0";
    TapWhileHolding(KeyLeftShift, KeyRight);
    EXPECT_EQ(line.X1, 32);
    row(3);
    line.X2 = 630;
    TapWhileHolding(KeyLeftShift, KeyRight);
    EXPECT_EQ(line.X2, 640) << "never past the area's 640 pixels";
    row(5);
    line.angle = 719;
    Tap(KeyRight);
    EXPECT_EQ(line.angle, 0);
    Tap(KeyLeft);
    EXPECT_EQ(line.angle, 719);
    // A floor's links run over the lines in use (0..2) and "none".
    row(6);
    Tap(KeyLeft);
    EXPECT_EQ(line.prevLine, 2);
    Tap(KeyRight);
    EXPECT_EQ(line.prevLine, EditorNoLink);
    Tap(KeyRight);
    EXPECT_EQ(line.prevLine, 0);
    row(0);
    Tap(KeyLeft);
    EXPECT_EQ(line.TYPE, LineRight);
    Tap(KeyLeft);
    Tap(KeyLeft);
    EXPECT_EQ(line.TYPE, LineBridge) << "types cycle 0..11";

    // An event line's first link is its event number: any byte.
    Tap(CancelKey);
    EditorLineIndex = 2;
    Click(CellX(1), CellY(2));
    row(6);
    Tap(KeyRight);
    EXPECT_EQ(AreaTable[0].lines[2].prevLine, 43);
}

TEST_F(MapEditorTest, PlacementsAreBoundedBySixtyFour)
{
    GoToLines();
    Wheel();
    ASSERT_EQ(EditorMode, EditorPlaceEnemies);
    PinCamera();
    Area().SizeX = Area().SizeY = 50;
    int placed = EnemyPlacementCount[0];
    EditorEnemyIndex = placed;   // the new index, past the stage's own enemies
    Click(CellX(3), CellY(4));
    ASSERT_EQ(EditorMode, EditorEditEnemy);
    EXPECT_EQ(EnemyPlacementCount[0], placed + 1);
    const PlacementEntry& e = EnemyPlacementTable[0][placed];
    EXPECT_EQ(e.X, 96);
    EXPECT_EQ(e.Y, 128);
    EXPECT_EQ(e.appearDistance, 600);
    EXPECT_EQ(e.TYPE, 1);
    EXPECT_EQ(e.facing, 1);
    Tap(CancelKey);

    // Ctrl and Shift with an arrow change the count itself, never past 0..64.
    TestSetKey(KeyLeftControl, 1);
    TestSetKey(KeyLeftShift, 1);
    EnemyPlacementCount[0] = 64;
    Tap(KeyRight);
    EXPECT_EQ(EnemyPlacementCount[0], 64);
    EnemyPlacementCount[0] = 0;
    Tap(KeyLeft);
    EXPECT_EQ(EnemyPlacementCount[0], 0);
    TestSetKey(KeyLeftControl, 0);
    TestSetKey(KeyLeftShift, 0);

    // The 65th enemy is refused, and the new index past a full table is never read.
    EnemyPlacementCount[0] = 64;
    EditorEnemyIndex = 64;
    Click(CellX(5), CellY(5));
    EXPECT_EQ(EnemyPlacementCount[0], 64);
    EXPECT_EQ(EditorMode, EditorPlaceEnemies);

    Wheel();
    ASSERT_EQ(EditorMode, EditorPlaceGimmicks);
    GimmickPlacementCount[0] = 64;
    EditorGimmickIndex = 64;
    Click(CellX(5), CellY(5));
    EXPECT_EQ(GimmickPlacementCount[0], 64);
    GimmickPlacementCount[0] = 2;
    EditorGimmickIndex = 2;
    Click(CellX(6), CellY(2));
    EXPECT_EQ(GimmickPlacementCount[0], 3);
    EXPECT_EQ(EditorMode, EditorEditGimmick);
    Tap(KeyRight);
    EXPECT_EQ(GimmickPlacementTable[0][2].TYPE, 2);
    Wheel();
    EXPECT_EQ(EditorMode, EditorEditGimmick) << "the wheel leaves only the placing pages";
    Tap(CancelKey);
    Wheel();
    EXPECT_EQ(EditorMode, EditorPaintChips);
}

TEST_F(MapEditorTest, CtrlKClearsOnceAfterThreeSeconds)
{
    GoToPaint();
    Area().chips[1][1] = 9;
    TestSetKey(KeyLeftControl, 1);
    TestSetKey(KeyK, 1);
    Frames(179);
    EXPECT_EQ(Area().chips[1][1], 9);
    Frames(1);
    EXPECT_EQ(Area().chips[1][1], 0);
    Area().chips[1][1] = 5;
    Frames(30);
    EXPECT_EQ(Area().chips[1][1], 5) << "the clear happens once while the keys stay held";
    EXPECT_GT(EditorClearHold, EditorClearFrames);
    TestSetKey(KeyLeftControl, 0);
    Frames(1);
    EXPECT_EQ(EditorClearHold, 0);
    TestSetKey(KeyK, 0);
}

TEST_F(MapEditorTest, AreaSwitchDragScrollAndToggles)
{
    GoToPaint();
    TestSetKey(KeyL, 1);
    Tap(KeyLeft);
    EXPECT_EQ(AreaNumber, 7);
    Tap(KeyRight);
    EXPECT_EQ(AreaNumber, 0);
    TestSetKey(KeyL, 0);

    PinCamera();
    CameraX = CameraTargetX = 500;
    CameraY = CameraTargetY = 400;
    float targetX = CameraTargetX, targetY = CameraTargetY;
    Mouse(300, 200);
    Frames(1);
    TestSetKey(KeySpace, 1);
    Mouse(300, 200, MouseButtonLeft);
    Frames(1);
    Mouse(280, 190, MouseButtonLeft);
    Frames(1);
    EXPECT_EQ(CameraTargetX, targetX + 20);
    EXPECT_EQ(CameraTargetY, targetY + 10);

    Mouse(280, 190);
    TestSetKey(KeySpace, 0);
    Frames(1);

    Tap(KeyEnter);
    EXPECT_EQ(EditorTestPlay, 1);
    Tap(KeyEnter);
    EXPECT_EQ(EditorTestPlay, 0);
    struct Toggle {
        int key;
        uint8_t* flag;
    } toggles[] = {{KeyV, &EditorOverview}, {KeyG, &EditorGrid}, {KeyH, &EditorShowLines}};
    for (const Toggle& t : toggles) {
        uint8_t was = *t.flag;
        Tap(t.key);
        EXPECT_EQ(*t.flag, !was);
    }
}

TEST_F(MapEditorTest, SavesOnlyFromThePlacingPagesOutsideTestPlay)
{
    ChooseStage(0);
    std::vector<uint8_t> before = MapFiles();
    ASSERT_FALSE(before.empty());
    struct Case {
        uint8_t mode;
        bool testPlay, saves;
    } cases[] = {
        {EditorSelectStage, false, false}, {EditorMapSize, false, true},   {EditorPaintChips, false, true},
        {EditorPickChip, false, false},    {EditorPlaceLines, false, true}, {EditorEditLine, false, false},
        {EditorPlaceEnemies, false, true}, {EditorEditEnemy, false, false}, {EditorPlaceGimmicks, false, true},
        {EditorEditGimmick, false, false}, {EditorPaintChips, true, false},
    };
    for (const Case& c : cases) {
        EditorMode = c.mode;
        EditorTestPlay = c.testPlay;
        EditorMessageTimer = 0;
        Area().chips[0][0] = (uint8_t)(Area().chips[0][0] + 1);
        Mouse(700, 400);
        TestSetKey(SaveKey, 1);
        Frames(1);
        TestSetKey(SaveKey, 0);
        Frames(1);
        EXPECT_EQ(MapFiles() != before, c.saves) << (int)c.mode << " test play " << c.testPlay;
        before = MapFiles();
    }
}

TEST_F(MapEditorTest, SavedStageReadsBackByteForByte)
{
    ChooseStage(0);
    Tap(DecideKey);
    Area().chips[3][4] = 200;
    Mouse(10 * 32, 2 * 32);
    Frames(1);
    int logged = TestLogLineCount();
    Tap(SaveKey);
    EXPECT_EQ(EditorMessageTimer > 0, true);
    std::vector<uint8_t> saved = MapFiles();
    AreaRecord areas[AreaCapacity];
    memcpy(areas, AreaTable, sizeof areas);
    int count = AreaCount;
    memset(AreaTable, 0, sizeof AreaTable);
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
    EXPECT_EQ(TestLogLineCount(), logged) << "a saved stage reads back without a repair";
    EXPECT_EQ(AreaCount, count);
    EXPECT_EQ(memcmp(areas, AreaTable, sizeof(AreaRecord) * count), 0);
    EXPECT_EQ(AreaTable[0].chips[3][4], 200);
    EXPECT_EQ(saved, MapFiles());
}

TEST_F(MapEditorTest, BrokenTablesAreRefusedAndTheFilesStayWhole)
{
    ChooseStage(0);
    std::vector<uint8_t> before = MapFiles();
    struct Case {
        const char* name;
        void (*breakIt)();
    } cases[] = {
        {"seventy enemies", [] { EnemyPlacementCount[0] = 70; }},
        {"no area", [] { AreaCount = 0; }},
        {"a negative end", [] { AreaTable[0].lines[0].X1 = -5; }},
        {"a link to a line not in use", [] { AreaTable[0].lines[0].TYPE = LineTop, AreaTable[0].lines[0].nextLine = 200; }},
        {"an enemy type past the list", [] { EnemyPlacementTable[0][0].TYPE = 40, EnemyPlacementCount[0] = 1; }},
    };
    for (const Case& c : cases) {
        ReadAreaFile();
        ReadEnemyPlacementFile();
        ReadGimmickPlacementFile();
        EditorMode = EditorMapSize;
        c.breakIt();
        int logged = TestLogLineCount();
        Tap(SaveKey);
        EXPECT_EQ(TestLogLineCount(), logged + 1) << c.name;
        EXPECT_EQ(MapFiles(), before) << c.name;
        EXPECT_NE(strstr(EditorMessage, "保存できません"), nullptr) << c.name;
    }
}

TEST_F(MapEditorTest, FewerAreasThanLoadedAskForASecondSave)
{
    ChooseStage(0);
    ASSERT_GT(AreaCount, 1);
    std::vector<uint8_t> before = MapFiles();
    AreaCount--;
    Tap(SaveKey);
    EXPECT_EQ(MapFiles(), before);
    Tap(SaveKey);
    EXPECT_NE(MapFiles(), before);
}

// A save stopped between its renames names the files that are new, and so does choosing the
// stage again while the set stays mixed; once the obstacle is gone the set is finished quietly.
TEST_F(MapEditorTest, MixedSetNamesTheNewFiles)
{
    ChooseStage(0);
    std::vector<uint8_t> before = MapFiles();
    AreaTable[0].chips[3][4] = 200;
    // A folder in the enemy file's place cannot be renamed over.
    ASSERT_EQ(system("mv MapData/00a.qzm MapData/00a.old && mkdir -p MapData/00a.qzm/in"), 0);
    Tap(SaveKey);
    EXPECT_STREQ(EditorMessage, "保存が途中で止まりました。新しいのは 00.qzm 00b.qzm だけです。");
    EditorMode = EditorSelectStage;
    ChooseStage(0);
    EXPECT_STREQ(EditorMessage, "前回の保存が途中で止まっています。新しいのは 00.qzm 00b.qzm だけです。");
    ASSERT_EQ(system("rm -rf MapData/00a.qzm && mv MapData/00a.old MapData/00a.qzm"), 0);
    EditorMode = EditorSelectStage;
    EditorMessageTimer = 0;
    ChooseStage(0);
    EXPECT_EQ(EditorMessageTimer, 0);
    EXPECT_EQ(AreaTable[0].chips[3][4], 200);
    EXPECT_NE(MapFiles(), before);
}

TEST_F(MapEditorTest, FailedWriteIsShownAndTheOldFilesReadBack)
{
    if (geteuid() == 0) {
        // root writes into a read-only folder; a plain file where the folder should be fails for all.
        system("rm -rf MapData.saved && mv MapData MapData.saved && touch MapData");
    } else {
        chmod("MapData", 0500);
    }
    ChooseStage(0);
    Tap(SaveKey);
    EXPECT_NE(strstr(EditorMessage, "失敗"), nullptr);
    if (geteuid() == 0) system("rm -f MapData && mv MapData.saved MapData");
    else chmod("MapData", 0700);
    std::vector<uint8_t> files = MapFiles();
    EXPECT_FALSE(files.empty());
}

TEST_F(MapEditorTest, RandomInputOnADamagedMapStaysInBoundsAndSavesCleanly)
{
    // A damaged area file: the reader clamps it and logs once.
    std::vector<uint8_t> areas = ReadFileBytes("MapData/00.qzm");
    for (size_t i = 4 + 12; i + 4 < areas.size(); i += 4099) areas[i] ^= 0xa5;
    ASSERT_TRUE(WriteFileBytes("MapData/00.qzm", areas));
    ChooseStage(0);
    SeedRandom(1234);
    // The overview and grid only draw (a full overview is 65,536 chips a frame): left out to keep
    // the run short.
    const int keys[] = {KeyRight, KeyLeft, KeyUp, KeyDown, DecideKey, CancelKey, KeyLeftShift, KeyLeftControl,
                        KeyK, KeyL, KeyH, KeySpace};
    for (int frame = 0; frame < 1200; frame++) {
        // Decide and cancel come seldom: a decide on the stage choice reloads the stage's pictures.
        for (int key : keys) TestSetKey(key, RandomInt(key == DecideKey || key == CancelKey ? 300 : 5) == 0);
        TestSetMouse(RandomInt(1000) - 100, RandomInt(650) - 100, RandomInt(3), RandomInt(6) == 0 ? 1 : 0);
        RunMainLoopFrame();
        if (SceneNumber != SceneStageEditor) break;
    }
    TestReleaseAllKeys();
    TestSetMouse(0, 0, 0, 0);
    EXPECT_EQ(SceneNumber, SceneStageEditor);
    EditorTestPlay = 0;
    EditorMode = EditorMapSize;
    char reason[120];
    if (CheckMapTables(reason, sizeof reason)) {
        Tap(SaveKey);
        // Fewer areas than were read ask for the save to be pressed again.
        if (EditorSaveConfirm) Tap(SaveKey);
        ASSERT_NE(strstr(EditorMessage, "保存しました"), nullptr) << EditorMessage;
        int logged = TestLogLineCount();
        ReadAreaFile();
        ReadEnemyPlacementFile();
        ReadGimmickPlacementFile();
        EXPECT_EQ(TestLogLineCount(), logged) << "what the editor saves reads back without a repair";
    }
}

TEST_F(MapEditorTest, PanelsDrawWhereTheMapMakerLooks)
{
    ChooseStage(0);
    auto textsAt = [](int x, int y) {
        int n = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* d = TestTracedDraw(i);
            n += d->operation == TraceDrawText && d->x[0] == x && d->y[0] == y;
        }
        return n;
    };
    struct Case {
        uint8_t mode;
        int starX, starY;
    } cases[] = {
        {EditorSelectStage, 130, 120}, {EditorMapSize, 130, 140}, {EditorEditLine, 230, 170},
        {EditorEditEnemy, 230, 170},   {EditorEditGimmick, 230, 170},
    };
    for (const Case& c : cases) {
        EditorMode = c.mode;
        EditorCursor = 1;
        TestTraceDraws(1);
        Frames(1);
        EXPECT_EQ(textsAt(260, 1), 1) << (int)c.mode;
        EXPECT_EQ(textsAt(c.starX, c.starY), 1) << (int)c.mode;
        TestTraceDraws(0);
        EditorMode = c.mode;
    }
    // The cursor chip at alpha 128 on the cursor cell, the grid, and the overview at a quarter.
    EditorMode = EditorPaintChips;
    EditorChipValue = 3;
    EditorGrid = 1;
    EditorOverview = 1;
    Area().chips[0][0] = 5;
    PinCamera();
    Mouse(CellX(2), CellY(3));
    TestTraceDraws(1);
    Frames(1);
    int cursor = 0, gridLines = 0, overview = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        const DrawTraceEntry* d = TestTracedDraw(i);
        if (d->image == ChipTable[2].handle && d->operation == TraceDrawImage && d->blendParameter == 128 &&
            d->x[0] == 64 && d->y[0] == 96 - 32)
            cursor++;
        if (d->operation == TraceDrawLineSegment && d->blendParameter == 64) gridLines++;
        if (d->image == ChipTable[4].handle && d->scale == 0.25 && d->x[0] == 5 && d->y[0] == 10) overview++;
    }
    TestTraceDraws(0);
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(gridLines, Area().SizeX + Area().SizeY);
    EXPECT_EQ(overview, 1);
}
