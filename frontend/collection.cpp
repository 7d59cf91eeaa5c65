// The collection's flags and unlocks, the conditions of the boss-practice entries 1..8 and the
// notices that announce what a run unlocked.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/unlock_notices.h"
#include "platform/graphics.h"
#include "render/numbers.h"

bool CollectionEntryUnlocked(int id)
{
    return id >= 1 && id <= CollectionEntryCount && ExtraModes.collectionFlags[id - 1] != 0;
}

void UnlockCollectionEntry(uint8_t id)
{
    if (id < 1 || id > CollectionEntryCount) return;
    for (uint8_t& queued : NewUnlockQueue) {
        if (queued != 0) continue;
        if (!CollectionEntryUnlocked(id)) {
            queued = id;
            ExtraModes.collectionFlags[id - 1] = 1;
        }
        break;
    }
    int unlocked = 0;
    for (int k = 1; k <= RunEntryCount; k++) unlocked += CollectionEntryUnlocked(k);
    // Milestones come without a notice of their own.
    for (int k = 1; k <= CollectionEntryCount - RunEntryCount; k++)
        if (unlocked >= MilestoneStep * k) ExtraModes.collectionFlags[RunEntryCount + k - 1] = 1;
}

// Boss practice keeps its figures in the saved record, so they add up over runs.
struct PracticeMoveEntry {
    uint8_t id;
    uint8_t firstMove, lastMove;   // every move of the range has hit
};

static const PracticeMoveEntry PracticeMoveEntries[] = {
    {1, 0, 11},    // the A moves
    {2, 21, 27},   // the B moves
    {3, 12, 20},   // the charged moves
    {4, 51, 68},   // the skills
    {5, 29, 40},   // the spells
};

enum { SlowCancelsNeeded = 10, DownSlamsNeeded = 10, TalkInterruptsNeeded = 5 };

static bool EveryMoveHit(const PracticeMoveEntry& entry)
{
    for (int move = entry.firstMove; move <= entry.lastMove; move++)
        if (ExtraModes.practiceMoveHits[move] == 0) return false;
    return true;
}

static void UnlockPracticeEntries()
{
    for (const PracticeMoveEntry& entry : PracticeMoveEntries)
        if (EveryMoveHit(entry)) UnlockCollectionEntry(entry.id);
    if (ExtraModes.practiceSlowCancels >= SlowCancelsNeeded) UnlockCollectionEntry(6);
    if (ExtraModes.practiceDownSlams >= DownSlamsNeeded) UnlockCollectionEntry(7);
    if (ExtraModes.practiceTalkInterrupts >= TalkInterruptsNeeded) UnlockCollectionEntry(8);
}

// The notices are over: the unlocks are saved (kept in memory when the save fails).
static uint8_t FinishPracticeNotices()
{
    (void)SaveDataFile(DataExtra);
    NoticeIndex = 0;
    NoticeTimer = 0;
    return 1;
}

uint8_t RunModeOneUnlockNotices()
{
    if (NoticeIndex == 0) {
        UnlockPracticeEntries();
        if (NewUnlockQueue[0] == 0) return FinishPracticeNotices();
        NoticeIndex = 1;
        NoticeTimer = 1;
    }
    if (StepUnlockNotice()) return FinishPracticeNotices();
    DrawUnlockNotice(NoticeBossPractice);
    return 0;
}

bool StepUnlockNotice()
{
    if (NoticeTimer == 1) PlaySoundEffect(SoundEnter2);
    if (NoticeTimer > NoticeLockFrames && HeldButton0.slot[0] == 1) {
        if (NoticeIndex >= UnlockQueueLength || NewUnlockQueue[NoticeIndex] == 0) return true;
        NoticeIndex++;
        NoticeTimer = 1;
        return false;
    }
    NoticeTimer++;
    return false;
}

enum { BandTop = 155, BandBottom = 295, OpeningFrames = 12, HeaderY = 185, HeaderHalfHeight = 19 };

static void DrawBand(int top, int bottom)
{
    SetBlendMode(BlendAlpha, 128);
    DrawRectangle(0, top, 800, bottom, ColorBlack, 1);
    SetBlendMode(BlendAlpha, 255);
    DrawLineSegment(0, top, 800, top, ColorWhite);
    DrawLineSegment(0, bottom, 800, bottom, ColorWhite);
}

// A picture drawn plain and, on the frames given, again additively.
static void DrawWithFlash(int sheet, int cell, int x, int y, bool flash, int flashAlpha)
{
    DrawSheetCell(sheet, cell, x, y, BlendAlpha, 255);
    if (flash) DrawSheetCell(sheet, cell, x, y, BlendAdd, flashAlpha);
}

void DrawUnlockNotice(int subtitle)
{
    if (NoticeIndex < 1 || NoticeIndex > UnlockQueueLength || NoticeTimer < 1) return;
    int t = NoticeTimer;
    int id = NewUnlockQueue[NoticeIndex - 1];
    if (t < OpeningFrames) {
        // The band opens from the middle of the screen while the header shrinks into place.
        int close = (OpeningFrames - t) * (OpeningFrames - t);
        DrawBand(BandTop + close * 70 / 144, BandBottom - close * 70 / 144);
        int halfWidth = (575 + close * 16) / 2;
        SetBlendMode(BlendAlpha, t * 255 / OpeningFrames);
        DrawImageStretched(400 - halfWidth, HeaderY - HeaderHalfHeight, 400 + halfWidth, HeaderY + HeaderHalfHeight,
                           SheetImage(Sheet_t_ef_15, 0), 1);
        return;
    }
    DrawBand(BandTop, BandBottom);
    DrawWithFlash(Sheet_t_ef_15, 0, 400, HeaderY, (t / 2) % 3 == 2, 48);
    DrawWithFlash(Sheet_t_ef_18, subtitle, 400, 235, (t / 2) % 16 == 15, 24);
    SetBlendMode(BlendAdd, 255);
    DrawNumber(406, 234, (uint64_t)id, 1, 4, 3);
    DrawSheetCell(Sheet_t_ef_16, id, 400, 268, BlendAlpha, 255);
}
