// The stage load of the enemy types: the live type table, the roster's slots with their tables and
// pictures, and the stage's cut-ins.
#include <cstdio>
#include <cstring>
#include "enemies/enemy_type_table.h"
#include "platform/images.h"
#include "platform/log.h"
#include "stage/stage.h"

// Runs the type module's action definer, then its frame definer, to fill this slot's rows of
// ActionTable and FrameTable; a module that leaves either hook unset skips that step.
void DefineEnemyTypeTables(int type, int slot)
{
    const EnemyTypeModule& module = EnemyModule(type);
    if (module.defineActions) module.defineActions(slot);
    if (module.defineFrames) module.defineFrames(slot);
}

// Deletes each handle above 0 and resets every cell to handle -1 with zero size. It walks a flat
// count, so a whole multi-dimensional image array can be passed by its first element.
static void ReleaseCells(ImageCell* cells, int count)
{
    for (int i = 0; i < count; i++) {
        if (cells[i].handle > 0) DeleteImage(cells[i].handle);
        cells[i] = {-1, 0, 0};
    }
}

void LoadTypeSlotImages(int slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    const char* folder = EnemyFolder(StageRosterType(StageNumber, slot));
    if (!folder) return;
    for (int a = 0; a < EnemyActionCount; a++) {
        const ActionRow& action = ActionTable[slot][a];
        const FrameRow& frame = FrameTable[slot][a][0];
        // The first action whose frame 0 has no cell width ends the slot's loading. Since the
        // tables are zeroed before the roster fills them, this stops at the first undefined
        // action.
        if (frame.cellWidth == 0) return;
        char resource[16], path[64];
        // Archive 0 reads from "Resource", archive 2 from "Resource2"; action 3 of that folder
        // then becomes "Resource2\Enemy\<folder>\03.dat".
        if (action.archive == 0) snprintf(resource, sizeof resource, "Resource");
        else snprintf(resource, sizeof resource, "Resource%d", action.archive);
        snprintf(path, sizeof path, "%s\\Enemy\\%s\\%02d.dat", resource, folder, a);
        // Capped at EnemyImageCellCount so the handles buffer and the slot's cell row are never
        // overrun.
        int count = action.imageCount < (int)EnemyImageCellCount ? action.imageCount : (int)EnemyImageCellCount;
        int handles[EnemyImageCellCount];
        // A zero count or failed load logs the path and goes on to the next action, leaving that
        // action's cells as ReleaseCells left them.
        if (count < 1 ||
            LoadImageTiles(path, count, action.columns, action.rows, frame.cellWidth, frame.cellHeight, handles) != 0) {
            AppendKitLogFormatted("ImageLoadError!! : %s\n", path);
            continue;
        }
        for (int k = 0; k < count; k++) {
            ImageCell& cell = EnemyImages[slot][a][k];
            cell.handle = handles[k];
            GetImageSize(handles[k], &cell.width, &cell.height);
        }
    }
}

// The lettered pictures take cells 0, 1 and 7, the numbered ones cells 2 and up; a missing one
// leaves its cell empty without a log line.
static void LoadStageCutIns()
{
    if (StageNumber == 9) return;
    const char* resource = StageNumber == 6 ? "Resource1" : "Resource";
    static const struct {
        int cell;
        char letter;
    } Lettered[3] = {{0, 'a'}, {1, 'b'}, {7, 'c'}};
    char path[64];
    for (const auto& picture : Lettered) {
        snprintf(path, sizeof path, "%s\\cut_%02d%c.dat", resource, StageNumber, picture.letter);
        ImageCell& cell = StageCutInImages[picture.cell];
        cell.handle = LoadImageFile(path);
        if (cell.handle != -1) GetImageSize(cell.handle, &cell.width, &cell.height);
    }
    // Numbered picture k goes to cell k + 1, so stage 5's five pictures fill cells 2 to 6 and stay
    // clear of cell 7. Stage 3's second picture is read as "cut_032.dat".
    int numbered = StageNumber == 5 ? 5 : StageNumber == 6 ? 2 : 4;
    for (int k = 1; k <= numbered; k++) {
        snprintf(path, sizeof path, "%s\\cut_0%d%d.dat", resource, StageNumber, k);
        ImageCell& cell = StageCutInImages[k + 1];
        cell.handle = LoadImageFile(path);
        if (cell.handle != -1) GetImageSize(cell.handle, &cell.width, &cell.height);
    }
}

void LoadStageEnemyTypes()
{
    if (SceneNumber != SceneStage) return;
    // The live type table is restored from its initial copy and every slot table is cleared, so
    // nothing from the previous load carries over.
    memcpy(EnemyTypeTable, EnemyTypeTableInitial, sizeof EnemyTypeTable);
    memset(TypeSlotMap, 0, sizeof TypeSlotMap);
    memset(ActionTable, 0, sizeof ActionTable);
    memset(FrameTable, 0, sizeof FrameTable);
    ReleaseCells(&EnemyImages[0][0][0], TypeSlotCount * EnemyActionCount * EnemyImageCellCount);
    ReleaseCells(StageCutInImages, StageCutInCount);
    for (int slot = 0; slot < TypeSlotCount; slot++) {
        int type = StageRosterType(StageNumber, slot);
        // Type 0 marks an empty slot. Types not on the roster keep map entry 0, the same value as
        // slot 0.
        if (type == 0) continue;
        TypeSlotMap[type] = slot;
        DefineEnemyTypeTables(type, slot);
    }
    // Images load in a second pass because LoadTypeSlotImages reads the ActionTable and FrameTable
    // rows that the first pass defines.
    for (int slot = 0; slot < TypeSlotCount; slot++) LoadTypeSlotImages(slot);
    LoadStageCutIns();
}
