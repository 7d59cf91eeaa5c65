// The extra menu: the four extra modes, the extra records and the gallery, the start fade of a
// mode and the set-up of its run, and the notices that follow a boss-practice run.
#include <climits>
#include <cstring>
#include "core/core.h"
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/start_fade.h"
#include "platform/graphics.h"
#include "player/player.h"
#include "stage/stage.h"

enum { ExtraCursorSlideFrames = 12, ExtraRowStep = 60, HeadingSlideFrames = 24 };

// What choosing a mode sets up: the boss it starts at, whether hits leave the enemies' life
// alone, the difficulty and the play counter it raises (null: none).
struct ExtraModeStart {
    int stage;
    uint8_t noDamage;
    uint8_t difficulty;
    int32_t* plays;
    int cover;   // the start fade's last picture
};

static ExtraModeStart ModeStart(int item)
{
    switch (item) {
    case ExtraItemBossPractice: return {2, 1, 0, nullptr, Sheet_fade03};
    case ExtraItemScoreAttack: return {5, 1, 0, &ExtraModes.scoreAttackPlays, Sheet_fade04};
    case ExtraItemBossRush: return {0, 0, 0, &ExtraModes.rushPlays[0], Sheet_fade05};
    default: return {0, 0, 1, &ExtraModes.rushPlays[1], Sheet_fade06};
    }
}

// One row of the menu: its picture and its highlight.
struct ExtraMenuRow {
    int picture;     // t_ef_05 cell
    int highlight;   // t_ef_08 cell
};

static const ExtraMenuRow ExtraMenuRows[ExtraItemCount] = {
    {7, 14},   // boss practice
    {8, 15},   // score attack
    {9, 16},   // boss rush
    {10, 17},  // boss rush, hard
    {5, 12},   // extra records
    {11, 18},  // gallery
};

static bool HardRushOffered()
{
    return ExtraModes.rushStages[0] >= 6;
}

static void MoveExtraCursor(int to)
{
    ExtraMenuPrevCursor = ExtraMenuCursor;
    ExtraMenuCursor = to;
    ExtraMenuCursorSlide = ExtraCursorSlideFrames;
    PlaySoundEffect(SoundSelect);
}

static int ExtraCursorStep(int step)
{
    int to = (ExtraMenuCursor + step + ExtraItemCount) % ExtraItemCount;
    if (to == ExtraItemBossRushHard && !HardRushOffered()) to += step;
    return to;
}

static void ChooseExtraItem()
{
    int item = ExtraMenuCursor;
    if (item == ExtraItemRecords || item == ExtraItemGallery) {
        if (Play.clearCount == 0) return;
        SceneNumber = item == ExtraItemRecords ? SceneExtraRecords : SceneGallery;
        ExtraMenuPrevCursor = item;
        ExtraMenuCursorSlide = ExtraCursorSlideFrames;
        PlaySoundEffect(SoundEnter);
        return;
    }
    if (item == ExtraItemBossRushHard && !HardRushOffered()) return;
    ExtraMenuFadeTimer = StartFadeFrames;
    PlaySoundEffect(SoundEnter2);
}

static void ReadExtraMenuInput()
{
    if (HeldUp.slot[0] == 1) MoveExtraCursor(ExtraCursorStep(-1));
    else if (HeldDown.slot[0] == 1) MoveExtraCursor(ExtraCursorStep(1));
    if (HeldButton1.slot[0] == 1) {
        // The title goes on where it was, on its extra-menu item.
        SceneNumber = SceneTitle;
        ExtraMenuCursor = 0;
        ExtraMenuPrevCursor = 0;
        PlaySoundEffect(SoundCancel);
        return;
    }
    if (HeldButton0.slot[0] == 1) ChooseExtraItem();
}

static void ResetExtraRunStats()
{
    memset(&ExtraRunStats, 0, sizeof ExtraRunStats);
    ExtraRunStats.lastSpell = 255;
    memset(ExtraRunStats.dashCancelMoves, 255, sizeof ExtraRunStats.dashCancelMoves);
}

// The mode's run: the play is counted and saved before the stage starts, so a run given up
// still counts. The record in memory is the one saved; a failed save keeps its unlocks there.
static void StartExtraMode()
{
    int item = ExtraMenuCursor;
    ExtraModeStart start = ModeStart(item);
    Difficulty = start.difficulty;
    NoDamageMode = start.noDamage;
    StageNumber = start.stage;
    AreaNumber = StageBossArea[start.stage];
    if (start.plays && *start.plays < INT32_MAX) ++*start.plays;
    memset(&ExtraRunRecord, 0, sizeof ExtraRunRecord);
    memset(NewUnlockQueue, 0, sizeof NewUnlockQueue);
    ResetExtraRunStats();
    (void)SaveDataFile(DataExtra);
    LockedEnemy = NoLockedEnemy;
    AllTime = 0;
    EquipSavedLoadout();
    ExtraMode = (uint8_t)(item + 1);
    StartStage(0);
}

