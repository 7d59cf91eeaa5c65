// The back effect layer: the player's target-move flash, then every live record of the back range
// by its type, over the enemies and behind the player. It only draws; each type's look is its own
// function, in its family's file or its boss's room.
#include "bosses/bep/bep_effects.h"
#include "bosses/gol/gol_effects.h"
#include "bosses/kav/kav_effects.h"
#include "bosses/mip/mip_effects.h"
#include "bosses/rax/rax_effects.h"
#include "bosses/zor/zor_effects.h"
#include "render/effects/effect_drawing.h"
#include "render/effects/types/effect_type_phases.h"
#include "render/render.h"
#include "render/world_drawing.h"

namespace {

const int ScreenWidth = 800;
const int ScreenHeight = 450;

void CoverScreen(int blend, int alpha, unsigned int color)
{
    SetBlendMode(blend, alpha);
    DrawRectangle(0, 0, ScreenWidth, ScreenHeight, color, 1);
}

void DrawFlashPicture(int sheet, int x, int y, double scale, int mirror = 0)
{
    DrawImageRotated(x, y, scale, 0.0, EffectCell(sheet, 0).handle, 1, mirror);
}

enum FlashPlace { FlashBand, FlashBeside, FlashCentre };
constexpr int GoldCover = -1;

struct FlashPoint {
    int x, y, mirror;
};

// The cut-in pictures of the target-move flash by the timer n, all added to the picture.
struct TargetFlashRow {
    int first, last;   // n
    int alpha;
    int sheet;         // or the gold cover over the whole target
    FlashPlace place;  // the band across the player, beside the player, or the screen centre
    double scale;
};

const TargetFlashRow TargetFlashRows[] = {
    {1, 2, 64, Sheet_tenkei01, FlashBand, 1},        // a faint band
    {3, 6, 255, Sheet_tenkei01, FlashBand, 1},       // the band at full strength
    {3, 6, 255, Sheet_tenkei02, FlashBeside, 1},     // and the mark beside the player
    {7, 8, 128, GoldCover, FlashBand, 1},            // a gold flash
    {7, 8, 128, Sheet_tenkei02, FlashBeside, 1},
    {9, 10, 255, Sheet_tenkei03, FlashBand, 1},      // the second band over fading echoes
    {9, 10, 32, Sheet_tenkei01, FlashBand, 1},
    {9, 10, 48, Sheet_tenkei02, FlashBeside, 1},
    {11, 12, 64, GoldCover, FlashBand, 1},           // a second, weaker gold flash
    {13, 14, 192, Sheet_tenkei03, FlashBand, 1},
    {15, 16, 255, Sheet_tenkei04, FlashCentre, 1},   // the whole-screen picture
    {19, 20, 64, Sheet_tenkei03, FlashBand, 1},      // the echoes of the band and the picture
    {21, 22, 32, Sheet_tenkei04, FlashCentre, 1.2},
};

// A target move or a spell start darkens the screen and cuts in its pictures over a few frames;
// the timer then runs back up from below zero while the darkness lifts.
void DrawTargetMoveFlash()
{
    int n = Player.zoomTime;
    if (n == 0) return;
    if (n < 0) {
        CoverScreen(BlendAlpha, (-192 * n) / 24, ColorBlack);
        return;
    }
    int px = (int)(Player.x - CameraX);
    int py = (int)(Player.y - CameraY);
    if (!GaugeSlots[GaugeSlotSpell].active) {
        CoverScreen(BlendAlpha, 192, ColorBlack);
        if (n >= 7 && n <= 22) {
            SetBlendMode(BlendAdd, (23 - n) * 255 / 16);
            DrawFlashPicture(Sheet_tenkei05, px, py - 128, 1 + 0.002 * (n - 7));
            SetBlendMode(BlendAdd, (23 - n) * 32 / 16);
            for (double k : {0.02, 0.04, 0.06, 0.08, 0.1}) DrawFlashPicture(Sheet_tenkei05, px, py - 128, 1 + k * (n - 7));
        }
    }
    const FlashPoint places[] = {{400, py - 40, 0}, {px - 128 * Player.facing + 64, py - 40, Player.facing}, {400, 225, 0}};
    for (const TargetFlashRow& row : TargetFlashRows) {
        if (n < row.first || n > row.last) continue;
        if (row.sheet == GoldCover) {
            CoverScreen(BlendAdd, row.alpha, MakeColor(255, 224, 32));
            continue;
        }
        const FlashPoint& at = places[row.place];
        SetBlendMode(BlendAdd, row.alpha);
        DrawFlashPicture(row.sheet, at.x, at.y, row.scale, at.mirror);
    }
}

}  // namespace

