// The prologue's pages over stage 9, driven call by call with the message-window slot of the
// buttons set by hand, checked through the draw and sound traces.
#include <cstring>
#include "core/resources.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "render/render.h"
#include "stage/story/story.h"
#include "stage_scene_fixture.h"

namespace {
// Entering stage 9 must raise Stage9SequenceFlag, or no step below would run the sequence.
struct PrologueTest : StageSceneTest {
    void SetUp() override
    {
        StageSceneTest::SetUp();
        EnterStage(9, 0);
        ASSERT_EQ(Stage9SequenceFlag, 1);
        Released();
    }
    static void Released()
    {
        // The tests press a button by setting slot 1 of its held record, so clearing all three
        // releases every button.
        HeldButton0.slot[1] = HeldButton1.slot[1] = HeldButton2.slot[1] = 0;
    }
    // One call of the sequence at the next G_TIME, with the draw trace of that call only.
    static void Step()
    {
        // G_TIME rises before the call, so a test that sets G_TIME to 163 runs the sequence at
        // 164.
        G_TIME++;
        TestTraceDraws(1);
        RunStage9Sequence();
    }
    // Draw trace entries hold the handle of a sheet's first image, so images are matched by it.
    static int Handle(int sheet) { return SpriteSheetTable[sheet][0].handle; }
    // The draws of one image in the last step.
    static std::vector<DrawTraceEntry> DrawsOf(int image)
    {
        std::vector<DrawTraceEntry> out;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            // Filter passes carry an image too, so they are kept out of the draws of an image.
            if (e->operation != TraceFilterImage && e->image == image) out.push_back(*e);
        }
        return out;
    }
    // Lists the blend parameter of each rectangle draw in order; each value is one white box's
    // alpha.
    static std::vector<int> WhiteAlphas()
    {
        std::vector<int> out;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation == TraceDrawRectangle) out.push_back(e->blendParameter);
        }
        return out;
    }
    // Every HSB filter pass must use the parameters 1, 25, -160 and 32. A mismatch fails the test
    // but the pass is still counted.
    static int Filters()
    {
        int n = 0;
        for (int i = 0; i < TestCountTracedDraws(); i++) {
            const DrawTraceEntry* e = TestTracedDraw(i);
            if (e->operation != TraceFilterImage) continue;
            EXPECT_EQ((int)e->color, FilterHsb);
            EXPECT_EQ(e->x[0], 1);
            EXPECT_EQ(e->x[1], 25);
            EXPECT_EQ(e->x[2], -160);
            EXPECT_EQ(e->x[3], 32);
            n++;
        }
        return n;
    }
    // Waits out the page's fade (or timed part).
    static void RunOut()
    {
        // The 600-step guard ends the loop even if the timer never reaches 0.
        for (int guard = 0; Stage9Timer > 0 && guard < 600; guard++) Step();
    }
};
}   // namespace

TEST_F(PrologueTest, TextPagesFadeInThenTurnOnDecideHeldCancelOrSkipToTheTitle)
{
    G_TIME = 0;
    Step();   // G_TIME 1 resets the pages
    EXPECT_EQ(Stage9State, 0);
    // The call at 164 starts the first page's fade with the timer at 16.
    G_TIME = 163;
    Step();
    EXPECT_EQ(Stage9Timer, 16);
    G_TIME = 180;
    // During the fade the alpha is (16 − timer) · 255 / 16, so timer 8 gives 127. At timer 0 the
    // page is drawn opaque with BlendNone.
    for (int timer = 15; timer >= 0; timer--) {
        Step();
        ASSERT_EQ(Stage9Timer, timer);
        std::vector<DrawTraceEntry> frame = DrawsOf(Handle(Sheet_opf00));
        ASSERT_EQ(frame.size(), 1u);
        EXPECT_EQ(frame[0].x[0], 400);
        EXPECT_EQ(frame[0].y[0], 225);
        EXPECT_EQ(frame[0].blendMode, timer > 0 ? BlendAlpha : BlendNone);
        if (timer > 0) {
            EXPECT_EQ(frame[0].blendParameter, (16 - timer) * 255 / 16);
        }
    }
    Step();
    EXPECT_EQ(Stage9State, 0) << "a page waits for input";
    // The jump button while a page fades in does nothing.
    HeldButton0.slot[1] = 1;
    // Button 0 on a page that is waiting turns it to page 1 and starts a new 16-frame fade.
    Step();
    EXPECT_EQ(Stage9State, 1);
    EXPECT_EQ(Stage9Timer, 16);
    Released();
    HeldButton2.slot[1] = 1;
    Step();
    EXPECT_EQ(Stage9State, 1);
    Released();
    RunOut();
    // Cancel held turns each page as soon as its fade is over.
    HeldButton1.slot[1] = 17;
    for (int page = 2; page <= 6; page++) {
        Step();
        EXPECT_EQ(Stage9State, page);
        RunOut();
    }
    // The turn after page 6 leads to state 7, a 180-frame part with no text frame.
    Step();
    EXPECT_EQ(Stage9State, 7);
    EXPECT_EQ(Stage9Timer, 180);
    EXPECT_TRUE(DrawsOf(Handle(Sheet_opf06)).empty()) << "the interlude has no text frame";
    // A waiting page skips to the title card on the jump button.
    Stage9State = 3;
    Stage9Timer = 0;
    Released();
    HeldButton2.slot[1] = 1;
    Step();
    EXPECT_EQ(Stage9State, 14);
    EXPECT_EQ(Stage9Timer, 480);
}

