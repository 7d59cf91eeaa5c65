// The title: press start, the three main items, the start sub-menu with its stage select, the
// 150-frame start fade and the set-up of the run it starts.
#include <cstring>
#include "core/core.h"
#include "core/eases.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/start_fade.h"
#include "platform/graphics.h"
#include "platform/images.h"
#include "platform/sound.h"
#include "player/player.h"
#include "stage/stage.h"
#include "stage/story/story.h"

int TitleCursor;
int TitlePrevCursor;
int TitleCursorSlide;
int TitlePanelSlide;
int TitleFadeTimer;
int StageSelectChoice;
uint8_t ContinueChosen;

enum {
    TitleQuietFrames = 30,   // no input before the title has shown for half a second
    PanelSlideFrames = 24,
    CursorSlideFrames = 12,
};

// One item of the title: its picture, its row and its highlight.
struct TitleItemRow {
    int item;
    int picture;     // t_ef_05 cell
    int y;
    int highlight;   // t_ef_08 cell
};

static const TitleItemRow MainItems[] = {
    {TitleStart, 0, 140, 0},
    {TitleOptions, 1, 220, 1},
    {TitleQuit, 2, 300, 2},
};

static const TitleItemRow SubItems[] = {
    {TitleExtraMenu, 6, 70, 13},   // only once cleared
    {TitleNewGame, 0, 140, 9},
    {TitleContinue, 3, 210, 10},
    {TitleStageSelect, 4, 280, 11},
    {TitleRecords, 5, 350, 12},    // greyed until the first clear
};

static bool Cleared()
{
    return Play.clearCount != 0;
}

// The stage a continue starts and the stage select reaches: a save that holds no playable stage
// (99, a new game whose save could not be written, or anything above 6) counts as stage 0.
static int FurthestPlayableStage()
{
    return Play.furthestStage > 6 ? 0 : Play.furthestStage;
}

// Before the first clear the stage select reaches the furthest stage; after it, stages 0..5.
static int StageSelectLast()
{
    return Cleared() ? 5 : FurthestPlayableStage();
}

static void MoveCursor(int to)
{
    TitlePrevCursor = TitleCursor;
    TitleCursor = to;
    TitleCursorSlide = CursorSlideFrames;
    PlaySoundEffect(SoundSelect);
}

static void MoveInMainItems()
{
    if (HeldUp.slot[0] == 1) MoveCursor(TitleCursor == TitleStart ? TitleQuit : TitleCursor - 1);
    else if (HeldDown.slot[0] == 1) MoveCursor(TitleCursor == TitleQuit ? TitleStart : TitleCursor + 1);
    if (HeldButton1.slot[0] == 1) {
        TitleCursor = TitlePressStart;
        TitlePanelSlide = -PanelSlideFrames;
        PlaySoundEffect(SoundCancel);
    }
}

static int SubMenuUp(int cursor)
{
    if (Cleared()) {
        if (cursor == TitleExtraMenu) return TitleRecords;
        return cursor - 1 < TitleNewGame ? TitleExtraMenu : cursor - 1;
    }
    return cursor - 1 < TitleNewGame ? TitleStageSelect : cursor - 1;
}

static int SubMenuDown(int cursor)
{
    if (Cleared()) {
        if (cursor == TitleExtraMenu) return TitleNewGame;
        return cursor + 1 > TitleRecords ? TitleExtraMenu : cursor + 1;
    }
    return cursor + 1 > TitleStageSelect ? TitleNewGame : cursor + 1;
}

static void MoveInSubMenu()
{
    if (HeldUp.slot[0] == 1) MoveCursor(SubMenuUp(TitleCursor));
    else if (HeldDown.slot[0] == 1) MoveCursor(SubMenuDown(TitleCursor));
    if (HeldButton1.slot[0] == 1) {
        TitlePrevCursor = TitleCursor - 10;
        TitleCursor = TitleStart;
        TitleCursorSlide = CursorSlideFrames;
        PlaySoundEffect(SoundCancel);
    }
}