void DrawBackEffects()
{
    int shake = GetScreenShakeOffset();
    SetSamplingMode(SamplingBilinear);
    DrawTargetMoveFlash();
    for (int i = BackLayerRange.first; i <= BackLayerRange.last; i++) {
        const EffectRecord& e = Effects[i];
        if (e.active != 1 || e.chainHidden != 0) continue;
        EffectDraw d = MakeEffectDraw(i, shake);
        if (!DrawBackEffectType(d)) DrawBackBossEffectType(d);
    }
}

// The shared families' types in the back layer.
bool DrawBackEffectType(const EffectDraw& d)
{
    switch (d.e->type) {
    case EffectHitSpark: EffectHitSparkDraw(d); break;
    case EffectBossShotSpark: EffectBossShotSparkDraw(d); break;
    case EffectBurstFlash: EffectBurstFlashDraw(d); break;
    case EffectShard: EffectShardDraw(d); break;
    case 10: UnspawnedSparkCellsDraw(d); break;   // no spawner makes it
    case EffectFlyingSpark: EffectFlyingSparkDraw(d); break;
    case EffectSkillMote: EffectSkillMoteDraw(d); break;
    case EffectDefeatDebris: EffectDefeatDebrisDraw(d); break;
    case EffectArcChip: EffectArcChipDraw(d); break;
    case EffectAttackArcChip: EffectAttackArcChipDraw(d); break;
    case EffectArcChipLarge: EffectArcChipLargeDraw(d); break;
    case EffectEnemyAppear: EffectEnemyAppearDraw(d); break;
    case EffectMoveGlow: EffectMoveGlowDraw(d); break;
    case EffectOrbTrail: EffectOrbTrailDraw(d); break;
    case EffectMoveMote: EffectMoveMoteDrawBack(d); break;
    case EffectRisingMote: EffectRisingMoteDraw(d); break;
    case EffectGhostMote: EffectGhostMoteDraw(d); break;
    case EffectShotTrail: EffectShotTrailDraw(d); break;
    case EffectAttackPuff: EffectAttackPuffDraw(d); break;
    case EffectPuff: EffectPuffDraw(d); break;
    case EffectSpecialStateFlash: EffectSpecialStateFlashDraw(d); break;
    case EffectGlow: EffectGlowDraw(d); break;
    case EffectShotTracker: EffectShotTrackerDraw(d); break;
    case EffectEnemyMark: EffectEnemyMarkDrawBack(d); break;
    case EffectBossAura: EffectBossAuraDraw(d); break;
    case EffectRisingSpray: EffectRisingSprayDraw(d); break;
    case EffectGhostMoteSmall: EffectGhostMoteSmallDraw(d); break;
    case EffectDownFlash: EffectDownFlashDraw(d); break;
    case EffectFuzzballAttackGlow: EffectFuzzballAttackGlowDraw(d); break;
    case EffectSkillFlash: EffectSkillFlashDraw(d); break;
    case EffectStoryDrift: EffectStoryDriftDraw(d); break;
    case EffectEnemyAttackSign: EffectEnemyAttackSignDraw(d); break;
    case EffectSkillGlow: EffectSkillGlowDraw(d); break;
    case EffectComboFlash: EffectComboFlashDraw(d); break;
    case EffectBossBlink: EffectBossBlinkDraw(d); break;
    case EffectBossAttackFlash: EffectBossAttackFlashDraw(d); break;
    case EffectSkillFlashSmall: EffectSkillFlashSmallDraw(d); break;
    case EffectMoveBlinkBack: EffectMoveBlinkBackDraw(d); break;
    case EffectBurstStreak: EffectBurstStreakDraw(d); break;
    case EffectImpactRing: EffectImpactRingDraw(d); break;
    case EffectDefeatRing: EffectDefeatRingDraw(d); break;
    case EffectAttackSpin: EffectAttackSpinDraw(d); break;
    case EffectKnockdownSpin: EffectKnockdownSpinDraw(d); break;
    case EffectBossAttackGlow: EffectBossAttackGlowDraw(d); break;
    case EffectDownPuff: EffectDownPuffDraw(d); break;
    case 73: UnspawnedGlowSquareDraw(d); break;   // no spawner makes it
    case EffectImpactGlow: EffectImpactGlowDraw(d); break;
    case EffectSpecialGlow: EffectSpecialGlowDraw(d); break;
    case EffectMoveFlashBoth: EffectMoveFlashBothDraw(d); break;
    case EffectHitFlash: EffectHitFlashDraw(d); break;
    case EffectMoveGlowBack: EffectMoveGlowBackDraw(d); break;
    case EffectMoveFlashBack: EffectMoveFlashBackDraw(d); break;
    case EffectPlayerDash: EffectPlayerDashDraw(d); break;
    case EffectSpreadBurst: EffectSpreadBurstDraw(d); break;
    case EffectSpreadBurstFlash: EffectSpreadBurstFlashDraw(d); break;
    case EffectAttackStart: EffectAttackStartDraw(d); break;
    case EffectAimFlash: EffectAimFlashDraw(d); break;
    case EffectGimmickField: EffectGimmickFieldDraw(d); break;
    case EffectMoveZoom: EffectMoveZoomDraw(d); break;
    default: return false;
    }
    return true;
}

