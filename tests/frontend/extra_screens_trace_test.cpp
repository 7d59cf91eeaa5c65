// The extra modes' screens as the player sees them, read from the draw trace: the records' pages
// with each figure as the save holds it, the hard rush greyed on the menu until a normal rush is
// complete, each mode's start fade with its music, the gallery's milestones, and a score attack
// chosen on the menu and played to its result, its best then shown in the records.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <vector>
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "platform/sound.h"
#include "stage/stage.h"
#include "tests/frontend/extra_scene_fixture.h"
#include "tests/frontend/traced_draws.h"

namespace {
// g(14) = 14 x 14 x 255 / 400 = 124.
const int MusicVolume = 14;

struct ExtraScreensTest : ExtraSceneTest {
    void SetUp() override
    {
        ExtraSceneTest::SetUp();
        Config.bgmVolume = MusicVolume;
    }
    // The screen entered on its set-up frame and run until its opening slide has settled.
    static void EnterSettled(int scene)
    {
        EnterScene(scene);
        ViewerFrames = 0;
        RunFrames(30);
    }
    // One frame traced with the music's volume changes; the last volume given, -1 for none.
    static int RunTracedFrameWithMusic()
    {
        TestTraceSounds(1);
        RunTracedFrame();
        std::vector<int> volumes = Volumes(BgmHandle);
        TestTraceSounds(0);
        return volumes.empty() ? -1 : volumes.back();
    }
    static std::vector<int> ScreenBoxes(unsigned int color)
    {
        std::vector<int> alphas;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation == TraceDrawRectangle && e->color == color && e->x[0] == 0 && e->y[0] == 0 &&
                e->x[1] == 800 && e->y[1] == 450)
                alphas.push_back(e->blendParameter);
        }
        return alphas;
    }
    // The one draw of the sheet's cell; fails unless there is exactly one.
    static const DrawTraceEntry* OnlyDrawOf(int sheet, int cell)
    {
        std::vector<const DrawTraceEntry*> draws = TracedDrawsOf(CellImage(sheet, cell));
        EXPECT_EQ(draws.size(), 1u) << "sheet " << sheet << " cell " << cell;
        return draws.size() == 1 ? draws[0] : nullptr;
    }
};

void Put32(uint8_t* file, int offset, uint32_t value)
{
    for (int i = 0; i < 4; i++) file[offset + i] = (uint8_t)(value >> (8 * i));
}
}   // namespace

