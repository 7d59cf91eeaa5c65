#include <cmath>
#include "core/sprite_sheets.h"
#include "tests/render/effect_layer_fixture.h"

namespace {
const int ObjectSheets[] = {Sheet_p_ef_01, Sheet_p_ef_07, Sheet_p_ef_13, Sheet_p_ef_14, Sheet_p_ef_15,
                            Sheet_p_ef_19, Sheet_p_ef_21, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_45,
                            Sheet_p_ef_46, Sheet_p_ef_49, Sheet_p_ef_50, Sheet_p_ef_54, Sheet_p_ef_62};

// The object sheets and the player's jump pictures with pictures of their own; the camera at
// (600.5, 200.5), no shake. The object stands at (1000.7, 500.6), screen point (400, 300), heading
// 100, its history 5 px a step to the left and 3 px a step lower at headings 90, 89, ...
struct AttackObjectDrawingTest : EffectLayerTest {
    int probe = 0;

    void SetUp() override
    {
        EffectLayerTest::SetUp();
        for (int sheet : ObjectSheets) Load(sheet, 3);
        DefinePlayerActions(Player);
        DefinePlayerFrames();
        for (int cell = 0; cell < 11; cell++) {
            PlayerMotionImages[PlayerActionPJMP][cell] = {CreateImage(8, 8, 1), 8, 8};
            FrameRow& row = Player.PlayerFrameTable[PlayerActionPJMP][cell];
            row.cellWidth = 96;
            row.pivotX = 30;
            row.pivotY = 58;
        }
        probe = CreateImage(4, 4, 1);
        CameraX = 600.5f;
        CameraY = 200.5f;
    }
    void TearDown() override
    {
        memset(PlayerMotionImages, 0, sizeof PlayerMotionImages);
        EffectLayerTest::TearDown();
    }
    static ShotRecord& Object(uint8_t kind, int32_t age, uint8_t active = 1)
    {
        ShotRecord& o = ShotArray[5];
        o = {};
        o.owner = ShotOwnerPlayer;
        o.recordIndex = 5;
        o.kind = kind;
        o.age = age;
        o.active = active;
        o.x = 1000.7f;
        o.y = 500.6f;
        o.angle = 100;
        for (int i = 0; i < ShotHistoryLength; i++) {
            o.xHistory[i] = (int16_t)(980 - 5 * i);
            o.yHistory[i] = (int16_t)(490 + 3 * i);
            o.angleHistory[i] = (int16_t)(90 - i);
        }
        return o;
    }
    // The draws of one object, then a probe that shows the state it left behind as the last entry.
    std::vector<DrawTraceEntry> DrawnWithProbe()
    {
        TestTraceDraws(1);
        DrawPlayerAttackObject(ShotArray[5]);
        DrawImage(0, 0, probe, 1);
        std::vector<DrawTraceEntry> draws;
        for (int i = 0; i < TestCountTracedDraws(); i++)
            if (TestTracedDraw(i)->operation != TraceFilterImage) draws.push_back(*TestTracedDraw(i));
        TestTraceDraws(0);
        return draws;
    }
    std::vector<DrawTraceEntry> Drawn()
    {
        std::vector<DrawTraceEntry> draws = DrawnWithProbe();
        draws.pop_back();
        return draws;
    }
    static double Width(const DrawTraceEntry& quad) { return std::hypot(quad.x[1] - quad.x[0], quad.y[1] - quad.y[0]); }
    static double Height(const DrawTraceEntry& quad) { return std::hypot(quad.x[2] - quad.x[1], quad.y[2] - quad.y[1]); }
    static double CentreX(const DrawTraceEntry& quad) { return (quad.x[0] + quad.x[2]) / 2; }
    static double CentreY(const DrawTraceEntry& quad) { return (quad.y[0] + quad.y[2]) / 2; }
    static bool IsWhite(const DrawTraceEntry& d) { return d.tintRed == 255 && d.tintGreen == 255 && d.tintBlue == 255; }
};

// Every state of every kind that the game can hold, for the rules that hold for all of them.
struct ObjectState {
    uint8_t kind;
    int16_t param;
    uint8_t active;
};

std::vector<ObjectState> EveryObjectState()
{
    std::vector<ObjectState> states;
    for (int kind = 8; kind <= 88; kind++)
        for (int16_t param : {0, 1, 2, 3, 4, 5})
            for (uint8_t active : {1, 2, 3}) states.push_back({(uint8_t)kind, param, active});
    return states;
}
}   // namespace

