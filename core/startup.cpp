#include <cstdio>
#include <cstdlib>
#include <cstring>
#include "archive/archive.h"
#include "core/core.h"
#include "core/resources.h"
#include "platform/kit.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "platform/camera3d.h"
#include "platform/text.h"
#include "platform/model.h"
#include "stage/story/story.h"

static void RestoreGraphicsCallback()
{
    ReloadAllImages();
}

static void SetUpCamera()
{
    CameraEye[0] = 400;
    CameraEye[1] = 225;
    CameraEye[2] = -400;
    SetCameraLookAt({CameraEye[0], CameraEye[1], CameraEye[2]}, {400, 225, 1});
    SetCameraClipRange(5, 10000);
    SetPerspectiveCamera(1.0471975803375244f);
    SetLighting(0);
}

// Everything up to the first frame, in the game's order. 0 when the loop may run, -1 when the kit
// could not start (nothing to shut down then).
int StartGame()
{
    SetWindowIcon(100);
    SetDataBlockDefaults();
    LoadDataFile(DataDisplay);
    LoadDataFile(DataConfig);
    LoadDataFile(DataPlay);
    LoadDataFile(DataExtra);
    LoadDataFile(DataKeys);
    ChooseDisplayMode();
    SetVsyncWait(1 - DisplaySettings.noVsync);
    SetWindowTitle("--初期化中--");
    ShowMouseCursor(0);
    RegisterArchiveLayer();
    if (InitializeKit() == -1) {
        fprintf(stderr, "Quenvary: the window or the graphics device could not be started (see Log.txt)\n");
        return -1;
    }
    SetImageRestoreHandler(RestoreGraphicsCallback);
    ShowMouseCursor(0);
    char key[64];
    SetArchiveKeyString(ReadArchiveKeySetting(key, sizeof key) ? key : nullptr);
    SetArchiveExtension("qzd");
    CreateFrameTargets();
    int marker = LoadImageFile("Resource\\ver_100.dat");
    if (marker == -1) {
        AppendKitLogFormatted("製品版データが見つかりません。ゲームを中断致します。\n");
        QuitRequested = 1;
    } else {
        DeleteImage(marker);
    }
    LoadSharedResources(ResourcesMenus);
    SetDefaultFontSize(12);
    SetDefaultFontThickness(6);
    SetClipRect(0, 0, 800, 450);
    SetDefaultFontStyle(3);
    CaptureImage.handle = CreateImage(800, 450, 0);
    GetImageSize(CaptureImage.handle, &CaptureImage.width, &CaptureImage.height);
    LoadGlyphSheet("Resource\\num_00.dat", NumberGlyphsSmallCount, 13, 6, 19, 26, NumberGlyphsSmall);
    LoadGlyphSheet("Resource\\num_01.dat", NumberGlyphsLargeCount, 15, 1, 25, 32, NumberGlyphsLarge);
    LoadMessageFonts();
    SetSoundStorageMode(2);
    MakeFrameColors();
    SetUpCamera();
    SetWindowTitle("Quenvary [v1.11]");
    // Map makers reach the editor through a switch in the environment; no menu leads there.
    const char* editor = getenv("QUENVARY_MAP_EDITOR");
    if (editor && *editor && strcmp(editor, "0") != 0) SceneNumber = SceneStageEditor;
    return 0;
}

void EndGame()
{
    StopMusicPlayback();
    DeleteAllImages();
    DeleteAllSoftImages();
    DeleteAllSounds();
    DeleteAllMasks();
    ShutdownKit();
}

int RunGame()
{
    if (StartGame() != 0) return -1;
    // Esc held while the program starts skips the loop: the window opens and closes again.
    if (!IsKeyDown(KeyEscape))
        while (RunMainLoopFrame() == 0) {
        }
    EndGame();
    return 0;
}
