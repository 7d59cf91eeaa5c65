// The result screens of the score attack and the boss rush: the run's figures, the collection
// entries the run unlocked with their notices, a closing fade, the save and the way back to the
// extra menu. The saved record still holds the figures from before the run until that save.
#include "core/core.h"
#include "core/resources.h"
#include "frontend/frontend.h"
#include "frontend/menu_drawing.h"
#include "frontend/unlock_notices.h"
#include "frontend/viewer_frame.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "player/player.h"
#include "render/numbers.h"
#include "stage/stage.h"

enum {
    DecideFrom = 61,          // the figures take a decide from this frame on
    ClosingFrames = 60,
    ResultMusic = 99,
    MenuMusic = 98,
    SmallRow = 4,             // glyph row of the small figures
    SmallStyle = 3,           // small digits, 14 px apart
    LargeStyle = 4,           // large digits, 18 px apart
    RushBosses = 6,
    ScoreEntryFirst = 9,
    ScoreEntryLast = 24,
};

// Score-attack entries 9..24; the score and the hits are compared unsigned, the statistics signed.
static bool ScoreAttackEntryMet(int id)
{
    const ExtraRunStatsRecord& s = ExtraRunStats;
    uint32_t score = ExtraRunRecord.scoreAttackScore, hits = ExtraRunRecord.scoreAttackHits;
    switch (id) {
    case 9: return ExtraModes.scoreAttackPlays == 1;   // the first score attack (counted at its start)
    case 10: return score >= 10000;
    case 11: return score >= 20000;
    case 12: return score >= 30000;
    case 13: return hits >= 50;
    case 14: return hits >= 100;
    case 15: return hits >= 200;
    case 16: return s.noSpellDamage >= 18000;
    case 17: return s.longestJuggle >= 480 && s.juggleDamage >= 10000;
    case 18: return s.groundDamage >= 18000;
    case 19: return s.plainHitDamage >= 20000;
    case 20:
        for (uint8_t group : s.moveGroupHits)
            if (group == 0) return false;
        return true;
    case 21: return s.chainDashTotal >= 3 && s.chainDashDamage >= 8000;
    case 22: return SkillGauge < 500 && score >= 15000;
    case 23: return s.spellSwitches >= 2 && score >= 20000;
    case 24: return s.dashCancelMoves[2] != 255 && s.dashCancelDamage >= 8000;   // three different moves
    default: return false;
    }
}

// Boss-rush entries 25..40 of difficulty d; 26 is the first normal rush completed, 40 the first hard one.
static bool RushEntryMet(int id, int d)
{
    const ExtraRunStatsRecord& s = ExtraRunStats;
    const ExtraModeRecord& r = ExtraRunRecord;
    switch (id) {
    case 25: return ExtraModes.rushPlays[d] == 1;
    case 26:
    case 40: return ExtraModes.rushClears[d] == 0;
    case 27: return r.rushPerfectPhases[d] >= 10;
    case 28: return r.rushPerfectPhases[d] >= 28;
    case 29: return r.rushDamage[d] <= 1500;
    case 30: return r.rushDamage[d] <= 500;
    case 31: return s.lastRowsEntered >= 3;
    case 32: return s.lastRowsEntered >= 5;
    case 33: return s.spellsActivated >= 10;
    case 34: return s.phasesInSpell >= 6;
    case 35: return r.rushTime[d] < 54000;   // 15 minutes of boss phases
    case 36: return r.rushTime[d] < 36000;   // 10 minutes
    case 37: return s.PARAM1 >= 60;          // grazes, counted in 8 bits
    case 38: return s.PARAM2 <= 100;
    case 39: return s.skillHit == 0;
    default: return false;
    }
}

static int RushDifficulty()
{
    return Difficulty & 1;
}

// A rush lost before its sixth boss reaches this screen too; it can only earn the first-play entry.
static bool RushCompleted()
{
    return ExtraRunRecord.rushStages[RushDifficulty()] == RushBosses;
}

static void UnlockScoreAttackEntries()
{
    for (int id = ScoreEntryFirst; id <= ScoreEntryLast; id++)
        if (ScoreAttackEntryMet(id)) UnlockCollectionEntry((uint8_t)id);
}

static void UnlockRushEntries()
{
    int d = RushDifficulty();
    // The order of the notices.
    const int order[] = {25, d == 0 ? 26 : 40, 28, 29, 30, 35, 36, 37, 38, 39, 27, 31, 32, 33, 34};
    for (int id : order) {
        if (id != 25 && !RushCompleted()) continue;
        if (RushEntryMet(id, d)) UnlockCollectionEntry((uint8_t)id);
    }
}

// The frame's step of either screen; false once the screen has left for the extra menu.
static bool StepExtraResult(void (*unlockEntries)())
{
    if (NoticeIndex == 0) {
        if (G_TIME == 1) {
            StopSound(BgmHandle);
            PlayStageBgm(ResultMusic, 1);
            unlockEntries();
        }
        if (G_TIME >= DecideFrom && HeldButton0.slot[0] == 1) {
            NoticeIndex = NewUnlockQueue[0] != 0 ? 1 : NoticeClosing;
            NoticeTimer = 1;
        }
    }
    if (NoticeIndex >= 1 && NoticeIndex <= UnlockQueueLength) {
        if (!StepUnlockNotice()) return true;
        NoticeIndex = NoticeClosing;
        NoticeTimer = 1;
    }
    if (NoticeIndex == NoticeClosing) {
        int t = NoticeTimer;
        SetSoundVolume(BgmHandle, t < ClosingFrames ? StageBgmBaseVolume() * (ClosingFrames - t) / ClosingFrames : 0);
        if (t > ClosingFrames) {
            (void)SaveDataFile(DataExtra);
            SceneNumber = SceneExtraMenu;
            G_TIME = 0;
            NoticeIndex = 0;
            NoticeTimer = 0;
            LoadSharedResources(ResourcesMenus);
            PlayStageBgm(MenuMusic, 1);
            return false;
        }
    }
    NoticeTimer++;
    return true;
}

