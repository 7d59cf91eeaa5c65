// The shared image, model and sound tables that every subsystem draws and plays from, and the
// loader that rebuilds them for the menus or for a stage.
#pragma once
#include <cstddef>
#include "core/core.h"
#include "core/sprite_sheets.h"

enum ResourceSet { ResourcesMenus = 0, ResourcesStage = 1 };

enum {
    PlayerMotionActionCount = 96,
    PlayerMotionCellCount = 64,
    CutInImageCount = 16,
    DissolveImageCount = 3,
};

extern ImageCell SpriteSheetTable[SpriteSheetCapacity][SheetCellCapacity];
extern ImageCell PlayerMotionImages[PlayerMotionActionCount][PlayerMotionCellCount];
extern ImageCell CutInImages[CutInImageCount];
extern int DissolveImages[DissolveImageCount];
extern int SkyDomeModel;
extern uint8_t ForegroundEnabled;

// The player's physics constants, set at every load.
extern float PlayerMoveSpeed;
extern float PlayerJumpSpeed;
extern float PlayerGravity;
// Sets them and the trigonometry tables the movement reads.
void SetPlayerPhysics();

void LoadSharedResources(ResourceSet set);
// Names to the kit, before it starts, the sprite sheets that LoadSharedResources(set) will load
// with the colour key it loads them with, and the sound effects it will load, so they are read
// while the kit makes its window; the colour key stays the one named pictures are read with.
void PrefetchSharedResources(ResourceSet set);
void LoadStageBackgrounds();

// The file a sprite sheet row is loaded from on a stage: 0 and the path, or -1 when the row has no
// file there (the stage-bound pictures on the prologue, "fade02" on stage 6).
int SheetFilePath(int row, int stage, char* path, size_t size);
// Whether a row is loaded by a set in the current scene on a stage.
int SheetIsLoaded(int row, ResourceSet set, int stage, int scene);
int StageFolderArchive(int stage);   // the folder of the stage's backgrounds and chips: 1 on stage 6
