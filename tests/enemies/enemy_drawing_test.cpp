#include <cmath>
#include "core/resources.h"
#include "platform/graphics.h"
#include "tests/enemies/enemy_fixture.h"

namespace {
const double HalfDegree = 3.14159265358979323846 / 360.0;

// Stage 1's roster is loaded: slot 0 holds the white fuzzball's pictures, which every type
// outside the roster (the oni, the bosses) borrows here.
struct EnemyDrawingTest : EnemyPictureTest {
    void SetUp() override
    {
        EnemyPictureTest::SetUp();
        TestSkipRasterizing(1);
        for (int sheet : {84, 145, 150, 151, 154, 155, 165, 166, 167, 187, 188})
            for (int cell = 0; cell < 16; cell++) SpriteSheetTable[sheet][cell] = {CreateImage(8, 8, 1), 8, 8};
    }
    void TearDown() override
    {
        TestSkipRasterizing(0);
        EnemyPictureTest::TearDown();
    }
    static EnemyRecord& Enemy(int i, uint8_t type, uint8_t state, float x, float y, uint8_t facing)
    {
        EnemyRecord& e = EnemyRecords[i];
        e = {};
        e.typeId = type;
        e.state = state;
        e.E_X = x;
        e.E_Y = y;
        e.facing = facing;
        e.index = (int16_t)i;
        e.E_LIFE = 10;
        e.lifeMax = 10;
        return e;
    }
    // The image draws of one DrawEnemies call (filters left out).
    static std::vector<DrawTraceEntry> Draw()
    {
        TestTraceDraws(1);
        DrawEnemies();
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->operation != TraceFilterImage) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
};
}   // namespace

// A fuzzball is centred across its cell whatever the pivot; facing right it is drawn mirrored.
TEST_F(EnemyDrawingTest, FuzzballCentredAndMirroredFacingRight)
{
    CameraX = 800;
    CameraY = 300;
    for (uint8_t facing : {0, 1}) {
        EnemyRecord& e = Enemy(0, EnemyTypeWhiteFuzzball, EnemyStateGround, 1000, 500, facing);
        e.E_TIME = 9;   // image 2
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].operation, facing ? TraceDrawImage : TraceDrawImageMirrored);
        EXPECT_EQ(draws[0].image, EnemyImages[0][0][2].handle);
        EXPECT_EQ(draws[0].x[0], 176);
        EXPECT_EQ(draws[0].y[0], 176);
        EXPECT_EQ(draws[0].blendMode, BlendNone);
        EXPECT_EQ(e.pose, 2);
        EXPECT_EQ(e.drawnAction, 0);
    }
}

// Hidden records, pictures past an action's cells and the types this routine does not draw
// leave no draw; the stored pose keeps its value.
TEST_F(EnemyDrawingTest, NothingForHiddenPastTheCellsOrUndrawnTypes)
{
    EnemyRecord& hidden = Enemy(0, EnemyTypeWhiteFuzzball, EnemyStateGround, 100, 100, 1);
    hidden.hidden = 1;
    hidden.jumpStarted = 1;
    EnemyRecord& attacking = Enemy(1, EnemyTypeWhiteFuzzball, EnemyStateAttack, 100, 100, 1);
    attacking.action = 6;
    attacking.frame = 12;   // past the lunge's ten cells
    Enemy(2, EnemyTypeYinYangOrb, EnemyStateSpawned, 100, 100, 1);
    Enemy(3, EnemyTypeWhiteGhost, EnemyStateGround, 100, 100, 1);
    Enemy(4, EnemyTypeBossGolSummon, EnemyStateGround, 100, 100, 1);
    Enemy(5, 41, EnemyStateGround, 100, 100, 1);
    EXPECT_TRUE(Draw().empty());
    EXPECT_EQ(attacking.pose, 12);
}

// A dying enemy blinks (period 4 of E_TIME) in place of the mark's pulse.
TEST_F(EnemyDrawingTest, BlinkBeatsThePulse)
{
    G_TIME = 0;   // the pulse at its start: (255, 64, 72)
    Player.markTime = 10;
    Player.markedEnemy = 0;
    struct Case {
        uint8_t state;
        int16_t life;
        int32_t time;
        int red, green, blue;
    } cases[] = {
        {EnemyStateKnockback, 0, 4, 255, 160, 160},
        {EnemyStateDefeat, -5, 1, 255, 160, 160},
        {EnemyStateKnockback, 0, 2, 255, 64, 72},
        {EnemyStateKnockback, 3, 4, 255, 64, 72},
        {EnemyStateGround, 0, 4, 255, 64, 72},
    };
    for (const Case& c : cases) {
        EnemyRecord& e = Enemy(0, EnemyTypeWhiteFuzzball, c.state, 100, 100, 1);
        e.E_LIFE = c.life;
        e.E_TIME = c.time;
        e.hitStop = 1;   // a defeat drawn in place, not spinning
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].tintRed, c.red);
        EXPECT_EQ(draws[0].tintGreen, c.green) << (int)c.state << " " << c.time;
        EXPECT_EQ(draws[0].tintBlue, c.blue);
    }
    Player.markedEnemy = 1;
    Enemy(0, EnemyTypeWhiteFuzzball, EnemyStateGround, 100, 100, 1);
    EXPECT_EQ(Draw()[0].tintGreen, 255) << "another record's mark";
}

