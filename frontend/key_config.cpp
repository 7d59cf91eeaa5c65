// The key configuration: each of the seven actions takes the pad button held on its row, and the
// button's former action takes the row's old one. It runs as a scene from the options and as
// page 7 of the pause menu.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "platform/graphics.h"
#include "platform/input.h"

enum { KeyExitRow = 7, PadButtonCount = 16, FirstPadButton = 0x10 };

// Every held button moves onto the row in turn, lowest first, so with several held the highest
// ends there. Direction bits are not buttons and are never bound.
static void BindHeldButtons(int row)
{
    int held = ReadPadState(PadInputKeyAndPad1);
    for (int n = 0; n < PadButtonCount; n++) {
        int button = FirstPadButton << n;
        if (!(held & button)) continue;
        int old = Keys.masks[row];
        for (int j = 0; j < BindingCount; j++)
            if (j != row && Keys.masks[j] == button) Keys.masks[j] = old;
        Keys.masks[row] = button;
    }
}

// The button number 1..16 bound to an action; a mask that is no single pad button shows as 1.
static int ButtonNumber(int mask)
{
    for (int n = 0; n < PadButtonCount; n++)
        if (mask == FirstPadButton << n) return n + 1;
    return 1;
}

static void DrawKeyRows()
{
    int f = OptionsFrames;
    SetSamplingMode(SamplingBilinear);
    int heading = f < 12 ? f * 255 / 12 : 255;
    DrawSheetCell(Sheet_t_ef_08, 7, 455, 82, BlendAlpha, heading);
    DrawSheetCell(Sheet_t_ef_08, 8, 455, 94, BlendAlpha, heading);
    for (int i = 0; i < BindingCount; i++) {
        int y = 136 + 37 * i;
        int alpha = MenuRowAlpha(i == OptionsCursor, f, 160);
        DrawSheetCell(Sheet_t_ef_06, 4 + i, 440, y, BlendAlpha, alpha);
        int n = ButtonNumber(Keys.masks[i]);
        DrawSheetCell(Sheet_t_ef_07, n % 10, 580, y, BlendAlpha, alpha);
        if (n > 9) DrawSheetCell(Sheet_t_ef_07, n / 10, 562, y, BlendAlpha, alpha);
    }
    DrawSheetCell(Sheet_t_ef_06, 3, 440, 395, BlendAlpha, MenuRowAlpha(OptionsCursor == KeyExitRow, f, 160));
    int y = 136 + 37 * OptionsCursor + CursorEase(OptionsCursorSlide, OptionsPrevCursor, OptionsCursor, 37);
    DrawMenuCursor((RealFrameCount / 4) % 3, y, RealFrameCount, 1.0, 1, 1);
}

void RunKeyConfigScene(int insidePauseMenu)
{
    MoveMenuCursor(KeyExitRow + 1);
    if (OptionsCursor < KeyExitRow) BindHeldButtons(OptionsCursor);
    bool left = false;
    // Decide follows the binding of action 0, whatever button that now is; cancel is just a button.
    if (OptionsCursor == KeyExitRow && HeldButton0.slot[0] == 1) {
        if (insidePauseMenu) PausePage = PauseOptions;
        else SceneNumber = SceneOptions;
        OptionsCursor = OptionsPrevCursor = 2;
        PlaySoundEffect(SoundCancel);
        (void)SaveDataFile(DataKeys);
        left = true;
    }
    OptionsFrames++;
    if (!insidePauseMenu && SceneNumber != SceneKeyConfig) OptionsFrames = 0;
    if (OptionsCursorSlide > 0) OptionsCursorSlide--;
    if (left) return;
    if (!insidePauseMenu) DrawOptionsBackdrop();
    DrawKeyRows();
}
