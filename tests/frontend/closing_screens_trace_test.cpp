// The ending, the staff roll and the final score as the player sees them, read from the draw
// trace of single frames: which picture stands where, how opaque, which way it drifts and turns,
// how white the screen is and how loud the music.
#include <gtest/gtest.h>
#include <cmath>
#include <vector>
#include "core/resources.h"
#include "stage/stage.h"
#include "tests/frontend/menu_scene_fixture.h"
#include "tests/frontend/traced_draws.h"

namespace {
// g(14) = 14 x 14 x 255 / 400 = 124: a volume whose gain shows every rounding step.
const int MusicVolume = 14;

struct ClosingScreensTest : MenuSceneTest {
    void SetUp() override
    {
        MenuSceneTest::SetUp();
        Config.bgmVolume = MusicVolume;
    }
    static void EnterLoadedScene(int scene)
    {
        SceneNumber = scene;
        LoadSharedResources(ResourcesMenus);
        G_TIME = 1;
        RunFrames(1);
    }
    // One frame drawn at clock t with its draws and the music's volume changes traced; the last
    // volume given, or -1 for none.
    static int RunTracedFrameAt(int t)
    {
        G_TIME = t;
        TestTraceDraws(1);
        TestTraceSounds(1);
        RunMainLoopFrame();
        std::vector<int> volumes = Volumes(BgmHandle);
        TestTraceSounds(0);
        return volumes.empty() ? -1 : volumes.back();
    }
    // The alpha the sheet's cell 0 was drawn with centred on the screen, -1 when it was not
    // drawn; fails on two draws or another place.
    static int CentredAlphaOf(int sheet)
    {
        std::vector<const DrawTraceEntry*> draws = TracedDrawsOf(CellImage(sheet, 0));
        EXPECT_LE(draws.size(), 1u) << "sheet " << sheet;
        if (draws.empty()) return -1;
        EXPECT_EQ(draws[0]->x[0], 400) << "sheet " << sheet;
        EXPECT_EQ(draws[0]->y[0], 225) << "sheet " << sheet;
        return draws[0]->blendParameter;
    }
};
}   // namespace

