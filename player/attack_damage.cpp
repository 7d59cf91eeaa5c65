// The damage of the player's hits: its scaling, the full hit on the enemy's life and the run
// statistics that every such hit feeds.
#include "frontend/frontend.h"
#include "platform/random.h"
#include "player/attack_hit_steps.h"
#include "stage/story/story.h"

enum {
    FinishingBonus = 80,        // a heavy blow that leaves a sliver of life takes the sliver too
    FinishingBlowFrom = 270,
    ComboDamageLimit = 32767,   // the running combo's figures are 16-bit
    PracticeLineLimit = 100,
};

// The skill, A move, charged move, B move and spell flags of the score attack, by kind group.
enum MoveGroupFlag { GroupSkill = 0, GroupAMove = 1, GroupCharged = 2, GroupBMove = 3, GroupSpell = 4, GroupNone = -1 };

static int MoveGroupOf(int kind)
{
    if (IsSkillShotKind(kind)) return GroupSkill;
    if (IsAMoveKind(kind)) return GroupAMove;
    if (IsChargedKind(kind)) return GroupCharged;
    if (IsBMoveKind(kind)) return GroupBMove;
    if (IsSpellKind(kind)) return GroupSpell;
    return GroupNone;
}

static int32_t Scaled(int32_t d, float factor)
{
    return (int32_t)((float)d * factor);
}

// The factor of the running special state for the object's kind.
static float SpecialStateFactor(int kind)
{
    if (!SpecialState.active) return 1.0f;
    switch (SpecialState.type) {
    case SpecialKindWhiteFuzzball:
    case SpecialKindBlackFuzzball: return IsSkillShotKind(kind) ? 2.25f : 1.0f;
    case SpecialKindRedFuzzball:
    case SpecialKindBossGol: return IsBMoveKind(kind) ? 1.5f : 1.0f;
    case SpecialKindGreenFairy:
    case SpecialKindWhiteFairy:
    case SpecialKindBossZor: return IsAMoveKind(kind) ? 1.5f : 1.0f;
    case SpecialKindYinYangOrb: return IsSkillShotKind(kind) ? 2.25f : 1.5f;
    case SpecialKindBossBep: return kind >= AttackKindA2C && kind <= AttackKindJAD1C ? 1.5f : 1.0f;
    default: return 1.0f;
    }
}

int32_t ScalePlayerAttackDamage(int32_t d, int32_t index, const ShotRecord& object)
{
    const PlayerRecord& p = Player;
    bool hasDamage = AttackRowOf(object).damage > 0;
    if (d <= 0 && hasDamage) d = 1;
    if (index == p.markedEnemy && p.markTime != 0) d *= 2;
    if (p.guardAuraTime != 0) d = Scaled(d, 1.25f);
    if (p.switchBonusTime != 0) d = Scaled(d, 1.25f);
    float factor = SpecialStateFactor(object.kind);
    if (factor != 1.0f) d = Scaled(d, factor);
    if (Difficulty == 1) {
        d = Scaled(d, 0.8f);
        if (d < 1 && hasDamage) d = 1;
    }
    return d;
}

void CountRushMoveHit(const ShotRecord& object)
{
    if (ExtraMode != ExtraModeBossRush && ExtraMode != ExtraModeBossRushHard) return;
    if (IsSkillShotKind(object.kind)) ExtraRunStats.skillHit = 1;
    if (IsBMoveKind(object.kind)) ExtraRunStats.PARAM2++;
}

// The score attack keeps running sums of the damage dealt under its feats' conditions.
static void CountScoreAttackHit(const ShotRecord& o, const ActionRow& row, int32_t d)
{
    ExtraRunStatsRecord& s = ExtraRunStats;
    ExtraRunRecord.scoreAttackHits++;
    if (s.juggleFrames > 0) s.juggleDamage += d;
    s.noSpellDamage = GaugeSlots[GaugeSlotSpell].active ? 0 : s.noSpellDamage + d;
    s.groundDamage = Player.jumpf ? 0 : s.groundDamage + d;
    s.plainHitDamage = row.hitReaction == 4 || row.hitReaction == 14 ? 0 : s.plainHitDamage + d;
    int group = MoveGroupOf(o.kind);
    if (group != GroupNone) s.moveGroupHits[group] = 1;
    if (s.chainDashRun) s.chainDashDamage += d;
    if (Player.superJump) s.dashCancelDamage += d;
}

// Boss practice marks each move that hit, and a hit cuts a chatty line short with a cry.
static void CountPracticeHit(const ShotRecord& o)
{
    const PlayerRecord& p = Player;
    bool attacking = p.state == PlayerStateAttack || p.state == PlayerStateAirAttack;
    int move = attacking ? p.move : o.kind - PlayerActionFirstMove;
    if (move >= 0 && move < (int)sizeof ExtraModes.practiceMoveHits) ExtraModes.practiceMoveHits[move] = 1;
    if (ScenarioPart == 5 && (CurrentTalkBlock == 0 || CurrentTalkBlock > 4)) {
        StartTalkLine(1 + RandomInt(3));
        if (ExtraModes.practiceTalkInterrupts < PracticeLineLimit) ExtraModes.practiceTalkInterrupts++;
    }
}

static void CountRunStatistics(const ShotRecord& o, const ActionRow& row, int32_t d)
{
    ExtraRunStats.lastHitDamage = (uint16_t)d;
    ExtraRunStats.runningComboHits++;
    switch (ExtraMode) {
    case ExtraModeScoreAttack: CountScoreAttackHit(o, row, d); break;
    case ExtraModeBossPractice: CountPracticeHit(o); break;
    default: CountRushMoveHit(o); break;
    }
}

void DealAttackDamage(ShotRecord& o, EnemyRecord& enemy, int index)
{
    const ActionRow& row = AttackRowOf(o);
    if (row.hitReaction != 13) enemy.facing = o.facing == 0 ? 1 : 0;
    int32_t d = ScalePlayerAttackDamage(row.damage, index, o);
    int32_t left = enemy.E_LIFE - d;
    int32_t e = d >= FinishingBlowFrom && left > 0 && left < FinishingBonus ? FinishingBonus : 0;
    enemy.lifeDropTimer = 48;
    if (!NoDamageMode) enemy.E_LIFE = (int16_t)(enemy.E_LIFE - (d + e));
    if (!enemy.scripted) EDAMAGE_SUM += d;
    int32_t combo = ComboDamage + d;
    ComboDamage = (int16_t)(combo > ComboDamageLimit ? ComboDamageLimit : combo);
    if (ComboHits < ComboDamageLimit) ComboHits++;
    CountRunStatistics(o, row, d);
}
