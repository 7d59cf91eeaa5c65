#include <cstdio>
#include <set>
#include <string>
#include "core/resources.h"
#include "player/player.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

// The sheets of glowing pictures that the attack objects turn, stretch and blend.
static bool IsBlobSheet(int row)
{
    static const int BlobSheets[] = {Sheet_p_ef_01, Sheet_p_ef_07, Sheet_p_ef_13, Sheet_p_ef_14, Sheet_p_ef_15,
                                     Sheet_p_ef_19, Sheet_p_ef_21, Sheet_p_ef_43, Sheet_p_ef_44, Sheet_p_ef_45,
                                     Sheet_p_ef_46, Sheet_p_ef_49, Sheet_p_ef_50, Sheet_p_ef_54, Sheet_p_ef_62};
    for (int sheet : BlobSheets)
        if (row == sheet) return true;
    return false;
}

// Every sheet of the game's own list, at the file name each stage asks for, cut the way the game
// cuts it: the list is the one source of both.
void AddSheetSampleFiles(SampleDataSet& set)
{
    static const int Stages[] = {0, 1, 2, 3, 4, 5, 6, 9};
    std::set<std::string> written;
    for (int row = 0; row < SpriteSheetRowCount; row++) {
        const SpriteSheetRow& sheet = SpriteSheetList[row];
        for (int stage : Stages) {
            char path[64];
            if (SheetFilePath(row, stage, path, sizeof path) != 0 || !written.insert(path).second) continue;
            std::vector<uint8_t> menuPicture;
            if (MakeMenuSheetPicture(sheet, &menuPicture)) {
                set.Add(path, std::move(menuPicture));
                continue;
            }
            SampleSheet picture = {sheet.columns, sheet.rows, sheet.cellWidth, sheet.cellHeight, sheet.cellCount,
                                   SampleColour(path), sheet.name, SampleCellLabels(sheet.name)};
            set.Add(path, IsBlobSheet(row) ? MakeBlobSheetPng(picture) : MakeSheetPng(picture));
        }
    }
}

void AddPlayerMotionSampleFiles(SampleDataSet& set)
{
    DefinePlayerActions(Player);
    DefinePlayerFrames();
    for (int k = 0; k < PlayerMotionCount; k++) {
        const ActionRow& action = Player.PlayerActionTable[k];
        const FrameRow& frame = Player.PlayerFrameTable[k][0];
        char path[64];
        snprintf(path, sizeof path, "%s\\Player\\%s.dat", action.archive ? ("Resource" + std::to_string(action.archive)).c_str() : "Resource",
                 PlayerMotionNames[k]);
        // Cell n is drawn with the pivot of frame n.
        SamplePivot pivots[PlayerMotionCellCount] = {};
        for (int cell = 0; cell < action.imageCount && cell < ActionFrameCount; cell++)
            pivots[cell] = {Player.PlayerFrameTable[k][cell].pivotX, Player.PlayerFrameTable[k][cell].pivotY};
        int cells = action.imageCount < (int)PlayerMotionCellCount ? action.imageCount : (int)PlayerMotionCellCount;
        SampleSheet picture = {action.columns, action.rows, frame.cellWidth, frame.cellHeight, cells,
                               SampleColour(PlayerMotionNames[k]), PlayerMotionNames[k], nullptr, pivots};
        set.Add(path, MakeSheetPng(picture));
    }
}
