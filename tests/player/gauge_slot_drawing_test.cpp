// The declarations through the draw trace: every picture gets a small image of its own and a
// name, and each drawing reads back as one word per draw with its place, scale and blend.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include "../platform/graphics_fixture.h"
#include "bosses/bosses.h"
#include "core/resources.h"
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/testing.h"
#include "player/player.h"
#include "stage/stage.h"

namespace {

// A prefix and a number, "n3"; GCC 12 at -O2 misreads "n" + std::to_string(3) as an overlapping copy.
std::string Numbered(const char* prefix, int number)
{
    char text[16];
    snprintf(text, sizeof text, "%s%d", prefix, number);
    return text;
}

struct GaugeSlotDrawingTest : GraphicsTest {
    std::map<int, std::string> names;

    void SetUp() override
    {
        GraphicsTest::SetUp();
        const char* lettered[3] = {"a", "b", "c"};
        for (int i = 0; i < CutInImageCount; i++)
            CutInImages[i] = Picture(i < 3 ? lettered[i] : i < 15 ? Numbered("n", i - 3) : "");
        for (int i = 0; i < StageCutInCount; i++) {
            std::string name = i == 0 ? "sa" : i == 1 ? "sb" : i == 7 ? "sc" : i < 7 ? Numbered("t", i - 2) : "";
            StageCutInImages[i] = Picture(name);
        }
        for (int c = 0; c < 8; c++) SpriteSheetTable[Sheet_spef_00][c] = Picture(Numbered("ov", c));
        for (int c = 0; c < 10; c++) SpriteSheetTable[Sheet_spef_01][c] = Picture(Numbered("w", c));
        SpriteSheetTable[Sheet_spef_02][0] = Picture("band");
        memset(GaugeSlots, 0, sizeof GaugeSlots);
        memset(BossPhaseTable, 0, sizeof BossPhaseTable);
        StageNumber = 5;
        TestTraceDraws(1);
    }
    void TearDown() override
    {
        TestTraceDraws(0);
        for (ImageCell& cell : CutInImages) cell = {-1, 0, 0};
        for (ImageCell& cell : StageCutInImages) cell = {-1, 0, 0};
        for (int sheet : {Sheet_spef_00, Sheet_spef_01, Sheet_spef_02})
            for (ImageCell& cell : SpriteSheetTable[sheet]) cell = {-1, 0, 0};
        GraphicsTest::TearDown();
    }
    ImageCell Picture(const std::string& name)
    {
        if (name.empty()) return {-1, 0, 0};
        int handle = CreateImage(8, 8, 1);
        names[handle] = name;
        return {handle, 8, 8};
    }
    void Spell(int row, int countdown)
    {
        GaugeSlot& slot = GaugeSlots[GaugeSlotSpell];
        slot.active = 1;
        slot.row = (uint8_t)row;
        slot.declarationCountdown = (uint16_t)countdown;
    }
    void Phase(int row, int countdown, uint8_t kind = PhaseKindTimed, uint8_t title = 1)
    {
        GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
        slot.active = 1;
        slot.row = (uint8_t)row;
        slot.declarationCountdown = (uint16_t)countdown;
        if (row < BossPhaseRowCount) {
            BossPhaseTable[row].kind = kind;
            BossPhaseTable[row].titleImage = title;
        }
    }
    // One word per draw: a box or a stretched picture by its rows, a centred picture by its x and
    // scale, each with its blend mode and alpha.
    std::string Describe(const DrawTraceEntry& d)
    {
        char text[96];
        std::string name = d.operation == TraceDrawRectangle
                               ? (d.color == MakeColor(255, 255, 255) ? "white" : d.color == MakeColor(0, 0, 0) ? "black" : "?")
                               : names.count(d.image) ? names[d.image] : "?";
        if (d.operation == TraceDrawRectangle || d.operation == TraceDrawImageStretched) {
            // A box is traced by two corners, a stretched picture by its four, clockwise.
            int far = d.operation == TraceDrawRectangle ? 1 : 2;
            EXPECT_EQ(d.x[0], 0) << name;
            EXPECT_EQ(d.x[far], 800) << name;
            snprintf(text, sizeof text, "%s y%g-%g b%d/%d", name.c_str(), d.y[0], d.y[far], d.blendMode,
                     d.blendParameter);
        } else {
            EXPECT_EQ(d.operation, TraceDrawImageRotated) << name;
            EXPECT_EQ(d.y[0], 225) << name;
            EXPECT_EQ(d.angle, 0.0) << name;
            snprintf(text, sizeof text, "%s@%g s%.4f b%d/%d", name.c_str(), d.x[0], d.scale + 1e-7, d.blendMode,
                     d.blendParameter);
        }
        return text;
    }
    std::string Drawn()
    {
        TestTraceDraws(1);
        DrawGaugeSlots();
        std::string words;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* d = TestTracedDraw(i);
            if (d->operation == TraceFilterImage) continue;
            words += (words.empty() ? "" : "; ") + Describe(*d);
        }
        return words;
    }
};

}   // namespace