// Many kinds are seen only through their effects or are invisible hit boxes; the A3C carrier,
// S7's wave once it stops hitting and the exploded skill 66, 67 and 68 shots draw nothing either.
TEST_F(AttackObjectDrawingTest, KindsWithoutAPictureDrawNothing)
{
    const int silentKinds[] = {8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 23, 24, 25, 26, 27, 29, 30, 31, 32, 33,
                               34, 35, 36, 37, 40, 41, 42, 44, 45, 46, 49, 50, 51, 52, 53, 55, 56, 58, 77, 78,
                               79, 80, 81, 82, 83, 84, 85, 86, 88};
    for (int kind : silentKinds)
        for (int active : {1, 2, 3}) {
            Object((uint8_t)kind, 6, (uint8_t)active);
            EXPECT_TRUE(Drawn().empty()) << "kind " << kind << " active " << active;
        }
    struct Case {
        const char* name;
        uint8_t kind, active;
        int16_t param;
    } cases[] = {
        {"A3C carrier", 21, 2, 100}, {"A3 with active 2", 10, 2, 0}, {"S7 past its hits", 43, 2, 0},
        {"S3 ending", 39, 3, 0},     {"exploded skill 66", 74, 1, 1}, {"exploded skill 67", 75, 1, 1},
        {"exploded skill 68", 76, 1, 1}, {"exploded skill 67 pulsing", 75, 3, 1},
    };
    for (const Case& c : cases) {
        Object(c.kind, 6, c.active).param = c.param;
        EXPECT_TRUE(Drawn().empty()) << c.name;
    }
    Object(57, 3);
    EXPECT_TRUE(Drawn().empty()) << "the S4 shard's streak starts at age 4";
    Object(57, 12);
    EXPECT_TRUE(Drawn().empty()) << "and is gone at 12";
}

// Whatever the kind draws, it draws bilinear, and a tint never outlives the draw it was set for.
TEST_F(AttackObjectDrawingTest, EveryKindLeavesBilinearSamplingAndWhite)
{
    for (const ObjectState& state : EveryObjectState()) {
        SetSamplingMode(SamplingNearest);
        ShotRecord& o = Object(state.kind, 100, state.active);
        o.param = state.param;
        std::vector<DrawTraceEntry> d = DrawnWithProbe();
        for (const DrawTraceEntry& e : d)
            EXPECT_EQ(e.sampling, SamplingBilinear) << "kind " << (int)state.kind << " param " << state.param;
        EXPECT_TRUE(IsWhite(d.back())) << "kind " << (int)state.kind << " param " << state.param << " active "
                                       << (int)state.active;
    }
}

// Without pictures (a sheet that failed to load) every cell is empty: nothing is drawn, nothing
// is read past the tables, whatever the record carries.
TEST_F(AttackObjectDrawingTest, MissingSheetsDrawNothing)
{
    memset(SpriteSheetTable, 0, sizeof SpriteSheetTable);
    memset(PlayerMotionImages, 0, sizeof PlayerMotionImages);
    for (const ObjectState& state : EveryObjectState())
        for (int16_t param : {state.param, (int16_t)-7, (int16_t)32000}) {
            ShotRecord& o = Object(state.kind, -3, state.active);
            o.param = param;
            o.work = -300;
            o.angle = 65535;
            o.angleHistory[4] = -9;
            EXPECT_TRUE(Drawn().empty()) << "kind " << (int)state.kind;
        }
}

