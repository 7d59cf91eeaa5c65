// The pause menu's tutorial viewer: 19 full-screen pages, paged with left and right. A hint with a
// tutorial page opens the viewer on that page as soon as the menu opens.
#include <cstdio>
#include "frontend/frontend.h"
#include "frontend/pause_menu.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "stage/story/story.h"

enum { TutorialPageCount = 19, MainTutorialRow = 2 };

// A page from a damaged hint table is brought into 1..19.
static int PageInRange(int page)
{
    return ((page - 1) % TutorialPageCount + TutorialPageCount) % TutorialPageCount + 1;
}

void OpenTutorialPage(int page)
{
    TutorialPage = (uint8_t)PageInRange(page);
    char path[64];
    snprintf(path, sizeof path, "Resource1\\Tutorial\\tutorial_%02d.dat", TutorialPage);
    LoadMenuPicture(path);
}

// A held direction pages on the press, then every 8th frame after 12 held frames.
static bool Pages(const HeldFrameCounter& held)
{
    int n = held.slot[0];
    return n == 1 || (n > 12 && n % 8 == 1);
}

void RunTutorialInput()
{
    if (Pages(HeldLeft)) {
        OpenTutorialPage(TutorialPage - 1);
        PlaySoundEffect(SoundSelect);
    }
    if (Pages(HeldRight)) {
        OpenTutorialPage(TutorialPage + 1);
        PlaySoundEffect(SoundSelect);
    }
    if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        // A viewer opened by a hint goes back quietly, and the next opening shows the main list.
        bool requested = TutorialRequest != 0;
        TutorialRequest = 0;
        ReturnToPauseMain(MainTutorialRow, !requested);
    }
}

void RunTutorialRequest()
{
    if (PausePage == PauseTutorial) {
        RunTutorialInput();
        return;
    }
    PausePage = PauseTutorial;
    PauseSubPage = PauseCursor = PauseListItem = 0;
    PausePageFrames = 0;
    OpenTutorialPage(TutorialPage);
}

void DrawTutorialPage()
{
    int loading = IsHandleLoading(MenuPictureImage);
    if (loading == 1) {
        DrawLoadingSpinner(400, 225, ColorBlack, 1.0f);
    } else if (loading == 0) {
        SetBlendMode(BlendAlpha, 255);
        DrawImageRotated(400, 225, 1.0, 0.0, MenuPictureImage, 1, 0);
    }
    DrawPauseKeyHelp(3, (int)(PageFade() * 255.0f));
}