// In defeat a fuzzball spins in the air (48 half-degrees a tick, the other way facing right);
// on the ground it shakes while it is the source of the running special state.
TEST_F(EnemyDrawingTest, DefeatSpinAndTheSourcesJitter)
{
    for (uint8_t facing : {1, 0}) {
        EnemyRecord& e = Enemy(0, EnemyTypeWhiteFuzzball, EnemyStateDefeat, 300, 200, facing);
        e.airborne = 1;
        e.E_TIME = 5;
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].operation, TraceDrawImageRotated);
        EXPECT_EQ(draws[0].image, EnemyImages[0][4][0].handle);
        EXPECT_NEAR(draws[0].angle, (facing ? 240 : 480) * HalfDegree, 1e-9);
        EXPECT_EQ(draws[0].mirror, facing == 0);
    }
    SpecialState.active = 1;
    SpecialState.sourceEnemy = 0;
    struct Case {
        int16_t hitStop;
        int dx;
    } cases[] = {{5, 2}, {6, -2}, {1, 1}};
    for (const Case& c : cases) {
        EnemyRecord& e = Enemy(0, EnemyTypeWhiteFuzzball, EnemyStateDefeat, 300, 200, 1);
        e.hitStop = c.hitStop;
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].x[0], 300 + c.dx) << c.hitStop;
        EXPECT_EQ(draws[0].y[0], 192);
    }
}

// General types draw with their frame's pivot; after-images of the last jump trail behind with
// the current facing, and the grab of reaction 16 turns general types, not fuzzballs, black.
TEST_F(EnemyDrawingTest, GeneralTypeAnchorAfterImagesAndTheGrab)
{
    EnemyRecord& oni = Enemy(0, EnemyTypeOni, EnemyStateGround, 500, 300, 0);
    oni.jumpStarted = 1;
    for (int k = 0; k < EnemyHistoryLength; k++) {
        oni.trailX[k] = 400.0f + k;
        oni.trailY[k] = 300;
        oni.poseHist[k] = (uint8_t)(k % 6);
    }
    Enemy(1, EnemyTypeWhiteFuzzball, EnemyStateGround, 100, 100, 1);
    Player.state = PlayerStateKnockedDown;
    Player.knockKind = 16;
    Player.stun = 5;
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 6u);
    const int entries[4] = {15, 11, 7, 3}, alphas[4] = {10, 50, 90, 130};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(draws[i].operation, TraceDrawImageMirrored);
        EXPECT_EQ(draws[i].image, EnemyImages[0][0][entries[i] % 6].handle);
        EXPECT_EQ(draws[i].x[0], 400 + entries[i] + 24 - 48) << "x + pivotX - cellWidth";
        EXPECT_EQ(draws[i].blendMode, BlendAlpha);
        EXPECT_EQ(draws[i].blendParameter, alphas[i]);
        EXPECT_EQ(draws[i].tintGreen, 0);
        EXPECT_EQ(draws[i].tintBlue, 64);
    }
    EXPECT_EQ(draws[4].x[0], 500 + 24 - 48);
    EXPECT_EQ(draws[4].y[0], 300 - 24);
    EXPECT_EQ(draws[4].tintRed, 0) << "a black silhouette in the grab";
    EXPECT_EQ(draws[5].tintRed, 255) << "fuzzballs keep their colours";
}

// The sinking stage-2 boss is clipped at world y 480 for its own drawing only.
TEST_F(EnemyDrawingTest, SinkingBossClipIsResetAfterIt)
{
    CameraY = 100;
    EnemyRecord& boss = Enemy(0, EnemyTypeBossGol, EnemyStateAttack, 400, 300, 1);
    boss.attackNumber = 10;
    boss.param = 2;   // a story pose drawn from the record's own action: cell 0 of the borrowed pictures
    boss.noTerrainTimer = 9;
    boss.action = 0;
    Enemy(1, EnemyTypeWhiteFuzzball, EnemyStateGround, 100, 100, 1);
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].clipY2, 380);
    EXPECT_EQ(draws[1].clipY2, 450);
}

// A rock is the 64 x 160 half of its sheet chosen by its trait, strengthened rocks tinted.
TEST_F(EnemyDrawingTest, RockHalvesAndTint)
{
    struct Case {
        int16_t param, lifeMax;
        int sourceX, green;
    } cases[] = {{0, 500, 0, 255}, {1, 1000, 64, 224}, {-1, 500, 64, 255}};
    for (const Case& c : cases) {
        EnemyRecord& rock = Enemy(0, EnemyTypeBreakableRock, EnemyStateGround, 300, 200, 0);
        rock.param = c.param;
        rock.lifeMax = c.lifeMax;
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].operation, TraceDrawImagePart);
        EXPECT_EQ(draws[0].image, SpriteSheetTable[145][0].handle);
        EXPECT_EQ(draws[0].x[0], 268);
        EXPECT_EQ(draws[0].x[1], 104);
        EXPECT_EQ(draws[0].x[2], c.sourceX) << c.param;
        EXPECT_EQ(draws[0].tintGreen, c.green) << c.lifeMax;
    }
}

