// A hit on a guarding enemy: its armour wears down by the kind of blow, the guard breaks and
// marks the enemy, and what gets through the guard is a reduced hit on its life.
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "render/effects/effects.h"
#include "render/render.h"
#include "stage/stage.h"
#include "stage/story/story.h"

enum {
    GuardBreakBannerFrames = 64,
    GuardBreakHitStop = 24,
    GuardBreakShake = 56,
    GuardBreakPieces = 48,
    GuardBreakHint = 22,
    GuardedLifeDrop = 48,
    SpellFourRow = 4,
};

// Armour is worn by the blow's damage times the kind's armour factor, each product in 16 bits.
static int16_t ArmourLoss(const ShotRecord& o, const ActionRow& row)
{
    int kind = o.kind;
    float factor = 1.0f;
    if (IsAMoveKind(kind)) factor = 1.2f;
    else if (IsBMoveKind(kind)) factor = 0.3f;
    else if (IsSpellKind(kind)) factor = (float)SpellTable[kind - AttackKindS1].armourPercent / 100.0f;
    else if (kind == AttackKindS5Shot) factor = (float)SpellTable[SpellFourRow].armourPercent / 100.0f;
    else if (IsSkillShotKind(kind)) factor = (float)SkillTable[kind - AttackKindSkill51].armourPercent / 100.0f;
    else if (kind == AttackKindMagma) factor = 0.4f;
    int16_t a = (int16_t)(int32_t)((float)row.damage * factor);
    if (BossSpecialStateRuns()) a = (int16_t)(int32_t)((float)a * 1.25f);
    return a;
}

// How long the broken guard stays open, by stage; other stages keep the window they have.
static int32_t GuardBreakWindowFor(int stage)
{
    switch (stage) {
    case 0:
    case 1:
    case 2:
    case 4: return 360;
    case 3: return BossPhaseRowNow() == 4 ? 180 : 360;
    case 5: return ExtraMode == ExtraModeScoreAttack ? 900 : 360;
    default: return GuardBreakWindow;
    }
}

// The shattered guard flies apart in eight fans of six rings of pieces.
static void SpawnGuardBreakPieces(const EnemyRecord& enemy)
{
    for (int n = 0; n < GuardBreakPieces; n++) {
        int drawAngle = RandomInt(719);
        int angle = (RandomInt(89) + (n % 8) * 90) % 720;
        float speed = (float)RandomInt(16) * 0.04f + (float)(n / 8) + 1.0f;
        SpawnMovingBackEffect(angle, enemy.E_X, enemy.E_Y, speed, EffectAttackSpin, 48, 1, n, drawAngle);
    }
}

// The player's cry over a guard break; a stage without lines still makes its one draw.
static void SayGuardBreakLine()
{
    if (ScenarioPart != 0 || ExtraMode != ExtraModeNone) return;
    ScenarioPart = ScenarioPartTalkLine;
    if (StageNumber == 6 || (StageNumber == 5 && BOSS_BATTLETIME == 0)) return;
    int count = SituationLineCount[SituationFeat];
    int pick = RandomInt(count - 1);
    if (count <= 0 || pick < 0 || pick >= count || pick >= SituationRowLength) return;
    StartTalkLine(SituationLineTable[SituationFeat][pick]);
}

static void BreakEnemyGuard(EnemyRecord& enemy, int index)
{
    PlayerRecord& p = Player;
    enemy.E_AMOR = 0;
    enemy.guardFlash = 0;
    GuardBreakBanner = GuardBreakBannerFrames;
    GlobalHitStop = GuardBreakHitStop;
    ScreenShakeCounter = GuardBreakShake;
    SpawnOrbsFromShots();
    if (StageNumber == 0 && !GuardBreakHintShown) {
        GuardBreakHintShown = 1;
        RequestHintCutIn(0, GuardBreakHint);
    }
    int32_t window = GuardBreakWindowFor(StageNumber);
    GuardBreakWindow = GuardBreakWindowLength = window;
    p.markTime = (int16_t)window;
    p.markedEnemy = (int16_t)index;
    p.markShowTime = GuardBreakMarkShow;
    if (!SpecialStateRuns()) p.markUsed = 0;
    SpawnGuardBreakPieces(enemy);
    StartZoomBlur(4, 0, 12, enemy.E_X, enemy.E_Y);
    PlaySoundEffect(SoundAmuletBreak);
    SayGuardBreakLine();
}

static void DealGuardedDamage(ShotRecord& o, EnemyRecord& enemy, int index, const ActionRow& row)
{
    float share = Difficulty == 1 ? 0.4f : 0.5f;
    int32_t d = ScalePlayerAttackDamage((int32_t)((float)row.damage * share), index, o);
    enemy.lifeDropTimer = GuardedLifeDrop;
    if (!NoDamageMode) enemy.E_LIFE = (int16_t)(enemy.E_LIFE - d);
    if (!enemy.scripted) EDAMAGE_SUM += d;
    if (const auto guardedHit = EnemyModule(enemy.typeId).guardedHit) guardedHit(enemy, d);
    CountRushMoveHit(o);
}

void HitEnemyGuard(ShotRecord& o, EnemyRecord& enemy, int index)
{
    const ActionRow& row = AttackRowOf(o);
    if (enemy.guardFlash < 0 && o.guardPiercing && BOSS_BATTLETIME == 0 && !EnemyModule(enemy.typeId).scenery)
        enemy.guardFlash = 0;
    if (enemy.guardFlash >= 0) return;
    PhaseTimeFreeze = row.hitReaction == 13 ? 4 : 20;
    if (enemy.E_AMOR > 0) {
        enemy.E_AMOR = (int16_t)(enemy.E_AMOR - ArmourLoss(o, row));
        if (enemy.E_AMOR <= 0) BreakEnemyGuard(enemy, index);
    }
    if (enemy.guardFlash < 0) DealGuardedDamage(o, enemy, index, row);
}