// Staff page k (k = 0..11) starts at s = 840 + 300 k: shown from s - 60 to s + 359, fading in and
// out over 60 frames, a 256 x 128 picture centred at x = 290 + (t - s + 60) / 2, y = s + 420 - t,
// turned by (t - s + 540) mod 720 half-degrees: it drifts up and right while it turns.
TEST_F(ClosingScreensTest, StaffRollFadesAndDriftsItsPagesUpOverTheWhite)
{
    struct Page {
        int k, alpha;
        float x, y;
        int turn;
    };
    struct Case {
        int t, skipTimer;          // skipTimer: the skip fade's timer before the frame, 0 none
        std::vector<int> whites;   // the white boxes over the screen
        int title, closing;        // staff00 and staff13's alphas, -1 not shown
        std::vector<Page> pages;
        int volume;                // -1: the music is left alone
    } cases[] = {
        {59, 0, {255}, -1, -1, {}, -1},
        {60, 0, {255}, 0, -1, {}, -1},
        {120, 0, {255}, 60 * 255 / 120, -1, {}, -1},
        {500, 0, {100 * 255 / 120}, 255, -1, {}, -1},     // the white fades from 481 to 599
        {700, 0, {}, 50 * 255 / 120, -1, {}, -1},         // the title fades out from 630
        {779, 0, {}, -1, -1, {}, -1},
        {780, 0, {}, -1, -1, {{0, 0, 290, 480, 480}}, -1},
        {810, 0, {}, -1, -1, {{0, 30 * 255 / 60, 305, 450, 510}}, -1},
        {1000, 0, {}, -1, -1, {{0, 255, 400, 260, 700}}, -1},
        // page 1 (s = 1140) comes in while page 0 still holds
        {1100, 0, {}, -1, -1, {{0, 255, 450, 160, 800 % 720}, {1, 20 * 255 / 60, 300, 460, 500}}, -1},
        {1150, 0, {}, -1, -1, {{0, 50 * 255 / 60, 475, 110, 850 % 720}, {1, 255, 325, 410, 550}}, -1},
        {1200, 0, {}, -1, -1, {{1, 255, 350, 360, 600}}, -1},
        // the last page (s = 4140) on its last frame
        {4499, 0, {}, -1, -1, {{11, 1 * 255 / 60, 499.5f, 61, 899 % 720}}, -1},
        {4500, 0, {}, -1, 0, {}, -1},
        {4560, 0, {}, -1, 60 * 255 / 120, {}, -1},
        {4860, 0, {60 * 255 / 120}, -1, 255, {}, -1},     // whitening from 4801
        {5050, 0, {255}, -1, 20 * 255 / 30, {}, -1},
        {5070, 0, {255}, -1, -1, {}, -1},
        // The skip fade: the timeline goes on under a white box of its own, and the music fades
        // with it: T = timer - 1 is drawn, the gain g x (T - 180) / 120 while T > 180, then 0.
        {1000, 300, {255 * 1 / 120}, -1, -1, {{0, 255, 400, 260, 700}}, 124 * 119 / 120},
        {2000, 241, {60 * 255 / 120}, -1, -1, {{3, 255, 450, 160, 800 % 720}, {4, 20 * 255 / 60, 300, 460, 500}},
         124 * 60 / 120},
        {600, 182, {119 * 255 / 120}, 255, -1, {}, 124 * 1 / 120},
        {600, 181, {255}, 255, -1, {}, 0},
        {600, 100, {255}, 255, -1, {}, -1},
    };
    EnterLoadedScene(SceneStaffRoll);
    PlayStageBgm(97, 1);   // as the ending hands over
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        SCOPED_TRACE(c.skipTimer);
        EndingFadeTimer = c.skipTimer;
        int volume = RunTracedFrameAt(c.t);
        ASSERT_EQ(SceneNumber, SceneStaffRoll);
        EXPECT_EQ(WhiteScreenBoxes(), c.whites);
        EXPECT_EQ(CentredAlphaOf(Sheet_staff00), c.title);
        EXPECT_EQ(CentredAlphaOf(Sheet_staff13), c.closing);
        EXPECT_EQ(volume, c.volume);
        size_t shown = 0;
        for (int k = 0; k < 12; k++) shown += TracedDrawsOf(CellImage(Sheet_staff01 + k, 0)).size();
        EXPECT_EQ(shown, c.pages.size());
        for (const Page& p : c.pages) {
            int image = CellImage(Sheet_staff01 + p.k, 0), index = -1;
            for (int i = 0; i < TestCountTracedDraws(); i++)
                if (TestTracedDraw(i)->image == image) index = i;
            ASSERT_GE(index, 0) << "page " << p.k;
            const DrawTraceEntry& e = *TestTracedDraw(index);
            EXPECT_EQ(e.blendMode, BlendAlpha);
            EXPECT_EQ(e.blendParameter, p.alpha) << "page " << p.k;
            // The corners as given to the 3D camera, whose y grows upward from the screen's
            // bottom: 0 and 1 the top edge before the turn, 2 below 0.
            int count = 0;
            const TracedVertex* v = TestTracedVertices(index, &count);
            ASSERT_EQ(count, 4) << "page " << p.k;
            float cx = (v[0].x + v[1].x + v[2].x + v[3].x) / 4, cy = 450 - (v[0].y + v[1].y + v[2].y + v[3].y) / 4;
            EXPECT_NEAR(cx, p.x, 0.01f) << "page " << p.k;
            EXPECT_NEAR(cy, p.y, 0.01f) << "page " << p.k;
            float wx = v[1].x - v[0].x, wy = v[0].y - v[1].y;
            float hx = v[2].x - v[0].x, hy = v[0].y - v[2].y;
            EXPECT_NEAR(std::sqrt(wx * wx + wy * wy), 256, 0.01f) << "page " << p.k;
            EXPECT_NEAR(std::sqrt(hx * hx + hy * hy), 128, 0.01f) << "page " << p.k;
            double turn = p.turn * 3.14159265358979 / 360;
            EXPECT_NEAR(wx / 256, std::cos(turn), 1e-4) << "page " << p.k;
            EXPECT_NEAR(std::fabs(wy) / 256, std::fabs(std::sin(turn)), 1e-4) << "page " << p.k;
        }
    }
}

