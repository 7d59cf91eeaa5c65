// The map editor's panels over the game image: the status strip, the grid, the mode's page, the
// clear countdown, the cursor and the whole-map overview. Texts in the kit's default font, white.
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include "core/core.h"
#include "platform/graphics.h"
#include "platform/text.h"
#include "render/render.h"
#include "stage/map_editor.h"
#include "stage/stage.h"

namespace {

// Indexed by EditorMode; DrawMapEditor checks the mode against the range before reading it.
const char* const ModePrompts[EditorModeCount] = {
    "ステージを選択して下さい。",
    "マップ座標上限を設定して下さい。",
    "マップを配置して下さい。",
    "マップチップを選択して下さい。",
    "地形ライン情報を配置して下さい。",
    "地形ライン情報編集中…",
    "エネミー情報を配置して下さい。",
    "エネミー情報編集中…",
    "ギミック情報を配置して下さい。",
    "ギミック情報編集中…",
};

// The clear countdown of the painting and placing pages: while the keys are held, then once done.
struct ClearTexts {
    EditorModeKind mode;
    const char* counting;
    const char* done;
};
// Modes without an entry here, such as the size and edit pages, show no countdown.
const ClearTexts ClearMessages[] = {
    {EditorPaintChips, "マップを全削除します……（3秒後）", "マップを全削除しました！！！"},
    {EditorPlaceLines, "地形ライン情報を全削除します……（3秒後）", "地形ライン情報を全削除しました！！！"},
    {EditorPlaceEnemies, "エネミー情報を全削除します……（3秒後）", "エネミー情報を全削除しました！！！"},
    {EditorPlaceGimmicks, "ギミック情報を全削除します……（3秒後）", "ギミック情報を全削除しました！！！"},
};

int CamX()
{
    // The camera position is truncated to whole pixels.
    return (int)CameraX;
}

int CamY()
{
    return (int)CameraY;
}

// The format attribute lets the compiler check the arguments against each format.
[[gnu::format(printf, 3, 4)]] void Text(int x, int y, const char* format, ...);

void Text(int x, int y, const char* format, ...)
{
    // Text longer than 255 characters is cut off; the result is passed through %s so it is drawn
    // as it stands.
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    DrawTextFormatted(x, y, ColorWhite, "%s", line);
}

void DrawStar(int x, int y)
{
    Text(x, y, "★");
}

void DrawChip(uint8_t value, int x, int y, double scale)
{
    // A value of 0 is an empty cell; any other value names chip value - 1.
    if (value == 0) return;
    DrawImageRotated(x, y, scale, 0.0, ChipTable[value - 1].handle, 1, 0);
}

void DrawGrid(const AreaRecord* area)
{
    // The whole window is darkened at alpha 64, and the blend stays on for the grid lines.
    SetBlendMode(BlendAlpha, 64);
    DrawRectangle(0, 0, 800, 450, ColorBlack, 1);
    int width = area->SizeX * MapChipSize, height = area->SizeY * MapChipSize;
    // A line is drawn at the left edge of each column; no line is drawn at the area's right edge
    // or bottom edge.
    for (int k = 0; k < area->SizeX; k++) {
        int x = MapChipSize * k - CamX();
        DrawLineSegment(x, -CamY(), x, height - CamY(), ColorWhite);
    }
    for (int k = 0; k < area->SizeY; k++) {
        int y = MapChipSize * k - CamY();
        DrawLineSegment(-CamX(), y, width - CamX(), y, ColorWhite);
    }
}

const PlacementEntry* CurrentEnemy()
{
    // An index equal to the count, which stands for a new entry, still gets a slot; null is
    // returned only outside the capacity.
    return EditorEnemyIndex >= 0 && EditorEnemyIndex < PlacementCapacity
               ? &EnemyPlacementTable[AreaNumber][EditorEnemyIndex]
               : nullptr;
}

const GimmickPlacementEntry* CurrentGimmick()
{
    return EditorGimmickIndex >= 0 && EditorGimmickIndex < PlacementCapacity
               ? &GimmickPlacementTable[AreaNumber][EditorGimmickIndex]
               : nullptr;
}

const TerrainLine* CurrentLine(const AreaRecord* area)
{
    return EditorLineIndex >= 0 && EditorLineIndex < TerrainLineCapacity ? &area->lines[EditorLineIndex] : nullptr;
}

void DrawStatus(const AreaRecord* area)
{
    // The status text is drawn opaque, whatever blend the grid left set.
    SetBlendMode(BlendNone, 255);
    Text(1, 1, "X:%03d Y:%03d", EditorMouseX, EditorMouseY);
    Text(120, 1, "座標(%03d,%03d)", EditorCellX, EditorCellY);
    Text(1, 16, "シーン番号:%d", AreaNumber);
    Text(1, 100, "CamX:%03d CamY:%03d", CamX(), CamY());
    const TerrainLine* line = CurrentLine(area);
    Text(165, 16, "地形ライン番号:%d/%d (%s)", EditorLineIndex, area->lineCount,
         TerrainLineLabel(line ? line->TYPE : 0));
    const PlacementEntry* enemy = CurrentEnemy();
    Text(165, 32, "　エネミー番号:%d/%d (%s)", EditorEnemyIndex, EnemyPlacementCount[AreaNumber],
         EnemyTypeLabel(enemy ? enemy->TYPE : 0));
    const GimmickPlacementEntry* gimmick = CurrentGimmick();
    Text(165, 48, "　ギミック番号:%d/%d (%s)", EditorGimmickIndex, GimmickPlacementCount[AreaNumber],
         GimmickTypeLabel(gimmick ? gimmick->TYPE : 0));
}

void DrawEditBox()
{
    SetBlendMode(BlendAlpha, 64);
    // The box covers the rows from y 100 to 350, behind the edit pages' text.
    DrawRectangle(0, 100, 800, 350, ColorBlack, 1);
    SetBlendMode(BlendNone, 255);
}

void DrawCursorStar()
{
    // The star sits 20 pixels apart per row from y 150, in line with the edit pages' rows at x
    // 260.
    DrawStar(230, 150 + 20 * EditorCursor);
}

void DrawLinePages(const AreaRecord* area)
{
    // Each line in use is labelled with its number at its first end.
    for (int i = 0; i < area->lineCount && i < TerrainLineCapacity; i++)
        Text(area->lines[i].X1 - CamX(), area->lines[i].Y1 - CamY(), "%02d", i);
    const TerrainLine* line = CurrentLine(area);
    if (EditorMode != EditorEditLine || !line) return;
    DrawEditBox();
    Text(260, 150, "地形ラインTYPE：%s", TerrainLineLabel(line->TYPE));
    const char* const labels[] = {"座標X1：%d", "座標Y1：%d", "座標X2：%d", "座標Y2：%d", "角度：%d"};
    const int values[] = {line->X1, line->Y1, line->X2, line->Y2, line->angle};
    // Each label is used as the format for its value.
    for (int i = 0; i < 5; i++) Text(260, 170 + 20 * i, labels[i], values[i]);
    // Links are shown as raw numbers, so none shows as 255.
    Text(260, 270, "前番号：%d", line->prevLine);
    Text(260, 290, "後番号：%d", line->nextLine);
    Text(260, 310, "グループ：%d", line->group);
    DrawCursorStar();
}

template <typename Entry>
void DrawEntryBoxes(const Entry* entries, int count, unsigned int colour)
{
    // Entries of type 0 are skipped; the others get a 32-pixel box at alpha 160 with their number.
    SetBlendMode(BlendAlpha, 160);
    for (int i = 0; i < count && i < PlacementCapacity; i++) {
        if (entries[i].TYPE == 0) continue;
        int x = entries[i].X - CamX(), y = entries[i].Y - CamY();
        DrawRectangle(x, y, x + 32, y + 32, colour, 1);
        Text(x, y, "%02d", i);
    }
}

void DrawEnemyPages()
{
    DrawEntryBoxes(EnemyPlacementTable[AreaNumber], EnemyPlacementCount[AreaNumber], ColorWhite);
    const PlacementEntry* e = CurrentEnemy();
    if (EditorMode != EditorEditEnemy || !e) return;
    DrawEditBox();
    Text(260, 150, "エネミーTYPE：%s", EnemyTypeLabel(e->TYPE));
    Text(260, 170, "座標X：%d", e->X);
    Text(260, 190, "座標Y：%d", e->Y);
    Text(260, 210, "出現距離：%d", e->appearDistance);
    Text(260, 230, "振り向き：%d", e->facing);
    Text(260, 250, "特性：%d", e->trait);
    DrawCursorStar();
}

void DrawGimmickPages()
{
    DrawEntryBoxes(GimmickPlacementTable[AreaNumber], GimmickPlacementCount[AreaNumber], ColorGreen);
    const GimmickPlacementEntry* g = CurrentGimmick();
    if (EditorMode != EditorEditGimmick || !g) return;
    DrawEditBox();
    Text(260, 150, "ギミックTYPE：%s", GimmickTypeLabel(g->TYPE));
    Text(260, 170, "座標X：%d", g->X);
    Text(260, 190, "座標Y：%d", g->Y);
    Text(260, 210, "振り向き：%d", g->facing);
    Text(260, 230, "特性：%d", g->trait);
    DrawCursorStar();
}

void DrawPalette()
{
    // The chips are drawn at half scale, centred 8 pixels into 16-pixel cells, with rows starting
    // at y 32, the same layout PickChipStep reads the mouse against.
    for (int k = 0; k < ChipTableSize; k++)
        DrawImageRotated((k % 16) * 16 + 8, (k / 16) * 16 + 40, 0.5, 0.0, ChipTable[k].handle, 1, 0);
    int k = EditorCursor;
    // The row index plus 2, times 16, is the same 32-pixel offset from the top.
    int x = (k % 16) * 16, y = (k / 16 + 2) * 16;
    DrawRectangle(x, y, x + 16, y + 16, ColorWhite, 0);
}

void DrawModePage(const AreaRecord* area)
{
    switch (EditorMode) {
    case EditorSelectStage:
        Text(160, 120, "STAGE: %d", EditorStageChoice);
        DrawStar(130, 120);
        break;
    case EditorMapSize:
        Text(160, 120, "SizeX   : %d", area->SizeX);
        Text(160, 140, "SizeY   : %d", area->SizeY);
        Text(160, 160, "Scene数 : %d", AreaCount);
        DrawStar(130, 120 + 20 * EditorCursor);
        break;
    // This shows the cursor, which after picking is the palette cell, or EditorChipValue - 1.
    case EditorPaintChips: Text(480, 1, "ChipNum: %d", EditorCursor); break;
    case EditorPickChip: DrawPalette(); break;
    case EditorPlaceLines:
    case EditorEditLine: DrawLinePages(area); break;
    case EditorPlaceEnemies:
    case EditorEditEnemy: DrawEnemyPages(); break;
    case EditorPlaceGimmicks:
    case EditorEditGimmick: DrawGimmickPages(); break;
    default: break;
    }
}

void DrawClearCountdown()
{
    // Nothing is drawn until Ctrl and K have been held together for at least one frame.
    if (EditorClearHold < 1) return;
    for (const ClearTexts& texts : ClearMessages)
        if (texts.mode == EditorMode)
            Text(260, 210, "%s", EditorClearHold < EditorClearFrames ? texts.counting : texts.done);
}

void DrawCursor()
{
    int x = EditorCellX * MapChipSize - CamX(), y = EditorCellY * MapChipSize - CamY();
    // The chip that painting would write is shown half-transparent on the cursor cell.
    if (EditorChipValue != 0) {
        SetBlendMode(BlendAlpha, 128);
        DrawImage(x, y, ChipTable[EditorChipValue - 1].handle, 1);
    }
    // On the palette page, the palette draws its own frame, so the cell frame is left out.
    if (EditorMode != EditorPickChip) DrawRectangle(x, y, x + 32, y + 32, ColorWhite, 0);
}

void DrawOverview(const AreaRecord* area)
{
    SetBlendMode(BlendAlpha, 128);
    DrawRectangle(0, 0, 800, 450, ColorBlack, 1);
    for (int r = 0; r < area->SizeY && r < ChipGridSize; r++)
        for (int c = 0; c < area->SizeX && c < ChipGridSize; c++) DrawChip(area->chips[r][c], 5 + 8 * c, 10 + 8 * r, 0.25);
    Text(610, 434, "%s", "*マップエディットモード*");
}

}  // namespace

void DrawMapEditor()
{
    const AreaRecord* area = CurrentArea();
    // A 70-pixel strip is darkened at alpha 96 behind the status text.
    SetBlendMode(BlendAlpha, 96);
    DrawRectangle(0, 0, 800, 70, ColorBlack, 1);
    DrawLineSegment(0, 70, 800, 70, ColorWhite);
    if (EditorGrid) DrawGrid(area);
    DrawStatus(area);
    if (EditorMode < EditorModeCount) Text(260, 1, "%s", ModePrompts[EditorMode]);
    DrawModePage(area);
    DrawClearCountdown();
    if (EditorMessageTimer > 0) Text(260, 390, "%s", EditorMessage);
    DrawCursor();
    // The overview is drawn last, so it covers every panel drawn before it.
    if (EditorOverview) DrawOverview(area);
}
