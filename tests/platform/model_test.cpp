/*
 * Loads Metasequoia text models through LoadModelFile and checks what DrawModelInstance leaves in
 * the back buffer, what the loader refuses, and which files it tries to open. The fixture's
 * orthographic camera looks along +Z from (400, 225, -400), so a model point (x, y) at depth 0
 * lands on the 800 x 450 screen at (x, 450 - y); every pixel check below rests on that mapping.
 * LoadText writes a model's text under the scratch root and loads it by the same relative name.
 * TracingOpen and TracingTable wrap the stream table's Open so a test can record, in order, each
 * path the loader opens.
 */
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>
#include "support/file_bytes.h"
#include "platform/camera3d.h"
#include "platform/hooks.h"
#include "platform/testing.h"
#include "tests/archive/archive_fixture.h"
#include "tests/log_text.h"
#include "platform/graphics.h"
#include "platform/model.h"
#include "tests/platform/graphics_fixture.h"
#include "tools/sampledata/sky_dome_mqo.h"

// A 64 x 64 quad facing the camera over the game's (368, 193)-(432, 257), textured with a
// picture that sits beside the model in its folder.
static const char* QuadModel =
    "Metasequoia Document\r\n"
    "Format Text Ver 1.0\r\n"
    "\r\n"
    "Scene {\r\n"
    "\tpos 0.0000 0.0000 1500.0000\r\n"
    "}\r\n"
    "Material 1 {\r\n"
    "\t\"mat1\" shader(3) col(1.000 1.000 1.000 1.000) dif(0.800) tex(\"quad.png\")\r\n"
    "}\r\n"
    "Object \"quad\" {\r\n"
    "\tdepth 0\r\n"
    "\tvisible 15\r\n"
    "\tvertex 4 {\r\n"
    "\t\t368.0000 257.0000 0.0000\r\n"
    "\t\t432.0000 257.0000 0.0000\r\n"
    "\t\t432.0000 193.0000 0.0000\r\n"
    "\t\t368.0000 193.0000 0.0000\r\n"
    "\t}\r\n"
    "\tface 1 {\r\n"
    "\t\t4 V(0 1 2 3) M(0) UV(0.0 0.0 1.0 0.0 1.0 1.0 0.0 1.0)\r\n"
    "\t}\r\n"
    "}\r\n"
    "Eof\r\n";

// Two objects of plain colour, left red and right green, and a third that is hidden.
static const char* TwoObjectModel =
    "Metasequoia Document\n"
    "Format Text Ver 1.0\n"
    "Material 2 {\n"
    "\t\"red\" col(1.000 0.000 0.000 1.000)\n"
    "\t\"green\" col(0.000 1.000 0.000 1.000)\n"
    "}\n"
    "Object \"left\" {\n"
    "\tvertex 3 {\n\t\t0 450 0\n\t\t100 450 0\n\t\t0 350 0\n\t}\n"
    "\tvertexattr {\n\t\tuid {\n\t\t\t1\n\t\t}\n\t}\n"
    "\tface 1 {\n\t\t3 V(0 1 2) M(0)\n\t}\n"
    "}\n"
    "Object \"right\" {\n"
    "\tvertex 3 {\n\t\t700 450 0\n\t\t800 450 0\n\t\t800 350 0\n\t}\n"
    "\tface 1 {\n\t\t3 V(0 1 2) M(1)\n\t}\n"
    "}\n"
    "Object \"hidden\" {\n"
    "\tvisible 0\n"
    "\tvertex 3 {\n\t\t300 450 0\n\t\t500 450 0\n\t\t400 250 0\n\t}\n"
    "\tface 1 {\n\t\t3 V(0 1 2) M(1)\n\t}\n"
    "}\n"
    "Eof\n";

// Every path the model loader opens, and whether it opened.
static std::vector<std::string> OpenAttempts;

// Same arguments as the kit's own open, so the loader sees no difference; only the record is
// added.
static FileStream TracingOpen(const char* path, void* cacheBuffer, int openFlag, int asyncFlag)
{
    FileStream stream = ArchiveAwareOpen(path, cacheBuffer, openFlag, asyncFlag);
    // The entry says "refused" when the returned stream tests false, so a path that was tried but
    // not opened still shows in the order it was tried.
    OpenAttempts.push_back(std::string(path) + (stream ? " opened" : " refused"));
    return stream;
}

// The table is copied from the kit's current one on the first call only, with Open alone swapped;
// being a static local, the returned pointer stays valid for as long as the kit holds it.
static const StreamFunctionTable* TracingTable()
{
    static StreamFunctionTable table = [] {
        StreamFunctionTable t = *GetStreamFunctionTable();
        t.Open = TracingOpen;
        return t;
    }();
    return &table;
}