// The save's bytes, little-endian at their offsets, as the game reads them back at start.
TEST_F(ExtraScreensTest, ExtraRecordsShowEachStoredFigureOnItsPage)
{
    uint8_t file[208] = {};
    Put32(file, 0, 3);         // score attack plays
    Put32(file, 4, 4);         // rush plays, normal and hard
    Put32(file, 8, 9);
    Put32(file, 12, 2);        // rush clears
    Put32(file, 16, 1);
    Put32(file, 20, 45678);    // best score attack score and hits
    Put32(file, 24, 123);
    Put32(file, 28, 45600);    // best rush scores, shown x 10
    Put32(file, 32, 7890);
    Put32(file, 36, (12 * 60 + 34) * 60 + 15);      // best boss times: 0:12:34 and 15 frames
    Put32(file, 40, (60 * 60 + 5) * 60);            // 1:00:05
    Put32(file, 44, 1281);     // least damage taken + 1
    Put32(file, 48, 1);
    file[52] = 17;             // most perfect phases
    file[53] = 28;
    file[54] = file[55] = 6;
    FILE* f = fopen("Data/playdata2.sav", "wb");
    ASSERT_TRUE(f);
    ASSERT_EQ(fwrite(file, 1, sizeof file, f), sizeof file);
    fclose(f);
    ASSERT_EQ(LoadDataFile(DataExtra), 1) << "read";

    struct Figure {
        int y;
        long long shown;   // the time as hhmmss on the first rush row
    };
    struct Case {
        int page, slide;                // slide: ViewerSlide as drawn
        int shift, alpha;               // m = s^3 x 100 / 13824 x 96 / 100, w = v x 255 / 100
        std::vector<Figure> large;      // in large glyphs ending at 590 - m
        long long plays, clears;        // small glyphs on row 352; clears -1: none on the page
        int realFrames, glint;          // glint: the figures' additive copy's alpha (0: none to see)
    } cases[] = {
        {0, 0, 0, 255, {{172, 45678}, {232, 123}}, 3, -1, 0, 0},
        {1, 0, 0, 255, {{172, 1234}, {212, 456000}, {252, 1280}, {292, 17}}, 4, 2, 0, 0},
        {2, 0, 0, 255, {{172, 10005}, {212, 78900}, {252, 0}, {292, 28}}, 9, 1, 0, 0},
        // (RealFrameCount / 2) mod 4 = 3: the figures glint with 48 x v / 100
        {1, 0, 0, 255, {{172, 1234}, {212, 456000}, {252, 1280}, {292, 17}}, 4, 2, 6, 48},
        // 12^3 x 100 / 13824 = 12, x 96 / 100 = 11; v = 100 - 12 x 100 / 24 = 50
        {1, 12, 11, 50 * 255 / 100, {{172, 1234}, {212, 456000}, {252, 1280}, {292, 17}}, 4, 2, 7, 50 * 48 / 100},
        {2, -12, -11, 50 * 255 / 100, {{172, 10005}, {212, 78900}, {252, 0}, {292, 28}}, 9, 1, 0, 0},
        // 20^3 x 100 / 13824 = 57, x 96 / 100 = 54; v = 100 - 2000 / 24 = 17
        {0, 20, 54, 17 * 255 / 100, {{172, 45678}, {232, 123}}, 3, -1, 0, 0},
    };
    EnterSettled(SceneExtraRecords);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        SCOPED_TRACE(c.slide);
        ViewerCursor = (uint8_t)c.page;
        // The slide moves one step toward 0 before the frame is drawn.
        ViewerSlide = c.slide + (c.slide > 0) - (c.slide < 0);
        RealFrameCount = c.realFrames;
        RunTracedFrame();
        const DrawTraceEntry* title = OnlyDrawOf(Sheet_t_ef_05, 8 + c.page);
        if (title) {
            EXPECT_EQ(title->x[0], 404 - c.shift);
            EXPECT_EQ(title->y[0], 98);
        }
        for (size_t row = 0; row < c.large.size(); row++) {
            const Figure& fig = c.large[row];
            SCOPED_TRACE(fig.y);
            bool time = c.page > 0 && row == 0;
            int onesX = 590 - c.shift;
            for (int blend : {BlendAlpha, BlendAdd}) {
                long long shown = time ? ReadShownTime(onesX, fig.y, blend)
                                       : ReadShownNumber(LargeDigits(), onesX, fig.y, 18, blend).value;
                ShownNumber ones = ReadShownNumber(LargeDigits(), onesX, fig.y, 18, blend);
                if (blend == BlendAdd && c.glint == 0 && ones.digits == 0) continue;   // left out unseen
                EXPECT_EQ(shown, fig.shown);
                EXPECT_EQ(ones.alpha, blend == BlendAlpha ? c.alpha : c.glint);
            }
        }
        ShownNumber plays = ReadShownNumber(SmallRowFourDigits(), (c.page == 0 ? 456 : 328) - c.shift, 352, 14, BlendAlpha);
        EXPECT_EQ(plays.value, c.plays);
        EXPECT_EQ(plays.alpha, c.alpha);
        if (c.clears >= 0) {
            EXPECT_EQ(ReadShownNumber(SmallRowFourDigits(), 573 - c.shift, 352, 14, BlendAlpha).value, c.clears);
        }
        EXPECT_EQ(DrawsOf(Sheet_t_ef_14, 0), 0) << "no placeholder";
    }
}

