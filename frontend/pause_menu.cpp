// The pause menu's frame: the page machine over the captured game picture, its blurred backdrop,
// panel and header, the main list, the hidden page, the closing and the options pages. While it
// is open the stage stands still and G_TIME with it, so everything here runs on RealFrameCount.
#include "core/eases.h"
#include "frontend/pause_menu.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/async.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "player/player.h"
#include "render/numbers.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    MainRowCount = 5,
    MainShopRow = 1,
    MainTutorialRow = 2,
    ReturnFrames = -8,          // a return to the main list: 8 frames without input
    ReturnResume = 24,          // ... after which the list is past its fade-in
    OpeningFrames = 24,         // the backdrop's blur rises over the main page's first 24 frames
    FullBlur = 200,
};

bool PausePressed(const HeldFrameCounter& held)
{
    return held.slot[0] == 1;
}

bool PauseListRepeat(const HeldFrameCounter& held)
{
    int n = held.slot[0];
    return n == 1 || (n > 12 && n % 4 == 1);
}

void MovePauseCursor(int to)
{
    PausePrevCursor = PauseCursor;
    PauseCursor = (uint8_t)to;
    PauseCursorSlide = PauseSlideFrames;
    PlaySoundEffect(SoundSelect);
}

void ReturnToPauseMain(int row, bool sound)
{
    PausePage = PauseMain;
    PausePageFrames = ReturnFrames;
    PauseCursor = (uint8_t)row;
    if (sound) PlaySoundEffect(SoundCancel);
}

void ClosePauseMenu()
{
    SetPauseState(1);
    // The picture of the last page read goes with the menu.
    ReleaseMenuPicture();
}

void ReleaseMenuPicture()
{
    if (MenuPictureImage != -1) DeleteImage(MenuPictureImage);
    MenuPictureImage = -1;
}

void LoadMenuPicture(const char* path)
{
    // One picture at a time: the one shown goes before the next is asked for.
    ReleaseMenuPicture();
    SetAsyncLoading(1);
    MenuPictureImage = LoadImageFile(path);
    SetAsyncLoading(0);
}

// ---- Input --------------------------------------------------------------------------------------

// The story's shop row is passed over in an extra mode, whichever way the cursor goes.
static int NextMainRow(int step)
{
    int row = (PauseCursor + step + MainRowCount) % MainRowCount;
    if (ExtraMode != ExtraModeNone && row == MainShopRow) row = step > 0 ? MainTutorialRow : 0;
    return row;
}

void StepPauseSlot(int step)
{
    Player.previousSlot = Player.slot;
    Player.slot = (uint8_t)((Player.slot + step + EquipmentSlotCount) % EquipmentSlotCount);
    Player.skill = EquippedSkills[Player.slot];
    PlaySoundEffect(SoundSelect);
}

static void ChangeSlotByArrows()
{
    if (PausePressed(HeldRight)) StepPauseSlot(1);
    if (PausePressed(HeldLeft)) StepPauseSlot(-1);
}

static const uint8_t MainRowPages[MainRowCount] = {
    PauseEquipment,   // row 0: the slot's skill and spell
    PauseShop,        // row 1: the story only
    PauseTutorial,    // row 2
    PauseOptions,     // row 3
    PauseQuitConfirm, // row 4
};

static void EnterMainRowPage()
{
    int row = PauseCursor;
    PausePage = MainRowPages[row < MainRowCount ? row : 0];
    PauseSubPage = PauseCursor = PauseListItem = 0;
    PausePageFrames = 0;
    PlaySoundEffect(SoundEnter);
    if (PausePage == PauseTutorial) OpenTutorialPage(1);
}

static void RunMainInput()
{
    if (PausePressed(HeldDown)) MovePauseCursor(NextMainRow(1));
    if (PausePressed(HeldUp)) MovePauseCursor(NextMainRow(-1));
    if (PauseCursor == 0) ChangeSlotByArrows();
    if (PausePressed(HeldButton0)) {
        EnterMainRowPage();
    } else if (PausePressed(HeldButton1) || PausePressed(HeldButton6)) {
        PausePage = PauseClosing;
        PausePageFrames = 0;
        PlaySoundEffect(SoundCancel);
    } else if (PausePressed(HeldButton2)) {
        PausePage = PauseHidden;
        PausePageFrames = 0;
        PlaySoundEffect(SoundEnter);
    }
}