struct ModelTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // Eye and target share x and y, so the view runs straight along +Z with (400, 225) at the
        // screen's centre.
        SetCameraLookAt({400, 225, -400}, {400, 225, 1});
        SetCameraClipRange(5, 10000);
        SetOrthoCamera(450);
    }
    int LoadText(const char* name, const std::string& text)
    {
        // A failed write is only expected, not asserted, so the load still runs and its refusal
        // shows in the returned handle.
        EXPECT_TRUE(WriteFileBytes(root + "/" + name, std::vector<uint8_t>(text.begin(), text.end())));
        return LoadModelFile(name);
    }
};

TEST_F(ModelTest, ATexturedQuadLoadsItsTextureFromTheModelsFolderAndDraws)
{
    ASSERT_TRUE(std::filesystem::create_directories(root + "/Models"));
    // The texture only exists in Models, beside the model, so a texture looked up anywhere else
    // would leave the quad untextured and the quadrant checks would fail.
    LoadQuadrants(64);
    ASSERT_EQ(rename((root + "/quadrants.dat").c_str(), (root + "/Models/quad.png").c_str()), 0);
    int model = LoadText("Models/quad.mqo", QuadModel);
    ASSERT_GE(model, 0);
    ASSERT_EQ(SetModelDepthTest(model, 0), 0);
    ASSERT_EQ(DrawModelInstance(model), 0);
    // UV (0, 0) sits on vertex (368, 257), which the camera puts at the screen's (368, 193), so
    // the picture's top-left quadrant shows top left, unflipped.
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 370, 195)), Red);
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 430, 195)), Green);
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 370, 255)), Blue);
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 430, 255)), White);
    // Two pixels left of the quad's edge at x 368 nothing is drawn, so the quad is not larger than
    // its vertices.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 366, 195), 0, 0, 0, 255, 0);
}

TEST_F(ModelTest, PositionScaleAndRotationPlaceTheModel)
{
    LoadQuadrants(64);
    ASSERT_EQ(rename((root + "/quadrants.dat").c_str(), (root + "/quad.png").c_str()), 0);
    int model = LoadText("quad.mqo", QuadModel);
    ASSERT_GE(model, 0);
    // Half size about the origin, a half turn about Z, then moved: the quad's corner (368, 257)
    // lands at (-184, -128.5) + (300, 300).
    SetModelScale(model, {0.5f, 0.5f, 0.5f});
    SetModelRotation(model, {0, 0, 3.14159265f});
    SetModelPosition(model, {300, 300, 0});
    ClearRenderTarget();
    ASSERT_EQ(DrawModelInstance(model), 0);
    // The quad now covers 3D x 84..116, y 171.5..203.5: the screen's (84, 246.5)-(116, 278.5),
    // turned over, so its red corner shows bottom right.
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 114, 276)), Red);
    // The opposite corner (432, 193) with UV (1, 1) goes to (216, 96.5), then (-216, -96.5), then
    // (84, 203.5), the screen's (84, 246.5), so the white quadrant shows top left.
    EXPECT_EQ(QuadrantOf(Pixel(BackBufferTarget, 86, 249)), White);
}

TEST_F(ModelTest, ObjectsDrawInTheirMaterialsAndHiddenOnesAreLeftOut)
{
    int model = LoadText("two.mqo", TwoObjectModel);
    ASSERT_GE(model, 0);
    SetBlendMode(BlendAlpha, 255);
    ASSERT_EQ(DrawModelInstance(model), 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 10, 10), 255, 0, 0, 255, 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 790, 10), 0, 255, 0, 255, 0);
    // The hidden triangle alone covers this point (its model y of 350 lies between x 350 and 450),
    // so black here shows "visible 0" leaves it out.
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 400, 100), 0, 0, 0, 255, 0);
    ASSERT_EQ(DeleteModel(model), 0);
    // After deletion the handle is dead: drawing, moving and a second delete each return -1 rather
    // than touching freed state.
    EXPECT_EQ(DrawModelInstance(model), -1);
    EXPECT_EQ(SetModelPosition(model, {0, 0, 0}), -1);
    EXPECT_EQ(DeleteModel(model), -1);
}