// Items stand at (484, 70 + 60 m): unselected at alpha 160, the chosen one opaque with its
// highlight at (478, y + 25); the hard rush (item 3) at alpha 80 until a normal rush has beaten
// all six bosses.
TEST_F(ExtraScreensTest, TheMenuGreysTheHardRushUntilANormalRushIsComplete)
{
    const int itemCells[ExtraItemCount] = {7, 8, 9, 10, 5, 11};
    const int highlightCells[ExtraItemCount] = {14, 15, 16, 17, 12, 18};
    struct Case {
        uint8_t rushStages;
        int cursor;
        int alphas[ExtraItemCount];
    } cases[] = {
        {5, 0, {255, 160, 160, 80, 160, 160}},
        {5, 2, {160, 160, 255, 80, 160, 160}},
        {6, 0, {255, 160, 160, 160, 160, 160}},
        {6, 3, {160, 160, 160, 255, 160, 160}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rushStages);
        SCOPED_TRACE(c.cursor);
        ExtraModes.rushStages[0] = c.rushStages;
        ExtraMenuCursor = c.cursor;
        EnterScene(SceneExtraMenu);
        RunFrames(30);
        RunTracedFrame();
        for (int m = 0; m < ExtraItemCount; m++) {
            const DrawTraceEntry* item = OnlyDrawOf(Sheet_t_ef_05, itemCells[m]);
            if (!item) continue;
            EXPECT_EQ(item->x[0], 484) << m;
            EXPECT_EQ(item->y[0], 70 + 60 * m) << m;
            EXPECT_EQ(item->blendParameter, c.alphas[m]) << m;
            EXPECT_EQ(TracedDrawsOf(CellImage(Sheet_t_ef_08, highlightCells[m])).size(), m == c.cursor ? 1u : 0u) << m;
        }
        const DrawTraceEntry* highlight = OnlyDrawOf(Sheet_t_ef_08, highlightCells[c.cursor]);
        if (highlight) {
            EXPECT_EQ(highlight->x[0], 478);
            EXPECT_EQ(highlight->y[0], 70 + 60 * c.cursor + 25);
            EXPECT_EQ(highlight->blendParameter, 255);
        }
    }
}

// The 150-frame start fade of each mode, T = 149..0: the music fades over T = 150..91 to silence
// at 90 (g x (T - 90) / 60, none at all for volume 1); the screen darkens over T = 90..61
// ((90 - T) x 255 / 30, nothing drawn over it), then on black the mode's picture (fade03 ..
// fade06) comes up over T = 60..31 ((60 - T) x 255 / 30) and stays opaque to the frame the stage
// starts on.
TEST_F(ExtraScreensTest, EachModesStartFadesItsMusicAndBlacksOutToItsPicture)
{
    struct Case {
        int item, volume, gain;   // gain: g(volume)
    } cases[] = {
        {ExtraItemBossPractice, 14, 124},
        {ExtraItemScoreAttack, 20, 255},
        {ExtraItemBossRush, 1, 0},
        {ExtraItemBossRushHard, 14, 124},
    };
    struct Step {
        int T;
        int volume;              // -1: the music is left alone; else g x volume / 60
        std::vector<int> blacks;
        int picture;             // the mode picture's alpha, -1 none
    } steps[] = {
        {149, 59, {}, -1},
        {120, 30, {}, -1},
        {91, 1, {}, -1},
        {90, 0, {0}, -1},
        {89, -1, {1 * 255 / 30}, -1},
        {75, -1, {15 * 255 / 30}, -1},
        {61, -1, {29 * 255 / 30}, -1},
        {60, -1, {255}, 0},
        {45, -1, {255}, 15 * 255 / 30},
        {31, -1, {255}, 29 * 255 / 30},
        {30, -1, {}, 255},
        {1, -1, {}, 255},
        {0, -1, {}, 255},   // the frame the stage starts on
    };
    ExtraModes.rushStages[0] = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        Config.bgmVolume = c.volume;
        ExtraMenuCursor = c.item;
        ExtraMode = ExtraModeNone;
        InputRoutingMode = RoutingNormal;
        EnterScene(SceneExtraMenu);
        PlayStageBgm(98, 1);   // the menus' music
        RunFrames(30);
        TestSetKey(KeyZ, 1);
        RunFrames(1);
        TestSetKey(KeyZ, 0);
        ASSERT_EQ(ExtraMenuFadeTimer, 150);
        size_t next = 0;
        while (SceneNumber == SceneExtraMenu && next < std::size(steps)) {
            int T = ExtraMenuFadeTimer - 1;
            int volume = RunTracedFrameWithMusic();
            if (T != steps[next].T) continue;
            const Step& s = steps[next++];
            SCOPED_TRACE(T);
            if (T > 0) {
                EXPECT_EQ(volume, s.volume < 0 ? -1 : c.gain * s.volume / 60);
            }
            if (T > 30) {
                EXPECT_EQ(ScreenBoxes(ColorBlack), s.blacks);
            }
            std::vector<const DrawTraceEntry*> picture = TracedDrawsOf(CellImage(Sheet_fade03 + c.item, 0));
            for (int other = 0; other < 4; other++) {
                if (other != c.item) {
                    EXPECT_TRUE(TracedDrawsOf(CellImage(Sheet_fade03 + other, 0)).empty()) << other;
                }
            }
            if (s.picture < 0) {
                EXPECT_TRUE(picture.empty());
                continue;
            }
            ASSERT_EQ(picture.size(), 1u);
            EXPECT_EQ(picture[0]->x[0], 400);
            EXPECT_EQ(picture[0]->y[0], 225);
            EXPECT_EQ(picture[0]->blendParameter, s.picture);
        }
        EXPECT_EQ(next, std::size(steps)) << "every step of the fade was seen";
        EXPECT_EQ(SceneNumber, SceneStage);
        EXPECT_EQ(ExtraMode, c.item + 1);
        LoadSharedResources(ResourcesMenus);
    }
}