// The ending's page picture stands with its top-left corner at (180, 320) and fades in over the
// 16-frame page fade, (16 - T) x 255 / 16; white covers the first four pages' background and
// clears over page 4's fade; from page 17 the second background shows, the first fading off it
// over 30 frames from the clock's restart at 150; the closing fade whitens and quiets the music.
TEST_F(ClosingScreensTest, EndingPagesFadeOverTheirBackgrounds)
{
    struct Case {
        int page, fade, background, t;   // fade: the timer T the frame draws with
        int shownBackground;            // sheet drawn first at (0, 0)
        int crossFade;                  // edcg00's alpha over the second background, -1 none
        std::vector<int> whites;
        int pageSheet, pageAlpha;       // -1: no page picture
        int volume;                     // -1: the music is left alone
    } cases[] = {
        {0, 0, 0, 60, Sheet_edcg00, -1, {255}, -1, -1, -1},   // no page before frame 75
        {0, 16, 0, 80, Sheet_edcg00, -1, {255}, Sheet_edf23, 0, -1},
        {0, 8, 0, 100, Sheet_edcg00, -1, {255}, Sheet_edf23, 8 * 255 / 16, -1},
        {3, 0, 0, 500, Sheet_edcg00, -1, {255}, Sheet_edf26, 255, -1},
        {4, 12, 0, 500, Sheet_edcg00, -1, {12 * 255 / 16}, Sheet_edf00, 4 * 255 / 16, -1},
        {4, 0, 0, 500, Sheet_edcg00, -1, {}, Sheet_edf00, 255, -1},
        {5, 0, 0, 500, Sheet_edcg00, -1, {}, Sheet_edf01, 255, -1},
        {17, 15, 1, 151, Sheet_edcg01, 29 * 255 / 30, {}, Sheet_edf13, 1 * 255 / 16, -1},
        {17, 5, 1, 170, Sheet_edcg01, 10 * 255 / 30, {}, Sheet_edf13, 11 * 255 / 16, -1},
        {17, 0, 1, 180, Sheet_edcg01, -1, {}, Sheet_edf13, 255, -1},
        {26, 0, 1, 1000, Sheet_edcg01, -1, {}, Sheet_edf22, 255, -1},
        // The closing fade: white (300 - T) x 255 / 120 above 180, the gain g x (T - 180) / 120.
        {27, 240, 1, 1000, Sheet_edcg01, -1, {60 * 255 / 120}, -1, -1, 124 * 60 / 120},
        {27, 181, 1, 1000, Sheet_edcg01, -1, {119 * 255 / 120}, -1, -1, 124 * 1 / 120},
        {27, 180, 1, 1000, Sheet_edcg01, -1, {255}, -1, -1, 0},
        {27, 100, 0, 1000, Sheet_edcg00, -1, {255}, -1, -1, -1},
    };
    EnterLoadedScene(SceneEnding);
    RunFrames(45);   // the ending's music from frame 42
    ASSERT_GE(BgmHandle, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.t);
        EndingPage = c.page;
        EndingBackground = c.background;
        // From frame 91 the timer drops before the frame is drawn.
        EndingFadeTimer = c.t >= 91 && c.fade > 0 ? c.fade + 1 : c.fade;
        int volume = RunTracedFrameAt(c.t);
        ASSERT_EQ(SceneNumber, SceneEnding);
        ASSERT_GT(TestCountTracedDraws(), 0);
        const DrawTraceEntry* first = TestTracedDraw(0);
        EXPECT_EQ(first->image, CellImage(c.shownBackground, 0));
        EXPECT_EQ(first->x[0], 0);
        EXPECT_EQ(first->y[0], 0);
        std::vector<const DrawTraceEntry*> firstBackground = TracedDrawsOf(CellImage(Sheet_edcg00, 0));
        if (c.crossFade < 0) {
            EXPECT_EQ(firstBackground.size(), c.shownBackground == Sheet_edcg00 ? 1u : 0u);
        } else {
            ASSERT_EQ(firstBackground.size(), 1u);
            EXPECT_EQ(firstBackground[0]->blendMode, BlendAlpha);
            EXPECT_EQ(firstBackground[0]->blendParameter, c.crossFade);
            EXPECT_EQ(firstBackground[0]->x[0], 0);
            EXPECT_EQ(firstBackground[0]->y[0], 0);
        }
        EXPECT_EQ(WhiteScreenBoxes(), c.whites);
        int pages = 0;
        for (int sheet = Sheet_edf00; sheet <= Sheet_edf26; sheet++) pages += (int)TracedDrawsOf(CellImage(sheet, 0)).size();
        EXPECT_EQ(pages, c.pageSheet < 0 ? 0 : 1);
        if (c.pageSheet >= 0) {
            std::vector<const DrawTraceEntry*> page = TracedDrawsOf(CellImage(c.pageSheet, 0));
            ASSERT_EQ(page.size(), 1u);
            EXPECT_EQ(page[0]->operation, TraceDrawImage);
            EXPECT_EQ(page[0]->x[0], 180);
            EXPECT_EQ(page[0]->y[0], 320);
            EXPECT_EQ(page[0]->blendParameter, c.pageAlpha);
        }
        EXPECT_EQ(volume, c.volume);
    }
}

