// The continue prompt over the live game after a defeat, and the main list over the blurred
// capture, compared with reference pictures.
#include <gtest/gtest.h>
#include <vector>
#include "core/resources.h"
#include "frontend/menu_drawing.h"
#include "tests/frontend/pause_menu_fixture.h"
#include "tests/golden_pictures.h"

namespace {
void ExpectScreen(const char* name)
{
    Picture drawn{800, 450, std::vector<uint8_t>(800 * 450 * 4)};
    ASSERT_EQ(TestReadPixels(ScreenTarget, 0, 0, 800, 450, drawn.rgba.data()), 0);
    ExpectMatchesGolden(name, drawn);
}
}   // namespace

TEST_F(PauseMenuTest, ContinuePromptAndMainListPictures)
{
    PlayerDefeatTimer = 1;
    RunFrames(120);
    ASSERT_EQ(PausePage, PauseContinuePrompt);
    RunFrames(38);
    TestSkipRasterizing(0);
    TestTraceDraws(1);
    RunFrames(1);
    // Over the live game: no backdrop, no panel.
    bool prompt = false, panel = false;
    for (int i = 0; i < TestCountTracedDraws(); i++) {
        prompt = prompt || TestTracedDraw(i)->image == SheetImage(Sheet_font_19, 0);
        panel = panel || TestTracedDraw(i)->image == SheetImage(Sheet_tuto_01, 0);
    }
    TestTraceDraws(0);
    EXPECT_TRUE(prompt);
    EXPECT_FALSE(panel);
    ExpectScreen("pause_continue_prompt.png");
    TestSkipRasterizing(1);

    // The main list: the opening frame is rasterised too, since it is the one captured.
    PauseMenuOpen = 0;
    EnterPlay();
    PointTotal = 48000;
    TestSkipRasterizing(0);
    Press(KeyQ);
    RunFrames(30);
    ExpectScreen("pause_main_list.png");
    TestSkipRasterizing(1);
}
