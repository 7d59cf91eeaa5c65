#include "platform/graphics.h"
#include "platform/testing.h"
#include "platform/text.h"
#include "tests/platform/graphics_fixture.h"

// Text in the default font (size 12, thickness 6, edged and anti-aliased, as the game sets it).
struct TextTest : GraphicsTest {
    void SetUp() override
    {
        GraphicsTest::SetUp();
        SetDefaultFontSize(12);
        SetDefaultFontThickness(6);
        SetDefaultFontStyle(FontEdged | FontAntialiased);
    }
    // Pixels in the box whose channel c is above (bright) or below (dark) the level.
    int CountPixels(const Picture& p, int x1, int y1, int x2, int y2, int channel, int level, bool above)
    {
        int count = 0;
        for (int y = y1; y < y2; y++)
            for (int x = x1; x < x2; x++) {
                int v = const_cast<Picture&>(p).At(x, y)[channel];
                count += above ? v > level : v < level;
            }
        return count;
    }
};

TEST_F(TextTest, KanaKanjiAndAsciiDrawWhereTheLayoutPutsThem)
{
    // The gothic face is fixed-pitch: full-width glyphs take the em (12), ASCII half of it.
    const char* text = "あ漢A";
    ASSERT_EQ(GetTextWidth(text), 30);
    ASSERT_EQ(DrawTextEdged(100, 100, text, MakeColor(255, 255, 255)), 0);
    Picture p = ReadAll(BackBufferTarget, 800, 450);
    const int starts[4] = {100, 112, 124, 130};
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "glyph " << i);
        EXPECT_GT(CountPixels(p, starts[i], 100, starts[i + 1], 114, 0, 200, true), 4);
    }
    // Nothing but the glyphs and their one-pixel ring.
    EXPECT_EQ(CountPixels(p, 0, 0, 800, 98, 0, 0, true), 0);
    EXPECT_EQ(CountPixels(p, 0, 116, 800, 450, 0, 0, true), 0);
    EXPECT_EQ(CountPixels(p, 132, 0, 800, 450, 0, 0, true), 0);
    EXPECT_EQ(CountPixels(p, 0, 0, 98, 450, 0, 0, true), 0);
}

TEST_F(TextTest, TheEdgeShowsOnABackgroundOfTheTextsColour)
{
    struct Case {
        int style;
        bool dark;
    } cases[] = {{FontEdged | FontAntialiased, true}, {FontAntialiased, false}, {FontEdged, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style);
        SetDefaultFontStyle(c.style);
        SetBlendMode(BlendNone, 255);
        DrawRectangle(0, 0, 800, 450, MakeColor(255, 255, 0), 1);
        ASSERT_EQ(DrawTextFormatted(10, 10, MakeColor(255, 255, 0), "%03d %s", 7, "座標"), 0);
        Picture p = ReadAll(BackBufferTarget, 800, 450);
        EXPECT_EQ(CountPixels(p, 0, 0, 800, 450, 0, 128, false) > 10, c.dark);
        // The body keeps the text's colour inside the ring.
        EXPECT_EQ(CountPixels(p, 0, 0, 800, 450, 2, 0, true), 0);
    }
}

TEST_F(TextTest, DrawnTextIsTracedAndLaterSizesTakeEffect)
{
    TestTraceDraws(1);
    DrawTextEdged(5, 6, "abc", MakeColor(1, 2, 3));
    ASSERT_EQ(TestCountTracedDraws(), 1);
    EXPECT_EQ(TestTracedDraw(0)->operation, TraceDrawText);
    EXPECT_EQ(TestTracedDraw(0)->color, MakeColor(1, 2, 3));
    SetDefaultFontSize(24);
    EXPECT_EQ(GetTextWidth("ab"), 24);
    EXPECT_EQ(GetTextWidth("ab\nabcd"), 48);
    EXPECT_EQ(DrawTextEdged(0, 0, nullptr, 0), -1);
}