// The zoom follows 1 + timer / 120 only once the timer is below 120, so timer 60 gives 1.5. Above
// that the test does not check it.
TEST_F(PrologueTest, InterludeZoomsBackHandsOverAndTheFlashPageFollowsWhenTheFlagReturns)
{
    G_TIME = 300;
    Stage9State = 7;
    Stage9Timer = 180;
    ZoomFocusMode = 6;
    ScreenZoom = 2.0;
    for (int timer = 179; timer > 0; timer--) {
        Step();
        if (timer < 120) {
            ASSERT_DOUBLE_EQ(ScreenZoom, 1.0 + timer / 120.0) << timer;
        }
    }
    // The call at timer 0 clears the flag and the zoom mode and puts the zoom back to 1.
    Step();
    EXPECT_EQ(Stage9SequenceFlag, 0);
    EXPECT_EQ(ZoomFocusMode, 0);
    EXPECT_DOUBLE_EQ(ScreenZoom, 1.0);
    EXPECT_EQ(TestCountTracedDraws(), 0) << "the hand-over call draws nothing";
    Step();
    EXPECT_EQ(TestCountTracedDraws(), 0) << "dormant while the flag is clear";

    Stage9SequenceFlag = 1;   // the script's command 46
    TestTraceSounds(1);
    TestClearSoundTrace();
    // Raising the flag again starts state 8 on the next call, with the timer at 119 and one HSB
    // filter pass.
    Step();
    EXPECT_EQ(Stage9State, 8);
    EXPECT_EQ(Stage9Timer, 119);
    EXPECT_EQ(Filters(), 1);
    struct Check {
        int timerAfter;   // Stage9Timer after the step
        int white;        // the white box's alpha, -1 none
        int spriteX, spriteY;
        double scale;
    } checks[] = {
        {100, (100 - 90) * 255 / 30, -1, 0, 0},
        {59, -1, 270 + 14 * 14 * 14 * 300 / 3375, 290 - 14 * 190 / 15, 4.0},
        {40, -1, 270 + 1000 * 300 / 3375, 290 - 10 * 190 / 15, 1000 * 2.5 / 3375},
        {20, (30 - 20) * 255 / 30, 270 + 125 * 300 / 3375, 290 - 5 * 190 / 15, 125 * 2.5 / 3375},
    };
    for (const Check& c : checks) {
        while (Stage9Timer > c.timerAfter + 1) Step();
        Step();
        ASSERT_EQ(Stage9Timer, c.timerAfter);
        std::vector<int> white = WhiteAlphas();
        if (c.white < 0) {
            EXPECT_TRUE(white.empty()) << c.timerAfter;
        } else {
            EXPECT_EQ(white, std::vector<int>{c.white}) << c.timerAfter;
        }
        std::vector<DrawTraceEntry> glow = DrawsOf(Handle(Sheet_p_ef_00));
        std::vector<DrawTraceEntry> shade = DrawsOf(Handle(Sheet_p_ef_01));
        if (c.spriteX < 0) {
            EXPECT_TRUE(glow.empty());
            continue;
        }
        ASSERT_EQ(glow.size(), 1u);
        ASSERT_EQ(shade.size(), 1u);
        EXPECT_EQ(glow[0].x[0], c.spriteX) << c.timerAfter;
        EXPECT_EQ(glow[0].y[0], c.spriteY) << c.timerAfter;
        EXPECT_DOUBLE_EQ(glow[0].scale, c.scale) << c.timerAfter;
        EXPECT_EQ(glow[0].blendMode, BlendAdd);
        EXPECT_EQ(shade[0].blendMode, BlendMultiplyMasked);
        EXPECT_EQ(shade[0].blendParameter, 128);
    }
    // The sound trace covers the whole flash page, so each sound only has to start at some point
    // during it.
    SoundTraceEntry trace[256];
    int traced = TestReadSoundTrace(trace, 256);
    bool shot09 = false, shot17 = false;
    for (int i = 0; i < traced; i++) {
        if (trace[i].operation != SoundTraceStart) continue;
        shot09 |= trace[i].handle == SoundEffectHandles[SoundShot09];
        shot17 |= trace[i].handle == SoundEffectHandles[SoundShot17];
    }
    EXPECT_TRUE(shot09 && shot17);
    while (Stage9State == 8) Step();
    EXPECT_EQ(Stage9Timer, 16);
    Step();
    EXPECT_EQ(Stage9State, 9);
    EXPECT_EQ(Stage9Timer, 15);
    std::vector<DrawTraceEntry> frame = DrawsOf(Handle(Sheet_opf07));
    ASSERT_EQ(frame.size(), 1u);
    EXPECT_EQ(frame[0].y[0], 400);
    EXPECT_EQ(WhiteAlphas(), std::vector<int>{15 * 255 / 16});
    EXPECT_EQ(Filters(), 1);
}

