/*
 * Checks DrawMessageWindow and DrawHintCutIn through their traced draws. Each test sets the story
 * state to a known page with ShowPage or ShowLine, draws with tracing on, and reads back
 * rectangles, image handles, blend values, tints and clip edges from the trace. SetUp turns
 * rasterizing off. The kept-body test turns it back on and compares screens read back from the
 * render target byte for byte. Most tests are tables of cases, each named by SCOPED_TRACE so a
 * failure shows its row.
 */
#include "tests/stage/story/story_kit_fixture.h"
#include "tests/golden_pictures.h"

namespace {
struct Rect {
    int x1, y1, x2, y2;
    // Defaulted equality plus the stream operator below let EXPECT_EQ compare rectangles and print
    // both sides on a mismatch.
    bool operator==(const Rect&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Rect& r)
{
    return os << "(" << r.x1 << ", " << r.y1 << ", " << r.x2 << ", " << r.y2 << ")";
}

// Builds a page body from a glyph repeated times times; zero or a negative count gives an empty
// string.
std::string Repeat(const char* text, int times)
{
    std::string s;
    for (int i = 0; i < times; i++) s += text;
    return s;
}

struct MessageWindowTest : StoryKitTest {
    void SetUp() override
    {
        StoryKitTest::SetUp();
        MakeWindowImages();
        TestSkipRasterizing(1);
        // The expected rectangles below are screen coordinates worked out with the camera at the
        // origin.
        CameraX = CameraY = 0;
    }
    // The page of the script at rest (slide and growth over), the player's feet area at (px, py).
    static void ShowPage(const std::string& script, int part = 1, float px = 400, float py = 300)
    {
        ClearStoryState();
        StoryTest::StartScript(script, part);
        // Part 5 is a situation line, which also needs talk routing; any other part stays a talk
        // page.
        if (part == 5) {
            ScenarioPart = 5;
            InputRoutingMode = RoutingTalk;
        }
        MessageWindowSlide = 0;
        // Ten shown frames is past the growth: three frames is its halfway point in the growth
        // test.
        PageShownFrames = 10;
        Player.x = px;
        Player.y = py;
    }
    static void Draw(int size)
    {
        // Tracing starts right before the draw, and the tests count on the trace holding only this
        // draw's calls, as the zero-draw checks require.
        TestTraceDraws(1);
        DrawMessageWindow(MessageWindowAnchor, size);
    }
    // A talk block shown as a situation line, at rest.
    static void ShowLine(const std::string& talkFile)
    {
        ClearStoryState();
        StoryTest::SetTalkFile(talkFile);
        ScenarioPart = 5;
        // Starts message block 0 of part 5 and reads its tokens, so the line's text and speaker
        // are loaded before any draw.
        StartMessage(0, 5);
        ReadScenarioTokens(5);
        MessageWindowSlide = 0;
        PageShownFrames = 10;
    }
    // The white inside of the body mask: the window's rectangle.
    static Rect WindowRect()
    {
        // The first white rectangle is taken as the window. With none, the result is all zeros, so
        // a missing window fails the comparison instead of crashing.
        for (const DrawTraceEntry* e : Traced(TraceDrawRectangle))
            if (e->color == ColorWhite) return {(int)e->x[0], (int)e->y[0], (int)e->x[1], (int)e->y[1]};
        return {0, 0, 0, 0};
    }
    static std::vector<const DrawTraceEntry*> Glyphs() { return Traced(TraceDrawImagePartStretched); }
    // The visible frame's top-left corner draw.
    static const DrawTraceEntry* FrameCorner()
    {
        // Null when the window drew no frame cell 0; callers assert on this before reading its
        // alpha.
        auto found = Traced(TraceDrawImage, SpriteSheetTable[Sheet_t_window00][0].handle);
        return found.empty() ? nullptr : found[0];
    }
};
}   // namespace

TEST_F(MessageWindowTest, TalkWindowsSitBesideTheSpeaker)
{
    struct Case {
        const char* name;
        std::string script;
        int size;
        float px;
        Rect rect;
    } cases[] = {
        // 10 x 21 + 118 wide, 2 x 26 high, its left 128 px left of the speaker and 108 above.
        {"two rows of ten", ">1A0" + Repeat("あ", 10) + "~い_", 22, 400, {272, 140, 600, 192}},
        {"a narrow page is widened", ">1A0あい_", 22, 400, {272, 166, 464, 192}},
        // 7 x 26 + 118 = 300 wide: flipped at 700, x = 700 - 300 + 128 = 528, kept at 468.
        {"flipped right of the screen", ">1A0" + Repeat("あ", 7) + "_", 27, 700, {468, 161, 768, 192}},
        {"kept off the left edge", ">1A0あい_", 22, 60, {32, 166, 224, 192}},
    };
    // For the first row, with the speaker at (400, 300): x1 = 400 - 128 = 272, x2 = 272 + 328 =
    // 600, y2 = 300 - 108 = 192 and y1 = 192 - 52 = 140.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.script, 1, c.px);
        Draw(c.size);
        EXPECT_EQ(WindowRect(), c.rect);
        const DrawTraceEntry* corner = FrameCorner();
        ASSERT_NE(corner, nullptr);
        // At rest the frame draws fully opaque.
        EXPECT_EQ(corner->blendParameter, 255);
        // The tail points at the speaker from the bottom edge.
        auto tails = Traced(TraceDrawImage, SpriteSheetTable[Sheet_t_window01][0].handle);
        // A talk window draws exactly one tail, which starts 10 px left of the speaker and
        // overlaps the bottom edge by one pixel.
        ASSERT_EQ(tails.size(), 1u);
        EXPECT_EQ(tails[0]->x[0], c.px - 10);
        EXPECT_EQ(tails[0]->y[0], c.rect.y2 - 1);
    }
}

