// The map editor's frame: input, the area switch, the drag scroll, the mode's step, the cursor
// cell, then the drawing. Changes go into the tables in memory at once, so the running stage
// (collision, chips, placed enemies) sees them on the same frame; only a save writes the files.
#include "stage/map_editor.h"
#include <cstdio>
#include <cstring>
#include "core/core.h"
#include "core/resources.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/window.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/stage.h"

// The mode that RunModeStep dispatches on each frame; a value outside the kinds is sent back to
// EditorSelectStage there.
uint8_t EditorMode;
int8_t EditorStageChoice;
int EditorCursor;
uint8_t EditorChipValue;
int EditorLineIndex;
int EditorEnemyIndex;
int EditorGimmickIndex;
// Set when PlaceLinesStep adds a line; while it is set and the left button stays down, the new
// line's second end follows the cursor cell, and on release the line is settled and its edit page
// opens.
uint8_t EditorLineDrag;
int EditorCellX, EditorCellY;
uint8_t EditorCellValid;
// The previous position is kept so the drag scroll can move the camera by this frame's mouse
// motion.
int EditorMouseX, EditorMouseY, EditorPrevMouseX, EditorPrevMouseY;
// Frames each button has been held: 0 when up, 1 on the press frame, stopping at 1000000 so the
// count never overflows.
int EditorLeftHeld, EditorRightHeld;
// Set for one frame when the wheel moved at all, in either direction; each page uses it to move on
// to the next page.
uint8_t EditorWheelMoved;
uint8_t EditorDragScroll;
uint8_t EditorOverview;
uint8_t EditorGrid;
// Frames that left Ctrl has been held with K down. It keeps rising past EditorClearFrames, so the
// clear fires once per hold and the panel can show the done text.
int EditorClearHold;
int EditorLoadedAreaCount;
// Armed by a save that would drop areas; only StartEditor and the next save that passes the table
// check clear it.
uint8_t EditorSaveConfirm;
char EditorMessage[160];
int EditorMessageTimer;