TEST_F(ModelTest, TheSkyDomeWriterMakesAModelTheReaderTakes)
{
    std::vector<char> text(1 << 20);
    int length = WriteSkyDomeMqo(text.data(), text.size(), 100, 16, 8, "sky.png");
    ASSERT_GT(length, 0);
    ASSERT_TRUE(WriteFileBytes(root + "/sky.png", EncodePng(MakeSolidPicture(32, 16, 40, 90, 200, 255))));
    int dome = LoadText("dome.mqo", std::string(text.data(), (size_t)length));
    ASSERT_GE(dome, 0);
    SetPerspectiveCamera(1.0471975803375244f);
    // The camera stands inside the dome: it fills the whole screen whichever way it looks.
    SetModelScale(dome, {12, 12, 12});
    // The dome is centred on the camera's eye point, so at scale 12 the camera sits inside it.
    SetModelPosition(dome, {400, 225, -400});
    SetModelDepthTest(dome, 1);
    ASSERT_EQ(DrawModelInstance(dome), 0);
    for (int x : {0, 400, 799})
        for (int y : {0, 225, 449}) EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, x, y), 40, 90, 200, 255, 1);
    char small[64];
    // A 64-byte buffer cannot hold the dome's text, and the writer says so with -1 instead of a
    // partial length.
    EXPECT_EQ(WriteSkyDomeMqo(small, sizeof small, 100, 16, 8, "sky.png"), -1);
    EXPECT_EQ(WriteSkyDomeMqo(text.data(), text.size(), 100, 2, 8, "sky.png"), -1);
}

TEST_F(ModelTest, TruncatedAndMalformedFilesAreRefused)
{
    std::string quad = QuadModel;
    size_t end = quad.find("Eof");
    // Every prefix that stops before "Eof", in 5-byte steps and starting with the empty file, must
    // be refused.
    for (size_t cut = 0; cut < end; cut += 5) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut);
        EXPECT_EQ(LoadText("cut.mqo", quad.substr(0, cut)), -1);
    }
    auto replaced = [&](const char* from, const char* to) {
        std::string s = quad;
        s.replace(s.find(from), strlen(from), to);
        return s;
    };
    std::string garbage;
    // A fixed, repeatable run of bytes, so a failing case fails the same way each run.
    for (int i = 0; i < 3000; i++) garbage += (char)(i * 7919 % 251);
    const std::string cases[] = {
        garbage,
        "Metasequoia Document\r\n" + garbage,
        replaced("Format Text", "Format Compress"),
        replaced("V(0 1 2 3)", "V(0 1 2 4)"),
        replaced("V(0 1 2 3)", "V(0 1 2 -1)"),
        replaced("vertex 4 {", "vertex 5 {"),
        replaced("face 1 {", "face 2 {"),
        replaced("432.0000 193.0000 0.0000", "432.0000 oops"),
        replaced("UV(0.0 0.0 1.0 0.0 1.0 1.0 0.0 1.0)", "UV(0.0 0.0 1.0)"),
        replaced("vertex 4 {", "vertex 99999999 {"),
        replaced("Material 1 {", "Material 3 {"),
        replaced("4 V(", "999 V("),
        std::string(QuadModel).insert(quad.find("Eof"), std::string(5000, 'x') + "\r\n"),
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; i++) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        EXPECT_EQ(LoadText("bad.mqo", cases[i]), -1);
    }
    // The count of log lines taken before the missing file is loaded shows that file gives exactly
    // one line.
    int lines = TestLogLineCount();
    EXPECT_EQ(LoadModelFile("missing.mqo"), -1);
    EXPECT_EQ(TestLogLineCount() - lines, 1);
    EXPECT_EQ(CountLogged("missing.mqo: model file missing or unreadable"), 1);
    // The unedited text still loads, so each refusal above came from its edit and not from the
    // fixture.
    EXPECT_GE(LoadText("good.mqo", quad), 0) << "the untouched file still loads";
}

TEST_F(ModelTest, ATextureNameLeadingOutOfTheDataFolderOpensNothingThere)
{
    // The data folder is "game"; the model in its archive names a picture two folders up, where a
    // real picture waits beside the folder.
    WriteFileBytes(root + "/outside.png", EncodePng(MakeSolidPicture(4, 4, 255, 0, 0, 255)));
    std::string text = QuadModel;
    // The texture name climbs two folders up from the model's folder inside the archive.
    text.replace(text.find("quad.png"), strlen("quad.png"), "..\\..\\outside.png");
    SetArchiveKeyString("sandbox");
    SetArchiveExtension("qzd");
    mkdir("game", 0755);
    WriteFileBytes("game/Resource4.qzd",
                             archive_test::Pack({{"sky.mqo", archive_test::Bytes(text.begin(), text.end()), 1}}, 6,
                                                "sandbox"));
    // The archive tables are dropped before the move into game and built again after it, so those
    // built see game as the current folder.
    TerminateArchiveTables();
    ASSERT_EQ(chdir("game"), 0);
    InitializeArchiveTables();
    // Tracing is installed just for this load and removed straight after, so later opens use the
    // kit's own table.
    SetKitStreamSource(TracingTable);
    OpenAttempts.clear();
    int lines = TestLogLineCount();
    int model = LoadModelFile("Resource4\\sky.mqo");
    SetKitStreamSource(nullptr);
    EXPECT_GE(model, 0) << "the model itself loads, untextured";
    // The texture path is joined to the model's folder before it is opened, and that joined path
    // is refused, so outside.png is never read.
    EXPECT_EQ(OpenAttempts, (std::vector<std::string>{"Resource4\\sky.mqo opened",
                                                      "Resource4\\..\\..\\outside.png refused"}));
    EXPECT_EQ(TestLogLineCount() - lines, 1);
}