// A spell's declaration at sample frames: the darkened inverted screen that leaves as two bars,
// the overlay, the cut-ins flying in and fading, the spell's name with its echoes, and the faint
// name that stays while the spell runs.
TEST_F(GaugeSlotDrawingTest, SpellDeclarationBySampleFrame)
{
    struct Case {
        int t;
        const char* expected;
    } cases[] = {
        {20, "ov4 y0-450 b11/13; a@400 s4.0000 b1/0; b@400 s8.0000 b11/0"},
        {40, "black y0-450 b1/96; white y0-450 b9/255; ov2 y0-450 b11/26; a@400 s1.0040 b1/255; "
             "b@400 s2.0080 b11/127; n3@400 s1.0000 b1/255; n3@400 s1.0800 b2/48; n3@400 s1.1600 b2/36; "
             "n3@400 s1.2400 b2/24"},
        {60, "black y0-450 b1/96; white y0-450 b9/255; ov0 y0-450 b11/32; c@400 s1.0140 b1/255; "
             "a@400 s1.0140 b1/145; n3@400 s1.0000 b1/255"},
        {80, "black y0-225 b1/96; black y225-450 b1/96; white y0-225 b9/255; white y225-450 b9/255; "
             "band y212-238 b1/255; band y212-238 b1/255; ov6 y0-450 b11/32; c@400 s1.0240 b1/191; "
             "c@400 s1.1040 b2/48; n3@400 s1.0000 b1/96; n3@400 s1.0000 b1/12"},
        {85, "black y0-31 b1/96; black y419-450 b1/96; white y0-31 b9/255; white y419-450 b9/255; "
             "band y18-44 b1/255; band y406-432 b1/255; c@400 s1.0265 b1/111; c@400 s1.2065 b2/28; "
             "n3@400 s1.0000 b1/56; n3@400 s1.0000 b1/12"},
        {90, "c@400 s1.0290 b1/31; c@400 s1.3090 b2/8; n3@400 s1.0000 b1/16; n3@400 s1.0000 b1/12"},
        {92, "n3@400 s1.0000 b1/12"},
    };
    for (const Case& c : cases) {
        Spell(3, 92 - c.t);
        EXPECT_EQ(Drawn(), c.expected) << "t " << c.t;
    }
}

// A timed phase's declaration at sample frames on stage 5, row 2 (banner words 0, 1, 4; title 1):
// the inverted band opening from the middle, the banner, the stage's cut-ins with cell 7 fading
// in, the title with its echoes, the closing bars; nothing once it is over.
TEST_F(GaugeSlotDrawingTest, PhaseDeclarationBySampleFrame)
{
    struct Case {
        int t;
        const char* expected;
    } cases[] = {
        {4, "white y206-244 b9/255; band y193-219 b1/255; band y231-257 b1/255; w0@320 s1.8000 b1/127; "
            "w1@400 s1.8000 b1/127; w4@480 s1.8000 b1/127"},
        {20, "white y200-250 b9/255; band y187-213 b1/255; band y237-263 b1/255; w0@320 s1.1200 b1/255; "
             "w1@400 s1.1200 b1/255; w4@480 s1.1200 b1/255"},
        {36, "white y50-400 b9/255; band y37-63 b1/255; band y387-413 b1/255; w0@320 s1.2800 b1/127; "
             "w1@400 s1.2800 b1/127; w4@480 s1.2800 b1/127; sa@400 s4.0000 b1/0; sb@400 s8.0000 b11/0"},
        {60, "black y0-450 b11/255; white y0-450 b9/255; sa@400 s1.0060 b1/255; sb@400 s2.0120 b11/159; "
             "t1@400 s1.0000 b1/255; t1@400 s1.1200 b2/24; t1@400 s1.2400 b2/18; t1@400 s1.3600 b2/12"},
        {70, "black y0-450 b11/255; white y0-450 b9/255; sa@400 s1.0110 b1/255; sc@400 s1.0110 b1/33; "
             "sb@400 s2.0220 b11/79; t1@400 s1.0000 b1/255"},
        {130, "black y0-450 b11/85; white y0-450 b9/255; sa@400 s1.0410 b1/191; sc@400 s1.0410 b1/191; "
              "sc@400 s1.1210 b2/48; t1@400 s1.0000 b1/96"},
        {138, "white y0-56 b9/255; white y394-450 b9/255; band y43-69 b1/255; band y381-407 b1/255; "
              "sa@400 s1.0450 b1/63; sc@400 s1.0450 b1/63; sc@400 s1.2850 b2/16; t1@400 s1.0000 b1/32"},
        {142, ""},
    };
    for (const Case& c : cases) {
        Phase(2, 142 - c.t);
        EXPECT_EQ(Drawn(), c.expected) << "t " << c.t;
    }
}

