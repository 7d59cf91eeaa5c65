/*
 * Loads and releases the pictures, sky model, dissolve images and sounds shared by a set of
 * scenes, either menus or stage. Loading first defines player type 0 and empties every table. It
 * then fills player motions, cut-ins, enemy types, the sprite sheets chosen by their load masks,
 * stage backgrounds and map chips, the sky dome, dissolves and sound effects. Prefetching walks
 * the same files through the same path and iteration helpers but only prefetches them. Both read
 * StageNumber and SceneNumber, so these must be set before the call. Sound files are opened only
 * for the menus set; the stage set only re-applies volume to handles kept from it.
 */
#include "core/resources.h"
#include <cstdio>
#include <cstring>
#include "enemies/enemies.h"
#include "platform/graphics.h"
#include "platform/image_effects.h"
#include "platform/images.h"
#include "platform/log.h"
#include "platform/model.h"
#include "platform/sound.h"
#include "player/player.h"
#include "render/frame_chain.h"
#include "stage/stage.h"

// One row per row of SpriteSheetList, each filled with that sheet's tiles in order.
ImageCell SpriteSheetTable[SpriteSheetCapacity][SheetCellCapacity];
ImageCell PlayerMotionImages[PlayerMotionActionCount][PlayerMotionCellCount];
ImageCell CutInImages[CutInImageCount];
ImageCell BackgroundLayers[BackgroundLayerCount];
ImageCell ChipTable[ChipTableSize];
int DissolveImages[DissolveImageCount];
int SkyDomeModel;
uint8_t ForegroundEnabled;
float PlayerMoveSpeed;
float PlayerJumpSpeed;
float PlayerGravity;

// Pure green is the transparent colour of every picture the shared tables load.
enum { SheetKeyRed = 0, SheetKeyGreen = 255, SheetKeyBlue = 0 };

static void FolderName(int archive, char* out, size_t size)
{
    // Archive 0 is "Resource"; archive 4, for example, gives "Resource4".
    if (archive == 0) snprintf(out, size, "Resource");
    else snprintf(out, size, "Resource%d", archive);
}

// Deleting sets the cell back to empty, so a stale handle is never deleted twice.
static void DeleteCells(ImageCell* cells, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        // Handles of 0 or below are not deleted; every cell leaves empty either way.
        if (cells[i].handle > 0) DeleteImage(cells[i].handle);
        cells[i] = {-1, 0, 0};
    }
}

static int FillCellsFromTiles(const char* path, int count, int columns, int rows, int width, int height,
                              ImageCell* cells)
{
    int handles[SheetCellCapacity];
    // A sheet that would overflow the handle buffer or a table row is refused before loading.
    if (count < 1 || count > SheetCellCapacity) return -1;
    if (LoadImageTiles(path, count, columns, rows, width, height, handles) != 0) {
        AppendKitLogFormatted("ImageLoadError!! : %s\n", path);
        // Failure leaves the cells as they were, which after DeleteSharedImages means empty.
        return -1;
    }
    for (int i = 0; i < count; i++) {
        cells[i].handle = handles[i];
        GetImageSize(handles[i], &cells[i].width, &cells[i].height);
    }
    return 0;
}

static void LoadSingleImage(const char* path, ImageCell* cell)
{
    cell->handle = LoadImageFile(path);
    cell->width = cell->height = 0;
    // A failed file keeps handle -1 and a size of zero.
    if (cell->handle != -1) GetImageSize(cell->handle, &cell->width, &cell->height);
}

int StageFolderArchive(int stage)
{
    return stage == 6 ? 1 : 0;
}