// The bosses' own types in the back layer, each in its boss's room.
bool DrawBackBossEffectType(const EffectDraw& d)
{
    switch (d.e->type) {
    case EffectKavMote: EffectKavMoteDraw(d); break;
    case EffectRaxShotFlash: EffectRaxShotFlashDraw(d); break;
    case EffectRaxShotPuff: EffectRaxShotPuffDraw(d); break;
    case EffectGolMote: EffectGolMoteDrawBack(d); break;
    case EffectGolAnchor: EffectGolAnchorDraw(d); break;
    case EffectGolSpark: EffectGolSparkDraw(d); break;
    case EffectKavShotPuff: EffectKavShotPuffDraw(d); break;
    case EffectBepAttackFlash: EffectBepAttackFlashDraw(d); break;
    case EffectZorSpark: EffectZorSparkDraw(d); break;
    case EffectZorSparkSmall: EffectZorSparkSmallDraw(d); break;
    case EffectZorFlash: EffectZorFlashDraw(d); break;
    case EffectKavShotFlash: EffectKavShotFlashDraw(d); break;
    case EffectRaxAttackGlow: EffectRaxAttackGlowDraw(d); break;
    case EffectZorGlow: EffectZorGlowDraw(d); break;
    case EffectZorSpreadBurst: EffectZorSpreadBurstDraw(d); break;
    case EffectGolHoming: EffectGolHomingDraw(d); break;
    case EffectGolShotTracker: EffectGolShotTrackerDraw(d); break;
    case EffectKavShotHalo: EffectKavShotHaloDraw(d); break;
    case EffectRaxBlastPuff: EffectRaxBlastPuffDraw(d); break;
    case EffectGolShotEmitter: EffectGolShotEmitterDraw(d); break;
    case EffectGolAimer: EffectGolAimerDraw(d); break;
    case EffectKavAttackFlash: EffectKavAttackFlashDraw(d); break;
    case EffectKavQuake: EffectKavQuakeDraw(d); break;
    case EffectKavSummonGlow: EffectKavSummonGlowDraw(d); break;
    case EffectMipShotEmitter: EffectMipShotEmitterDraw(d); break;
    case EffectMipFallingMote: EffectMipFallingMoteDraw(d); break;
    case EffectMipPhaseEmitter: EffectMipPhaseEmitterDraw(d); break;
    case EffectRaxCharge: EffectRaxChargeDraw(d); break;
    case EffectRaxAura: EffectRaxAuraDraw(d); break;
    case EffectRaxBlast: EffectRaxBlastDraw(d); break;
    case EffectGolBackFlash: EffectGolBackFlashDraw(d); break;
    case EffectBepField: EffectBepFieldDraw(d); break;
    default: return false;
    }
    return true;
}
