// The ending: 27 pages of text over two background pictures, turned by the player, then a closing
// fade that saves the cleared game and hands over to the staff roll.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"

int EndingPage;
int EndingFadeTimer;
int EndingBackground;

enum {
    EndingMusic = 96,
    StaffRollMusic = 97,
    PageFadeFrames = 16,
    ClosingFadeFrames = 300,
    ClosingPage = EndingPageCount,
    CancelRepeatFrames = 16,   // cancel held longer than this turns a page every 17 frames
    LastTextPage = EndingPageCount - 1,
    BackgroundChangePage = 16,
};

static void EndEnding()
{
    SceneNumber = SceneStaffRoll;
    G_TIME = 0;
    (void)SaveDataFile(DataPlayCleared);
    EndReplay();
    LoadSharedResources(ResourcesMenus);
    PlayStageBgm(StaffRollMusic, 1);
}

static void TurnPage()
{
    if (EndingPage == LastTextPage) {
        EndingPage = ClosingPage;
        EndingFadeTimer = ClosingFadeFrames;
        return;
    }
    if (EndingPage == BackgroundChangePage) {
        EndingBackground = 1;
        G_TIME = 150;   // the background cross-fade runs from frame 150 to 180
    }
    EndingPage++;
    EndingFadeTimer = PageFadeFrames;
}

// Pages 0..3 are the last four page pictures, pages 4..26 the first 23.
static int PagePicture(int page)
{
    return page < 4 ? SheetImage(Sheet_edf23 + page, 0) : SheetImage(Sheet_edf00 + page - 4, 0);
}

static void DrawEnding(int t)
{
    int fade = EndingFadeTimer;
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, SheetImage(EndingBackground ? Sheet_edcg01 : Sheet_edcg00, 0), 0);
    if (EndingBackground == 1 && t < 180) {
        SetBlendMode(BlendAlpha, (180 - t) * 255 / 30);
        DrawImage(0, 0, SheetImage(Sheet_edcg00, 0), 0);
    }
    if (EndingPage < 4) DrawScreenBox(ColorWhite, 255);
    else if (EndingPage == 4 && fade > 0) DrawScreenBox(ColorWhite, fade * 255 / PageFadeFrames);
    if (t >= 75 && EndingPage < ClosingPage) {
        SetBlendMode(BlendAlpha, fade == 0 ? 255 : (PageFadeFrames - fade) * 255 / PageFadeFrames);
        DrawImage(180, 320, PagePicture(EndingPage), 1);
    }
    if (EndingPage == ClosingPage) DrawScreenBox(ColorWhite, fade > 180 ? (300 - fade) * 255 / 120 : 255);
}

void RunEndingScene()
{
    int t = G_TIME;
    if (t <= 1) EndingBackground = EndingPage = EndingFadeTimer = 0;
    if (t == 42) PlayStageBgm(EndingMusic, 1);
    if (t == 74) EndingFadeTimer = PageFadeFrames;   // the first page fades in over frames 91..106
    if (t >= 91) {
        bool readInput = true;
        if (EndingFadeTimer > 0 && --EndingFadeTimer == 0) {
            if (EndingPage == ClosingPage) {
                EndEnding();
                return;
            }
            readInput = false;
        }
        if (EndingFadeTimer == 0 && readInput) {
            if (HeldButton0.slot[0] == 1 || HeldButton1.slot[0] > CancelRepeatFrames) {
                TurnPage();
            } else if (HeldButton2.slot[0] == 1) {
                EndingPage = ClosingPage;
                EndingFadeTimer = ClosingFadeFrames;
            }
        }
        if (EndingPage == ClosingPage) {
            int fade = EndingFadeTimer;
            if (fade > 180) SetSoundVolume(BgmHandle, StageBgmBaseVolume() * (fade - 180) / 120);
            else if (fade == 180) SetSoundVolume(BgmHandle, 0);
        }
    }
    DrawEnding(G_TIME);
}