static int FigureFade()
{
    return G_TIME * 100 / 30 < 100 ? G_TIME * 100 / 30 : 100;
}

static void DrawResultFrame(int e)
{
    DrawScreenBox(ColorWhite, 255);
    SetSamplingMode(SamplingBilinear);
    DrawSheetCell(Sheet_r_window00, 0, 400, 225, BlendAlpha, e * 255 / 100);
    SetBlendMode(BlendAlpha, 255);
    DrawTurningCorner(64, 48, 2 * RealFrameCount % HalfDegreeTurn);
    DrawSheetCell(Sheet_font_03, 0, 118, 48, BlendAlpha, 255);
    SetBlendMode(BlendAlpha, e * 80 / 100);
    DrawImageStretched(0, 70, 800, 78, SheetImage(Sheet_r_window04, 0), 1);
    DrawImageStretched(0, 375, 800, 383, SheetImage(Sheet_r_window04, 0), 1);
}

// The flicker copy of the figures: additively on one frame pair in four.
static bool SetFlicker(int e)
{
    if ((RealFrameCount / 2) % 4 != 3) return false;
    SetBlendMode(BlendAdd, e * 48 / 100);
    return true;
}

static void DrawClosing(int subtitle)
{
    if (NoticeIndex == NoticeClosing) {
        int a = NoticeTimer * 255 / 40;
        DrawScreenBox(ColorWhite, a < 255 ? a : 255);
    } else {
        DrawUnlockNotice(subtitle);
    }
}

static void DrawScoreAttackFigures()
{
    DrawNumber(590, 172, ExtraRunRecord.scoreAttackScore, 0, 0, LargeStyle);
    DrawNumber(590, 232, ExtraRunRecord.scoreAttackHits, 0, 0, LargeStyle);
}

static void DrawScoreAttackResult()
{
    int e = FigureFade();
    DrawResultFrame(e);
    int a = e * 255 / 100;
    DrawSheetCell(Sheet_t_ef_05, 8, 404, 98, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_13, 0, 276, 172, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_13, 1, 276, 232, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_12, 1, 362, 352, BlendAlpha, a);
    DrawSheetCell(Sheet_font_25, 2, 491, 354, BlendAlpha, a);
    DrawNumber(456, 352, (uint32_t)ExtraModes.scoreAttackPlays, 0, SmallRow, SmallStyle);
    DrawScoreAttackFigures();
    if (SetFlicker(e)) DrawScoreAttackFigures();
    DrawClosing(NoticeScoreAttack);
}

static void DrawRushFigures()
{
    int d = RushDifficulty();
    const ExtraModeRecord& r = ExtraRunRecord;
    DrawLargeFrameTime(590, 172, r.rushTime[d]);
    DrawNumber(590, 212, (uint64_t)r.rushScore[d] * 10, 0, 0, LargeStyle);
    DrawNumber(590, 252, r.rushDamage[d], 0, 0, LargeStyle);
    DrawNumber(590, 292, r.rushPerfectPhases[d], 0, 0, LargeStyle);
}

static void DrawRushResult()
{
    int e = FigureFade();
    int d = RushDifficulty();
    DrawResultFrame(e);
    int a = e * 255 / 100;
    DrawSheetCell(Sheet_t_ef_05, 9 + d, 404, 98, BlendAlpha, a);
    DrawSheetCell(Sheet_font_27, 0, 290, 172, BlendAlpha, a);
    DrawSheetCell(Sheet_font_27, 2, 290, 212, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_13, 2, 276, 252, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_13, 3, 276, 292, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_12, 1, 234, 352, BlendAlpha, a);
    DrawSheetCell(Sheet_font_25, 2, 363, 354, BlendAlpha, a);
    DrawSheetCell(Sheet_t_ef_12, 2, 479, 352, BlendAlpha, a);
    DrawSheetCell(Sheet_font_25, 2, 608, 354, BlendAlpha, a);
    DrawNumber(328, 352, (uint32_t)ExtraModes.rushPlays[d], 0, SmallRow, SmallStyle);
    // The clears count this run only when it beat all six bosses.
    uint32_t clears = (uint32_t)ExtraModes.rushClears[d] + (RushCompleted() ? 1 : 0);
    DrawNumber(573, 352, clears, 0, SmallRow, SmallStyle);
    DrawRushFigures();
    if (SetFlicker(e)) DrawRushFigures();
    DrawClosing(NoticeBossRush);
}

void RunExtraResultScene()
{
    if (StepExtraResult(UnlockScoreAttackEntries)) DrawScoreAttackResult();
}

void RunExtraRunResultScene()
{
    if (StepExtraResult(UnlockRushEntries)) DrawRushResult();
}