// A milestone cell (40..47, at x = 160 + 68 (c mod 8), y 350) under the cursor shows the cursor
// frame; when its entry is unlocked also its description at (400, 388), with alpha e x 255 / 100
// (e = 100 - |slide| x 100 / 24), and the pointer at the cell pulsing 255 x sin(6 t half-degrees),
// while its bonus number (c - 39, two digits ending at x + 6, y 349, additive) pulses the other
// way; an unlocked milestone elsewhere shows its number steady at 255.
TEST_F(ExtraScreensTest, GalleryMilestonesShowTheirDescriptionAndPointerOnceUnlocked)
{
    struct Case {
        int cell, t, slide;
        int description;   // alpha, -1 none
        int pointer;       // alpha (within 1 for a sine between its extremes), -1 none
        int number;        // the cell's bonus number's alpha, -1 none
    } cases[] = {
        {40, 30, 0, 255, 255, 0},      // sin 90 degrees
        {40, 60, 0, 255, 0, 255},      // sin 180 degrees
        {42, 20, 0, 255, 220, 34},     // sin 60 degrees: 220.8
        {42, 30, 12, 50 * 255 / 100, 255, 0},
        {41, 30, 0, -1, -1, -1},       // locked
    };
    Unlock({41, 43});
    EnterSettled(SceneGallery);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        SCOPED_TRACE(c.t);
        ViewerCursor = (uint8_t)c.cell;
        ViewerSlide = c.slide ? c.slide + 1 : 0;
        G_TIME = c.t;
        RunTracedFrame();
        int x = 160 + 68 * (c.cell % 8);
        const DrawTraceEntry* cursor = OnlyDrawOf(Sheet_t_ef_17, 0);
        if (cursor) {
            EXPECT_EQ(cursor->x[0], x);
            EXPECT_EQ(cursor->y[0], 350);
            EXPECT_EQ(cursor->blendParameter, 255);
        }
        std::vector<const DrawTraceEntry*> description = TracedDrawsOf(CellImage(Sheet_font_33, c.cell));
        std::vector<const DrawTraceEntry*> pointer = TracedDrawsOf(CellImage(Sheet_font_40, 0));
        ShownNumber number = ReadShownNumber(SmallRowFourDigits(), x + 6, 349, 14, BlendAdd);
        if (c.description < 0) {
            EXPECT_TRUE(description.empty());
            EXPECT_TRUE(pointer.empty());
            EXPECT_EQ(number.digits, 0);
        } else {
            ASSERT_EQ(description.size(), 1u);
            EXPECT_EQ(description[0]->x[0], 400);
            EXPECT_EQ(description[0]->y[0], 388);
            EXPECT_EQ(description[0]->blendParameter, c.description);
            ASSERT_EQ(pointer.size(), 1u);
            EXPECT_EQ(pointer[0]->x[0], x);
            EXPECT_EQ(pointer[0]->y[0], 350);
            EXPECT_NEAR(pointer[0]->blendParameter, c.pointer, 1);
            if (number.digits > 0 || c.number > 0) {
                EXPECT_EQ(number.value, c.cell - 39);
                EXPECT_EQ(number.digits, 2);
                EXPECT_NEAR(number.alpha, c.number, 1);
            }
        }
        // The other unlocked milestones, not under the cursor, keep their numbers steady.
        for (int other : {40, 42}) {
            if (other == c.cell) continue;
            ShownNumber steady = ReadShownNumber(SmallRowFourDigits(), 160 + 68 * (other % 8) + 6, 349, 14, BlendAdd);
            EXPECT_EQ(steady.value, other - 39) << other;
            EXPECT_EQ(steady.alpha, 255) << other;
        }
    }
}

