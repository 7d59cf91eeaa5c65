#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include "core/resources.h"
#include "player/player.h"
#include "tools/sampledata/effect_pictures.h"
#include "tools/sampledata/figure_pictures.h"
#include "tools/sampledata/hud_pictures.h"
#include "tools/sampledata/prop_pictures.h"
#include "tools/sampledata/sample_data.h"
#include "tools/sampledata/sample_images.h"

namespace {

// How a sheet's picture plays its part on screen.
enum SheetLook {
    LookLabelled,   // cells with their sheet's name and number
    LookBlob,       // glowing attack objects, with their heading
    LookEffect,     // an effect shape with alpha (below)
    LookFigure,     // an actor's figure
    LookHud,        // a HUD frame, gauge or plate
    LookProp,       // a trap or a balloon
};

struct SheetLookRow {
    const char* sheet;
    SheetLook look;
    int shape;   // EffectShape, FigureKind, HudShape or PropShape
};

const SheetLookRow SheetLooks[] = {
    {"p_ef_01", LookBlob, 0},   {"p_ef_07", LookBlob, 0},   {"p_ef_13", LookBlob, 0},   // attack objects
    {"p_ef_14", LookBlob, 0},   {"p_ef_15", LookBlob, 0},   {"p_ef_19", LookBlob, 0},
    {"p_ef_21", LookBlob, 0},   {"p_ef_43", LookBlob, 0},   {"p_ef_44", LookBlob, 0},
    {"p_ef_45", LookBlob, 0},   {"p_ef_46", LookBlob, 0},   {"p_ef_49", LookBlob, 0},
    {"p_ef_50", LookBlob, 0},   {"p_ef_54", LookBlob, 0},   {"p_ef_62", LookBlob, 0},
    {"p_ef_12", LookEffect, EffectRing},       // ring and the special state's circular gauge
    {"p_ef_18", LookEffect, EffectRing},
    {"e_ef_01", LookEffect, EffectRing},       // defeat ring
    {"tenkei05", LookEffect, EffectRing},
    {"bossev01", LookEffect, EffectRing},      // the boss intro's burst: its ring, ...
    {"bossev00", LookEffect, EffectGlow},      // ... its glow and its halo
    {"bossev02", LookEffect, EffectGlow},
    {"bossev03", LookEffect, EffectSpark},     // the sparks on the panels' edges
    {"style00", LookEffect, EffectRing},
    {"p_ef_04", LookEffect, EffectSpark},      // shards
    {"p_ef_41", LookEffect, EffectSpark},      // rock debris
    {"e_ef_00", LookEffect, EffectSpark},      // defeat debris
    {"e_ef_50", LookEffect, EffectSpark},
    {"e_ef_82", LookEffect, EffectSpark},      // jitter motes
    {"e_ef_100", LookEffect, EffectGlow},      // the stage-5 boss's orbs: star points, spirals and sparks
    {"e_ef_101", LookEffect, EffectBeam},      // its rays and lasers, stretched along the beam
    {"e_ef_110", LookEffect, EffectGlow},      // its pillar's column
    {"e_ef_25", LookEffect, EffectBand},       // the glow band stretched across the screen
    {"p_ef_10", LookEffect, EffectVignette},   // low life: the screen's edges reddened
    {"e_ef_54", LookEffect, EffectVignette},   // stretched over the screen
    {"e_ef_65", LookEffect, EffectVignette},
    {"tenkei00", LookEffect, EffectVignette},  // the zoom frame
    {"spbg_00", LookEffect, EffectRing},       // the declarations' tiled fields
    {"spbg_02", LookEffect, EffectRing},
    {"spbg_03", LookEffect, EffectRing},
    {"spbg_05", LookEffect, EffectRing},
    {"spef_00", LookEffect, EffectStreaks},    // laid over the screen while a spell is declared, and its aiming beam
    {"spbg_04", LookEffect, EffectCloud},      // the declaration's drifting backdrop picture, laid over at part strength
    {"spef_03", LookEffect, EffectSpark},      // the spell plate's turning emblem, added
    {"spef_04", LookEffect, EffectBeam},       // the glow added behind the spell plate's strip
    {"spbg_01", LookEffect, EffectVignette},   // the declarations' backdrops stretched over the screen
    {"spbg_06", LookEffect, EffectVignette},
    {"spbg_07", LookEffect, EffectVignette},
    {"ufo", LookFigure, FigureSaucer},
    {"e_ef_57", LookFigure, FigureBoss},       // the huge form and its ghost
    {"e_ef_58", LookFigure, FigureBoss},
    {"e_ef_78", LookFigure, FigureSummon},     // the summoned bodies
    {"e_ef_79", LookFigure, FigureSummon},
    {"e_ef_89", LookFigure, FigureSummon},
    {"e_ef_90", LookFigure, FigureSummon},
    {"e_ef_91", LookFigure, FigureSummon},
    {"status00", LookHud, HudFrame},           // the frames at the top and the foot
    {"status01", LookHud, HudFrame},           // skill gauge
    {"status02", LookHud, HudLevel},           // gauge levels
    {"status03", LookHud, HudLevel},
    {"status05", LookHud, HudPlate},
    {"status10", LookHud, HudFrame},           // the side frame
    {"status06", LookHud, HudBar},             // stretched gauge strip
    {"status07", LookHud, HudPip},             // phase pips
    {"status09", LookHud, HudPlate},
    {"status12", LookHud, HudPlate},
    {"status13", LookHud, HudPlate},
    {"status14", LookHud, HudFrame},           // circular gauge
    {"bossgauge00", LookHud, HudBar},          // the boss gauge's rows
    {"r_window04", LookHud, HudBar},           // stretched bar
    {"spef_02", LookHud, HudBar},              // the bands above and below the phase banner
    {"r_window05", LookHud, HudGlow},          // the glow under a grade letter
    {"r_window00", LookHud, HudWindow},        // the records screens' frame
    {"status15", LookHud, HudSelector},        // the slot selector over the equipment icons
    {"r_window02", LookHud, HudPlate},         // the chapter card's windows
    {"r_window03", LookHud, HudPlate},
    {"t_window00", LookHud, HudPanel},         // the message window's frame, its tail and its ground
    {"t_window01", LookHud, HudPanel},
    {"t_window02", LookHud, HudPanel},
    {"trap00", LookProp, PropJaws},            // the bear trap set, then snapping shut
    {"trap01", LookProp, PropJaws},
    {"trap03", LookProp, PropCage},            // the cage, whole and in pieces
    {"trap04", LookProp, PropSpears},          // bamboo spears rising
    {"trap05", LookProp, PropSpears},
    {"emo01", LookProp, PropBalloon},          // the emotion balloons
    {"emo02", LookProp, PropBalloon},
    {"emo03", LookProp, PropBalloon},
    {"emo04", LookProp, PropBalloon},
    {"emo05", LookProp, PropBalloon},
    {"emo06", LookProp, PropBalloon},
    {"emo07", LookProp, PropBalloon},
    {"face_00", LookFigure, FigureActor},      // the speakers' portraits beside the message window
    {"tuto_01", LookHud, HudPlate},            // the pause menu's panel
    {"font_38", LookHud, HudPanel},            // the score attack's band the countdown's words cross
    {"fade00", LookHud, HudCover},             // the cover under the leave-stage banner and the letterbox's bars
};

bool IsEffectSheet(const char* name)
{
    return strncmp(name, "p_ef_", 5) == 0 || strncmp(name, "e_ef_", 5) == 0;
}

std::vector<uint8_t> MakeSheetPicture(const SpriteSheetRow& row, const SampleSheet& picture)
{
    for (const SheetLookRow& look : SheetLooks) {
        if (strcmp(look.sheet, row.name) != 0) continue;
        switch (look.look) {
        case LookLabelled: break;
        case LookBlob: return MakeBlobSheetPng(picture);
        case LookEffect: return MakeEffectSheetPng(picture, (EffectShape)look.shape);
        case LookFigure: return MakeFigureSheetPng(picture, (FigureKind)look.shape);
        case LookHud: return MakeHudSheetPng(picture, (HudShape)look.shape);
        case LookProp: return MakePropSheetPng(picture, (PropShape)look.shape);
        }
    }
    // The other effects: long cells are beams and ribbons, the rest glows.
    if (IsEffectSheet(row.name)) {
        bool lengthy = row.cellWidth >= 2 * row.cellHeight || row.cellHeight >= 2 * row.cellWidth;
        return MakeEffectSheetPng(picture, lengthy ? EffectBeam : EffectGlow);
    }
    return MakeSheetPng(picture);
}

}   // namespace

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
            std::vector<uint8_t> ownPicture;
            if (MakeMenuSheetPicture(sheet, &ownPicture) ||
                MakeBossIntroSheetPicture(sheet, stage, SampleColour(path), &ownPicture)) {
                set.Add(path, std::move(ownPicture));
                continue;
            }
            SampleSheet picture = {sheet.columns, sheet.rows, sheet.cellWidth, sheet.cellHeight, sheet.cellCount,
                                   SampleColour(path), sheet.name, SampleCellLabels(sheet.name)};
            set.Add(path, MakeSheetPicture(sheet, picture));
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
        set.Add(path, MakeFigureSheetPng(picture, FigurePlayer));
    }
}