// The final score: the frame fades in over 30 frames; rows r = 0..2 come in from the right at
// 91, 121 and 151, f = (t - (start + 15))^2 x 100 / 256 over their first 15 frames, drawn with
// alpha (100 - f) x 255 / 100 and g = f x 96 / 100 pixels short of their place (labels at 280 - g,
// figures ending at 590 - g, rows 160, 220, 280), closing in as f runs out; the figures glint additively with alpha
// (100 - f) x 48 / 100 when (RealFrameCount / 2) mod 4 is 3; the wheel at (64, 48) turns by
// 2 x RealFrameCount half-degrees; after the wait at 300 the screen whitens over 120 frames.
TEST_F(ClosingScreensTest, FinalScoreRowsSlideIntoPlaceUnderTheTurningWheel)
{
    struct Row {
        int alpha, shift;   // shift: g
        long long figure;   // time as hhmmss, continues, score
        int glint;          // -1: no glint
    };
    struct Case {
        int t, realFrames;
        int frameAlpha, barAlpha;
        std::vector<Row> rows;
        std::vector<int> whites;   // over the first opaque one
    } cases[] = {
        {10, 100, 10 * 255 / 30, 10 * 80 / 30, {}, {255}},
        // (91 - 106)^2 x 100 / 256 = 87: alpha 13 x 255 / 100, 87 x 96 / 100 = 83 pixels short
        {91, 6, 255, 80, {{13 * 255 / 100, 83, 10203, 13 * 48 / 100}}, {255}},
        // (100 - 106)^2 x 100 / 256 = 14
        {100, 4, 255, 80, {{86 * 255 / 100, 13, 10203, -1}}, {255}},
        {105, 4, 255, 80, {{255, 0, 10203, -1}}, {255}},
        {130, 7, 255, 80, {{255, 0, 10203, 48}, {86 * 255 / 100, 13, 7, 86 * 48 / 100}}, {255}},
        // the score counts up from 150: (182 - 150) x 123450 / 64
        {182, 0, 255, 80, {{255, 0, 10203, -1}, {255, 0, 7, -1}, {255, 0, 61725, -1}}, {255}},
        {360, 400, 255, 80, {{255, 0, 10203, -1}, {255, 0, 7, -1}, {255, 0, 123450, -1}}, {255, 60 * 255 / 120}},
    };
    AllTime = 216000 + 2 * 3600 + 3 * 60 + 4;   // 1 hour, 2 minutes, 3 seconds and 4 frames
    AllCredit = 7;
    AllScore = 12345;
    EnterLoadedScene(SceneFinalScore);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        RealFrameCount = c.realFrames;
        RunTracedFrameAt(c.t);
        ASSERT_EQ(SceneNumber, SceneFinalScore);
        EXPECT_EQ(WhiteScreenBoxes(), c.whites);
        std::vector<const DrawTraceEntry*> frame = TracedDrawsOf(CellImage(Sheet_r_window00, 0));
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0]->blendParameter, c.frameAlpha);
        std::vector<const DrawTraceEntry*> bars = TracedDrawsOf(CellImage(Sheet_r_window04, 0));
        ASSERT_EQ(bars.size(), 2u);
        for (const DrawTraceEntry* bar : bars) EXPECT_EQ(bar->blendParameter, c.barAlpha);
        std::vector<const DrawTraceEntry*> wheel = TracedDrawsOf(CellImage(Sheet_r_window06, 0));
        ASSERT_EQ(wheel.size(), 1u);
        EXPECT_EQ(wheel[0]->x[0], 64);
        EXPECT_EQ(wheel[0]->y[0], 48);
        EXPECT_NEAR(wheel[0]->angle, (2 * c.realFrames % 720) * 3.14159265358979 / 360, 1e-6);
        EXPECT_EQ(wheel[0]->tintGreen, 208);
        EXPECT_EQ(wheel[0]->tintBlue, 208);
        EXPECT_EQ(wheel[0]->blendParameter, c.frameAlpha);
        for (int r = 0; r < 3; r++) {
            SCOPED_TRACE(r);
            std::vector<const DrawTraceEntry*> label = TracedDrawsOf(CellImage(Sheet_font_27, r));
            int y = 160 + 60 * r;
            if (r >= (int)c.rows.size()) {
                EXPECT_TRUE(label.empty());
                EXPECT_EQ(ReadShownNumber(LargeDigits(), 590, y, 18, BlendAlpha).digits, 0);
                continue;
            }
            const Row& row = c.rows[r];
            ASSERT_EQ(label.size(), 1u);
            EXPECT_EQ(label[0]->x[0], 280 - row.shift);
            EXPECT_EQ(label[0]->y[0], y);
            EXPECT_EQ(label[0]->blendParameter, row.alpha);
            int onesX = 590 - row.shift;
            for (int blend : {BlendAlpha, BlendAdd}) {
                bool glint = blend == BlendAdd;
                long long shown = r == 0 ? ReadShownTime(onesX, y, blend) : ReadShownNumber(LargeDigits(), onesX, y, 18, blend).value;
                if (glint && row.glint < 0) {
                    EXPECT_EQ(shown, -1) << "no glint";
                    continue;
                }
                EXPECT_EQ(shown, row.figure) << (glint ? "glint" : "figure");
                ShownNumber ones = ReadShownNumber(LargeDigits(), onesX, y, 18, blend);
                EXPECT_EQ(ones.alpha, glint ? row.glint : row.alpha);
            }
            if (r == 0) {
                // The time's separators stand 36 and 90 pixels left of its last digit.
                int separators = 0;
                for (const DrawTraceEntry* e : TracedDrawsOf(NumberGlyphsLarge[14].handle))
                    separators += e->blendMode == BlendAlpha && e->y[0] == y &&
                                  (e->x[0] == onesX - 36 || e->x[0] == onesX - 90);
                EXPECT_EQ(separators, 2);
            }
        }
    }
}
