// The built-in map editor (scene 50): edits the three map files of one stage on top of the
// running stage, which stands still while it is edited. Only the QUENVARY_MAP_EDITOR switch at
// start-up enters it.
#pragma once
#include <cstdint>

enum EditorModeKind : uint8_t {
    EditorSelectStage = 0,
    EditorMapSize = 1,
    EditorPaintChips = 2,
    EditorPickChip = 3,
    EditorPlaceLines = 4,
    EditorEditLine = 5,
    EditorPlaceEnemies = 6,
    EditorEditEnemy = 7,
    EditorPlaceGimmicks = 8,
    EditorEditGimmick = 9,
    EditorModeCount = 10,
};

// Holding left Ctrl and K this long clears the mode's whole table.
constexpr int EditorClearFrames = 180;
// A link of a ground line that names no neighbour.
constexpr int EditorNoLink = 255;

extern uint8_t EditorMode;          // EditorModeKind
extern int8_t EditorStageChoice;    // 0..6
extern int EditorCursor;            // the row of a size or edit page; the chosen chip while picking
extern uint8_t EditorChipValue;     // what painting writes: chip number + 1, 0 empty
// The current line, enemy and gimmick entry; the value of the count stands for a new entry.
// Wide enough for 128 lines: a byte would wrap to a negative index.
extern int EditorLineIndex;
extern int EditorEnemyIndex;
extern int EditorGimmickIndex;
extern uint8_t EditorLineDrag;
// The map cell under the mouse, in whole cells (no 8-bit wrap), and whether the mouse is over
// the window at all: off it there is no cell.
extern int EditorCellX, EditorCellY;
extern uint8_t EditorCellValid;
extern int EditorMouseX, EditorMouseY, EditorPrevMouseX, EditorPrevMouseY;
extern int EditorLeftHeld, EditorRightHeld;
extern uint8_t EditorWheelMoved;
extern uint8_t EditorDragScroll;
extern uint8_t EditorOverview;
extern uint8_t EditorGrid;
extern int EditorClearHold;
// The areas the chosen stage was read with: saving fewer asks for a second save press.
extern int EditorLoadedAreaCount;
extern uint8_t EditorSaveConfirm;
// The last save's outcome, shown in the panel while EditorMessageTimer runs.
extern char EditorMessage[160];
extern int EditorMessageTimer;

void RunMapEditor();
// Whether the tables may be written as they are; on refusal the reason, for the panel and the log.
bool CheckMapTables(char* reason, int size);
void DrawMapEditor();

// The names the editor shows for a line type, an enemy type and a gimmick type.
const char* TerrainLineLabel(int type);
const char* EnemyTypeLabel(int type);
const char* GimmickTypeLabel(int type);
// Whether a line's two links name its neighbours (a line in use, or none): so on the ground lines,
// but not on a line a gimmick owns as its plank, island, platform or block (those fields hold the
// gimmick's numbers) nor on an event line (its first link is the event it starts).
bool LinksNameLines(int area, int line);