int SheetFilePath(int row, int stage, char* path, size_t size)
{
    // Returns -1 for a row outside the list and for a sheet the stage has no file for; callers
    // then skip the sheet.
    if (row < 0 || row >= SpriteSheetRowCount) return -1;
    const SpriteSheetRow& sheet = SpriteSheetList[row];
    char folder[16];
    FolderName(sheet.archive, folder, sizeof folder);
    const char* name = sheet.name;
    // Names are cut to 8 letters before the stage is added: bossface00 on stage 6 gives
    // Resource1\bossface06.dat, and spn on stage 3 gives Resource\spn_03.dat.
    if (strcmp(name, "spn") == 0 || strcmp(name, "bossface00") == 0 || strcmp(name, "bossname00") == 0 ||
        strcmp(name, "bosshuta00") == 0) {
        // The stage's own pictures; the final stage keeps its in the second folder.
        if (stage == 9) return -1;
        FolderName(stage == 6 ? 1 : sheet.archive, folder, sizeof folder);
        if (strcmp(name, "spn") == 0) snprintf(path, size, "%s\\spn_%02d.dat", folder, stage);
        else snprintf(path, size, "%s\\%.8s%02d.dat", folder, name, stage);
        return 0;
    }
    if (strcmp(name, "fade01") == 0) {
        if (stage == 9) return -1;
        // Stage 0 uses fade01_1.dat and stage 3 uses fade01_4.dat.
        snprintf(path, size, "%s\\fade01_%d.dat", folder, stage + 1);
        return 0;
    }
    if (strcmp(name, "fade02") == 0) {
        if (stage == 6) return -1;
        // One file further on than fade01: stage 3 uses fade01_5.dat and stage 9 uses
        // fade01_1.dat. Stage 6 has none.
        snprintf(path, size, "%s\\fade01_%d.dat", folder, stage == 9 ? 1 : stage + 2);
        return 0;
    }
    snprintf(path, size, "%s\\%s.dat", folder, name);
    return 0;
}

int SheetIsLoaded(int row, ResourceSet set, int stage, int scene)
{
    int mask = SpriteSheetList[row].loadMask;
    if (set == ResourcesMenus)
        return (mask & SheetMenus) || (scene >= SceneQuit && scene <= SceneStaffRoll && (mask & SheetEndScenes));
    if (mask & SheetStage) return 1;
    if (stage == 9 && (mask & SheetStage9)) return 1;
    // The player type was just reset to 0, so the type-0 sheets always load.
    if (mask & SheetPlayerType0) return 1;
    // One bit per stage: stage 2 tests SheetOnStage0 shifted left by 2.
    return stage >= 0 && stage <= 6 && (mask & (SheetOnStage0 << stage));
}

static void DeleteSharedImages(ResourceSet set)
{
    // Each table is walked flat, as one run of cells.
    DeleteCells(&SpriteSheetTable[0][0], (size_t)SpriteSheetCapacity * SheetCellCapacity);
    DeleteCells(&PlayerMotionImages[0][0], (size_t)PlayerMotionActionCount * PlayerMotionCellCount);
    DeleteCells(CutInImages, CutInImageCount);
    DeleteCells(&EnemyImages[0][0][0], (size_t)TypeSlotCount * EnemyActionCount * EnemyImageCellCount);
    DeleteCells(StageCutInImages, StageCutInCount);
    // Reset to -1 so a second release never deletes the model again.
    if (SkyDomeModel > 0) DeleteModel(SkyDomeModel);
    SkyDomeModel = -1;
    // Only the menus set drops sounds; the stage set keeps the effect handles so that
    // LoadSoundEffects can re-apply their volume.
    if (set == ResourcesMenus) {
        // Dropping every sound stops and releases the music as well.
        DeleteAllSounds();
        for (int& handle : SoundEffectHandles) handle = -1;
    }
    for (int& image : DissolveImages) {
        if (image > 0) DeleteImage(image);
        image = -1;
    }
}

// The tables the player's motion pictures are cut by, for the player type 0 that every load of the
// shared resources starts with.
static void DefinePlayerTypeZero()
{
    Player.playerType = 0;
    DefinePlayerActions(Player);
    DefinePlayerFrames();
}

// Every motion sheet of the player, with its file and grid, in the order they are loaded.
static void ForEachPlayerMotion(void (*use)(int k, const char* path, const ActionRow& action, const FrameRow& frame))
{
    // The list ends at the first null or empty name. Index k ties together the file name, its
    // action row and frame row 0, which gives the cell size.
    for (int k = 0; k < PlayerMotionCount; k++) {
        const char* name = PlayerMotionNames[k];
        if (!name || !name[0]) break;
        const ActionRow& action = Player.PlayerActionTable[k];
        char folder[16], path[64];
        FolderName(action.archive, folder, sizeof folder);
        snprintf(path, sizeof path, "%s\\Player\\%s.dat", folder, name);
        use(k, path, action, Player.PlayerFrameTable[k][0]);
    }
}

static void LoadPlayerMotions()
{
    ForEachPlayerMotion([](int k, const char* path, const ActionRow& action, const FrameRow& frame) {
        // The result is ignored: a sheet that fails stays empty.
        FillCellsFromTiles(path, action.imageCount, action.columns, action.rows, frame.cellWidth, frame.cellHeight,
                           PlayerMotionImages[k]);
    });
}

