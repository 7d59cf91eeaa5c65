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
// The archives are named after their folders with this extension: "Resource.qzd" holds what the
// game reads under "Resource", the data-version picture among it.
static const char* const GameArchiveExtension = "qzd";
static const char* const DataVersionFolder = "Resource";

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

// Set when the start found no game data in the folder it runs in, for the exit status; and what
// was wrong with the archive key setting, for the line that says why the data could not be read.
static int DataMissing;
static char KeyProblem[160];

// The folder the game runs in is its data folder when the data-version picture is there, packed in
// its folder's archive or plain. Asked before anything in the folder is made or replaced.
static bool FolderHoldsGameData()
{
    char archive[64];
    snprintf(archive, sizeof archive, "%s.%s", DataVersionFolder, GameArchiveExtension);
    return IsGameFileThere(archive) || IsGameFileThere(DataVersionPicture);
}

// Where the key in use came from, for a player who has to mend it.
static const char* ArchiveKeySource()
{
    if (getenv("QUENVARY_ARCHIVE_KEY")) return "the key in QUENVARY_ARCHIVE_KEY";
    return ArchiveKeyStringSet ? "the key in archive.key" : "no key set";
}

// The line for a player whose game cannot find its data: the log is in the folder, where nobody
// looks, so standard error says what went wrong and where. A folder that is not the game's is named
// with what was looked for; in the data folder the reason is named: the key that could not be read,
// or the data-version picture's archive refused, or the picture missing from what is there.
static void SayDataMissing(bool dataFolder)
{
    AppendKitLogFormatted("製品版データが見つかりません。ゲームを中断致します。\n");
    char folder[1024];
    if (GetKitCurrentDir(folder, sizeof folder) != 0) snprintf(folder, sizeof folder, ".");
    if (!dataFolder) {
        fprintf(stderr, "Quenvary: no game data in %s (%s was not found there, packed or plain); start the game in "
                        "its data folder\n", folder, DataVersionPicture);
        return;
    }
    if (KeyProblem[0]) {
        fprintf(stderr, "Quenvary: %s/archive.key %s, so the data archives there cannot be read; mend it, or give "
                        "the key in QUENVARY_ARCHIVE_KEY\n", folder, KeyProblem);
        return;
    }
    char full[ArchivePathMax], archive[ArchivePathMax + 8];
    const char* wrong = nullptr;
    if (BuildFullPath(DataVersionFolder, full, sizeof full) == 0) {
        snprintf(archive, sizeof archive, "%s.%s", full, CurrentArchiveExtension());
        wrong = ArchiveRefusalOf(archive);
    }
    if (wrong) {
        fprintf(stderr, "Quenvary: %s/%s.%s was refused: %s (read with %s)\n", folder, DataVersionFolder,
            GameArchiveExtension, wrong, ArchiveKeySource());
        return;
    }
    fprintf(stderr, "Quenvary: %s could not be read in %s; the data there is not this game's, or not whole\n",
        DataVersionPicture, folder);
}

// Everything up to the first frame, in the game's order. SIGINT, SIGTERM and a closed window end the
// game during its start as they do in play: the rest of the start is skipped and no frame runs.
int StartGame()
{
    DataMissing = 0;
    KeyProblem[0] = 0;
    // A folder without the game's data is no data folder: nothing is made or replaced there, the log
    // included, whose lines go to standard error.
    if (!FolderHoldsGameData()) {
        KeepKitLogOnStandardError();
        SayDataMissing(false);
        DataMissing = 1;
        return StartFailed;
    }
    // Nothing of the folder is touched, the log included, before the folder is this game's.
    if (HoldDataFolder() != 0) return StartFailed;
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
    SetArchiveKeyString(ReadArchiveKeySetting(key, sizeof key, KeyProblem, sizeof KeyProblem) ? key : nullptr);
    SetArchiveExtension(GameArchiveExtension);
    PrefetchStartUpPictures();
    if (InitializeKit() == -1) {
        fprintf(stderr, "Quenvary: the window or the graphics device could not be started (see Log.txt)\n");
        return StartFailed;
    }
    SetImageRestoreHandler(RestoreGraphicsCallback);
    ShowMouseCursor(0);
    CreateFrameTargets();
    if (KitQuitAsked()) return StartEndedByQuit;
    int marker = LoadImageFile(DataVersionPicture);
    if (marker == -1) {
        SayDataMissing(true);
        DataMissing = 1;
        QuitRequested = 1;
    } else {
        DeleteImage(marker);
    }
    LoadSharedResources(ResourcesMenus);
    if (KitQuitAsked()) return StartEndedByQuit;
    SetDefaultFontSize(12);
    SetDefaultFontThickness(6);
    SetClipRect(0, 0, 800, 450);
    SetDefaultFontStyle(3);
    CaptureImage.handle = CreateImage(800, 450, 0);
    GetImageSize(CaptureImage.handle, &CaptureImage.width, &CaptureImage.height);
    for (const GlyphSheet& sheet : GlyphSheets)
        LoadGlyphSheet(sheet.path, sheet.count, sheet.columns, sheet.rows, sheet.width, sheet.height, sheet.cells);
    LoadMessageFonts();
    if (KitQuitAsked()) return StartEndedByQuit;
    SetSoundStorageMode(2);
    MakeFrameColors();
    SetUpCamera();
    SetWindowTitle("Quenvary [v1.11]");
    // Map makers reach the editor through a switch in the environment; no menu leads there.
    const char* editor = getenv("QUENVARY_MAP_EDITOR");
    if (editor && *editor && strcmp(editor, "0") != 0) SceneNumber = SceneStageEditor;
    return StartReady;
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
    int started = StartGame();
    if (started == StartFailed) return DataMissing ? 1 : -1;
    // Esc held while the program starts skips the loop: the window opens and closes again.
    if (started == StartReady && !IsKeyDown(KeyEscape))
        while (RunMainLoopFrame() == 0) {
        }
    EndGame();
    return DataMissing ? 1 : 0;
}