TEST_F(MessageWindowTest, LinesSitInTheBottomCornerOfTheirSide)
{
    ShowLine("&>1A0" + Repeat("あ", 48) + "一_");
    Draw(18);
    // Three rows of 21 px: 63 high, the bottom at min(463, 430); 24 x 17 + 118 wide.
    EXPECT_EQ(WindowRect(), (Rect{0, 367, 526, 430}));
    // A situation line has no speaker to point at, so it draws no tail.
    EXPECT_TRUE(Traced(TraceDrawImage, SpriteSheetTable[Sheet_t_window01][0].handle).empty());
    ShowLine("&>2B0" + Repeat("あ", 5) + "_");
    Draw(18);
    // One row: 400 + 21 = 421 stays above the 430 limit, so the top keeps its 400. Five glyphs are
    // 5 x 17 + 118 = 203 wide, set against the right edge at 800.
    EXPECT_EQ(WindowRect(), (Rect{800 - 203, 400, 800, 421}));
}

TEST_F(MessageWindowTest, SlidingWindowsFadeAndMove)
{
    struct Case {
        const char* name;
        const char* script;
        int part, slide;
        Rect rect;
        int alpha, bodyAlpha;
    } cases[] = {
        {"talk at rest", ">1A0あい_", 1, 0, {272, 166, 464, 192}, 255, 234},
        {"talk starting to slide out", ">1A0あい_", 1, -12, {272, 166, 464, 192}, 255, 234},
        {"talk almost gone: 12 px lower", ">1A0あい_", 1, -1, {272, 178, 464, 204}, 21, 19},
        {"talk sliding in", ">1A0あい_", 1, 6, {272, 169, 464, 195}, 127, 117},
        {"left line almost gone: 12 px left", "&>1A0あい_", 5, -1, {-12, 400, 140, 421}, 21, 16},
        {"right line almost gone: 12 px right", "&>2A0あい_", 5, -1, {660, 400, 812, 421}, 21, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.part == 5) ShowLine(c.script);
        else ShowPage(c.script);
        MessageWindowSlide = c.slide;
        Draw(c.part == 5 ? 18 : 22);
        EXPECT_EQ(WindowRect(), c.rect);
        ASSERT_NE(FrameCorner(), nullptr);
        EXPECT_EQ(FrameCorner()->blendParameter, c.alpha);
        // The body is a single part draw from AlphaTargetA; its alpha falls below the frame's (234
        // against 255 at rest).
        auto body = Traced(TraceDrawImagePart, AlphaTargetA);
        ASSERT_EQ(body.size(), 1u);
        EXPECT_EQ(body[0]->blendParameter, c.bodyAlpha);
    }
}

