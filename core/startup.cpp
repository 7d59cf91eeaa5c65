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

static const char* const DataVersionPicture = "Resource\\ver_100.dat";

// The number glyph sheets: file, tiles, columns, rows, tile size, the cells they fill.
struct GlyphSheet {
    const char* path;
    int count, columns, rows, width, height;
    ImageCell* cells;
};
static const GlyphSheet GlyphSheets[] = {
    {"Resource\\num_00.dat", NumberGlyphsSmallCount, 13, 6, 19, 26, NumberGlyphsSmall},
    {"Resource\\num_01.dat", NumberGlyphsLargeCount, 15, 1, 25, 32, NumberGlyphsLarge},
};

// The pictures that the start loads, in its order, named so the kit reads them while it starts:
// the data-version picture (under no colour key, as a fresh start loads it), the menus' sheets,
// the glyph sheets and the message fonts (under the shared tables' key).
static void PrefetchStartUpPictures()
{
    PrefetchPicture(DataVersionPicture);
    PrefetchSharedResources(ResourcesMenus);
    for (const GlyphSheet& sheet : GlyphSheets)
        PrefetchPictureTiles(sheet.path, sheet.count, sheet.columns, sheet.rows, sheet.width, sheet.height);
    PrefetchMessageFonts();
}

// Set when the start found no game data in the folder it runs in, for the exit status.
static int DataMissing;

// The line for a player who started the game in the wrong folder: the log is in that folder, where
// nobody looks, so standard error names what was looked for and where.
static void SayDataMissing()
{
    AppendKitLogFormatted("製品版データが見つかりません。ゲームを中断致します。\n");
    char folder[1024];
    if (GetKitCurrentDir(folder, sizeof folder) != 0) snprintf(folder, sizeof folder, ".");
    fprintf(stderr, "Quenvary: no game data in %s (%s was not found there, packed or plain); start the game in "
                    "its data folder\n", folder, DataVersionPicture);
}

// Everything up to the first frame, in the game's order. 0 when the loop may run, -1 when the kit
// could not start or another game plays from this folder (nothing to shut down then).
int StartGame()
{
    // Nothing of the folder is touched, the log included, before the folder is this game's.
    if (HoldDataFolder() != 0) return -1;
    DataMissing = 0;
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
    // The archive settings are in place before the kit starts: the pictures of the start are read
    // through them while it makes its window. Nothing is loaded through them before it has started.
    char key[64];
    SetArchiveKeyString(ReadArchiveKeySetting(key, sizeof key) ? key : nullptr);
    SetArchiveExtension("qzd");
    PrefetchStartUpPictures();
    if (InitializeKit() == -1) {
        fprintf(stderr, "Quenvary: the window or the graphics device could not be started (see Log.txt)\n");
        return -1;
    }
    SetImageRestoreHandler(RestoreGraphicsCallback);
    ShowMouseCursor(0);
    CreateFrameTargets();
    int marker = LoadImageFile(DataVersionPicture);
    if (marker == -1) {
        SayDataMissing();
        DataMissing = 1;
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
    for (const GlyphSheet& sheet : GlyphSheets)
        LoadGlyphSheet(sheet.path, sheet.count, sheet.columns, sheet.rows, sheet.width, sheet.height, sheet.cells);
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
    return DataMissing ? 1 : 0;
}
