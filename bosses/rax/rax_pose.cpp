// The stage-1 boss's image: a cell of its action's picture; the landings and the spells' openings
// are drawn from the air picture (action 2), the glide from the hover picture (action 8).
#include <algorithm>
#include "bosses/rax/rax.h"

// The idle loop shows nine cells for 5 ticks each, 45 ticks in all.
constexpr int IdleCells = 9;
constexpr int LandingFirstCell = 12, LandingLastCell = 15;

static uint8_t Cell(int value)
{
    // Negative values become cell 0, and the result is cut to a byte.
    return (uint8_t)std::max(value, 0);
}

static uint8_t IdleCell(const EnemyRecord& boss)
{
    return Cell((boss.E_TIME / 5) % IdleCells);
}

// The four landing cells of the air picture.
static uint8_t LandingCell(EnemyRecord& boss, int value)
{
    // Switching the action here makes the landing cell index the air picture.
    boss.action = RaxActionAir;
    return Cell(std::min(value, LandingLastCell));
}

static uint8_t GroundPose(EnemyRecord& boss)
{
    // A timer of 12 gives cell 12, 8 gives 13, and 4 gives 14; at 0 the boss returns to the idle
    // loop.
    uint8_t cell = boss.landingTimer > 0 ? LandingCell(boss, (12 - boss.landingTimer) / 4 + LandingFirstCell)
                                         : IdleCell(boss);
    // Storing the cell in frame lets later states read the pose that was shown.
    boss.frame = cell;
    return cell;
}

// The rise lasts longer after the hops that climb higher.
static int RiseTicks(int16_t kind)
{
    switch (kind) {
    case RaxJumpForward: return 28;
    case RaxJumpBack: return 12;
    case RaxJumpShortHop: return 20;
    default: return 0;
    }
}

static uint8_t AirPose(const EnemyRecord& boss)
{
    // Before lift-off the crouch shows cells 0 to 2, three ticks each.
    if (!boss.airborne) return Cell(std::min(boss.E_TIME / 3, 2));
    int t = RiseTicks(boss.param);
    // The rise shows cells 3 and 4, then the fall shows cells 5 to 8 four ticks each; after that
    // cells 9 to 11 loop.
    if (boss.E_TIME < t) return Cell(std::min(boss.E_TIME / 6 + 3, 4));
    int v = (boss.E_TIME - t) / 4 + 5;
    return Cell(v <= 8 ? v : (boss.E_TIME / 4) % 3 + 9);
}

static uint8_t SpellLoopCell(int32_t time)
{
    // The loop shows cells 10 to 15, four ticks each.
    return Cell((time / 4) % 6 + 10);
}

static uint8_t DashPose(EnemyRecord& boss)
{
    if (boss.subPattern == RaxDashGlide) {
        boss.action = RaxActionHover;
        return 0;
    }
    // frame 0 winds up through cells 1 to 3 at 8 ticks each; any other frame holds cell 3.
    return boss.frame == 0 ? Cell(std::min(boss.E_TIME / 8 + 1, 3)) : 3;
}

static uint8_t CentreSpellPose(const EnemyRecord& boss)
{
    if (boss.frame == 0) return Cell((boss.E_TIME / 3) % 8);
    if (boss.frame == 15) return SpellLoopCell(boss.E_TIME);
    return boss.frame;
}

constexpr int32_t GatherUntil = 240, GatheredFrom = 252;

static uint8_t EmitterSpellPose(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    if (boss.frame == 0) return LandingCell(boss, t / 4 + LandingFirstCell);
    // A frame above 1 loops on the raw time. Otherwise the loop starts fresh at tick 252.
    if (boss.frame > 1 || t >= GatheredFrom) return SpellLoopCell(boss.frame > 1 ? t : t - GatheredFrom);
    if (t < GatherUntil) return Cell((t / 4) % 8);
    // Ticks 240 to 251 give cells 8 and 9, six ticks each.
    return Cell((t - GatherUntil) / 6 + 8);
}

