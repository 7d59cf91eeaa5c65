#include <gtest/gtest.h>
#include <vector>
#include "core/resources.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/testing_kept.h"
#include "tests/frontend/pause_menu_fixture.h"

namespace {
// The draws of one frame that land on a target, and whether any used the image.
struct FrameDraws {
    std::vector<DrawTraceEntry> entries;
    bool Used(int image) const
    {
        for (const DrawTraceEntry& e : entries)
            if (e.operation != TraceFilterImage && e.image == image) return true;
        return false;
    }
    int OnTarget(int target) const
    {
        int n = 0;
        for (const DrawTraceEntry& e : entries) n += e.operation != TraceFilterImage && e.target == target;
        return n;
    }
    // The Gauss strength the backdrop was blurred with, -1 without a blur.
    int Blur() const
    {
        for (const DrawTraceEntry& e : entries)
            if (e.operation == TraceFilterImage && e.color == 1) return (int)e.x[1];
        return -1;
    }
};

// The capture blurred and toned at full strength by the general passes, in place in StageTarget.
void DrawGeneralStill()
{
    SetRenderTarget(StageTarget);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.0, 0.0, CaptureImage.handle, 0, 0);
    FilterImage(StageTarget, FilterGauss, 16, 200);
    FilterImage(StageTarget, FilterHsb, 0, 0, -200, -200 / 8);
}

FrameDraws TraceFrame(std::initializer_list<int> keys = {})
{
    TestTraceDraws(1);
    PauseMenuTest::Press(keys);
    FrameDraws draws;
    for (int i = 0; i < TestCountTracedDraws(); i++) draws.entries.push_back(*TestTracedDraw(i));
    TestTraceDraws(0);
    return draws;
}
}   // namespace

TEST_F(PauseMenuTest, MainListReadsInputFromItsSixteenthFrameAndEightFramesAfterAReturn)
{
    Press(KeyQ);
    EXPECT_EQ(PausePageFrames, 1);
    RunFrames(13);
    Press(KeyDown);   // read with 14 frames shown: too early
    EXPECT_EQ(PauseCursor, 0);
    RunFrames(1);
    Press(KeyDown);   // 16
    EXPECT_EQ(PauseCursor, 1);

    // Into the shop and straight back: -8 counts up to -1, then the list resumes at 24.
    RunFrames(1);
    Press(KeyZ);
    WaitForInput();
    Press(KeyX);
    EXPECT_EQ(PausePage, PauseMain);
    EXPECT_EQ(PauseCursor, 1);
    std::vector<int> frames = {PausePageFrames};
    for (int i = 0; i < 7; i++) {
        Press(i == 5 ? KeyDown : 0);   // a press at -2 is not read
        frames.push_back(PausePageFrames);
    }
    EXPECT_EQ(frames, (std::vector<int>{-7, -6, -5, -4, -3, -2, -1, 24}));
    EXPECT_EQ(PauseCursor, 1);
    Press(KeyDown);
    EXPECT_EQ(PauseCursor, 2);
}

TEST_F(PauseMenuTest, CursorWrapsAndSkipsTheShopRowInAnExtraMode)
{
    struct Case {
        uint8_t extra;
        int from, key, to;
    } cases[] = {
        {0, 0, KeyDown, 1}, {0, 2, KeyUp, 1}, {0, 4, KeyDown, 0}, {0, 0, KeyUp, 4},
        {1, 0, KeyDown, 2}, {1, 2, KeyUp, 0}, {1, 4, KeyDown, 0}, {1, 0, KeyUp, 4},
    };
    OpenMenu();
    for (const Case& c : cases) {
        ExtraMode = c.extra;
        PauseCursor = (uint8_t)c.from;
        Press(c.key);
        EXPECT_EQ(PauseCursor, c.to) << "extra " << (int)c.extra << " from " << c.from;
        EXPECT_EQ(PausePrevCursor, c.from);
        EXPECT_EQ(PauseCursorSlide, 11);   // 12, counted once
    }
}

