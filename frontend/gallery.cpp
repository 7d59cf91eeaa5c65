// The gallery: the 48 collection entries as a grid, their names and descriptions, and the bonus
// pictures that the milestone entries open, loaded in the background behind a white fade.
#include <cstdio>
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/viewer_frame.h"
#include "platform/graphics.h"
#include "platform/handles.h"
#include "render/numbers.h"

enum {
    GalleryColumns = 8,
    MilestoneRow = 40,        // the first cell of the milestone row
    PictureFadeFrames = 12,
    PictureHeld = 13,         // the white holds while the picture loads
    SmallRow = 4,
    SmallStyle = 3,
};

static int CellX(int c)
{
    return 160 + 68 * (c % GalleryColumns);
}

static int CellY(int c)
{
    return c < MilestoneRow ? 120 + 40 * (c / GalleryColumns) : 350;
}

static bool CellUnlocked(int c)
{
    return CollectionEntryUnlocked(c + 1);
}

// The cell picture ("t_ef_18"): locked, practice, score attack, boss rush, the hard rush's, milestone.
static int CellPicture(int c)
{
    if (!CellUnlocked(c)) return 0;
    int id = c + 1;
    if (id <= 8) return 1;
    if (id <= 24) return 2;
    if (id <= 39) return 3;
    return id == 40 ? 4 : 5;
}

static void MoveGalleryCursor(int to)
{
    ViewerPrevCursor = ViewerCursor;
    ViewerCursor = (uint8_t)to;
    ViewerSlide = ViewerSlideFrames;
}

static void ReadGalleryInput()
{
    int c = ViewerCursor;
    int rowStart = c - c % GalleryColumns;
    if (HeldRight.slot[0] == 1) MoveGalleryCursor(rowStart + (c + 1) % GalleryColumns);
    c = ViewerCursor;
    if (HeldLeft.slot[0] == 1) MoveGalleryCursor(rowStart + (c + GalleryColumns - 1) % GalleryColumns);
    if (HeldDown.slot[0] == 1) MoveGalleryCursor((ViewerCursor + GalleryColumns) % CollectionEntryCount);
    if (HeldUp.slot[0] == 1) MoveGalleryCursor((ViewerCursor + MilestoneRow) % CollectionEntryCount);
    c = ViewerCursor;
    if (HeldButton0.slot[0] == 1 && c >= MilestoneRow && CellUnlocked(c)) {
        ViewerSlide = ViewerSlideFrames;
        BonusPictureOpen = 1;
        PlaySoundEffect(SoundEnter);
        char path[64];
        snprintf(path, sizeof path, "Resource4\\bonus_%02d.dat", c - MilestoneRow);
        LoadMenuPicture(path);
        return;
    }
    if (HeldButton1.slot[0] == 1) {
        SceneNumber = SceneExtraMenu;
        ViewerSlide = 0;
        ViewerFrames = 0;
        ReleaseMenuPicture();
        PlaySoundEffect(SoundCancel);
    }
}

// The picture's timer: white in (24..13), held while loading, picture in (12..1), shown (0);
// closed by decide or cancel: white in over it (-24..-13), white out over the grid (-12..-1).
// A picture that failed to load holds nothing: the white fades out over no picture.
static void StepBonusPicture()
{
    if (ViewerSlide == PictureFadeFrames && IsHandleLoading(MenuPictureImage) == 1) {
        ViewerSlide = PictureHeld;
    } else if (ViewerSlide == 0) {
        if (HeldButton0.slot[0] == 1 || HeldButton1.slot[0] == 1) {
            ViewerSlide = -ViewerSlideFrames;
            PlaySoundEffect(SoundCancel);
        }
    } else if (ViewerSlide == -1) {
        BonusPictureOpen = 0;
    }
}

static void DrawCellNumber(int x, int y, int number, int alpha)
{
    SetBlendMode(BlendAdd, alpha);
    DrawNumber(x, y, (uint64_t)number, 1, SmallRow, SmallStyle);
}

// The slow pulse of the milestones and the banner (0..1, a half turn every 60 frames) and the
// cursor frame's faster one.
static float SlowPulse()
{
    return HalfDegreeSine(6 * G_TIME % 360);
}

static float FastPulse()
{
    return HalfDegreeSine(12 * G_TIME % 720);
}

static void DrawGalleryCell(int c)
{
    int x = CellX(c), y = CellY(c);
    bool unlocked = CellUnlocked(c);
    DrawSheetCell(Sheet_t_ef_18, CellPicture(c), x, y, BlendAlpha, 255);
    if (!unlocked) return;
    bool under = c == ViewerCursor;
    if (under && (G_TIME / 2) % 16 == 15) DrawSheetCell(Sheet_t_ef_18, CellPicture(c), x, y, BlendAdd, 24);
    if (c < MilestoneRow) DrawCellNumber(x + 6, y - 1, c + 1, 255);
    else DrawCellNumber(x + 6, 349, c - MilestoneRow + 1, under ? 255 - (int)(255.0f * SlowPulse()) : 255);
}