// The layers of each kind in order: picture, blend and alpha, tint (red and green channels).
TEST_F(AttackObjectDrawingTest, LayersByKind)
{
    struct Layer {
        int sheet, cell, mode, alpha, red, green;
    };
    const int Jump = -1;   // the player's jump picture
    struct Case {
        const char* name;
        uint8_t kind;
        int16_t param;
        uint8_t active;
        int32_t age;
        std::vector<Layer> layers;
    } cases[] = {
        {"A3: two red after-images, then the flame, cell anim(4)", 10, 0, 1, 5,
         {{Sheet_p_ef_19, 1, BlendAdd, 128, 255, 24}, {Sheet_p_ef_19, 1, BlendAdd, 64, 255, 24},
          {Sheet_p_ef_19, 1, BlendNone, 255, 255, 255}}},
        {"A3C orbiter", 21, 7, 1, 9,
         {{Sheet_p_ef_19, 2, BlendAdd, 128, 255, 24}, {Sheet_p_ef_19, 2, BlendAdd, 64, 255, 24},
          {Sheet_p_ef_19, 2, BlendNone, 255, 255, 255}}},
        {"A4 sweep", 54, 0, 1, 4,
         {{Sheet_p_ef_21, 1, BlendAdd, 128, 255, 24}, {Sheet_p_ef_21, 1, BlendAdd, 96, 255, 24},
          {Sheet_p_ef_21, 1, BlendAdd, 64, 255, 24}, {Sheet_p_ef_21, 1, BlendAdd, 32, 255, 24},
          {Sheet_p_ef_21, 1, BlendNone, 255, 255, 255}}},
        {"A4C sweep glows red once more", 54, 3, 1, 2,
         {{Sheet_p_ef_21, 0, BlendAdd, 128, 255, 24}, {Sheet_p_ef_21, 0, BlendAdd, 96, 255, 24},
          {Sheet_p_ef_21, 0, BlendNone, 255, 255, 255}, {Sheet_p_ef_21, 0, BlendAdd, 224, 255, 0}}},
        {"A2C spin cut, cell anim(2)", 20, 0, 1, 3, {{Sheet_p_ef_54, 1, BlendNone, 255, 255, 255}}},
        {"JAD2C", 28, 0, 1, 1, {{Sheet_p_ef_21, 0, BlendAdd, 128, 255, 24}, {Sheet_p_ef_21, 0, BlendNone, 255, 255, 255}}},
        {"S2 blade", 38, 2, 1, 5,
         {{Sheet_p_ef_49, 0, BlendMultiplyMasked, 80, 255, 255}, {Sheet_p_ef_49, 0, BlendAdd, 255, 255, 255}}},
        {"S3 charge flash", 39, 0, 2, 4, {{Sheet_p_ef_21, 1, BlendAlpha, 127, 255, 255}}},
        {"S3 held flame", 39, 0, 2, 8, {{Sheet_p_ef_21, 2, BlendNone, 255, 255, 255}}},
        {"S3 beam", 39, 0, 1, 3, {{Sheet_p_ef_50, 0, BlendAlpha, 255, 255, 255}}},
        {"S7 wave", 43, 0, 1, 3,
         {{Sheet_p_ef_44, 0, BlendMultiplyMasked, 80, 255, 255}, {Sheet_p_ef_43, 0, BlendAdd, 255, 255, 255}}},
        {"S11 double", 47, 0, 1, 4, {{Jump, 4, BlendNone, 255, 255, 255}, {Jump, 4, BlendAdd, 128, 255, 0}}},
        {"S4 shard streak", 57, 0, 1, 5, {{Sheet_p_ef_50, 0, BlendAlpha, 255, 255, 255}}},
        {"skill 55", 63, 0, 1, 6,
         {{Sheet_p_ef_46, 0, BlendMultiplyMasked, 224, 255, 255}, {Sheet_p_ef_45, 0, BlendAdd, 240, 255, 0}}},
        {"skill 56 orb", 64, 0, 1, 1,
         {{Sheet_p_ef_01, 0, BlendMultiplyMasked, 128, 255, 255}, {Sheet_p_ef_13, 0, BlendAdd, 224, 255, 255}}},
        {"skill 67 fuse", 75, 0, 2, 2,
         {{Sheet_p_ef_07, 0, BlendAdd, 64, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 48, 255, 48},
          {Sheet_p_ef_07, 0, BlendMultiplyMasked, 224, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 208, 255, 48},
          {Sheet_p_ef_07, 1, BlendAdd, 208, 255, 255}}},
        {"skill 67 fuse blinking", 75, 0, 2, 98,
         {{Sheet_p_ef_07, 0, BlendAdd, 64, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 48, 255, 48},
          {Sheet_p_ef_07, 0, BlendAdd, 32, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 16, 255, 48},
          {Sheet_p_ef_07, 0, BlendMultiplyMasked, 224, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 208, 255, 224},
          {Sheet_p_ef_07, 1, BlendAdd, 208, 255, 255}}},
        {"skill 68 does not blink", 76, 0, 1, 98,
         {{Sheet_p_ef_07, 0, BlendAdd, 64, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 48, 255, 48},
          {Sheet_p_ef_07, 0, BlendAdd, 32, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 16, 255, 48},
          {Sheet_p_ef_07, 0, BlendMultiplyMasked, 224, 255, 48}, {Sheet_p_ef_07, 0, BlendAdd, 208, 255, 48},
          {Sheet_p_ef_07, 1, BlendAdd, 208, 255, 255}}},
        {"S11 drop falling", 87, 0, 1, 2,
         {{Jump, 8, BlendNone, 255, 255, 255}, {Sheet_p_ef_62, 0, BlendAdd, 128, 255, 0},
          {Sheet_p_ef_62, 0, BlendAdd, 96, 255, 0}, {Sheet_p_ef_62, 0, BlendAlpha, 255, 255, 255}}},
        {"S11 drop landed", 87, 0, 2, 9,
         {{Jump, 8, BlendNone, 255, 255, 255}, {Sheet_p_ef_62, 2, BlendAdd, 128, 255, 0},
          {Sheet_p_ef_62, 1, BlendAdd, 96, 255, 0}, {Sheet_p_ef_62, 1, BlendAdd, 64, 255, 0},
          {Sheet_p_ef_62, 1, BlendAdd, 32, 255, 0}, {Sheet_p_ef_62, 2, BlendAdd, 255, 255, 255}}},
        {"S11 second drop: the double alone", 87, 1, 3, 12, {{Jump, 9, BlendNone, 255, 255, 255}}},
        {"skill 51", 59, 0, 1, 1,
         {{Sheet_p_ef_14, 0, BlendAdd, 16, 255, 255}, {Sheet_p_ef_15, 0, BlendMultiplyMasked, 160, 255, 255},
          {Sheet_p_ef_14, 0, BlendAdd, 224, 255, 255}}},
        {"skill 53", 61, 0, 1, 2,
         {{Sheet_p_ef_14, 0, BlendAdd, 64, 255, 255}, {Sheet_p_ef_14, 0, BlendAdd, 48, 255, 255},
          {Sheet_p_ef_46, 0, BlendMultiplyMasked, 224, 255, 255}, {Sheet_p_ef_45, 0, BlendAdd, 240, 255, 255}}},
        {"skill 58", 66, 0, 1, 1,
         {{Sheet_p_ef_45, 0, BlendAdd, 32, 255, 255}, {Sheet_p_ef_46, 0, BlendMultiplyMasked, 160, 255, 255},
          {Sheet_p_ef_45, 0, BlendAdd, 224, 255, 255}}},
        {"skill 65", 73, 0, 1, 1,
         {{Sheet_p_ef_43, 0, BlendAdd, 96, 255, 255}, {Sheet_p_ef_44, 0, BlendMultiplyMasked, 160, 255, 255},
          {Sheet_p_ef_43, 0, BlendAdd, 224, 255, 255}}},
    };
    for (const Case& c : cases) {
        Object(c.kind, c.age, c.active).param = c.param;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), c.layers.size()) << c.name;
        for (size_t i = 0; i < d.size(); i++) {
            const Layer& l = c.layers[i];
            int image = l.sheet == Jump ? PlayerMotionImages[PlayerActionPJMP][l.cell].handle : Handle(l.sheet, l.cell);
            EXPECT_EQ(d[i].image, image) << c.name << " layer " << i;
            EXPECT_EQ(d[i].blendMode, l.mode) << c.name << " layer " << i;
            EXPECT_EQ(d[i].blendParameter, l.alpha) << c.name << " layer " << i;
            EXPECT_EQ(d[i].tintRed, l.red) << c.name << " layer " << i;
            EXPECT_EQ(d[i].tintGreen, l.green) << c.name << " layer " << i;
        }
    }
}