TEST_F(PauseMenuTest, SideArrowsOnTheFirstRowChangeTheSlotAndItsSkill)
{
    const uint8_t skills[4] = {52, 55, 58, 61};
    for (int slot = 0; slot < 4; slot++) EquippedSkills[slot] = skills[slot];
    OpenMenu();
    struct Case {
        int cursor, from, key, to;
    } cases[] = {
        {0, 0, KeyRight, 1}, {0, 3, KeyRight, 0}, {0, 0, KeyLeft, 3}, {0, 2, KeyLeft, 1},
        {1, 2, KeyRight, 2},   // only the first row changes the slot
    };
    for (const Case& c : cases) {
        PauseCursor = (uint8_t)c.cursor;
        Player.slot = (uint8_t)c.from;
        Player.previousSlot = 9;
        Player.skill = 0;
        PressAll({c.key});
        EXPECT_EQ(Player.slot, c.to) << "from " << c.from;
        if (c.to == c.from) continue;
        EXPECT_EQ(Player.previousSlot, c.from);
        EXPECT_EQ(Player.skill, skills[c.to]);
    }
}

TEST_F(PauseMenuTest, DecideEntersTheRowsPages)
{
    const uint8_t pages[5] = {PauseEquipment, PauseShop, PauseTutorial, PauseOptions, PauseQuitConfirm};
    for (int row = 0; row < 5; row++) {
        OpenMenu();
        TutorialPage = 7;
        PauseCursor = (uint8_t)row;
        TestTraceSounds(1);
        Press(KeyZ);
        EXPECT_EQ(PausePage, pages[row]) << "row " << row;
        EXPECT_EQ(PauseCursor, 0);
        EXPECT_EQ(PausePageFrames, 1);
        EXPECT_TRUE(SoundStarted(SoundEnter));
        TestTraceSounds(0);
        // The viewer from the list always starts on its first page.
        if (row == 2) {
            EXPECT_EQ(TutorialPage, 1);
        }
        PausePage = PauseClosing;
        PausePageFrames = 16;
        RunFrames(1);
        ASSERT_EQ(PauseMenuOpen, 0);
    }
}

TEST_F(PauseMenuTest, ClosingGivesTheFreshSlotWindowOnlyAboveStageZeroOnARestedSlot)
{
    struct Case {
        int key, stage, idle, bonus;
    } cases[] = {
        {KeyX, 1, 0, 192},
        {KeyQ, 1, 0, 192},     // pause closes as cancel does
        {KeyX, 1, 5, 0},       // the slot has not rested yet
        {KeyX, 0, 0, 0},       // no window on the first stage
    };
    for (const Case& c : cases) {
        OpenMenu();
        StageNumber = c.stage;
        Player.slotCooldown[Player.slot] = (int16_t)c.idle;
        Player.switchBonusTime = 77;
        Player.switchBonusUsed = 1;
        Press(c.key);
        EXPECT_EQ(PausePage, PauseClosing);
        RunFrames(14);
        EXPECT_EQ(PauseMenuOpen, 1) << "the panel collapses over 16 frames";
        RunFrames(1);
        EXPECT_EQ(PauseMenuOpen, 0);
        EXPECT_EQ(Player.switchBonusTime, c.bonus) << "stage " << c.stage << " idle " << c.idle;
        if (c.bonus) {
            EXPECT_EQ(Player.switchBonusUsed, 0);
        }
        StageNumber = 1;
        RunFrames(1);
    }
}

TEST_F(PauseMenuTest, JumpHidesTheMenuUntilAnyOfItsFourButtons)
{
    for (int key : {KeyZ, KeyC, KeyX, KeyQ}) {
        OpenMenu();
        Press(KeyC);
        EXPECT_EQ(PausePage, PauseHidden);
        RunFrames(40);
        EXPECT_EQ(PausePage, PauseHidden) << "hidden until a button";
        EXPECT_EQ(PauseMenuOpen, 1);
        Press(KeyDown);
        EXPECT_EQ(PausePage, PauseHidden);
        Press(key);
        EXPECT_EQ(PausePage, PauseMain) << key;
        EXPECT_EQ(PausePageFrames, 1) << "back to the opening, not to -8";
        PausePage = PauseClosing;
        PausePageFrames = 16;
        RunFrames(2);
    }
}

