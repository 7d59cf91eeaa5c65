/*
 * Picks the screen mode at start-up: a windowed setting, or a screen choice that matches none of
 * the adapter's modes, ends in an 800 x 450 window. Otherwise the first adapter mode equal in size
 * to a candidate table row sets the full screen and the rectangle the picture is presented in.
 */
#include "core/core.h"
#include "platform/log.h"
#include "platform/window.h"

// Each row is width, height and picture height. Rows 0 and 5 are empty, because screen choices 0
// and 5 stand for the groups of rows 1–4 and 6–9.
const DisplayModeRow DisplayModeTable[DisplayModeRowCount] = {
    {0, 0, 0},        {1024, 576, 576}, {1366, 768, 768}, {1600, 900, 900},  {1920, 1080, 1080}, {0, 0, 0},
    {1024, 600, 576}, {1280, 768, 720}, {1280, 800, 720}, {1920, 1200, 1080}, {800, 600, 450},
};

int DisplayModeIndex = WindowModeRow;

static void UseWindow(int colorBits)
{
    DisplayModeIndex = WindowModeRow;
    SetScreenMode(800, 450, colorBits, 60);
    SetWindowed(1);
}

void ChooseDisplayMode()
{
    int colorBits = DisplaySettings.lowColor ? 16 : 32;
    if (DisplaySettings.windowed) {
        UseWindow(colorBits);
        return;
    }
    // With last at -1, a choice outside 0–10 tries no row and falls through to the window.
    int first = 0, last = -1;
    int choice = DisplaySettings.screenChoice;
    if (choice == 0) first = 1, last = 4;
    else if (choice == 5) first = 6, last = 9;
    else if (choice >= 1 && choice <= 10) first = last = choice;

    // The adapter's order decides: the first mode that matches any candidate row wins.
    int count = CountDisplayModes();
    for (int i = 0; i < count; i++) {
        DisplayModeInfo mode;
        if (GetDisplayModeInfo(i, &mode) != 0) continue;
        for (int r = first; r <= last; r++) {
            const DisplayModeRow& row = DisplayModeTable[r];
            if (row.width != mode.width || row.height != mode.height) continue;
            DisplayModeIndex = r;
            // The picture keeps its height and is centred in the mode: 1024 x 600 with 576 gives d
            // = 12, so the rectangle is (0, -12, 1024, 588).
            int d = (row.height - row.pictureHeight) / 2;
            SetPresentRect(0, -d, row.width, row.pictureHeight + d);
            SetScreenMode(row.width, row.height, colorBits, 60);
            SetWindowed(0);
            return;
        }
    }
    UseWindow(colorBits);
    AppendKitLogFormatted("ディスプレイ解像度が対応していない為、強制的にウィンドウモードで起動します。\n");
}