// A score attack chosen on the menu plays in stage 5's boss arena until its countdown ends; the
// result shows the run's score and hits with the play counted, the first play and the score
// and the hits unlock entries 9, 10, 11 and 13 with a notice each, the closing fade saves the run as the best and
// returns to the menu, and the records then show it.
TEST_F(ExtraScreensTest, AScoreAttackFromTheMenuEndsOnItsResultAndItsBestShowsInTheRecords)
{
    TestSkipRasterizing(2);
    ExtraMenuCursor = ExtraItemScoreAttack;
    EnterScene(SceneExtraMenu);
    RunFrames(30);
    Tap(KeyZ);
    for (int i = 0; i < 200 && SceneNumber == SceneExtraMenu; i++) RunFrames(1);
    ASSERT_EQ(SceneNumber, SceneStage);
    ASSERT_EQ(ExtraMode, ExtraModeScoreAttack);
    ASSERT_EQ(StageNumber, 5);
    // The countdown starts at 900 when the boss enters.
    ENBU = 100000;
    for (int i = 0; i < 3000 && ENBU > 900; i++) RunFrames(1);
    ASSERT_LE(ENBU, 900) << "the boss entered";
    // The fight itself is the stage's; the run ends with what its hits came to.
    ENBU = -250;
    EDAMAGE_SUM = 23456;
    ExtraRunRecord.scoreAttackHits = 77;
    for (int i = 0; i < 100 && SceneNumber == SceneStage; i++) RunFrames(1);
    ASSERT_EQ(SceneNumber, SceneExtraResult);
    EXPECT_EQ(ENBU, -300);
    TestSkipRasterizing(1);

    // The figures: score and hits in the large glyphs ending at 590, the plays in the small ones
    // ending at 456.
    RunFrames(39);
    RunTracedFrame();
    EXPECT_EQ(ReadShownNumber(LargeDigits(), 590, 172, 18, BlendAlpha).value, 23456);
    EXPECT_EQ(ReadShownNumber(LargeDigits(), 590, 232, 18, BlendAlpha).value, 77);
    EXPECT_EQ(ReadShownNumber(SmallRowFourDigits(), 456, 352, 14, BlendAlpha).value, 1);
    EXPECT_TRUE(IsSoundPlaying(BgmHandle)) << "the results' music";
    std::vector<uint8_t> queued(NewUnlockQueue, NewUnlockQueue + 5);
    EXPECT_EQ(queued, (std::vector<uint8_t>{9, 10, 11, 13, 0}));

    // Decide waits for frame 61; each notice takes decide after its 48th frame.
    Tap(KeyZ);
    EXPECT_EQ(NoticeIndex, 0);
    RunFrames(20);
    Tap(KeyZ);
    std::vector<int> subtitles;
    for (int notice = 1; notice <= 4; notice++) {
        ASSERT_EQ(NoticeIndex, notice);
        RunFrames(47);
        RunTracedFrame();
        subtitles.push_back(DrawsOf(Sheet_t_ef_16, NewUnlockQueue[notice - 1]));
        Tap(KeyZ);
    }
    EXPECT_EQ(subtitles, (std::vector<int>{1, 1, 1, 1})) << "each entry's name shown on its notice";
    EXPECT_EQ(NoticeIndex, NoticeClosing);
    for (int i = 0; i < 70 && SceneNumber == SceneExtraResult; i++) RunFrames(1);
    ASSERT_EQ(SceneNumber, SceneExtraMenu);
    ExtraModeRecord saved = SavedExtra();
    EXPECT_EQ(saved.scoreAttackPlays, 1);
    EXPECT_EQ(saved.scoreAttackScore, 23456u);
    EXPECT_EQ(saved.scoreAttackHits, 77u);
    for (int id : {9, 10, 11, 13}) EXPECT_EQ(saved.collectionFlags[id - 1], 1) << id;
    for (int id : {12, 14}) EXPECT_EQ(saved.collectionFlags[id - 1], 0) << id;

    ExtraMenuCursor = ExtraItemRecords;
    RunFrames(30);
    Tap(KeyZ);
    ASSERT_EQ(SceneNumber, SceneExtraRecords);
    RunFrames(30);
    RunTracedFrame();
    EXPECT_EQ(ReadShownNumber(LargeDigits(), 590, 172, 18, BlendAlpha).value, 23456);
    EXPECT_EQ(ReadShownNumber(LargeDigits(), 590, 232, 18, BlendAlpha).value, 77);
    EXPECT_EQ(ReadShownNumber(SmallRowFourDigits(), 456, 352, 14, BlendAlpha).value, 1);
}