// Past either end the choice wraps to the other.
static void BoundStageChoice()
{
    int last = StageSelectLast();
    if (StageSelectChoice < 0) StageSelectChoice = last;
    if (StageSelectChoice > last) StageSelectChoice = 0;
}

static void ChooseStage()
{
    if (HeldRight.slot[0] == 1) StageSelectChoice++;
    else if (HeldLeft.slot[0] == 1) StageSelectChoice--;
    BoundStageChoice();
}

// An item that opens a screen or a sub-menu: the cursor eases from prev, sound 1.
static void OpenFrom(int prev)
{
    TitlePrevCursor = prev;
    TitleCursorSlide = CursorSlideFrames;
    PlaySoundEffect(SoundEnter);
}

static void ChooseRun()
{
    TitleFadeTimer = StartFadeFrames;
    PlaySoundEffect(SoundEnter2);
}

static void DecideItem()
{
    switch (TitleCursor) {
    case TitlePressStart:
        TitleCursor = TitleStart;
        TitlePanelSlide = PanelSlideFrames;
        OpenFrom(0);
        break;
    case TitleStart:
        TitleCursor = FurthestPlayableStage() > 0 ? TitleContinue : TitleNewGame;
        OpenFrom(TitleNewGame);
        break;
    case TitleOptions:
        SceneNumber = SceneOptions;
        OpenFrom(TitleOptions);
        break;
    case TitleQuit:
        SceneNumber = SceneQuit;
        CaptureZoomRequest = 1;
        PlaySoundEffect(SoundEnter);
        break;
    case TitleNewGame: ChooseRun(); break;
    case TitleContinue:
        ContinueChosen = 1;
        ChooseRun();
        break;
    case TitleStageSelect: ChooseRun(); break;
    case TitleRecords:
        if (!Cleared()) break;
        SceneNumber = SceneRecords;
        OpenFrom(TitleRecords);
        break;
    case TitleExtraMenu:
        if (!Cleared()) break;
        SceneNumber = SceneExtraMenu;
        G_TIME = 0;
        OpenFrom(TitleExtraMenu);
        break;
    }
}

static void ReadTitleInput()
{
    if (TitleCursor >= TitleStart && TitleCursor <= TitleQuit) MoveInMainItems();
    else if (TitleCursor >= TitleNewGame && TitleCursor <= TitleExtraMenu) MoveInSubMenu();
    if (TitleCursor == TitleStageSelect) ChooseStage();
    if (HeldButton0.slot[0] == 1 && HeldButton1.slot[0] != 1) DecideItem();
}

// The run the title starts: the stage, the saved figures of a continue or a stage select (zeros
// for a new game), the equipment and the story's run flags, then the stage itself.
static void SetUpRun()
{
    AreaNumber = 0;
    bool stageSelect = !ContinueChosen && TitleCursor == TitleStageSelect;
    if (ContinueChosen) {
        StageNumber = FurthestPlayableStage();
        if (StageNumber == 6) AreaNumber = 6;
    } else if (stageSelect) {
        BoundStageChoice();
        StageNumber = StageSelectChoice;
    } else {
        StageNumber = 9;   // the prologue
        Play.furthestStage = 99;
    }
    StageSelectPlay = stageSelect ? 1 : 0;
    Difficulty = 0;
    if (ContinueChosen || stageSelect) {
        PointTotal = Play.savedPointTotal;
        SkillGauge = Play.savedGauge;
        AllCredit = Play.savedAllCredit;
        AllTime = Play.savedAllTime;
        AllScore = Play.savedAllScore[0];
    } else {
        PointTotal = 0;
        AllCredit = 0;
        AllTime = 0;
        AllScore = 0;
    }
    LockedEnemy = NoLockedEnemy;
    EquipSavedLoadout();
    HintsEnabled = 1;
    RunJustStarted = 1;
    KeepSavedCredit = 1;
    NoDamageMode = 0;
    ExtraMode = ExtraModeNone;
    StartStage(0);
}

