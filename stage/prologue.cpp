// The prologue: picture pages over the running stage 9, an interlude the talk sets off, and the
// title card that hands over to stage 0.
#include <cmath>
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

int Stage9State;
int Stage9Timer;
static int JitterX, JitterY;

enum {
    InterludePage = 7,      // the talk's picture: the game zooms back out, then the talk resumes
    FlashPage = 8,          // set off by the script: the scene picture with a white flash
    SecondPicturePage = 9,
    WhiteoutPage = 10,
    LastTextPage = 13,
    TitlePage = 14,
    PageFadeFrames = 16,
    InterludeFrames = 180,
    FlashFrames = 120,
    WhiteoutFrames = 180,
    TitleFrames = 480,
    PrologueMusic = 95,
    MusicFrame = 132,       // G_TIME of the prologue stage
    FirstPageFrame = 164,
    InputFromFrame = 180,
    CancelRepeatFrames = 16,
};

static int SheetHandle(int sheet)
{
    return SpriteSheetTable[sheet][0].handle;
}

static void DrawWhite(int alpha)
{
    SetBlendMode(BlendAlpha, alpha);
    DrawRectangle(0, 0, 800, 450, ColorWhite, 1);
}

static void DrawCentred(float x, float y, double scale, double angle, int sheet, int blend, int alpha)
{
    SetBlendMode(blend, alpha);
    DrawImageRotatedF(x, y, scale, angle, SheetHandle(sheet), 1, 0);
}

static int PageTimerAfterTurn(int page)
{
    switch (page) {
    case TitlePage: return TitleFrames;
    case WhiteoutPage: return WhiteoutFrames;
    case InterludePage: return InterludeFrames;
    default: return PageFadeFrames;
    }
}

static void StartStageZero()
{
    StageNumber = 0;
    AreaNumber = 0;
    Stage9SequenceFlag = 0;
    RunJustStarted = 0;
    KeepSavedCredit = 1;
    StartStage(0);
}

// Input and the timed parts; false when the call ends here (the talk resumed or stage 0 began).
static bool StepPages()
{
    if (Stage9Timer <= 0) {
        if (HeldButton0.slot[1] == 1 || HeldButton1.slot[1] > CancelRepeatFrames) {
            Stage9State++;
            Stage9Timer = PageTimerAfterTurn(Stage9State);
        } else if (HeldButton2.slot[1] == 1) {
            Stage9State = TitlePage;
            Stage9Timer = TitleFrames;
        }
        return true;
    }
    Stage9Timer--;
    if (Stage9State == InterludePage) {
        if (Stage9Timer < 120) ScreenZoom = 1.0 + Stage9Timer / 120.0;
        if (Stage9Timer == 0) {
            ScreenZoom = 1.0;
            Stage9SequenceFlag = 0;
            ZoomFocusMode = 0;
            ReadScenarioTokens(ScenarioPart);
            return false;
        }
    } else if (Stage9State == FlashPage && Stage9Timer == 0) {
        Stage9State = SecondPicturePage;
        Stage9Timer = PageFadeFrames;
    } else if (Stage9State == TitlePage && Stage9Timer == 0) {
        StartStageZero();
        return false;
    }
    return true;
}

// The spinning sprite of the flash page grows from nothing to four times its size as it flies
// up and right; k runs 14 down to 0 over the page's last 60 frames.
static void DrawSpinningSprite(int timer)
{
    int k = timer / 4;
    int x = 270 + k * k * k * 300 / 3375;
    int y = 290 - k * 190 / 15;
    double scale = timer > 56 ? 4.0 : k * k * k * 2.5 / 3375;
    int halfDegrees = (JitterX + 6) * 77 % 720;
    double angle = halfDegrees * M_PI / 360;
    DrawCentred((float)x, (float)y, scale, angle, Sheet_p_ef_01, BlendMultiplyMasked, 128);
    DrawCentred((float)x, (float)y, scale, angle, Sheet_p_ef_00, BlendAdd, 255);
}