static void RunHiddenInput()
{
    if (PausePressed(HeldButton0) || PausePressed(HeldButton1) || PausePressed(HeldButton2) ||
        PausePressed(HeldButton6)) {
        // Straight back to the opening of the main page, without a sound.
        PausePage = PauseMain;
        PausePageFrames = 0;
    }
}

static void RunPageInput()
{
    // A hint's tutorial page takes the main page and the viewer over; the continue prompt, which a
    // defeat can open while a request waits, keeps its own input.
    if (TutorialRequest && (PausePage == PauseMain || PausePage == PauseTutorial)) {
        RunTutorialRequest();
        return;
    }
    switch (PausePage) {
    case PauseMain: RunMainInput(); break;
    case PauseEquipment: RunEquipmentInput(); break;
    case PauseShop: RunShopInput(); break;
    case PauseTutorial: RunTutorialInput(); break;
    case PauseQuitConfirm: RunQuitPromptInput(); break;
    case PauseContinuePrompt: RunContinuePromptInput(); break;
    case PauseHidden: RunHiddenInput(); break;
    default: break;   // the options pages read their own input; the rest read none
    }
}

static void StepCounters()
{
    if (++PausePageFrames == 0) PausePageFrames = ReturnResume;
    if (PauseListSlide > 0) PauseListSlide--;
    if (ShopConfirmSlide > 0) ShopConfirmSlide--;
    if (PauseCursorSlide > 0) PauseCursorSlide--;
}

// The page's own end; true when the frame ends here without any drawing.
static bool RunPageAction()
{
    if (PausePageFrames < PauseInputFrames) return false;
    switch (PausePage) {
    case PauseLeaving: CarryOutQuit(); break;
    case PauseGiveUp:
        if (PausePageFrames >= PauseGiveUpFrames) GiveUpStage();
        break;
    case PauseRetry: RetryStage(); return true;
    case PauseClosing: ClosePauseMenu(); break;
    default: break;
    }
    return false;
}

// ---- Drawing ------------------------------------------------------------------------------------

// How blurred and darkened the captured picture is: rising as the menu opens, falling as it
// collapses or hides; -1 once the hidden page shows the bare picture.
static int BackdropBlur()
{
    int f = PausePageFrames;
    if (PausePage == PauseMain && f >= 0 && f <= OpeningFrames)
        return FullBlur - (OpeningFrames - f) * (OpeningFrames - f) * (OpeningFrames - f) * FullBlur / EaseCube24;
    if (PausePage == PauseClosing || PausePage == PauseHidden) {
        if (f <= PauseInputFrames) return (16 - f) * (16 - f) * (16 - f) * FullBlur / EaseCube16;
        return -1;
    }
    return FullBlur;
}