// The rush result shows the run's own figures for its difficulty: the mode title t_ef_05 cell
// 9 + d at (404, 98), the boss time (hhmmss) ending at 590 on row 172, the score x 10 on 212, the
// damage taken as the run counted it on 252, the perfect phases on 292, the plays ending at 328
// and the clears counting this run ending at 573 on row 352; all fade in over 30 frames,
// e = min(G_TIME x 100 / 30, 100), alpha e x 255 / 100.
TEST_F(ExtraScreensTest, TheRushResultShowsTheRunsFiguresForItsDifficulty)
{
    struct Case {
        uint8_t difficulty;
        int t, alpha;
        long long time, score, damage, perfect, plays, clears;
    } cases[] = {
        {0, 15, 50 * 255 / 100, 1234, 456000, 1280, 17, 4, 3},
        {1, 40, 255, 10005, 78900, 0, 28, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
        int d = c.difficulty;
        ExtraModes.rushPlays[0] = 4;
        ExtraModes.rushPlays[1] = 9;
        ExtraModes.rushClears[0] = 2;
        ExtraModes.rushClears[1] = 0;
        ExtraRunRecord.rushStages[d] = 6;
        ExtraRunRecord.rushTime[d] = d == 0 ? (12 * 60 + 34) * 60 + 15 : (60 * 60 + 5) * 60;
        ExtraRunRecord.rushScore[d] = d == 0 ? 45600 : 7890;
        ExtraRunRecord.rushDamage[d] = d == 0 ? 1280 : 0;
        ExtraRunRecord.rushPerfectPhases[d] = d == 0 ? 17 : 28;
        Difficulty = d;
        NoticeIndex = NoticeTimer = 0;
        SceneNumber = SceneExtraRunResult;
        LoadSharedResources(ResourcesMenus);
        G_TIME = 1;
        RunFrames(c.t - 1);
        RealFrameCount = 0;
        RunTracedFrame();
        ASSERT_EQ(SceneNumber, SceneExtraRunResult);
        const DrawTraceEntry* title = OnlyDrawOf(Sheet_t_ef_05, 9 + d);
        if (title) {
            EXPECT_EQ(title->x[0], 404);
            EXPECT_EQ(title->y[0], 98);
            EXPECT_EQ(title->blendParameter, c.alpha);
        }
        EXPECT_TRUE(TracedDrawsOf(CellImage(Sheet_t_ef_05, 10 - d)).empty()) << "the other difficulty's title";
        EXPECT_EQ(ReadShownTime(590, 172, BlendAlpha), c.time);
        const long long figures[3][2] = {{212, c.score}, {252, c.damage}, {292, c.perfect}};
        for (const auto& figure : figures) {
            ShownNumber shown = ReadShownNumber(LargeDigits(), 590, (int)figure[0], 18, BlendAlpha);
            EXPECT_EQ(shown.value, figure[1]) << "row " << figure[0];
            EXPECT_EQ(shown.alpha, c.alpha) << "row " << figure[0];
        }
        EXPECT_EQ(ReadShownNumber(SmallRowFourDigits(), 328, 352, 14, BlendAlpha).value, c.plays);
        EXPECT_EQ(ReadShownNumber(SmallRowFourDigits(), 573, 352, 14, BlendAlpha).value, c.clears);
    }
}