TEST_F(PrologueTest, TitleCardFadesTheMusicOutAndStartsStageZero)
{
    TestTraceSounds(1);
    TestClearSoundTrace();
    // The call at G_TIME 132 starts the music, so BgmHandle is read right after it.
    G_TIME = 131;
    Step();
    int music = BgmHandle;
    EXPECT_GE(music, 0) << "music 95 starts at frame 132";
    EXPECT_TRUE(SoundStarted(music));
    // Two random draws on every odd frame, whatever the page.
    for (int t = 0; t < 4; t++) {
        int64_t before = TestCountRandomDraws();
        Step();
        EXPECT_EQ(TestCountRandomDraws() - before, G_TIME % 2 ? 2 : 0) << G_TIME;
    }
    G_TIME = 400;
    Stage9State = 14;
    // The first call takes the timer from 481 to 480, the start of the title card.
    Stage9Timer = 481;
    TestClearSoundTrace();
    Step();
    ASSERT_EQ(Stage9Timer, 480);
    while (Stage9Timer > 400) Step();
    std::vector<DrawTraceEntry> title = DrawsOf(Handle(Sheet_tit00));
    ASSERT_EQ(title.size(), 1u);
    // At timer 400 the title alpha is 80 · 255 / 120 = 170, and the cover image is not yet drawn.
    EXPECT_EQ(title[0].blendParameter, (480 - 400) * 255 / 120);
    EXPECT_EQ(title[0].y[0], 220);
    EXPECT_TRUE(DrawsOf(Handle(Sheet_fade02)).empty());
    SoundTraceEntry trace[1024];
    int traced = TestReadSoundTrace(trace, 1024);
    ASSERT_GT(traced, 0);
    EXPECT_EQ(trace[traced - 1].operation, SoundTraceVolume);
    // The last sound operation is a volume set of StageBgmBaseVolume() · (timer − 180) / 120, so
    // the volume reaches 0 at timer 180.
    EXPECT_EQ(trace[traced - 1].volume, StageBgmBaseVolume() * (400 - 180) / 120);
    while (Stage9Timer > 200) Step();
    std::vector<DrawTraceEntry> cover = DrawsOf(Handle(Sheet_fade02));
    ASSERT_EQ(cover.size(), 1u);
    // At timer 200 the cover's alpha is 10 · 255 / 30 = 85.
    EXPECT_EQ(cover[0].blendParameter, (210 - 200) * 255 / 30);
    while (Stage9Timer > 180) Step();
    traced = TestReadSoundTrace(trace, 1024);
    EXPECT_EQ(trace[traced - 1].volume, 0);
    while (Stage9Timer > 1) Step();
    // The call that ends the title card moves to stage 0, area 0 in the stage scene with G_TIME 0.
    // It also clears RunJustStarted and sets KeepSavedCredit, so both are set the opposite way
    // first.
    KeepSavedCredit = 0;
    RunJustStarted = 1;
    Step();
    EXPECT_EQ(StageNumber, 0);
    EXPECT_EQ(AreaNumber, 0);
    EXPECT_EQ(Stage9SequenceFlag, 0);
    EXPECT_EQ(RunJustStarted, 0);
    EXPECT_EQ(KeepSavedCredit, 1);
    EXPECT_EQ(SceneNumber, SceneStage);
    EXPECT_EQ(G_TIME, 0) << "a fresh stage start";
}