// A locked entry's description shows when an entry beside it is unlocked; the first cell has none
// before it.
static bool DescriptionShown(int c)
{
    if (CellUnlocked(c)) return true;
    if (c >= MilestoneRow) return false;
    return CellUnlocked((c + 1) % MilestoneRow) || (c > 0 && CellUnlocked(c - 1));
}

static void DrawGalleryCursor(int e)
{
    int c = ViewerCursor;
    int x = CellX(c), y = CellY(c);
    int textAlpha = e * 255 / 100;
    if (c >= MilestoneRow) {
        DrawSheetCell(Sheet_t_ef_17, 0, x, y, BlendAlpha, 255);
        if (!CellUnlocked(c)) return;
        DrawSheetCell(Sheet_font_33, c, 400, 388, BlendAlpha, textAlpha);
        DrawSheetCell(Sheet_font_40, 0, x, y, BlendAlpha, (int)(255.0f * SlowPulse()));
        return;
    }
    DrawSheetCell(Sheet_t_ef_17, 0, x, y, BlendAlpha, 192 - (int)(63.0f * FastPulse()));
    DrawSheetCell(Sheet_t_ef_16, CellUnlocked(c) ? c + 1 : 0, 190, 388, BlendAlpha, 255);
    if (DescriptionShown(c)) DrawSheetCell(Sheet_font_33, c, 400, 415, BlendAlpha, textAlpha);
}

static void DrawBevelBox(int x1, int y1, int x2, int y2)
{
    SetBlendMode(BlendAlpha, 24);
    DrawRectangle(x1, y1, x2, y2, ColorBlack, 1);
    DrawLineSegment(x1, y1, x2, y1, ColorBlack);
    DrawLineSegment(x1, y1, x1, y2, ColorBlack);
    DrawLineSegment(x1, y2, x2, y2, ColorWhite);
    DrawLineSegment(x2, y1, x2, y2, ColorWhite);
}

static void DrawPicture()
{
    SetBlendMode(BlendNone, 255);
    DrawImage(0, 0, MenuPictureImage, 0);
}

static void DrawBonusPicture()
{
    int E = ViewerSlide;
    if (E >= PictureHeld) {
        DrawScreenBox(ColorWhite, (ViewerSlideFrames - E) * 255 / PictureFadeFrames);
    } else if (E == PictureFadeFrames) {
        DrawScreenBox(ColorWhite, 255);
    } else if (E >= 0) {
        DrawPicture();
        if (E > 0) DrawScreenBox(ColorWhite, E * 255 / PictureFadeFrames);
    } else if (E <= -PictureHeld) {
        DrawPicture();
        DrawScreenBox(ColorWhite, (E + ViewerSlideFrames) * 255 / PictureFadeFrames);
    } else {
        DrawScreenBox(ColorWhite, -E * 255 / PictureFadeFrames);
    }
}

static void DrawGallery()
{
    int o = ViewerFade();
    int e = 100 - (ViewerSlide < 0 ? -ViewerSlide : ViewerSlide) * 100 / ViewerSlideFrames;
    DrawViewerFrame(Sheet_t_ef_05, 11, 180, 48, o, false);
    DrawSheetCell(Sheet_t_ef_12, 0, 190, 318, BlendAlpha, o * 255 / 100);
    DrawBevelBox(124, 98, 672, 302);
    DrawBevelBox(124, 328, 672, 372);
    for (int c = 0; c < CollectionEntryCount; c++) DrawGalleryCell(c);
    if (CellUnlocked(RunEntryCount - 1)) {
        DrawSheetCell(Sheet_font_41, 0, 400, 78, BlendAlpha, 255);
        DrawSheetCell(Sheet_font_41, 0, 400, 78, BlendAdd, 80 - (int)(80.0f * SlowPulse()));
    }
    DrawGalleryCursor(e);
    if (BonusPictureOpen) DrawBonusPicture();
}

void RunGalleryScene()
{
    if (ViewerCursor >= CollectionEntryCount) ViewerCursor = 0;
    if (!BonusPictureOpen) ReadGalleryInput();
    else StepBonusPicture();
    if (SceneNumber == SceneGallery) {
        if (ViewerFrames == 0) {
            ViewerCursor = 0;
            ViewerSlide = ViewerSlideFrames;
        }
        ViewerFrames++;
        StepViewerSlide();
    }
    DrawGallery();
}