TEST_F(MessageWindowTest, GlyphsComeFromTheFontPicturesWithTheirShadow)
{
    // あ is 0x82A0: glyph 352, cell (30, 7) of the first picture; 0x9340 is glyph 4608, cell
    // (8, 7) of the second.
    ShowPage(">1A0あ\x93\x40_");
    Draw(22);
    auto glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 4u);
    Rect rect = WindowRect();
    struct Expected {
        int image;
        float x, y, sourceX, sourceY;
        int tint, alpha;
    } expected[] = {
        {MessageFontImages[0][0], rect.x1 + 114.0f, rect.y1 + 2.0f, 660, 154, 0, 160},
        {MessageFontImages[0][0], rect.x1 + 113.0f, rect.y1 + 0.0f, 660, 154, 255, 255},
        {MessageFontImages[0][1], rect.x1 + 135.0f, rect.y1 + 2.0f, 176, 154, 0, 160},
        {MessageFontImages[0][1], rect.x1 + 134.0f, rect.y1 + 0.0f, 176, 154, 255, 255},
    };
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(i);
        EXPECT_EQ(glyphs[i]->image, expected[i].image);
        // A part draw traces (x1, y1, source x, width) and (x2, y2, source y, height).
        EXPECT_EQ(glyphs[i]->x[0], expected[i].x);
        EXPECT_EQ(glyphs[i]->x[1], expected[i].y);
        EXPECT_EQ(glyphs[i]->y[0], expected[i].x + 22);
        EXPECT_EQ(glyphs[i]->y[1], expected[i].y + 22);
        EXPECT_EQ(glyphs[i]->x[2], expected[i].sourceX);
        EXPECT_EQ(glyphs[i]->y[2], expected[i].sourceY);
        EXPECT_EQ(glyphs[i]->x[3], 22);
        EXPECT_EQ(glyphs[i]->tintRed, expected[i].tint);
        EXPECT_EQ(glyphs[i]->blendParameter, expected[i].alpha);
        // The text is clipped 64 px in from the left edge, the portrait's side for a left speaker.
        EXPECT_EQ(glyphs[i]->clipX1, rect.x1 + 64);
    }
    // The right speakers draw from the "b" pair, from the window's left edge.
    ShowPage(">2B0あ_", 1, 700);
    EnemyRecords[0].E_X = 700;
    EnemyRecords[0].E_Y = 300;
    Draw(22);
    glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    // The right speaker's glyph is drawn from the second font pair, starting at the window's left
    // edge, and clipped 64 px in from the right edge.
    EXPECT_EQ(glyphs[1]->image, MessageFontImages[1][0]);
    EXPECT_EQ(glyphs[1]->x[0], WindowRect().x1);
    EXPECT_EQ(glyphs[1]->clipX2, WindowRect().x2 - 64);
}

TEST_F(MessageWindowTest, LinesDrawTheirTextThreeTimesAndTheShadowIsAnOption)
{
    struct Case {
        int part, noShadow;
        size_t draws;
    } cases[] = {{1, 0, 2}, {1, 1, 1}, {5, 0, 4}, {5, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part * 10 + c.noShadow);
        Config.noTextShadow = c.noShadow;
        if (c.part == 5) ShowLine("&>1A0あ_");
        else ShowPage(">1A0あ_");
        Draw(c.part == 5 ? 18 : 22);
        EXPECT_EQ(Glyphs().size(), c.draws);
    }
}

TEST_F(MessageWindowTest, PortraitsSitOnTheWindowOrInTheCorner)
{
    ShowPage(">1H0あい_");   // face 8: no shift
    Draw(22);
    Rect rect = WindowRect();
    auto faces = Traced(TraceDrawImage, SpriteSheetTable[Sheet_face_00][8].handle);
    ASSERT_EQ(faces.size(), 1u);
    // An unshifted left portrait stands 14 px left of the window and 152 px above its bottom.
    EXPECT_EQ(faces[0]->x[0], rect.x1 - 14);
    EXPECT_EQ(faces[0]->y[0], rect.y2 - 152);
    ShowPage(">1G0あい_", 1, 700);   // face 7 shifts by 6; flipped, mirrored at the right
    Draw(22);
    rect = WindowRect();
    faces = Traced(TraceDrawImageMirrored, SpriteSheetTable[Sheet_face_00][7].handle);
    ASSERT_EQ(faces.size(), 1u);
    // A window flipped for a speaker near the right edge mirrors the portrait and places it
    // against the window's right end, still moved by face 7's 6 px.
    EXPECT_EQ(faces[0]->x[0], rect.x1 - 6 + (rect.x2 - rect.x1) - 136);
    // A line's portrait stands in the corner and slides with it.
    ShowLine("&>1D0あ_");   // face 4
    MessageWindowSlide = 6;   // k = 6 x 6 x 32 / 144 = 8
    Draw(18);
    faces = Traced(TraceDrawImage, SpriteSheetTable[Sheet_face_00][4].handle);
    ASSERT_EQ(faces.size(), 1u);
    // The corner place of -20 moves left by the slide offset k.
    EXPECT_EQ(faces[0]->x[0], -20 - 8);
    EXPECT_EQ(faces[0]->y[0], 300);
}

