#include <gtest/gtest.h>
#include "gimmick_fixture.h"
#include "platform/testing.h"

namespace {

struct GimmickPlacementTest : GimmickTest {};

TEST_F(GimmickPlacementTest, BuiltRecordsTakeTheirPlacementAndTypeFields)
{
    struct Case {
        int stage, type, trait, facing;
        float x, y;          // expected position for placement (X, Y) = (320, 192)
        int state, param;
    } cases[] = {
        {0, GimmickNone, 0, 0, 336, 208, 1, 0},            // type 0 still takes its record
        {0, GimmickLeyLine, 3, 0, 336, 224, 1, 0},         // y = Y + 32
        {0, GimmickBearTrap, 0, 1, 336, 208, 1, 0},
        {0, GimmickBambooSpears, 2, 0, 336, 208, 1, 0},    // triggered on stage 0
        {2, GimmickBambooSpears, 2, 0, 336, 208, 1, 1},    // permanent elsewhere
        {0, GimmickFloatingIsland, 0, 0, 320, 192, 4, 4},  // built level and waiting
        {3, GimmickPendulum, 0, 0, 320, 168, 1, 4},
        {0, GimmickFallingBlock, 0, 0, 336, 192, 1, 0},    // y is the block's top
        {0, GimmickSeesaw, 0, 1, 320, 168, 1, 4},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        Line(LineSeesaw, 200, 192, 440, 192);
        Place(c.type, c.trait, 320, 192, c.facing);
        Build();
        const GimmickRecord& g = GimmickTable[0];
        EXPECT_EQ(g.type, c.type);
        EXPECT_EQ(g.index, 0);
        EXPECT_EQ(g.link, c.trait);
        EXPECT_EQ(g.facing, c.facing);
        EXPECT_FLOAT_EQ(g.x, c.x) << "type " << c.type;
        EXPECT_FLOAT_EQ(g.y, c.y) << "type " << c.type;
        EXPECT_EQ(g.state, c.state) << "type " << c.type;
        EXPECT_EQ(g.param, c.param) << "type " << c.type;
        for (int i = 0; i < GimmickHistoryLength; i++) {
            EXPECT_EQ(g.historyX[i], (int)c.x);
            EXPECT_EQ(g.historyY[i], (int)c.y);
        }
    }
}

// A held seesaw is raised to 60 about the placement point, half-length from prevLine; a free one
// keeps its line as stored.
TEST_F(GimmickPlacementTest, HeldSeesawRaisesItsLine)
{
    int k = Line(LineSeesaw, 1, 2, 3, 4);
    L(k).prevLine = 100;
    L(k).angle = 7;
    Place(GimmickSeesaw, k, 600, 400, 0);
    Build();
    EXPECT_EQ(L(k).angle, 60);
    EXPECT_EQ(L(k).X1, (int)(600 - CosTable[60] * 100));
    EXPECT_EQ(L(k).Y1, (int)(400 - NegSinTable[60] * 100));
    EXPECT_EQ(L(k).X2, (int)(600 + CosTable[60] * 100));
    EXPECT_EQ(L(k).Y2, (int)(400 + NegSinTable[60] * 100));
    EXPECT_LT(L(k).Y2, L(k).Y1);   // the right end is the raised one

    SetUp();
    k = Line(LineSeesaw, 1, 2, 3, 4);
    L(k).prevLine = 100;
    L(k).angle = 7;
    Place(GimmickSeesaw, k, 600, 400, 1);
    Build();
    EXPECT_EQ(L(k).angle, 7);
    EXPECT_EQ(L(k).X1, 1);
    EXPECT_EQ(L(k).Y2, 4);
}

// Gates start closed (param 0) when their group matches the selected one, mod 3 in play and
// exactly in the editor; every line of the group is placed by its kind.
TEST_F(GimmickPlacementTest, GatesStartByTheirGroupAndPlaceTheirLines)
{
    struct Case {
        int scene, selected, trait, param;
    } cases[] = {
        {SceneStage, 0, 0, 0},   {SceneStage, 0, 3, 0},   {SceneStage, 1, 4, 0},   {SceneStage, 1, 2, 128},
        {SceneStageEditor, 0, 3, 128}, {SceneStageEditor, 3, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        SceneNumber = c.scene;
        Player.gateGroup = (uint8_t)c.selected;
        int top = Line(LineTop, 100, 0, 164, 0);
        int bottom = Line(LineBottom, 100, 0, 164, 0);
        int left = Line(LineLeft, 100, 0, 100, 0);
        int slope = Line(LineUp, 100, 5, 164, 6);
        int other = Line(LineTop, 300, 7, 364, 7);
        for (int k : {top, bottom, left, slope}) L(k).group = (uint8_t)c.trait;
        L(other).group = (uint8_t)(c.trait + 1);
        Place(GimmickGate, c.trait, 100, 300);
        Build();
        EXPECT_EQ(GimmickTable[0].param, c.param) << c.scene << " " << c.selected << " " << c.trait;
        EXPECT_FLOAT_EQ(GimmickTable[0].y, 300);
        EXPECT_EQ(L(top).Y1, 308 + c.param);
        EXPECT_EQ(L(top).Y2, 308 + c.param);
        EXPECT_EQ(L(bottom).Y1, 428 + c.param);
        EXPECT_EQ(L(left).Y1, 308 + c.param);
        EXPECT_EQ(L(left).Y2, 428 + c.param);
        EXPECT_EQ(L(slope).Y1, 5);   // other kinds of the group are left
        EXPECT_EQ(L(other).Y1, 7);   // another group is left
    }
}

TEST_F(GimmickPlacementTest, SpawnTakesTheLowestFreeRecord)
{
    for (int i = 0; i < 5; i++) Place(GimmickBearTrap, 0, 64 * i, 100);
    Build();
    EXPECT_EQ(SpawnGimmickObject(GimmickRollingRock, 0, 0), 5);
    GimmickTable[2].state = 0;
    // A child takes a record below the built ones once that is freed.
    EXPECT_EQ(SpawnGimmickObject(GimmickRollingRock, 4, 0), 2);
    EXPECT_FLOAT_EQ(GimmickTable[2].x, GimmickTable[4].x);
    EXPECT_EQ(GimmickTable[2].link, 4);
    EXPECT_EQ(GimmickTable[2].index, 2);
    for (int i = 6; i < GimmickCapacity; i++) ASSERT_EQ(SpawnGimmickObject(GimmickRollingRock, 0, 0), i);
    GimmickRecord before[GimmickCapacity];
    memcpy(before, GimmickTable, sizeof before);
    EXPECT_EQ(SpawnGimmickObject(GimmickCage, 0, 0), -1);
    EXPECT_EQ(memcmp(before, GimmickTable, sizeof before), 0);
}

TEST_F(GimmickPlacementTest, SpawnedChildrenArePlacedByType)
{
    Place(GimmickCageSwitch, 0, 300, 284, 1);
    Build();
    CameraX = 1000;
    ShotArray[300].x = 77;
    ShotArray[300].y = 55;
    struct Case {
        int type, parent, param;
        float x, y, dx, dy;
        int state, facing;
    } cases[] = {
        {GimmickCage, 0, 0, 316, -200, 0, 0, 1, 1},     // 500 px above its switch
        {GimmickCage, 0, 1, 316, 300, 1, -2, 3, 1},     // a broken piece
        {GimmickRockSwitch, 0, 818, 818, -100, 1, -2, 1, 1},
        {GimmickWildfire, 300, 9, 77, 53, 0, 0, 1, 0},  // at the shot, facing 0
        {GimmickWater, 0, 672, 1400, 680, 0, 0, 1, 1},
        {GimmickMagma, 0, 1248, 1400, 1248, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        int r = SpawnGimmickObject(c.type, c.parent, c.param);
        ASSERT_GT(r, 0);
        const GimmickRecord& g = GimmickTable[r];
        EXPECT_EQ(g.type, c.type);
        EXPECT_EQ(g.link, c.parent);
        EXPECT_EQ(g.param, c.param);
        EXPECT_FLOAT_EQ(g.x, c.x) << c.type;
        EXPECT_FLOAT_EQ(g.y, c.y) << c.type;
        EXPECT_FLOAT_EQ(g.dx, c.dx) << c.type;
        EXPECT_FLOAT_EQ(g.dy, c.dy) << c.type;
        EXPECT_EQ(g.state, c.state) << c.type;
        EXPECT_EQ(g.facing, c.facing) << c.type;
        EXPECT_EQ(g.historyY[15], (int)c.y);
        GimmickTable[r].state = 0;
    }
}

// Histories gain four entries a frame, one in slow motion; timers count steps only; types with
// no rule of their own move by their velocity.
TEST_F(GimmickPlacementTest, UpdateShiftsHistoriesCountsStepsAndMovesPlainTypes)
{
    Place(GimmickRollingRock, 0, 84, 84);
    Build();
    GimmickRecord& g = GimmickTable[0];
    g.dx = 1;
    g.dy = 0.5f;
    Frames(1);
    EXPECT_FLOAT_EQ(g.x, 104);
    EXPECT_FLOAT_EQ(g.y, 102);
    EXPECT_EQ(g.timer, 1);
    for (int i = 0; i < 16; i++) EXPECT_EQ(g.historyX[i], 100);
    Frames(1);
    for (int i = 0; i < 4; i++) EXPECT_EQ(g.historyX[i], 104);
    EXPECT_EQ(g.historyX[4], 100);
    SlowMotion = 8;
    int timers[4];
    for (int phase = 0; phase < 4; phase++) {
        SlowMotionPhase = phase;
        UpdateGimmicks();
        timers[phase] = g.timer;
    }
    EXPECT_EQ(timers[0], 3);
    EXPECT_EQ(timers[3], 3);
    EXPECT_FLOAT_EQ(g.x, 112);   // four quarter steps over the four slow calls
    EXPECT_EQ(g.historyX[0], 111);
    EXPECT_EQ(g.historyX[3], 108);
    EXPECT_EQ(g.historyX[4], 104);
    g.state = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(g.x, 112);
}

TEST_F(GimmickPlacementTest, AnAreaWithoutPlacementsHasNoGimmicks)
{
    GimmickTable[5].state = 1;
    Build();
    for (const GimmickRecord& g : GimmickTable) EXPECT_EQ(g.state, 0);
    Frames(3);
    BuildAreaGimmicks(-1);
    BuildAreaGimmicks(AreaCapacity);
    for (const GimmickRecord& g : GimmickTable) EXPECT_EQ(g.state, 0);
}

// Placements and the lines they name come from map files: a line-owning gimmick whose line is
// not in the area, a ley line with a large collectible number, a whirlwind platform without a
// bridge, a gate switch of group 0, a seesaw of half-length 0 write nothing outside the lines
// and stay inert. Run under the sanitizers, any stray write is reported.
TEST_F(GimmickPlacementTest, DamagedPlacementsStayInsideTheTables)
{
    struct Case {
        int stage, type, trait, lines, logged;
    } cases[] = {
        {0, GimmickSeesaw, 200, 3, 1},        {4, GimmickLift, 200, 3, 1},  {3, GimmickLift, 3, 3, 1},
        {2, GimmickFloatingIsland, 128, 3, 1}, {3, GimmickPendulum, 255, 3, 1}, {2, GimmickFallingBlock, 130, 3, 1},
        {0, GimmickSeesaw, 0, 1, 0},           // half-length 0
        {0, GimmickLeyLine, 20, 3, 0},        {4, GimmickWhirlwindPlatform, 0, 3, 0},
        {3, GimmickGateSwitch, 0, 3, 0},      {3, GimmickGate, 255, 3, 0},  {0, GimmickCage, 200, 3, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        StageNumber = c.stage;
        for (int k = 0; k < c.lines; k++) Line(k == 0 ? LineSeesaw : LineTop, 100, 300, 200, 300);
        AreaTable[0].lines[c.lines].TYPE = LineTop;   // beyond the count: never written
        AreaTable[0].lines[c.lines].Y1 = 1234;
        AreaTable[1].lines[0].Y1 = 4321;
        Place(c.type, c.trait, 150, 268);
        int logged = TestLogLineCount();
        Build();
        EXPECT_EQ(TestLogLineCount() - logged, c.logged) << "type " << c.type;
        StandOn(c.trait < c.lines ? c.trait : 0, 150, 268);
        Player.state = PlayerStateAttack;
        Player.move = PlayerMoveB1;
        GameInputButton1 = 1;
        SpecialState = {};
        SpecialState.active = 1;
        SpecialState.type = 6;
        GimmickTable[0].state = c.type == GimmickWhirlwindPlatform ? 3 : GimmickTable[0].state;
        for (int f = 0; f < 300; f++) {
            Frames(1);
            Player.time = Player.frame = 0;
            if (f == 150) SpecialState.active = 0;
        }
        EXPECT_EQ(AreaTable[0].lines[c.lines].Y1, 1234) << "type " << c.type;
        EXPECT_EQ(AreaTable[1].lines[0].Y1, 4321) << "type " << c.type;
        if (c.type == GimmickLeyLine) {
            EXPECT_EQ(PointTotal, 700);
            for (uint8_t flag : CollectibleFlags) EXPECT_EQ(flag, 0);
        }
    }
    GameInputButton1 = 0;
}

}   // namespace