// The cut-in pictures' files: three lettered, then twelve numbered from 1.
enum { CutInFileCount = 15 };
static void CutInPath(int i, char* path, size_t size)
{
    // Indices 0–2 give cut_99a to cut_99c, and indices 3–14 give cut_991 to cut_9912.
    if (i < 3) snprintf(path, size, "Resource\\cut_99%c.dat", 'a' + i);
    else snprintf(path, size, "Resource\\cut_99%d.dat", i - 2);
}

static void LoadCutIns()
{
    for (int i = 0; i < CutInFileCount; i++) {
        char path[32];
        CutInPath(i, path, sizeof path);
        // CutInImages must hold at least CutInFileCount cells.
        LoadSingleImage(path, &CutInImages[i]);
    }
}

// Every sheet the set loads now, in the table's order, with its file.
static void ForEachSheetToLoad(ResourceSet set, void (*use)(int row, const SpriteSheetRow& sheet, const char* path))
{
    for (int k = 0; k < SpriteSheetRowCount; k++) {
        const SpriteSheetRow& sheet = SpriteSheetList[k];
        // A row with no cells ends the list.
        if (sheet.cellCount <= 0) break;
        if (!SheetIsLoaded(k, set, StageNumber, SceneNumber)) continue;
        char path[64];
        // A sheet the stage has no file for is skipped and stays empty.
        if (SheetFilePath(k, StageNumber, path, sizeof path) != 0) continue;
        use(k, sheet, path);
    }
}

static void LoadSpriteSheets(ResourceSet set)
{
    ForEachSheetToLoad(set, [](int row, const SpriteSheetRow& sheet, const char* path) {
        FillCellsFromTiles(path, sheet.cellCount, sheet.columns, sheet.rows, sheet.cellWidth, sheet.cellHeight,
                           SpriteSheetTable[row]);
    });
}

static void LoadSoundEffects(ResourceSet set)
{
    // Effects are stored decoded; the mode is then set back to compressed for any sound loaded
    // after them.
    SetSoundStorageMode(SoundStorageDecoded);
    int volume = VolumeToKit(Config.seVolume, 1);
    for (int n = 0; n < SoundEffectCount; n++) {
        if (set == ResourcesMenus) {
            char path[64];
            SoundEffectPath(n, path, sizeof path);
            SoundEffectHandles[n] = LoadSoundFile(path, 3, -1);
        }
        // Runs for both sets, so a stage load re-applies the configured volume to the handles from
        // the last menus load.
        SetSoundVolume(SoundEffectHandles[n], volume);
    }
    SetSoundStorageMode(SoundStorageCompressed);
}

static int StageBackgroundLayers(int stage)
{
    // Stage 2, for example, loads bg02_00 to bg02_13; stage 9 and any other stage load a single
    // layer.
    static const int LayerCounts[7] = {11, 8, 14, 14, 12, 7, 7};
    return stage >= 0 && stage <= 6 ? LayerCounts[stage] : 1;
}

// The map-chip sheet's grid: 16 x 16 chips of 32 pixels.
enum { ChipColumns = 16, ChipRows = 16, ChipSide = 32 };

// The file of a background layer of the stage, or of its map-chip sheet with layer -1.
static void BackgroundPath(int stage, int layer, char* path, size_t size)
{
    char folder[16];
    FolderName(StageFolderArchive(stage), folder, sizeof folder);
    // On stage 3, layer 5 is Resource\bg03_05.dat and the chip sheet is Resource\block_03_1.dat;
    // stage 6 reads from Resource1.
    if (layer >= 0) snprintf(path, size, "%s\\bg%02d_%02d.dat", folder, stage, layer);
    else snprintf(path, size, "%s\\block_%02d_1.dat", folder, stage);
}

void LoadStageBackgrounds()
{
    // Clearing first lets a repeated call replace the previous stage's pictures.
    DeleteCells(BackgroundLayers, BackgroundLayerCount);
    DeleteCells(ChipTable, ChipTableSize);
    EnemyCapacity = 64;
    int stage = StageNumber;
    // Only set here, never cleared.
    if (stage >= 0 && stage <= 6) ForegroundEnabled = 1;
    for (int i = 0; i < StageBackgroundLayers(stage); i++) {
        char path[64];
        BackgroundPath(stage, i, path, sizeof path);
        LoadSingleImage(path, &BackgroundLayers[i]);
    }
    // Stage 9 has no map-chip sheet.
    if (stage == 9) return;
    char path[64];
    BackgroundPath(stage, -1, path, sizeof path);
    int handles[ChipTableSize];
    // On failure the chips stay empty from the clearing above.
    if (LoadImageTiles(path, ChipTableSize, ChipColumns, ChipRows, ChipSide, ChipSide, handles) != 0) {
        AppendKitLogFormatted("ImageLoadError!! : %s\n", path);
        return;
    }
    for (int i = 0; i < ChipTableSize; i++) {
        ChipTable[i].handle = handles[i];
        GetImageSize(handles[i], &ChipTable[i].width, &ChipTable[i].height);
    }
}

