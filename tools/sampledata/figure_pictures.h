// Figures for the motion pictures of the player and the enemies: a silhouette per family, posed
// per cell about the cell's pivot over transparency, facing left as the game's pictures face.
#pragma once
#include <cstdint>
#include <vector>
#include "tools/sampledata/sample_images.h"

enum FigureKind {
    FigurePlayer,
    FigureFairy,
    FigureFuzzball,
    FigureGhost,
    FigureRabbit,
    FigureOni,
    FigureSaucer,
    FigureSummon,
    FigureActor,
    FigureBoss,
};

// The family an enemy picture folder belongs to ("faa" a fairy, "kdc" a fuzzball, ...).
FigureKind EnemyFigureKind(const char* folder);

// Every cell of the sheet a figure of the kind in the sheet's colour, posed by the cell's number
// and the sheet's label, centred on the cell's pivot (the cell's centre without pivots), with a
// small cross on the pivot.
std::vector<uint8_t> MakeFigureSheetPng(const SampleSheet& sheet, FigureKind kind);