TEST_F(PauseMenuTest, BackdropBlurRisesAsTheMenuOpensAndFallsAsItCollapses)
{
    // The frame of the press shows the game, which is captured at its end; the menu draws from
    // the next frame on.
    FrameDraws press = TraceFrame({KeyQ});
    EXPECT_EQ(PausePageFrames, 1);
    EXPECT_FALSE(press.Used(SheetImage(Sheet_tuto_01, 0)));
    // b = 200 - (24 - f)^3 x 200 / 13824 with f frames shown: 2 -> 46, 12 -> 175, 24 -> 200.
    std::vector<int> blur;
    for (int f = 2; f <= 26; f++) {
        FrameDraws draws = TraceFrame();
        EXPECT_TRUE(draws.Used(SheetImage(Sheet_tuto_01, 0)));
        blur.push_back(draws.Blur());
    }
    EXPECT_EQ(blur[0], 46);
    EXPECT_EQ(blur[10], 175);
    EXPECT_EQ(blur[22], 200);
    EXPECT_EQ(blur[24], 200);
    for (size_t i = 1; i < blur.size(); i++) EXPECT_GE(blur[i], blur[i - 1]);

    // Collapsing: (16 - f)^3 x 200 / 4096: 1 -> 164, 8 -> 25, 15 -> 0; on f 16 the menu is gone
    // and the frame is only a black fill.
    FrameDraws cancel = TraceFrame({KeyX});
    EXPECT_EQ(cancel.Blur(), 164);
    std::vector<int> falling;
    for (int f = 2; f <= 15; f++) falling.push_back(TraceFrame().Blur());
    EXPECT_EQ(falling[6], 25);
    EXPECT_EQ(falling[13], 0);
    FrameDraws closing = TraceFrame();
    EXPECT_EQ(PauseMenuOpen, 0);
    EXPECT_EQ(closing.Blur(), -1);
    EXPECT_EQ(closing.OnTarget(SnapshotTarget), 0);
    int fills = 0;
    for (const DrawTraceEntry& e : closing.entries) {
        if (e.target != StageTarget) continue;
        EXPECT_EQ(e.operation, TraceDrawRectangle);
        fills += e.operation == TraceDrawRectangle && e.x[1] == 800 && e.y[1] == 600 && e.color == ColorBlack;
    }
    EXPECT_EQ(fills, 1);

    // Hidden: the blur falls away and the bare picture stays, without filters.
    OpenMenu();
    TraceFrame({KeyC});
    RunFrames(15);
    FrameDraws hidden = TraceFrame();
    EXPECT_EQ(hidden.Blur(), -1);
    EXPECT_FALSE(hidden.Used(SheetImage(Sheet_tuto_01, 0)));
    EXPECT_GT(hidden.OnTarget(SnapshotTarget), 0);
}

TEST_F(PauseMenuTest, ListPanelOpensOutwardFromItsMiddleLine)
{
    Own(UnlockSkillOwned, 0);
    OpenMenu();
    EnterMainRow(0);
    PressAll({KeyDown});
    // w = trunc(-4.6 t), e = trunc(-2.3 t) with t falling to -85: 391 and 195 once open; the
    // part is drawn from x 585 - e, w wide.
    struct Part {
        int left, width;
    };
    std::vector<Part> parts;
    int window = SheetImage(Sheet_t_window02, 0);
    FrameDraws draws = TraceFrame({KeyZ});
    for (int i = 0; i < 13; i++) {
        for (const DrawTraceEntry& e : draws.entries)
            if (e.image == window && e.operation == TraceDrawImagePart)
                parts.push_back({(int)e.x[0], (int)e.x[3]});   // x1, y1, source x, width
        draws = TraceFrame();
    }
    ASSERT_FALSE(parts.empty());
    EXPECT_EQ(parts.back().left, 585 - 195);
    EXPECT_EQ(parts.back().width, 391);
    for (size_t i = 1; i < parts.size(); i++) EXPECT_GE(parts[i].width, parts[i - 1].width);
    for (const Part& p : parts) EXPECT_NEAR(p.width, 2 * (585 - p.left), 1);
}