static void DrawExtraMenuFrame()
{
    DrawScreenBox(ColorWhite, 255);
    DrawSheetCell(Sheet_t_ef_11, 0, 400, 225, BlendAlpha, (G_TIME < 60 ? G_TIME : 60) * 255 / 60);
    int p = G_TIME * 100 / HeadingSlideFrames;
    SetBlendMode(BlendAlpha, (p < 100 ? p : 100) * 255 / 100);
    int turn = 2 * G_TIME % HalfDegreeTurn;
    DrawTurningCorner(64, 48, turn);
    DrawTurningCorner(736, 402, HalfDegreeTurn - turn);
    int q = 0;
    if (G_TIME < HeadingSlideFrames) {
        int left = HeadingSlideFrames - G_TIME;
        q = left * left * left * 100 / EaseCube24;
    }
    DrawImageRotated(180 + q, 48, 1.0, 0.0, SheetImage(Sheet_t_ef_05, 6), 1, 0);
    SetBlendMode(BlendAlpha, 32);
    DrawLineSegment(332, 0, 332, 450, ColorBlack);
}

static void DrawExtraMenuItems()
{
    SetSamplingMode(SamplingBilinear);
    for (int m = 0; m < ExtraItemCount; m++) {
        int y = 70 + ExtraRowStep * m;
        bool selected = m == ExtraMenuCursor;
        int alpha = selected ? 255 : 160;
        if (!selected && ExtraMenuPanelSlide > 12) alpha = (24 - ExtraMenuPanelSlide) * alpha / 12;
        if (m == ExtraItemBossRushHard && !HardRushOffered()) alpha = 80;
        DrawSheetCell(Sheet_t_ef_05, ExtraMenuRows[m].picture, 484, y, BlendAlpha, alpha);
        if (!selected) continue;
        int highlight = (ExtraCursorSlideFrames - ExtraMenuCursorSlide) * 255 / ExtraCursorSlideFrames;
        DrawSheetCell(Sheet_t_ef_08, ExtraMenuRows[m].highlight, 478, y + 25, BlendAlpha, highlight);
    }
}

static void DrawExtraMenu(bool started)
{
    DrawExtraMenuFrame();
    int t = ExtraMenuFadeTimer;
    if (SceneNumber == SceneExtraMenu && (t == 0 || t > ItemsGone)) {
        DrawExtraMenuItems();
        int y = ExtraRowStep * ExtraMenuCursor + 73;
        // The glide keeps the step of the title's rows.
        if (ExtraMenuCursorSlide > 0) y += CursorEase(ExtraMenuCursorSlide, ExtraMenuPrevCursor, ExtraMenuCursor, 70);
        if (t == 0 || t > CaptureFrame) DrawStartFadeCursor(y, t);
    }
    if (t >= 1 && t <= ItemsGone && ZoomFadeTimer > 0) DrawStartZoomFade();
    if (G_TIME < 30) DrawScreenBox(ColorWhite, (30 - G_TIME) * 255 / 30);
    DrawStartBlackOut(t, ModeStart(ExtraMenuCursor).cover, started);
}

void RunExtraMenuScene()
{
    if (G_TIME == 1) {
        ExtraMenuPanelSlide = 0;
        ExtraMenuCursorSlide = 0;
        if (ExtraMode == ExtraModeBossPractice) ExtraMenuNoticeMode = 1;
    }
    if (ExtraMenuCursor < 0 || ExtraMenuCursor >= ExtraItemCount) ExtraMenuCursor = 0;
    if (ExtraMenuNoticeMode) {
        DrawExtraMenu(false);
        if (RunModeOneUnlockNotices()) {
            ExtraMenuNoticeMode = 0;
            ExtraMode = ExtraModeNone;
        }
        return;
    }
    bool started = false;
    if (ExtraMenuFadeTimer == 0) ReadExtraMenuInput();
    else if ((started = StepStartFade(&ExtraMenuFadeTimer))) StartExtraMode();
    DrawExtraMenu(started);
    if (!started) StepMenuSlides(&ExtraMenuPanelSlide, &ExtraMenuCursorSlide);
}