static int TextFrameSheet(int page)
{
    if (page <= 6) return Sheet_opf00 + page;
    if (page == SecondPicturePage) return Sheet_opf07;
    return Sheet_opf08 + page - WhiteoutPage;
}

static void DrawPages()
{
    int page = Stage9State, timer = Stage9Timer;
    // The pictures shake a little, redrawn every other frame.
    if (G_TIME % 2 == 1) {
        JitterX = RandomInt(12) - 6;
        JitterY = RandomInt(12) - 6;
    }
    SetRenderTarget(ScreenTarget);
    if (page == FlashPage) {
        DrawCentred(400 + JitterX / 2, 225 + JitterY / 2, 1.05, 0.0, Sheet_opcg01, BlendAlpha, 255);
        if (timer < 60) DrawSpinningSprite(timer);
        if (timer > 90 && timer <= 120) DrawWhite((timer - 90) * 255 / 30);
        if (timer < 30) DrawWhite((30 - timer) * 255 / 30);
    } else if (page == SecondPicturePage || page == WhiteoutPage) {
        DrawCentred(400 + JitterX, 225 + JitterY, 1.1, 0.0, Sheet_opcg00, BlendAlpha, 255);
        if (page == SecondPicturePage && timer > 0) DrawWhite(timer * 255 / PageFadeFrames);
        if (page == WhiteoutPage) DrawWhite(timer > 120 ? (180 - timer) * 255 / 60 : 255);
    } else if (page > WhiteoutPage) {
        DrawWhite(255);
    }
    bool textPage = page <= LastTextPage && page != InterludePage && page != FlashPage;
    if (G_TIME > FirstPageFrame && timer < PageFadeFrames && textPage) {
        float y = page == SecondPicturePage ? 400.0f : 225.0f;
        if (timer > 0) DrawCentred(400, y, 1.0, 0.0, TextFrameSheet(page), BlendAlpha, (PageFadeFrames - timer) * 255 / PageFadeFrames);
        else DrawCentred(400, y, 1.0, 0.0, TextFrameSheet(page), BlendNone, 255);
    }
    // From the flash on the whole picture takes the prologue's faded sepia.
    if (page >= FlashPage) FilterImage(ScreenTarget, FilterHsb, 1, 25, -160, 32);
    if (page == TitlePage) {
        DrawCentred(400, 220, 1.0, 0.0, Sheet_tit00, BlendAlpha, timer > 360 ? (TitleFrames - timer) * 255 / 120 : 255);
        if (timer < 210) DrawCentred(400, 225, 1.0, 0.0, Sheet_fade02, BlendAlpha, timer > 180 ? (210 - timer) * 255 / 30 : 255);
    }
    SetBlendMode(BlendNone, 255);
}

void RunStage9Sequence()
{
    if (!Stage9SequenceFlag) return;
    // The script has set the flag again after the interlude: the flash page follows.
    if (Stage9State == InterludePage && Stage9Timer == 0) {
        Stage9State = FlashPage;
        Stage9Timer = FlashFrames;
    }
    if (Stage9State == FlashPage && Stage9Timer == 60) {
        PlaySoundEffect(SoundShot09);
        PlaySoundEffect(SoundShot17);
    }
    if (G_TIME <= 1) Stage9State = Stage9Timer = 0;
    if (G_TIME == MusicFrame) PlayStageBgm(PrologueMusic, 1);
    if (G_TIME == FirstPageFrame) Stage9Timer = PageFadeFrames;
    if (G_TIME > InputFromFrame && !StepPages()) return;
    if (Stage9State == TitlePage) {
        if (Stage9Timer > 180) SetSoundVolume(BgmHandle, StageBgmBaseVolume() * (Stage9Timer - 180) / 120);
        else if (Stage9Timer == 180) SetSoundVolume(BgmHandle, 0);
    }
    DrawPages();
}