static void DrawBackdrop()
{
    int b = BackdropBlur();
    int still = b >= 0 ? BlurredStill(b, -b, -b / 8) : CaptureImage.handle;
    if (b < 0) b = 0;
    // Settled, the scaled still is the same picture every frame: it is drawn once into a target
    // of its own and copied from there, texel for texel, at a fraction of a scaled draw's cost.
    // The scaled draw covers the whole target without blend or transparency, so its alpha is
    // opaque everywhere and the copy gives the pixels of a plain draw.
    if (!TargetKeepsDrawing(MenuStillTarget, (unsigned long long)b, &still, 1)) {
        SetRenderTarget(MenuStillTarget);
        SetSamplingMode(SamplingBilinear);
        SetBlendMode(BlendNone, 255);
        DrawImageRotated(400, 225, 1.0 + b * 0.1 / 200, 0.0, still, 0, 0);
        NoteKeptDrawing(MenuStillTarget, (unsigned long long)b, &still, 1);
    }
    SetRenderTarget(SnapshotTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    CopyTargetPicture(MenuStillTarget);
}

static void DrawPanel()
{
    int panel = SheetImage(Sheet_tuto_01, 0), header = SheetImage(Sheet_tuto_04, 0);
    int f = PausePageFrames, g = 16 - f;
    bool opening = PausePage == PauseMain && f >= 0 && f <= PauseInputFrames;
    bool collapsing = (PausePage == PauseClosing || PausePage == PauseHidden) && f <= PauseInputFrames;
    if (opening) {
        int half = g * g * 315 / 256;
        SetBlendMode(BlendNone, 255);
        DrawImageStretched(85 + half, 0, 715 - half, 450, panel, 1);
        SetBlendMode(BlendAlpha, f * 255 / 16);
        DrawImageRotated(400, 16, 1.0 + g / 32.0, 0.0, header, 1, 0);
    } else if (collapsing) {
        int half = g * g * 315 / 256;
        int alpha = g * 255 / 12;
        SetBlendMode(BlendAlpha, alpha > 255 ? 255 : alpha);
        DrawImageStretched(400 - half, 0, 400 + half, 450, panel, 1);
        DrawImageRotated(400, 16, 1.0 + f / 32.0, 0.0, header, 1, 0);
    } else if (PausePage != PauseHidden) {
        int t = PanelOffset();
        SetBlendMode(BlendNone, 255);
        DrawImageRotated(400 + t, 225, 1.0, 0.0, panel, 1, 0);
        DrawImageRotated(400 + t, 16, 1.0, 0.0, header, 1, 0);
    }
}

// The cursor glides in from the row it left; moves to and from row 0 (set apart above the others)
// travel the longer ways of the list's wrap and of the skipped shop row.
static int MainCursorY()
{
    int s = PauseCursorSlide, r = PauseCursor, p = PausePrevCursor;
    int glide = s * s * s;
    if (s == 0) return r == 0 ? 111 : 164 + 50 * r;
    bool extra = ExtraMode != ExtraModeNone;
    if (r == 0 || p == 0) {
        int other = r == 0 ? p : r;
        int k = extra && other == 2 ? 133 : !extra && other == 1 ? 93 : 293;
        return r == 0 ? 111 + glide * k / EaseCube12 : 164 + 50 * r - glide * k / EaseCube12;
    }
    return 164 + 50 * r + (p - r) * glide * 40 / EaseCube12;
}

static void DrawPointsAndTime(float fade)
{
    SetBlendMode(BlendAlpha, 192);
    DrawImageStretched((int)((1.0f - fade) * 300.0f) + 500, 425, 820, 427, SheetImage(Sheet_status06, 0), 1);
    SetBlendMode(BlendAlpha, (int)(fade * 255.0f));
    DrawImageRotated(634, 413, 1.0, 0.0, SheetImage(Sheet_font_10, 0), 1, 0);
    DrawNumber(785, 413, (uint64_t)(uint32_t)PointTotal * 10, 8, PointsGlyphRow, 3);
    DrawFrameTime(786, 435, (uint64_t)(uint32_t)(StageTime + AllTime), 4, 1);
    int separator = NumberGlyphsSmall[66].handle;
    DrawImageRotated(765, 434, 0.75, 0.0, separator, 1, 0);
    DrawImageRotated(732, 434, 0.75, 0.0, separator, 1, 0);
}

static void DrawEquipmentSummary(int t, float fade)
{
    int m = (int)(fade * 255.0f);
    int strip = PauseCursor == 0 ? m : (int)(fade * 160.0f);
    DrawSheetCell(Sheet_status12, 0, 330 + t, 150, BlendAlpha, strip);
    DrawSheetCell(Sheet_status12, 0, 506 + t, 150, BlendAlpha, strip);
    int slot = Player.slot & 3;
    SetBlendMode(BlendAlpha, m);
    DrawImageRotated(328 + t, 145, 1.0, 0.0, SheetImage(Sheet_status11, 0), 1, 0);
    DrawImageRotated(421 + t, 146, 0.75, 0.0, SheetImage(Sheet_font_12, EquippedSkills[slot] - FirstSkillId), 1, 0);
    DrawImageRotated(504 + t, 145, 1.0, 0.0, SheetImage(Sheet_status11, 1), 1, 0);
    DrawImageRotated(612 + t, 146, 0.75, 0.0, SheetImage(Sheet_font_13, EquippedSpells[slot]), 1, 0);
    DrawImageRotated(230 + t, 147, 1.0, 0.0, SheetImage(Sheet_status04, slot), 1, 0);
    if (PauseCursor == 0) DrawSlotArrows(192 + t, 268 + t, 147);
}

static const uint8_t MainRowCells[MainRowCount] = {6, 0, 1, 4, 5};      // "font_09": the row names
static const uint8_t MainCaptionCells[MainRowCount] = {0, 1, 2, 5, 6};  // "font_16": what the row does

static void DrawMainList()
{
    int t = PanelOffset(), x = 320 + t;
    float fade = PageFade();
    bool extra = ExtraMode != ExtraModeNone;
    for (int row = 0; row < MainRowCount; row++) {
        float rest = extra && row == MainShopRow ? 96.0f : 160.0f;
        int alpha = (int)(fade * (row == PauseCursor ? 255.0f : rest));
        DrawSheetCell(Sheet_font_09, MainRowCells[row], x, row == 0 ? 107 : 160 + 50 * row, BlendAlpha, alpha);
    }
    if (!extra) DrawPointsAndTime(fade);
    DrawPauseCursor(MainCursorY());
    DrawEquipmentSummary(t, fade);
    int caption = PauseCursorSlide > 0 ? (PauseSlideFrames - PauseCursorSlide) * 255 / PauseSlideFrames
                                       : (int)(fade * 255.0f);
    DrawSheetCellAt(Sheet_font_16, MainCaptionCells[PauseCursor % MainRowCount], 120, 50, BlendAlpha, caption);
    DrawPauseKeyHelp(4, (int)(fade * 255.0f));
}

static void DrawPageContents()
{
    switch (PausePage) {
    case PauseMain:
        if (!TutorialRequest) DrawMainList();
        break;
    case PauseEquipment: DrawEquipmentPage(); break;
    case PauseShop: DrawShopPage(); break;
    case PauseTutorial: DrawTutorialPage(); break;
    case PauseQuitConfirm: DrawQuitPrompt(); break;
    case PauseLeaving: DrawLeavingFade(); break;
    default: break;
    }
}

// The options run inside the menu; the row they were chosen by flies up to become their title.
static void RunOptionsPages()
{
    if (PausePage == PauseOptions) RunOptionsScene(1);
    else RunKeyConfigScene(1);
    int f = PausePageFrames;
    int y = PausePage == PauseOptions && f >= 0 && f < 13 ? (12 - f) * (12 - f) * (12 - f) * 320 / EaseCube12 + 40 : 40;
    DrawSheetCell(Sheet_font_09, 4, 320 + PanelOffset(), y, BlendAlpha, 255);
}

static void DrawPauseMenu()
{
    if (PausePage / 10 == 2) {
        DrawContinuePages();
        return;
    }
    // The game picture is captured at the end of the menu's first frame.
    if (PausePage == PauseMain && PausePageFrames >= 0 && PausePageFrames <= 1) return;
    DrawBackdrop();
    DrawPanel();
    DrawPageContents();
    if (PausePage == PauseOptions || PausePage == PauseKeyConfig) RunOptionsPages();
    SetRenderTarget(ScreenTarget);
    SetSamplingMode(SamplingBilinear);
    SetBlendMode(BlendNone, 255);
    DrawImageRotated(400, 225, 1.0, 0.0, SnapshotTarget, 0, 0);
}

void RunPauseMenu()
{
    if (!PauseMenuOpen) return;
    if (PausePageFrames >= PauseInputFrames) RunPageInput();
    StepCounters();
    if (RunPageAction()) return;
    if (!PauseMenuOpen) {
        SetBlendMode(BlendNone, 255);
        DrawRectangle(0, 0, 800, 600, ColorBlack, 1);
        return;
    }
    DrawPauseMenu();
}