// After-image j is drawn from age j + 1 on (j + 2 for the A3 flames), at history entry 4j.
TEST_F(AttackObjectDrawingTest, AfterImagesAppearAsTheObjectAges)
{
    struct Case {
        uint8_t kind;
        int32_t age;
        int afterImages, bodies;
    } cases[] = {
        {59, 0, 0, 2}, {59, 1, 1, 2}, {59, 3, 3, 2}, {59, 4, 4, 2}, {59, 30, 4, 2},
        {10, 1, 0, 1}, {10, 2, 1, 1}, {10, 3, 2, 1}, {21, 2, 1, 1}, {21, 40, 2, 1},
        {28, 2, 2, 1}, {87, 3, 3, 2}, {76, 0, 0, 3}, {76, 4, 4, 3},
    };
    for (const Case& c : cases) {
        Object(c.kind, c.age);
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ((int)d.size(), c.afterImages + c.bodies) << (int)c.kind << " at " << c.age;
        int first = c.kind == 87 ? 1 : 0;   // the drop's double comes first
        for (int j = 0; j < c.afterImages; j++) {
            const DrawTraceEntry& e = d[first + j];
            double x = e.operation == TraceDrawImageRotated ? e.x[0] : CentreX(e);
            EXPECT_NEAR(x, 980 - 20 * j - 600, 1.5) << (int)c.kind << " at " << c.age << " copy " << j;
        }
    }
}

