// The options screen: the music and effect volumes, the way to the key configuration and the exit.
// It runs as a scene from the title and as page 6 of the pause menu.
#include "core/core.h"
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "stage/stage.h"

int OptionsCursor;
int OptionsPrevCursor;
int OptionsCursorSlide;
int OptionsFrames;

enum OptionsRow { RowMusic = 0, RowEffects = 1, RowKeyConfig = 2, RowExit = 3 };
enum { VolumeSteps = 20, AutoRepeatAfter = 24, CursorSlideFrames = 12 };

static const int OptionsRowY[4] = {150, 210, 270, 330};

void MoveMenuCursor(int rows)
{
    int to = OptionsCursor;
    if (HeldDown.slot[0] == 1) to = OptionsCursor + 1 >= rows ? 0 : OptionsCursor + 1;
    else if (HeldUp.slot[0] == 1) to = OptionsCursor - 1 < 0 ? rows - 1 : OptionsCursor - 1;
    if (to == OptionsCursor) return;
    OptionsPrevCursor = OptionsCursor;
    OptionsCursor = to;
    OptionsCursorSlide = CursorSlideFrames;
    PlaySoundEffect(SoundSelect);
}

// A held direction steps once, then every 4th frame after 24 held frames. The beat is the
// scene's clock; inside the pause menu that clock stands still with the stage, so the menu's own
// frame count keeps the beat there.
static bool Steps(const HeldFrameCounter& held, int insidePauseMenu)
{
    int n = held.slot[0];
    int clock = insidePauseMenu ? RealFrameCount : G_TIME;
    return n == 1 || (n > AutoRepeatAfter && clock % 4 == 1);
}

// +1, -1 or 0 for this frame; right is tested first and wins.
static int VolumeStep(int insidePauseMenu)
{
    if (Steps(HeldRight, insidePauseMenu)) return 1;
    if (Steps(HeldLeft, insidePauseMenu)) return -1;
    return 0;
}

static int StepVolume(int volume, int step)
{
    volume += step;
    return volume < 0 ? 0 : volume > VolumeSteps ? VolumeSteps : volume;
}

static void ChangeVolumes(int insidePauseMenu)
{
    int step = VolumeStep(insidePauseMenu);
    if (OptionsCursor == RowMusic && step != 0) {
        Config.bgmVolume = StepVolume(Config.bgmVolume, step);
        SetSoundVolume(BgmHandle, VolumeToKit(Config.bgmVolume, 1));
    }
    if (OptionsCursor != RowEffects) return;
    if (step != 0) {
        Config.seVolume = StepVolume(Config.seVolume, step);
        for (int handle : SoundEffectHandles) SetSoundVolume(handle, VolumeToKit(Config.seVolume, 1));
    }
    // A sample of the effect volume once a second.
    if (RealFrameCount % 60 == 1) PlaySoundEffect(SoundEnter);
}

static void LeaveOptions(int insidePauseMenu)
{
    if (OptionsCursor == RowKeyConfig) {
        if (insidePauseMenu) {
            PausePage = PauseKeyConfig;
            PausePageFrames = -8;
        } else {
            SceneNumber = SceneKeyConfig;
        }
        OptionsCursor = OptionsPrevCursor = OptionsFrames = 0;
        PlaySoundEffect(SoundEnter);
        return;
    }
    if (insidePauseMenu) {
        PausePage = PauseMain;
        PausePageFrames = -8;
    } else {
        // G_TIME is kept, so the title shows its main items on the options item.
        SceneNumber = SceneTitle;
    }
    OptionsCursor = OptionsPrevCursor = 0;
    PlaySoundEffect(SoundCancel);
    (void)SaveDataFile(DataConfig);
}

// The screen's backdrop outside the pause menu: the title's, blurred, behind the open panel.
void DrawOptionsBackdrop()
{
    DrawMenuBackdrop(200, 32, 0.1f);
    DrawMenuPanel(300);
    DrawMenuFooter();
}

// A volume 0..20 shown as per cent, digit by digit from the right.
static void DrawPercent(int volume, int y, int alpha)
{
    int p = volume * 5;
    DrawSheetCell(Sheet_t_ef_07, p % 10, 576, y, BlendAlpha, alpha);
    DrawSheetCell(Sheet_t_ef_07, 10, 595, y, BlendAlpha, alpha);
    if (p > 9) DrawSheetCell(Sheet_t_ef_07, p / 10 % 10, 558, y, BlendAlpha, alpha);
    if (p > 99) DrawSheetCell(Sheet_t_ef_07, 1, 540, y, BlendAlpha, alpha);
}

static void DrawOptionsRows()
{
    int f = OptionsFrames;
    SetSamplingMode(SamplingBilinear);
    for (int r = RowMusic; r <= RowExit; r++) {
        int y = OptionsRowY[r];
        bool selected = r == OptionsCursor;
        int alpha = MenuRowAlpha(selected, f, 160);
        DrawSheetCell(Sheet_t_ef_06, r, 440, y, BlendAlpha, alpha);
        if (selected)
            DrawSheetCell(Sheet_t_ef_08, 3 + r, 460, y + 23, BlendAlpha, (12 - OptionsCursorSlide) * 255 / 12);
        if (r == RowMusic) DrawPercent(Config.bgmVolume, y, alpha);
        if (r == RowEffects) DrawPercent(Config.seVolume, y, alpha);
    }
    int y = 153 + 60 * OptionsCursor + CursorEase(OptionsCursorSlide, OptionsPrevCursor, OptionsCursor, 60);
    DrawMenuCursor((RealFrameCount / 4) % 3, y, RealFrameCount, 1.0, 1, 1);
}

static void DrawOptions(int insidePauseMenu)
{
    if (!insidePauseMenu) {
        DrawOptionsBackdrop();
        if (SceneNumber != SceneOptions) return;
        int f = OptionsFrames;
        int y = f < 13 ? 90 + (12 - f) * (12 - f) * (12 - f) * 130 / EaseCube12 : 90;
        DrawSheetCell(Sheet_t_ef_05, 1, 440, y, BlendAlpha, 255);
    } else if (PausePage != PauseOptions) {
        return;
    }
    DrawOptionsRows();
}

void RunOptionsScene(int insidePauseMenu)
{
    MoveMenuCursor(4);
    if (HeldButton1.slot[0] == 1) {
        OptionsPrevCursor = OptionsCursor;
        OptionsCursor = RowExit;
        OptionsCursorSlide = CursorSlideFrames;
        PlaySoundEffect(SoundCancel);
    }
    ChangeVolumes(insidePauseMenu);
    if (HeldButton0.slot[0] == 1 && (OptionsCursor == RowKeyConfig || OptionsCursor == RowExit))
        LeaveOptions(insidePauseMenu);
    OptionsFrames++;
    if (!insidePauseMenu && SceneNumber != SceneOptions) OptionsFrames = 0;
    if (OptionsCursorSlide > 0) OptionsCursorSlide--;
    DrawOptions(insidePauseMenu);
}