// Once the blur has settled the backdrop's five passes are kept from the frame before, and the
// still they left is the capture blurred and toned in place by the general passes, as the screen
// has always shown it.
TEST_F(PauseMenuTest, SettledBackdropIsKeptAndIsTheCaptureBlurredAndTonedInPlace)
{
    TestSkipRasterizing(0);
    Press(KeyQ);
    RunFrames(30);
    int64_t kept = TestCountKeptPasses();
    TestTraceDraws(1);
    RunFrames(1);
    // The blur's shrink, its two passes and the stretch back, and the toning.
    EXPECT_EQ(TestCountKeptPasses() - kept, 5);
    int filters = 0;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        if (TestTracedDraw(i)->operation != TraceFilterImage) continue;
        filters++;
        EXPECT_EQ(TestTracedDrawKept(i), 1);
    }
    TestTraceDraws(0);
    EXPECT_EQ(filters, 2);
    std::vector<unsigned char> still(800 * 450 * 4), inPlace(800 * 450 * 4);
    ASSERT_EQ(TestReadPixels(WorkTargetB, 0, 0, 800, 450, still.data()), 0);

    TestUseGeneralPasses(1);
    DrawGeneralStill();
    TestUseGeneralPasses(0);
    ASSERT_EQ(TestReadPixels(StageTarget, 0, 0, 800, 450, inPlace.data()), 0);
    size_t differing = 0;
    // The colours: the still is drawn without its alpha, into a target without alpha.
    for (size_t i = 0; i < still.size(); i++) differing += i % 4 != 3 && still[i] != inPlace[i];
    EXPECT_EQ(differing, 0u);
    TestSkipRasterizing(1);
}

// Settled, the scaled still is drawn once into a target of its own and only copied on the frames
// after: none of them reads the still again, and what they copy is the general form's capture,
// blurred, toned and scaled by 1.1 as the screen has always shown it. A new capture (the menu
// opened again) is scaled again.
TEST_F(PauseMenuTest, SettledScaledStillIsDrawnOnceAndIsTheGeneralFormsScaledStill)
{
    TestSkipRasterizing(0);
    Press(KeyQ);
    RunFrames(30);
    FrameDraws settled = TraceFrame();
    EXPECT_FALSE(settled.Used(WorkTargetB));
    EXPECT_TRUE(settled.Used(MenuStillTarget));
    EXPECT_EQ(settled.OnTarget(MenuStillTarget), 0);
    std::vector<unsigned char> kept(800 * 450 * 4), general(800 * 450 * 4);
    ASSERT_EQ(TestReadPixels(MenuStillTarget, 0, 0, 800, 450, kept.data()), 0);

    TestUseGeneralPasses(1);
    DrawGeneralStill();
    SetRenderTarget(WorkTargetC);
    SetSamplingMode(SamplingBilinear);
    DrawImageRotated(400, 225, 1.1, 0.0, StageTarget, 0, 0);
    TestUseGeneralPasses(0);
    ASSERT_EQ(TestReadPixels(WorkTargetC, 0, 0, 800, 450, general.data()), 0);
    size_t differing = 0;
    for (size_t i = 0; i < kept.size(); i++) differing += i % 4 != 3 && kept[i] != general[i];
    EXPECT_EQ(differing, 0u);

    // Opened again: the still is scaled on every frame its blur still rises and on the first
    // one at full blur, then copied.
    PausePage = PauseClosing;
    PausePageFrames = 16;
    RunFrames(2);
    ASSERT_EQ(PauseMenuOpen, 0);
    RunFrames(1);
    Press(KeyQ);
    int last = -1, scaled = 0;
    for (int frame = 0; frame < 30; frame++) {
        FrameDraws draws = TraceFrame();
        int blur = draws.Blur();
        SCOPED_TRACE(frame);
        EXPECT_EQ(draws.OnTarget(MenuStillTarget), blur != last ? 1 : 0);
        EXPECT_EQ(draws.Used(WorkTargetB), blur != last);
        scaled += blur == 200 && blur != last;
        last = blur;
    }
    EXPECT_EQ(scaled, 1);
    TestSkipRasterizing(1);
}