// The banner's words by stage and row; rows without words of their own show cells 0, 0, 0, and
// the four-word banner of the last rows spreads wider.
TEST_F(GaugeSlotDrawingTest, PhaseBannerWordsByStageAndRow)
{
    struct Case {
        int stage, row;
        const char* expected;
    } cases[] = {
        {5, 2, "w0@320 w1@400 w4@480"},
        {4, 4, "w9@280 w7@360 w8@440 w0@520"},
        {0, 1, "w0@320 w1@400 w2@480"},
        {2, 3, "w0@320 w1@400 w3@480"},
        {3, 2, "w0@320 w1@400 w3@480"},
        {1, 5, "w9@280 w7@360 w8@440 w0@520"},
        {5, 3, "w7@320 w8@400 w0@480"},
        {6, 1, "w7@320 w8@400 w0@480"},
        {6, 0, "w0@320 w1@400 w2@480"},
        {1, 0, "w0@320 w0@400 w0@480"},
        {9, 1, "w0@320 w0@400 w0@480"},
    };
    for (const Case& c : cases) {
        StageNumber = c.stage;
        Phase(c.row, 142 - 20);
        std::string words;
        Drawn();
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* d = TestTracedDraw(i);
            if (d->operation != TraceDrawImageRotated || names[d->image][0] != 'w') continue;
            words += (words.empty() ? "" : " ") + names[d->image] + "@" + std::to_string((int)d->x[0]);
        }
        EXPECT_EQ(words, c.expected) << "stage " << c.stage << " row " << c.row;
    }
}

// The stage cut-ins belong to stages 0..5; the title shows on every stage.
TEST_F(GaugeSlotDrawingTest, StageCutInsOnlyOnStoryStagesBeforeTheLast)
{
    for (int stage : {0, 5, 6, 9}) {
        StageNumber = stage;
        Phase(1, 142 - 60);
        std::string drawn = Drawn();
        bool cutIns = drawn.find("sa@") != std::string::npos && drawn.find("sb@") != std::string::npos;
        EXPECT_EQ(cutIns, stage <= 5) << "stage " << stage;
        EXPECT_NE(drawn.find("t1@"), std::string::npos) << "stage " << stage;
    }
}

// One declaration a frame: a running spell hides the phase's; a plain row or an ended phase
// declaration draws nothing.
TEST_F(GaugeSlotDrawingTest, OneDeclarationAtATime)
{
    Phase(2, 142 - 60);
    Spell(3, 0);
    EXPECT_EQ(Drawn(), "n3@400 s1.0000 b1/12");
    GaugeSlots[GaugeSlotSpell].active = 0;
    Phase(2, 142 - 60, PhaseKindPlain);
    EXPECT_EQ(Drawn(), "");
    Phase(2, 0);
    EXPECT_EQ(Drawn(), "");
}

// Missing cut-in pictures draw nothing and the rest of the declaration stands; a spell row, title
// or phase row past their tables reads no picture and no row.
TEST_F(GaugeSlotDrawingTest, MissingPicturesAndDamagedRowsDrawNothingOfTheirOwn)
{
    for (ImageCell& cell : CutInImages) cell = {-1, 0, 0};
    Spell(3, 92 - 40);
    EXPECT_EQ(Drawn(), "black y0-450 b1/96; white y0-450 b9/255; ov2 y0-450 b11/26");
    for (ImageCell& cell : StageCutInImages) cell = {0, 0, 0};
    GaugeSlots[GaugeSlotSpell].active = 0;
    Phase(2, 142 - 60);
    EXPECT_EQ(Drawn(), "black y0-450 b11/255; white y0-450 b9/255");
    CutInImages[3 + 3] = Picture("n3");
    Spell(200, 0);
    EXPECT_EQ(Drawn(), "");
    GaugeSlots[GaugeSlotSpell].active = 0;
    StageCutInImages[2] = Picture("t0");
    Phase(2, 142 - 60, PhaseKindTimed, 200);
    EXPECT_EQ(Drawn(), "black y0-450 b11/255; white y0-450 b9/255");
    Phase(200, 142 - 60);
    EXPECT_EQ(Drawn(), "");
}