static uint8_t CompanionPose(EnemyRecord& boss)
{
    if (boss.frame == 0) {
        // For the first 12 ticks the companion's opening shows landing cells 12 to 14.
        if (boss.E_TIME < 12) return LandingCell(boss, boss.E_TIME / 4 + LandingFirstCell);
        return Cell((boss.E_TIME / 3) % 8);
    }
    if (boss.frame == 15) return SpellLoopCell(boss.E_TIME);
    return boss.frame;
}

constexpr int32_t SlashWindUpUntil = 130;

static uint8_t SlashPose(const EnemyRecord& boss)
{
    // Only frame 7 is animated; every other frame passes through unchanged.
    if (boss.frame != 7) return boss.frame;
    if (boss.E_TIME < SlashWindUpUntil) return Cell(std::min(boss.E_TIME / 8, 1));
    // After tick 130 the slash shows cells 2 to 7 at four ticks each, then holds 7.
    return Cell(std::min((boss.E_TIME - SlashWindUpUntil) / 4 + 2, 7));
}

// Each of the story's four poses has three cells.
constexpr int StoryPoses = 4, StoryPoseCells = 3;

static uint8_t TalkPose(const EnemyRecord& boss)
{
    // A param outside 0 to 3 gives cell 0.
    if (boss.param < 0 || boss.param >= StoryPoses) return 0;
    int first = StoryPoseCells * boss.param;
    // Param 2 shows cells 6, 7 and 8 at six ticks each, then holds 8.
    return Cell(std::min(boss.E_TIME / 6 + first, first + StoryPoseCells - 1));
}

static uint8_t AttackPose(EnemyRecord& boss)
{
    switch (boss.attackNumber) {
    case RaxAttackDash: return DashPose(boss);
    case RaxAttackCentreSpell: return CentreSpellPose(boss);
    case RaxAttackEmitterSpell: return EmitterSpellPose(boss);
    case RaxAttackCompanion: return CompanionPose(boss);
    case RaxAttackSlashLoop: return SlashPose(boss);
    case RaxAttackTalkPose: return TalkPose(boss);
    default: return boss.frame;
    }
}

static uint8_t KnockbackPose(const EnemyRecord& boss)
{
    // param picks a group of three cells. Ticks 0 to 7 show the group's first cell, 8 to 11 its
    // second, and 12 on its third.
    return Cell(3 * boss.param + std::clamp(boss.E_TIME / 4 - 1, 0, 2));
}

constexpr int32_t DefeatLieUntil = 500, DefeatFadeAfter = 544;

static uint8_t DefeatPose(const EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    int cell;
    if (!boss.airborne) {
        // On the ground the boss lies on cell 8 until tick 500, then shows 9 to 11 at four ticks
        // each.
        cell = t < DefeatLieUntil ? 8 : std::clamp((t - DefeatLieUntil) / 4 + 8, 8, 11);
    } else if (boss.knockbackKind == 4 || boss.knockbackKind == 14) {
        cell = std::clamp(t / 5 - 1, 4, 7);
    } else if (boss.knockbackKind == 7) {
        // Kind 7 flickers through cells 0 to 3 every two ticks until tick 32, then falls through 4
        // to 7.
        cell = t < 2 ? 0 : t < 32 ? (t / 2) % 4 : std::min((t - 32) / 5 + 4, 7);
    } else {
        cell = std::clamp(t / 5 + 2, 4, 7);
    }
    // Once the phase gauge is off, time past 544 replaces the pose with cells 12 to 14.
    if (t > DefeatFadeAfter && !GaugeSlots[GaugeSlotBossPhase].active) cell = std::min((t - DefeatFadeAfter) / 4 + 12, 14);
    return Cell(cell);
}

uint8_t BossRaxPose(EnemyRecord& boss)
{
    // A state not listed here gives cell 0.
    switch (boss.state) {
    case EnemyStateSpawned: return IdleCell(boss);
    case EnemyStateGround: return GroundPose(boss);
    case EnemyStateMove:
        boss.frame = IdleCell(boss);
        return boss.frame;
    case EnemyStateAir: return AirPose(boss);
    case EnemyStateAttack: return AttackPose(boss);
    case EnemyStateKnockback: return KnockbackPose(boss);
    case EnemyStateDefeat: return DefeatPose(boss);
    default: return 0;
    }
}