// A skill 51 shot stretches out as a quad through age 4 (the body 0.8 s (64 + 16 t) wide) and is
// a sprite from age 5 (the body at 0.8 + 0.1 (1 - 2f) cos(param), the copies at 0.5 s).
TEST_F(AttackObjectDrawingTest, SkillShotOpensAsQuadsThenTurnsIntoSprites)
{
    for (uint8_t facing : {0, 1}) {
        ShotRecord& o = Object(59, 4);
        o.param = 60;
        o.facing = facing;
        double pulse = 0.1 * (1 - 2 * facing) * std::cos(60 * M_PI / 360);
        double s = 1 + pulse;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), 6u);
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(d[j].operation, TraceDrawImageWarpedF);
            EXPECT_NEAR(Width(d[j]), 0.5 * s * 128, 1.5) << j;
            EXPECT_NEAR(Height(d[j]), 16 * s, 1.5) << j;
        }
        for (int k = 4; k < 6; k++) {
            EXPECT_NEAR(Width(d[k]), 0.8 * s * 128, 1.5) << "facing " << (int)facing;
            EXPECT_NEAR(Height(d[k]), 25.6 * s, 1.5);
            EXPECT_NEAR(CentreX(d[k]), 400, 1);
            EXPECT_NEAR(CentreY(d[k]), 300, 1);
        }
        // The quad's long side runs along heading 100: up the screen to the right.
        EXPECT_NEAR(std::atan2(-(d[4].y[1] - d[4].y[0]), d[4].x[1] - d[4].x[0]), 100 * M_PI / 360, 0.03);

        o.age = 5;
        d = Drawn();
        ASSERT_EQ(d.size(), 6u);
        for (int j = 0; j < 4; j++) {
            EXPECT_EQ(d[j].operation, TraceDrawImageRotated);
            EXPECT_NEAR(d[j].scale, 0.5 * s, 1e-6);
            EXPECT_NEAR(d[j].angle, Turned(90 - 4 * j), 1e-6);
            EXPECT_EQ(d[j].y[0], 490 + 12 * j - 200);
        }
        for (int k = 4; k < 6; k++) {
            EXPECT_EQ(d[k].operation, TraceDrawImageRotated);
            EXPECT_NEAR(d[k].scale, 0.8 + pulse, 1e-6) << "facing " << (int)facing;
            EXPECT_NEAR(d[k].angle, Turned(100), 1e-6);
            EXPECT_EQ(d[k].x[0], 400);
            EXPECT_EQ(d[k].y[0], 300);
        }
    }
}

// The skill shot sizes by kind: the opening quads' body width and height at age 1 (t = 1), and the
// later sprites' scales, with param 0 (cos 1) and facing 0, so s = 1.1.
TEST_F(AttackObjectDrawingTest, SkillShotSizesByKind)
{
    struct Case {
        uint8_t kind;
        int16_t param;
        double afterWidth, afterHeight, bodyWidth, bodyHeight;   // at age 1
        double afterScale, bodyScale;                            // at age 20
    } cases[] = {
        {60, 0, 0.55 * 80, 17.6, 0.88 * 80, 28.16, 0.55, 0.9},
        {62, 0, 0.55 * 80, 17.6, 0.88 * 80, 28.16, 0.55, 0.9},
        {65, 0, 0.55 * 96, 52.8, 0.88 * 96, 70.4, 0.825, 1.1},
        {66, 4, 0.5 * (1 + 0.1 * std::cos(4 * M_PI / 360)) * 96, 76.8,
         0.8 * (1 + 0.1 * std::cos(4 * M_PI / 360)) * 96, 76.8, 0.95, 1.2},
        {71, 0, 0.55 * 80, 26.4, 0.88 * 80, 35.2, 0.825, 1.1},
        {73, 0, 1.1 * 80, 26.4, 1.65 * 80, 52.8, 1.1, 1.6},
        {74, 0, 0.825 * 56, 52.8, 1.1 * 56, 70.4, 0.825, 1.1},
    };
    for (const Case& c : cases) {
        Object(c.kind, 1).param = c.param;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), 3u) << (int)c.kind;
        EXPECT_NEAR(Width(d[0]), c.afterWidth, 1.5) << (int)c.kind;
        EXPECT_NEAR(Height(d[0]), c.afterHeight, 1.5) << (int)c.kind;
        EXPECT_NEAR(Width(d[1]), c.bodyWidth, 1.5) << (int)c.kind;
        EXPECT_NEAR(Height(d[1]), c.bodyHeight, 1.5) << (int)c.kind;
        EXPECT_NEAR(Width(d[2]), c.bodyWidth, 1.5) << (int)c.kind;
        Object(c.kind, 20).param = c.param;
        d = Drawn();
        ASSERT_EQ(d.size(), 6u) << (int)c.kind;
        EXPECT_NEAR(d[3].scale, c.afterScale, 1e-6) << (int)c.kind;
        EXPECT_NEAR(d[4].scale, c.bodyScale, 1e-6) << (int)c.kind;
        EXPECT_NEAR(d[5].scale, c.bodyScale, 1e-6) << (int)c.kind;
    }
}

