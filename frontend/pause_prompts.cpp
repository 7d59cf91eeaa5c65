// The pause menu's two yes/no prompts: quitting the stage with a save, and after a defeat
// continuing (the stage starts again, counted as a continue) or giving up.
#include "core/resources.h"
#include "bosses/bosses.h"
#include "enemies/enemies.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/pause_menu.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"

enum { QuitRow = 4, ContinueRowSpacing = 56, CountCeiling = 254 };

static void FlipPromptCursor()
{
    if (PausePressed(HeldDown) || PausePressed(HeldUp)) MovePauseCursor(PauseCursor ^ 1);
}

static bool PromptDecided()
{
    return PausePressed(HeldButton0) && PausePageFrames >= PauseDecideFrames;
}

void RunQuitPromptInput()
{
    FlipPromptCursor();
    if (PausePressed(HeldButton0)) {
        if (PauseCursor == 0) {
            ReturnToPauseMain(QuitRow, true);
        } else if (PromptDecided()) {
            PausePage = PauseLeaving;
            PausePageFrames = 0;
            PlaySoundEffect(SoundEnter);
        }
    } else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        ReturnToPauseMain(QuitRow, true);
    }
}

static void DrawAt(int sheet, int cell, int y, double scale, int blendMode, int alpha)
{
    SetBlendMode(blendMode, alpha);
    DrawImageRotated(400, y, scale, 0.0, SheetImage(sheet, cell), 1, 0);
}

static int RowAlpha(int row, float fade)
{
    return (int)(fade * (row == PauseCursor ? 255.0f : 120.0f));
}

void DrawQuitPrompt()
{
    float fade = PageFade();
    double q = (1.0 - fade) * 0.5 + 1.0;
    DrawPausePageTitle(5, 360);
    DrawAt(Sheet_font_16, 12, 170, q, BlendAlpha, (int)(fade * 255.0f));
    DrawAt(Sheet_font_17, 0, 230, q, BlendAlpha, RowAlpha(0, fade));
    DrawAt(Sheet_font_17, 2, 286, q, BlendAlpha, RowAlpha(1, fade));
}

// The black that the screen fades into over 16 frames.
static void DrawBlackFade()
{
    int f = PausePageFrames;
    DrawScreenBox(ColorBlack, f >= PauseFadeFrames ? 255 : f * 255 / PauseFadeFrames);
}

void DrawLeavingFade()
{
    DrawBlackFade();
}

// The stage is left on the next game draw; the story keeps the continue count stored before the
// run, and an extra-mode run quit keeps no score.
void CarryOutQuit()
{
    ClosePauseMenu();
    LeaveStageRequest = 1;
    if (ExtraMode == ExtraModeNone) {
        KeepSavedCredit = 1;
        (void)SaveDataFile(DataPlay);
    } else {
        ExtraRunRecord.scoreAttackScore = 0;
        ExtraRunRecord.scoreAttackHits = 0;
        (void)SaveDataFile(DataExtra);
    }
}

// ---- The continue prompt -----------------------------------------------------------------------

void RunContinuePromptInput()
{
    FlipPromptCursor();
    if (!PromptDecided()) return;
    PausePage = PauseCursor == 0 ? PauseRetry : PauseGiveUp;
    PausePageFrames = 0;
    PlaySoundEffect(PauseCursor == 0 ? SoundEnter : SoundCancel);
}

// The banner and its wavering copy below it, faded by fade.
static void DrawContinueBanner(float fade)
{
    int b = PausePageFrames * 4 % HalfDegreeTurn;
    if (b < 0) b += HalfDegreeTurn;
    DrawAt(Sheet_font_19, 0, 32, 1.4, BlendAlpha, (int)(fade * 128.0f));
    DrawAt(Sheet_font_19, 0, 96, 1.0, BlendAlpha, (int)((223.0f + 32.0f * NegSinTable[b]) * fade));
}

static void DrawContinuePrompt()
{
    float fade = PageFade();
    double q = (1.0 - fade) * 0.5 + 1.0;
    DrawContinueBanner(fade);
    DrawAt(Sheet_font_16, 13, 184, q, BlendAlpha, (int)(fade * 255.0f));
    DrawAt(Sheet_font_17, 1, 230, q, BlendAlpha, RowAlpha(0, fade));
    DrawAt(Sheet_font_17, 2, 286, q, BlendAlpha, RowAlpha(1, fade));
    int chosen = PauseCursor == 0 ? 1 : 2;
    DrawAt(Sheet_font_17, chosen, 230 + ContinueRowSpacing * PauseCursor, q, BlendAdd,
           (int)(128.0f * MenuPulse() * fade));
}

static void DrawRetryFade()
{
    float g = (float)(PauseFadeFrames - PausePageFrames) / 16.0f;
    if (g > 1.0f) g = 1.0f;
    DrawContinueBanner(g);
    DrawAt(Sheet_font_17, 1, 230, (1.0f - g) * 0.25 + 1.0, BlendAlpha, (int)(g * 255.0f));
}

void DrawContinuePages()
{
    switch (PausePage) {
    case PauseContinuePrompt: DrawContinuePrompt(); break;
    case PauseGiveUp: DrawBlackFade(); break;
    default: DrawRetryFade(); break;
    }
}

// The stage starts again where the run stood, without its chapter card, and the music comes back
// to the set volume after the defeat faded it out.
void RetryStage()
{
    ClosePauseMenu();
    BOSS_BATTLETIME = 0;
    CHAPTER_TIME = 210;
    StageEventId = 0;
    EVENT_TIME = 0;
    G_TIME = 0;
    ClearEnemies(0);
    KeepSavedCredit = 1;
    StartStage(1);
    // Both counts stop short of 255, so the fewest-continues record (count + 1) never wraps to
    // "none".
    if (StageContinues < CountCeiling) StageContinues++;
    if (AllCredit < CountCeiling) AllCredit++;
    SetSoundVolume(BgmHandle, VolumeToKit(Config.bgmVolume, 1));
}

void GiveUpStage()
{
    ClosePauseMenu();
    LeaveToMenuScene(SceneLeaveStage);
}
