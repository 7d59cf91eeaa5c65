#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include "enemies/enemies.h"
#include "tools/sampledata/figure_pictures.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

// Every picture of every roster type whose tables are built: one file per action, cut as the
// tables cut it, each cell the figure of the type's family in the type's own hue about its
// frame's pivot, facing left as the pictures face.
void AddEnemySampleFiles(SampleDataSet& set)
{
    std::set<std::string> written;
    for (int stage : {0, 1, 2, 3, 4, 5, 6, 9}) {
        for (int slot = 0; slot < TypeSlotCount; slot++) {
            int type = StageRosterType(stage, slot);
            const char* folder = EnemyFolder(type);
            if (!folder) continue;
            memset(ActionTable[slot], 0, sizeof ActionTable[slot]);
            memset(FrameTable[slot], 0, sizeof FrameTable[slot]);
            DefineEnemyTypeTables(type, slot);
            for (int a = 0; a < EnemyActionCount; a++) {
                const ActionRow& action = ActionTable[slot][a];
                const FrameRow& frame = FrameTable[slot][a][0];
                if (frame.cellWidth == 0) break;
                char path[64];
                if (action.archive == 0) snprintf(path, sizeof path, "Resource\\Enemy\\%s\\%02d.dat", folder, a);
                else snprintf(path, sizeof path, "Resource%d\\Enemy\\%s\\%02d.dat", action.archive, folder, a);
                if (!written.insert(path).second) continue;
                int cells = action.imageCount < (int)EnemyImageCellCount ? action.imageCount : (int)EnemyImageCellCount;
                SamplePivot pivots[EnemyImageCellCount] = {};
                for (int cell = 0; cell < cells; cell++)
                    pivots[cell] = {FrameTable[slot][a][cell].pivotX, FrameTable[slot][a][cell].pivotY};
                SampleSheet picture = {action.columns, action.rows, frame.cellWidth, frame.cellHeight, cells,
                                       SampleColour(folder), folder, nullptr, pivots};
                set.Add(path, MakeFigureSheetPng(picture, EnemyFigureKind(folder)));
            }
        }
    }
}

// The stages' own cut-in pictures, three lettered and the numbered ones: the speaker's figure
// over transparency.
void AddStageCutInSampleFiles(SampleDataSet& set)
{
    for (int stage = 0; stage <= 6; stage++) {
        const char* folder = stage == 6 ? "Resource1" : "Resource";
        char path[64];
        for (char letter : {'a', 'b', 'c'}) {
            snprintf(path, sizeof path, "%s\\cut_%02d%c.dat", folder, stage, letter);
            SampleSheet picture = {1, 1, 400, 150, 1, SampleColour(path), "stage cut-in"};
            set.Add(path, MakeFigureSheetPng(picture, FigureActor));
        }
        int numbered = stage == 5 ? 5 : stage == 6 ? 2 : 4;
        for (int k = 1; k <= numbered; k++) {
            snprintf(path, sizeof path, "%s\\cut_0%d%d.dat", folder, stage, k);
            SampleSheet picture = {1, 1, 400, 150, 1, SampleColour(path), "stage cut-in"};
            set.Add(path, MakeFigureSheetPng(picture, FigureActor));
        }
    }
}