// Shapes that models saved by real modelling tools carry: vertex colours and "vcol(1)" before the
// colour, uid attributes, a Scene with nested lights, MaterialEx2 and BackImage chunks, mirror
// settings, an IncludeXml line, and the points in binary (whose bytes hold line breaks and braces).
TEST_F(ModelTest, ModelsShapedLikeRealToolOutputLoad)
{
    for (const char* name : {"lantern.mqo", "coin_binary.mqo"}) {
        // Each corpus file is copied into the scratch root and loaded by its bare name, as
        // LoadText does for text.
        std::vector<uint8_t> bytes = ReadFileBytes(std::string(QUENVARY_FIXTURES "/mqo_corpus/") + name);
        ASSERT_FALSE(bytes.empty()) << name;
        WriteFileBytes(root + "/" + name, bytes);
        EXPECT_GE(LoadModelFile(name), 0) << name;
    }
}

TEST_F(ModelTest, TheColourIsReadFromColNotFromVcolAndNotANumberIsRefused)
{
    // The left object is red; "vcol(1)" now stands before its colour.
    std::string red = std::string(TwoObjectModel);
    // "shader(3) vcol(1)" now stands before "col(", so a reader that took the first parenthesised
    // numbers would read vcol's 1 as the colour.
    red.replace(red.find("\"red\" col("), strlen("\"red\" col("), "\"red\" shader(3) vcol(1) col(");
    int model = LoadText("vcol.mqo", red);
    ASSERT_GE(model, 0);
    SetBlendMode(BlendAlpha, 255);
    ASSERT_EQ(DrawModelInstance(model), 0);
    EXPECT_PIXEL_NEAR(Pixel(BackBufferTarget, 10, 10), 255, 0, 0, 255, 0);

    // A NaN, an infinity and a colour with two of its four parts each make the whole model
    // refused.
    for (const char* colour : {"col(nan 1.000 0.000 1.000)", "col(1.000 inf 0.000 1.000)", "col(1.000 0.000)"}) {
        std::string bad = std::string(TwoObjectModel);
        bad.replace(bad.find("col(1.000 0.000 0.000 1.000)"), strlen("col(1.000 0.000 0.000 1.000)"), colour);
        EXPECT_EQ(LoadText("bad.mqo", bad), -1) << colour;
    }
}

TEST_F(ModelTest, RandomlyDamagedDomesLoadOrAreRefusedWithoutHarm)
{
    std::vector<char> text(1 << 20);
    int length = WriteSkyDomeMqo(text.data(), text.size(), 100, 8, 4, "sky.png");
    ASSERT_GT(length, 0);
    const std::string dome(text.data(), (size_t)length);
    const char noise[] = "0123456789-.{}()\" \n\tVMUxyz";
    uint32_t seed = 12345;
    // A linear congruential step; dropping the low 8 bits before the modulo avoids the generator's
    // short-period low bits, and the fixed seed makes every round repeat exactly.
    auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    int loaded = 0;
    for (int round = 0; round < 300; round++) {
        std::string damaged = dome;
        // Each round makes 1 to 4 edits: a byte replaced by noise, 1 to 8 bytes erased, or a noise
        // byte inserted.
        for (int k = 0, edits = 1 + (int)next(4); k < edits; k++) {
            size_t at = next((uint32_t)damaged.size());
            switch (next(3)) {
            // The size minus one leaves out the array's closing zero byte, so it is never written
            // into the text.
            case 0: damaged[at] = noise[next(sizeof noise - 1)]; break;
            case 1: damaged.erase(at, 1 + next(8)); break;
            default: damaged.insert(at, 1, noise[next(sizeof noise - 1)]); break;
            }
        }
        int model = LoadText("damaged.mqo", damaged);
        if (model < 0) continue;
        loaded++;
        // A damaged model that loads must still draw without error; it is deleted so handles do
        // not pile up over 300 rounds.
        EXPECT_EQ(DrawModelInstance(model), 0) << "round " << round;
        DeleteModel(model);
    }
    // Damage to numbers alone leaves a readable model, so some rounds load.
    EXPECT_GT(loaded, 0);
}