void EquipSavedLoadout()
{
    Player.slot = 0;
    for (int slot = 0; slot < EquipmentSlotCount; slot++) {
        if (Play.equipSkills[slot] == 0) Play.equipSkills[slot] = 51;
        EquippedSkills[slot] = Play.equipSkills[slot];
        EquippedSpells[slot] = Play.equipSpells[slot];
    }
}

static int Cube(int v)
{
    return v * v * v;
}

// The blur behind the open panel, and the blur that clears as the panel closes.
static void DrawTitleBackdrop()
{
    int s = TitlePanelSlide;
    int blur = -1, pink = 0;
    if (TitleCursor != TitlePressStart) {
        blur = 200 - Cube(s) * 200 / EaseCube24;
        pink = (24 - s) * 32 / 24;
    } else if (s < 0) {
        blur = -Cube(s) * 200 / EaseCube24;
        pink = -s * 32 / 24;
    }
    DrawMenuBackdrop(blur, pink, blur >= 0 ? (float)blur * 0.1f / 200.0f : 0.0f);
}

static void DrawTitlePanel()
{
    int s = TitlePanelSlide;
    bool open = TitleCursor != TitlePressStart;
    if (open && s < 13) DrawMenuPanel(300);
    else if (open) DrawMenuPanel((200 + Cube(12 - s) * 200 / EaseCube12) * 300 / 200);
    else if (s < -12) DrawMenuPanel(Cube(-s - 11) * 200 / EaseCube12 * 300 / 200);
}

static bool InSubMenu()
{
    return TitleCursor >= TitleNewGame;
}

static void DrawItem(const TitleItemRow& row, int rest)
{
    int s = TitlePanelSlide;
    bool selected = row.item == TitleCursor;
    int alpha = selected ? 255 : rest;
    if (s > 12) alpha = (24 - s) * alpha / 12;
    DrawSheetCell(Sheet_t_ef_05, row.picture, 484, row.y, BlendAlpha, alpha);
    if (!selected) return;
    int highlight = (12 - TitleCursorSlide) * 255 / 12;
    DrawSheetCell(Sheet_t_ef_08, row.highlight, 478, row.y + 25, BlendAlpha, highlight);
    if (row.item == TitleStageSelect) DrawSheetCell(Sheet_t_ef_08, 19, 478, 317, BlendAlpha, highlight);
}

static void DrawStageSelectPicture()
{
    DrawSheetCell(Sheet_t_ef_10, StageSelectChoice, 201, 284, BlendNone, 255);
    int f = RealFrameCount % 24;
    int alpha = 255 - f * 255 / 24;
    DrawSheetCell(Sheet_t_ef_09, 0, 142 - f / 2, 282, BlendAlpha, alpha);
    DrawSheetCell(Sheet_t_ef_09, 1, 258 + f / 2, 282, BlendAlpha, alpha);
}

static void DrawTitleItems()
{
    SetSamplingMode(SamplingBilinear);
    if (!InSubMenu()) {
        for (const TitleItemRow& row : MainItems) DrawItem(row, 160);
        return;
    }
    for (const TitleItemRow& row : SubItems) {
        if (row.item == TitleExtraMenu && !Cleared()) continue;
        DrawItem(row, row.item == TitleRecords && !Cleared() ? 80 : 160);
    }
    if (TitleCursor == TitleStageSelect) DrawStageSelectPicture();
}

// The cursor's row: main items 80 apart from 143, sub-menu rows 70 apart with 19 as the row above 10.
static int TitleCursorY(int item, int sub)
{
    if (!sub) return 143 + 80 * item;
    return 70 * (item == TitleExtraMenu ? 9 : item) - 557;
}