// Skill 59's beam stays a quad its whole life: it opens at 0.8 (64 + 64 t) and then holds 153.6
// long (the copies 96), param being its thickness over 9.6 px.
TEST_F(AttackObjectDrawingTest, BeamKeepsItsQuads)
{
    struct Case {
        int32_t age;
        double afterWidth, bodyWidth;
    } cases[] = {{1, 0.5 * 128, 0.8 * 128}, {2, 96, 153.6}, {3, 96, 153.6}, {40, 96, 153.6}};
    for (const Case& c : cases) {
        Object(67, c.age).param = 20;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), (size_t)std::min(c.age, 4) + 2) << c.age;
        for (const DrawTraceEntry& e : d) EXPECT_EQ(e.operation, TraceDrawImageWarpedF) << c.age;
        EXPECT_NEAR(Width(d[0]), c.afterWidth, 1.5) << c.age;
        EXPECT_NEAR(Width(d.back()), c.bodyWidth, 1.5) << c.age;
        EXPECT_NEAR(Height(d.back()), 192, 1.5) << c.age;
    }
}

// In slow motion t advances by a quarter per frame and the flicker bit follows the slowed frame,
// two frames each; at normal speed the bit follows the age, two ticks each.
TEST_F(AttackObjectDrawingTest, SlowMotionSmoothsSizesAndFlicker)
{
    struct Case {
        int slowMotion, phase;
        int32_t age;
        double t;
        int flicker;
    } cases[] = {
        {0, 0, 1, 1, 0}, {0, 0, 2, 2, 1}, {0, 0, 3, 3, 1}, {0, 0, 4, 4, 0},
        {20, 0, 2, 2, 0}, {20, 1, 2, 2.25, 0}, {20, 2, 2, 2.5, 1}, {20, 3, 2, 2.75, 1},
    };
    for (const Case& c : cases) {
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        Object(59, c.age).param = 180;   // cos 0: s = 1
        std::vector<DrawTraceEntry> d = Drawn();
        const DrawTraceEntry& body = d[d.size() - 2];
        const DrawTraceEntry& glow = d.back();
        EXPECT_NEAR(Width(body), 0.8 * (64 + 16 * c.t), 1.5) << c.phase << " age " << c.age;
        EXPECT_EQ(body.blendParameter, 160 + 64 * c.flicker) << c.phase << " age " << c.age;
        EXPECT_EQ(glow.blendParameter, 16 * (14 + c.flicker)) << c.phase << " age " << c.age;
    }
    // The S4 streak thins by 4.75 px of half width per tick, smoothly in slow motion.
    struct Streak {
        int slowMotion, phase;
        int32_t age;
        int halfWidth;
    } streaks[] = {{0, 0, 4, 38}, {0, 0, 5, 33}, {0, 0, 11, 4}, {20, 2, 5, 30}, {20, 3, 11, 1}};
    for (const Streak& c : streaks) {
        SlowMotion = c.slowMotion;
        SlowMotionPhase = c.phase;
        ShotRecord& o = Object(57, c.age);
        for (int i = 0; i < ShotHistoryLength; i++) o.angleHistory[i] = 0;
        o.angle = 0;
        TestTraceDraws(1);
        DrawPlayerAttackObject(o);
        ASSERT_EQ(TestCountTracedDraws(), 1);
        int count = 0;
        const TracedVertex* v = TestTracedVertices(0, &count);
        ASSERT_GT(count, 3);
        // The first quad's two edges at the oldest point lie one on each side of it, heading 0.
        EXPECT_NEAR(std::fabs(v[0].y - v[2].y), 2 * c.halfWidth, 1e-3) << c.phase << " age " << c.age;
        TestTraceDraws(0);
    }
}