void SetPlayerPhysics()
{
    PlayerMoveSpeed = 1.2f;
    PlayerJumpSpeed = 1.875f;
    PlayerGravity = 0.035f;
    BuildTrigTables();
}

void LoadSharedResources(ResourceSet set)
{
    // The type-0 tables must exist before LoadPlayerMotions, which takes the grids from them.
    SetPlayerPhysics();
    DefinePlayerTypeZero();
    DefineSpellTable();
    // The colour key and conversion mode are set before any picture loads, so every sheet below
    // uses them.
    SetColorKey(SheetKeyRed, SheetKeyGreen, SheetKeyBlue);
    SetTextureConversionMode(2);
    // Everything is released first, so each load below starts from empty cells.
    DeleteSharedImages(set);
    LoadPlayerMotions();
    // Stage 9 loads no cut-ins, so its cut-in cells stay empty.
    if (StageNumber != 9) LoadCutIns();
    LoadStageEnemyTypes();
    LoadSpriteSheets(set);
    LoadStageBackgrounds();
    // The stage set uses skydome.mqo and the menus set skydome2.mqo; the model is drawn without
    // depth testing.
    SkyDomeModel = LoadModelFile(set == ResourcesStage ? "Resource4\\skydome.mqo" : "Resource4\\skydome2.mqo");
    SetModelDepthTest(SkyDomeModel, 0);
    if (SceneNumber == SceneStage) {
        // Dissolve images load only for the stage scene, and bld02 only on stage 0; other scenes
        // leave all of them at -1.
        DissolveImages[0] = LoadDissolveImage("Resource\\bld00.dat");
        DissolveImages[1] = LoadDissolveImage("Resource\\bld01.dat");
        if (StageNumber == 0) DissolveImages[2] = LoadDissolveImage("Resource\\bld02.dat");
        // The run's opening dissolve starts a few frames in: its scratch and program are made with
        // the load, not in a play frame. Every run-start picture is a full-screen cover of one size.
        PrepareImageDissolve(SpriteSheetTable[Sheet_fade00][0].handle, DissolveImages[0]);
        PrepareBloomPasses();
    }
    LoadSoundEffects(set);
}

void PrefetchSharedResources(ResourceSet set)
{
    // Uses the same green key as loading, so prefetched pictures match what LoadSharedResources
    // makes.
    SetPrefetchColorKey(SheetKeyRed, SheetKeyGreen, SheetKeyBlue);
    DefinePlayerTypeZero();
    ForEachPlayerMotion([](int, const char* path, const ActionRow& action, const FrameRow& frame) {
        PrefetchPictureTiles(path, action.imageCount, action.columns, action.rows, frame.cellWidth, frame.cellHeight);
    });
    char path[64];
    // As in loading, stage 9 skips the cut-ins.
    for (int i = 0; StageNumber != 9 && i < CutInFileCount; i++) {
        CutInPath(i, path, sizeof path);
        PrefetchPicture(path);
    }
    ForEachSheetToLoad(set, [](int, const SpriteSheetRow& sheet, const char* path) {
        PrefetchPictureTiles(path, sheet.cellCount, sheet.columns, sheet.rows, sheet.cellWidth, sheet.cellHeight);
    });
    for (int i = 0; i < StageBackgroundLayers(StageNumber); i++) {
        BackgroundPath(StageNumber, i, path, sizeof path);
        PrefetchPicture(path);
    }
    if (StageNumber != 9) {
        BackgroundPath(StageNumber, -1, path, sizeof path);
        PrefetchPictureTiles(path, ChipTableSize, ChipColumns, ChipRows, ChipSide, ChipSide);
    }
    // As in loading, sound files are touched only for the menus set.
    for (int n = 0; set == ResourcesMenus && n < SoundEffectCount; n++) {
        SoundEffectPath(n, path, sizeof path);
        PrefetchSoundFile(path);
    }
}