// What the window refuses to draw: nothing outside the pictures, no place for a missing speaker.
TEST_F(MessageWindowTest, NothingIsDrawnForWhatHasNoPicture)
{
    struct Case {
        const char* name;
        std::string script;
        size_t glyphs, faces;
        bool nothing;   // no draw at all
    } cases[] = {
        {"glyphs below and past the pictures", ">1A0AA\xA2\xAC\x81\x3F_", 0, 1, false},
        {"portrait K", ">1K0あ_", 2, 0, false},
        {"speaker 5", ">5A0あ_", 0, 0, true},
        {"speaker 3 without an actor", ">3A0あ_", 0, 0, true},
        {"no speaker yet", "あ_", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(c.script);
        Draw(22);
        EXPECT_EQ(Glyphs().size(), c.glyphs);
        size_t faces = 0;
        // Only faces 0 to 9 are counted, drawn unmirrored.
        for (int p = 0; p < 10; p++) faces += Traced(TraceDrawImage, SpriteSheetTable[Sheet_face_00][p].handle).size();
        EXPECT_EQ(faces, c.faces);
        if (c.nothing) {
            EXPECT_EQ(TestCountTracedDraws(), 0);
        }
    }
}

TEST_F(MessageWindowTest, TheWindowHidesWhileTheScriptWaitsOrIsDone)
{
    struct Case {
        const char* name;
        void (*set)();
    } cases[] = {
        {"a wait at rest", [] { ScriptWait = 5; }},
        {"a timer turning the page", [] { AutoAdvanceTimer = 5; }},
        {"hidden by a page break", [] { MessageWindowHidden = 1; }},
        {"no talk", [] { ScenarioPart = 0; }},
        {"the script is done", [] { ScriptCursor = TalkBuffer + sizeof TalkBuffer - 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowPage(">1A0あ_");
        // Each setter is applied on top of a page at rest, and any one of them alone must stop
        // every draw.
        c.set();
        Draw(22);
        EXPECT_EQ(TestCountTracedDraws(), 0);
    }
    // While it slides a wait still shows it.
    ShowPage(">1A0あ_");
    ScriptWait = 5;
    // A slide in either direction overrides the wait, so the window keeps drawing while it moves
    // out.
    MessageWindowSlide = -6;
    Draw(22);
    EXPECT_GT(TestCountTracedDraws(), 0);
}

TEST_F(MessageWindowTest, TheWindowGrowsFromThePreviousPage)
{
    ShowPage(">1A0" + Repeat("あ", 4) + "\\" + Repeat("い", 10) + "~う_");
    // Moves from the four-glyph first page to the second page, which has rows of ten and one.
    ReadScenarioTokens(1);
    PageShownFrames = 3;   // halfway: 7 columns, 1.5 rows
    Draw(22);
    Rect rect = WindowRect();
    // Halfway from 4 columns and 1 row to 10 columns and 2 rows: width 7 x 21 + 118 = 265, height
    // 1.5 x 26 = 39.
    EXPECT_EQ(rect.x2 - rect.x1, 7 * 21 + 118);
    EXPECT_EQ(rect.y2 - rect.y1, 39);
}

// The body is built once while the window stands still, and built and drawn only round the window:
// frame after frame the screen is byte for byte the one a body built over the whole screen every
// frame and drawn whole gives.
TEST_F(MessageWindowTest, KeptBodyIsTheBodyBuiltEveryFrame)
{
    struct Case {
        const char* name;
        std::string script;
        int part, frames;
        int restFrom;   // from this frame on the window stands where it stood: nothing is built
        void (*step)(int frame);
    } cases[] = {
        {"a talk page at rest", ">1A0" + Repeat("あいう", 8) + "~" + Repeat("えお", 6) + "_", 1, 5, 0,
         [](int) {}},
        {"a situation line at rest", "&>1D0" + Repeat("あい", 20) + "_", 5, 4, 0, [](int) {}},
        {"a talk sliding in", ">1A0あいうえお_", 1, 15, 12,
         [](int frame) { MessageWindowSlide = frame < 12 ? 12 - frame : 0; }},
        {"a line sliding out on the right", "&>2C0あいうえお_", 5, 12, 12,
         [](int frame) { MessageWindowSlide = -12 + frame; }},
        {"a page growing the window", ">1A0あい\\" + Repeat("う", 20) + "~えお_", 1, 11, 8,
         [](int frame) {
             // Frame 2 reads the next page, and from frame 3 each frame advances the growth by
             // one.
             if (frame == 2) ReadScenarioTokens(1);
             else if (frame > 2) PageShownFrames++;
         }},
        {"the speaker walking", ">1A0あいう_", 1, 4, 4, [](int) { Player.x += 3; }},
        {"the boss speaking next, flipped", ">1A0あいう\\>2B0" + Repeat("え", 12) + "_", 1, 5, 2,
         [](int frame) {
             // Frame 2 turns to the boss's page, fully shown; the anchor must then be 2 for the
             // flip.
             if (frame != 2) return;
             ReadScenarioTokens(1);
             PageShownFrames = 10;
             ASSERT_EQ(MessageWindowAnchor, 2);
         }},
        {"hidden for two frames", ">1A0あいう_", 1, 5, 0, [](int frame) { MessageWindowHidden = frame == 1 || frame == 2; }},
        {"another drawing into the body's target", ">1A0あいう_", 1, 5, 2,
         [](int frame) {
             if (frame != 2) return;
             // Overwrites the body's own target with a solid colour, so a kept body that ignored
             // the overwrite would differ from the whole build.
             SetRenderTarget(AlphaTargetA);
             SetBlendMode(BlendNone, 255);
             DrawRectangle(0, 0, 800, 450, MakeColor(200, 40, 90), 1);
             SetRenderTarget(ScreenTarget);
         }},
        {"a tint left set on one frame", ">1A0あいう_", 1, 5, 3,
         [](int frame) {
             // The tint is set before the draw on frame 2 only, and the window must come out the
             // same as when built whole.
             if (frame == 2) SetDrawTint(255, 96, 160);
             else SetDrawTint(255, 255, 255);
         }},
    };
    // Pixels are rendered for real here, so the screens can be compared.
    TestSkipRasterizing(0);
    // Pictures whose every pixel differs, so a misplaced or stale body shows.
    int cell = LoadPicture("cell.png", EncodePng(MakeTestPicture(16, 16)));
    int tail = LoadPicture("tail.png", EncodePng(MakeTestPicture(20, 32)));
    int face = LoadPicture("face.png", EncodePng(MakeTestPicture(150, 160)));
    int font = LoadPicture("font.png", EncodePng(MakeTestPicture(46 * 22, 8 * 22)));
    int pattern = LoadPicture("pattern.png", EncodePng(MakeTestPicture(800, 450)));
    // Every window, tail, portrait, font and pattern handle points at a distinct test picture, so
    // no part of the window draws from an image the test did not make.
    for (int i = 0; i < 16; i++) SpriteSheetTable[Sheet_t_window00][i].handle = cell;
    for (int i = 0; i < 2; i++) SpriteSheetTable[Sheet_t_window01][i].handle = tail;
    for (int i = 0; i < 10; i++) SpriteSheetTable[Sheet_face_00][i].handle = face;
    for (auto& side : MessageFontImages)
        for (int& picture : side) picture = font;
    SpriteSheetTable[Sheet_t_window02][0].handle = pattern;
    // The busy backdrop is redrawn each frame with blending off, so no earlier frame's window
    // stays in the comparison.
    int backdrop = MakeBusyTarget(800, 450, 0);
    // The screens of each case, kept from case to case so the reads take no fresh memory.
    std::vector<std::vector<uint8_t>> forms[2];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case runs twice from a fresh page: pass 0 with the kept body, pass 1 with
        // MessageWindowWholeBody building it whole every frame. Frame i of each pass is stored in
        // forms[pass][i].
        for (int general = 0; general < 2; general++) {
            SCOPED_TRACE(general ? "built whole every frame" : "kept");
            if (c.part == 5) ShowLine(c.script);
            else ShowPage(c.script);
            EnemyRecords[0].E_X = 620;
            EnemyRecords[0].E_Y = 330;
            for (int frame = 0; frame < c.frames; frame++) {
                SetRenderTarget(ScreenTarget);
                SetBlendMode(BlendNone, 255);
                DrawImage(0, 0, backdrop, 0);
                SetSamplingMode(SamplingBilinear);
                // The step runs before the draw, so its change applies to this frame.
                c.step(frame);
                MessageWindowWholeBody = (uint8_t)general;
                TestTraceDraws(1);
                DrawMessageWindow(MessageWindowAnchor, c.part == 5 ? 18 : 22);
                // The flag is cleared after each draw so it never leaks into the kept pass or
                // later draws.
                MessageWindowWholeBody = 0;
                ReadTargetInto(ScreenTarget, forms[general], frame);
                // Past restFrom the window stands still, so the kept pass must reuse its body
                // without any filter draw.
                if (!general && frame > c.restFrom) {
                    EXPECT_TRUE(Traced(TraceFilterImage).empty()) << "the body was built again on frame " << frame;
                }
            }
        }
        // The tint is reset once both passes are done, so the tint case does not carry into the
        // next case.
        SetDrawTint(255, 255, 255);
        for (int frame = 0; frame < c.frames; frame++)
            EXPECT_EQ(DifferingBytes(forms[0][frame], forms[1][frame]), 0u) << "frame " << frame;
    }
    TestTraceDraws(0);
}

TEST_F(MessageWindowTest, HintBannerFadesByItsTimeline)
{
    struct Case {
        int t, hint;
        int banner, emblem;   // emblem -1: not drawn yet
        // Angles are given in half-degrees and turned to radians below with 3.141592 / 360.
        double angle;         // half-degrees
        bool badge;
    } cases[] = {
        {10, 4, 64, -1, 0, true},  {20, 4, 128, 95, 708, true}, {100, 4, 192, 255, 688, true},
        {585, 4, 96, 127, 688, true}, {100, 6, 192, 255, 688, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.t << " hint " << c.hint);
        HintsEnabled = 1;
        HintPending = 1;
        HintNumber = (uint8_t)c.hint;
        HintTimer = (uint16_t)c.t;
        TestTraceDraws(1);
        // The hint state is set directly, without RequestHintCutIn, so each row shows a single
        // frame of the timeline.
        DrawHintCutIn();
        auto drawn = Traced(TraceDrawImageRotated);
        // Only the banner is drawn at frame 10. Later frames add the emblem and the hint's
        // picture, plus the badge for hint 4 (not for hint 6).
        size_t count = c.emblem < 0 ? 1 : c.badge ? 4 : 3;
        ASSERT_EQ(drawn.size(), count);
        EXPECT_EQ(drawn[0]->image, SpriteSheetTable[Sheet_tuto_00][0].handle);
        EXPECT_EQ(drawn[0]->blendParameter, c.banner);
        EXPECT_EQ(drawn[0]->x[0], 400);
        EXPECT_EQ(drawn[0]->y[0], 135);
        if (c.emblem < 0) continue;
        EXPECT_EQ(drawn[1]->image, SpriteSheetTable[Sheet_tuto_02][0].handle);
        EXPECT_EQ(drawn[1]->blendParameter, c.emblem);
        EXPECT_DOUBLE_EQ(drawn[1]->angle, c.angle * 3.141592 / 360);
        // Each hint's picture is cell hint + 1 of its sheet, and cell 0 of the same sheet is the
        // badge.
        EXPECT_EQ(drawn[2]->image, SpriteSheetTable[Sheet_tuto_03][c.hint + 1].handle);
        EXPECT_EQ(drawn[2]->blendParameter, c.emblem);
        if (c.badge) {
            EXPECT_EQ(drawn[3]->image, SpriteSheetTable[Sheet_tuto_03][0].handle);
        }
    }
    // Pins the converted value, so the angle check depends on 3.141592 and not on a more exact pi.
    EXPECT_DOUBLE_EQ(688 * 3.141592 / 360, 6.0039313777777785);
    // With hints off nothing is drawn, even though a hint is still pending.
    HintsEnabled = 0;
    TestTraceDraws(1);
    DrawHintCutIn();
    EXPECT_EQ(TestCountTracedDraws(), 0);
}