static void DrawTitleCursor()
{
    bool sub = InSubMenu();
    int row = sub ? TitleCursorY(TitleCursor, 1) : TitleCursorY(TitleCursor, 0);
    if (TitleCursorSlide > 0) {
        int prev = sub && TitlePrevCursor == TitleExtraMenu ? 9 : TitlePrevCursor;
        int current = sub && TitleCursor == TitleExtraMenu ? 9 : TitleCursor;
        row += CursorEase(TitleCursorSlide, prev, current, sub ? 70 : 80);
    }
    DrawStartFadeCursor(row, TitleFadeTimer);
}

static void DrawTitle(bool started)
{
    DrawTitleBackdrop();
    DrawTitlePanel();
    int t = TitleFadeTimer;
    if (SceneNumber == SceneTitle && TitleCursor != TitlePressStart && (t == 0 || t > ItemsGone)) {
        DrawTitleItems();
        if (t == 0 || t > CaptureFrame) DrawTitleCursor();
    }
    DrawMenuFooter();
    if (t >= 1 && t <= ItemsGone && ZoomFadeTimer > 0) DrawStartZoomFade();
    DrawStartBlackOut(t, Sheet_fade03, started);
}

void RunTitleScene()
{
    bool started = false;
    if (G_TIME == 1) {
        TitleCursor = TitlePressStart;
        TitlePanelSlide = 0;
        TitleCursorSlide = 0;
        ContinueChosen = 0;
    } else if (G_TIME > TitleQuietFrames) {
        if (TitleFadeTimer == 0) ReadTitleInput();
        else if ((started = StepStartFade(&TitleFadeTimer))) SetUpRun();
    }
    DrawTitle(started);
    if (G_TIME != 1 && !started) StepMenuSlides(&TitlePanelSlide, &TitleCursorSlide);
}

// The layers' rows: the far one from the top, the near one from row 250 to the bottom.
enum { NearLayerTop = 250 };

bool TitleBackgroundCoversStage()
{
    int farWidth, farHeight, nearWidth, nearHeight;
    if (TitleFadeTimer != 0 || GetImageSize(SheetImage(Sheet_t_ef_00, 0), &farWidth, &farHeight) != 0 ||
        GetImageSize(SheetImage(Sheet_t_ef_01, 0), &nearWidth, &nearHeight) != 0)
        return false;
    return farWidth >= 800 && nearWidth >= 800 && farHeight >= NearLayerTop && nearHeight >= 450 - NearLayerTop;
}

void DrawTitleBackground()
{
    if (TitleFadeTimer > 0 && TitleFadeTimer < CaptureFrame) return;
    SetBlendMode(BlendNone, 255);
    // Two copies of each layer side by side scroll left endlessly, at 1/2 and 2/3 pixel a frame.
    float far = -(float)(G_TIME % 1600) * 0.5f;
    float near = -(float)(G_TIME % 1200) / 1.5f;
    for (int copy = 0; copy < 2; copy++) {
        DrawImageF(far + 800.0f * (float)copy, 0, SheetImage(Sheet_t_ef_00, 0), 0);
        DrawImageF(near + 800.0f * (float)copy, NearLayerTop, SheetImage(Sheet_t_ef_01, 0), 0);
    }
    int logo = SheetImage(Sheet_tit00, 0);
    if (G_TIME >= 60) {
        DrawImageRotated(400, 200, 1.0, 0.0, logo, 1, 0);
        return;
    }
    // The logo fades in under a flash that fades out.
    SetBlendMode(BlendAlpha, G_TIME * 255 / 60);
    DrawImageRotated(400, 200, 1.0, 0.0, logo, 1, 0);
    SetBlendMode(BlendAdd, (60 - G_TIME) * 255 / 30);
    DrawImageRotated(400, 200, 1.0, 0.0, logo, 1, 0);
}
