/*
 * Checks DrawNumber and DrawFrameTime by tracing every draw they make and mapping each traced
 * image handle back to the glyph sheet and cell it was created for. SetUp gives each small and
 * large glyph its own image and starts tracing. Drawn reads the trace into Digits sorted by x and
 * restarts it, so each call sees only the draws since the previous one. Row and Join build the
 * expected Digits from digit strings for the comparison.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <map>
#include <string>
#include <vector>
#include "../platform/graphics_fixture.h"
#include "core/core.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "render/numbers.h"

namespace {

// Equality compares every field, including an exact match on scale. Ordering uses only x, so a
// stable sort keeps draw order among digits at the same x.
struct Digit {
    std::string sheet;   // "small" or "large"
    int cell;
    int x, y;
    double scale;
    bool operator==(const Digit& o) const
    {
        return sheet == o.sheet && cell == o.cell && x == o.x && y == o.y && scale == o.scale;
    }
    bool operator<(const Digit& o) const { return x < o.x; }
};

// Lets gtest print a Digit when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Digit& d)
{
    return out << d.sheet << " cell " << d.cell << " at (" << d.x << ", " << d.y << ") x" << d.scale;
}

struct NumbersTest : GraphicsTest {
    // Handles are looked up with at(), so a draw from any image not created in SetUp throws and
    // fails the test.
    std::map<int, Digit> cellOfHandle;
    void SetUp() override
    {
        GraphicsTest::SetUp();
        // The small and large glyph sets are given different image sizes.
        for (int i = 0; i < NumberGlyphsSmallCount; i++) {
            NumberGlyphsSmall[i] = {CreateImage(19, 26, 1), 19, 26};
            cellOfHandle[NumberGlyphsSmall[i].handle] = {"small", i, 0, 0, 0};
        }
        for (int i = 0; i < NumberGlyphsLargeCount; i++) {
            NumberGlyphsLarge[i] = {CreateImage(25, 32, 1), 25, 32};
            cellOfHandle[NumberGlyphsLarge[i].handle] = {"large", i, 0, 0, 0};
        }
        TestTraceDraws(1);
    }
    // The digits drawn since the last call, left to right.
    std::vector<Digit> Drawn()
    {
        std::vector<Digit> digits;
        // Every traced entry must be an unrotated, transparent, unmirrored rotated-image draw; the
        // test does not accept any other kind of draw from these functions.
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            EXPECT_EQ(e->operation, TraceDrawImageRotated);
            EXPECT_EQ(e->angle, 0.0);
            EXPECT_TRUE(e->transparent);
            EXPECT_FALSE(e->mirror);
            Digit d = cellOfHandle.at(e->image);
            d.x = (int)e->x[0];
            d.y = (int)e->y[0];
            d.scale = e->scale;
            digits.push_back(d);
        }
        // The Digits are sorted so the comparison does not depend on the order in which the
        // function emitted them.
        std::stable_sort(digits.begin(), digits.end());
        TestTraceDraws(1);
        return digits;
    }
    // The digits of text from the left, the last one centred at x, step pixels apart.
    static std::vector<Digit> Row(const std::string& text, int x, int y, int step, const char* sheet, int glyphRow,
                                  double scale)
    {
        std::vector<Digit> digits;
        int n = (int)text.size();
        for (int i = 0; i < n; i++)
            digits.push_back({sheet, 13 * glyphRow + (text[i] - '0'), x - (n - 1 - i) * step, y, scale});
        return digits;
    }
    static std::vector<Digit> Join(std::vector<std::vector<Digit>> parts)
    {
        std::vector<Digit> all;
        for (auto& p : parts) all.insert(all.end(), p.begin(), p.end());
        // The parts are sorted after joining, so they can be listed in any order.
        std::stable_sort(all.begin(), all.end());
        return all;
    }
};

TEST_F(NumbersTest, NumbersPadToTheMinimumAndCapAtTenDigits)
{
    // The number is at least minimum+1 digits wide: minimum 3 pads 0 to "0000", 2 leaves "123"
    // alone, and a negative minimum has no effect. Values above 9999999999 show as ten nines.
    struct Case {
        uint64_t value;
        int minimum;
        const char* text;
    } cases[] = {
        {0, 0, "0"},
        {0, 3, "0000"},
        {123, 2, "123"},
        {123, 4, "00123"},
        {123, -5, "123"},
        {9, 0, "9"},
        {10, 0, "10"},
        {9999999999ull, 0, "9999999999"},
        {10000000000ull, 0, "9999999999"},
        {UINT64_MAX, 0, "9999999999"},
    };
    for (const Case& c : cases) {
        // Style 1 on glyph row 1 is expected to draw from the small sheet with a 12 px step at
        // scale 1.
        DrawNumber(500, 40, c.value, c.minimum, 1, 1);
        EXPECT_EQ(Drawn(), Row(c.text, 500, 40, 12, "small", 1, 1.0)) << c.value << " minimum " << c.minimum;
    }
}

TEST_F(NumbersTest, NumberStylesChooseSheetScaleAndSpacing)
{
    // Styles 0 to 3 use the small sheet on the given glyph row. Style 4 uses the large sheet at
    // row 0 whatever row is passed. Style 0 alone scales to 0.75.
    struct Case {
        int style, glyphRow;
        const char* sheet;
        int row, step;
        double scale;
    } cases[] = {
        {0, 2, "small", 2, 10, 0.75},
        {1, 0, "small", 0, 12, 1.0},
        {2, 4, "small", 4, 16, 1.0},
        {3, 3, "small", 3, 14, 1.0},
        {4, 3, "large", 0, 18, 1.0},
    };
    for (const Case& c : cases) {
        DrawNumber(300, 200, 4072, 0, c.glyphRow, c.style);
        EXPECT_EQ(Drawn(), Row("4072", 300, 200, c.step, c.sheet, c.row, c.scale)) << "style " << c.style;
    }
    for (int style : {-1, 5, 9}) {
        DrawNumber(300, 200, 4072, 0, 0, style);
        EXPECT_TRUE(Drawn().empty()) << "style " << style;
    }
    // A glyph row past the sheet has no digits to draw.
    DrawNumber(300, 200, 4072, 0, 5, 1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(NumbersTest, FrameTimesDrawTwoDigitFieldsWithoutSeparators)
{
    const int x = 600, y = 90;
    // At 60 frames a second, 3725 frames is 62 s and 5 frames. Styles 0 to 2 draw three two-digit
    // fields, each 6·step apart (84 = 6·14, 66 = 6·11, 108 = 6·18). Style 5 draws seconds and
    // frames: 999999999 frames leaves 46 s and 39 frames. Styles 3 and 6 draw nothing.
    struct Case {
        uint64_t frames;
        int style, glyphRow;
        std::vector<Digit> digits;
    } cases[] = {
        // 1 minute, 2 seconds and 5 frames.
        {3725, 0, 4, Join({Row("00", x - 84, y, 14, "small", 4, 1.0), Row("01", x - 42, y, 14, "small", 4, 1.0),
                           Row("02", x, y, 14, "small", 4, 1.0)})},
        {3725, 1, 0, Join({Row("00", x - 66, y, 11, "small", 0, 0.75), Row("01", x - 33, y, 11, "small", 0, 0.75),
                           Row("02", x, y, 11, "small", 0, 0.75)})},
        {3725, 2, 4, Join({Row("00", x - 108, y, 18, "large", 0, 1.0), Row("01", x - 54, y, 18, "large", 0, 1.0),
                           Row("02", x, y, 18, "large", 0, 1.0)})},
        {3725, 5, 0, Join({Row("02", x - 54, y, 18, "large", 0, 1.0), Row("05", x, y, 18, "large", 0, 1.0)})},
        // Capped at 999,999,999 frames: 4,629 hours shown as 99, 37 minutes, 46 seconds.
        {5000000000ull, 0, 0, Join({Row("99", x - 84, y, 14, "small", 0, 1.0), Row("37", x - 42, y, 14, "small", 0, 1.0),
                                    Row("46", x, y, 14, "small", 0, 1.0)})},
        {999999999ull, 5, 0, Join({Row("46", x - 54, y, 18, "large", 0, 1.0), Row("39", x, y, 18, "large", 0, 1.0)})},
        // 12 hours: the unused style shows the ones digit of the hours twice.
        {12 * 216000ull, 4, 3, Join({Row("22", x, y, 12, "small", 0, 0.75)})},
        {3725, 3, 0, {}},
        {3725, 6, 0, {}},
    };
    for (const Case& c : cases) {
        DrawFrameTime(x, y, c.frames, c.glyphRow, c.style);
        EXPECT_EQ(Drawn(), c.digits) << c.frames << " style " << c.style;
    }
}

}  // namespace