// Skill 55's glow is white through age 3 and red from age 4 (each channel clamped to 0..255).
TEST_F(AttackObjectDrawingTest, Skill55TurnsRedAtAge4)
{
    struct Case {
        int32_t age;
        int greenBlue;
    } cases[] = {{0, 255}, {3, 255}, {4, 0}, {30, 0}};
    for (const Case& c : cases) {
        Object(63, c.age);
        std::vector<DrawTraceEntry> d = DrawnWithProbe();
        ASSERT_EQ(d.size(), 3u);
        EXPECT_TRUE(IsWhite(d[0])) << c.age;
        EXPECT_EQ(d[1].tintRed, 255) << c.age;
        EXPECT_EQ(d[1].tintGreen, c.greenBlue) << c.age;
        EXPECT_EQ(d[1].tintBlue, c.greenBlue) << c.age;
        EXPECT_TRUE(IsWhite(d[2])) << c.age;
        // The streak is reversed: its first corner lies ahead along the heading, not behind.
        EXPECT_GT(d[0].x[0], d[0].x[1]) << c.age;
    }
}

// S11's double and its drop are placed by the live player's facing: facing left the picture's
// pivot lands on the point; facing right it is mirrored with the pivot mirrored in the cell. The
// object's own facing plays no part.
TEST_F(AttackObjectDrawingTest, DoublesFollowTheLivePlayersFacing)
{
    struct Case {
        uint8_t kind, active, playerFacing, objectFacing;
        int32_t age;
        int operation;
        float x, y;   // screen: int(x) = 1000 and int(y) = 500 less the camera's 600 and 200
    } cases[] = {
        {47, 1, 1, 0, 4, TraceDrawImage, 400 - 30, 300 - 58},
        {47, 1, 0, 1, 4, TraceDrawImageMirrored, 400 + 30 - 96, 300 - 58},
        {87, 1, 1, 0, 2, TraceDrawImage, 400 - 30, 300 - 48 - 58},
        {87, 3, 0, 1, 2, TraceDrawImageMirrored, 400 + 30 - 96, 300 - 58},
    };
    for (const Case& c : cases) {
        Player.facing = c.playerFacing;
        Object(c.kind, c.age, c.active).facing = c.objectFacing;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_FALSE(d.empty());
        EXPECT_EQ(d[0].operation, c.operation) << (int)c.kind << " facing " << (int)c.playerFacing;
        EXPECT_NEAR(d[0].x[0], c.x, 1) << (int)c.kind << " facing " << (int)c.playerFacing;
        EXPECT_NEAR(d[0].y[0], c.y, 1) << (int)c.kind << " facing " << (int)c.playerFacing;
    }
}

// The sweeps turn their arc picture by half a turn per row; the rising sweeps of AD2 and AD2C
// facing left are mirrored instead, and AD2C's is half as large again.
TEST_F(AttackObjectDrawingTest, SweepHeadingsAndMirrors)
{
    struct Case {
        uint8_t kind;
        int16_t param;
        uint8_t facing;
        int heading, mirror;
        double scale;
    } cases[] = {
        {54, 0, 0, 460, 0, 1}, {54, 1, 1, 100, 0, 1}, {54, 2, 0, 460, 0, 1},
        {54, 2, 1, 100, 1, 1}, {54, 5, 1, 100, 1, 1.5}, {54, 5, 0, 100 + 360, 0, 1.5}, {19, 0, 1, 460, 0, 1},
    };
    for (const Case& c : cases) {
        ShotRecord& o = Object(c.kind, 1);
        o.param = c.param;
        o.facing = c.facing;
        std::vector<DrawTraceEntry> d = Drawn();
        const DrawTraceEntry& arc = d[1];
        EXPECT_NEAR(arc.angle, Turned(c.heading % 720), 1e-6) << (int)c.kind << " param " << c.param;
        EXPECT_EQ(arc.mirror, c.mirror) << (int)c.kind << " param " << c.param;
        EXPECT_NEAR(arc.scale, c.scale, 1e-9) << (int)c.kind << " param " << c.param;
        EXPECT_NEAR(d[0].angle, Turned((c.heading - 10) % 720), 1e-6) << "the copy at its recorded heading";
    }
    // JAD2C: half a turn round and 32 px above, the copies 32 px above their points too.
    Object(28, 1);
    std::vector<DrawTraceEntry> d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].y[0], 490 - 200 - 32);
    EXPECT_EQ(d[1].y[0], 300 - 32);
    EXPECT_NEAR(d[1].angle, Turned(640), 1e-6);
    EXPECT_NEAR(d[1].scale, 1.5, 1e-9);
}