namespace {

// The G_TIME frame on which RunMapEditor resets the editor's whole state.
const int EditorStartFrame = 32;
const int StageChoiceCount = 7;
// 240 frames of message display.
const int MessageFrames = 240;

// Held-frame counters of the editor's own keys: 0 up, 1 on the press frame.
struct EditorKeys {
    // Enter toggles test play; V, G and H toggle the overview, the grid and the terrain lines; K
    // feeds the clear hold.
    int enter, v, g, h, k;
} KeyCounters;

// Adds one while the key is down and stops at 1000000, because the comparison adds 0 once the cap
// is reached; releasing the key resets the counter to 0.
void CountKey(int* counter, int scanCode)
{
    *counter = IsKeyDown(scanCode) ? *counter + (*counter < 1000000) : 0;
}

bool Held(int scanCode)
{
    return IsKeyDown(scanCode) != 0;
}

// Slot 0 is read as the held-frame count, in the same convention as the editor's own counters.
int HeldCount(const HeldFrameCounter& counter)
{
    return counter.slot[0];
}

bool Pressed(const HeldFrameCounter& counter)
{
    return counter.slot[0] == 1;
}

// A step on the press frame, then every frame once held past the repeat delay.
int StepDirection(int repeatAfter)
{
    // Right wins when both are held. With repeatAfter 32, frame 1 steps once, frames 2 to 32 wait,
    // and from frame 33 on it steps every frame.
    int right = HeldCount(HeldRight), left = HeldCount(HeldLeft);
    if (right == 1 || right > repeatAfter) return 1;
    if (left == 1 || left > repeatAfter) return -1;
    return 0;
}

int PressDirection()
{
    // Press frame only, with no repeat, for values that must not race, such as types and links.
    return Pressed(HeldRight) ? 1 : Pressed(HeldLeft) ? -1 : 0;
}

int Wrap(int value, int low, int high)
{
    // The second % makes negative values wrap as well: Wrap(-1, 0, 6) has span 7, -1 % 7 is -1,
    // plus 7 is 6, and 6 % 7 is 6.
    int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

int Clamp(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

bool Inside()
{
    // Negative cells are already marked invalid in FindCursorCell, so only the area's upper bounds
    // are checked here.
    const AreaRecord* area = CurrentArea();
    return EditorCellValid && EditorCellX < area->SizeX && EditorCellY < area->SizeY;
}

// Decide, cancel and save act only while editing, never in test play.
bool Decide()
{
    return !EditorTestPlay && Pressed(HeldButton0);
}

bool Cancel()
{
    return !EditorTestPlay && Pressed(HeldButton1);
}

bool ClearReached()
{
    // True on exactly one frame of a hold, because the counter passes EditorClearFrames and keeps
    // going.
    return EditorClearHold == EditorClearFrames;
}

void ShowMessage(const char* text)
{
    // Passing the text through %s keeps it from being read as a format. Longer text is cut to the
    // buffer.
    snprintf(EditorMessage, sizeof EditorMessage, "%s", text);
    EditorMessageTimer = MessageFrames;
}

// A map set left part new, part old: which files are new, so the map maker knows what the game
// will read until the set is finished.
void ShowMixedSetMessage(const char* what, int newParts)
{
    char names[64], text[sizeof EditorMessage];
    // The parts named are those in the newParts value, written as text for the message.
    NameMapFileParts(newParts, names, sizeof names);
    snprintf(text, sizeof text, "%s新しいのは %s だけです。", what, names);
    ShowMessage(text);
}

void StartEditor()
{
    // Test play, overview, grid and the placement indexes all start off or at 0, and there is one
    // area until a stage is read. Only the enemy counts are zeroed here.
    ShowMouseCursor(1);
    CameraX = CameraY = 0;
    EditorMode = EditorSelectStage;
    InputRoutingMode = RoutingNormal;
    ScreenZoom = 1.0;
    StageNumber = 0;
    AreaNumber = 0;
    AreaCount = 1;
    EditorMouseX = EditorMouseY = EditorPrevMouseX = EditorPrevMouseY = 0;
    EditorCursor = 0;
    EditorEnemyIndex = EditorGimmickIndex = EditorLineIndex = 0;
    EditorTestPlay = EditorOverview = EditorGrid = EditorLineDrag = 0;
    EditorSaveConfirm = 0;
    EditorMessageTimer = 0;
    ZoomFocusMode = 0;
    memset(EnemyPlacementCount, 0, sizeof EnemyPlacementCount);
    // The camera has just been set to 0, so the player's world position is also its window
    // position.
    SetMousePosition((int)Player.x, (int)Player.y);
}

void ReadInput()
{
    // The previous position is saved before the new one is read, so the difference is one frame's
    // motion.
    EditorPrevMouseX = EditorMouseX;
    EditorPrevMouseY = EditorMouseY;
    GetMousePosition(&EditorMouseX, &EditorMouseY);
    int buttons = ReadMouseButtons();
    EditorLeftHeld = (buttons & MouseButtonLeft) ? EditorLeftHeld + (EditorLeftHeld < 1000000) : 0;
    EditorRightHeld = (buttons & MouseButtonRight) ? EditorRightHeld + (EditorRightHeld < 1000000) : 0;
    EditorWheelMoved = TakeMouseWheelNotches(1) != 0;
    CountKey(&KeyCounters.enter, KeyEnter);
    CountKey(&KeyCounters.v, KeyV);
    CountKey(&KeyCounters.g, KeyG);
    CountKey(&KeyCounters.h, KeyH);
    CountKey(&KeyCounters.k, KeyK);
    // Letting go of Ctrl resets the hold. Letting go of K while Ctrl stays down only pauses it, so
    // a later K press resumes the count.
    if (!Held(KeyLeftControl)) EditorClearHold = 0;
    else if (KeyCounters.k > 0 && EditorClearHold < 1000000) EditorClearHold++;
    // When test play ends, the mouse is moved onto the player's window position, so that
    // FindCursorCell does not jump the player to wherever the mouse was left.
    if (KeyCounters.enter == 1) {
        if (EditorTestPlay) {
            EditorTestPlay = 0;
            SetMousePosition((int)(Player.x - CameraX), (int)(Player.y - CameraY));
        } else {
            EditorTestPlay = 1;
        }
    }
    // Toggles act on the press frame only, so holding a key does not flicker the setting.
    if (KeyCounters.v == 1) EditorOverview ^= 1;
    if (KeyCounters.g == 1) EditorGrid ^= 1;
    if (KeyCounters.h == 1) EditorShowLines ^= 1;
}

void SwitchArea()
{
    // L turns left and right into area keys. Every page checks L so that it does not also use the
    // same press.
    if (!Held(KeyL)) return;
    int step = PressDirection();
    // This wraps over every slot up to AreaCapacity, not just AreaCount, so an area past the count
    // can be opened and edited.
    if (step != 0) AreaNumber = Wrap(AreaNumber + step, 0, AreaCapacity - 1);
}

// ---- Mode steps -------------------------------------------------------------------------

void SelectStageStep()
{
    // While L is held, left and right belong to SwitchArea, so the stage choice ignores them.
    if (!Held(KeyL)) {
        int step = PressDirection();
        if (step != 0) EditorStageChoice = (int8_t)Wrap(EditorStageChoice + step, 0, StageChoiceCount - 1);
    }
    if (!Decide()) return;
    EditorMode = EditorMapSize;
    // The resources are loaded before the three files are read, and the gimmicks are built for the
    // area already chosen.
    StageNumber = EditorStageChoice;
    LoadSharedResources(ResourcesStage);
    InputRoutingMode = RoutingNormal;
    ReadAreaFile();
    ReadEnemyPlacementFile();
    ReadGimmickPlacementFile();
    BuildAreaGimmicks(AreaNumber);
    // Save compares AreaCount with this count to ask for confirmation before dropping areas.
    EditorLoadedAreaCount = AreaCount;
    if (MixedMapFileParts) ShowMixedSetMessage("前回の保存が途中で止まっています。", MixedMapFileParts);
}

void MoveRowCursor(int rows)
{
    // Down is applied before up, on press frames only, and both wrap around the page's rows.
    if (Pressed(HeldDown)) EditorCursor = Wrap(EditorCursor + 1, 0, rows - 1);
    if (Pressed(HeldUp)) EditorCursor = Wrap(EditorCursor - 1, 0, rows - 1);
}

void MapSizeStep()
{
    AreaRecord* area = CurrentArea();
    // The rows are 0 width in cells, 1 height in cells and 2 area count.
    MoveRowCursor(3);
    int step = StepDirection(32);
    switch (EditorCursor) {
    // Wrapping means that stepping left from 0 gives ChipGridSize, the largest size.
    case 0: area->SizeX = Wrap(area->SizeX + step, 0, ChipGridSize); break;
    case 1: area->SizeY = Wrap(area->SizeY + step, 0, ChipGridSize); break;
    // A stage holds one to eight areas: none would save a stage the game cannot enter.
    default: AreaCount = Wrap(AreaCount + step, 1, AreaCapacity); break;
    }
    if (Decide()) {
        // The pixel sizes the stage uses are derived only when the page is confirmed, so a stepped
        // size has no effect on them until then.
        MapWidth = area->SizeX * MapChipSize;
        MapHeight = area->SizeY * MapChipSize;
        MapHalfWidth = area->SizeX * MapChipSize / 2;
        EditorMode = EditorPaintChips;
    } else if (Cancel()) {
        EditorMode = EditorSelectStage;
    }
}

void PaintChipsStep()
{
    AreaRecord* area = CurrentArea();
    // The clear zeroes the whole chip grid, including cells outside the area's size.
    if (ClearReached()) memset(area->chips, 0, sizeof area->chips);
    // Painting writes on every held frame, so a drag paints a trail; a value of 0 erases.
    if (EditorLeftHeld > 0 && Inside()) area->chips[EditorCellY][EditorCellX] = EditorChipValue;
    // The pipette reads any cell of the grid, inside the area or not.
    bool onGrid = EditorCellValid && EditorCellX < ChipGridSize && EditorCellY < ChipGridSize;
    // The pipette takes the press frame only.
    if (EditorRightHeld == 1 && onGrid) EditorChipValue = area->chips[EditorCellY][EditorCellX];
    // The wheel takes priority over cancel, and cancel over Shift.
    if (EditorWheelMoved) {
        EditorMode = EditorPlaceLines;
        EditorLineIndex = 0;
    } else if (Cancel()) {
        EditorMode = EditorMapSize;
    } else if (Held(KeyLeftShift)) {
        EditorMode = EditorPickChip;
    }
}

void PickChipStep()
{
    // The palette sits 32 pixels below the window's top, as 16 by 16 cells of 16 pixels. For
    // example, mouse (40, 70) gives py 38, so row 2 and column 2, cursor 34 and chip value 35.
    int px = EditorMouseX, py = EditorMouseY - 32;
    if (py >= 0 && py < 256 && px >= 0 && px < 256) {
        EditorCursor = (py / 16) * 16 + px / 16;
        EditorChipValue = (uint8_t)(EditorCursor + 1);
    }
    // A right press also leaves the palette, just as Cancel and Decide do.
    if (EditorRightHeld == 1 || Cancel() || Decide()) EditorMode = EditorPaintChips;
}

// The line's ends left to right, and its angle from the first to the second.
void SettleLine(TerrainLine& line)
{
    // The ends are swapped so that X1 is never greater than X2.
    if (line.X1 > line.X2) {
        int x = line.X1, y = line.Y1;
        line.X1 = line.X2;
        line.Y1 = line.Y2;
        line.X2 = x;
        line.Y2 = y;
    }
    // The angle is measured after the swap, so it always runs from the left end.
    line.angle = AngleToPoint(line.X1, line.Y1, line.X2, line.Y2);
}

void PlaceLinesStep()
{
    AreaRecord* area = CurrentArea();
    // The line count, every slot and the index go back to 0.
    if (ClearReached()) {
        area->lineCount = 0;
        memset(area->lines, 0, sizeof area->lines);
        EditorLineIndex = 0;
    }
    // The index can go as far as lineCount, where it stands for a new line.
    if (!Held(KeyL)) EditorLineIndex = Clamp(EditorLineIndex + StepDirection(8), 0, area->lineCount);
    if (EditorLeftHeld == 1 && Inside()) {
        // A click at the count with its slot free adds a line. A click at the count with the table
        // full adds nothing, because of the capacity test below. Any other click opens the current
        // line's edit page.
        bool newSlot = EditorLineIndex == area->lineCount &&
                       (EditorLineIndex >= TerrainLineCapacity || area->lines[EditorLineIndex].TYPE == LineNone);
        if (!newSlot) {
            EditorMode = EditorEditLine;
            return;
        }
        if (area->lineCount < TerrainLineCapacity) {
            TerrainLine& line = area->lines[area->lineCount++];
            line.TYPE = LineTop;
            // Both ends start on the clicked cell's corner; the drag then moves the second end.
            line.X1 = line.X2 = EditorCellX * MapChipSize;
            line.Y1 = line.Y2 = EditorCellY * MapChipSize;
            line.group = 0;
            line.prevLine = line.nextLine = EditorNoLink;
            EditorLineDrag = 1;
        }
    }
    // After a line is added, the index still equals the old count, which is the new line's slot.
    if (EditorLineDrag && EditorLineIndex < area->lineCount) {
        TerrainLine& line = area->lines[EditorLineIndex];
        if (EditorLeftHeld > 0) {
            if (EditorCellValid) {
                // The end follows the cursor only while the cell is valid and is held inside the
                // area's pixel size.
                line.X2 = Clamp(EditorCellX * MapChipSize, 0, area->SizeX * MapChipSize);
                line.Y2 = Clamp(EditorCellY * MapChipSize, 0, area->SizeY * MapChipSize);
            }
        } else {
            EditorLineDrag = 0;
            SettleLine(line);
            EditorMode = EditorEditLine;
        }
    }
    // A right click with K held sets every slot's type to none and leaves the coordinates in
    // place.
    if (EditorRightHeld == 1 && Held(KeyK)) {
        for (TerrainLine& line : area->lines) line.TYPE = LineNone;
        area->lineCount = 0;
        EditorLineIndex = 0;
    }
    if (EditorWheelMoved) EditorMode = EditorPlaceEnemies;
    else if (Cancel()) EditorMode = EditorMapSize;
}

uint8_t StepLink(uint8_t link, int step, bool namesLines, int lineCount)
{
    // A link that does not name a line steps as a raw byte and wraps through 0 to 255.
    if (!namesLines) return (uint8_t)(link + step);
    // The lines in use, then "none", round and round.
    int position = link < lineCount ? link : lineCount;
    position = Wrap(position + step, 0, lineCount);
    return position == lineCount ? EditorNoLink : (uint8_t)position;
}

int StepCoordinate(int value, int step, int limit)
{
    // Holding Shift moves by 32 pixels per step instead of 1.
    int amount = Held(KeyLeftShift) ? 32 : 1;
    return Clamp(value + step * amount, 0, limit);
}

void EditLineStep()
{
    AreaRecord* area = CurrentArea();
    // The rows are type, X1, Y1, X2, Y2, angle, previous link, next link and group.
    MoveRowCursor(9);
    if (EditorLineIndex < TerrainLineCapacity) {
        TerrainLine& line = area->lines[EditorLineIndex];
        int step = StepDirection(32);
        int width = area->SizeX * MapChipSize, height = area->SizeY * MapChipSize;
        // This is decided from the line as it stands before this frame's change, so a new type
        // changes how the links step from the next frame on.
        bool links = LinksNameLines(AreaNumber, EditorLineIndex);
        switch (EditorCursor) {
        // The type steps on the press frame only and wraps over every line type.
        case 0: line.TYPE = (uint8_t)Wrap(line.TYPE + PressDirection(), 0, TerrainLineTypeCount - 1); break;
        case 1: line.X1 = StepCoordinate(line.X1, step, width); break;
        case 2: line.Y1 = StepCoordinate(line.Y1, step, height); break;
        case 3: line.X2 = StepCoordinate(line.X2, step, width); break;
        case 4: line.Y2 = StepCoordinate(line.Y2, step, height); break;
        // The angle wraps within 0 to HalfDegreeTurn - 1.
        case 5: line.angle = Wrap(line.angle + step, 0, HalfDegreeTurn - 1); break;
        case 6: line.prevLine = StepLink(line.prevLine, step, links, area->lineCount); break;
        case 7: line.nextLine = StepLink(line.nextLine, step, links, area->lineCount); break;
        // The group is a byte, so it wraps through 0 to 255.
        default: line.group = (uint8_t)(line.group + step); break;
        }
    }
    if (Cancel()) EditorMode = EditorPlaceLines;
}

// The enemy and gimmick placements share their page's rules; only these differ.
struct PlacementPage {
    // Points at the page's current entry index.
    int* index;
    // The per-area entry counts.
    int* counts;
    // The repeat delay for stepping the index.
    int indexRepeat;
    // The page that a click on an entry opens.
    EditorModeKind editMode;
    // The page that the wheel moves on to.
    EditorModeKind wheelMode;
};

// The wheel runs enemies, then gimmicks, then chip painting; the enemy index repeats after 8
// frames and the gimmick index after 32.
const PlacementPage EnemyPage = {&EditorEnemyIndex, EnemyPlacementCount, 8, EditorEditEnemy, EditorPlaceGimmicks};
const PlacementPage GimmickPage = {&EditorGimmickIndex, GimmickPlacementCount, 32, EditorEditGimmick,
                                   EditorPaintChips};

uint8_t EntryType(const PlacementPage& page, int index)
{
    // The page is told apart by its address, so only EnemyPage and GimmickPage work here.
    if (index < 0 || index >= PlacementCapacity) return 0;
    return &page == &EnemyPage ? EnemyPlacementTable[AreaNumber][index].TYPE
                               : GimmickPlacementTable[AreaNumber][index].TYPE;
}

void PlaceEntry(const PlacementPage& page, int index)
{
    // A new entry starts at the clicked cell's corner, with type 1, facing 1 and trait 0; an enemy
    // also gets an appear distance of 600.
    int x = EditorCellX * MapChipSize, y = EditorCellY * MapChipSize;
    if (&page == &EnemyPage) {
        PlacementEntry& e = EnemyPlacementTable[AreaNumber][index];
        e.X = x;
        e.Y = y;
        e.appearDistance = 600;
        e.facing = 1;
        e.TYPE = 1;
        e.trait = 0;
    } else {
        GimmickPlacementEntry& g = GimmickPlacementTable[AreaNumber][index];
        g.X = x;
        g.Y = y;
        g.facing = 1;
        g.TYPE = 1;
        g.trait = 0;
    }
}

void ClearEntries(const PlacementPage& page)
{
    // Only the current area's count, table and index are reset.
    page.counts[AreaNumber] = 0;
    if (&page == &EnemyPage) memset(EnemyPlacementTable[AreaNumber], 0, sizeof EnemyPlacementTable[AreaNumber]);
    else memset(GimmickPlacementTable[AreaNumber], 0, sizeof GimmickPlacementTable[AreaNumber]);
    *page.index = 0;
}

void PlaceEntriesStep(const PlacementPage& page)
{
    // These are references, so the changes below write straight into the page's count and index.
    int& count = page.counts[AreaNumber];
    int& index = *page.index;
    if (ClearReached()) ClearEntries(page);
    if (!Held(KeyL)) {
        // Holding Ctrl and Shift together makes left and right change the count instead of the
        // index.
        if (!(Held(KeyLeftControl) && Held(KeyLeftShift))) {
            index = Clamp(index + StepDirection(page.indexRepeat), 0, count);
        } else {
            // The count itself, kept within what the files hold.
            count = Clamp(count + PressDirection(), 0, PlacementCapacity);
            // The index is pulled back so it never points past a shrunken count.
            index = Clamp(index, 0, count);
        }
    }
    if (EditorLeftHeld == 1 && Inside()) {
        // A typed entry below the count opens for editing. An entry of type 0 below the count is
        // reused for the new placement.
        if (index != count && EntryType(page, index) != 0) {
            EditorMode = page.editMode;
            return;
        }
        if (count < PlacementCapacity) {
            EditorMode = page.editMode;
            // The count grows only when the placement is at the end.
            if (index == count) count++;
            PlaceEntry(page, index);
        }
    }
    if (EditorWheelMoved) EditorMode = page.wheelMode;
    else if (Cancel()) EditorMode = EditorMapSize;
}

void EditEnemyStep()
{
    // The rows are type, X, Y, appear distance, facing and trait.
    MoveRowCursor(6);
    if (EditorEnemyIndex < PlacementCapacity) {
        PlacementEntry& e = EnemyPlacementTable[AreaNumber][EditorEnemyIndex];
        const AreaRecord* area = CurrentArea();
        int step = StepDirection(32);
        switch (EditorCursor) {
        // The enemy type wraps within 0 to 26 with repeat, the same limit CheckMapTables applies.
        case 0: e.TYPE = (uint8_t)Wrap(e.TYPE + step, 0, 26); break;
        case 1: e.X = StepCoordinate(e.X, step, area->SizeX * MapChipSize); break;
        case 2: e.Y = StepCoordinate(e.Y, step, area->SizeY * MapChipSize); break;
        // The appear distance can reach 1 << 20, which is 1048576.
        case 3: e.appearDistance = StepCoordinate(e.appearDistance, step, 1 << 20); break;
        // A press in either direction flips the facing.
        case 4: if (PressDirection() != 0) e.facing ^= 1; break;
        default: e.trait = (uint8_t)(e.trait + step); break;
        }
    }
    if (Cancel()) EditorMode = EditorPlaceEnemies;
}

void EditGimmickStep()
{
    // The rows are type, X, Y, facing and trait.
    MoveRowCursor(5);
    if (EditorGimmickIndex < PlacementCapacity) {
        GimmickPlacementEntry& g = GimmickPlacementTable[AreaNumber][EditorGimmickIndex];
        const AreaRecord* area = CurrentArea();
        int step = StepDirection(32);
        switch (EditorCursor) {
        // Unlike the enemy type, the gimmick type steps on the press frame only, within 0 to 19.
        case 0: g.TYPE = (uint8_t)Wrap(g.TYPE + PressDirection(), 0, 19); break;
        case 1: g.X = StepCoordinate(g.X, step, area->SizeX * MapChipSize); break;
        case 2: g.Y = StepCoordinate(g.Y, step, area->SizeY * MapChipSize); break;
        case 3: if (PressDirection() != 0) g.facing ^= 1; break;
        default: g.trait = (uint8_t)(g.trait + step); break;
        }
    }
    if (Cancel()) EditorMode = EditorPlaceGimmicks;
}

bool SaveAllowed()
{
    // Saving is allowed on the size and placing pages; it is refused on stage selection, the
    // palette and every edit page.
    switch (EditorMode) {
    case EditorMapSize: case EditorPaintChips: case EditorPlaceLines: case EditorPlaceEnemies:
    case EditorPlaceGimmicks:
        return true;
    default:
        return false;
    }
}

// Nothing is written that the readers would refuse or the game could not play; a failed write
// leaves the old files whole, and one stopped between the renames names the files that are new.
void Save()
{
    char reason[120];
    // The tables are checked first, so a refused save writes nothing and leaves the reason in both
    // the panel and the log.
    if (!CheckMapTables(reason, sizeof reason)) {
        char text[160];
        snprintf(text, sizeof text, "保存できません：%s", reason);
        ShowMessage(text);
        AppendKitLogFormatted("map editor: stage %d not saved: %s\n", StageNumber, reason);
        return;
    }
    // A first press that would drop areas only arms the confirmation, and any later save goes
    // ahead.
    if (AreaCount < EditorLoadedAreaCount && !EditorSaveConfirm) {
        EditorSaveConfirm = 1;
        ShowMessage("シーン数が読み込み時より少なくなります。もう一度保存すると確定します。");
        return;
    }
    EditorSaveConfirm = 0;
    int written = WriteMapFiles();
    // A negative result means the write failed and the old files are unchanged; a positive one
    // names the new parts of a set that stopped part-way.
    if (written < 0) {
        ShowMessage("保存に失敗しました。ファイルは元のままです。");
        return;
    }
    if (written > 0) {
        ShowMixedSetMessage("保存が途中で止まりました。", written);
        return;
    }
    // After a whole save, this becomes the baseline, so saving the same count again asks nothing.
    EditorLoadedAreaCount = AreaCount;
    ShowMessage("保存しました。");
}

void RunModeStep()
{
    switch (EditorMode) {
    case EditorSelectStage: SelectStageStep(); break;
    case EditorMapSize: MapSizeStep(); break;
    case EditorPaintChips: PaintChipsStep(); break;
    case EditorPickChip: PickChipStep(); break;
    case EditorPlaceLines: PlaceLinesStep(); break;
    case EditorEditLine: EditLineStep(); break;
    case EditorPlaceEnemies: PlaceEntriesStep(EnemyPage); break;
    case EditorEditEnemy: EditEnemyStep(); break;
    case EditorPlaceGimmicks: PlaceEntriesStep(GimmickPage); break;
    case EditorEditGimmick: EditGimmickStep(); break;
    default: EditorMode = EditorSelectStage; break;
    }
}

void FindCursorCell()
{
    // The window is 800 by 450; a mouse outside it has no cell.
    EditorCellValid = EditorMouseX >= 0 && EditorMouseX < 800 && EditorMouseY >= 0 && EditorMouseY < 450;
    // The division truncates toward zero, so a small negative sum lands on cell 0; the window test
    // above and the test below decide validity.
    EditorCellX = ((int)CameraX + EditorMouseX) / MapChipSize;
    EditorCellY = ((int)CameraY + EditorMouseY) / MapChipSize;
    if (EditorCellX < 0 || EditorCellY < 0) EditorCellValid = 0;
    // While editing, the player is put on the corner of the cell under the cursor.
    if (!EditorTestPlay && EditorCellValid) {
        Player.x = (float)(EditorCellX * MapChipSize);
        Player.y = (float)(EditorCellY * MapChipSize);
    }
    // The running stage's line count is refreshed each frame from the current area.
    TerrainLineCount = CurrentLineCount();
}

}  // namespace

void RunMapEditor()
{
    // The state is reset only on frame 32; earlier and later frames run the editor as it stands.
    if (G_TIME == EditorStartFrame) StartEditor();
    ReadInput();
    SwitchArea();
    // While Space is held, the mode step and saving are skipped, so the left button drags the map
    // instead of painting.
    EditorDragScroll = Held(KeySpace);
    if (EditorDragScroll) {
        if (EditorLeftHeld > 0) {
            // The camera target moves against the mouse, so the map follows the pointer.
            CameraTargetX -= (float)(EditorMouseX - EditorPrevMouseX);
            CameraTargetY -= (float)(EditorMouseY - EditorPrevMouseY);
        }
    } else {
        // A save press counts once, whatever the mode step does with the frame.
        bool save = !EditorTestPlay && Pressed(HeldButton2) && SaveAllowed();
        RunModeStep();
        if (save) Save();
    }
    // The cell is found after the mode step, so each mode step uses the cell from the previous
    // frame.
    FindCursorCell();
    if (EditorMessageTimer > 0) EditorMessageTimer--;
    DrawMapEditor();
}