// The final form shrinks into its core and grows back in its second group's branches.
TEST_F(EnemyDrawingTest, FinalFormScale)
{
    struct Case {
        int16_t subPattern;
        uint16_t loop;
        double scale;
    } cases[] = {{7, 100, 0.3}, {7, 290, 0.65}, {7, 400, 1.0}, {3, 30, 1.0}, {3, 120, 0.65}, {3, 200, 0.3}};
    for (const Case& c : cases) {
        EnemyRecord& boss = Enemy(0, EnemyTypeBossFinal, EnemyStateGround, 400, 300, 1);
        boss.phaseGroup = 2;
        boss.param = 1;
        boss.subPattern = c.subPattern;
        GaugeSlots[GaugeSlotBossPhase].BOSS_LOOPTIME = c.loop;
        auto draws = Draw();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].image, SpriteSheetTable[188][0].handle);
        EXPECT_NEAR(draws[0].scale, c.scale, 1e-6) << c.subPattern << " " << c.loop;
        EXPECT_EQ(draws[0].y[0], 296);
    }
}

// A ufo shows the animation cell of its colour, swaying; in a boss battle an aura comes first and
// the ufo whose colour the boss calls glows.
TEST_F(EnemyDrawingTest, UfoCellSwayAndGlow)
{
    G_TIME = 5;
    EnemyRecord& ufo = Enemy(3, EnemyTypeUfo, EnemyStateAir, 400, 300, 1);
    ufo.subPattern = 1;
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].image, SpriteSheetTable[187][6].handle) << "4 x colour + (5 + 3) / 4";
    EXPECT_NEAR(draws[0].angle, 23 * HalfDegree, 1e-9) << "24 x -sin(264 degrees), truncated";
    EXPECT_EQ(draws[0].mirror, 0);

    BOSS_BATTLETIME = 10;
    EnemyRecords[0].subPattern = 1;
    draws = Draw();
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[0].image, SpriteSheetTable[84][0].handle);
    EXPECT_EQ(draws[0].blendMode, BlendAdd);
    EXPECT_EQ(draws[0].tintRed, 42);
    EXPECT_EQ(draws[2].blendMode, BlendAdd);
}

// The stage-4 boss's summons show only on its rows 0 and 2; a limb falling fast is not brighter
// than white, one rising fast is darkest.
TEST_F(EnemyDrawingTest, KavSummonRowsAndLimbShade)
{
    struct Case {
        uint8_t row;
        float dy;
        size_t draws;
        int sheet, cell, grey;
    } cases[] = {
        {2, 2, 1, 150, 0, 255},
        {2, -1, 1, 150, 0, 159},
        {2, -3, 1, 150, 0, 63},
        {0, 0, 1, 150, 1, 255},
        {1, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GaugeSlots[GaugeSlotBossPhase].row = c.row;
        EnemyRecord& limb = Enemy(5, EnemyTypeBossKavSummon, EnemyStateAir, 400, 300, 0);
        limb.param = c.row == 2 ? 2 : 3;
        limb.E_DY = c.dy;
        limb.angle = 100;
        auto draws = Draw();
        ASSERT_EQ(draws.size(), c.draws) << (int)c.row;
        if (!c.draws) continue;
        EXPECT_EQ(draws[0].image, SpriteSheetTable[c.sheet][c.cell].handle);
        EXPECT_EQ(draws[0].tintGreen, c.grey) << c.dy;
        EXPECT_NEAR(draws[0].angle, 620 * HalfDegree, 1e-9);
        EXPECT_EQ(draws[0].mirror, 1);
    }
}

// The yellow fuzzball's aura darkens what lies behind it, drawn before the body.
TEST_F(EnemyDrawingTest, YellowAuraFirst)
{
    EnemyRecord& e = Enemy(0, EnemyTypeYellowFuzzball, EnemyStateMove, 300, 200, 1);
    e.action = 2;
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].image, SpriteSheetTable[84][0].handle);
    EXPECT_EQ(draws[0].blendMode, BlendSubtract);
    EXPECT_EQ(draws[0].blendParameter, 128);
    EXPECT_EQ(draws[0].tintGreen, 224);
    EXPECT_NEAR(draws[0].scale, 0.75, 1e-9);
    EXPECT_EQ(draws[1].tintGreen, 255);
}

// A story actor fades in after 32 steps.
TEST_F(EnemyDrawingTest, ActorFadesIn)
{
    EnemyRecord& actor = Enemy(0, EnemyTypeActorDax, EnemyStateSpawned, 300, 200, 1);
    actor.E_TIME = 31;
    EXPECT_TRUE(Draw().empty());
    actor.E_TIME = 48;
    auto draws = Draw();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].blendMode, BlendAlpha);
    EXPECT_EQ(draws[0].blendParameter, 127);
}