// S3: the charge flash narrows and thickens over 8 ticks, fading in; the released beam runs from
// 64 px beyond the object back to the middle between the object and the player.
TEST_F(AttackObjectDrawingTest, S3ChargeAndBeam)
{
    ShotRecord& o = Object(39, 2, 2);
    std::vector<DrawTraceEntry> d = Drawn();
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].blendParameter, 63);
    EXPECT_NEAR(Width(d[0]), 64 * 6 + 112, 1.5);
    EXPECT_NEAR(Height(d[0]), 26, 1.5);
    struct Case {
        uint8_t facing;
        float playerX;
        double left, right;   // screen x of the beam's ends
    } cases[] = {
        {0, 600.5f, (1600 / 2 - 64) - 600, 1000 + 64 - 600},
        {1, 1500.2f, 1000 - 64 - 600, (2500 / 2 + 64) - 600},
    };
    for (const Case& c : cases) {
        o = Object(39, 3, 1);
        o.facing = c.facing;
        Player.x = c.playerX;
        d = Drawn();
        ASSERT_EQ(d.size(), 1u);
        double minX = std::min({d[0].x[0], d[0].x[1], d[0].x[2], d[0].x[3]});
        double maxX = std::max({d[0].x[0], d[0].x[1], d[0].x[2], d[0].x[3]});
        EXPECT_NEAR(minX, c.left, 1.5) << (int)c.facing;
        EXPECT_NEAR(maxX, c.right, 1.5) << (int)c.facing;
        EXPECT_NEAR(Height(d[0]), 160, 1.5) << (int)c.facing;
    }
}

// The orb is drawn at its random turn (work), pulsing every second tick; the bombs spin by 24
// half-degrees a tick, each copy at the spin it had, and the spark points along the heading.
TEST_F(AttackObjectDrawingTest, OrbAndBombTurns)
{
    for (int32_t age : {2, 3, 4}) {
        ShotRecord& o = Object(64, age);
        o.work = 250;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), 2u);
        for (const DrawTraceEntry& e : d) {
            EXPECT_NEAR(e.angle, Turned(250), 1e-6);
            EXPECT_NEAR(e.scale, age / 2 % 2 ? 0.35 : 0.3, 1e-9) << age;
        }
    }
    Object(76, 40);
    std::vector<DrawTraceEntry> d = Drawn();
    ASSERT_EQ(d.size(), 7u);
    for (int j = 0; j < 4; j++) EXPECT_NEAR(d[j].angle, Clockwise(24 * (40 - j - 1) % 720), 1e-6) << j;
    EXPECT_NEAR(d[4].angle, Clockwise(24 * 40 % 720), 1e-6);
    EXPECT_NEAR(d[5].angle, Clockwise(24 * 40 % 720), 1e-6);
    EXPECT_NEAR(d[6].angle, Turned(100), 1e-6);
    EXPECT_NEAR(d[6].scale, 0.1, 1e-9);
}

// A2C's spin cut sits 2 px above its point, mirrored for a left-facing spawn; S2's blade grows
// with param; the S7 wave is a 256 x 96 quad along the heading.
TEST_F(AttackObjectDrawingTest, CutBladeAndWavePlacement)
{
    for (uint8_t facing : {0, 1}) {
        Object(22, 0).facing = facing;
        std::vector<DrawTraceEntry> d = Drawn();
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0].x[0], 400);
        EXPECT_EQ(d[0].y[0], 298);
        EXPECT_EQ(d[0].mirror, facing);
        EXPECT_EQ(d[0].angle, 0);
    }
    Object(48, 0).param = 6;
    std::vector<DrawTraceEntry> d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(d[0].scale, 1.0, 1e-9);
    EXPECT_NEAR(d[1].angle, Turned(100), 1e-6);
    Object(43, 0);
    d = Drawn();
    ASSERT_EQ(d.size(), 2u);
    EXPECT_NEAR(Width(d[1]), 256, 1.5);
    EXPECT_NEAR(Height(d[1]), 96, 1.5);
}

// The shake moves every picture of the frame down by the same offset.
TEST_F(AttackObjectDrawingTest, ShakeMovesObjectsAndCopies)
{
    Object(59, 9);
    std::vector<DrawTraceEntry> still = Drawn();
    ScreenShakeCounter = 12;
    int shake = GetScreenShakeOffset();
    ASSERT_NE(shake, 0);
    ScreenShakeCounter = 12;
    std::vector<DrawTraceEntry> shaken = Drawn();
    ASSERT_EQ(still.size(), shaken.size());
    for (size_t i = 0; i < still.size(); i++) EXPECT_EQ(shaken[i].y[0], still[i].y[0] + shake) << i;
}
