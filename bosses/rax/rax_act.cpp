// The stage-1 boss's Act: how each phase group is entered, and its jumps: the hops, the side leap
// into the hover, the leaps to the centre, and the last leap that settles into row 4 or row 5.
#include "bosses/rax/rax.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int32_t TransitionJumpTick = 1;
constexpr int32_t EntryAttackAfter = 64;   // ticks after the hop's take-off
enum : int16_t { DeclarationFlash = 2, Guarding = -2 };
constexpr int16_t RowFourArmour = 9500;

// The leaps: an easing rise toward y 160 for 42 ticks, then a fall.
constexpr int32_t LeapRiseTicks = 42, LeapLandUntil = 107, LeapMarkAt = 12;
constexpr float LeapTopY = 160.0f, LeapRiseEase = 100.0f;
constexpr float LeapGravity = 0.015f;      // per quarter step: 0.06 a frame
constexpr float LeapFallCap = 3.0f;
constexpr float LeapMarkY = 400.0f, LastLeapMarkY = 300.0f;
constexpr int LeapMarkLife = 64;
constexpr int ShortHopAttackAt = 42;
constexpr int LandingShots = 16, LandingShotFirst = 200, LandingShake = 20;

static float TakeOffTowardX(const EnemyRecord& boss, float x)
{
    return (x - boss.E_X) / (float)LeapRiseTicks * 0.25f;
}

// The side leap comes down 144 px from the wall on the boss's own side; the leaps to the centre
// come down at the centre.
static float SideLeapTarget(const EnemyRecord& boss)
{
    return boss.facing ? (float)MapWidth - RaxLeapWallGap : RaxLeapWallGap;
}

static void LeapToSide(EnemyRecord& boss)
{
    boss.E_DY = (LeapTopY - boss.E_Y) / LeapRiseEase;
    boss.E_DX = TakeOffTowardX(boss, SideLeapTarget(boss));
}

static void LeapToCentre(EnemyRecord& boss)
{
    boss.E_DY = (LeapTopY - boss.E_Y) / LeapRiseEase;
    boss.E_DX = TakeOffTowardX(boss, (float)MapHalfWidth);
}

// Columns: take-off tick, take-off dy, dx (facing right), gravity and cap per quarter step (a
// frame's gravity is four of them), the take-off's own velocity. The leaps fall by their own rule.
static const BossJumpKind RaxJumpKinds[] = {
    {BossNeverTakesOff, 0.0f, 0.0f, 0.02f, 2.0f},       // 0: stays down
    {16, -2.5f, 1.85f, 0.015f, 3.0f},                    // 1 forward hop
    {12, -2.0f, -2.0f, 0.02f, 3.5f},                     // 2 back hop
    {12, -2.6f, 0.2f, 0.015f, 3.5f},                     // 3 short hop into attack 1
    {24, 0.0f, 0.0f, 0.0f, 0.0f, LeapToSide},            // 4 side leap into the hover
    {24, 0.0f, 0.0f, 0.0f, 0.0f, LeapToCentre},          // 5 leap to the centre
    {24, 0.0f, 0.0f, 0.0f, 0.0f, LeapToCentre},          // 6 the last leap
    {BossNeverTakesOff, 0.0f, 0.0f, 0.02f, 2.0f},       // 7: stays down
    {BossNeverTakesOff, 0.0f, 0.0f, 0.02f, 2.0f},       // 8: stays down
    {2, -1.5f, 1.25f, 0.015f, 3.0f},                     // 9 the story's quiet hop
};

// Columns: script, last row's script, entry path, turn of the transition jump, its kind, entry attack.
static const BossGroup RaxGroups[BossRaxStartGroup + 1] = {
    {},
    {nullptr, nullptr, BossEntryPhaseChange, TurnTowardCentre, RaxJumpLastLeap, 0},  // 1: the last leap's attack enters
    {BossRaxActGroup2, nullptr, BossEntryPhaseChange, TurnAwayFromCentre, RaxJumpBack, 0},  // 2
    {BossRaxActGroup3, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                   // 3
    {BossRaxActGroup4, nullptr, BossEntryPhaseChange, TurnAwayFromCentre, RaxJumpBack, 0},  // 4
    {BossRaxActGroup5, nullptr, BossEntryDirect, TurnTowardCentre, 0, 0},                   // 5
};

const BossFrame BossRaxFrame = {
    BossRaxStartGroup,
    RaxGroups,
    RaxJumpKinds,
    (int)(sizeof RaxJumpKinds / sizeof RaxJumpKinds[0]),
    {BossNeverTakesOff, 0.0f, 0.0f, 0.02f, 2.0f},
    BossGroundDamping,
    1,
    nullptr,
};

static const BossJumpKind& KindOf(const EnemyRecord& boss)
{
    const BossFrame& f = BossRaxFrame;
    return boss.param >= 0 && boss.param < f.jumpKindCount ? f.jumpKinds[boss.param] : f.otherKind;
}

// ---- Phase switch ---------------------------------------------------------------------------------

// Facing away from the centre, the boss's back hop carries it toward it; at the centre it faces left.
static void TurnForHop(EnemyRecord& boss, uint8_t turn)
{
    if (turn == TurnAwayFromCentre) boss.facing = boss.E_X <= (float)MapHalfWidth ? 1 : 0;
    else FaceTheCentre(boss);
}

// Groups 4 and 2: a back hop on the first standing tick after the hit that ended the row, then
// attack 0 once the boss stands 65 ticks after its take-off.
static void PhaseOverHop(EnemyRecord& boss, const BossGroup& group)
{
    if (boss.E_LIFE > 0 || !IsTick() || boss.state != EnemyStateGround) return;
    if (boss.E_TIME == TransitionJumpTick) {
        boss.state = EnemyStateAir;
        boss.E_TIME = 0;
        TurnForHop(boss, group.turn);
        boss.param = group.jumpKind;
    } else if (boss.E_TIME > EntryAttackAfter) {
        FaceThePlayer(boss);
        StartEnemyAttack(boss, group.entryAttack);
    }
}

// Group 1: the last leap to the centre, whose settling starts the attack that enters row 4 or 5.
static void LastLeap(EnemyRecord& boss, const BossGroup& group)
{
    if (boss.E_LIFE > 0 || !IsTick() || boss.state != EnemyStateGround || boss.E_TIME != TransitionJumpTick) return;
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    TurnForHop(boss, group.turn);
    boss.param = group.jumpKind;
    boss.jumpStarted = 1;
}

// Rows 4 and 5 keep the boss aloft; row 4 also re-arms its armour.
static void RunLastRows(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (slot.declarationCountdown > 0) {
        boss.guardFlash = DeclarationFlash;
        return;
    }
    bool last = slot.row < BossPhaseRowCount && BossPhaseTable[slot.row].kind == PhaseKindLastTimed;
    if (last) {
        BossGuard(boss);
    } else {
        boss.E_AMOR = RowFourArmour;
        boss.guardFlash = Guarding;
    }
    boss.airborne = 1;
}

static void RunPhaseSwitch(EnemyRecord& boss)
{
    if (boss.state == EnemyStateSpawned) return;
    if (boss.phaseGroup < 1 || boss.phaseGroup > BossRaxStartGroup) return;
    const BossGroup& group = BossRaxFrame.groups[boss.phaseGroup];
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    if (boss.phaseGroup == 1) {
        if (slot.active) RunLastRows(boss);
        else LastLeap(boss, group);
        return;
    }
    if (slot.active) {
        if (slot.declarationCountdown > 0) boss.guardFlash = DeclarationFlash;
        else group.script(boss);
        return;
    }
    if (boss.phaseGroup == BossRaxStartGroup) {
        if (BOSS_BATTLETIME > 0 && boss.E_LIFE > 0) EnterBoss(boss, BossRaxStartGroup - boss.phaseGroup);
    } else if (group.entry == BossEntryDirect) {
        if (boss.E_LIFE <= 0) EnterBoss(boss, BossRaxStartGroup - boss.phaseGroup);
    } else {
        PhaseOverHop(boss, group);
    }
}

// ---- Jumps --------------------------------------------------------------------------------------

static void TakeOff(EnemyRecord& boss, const BossJumpKind& kind)
{
    boss.E_DY = kind.takeOffDY;
    boss.E_DX = boss.facing ? -kind.takeOffDX : kind.takeOffDX;
    if (kind.atTakeOff) kind.atTakeOff(boss);
    boss.airborne = 1;
    boss.onGroundLine = 0;
    boss.E_TIME = 0;
    TakeOffDust(boss);
    if (boss.param != RaxJumpQuiet) PlaySoundEffect(SoundJump);
}

static void LeapMark(float x, float y)
{
    SpawnBackEffect(0, x, y, EffectBossAura, LeapMarkLife, 0, 0);
}

// The rise of every leap: the boss eases toward y 160, marking where it will come down.
static void LeapRise(EnemyRecord& boss, float markX, float markY, bool marked)
{
    boss.E_DY = (LeapTopY - boss.E_Y) / LeapRiseEase;
    if (marked && IsTick() && boss.E_TIME == LeapMarkAt) LeapMark(markX, markY);
}

static void LeapFall(EnemyRecord& boss)
{
    boss.E_DX = 0.0f;
    boss.E_DY += LeapGravity * BossQuarterSteps();
}

// Kind 4: a boss that reaches y 370 between ticks 42 and 107 hovers there in attack 2; later it
// falls on and lands by the terrain.
static void SideLeapFlight(EnemyRecord& boss)
{
    if (boss.E_TIME < LeapRiseTicks) {
        LeapRise(boss, boss.facing ? (float)MapWidth - RaxLeapWallGap : RaxLeapWallGap, LeapMarkY, true);
    } else if (boss.E_TIME <= LeapLandUntil) {
        if (boss.E_Y >= RaxHoverFloorY) {
            boss.E_Y = RaxHoverFloorY;
            boss.E_DY = 0.0f;
            StartEnemyAttack(boss, RaxAttackHover);
            PlaySoundEffect(SoundAct06);
            if (Difficulty == 1) {
                for (int i = 0; i < LandingShots; i++) FireShotAsIf(boss, RaxActionDash, LandingShotFirst + i);
                if (ScreenShakeCounter < LandingShake) ScreenShakeCounter = LandingShake;
            }
        } else {
            LeapFall(boss);
        }
    }
    if (IsTick() && boss.E_TIME == LeapRiseTicks) SpawnAmbientEffect(AmbientRaxLower, boss.facing);
}

// Kind 6 settles at y 270 into row 4's spell, or into row 5's entry after two perfect phases.
constexpr int32_t PerfectPhasesForLastRow = 2;

static void LastLeapFlight(EnemyRecord& boss)
{
    if (boss.E_TIME < LeapRiseTicks) {
        LeapRise(boss, (float)MapHalfWidth, LastLeapMarkY, true);
    } else if (boss.E_Y >= RaxLastLeapY) {
        boss.E_Y = RaxLastLeapY;
        boss.E_DY = 0.0f;
        if (PerfectPhaseCount >= PerfectPhasesForLastRow) {
            StartEnemyAttack(boss, RaxAttackCompanion);
            boss.subPattern = 1;
        } else {
            StartEnemyAttack(boss, RaxAttackEmitterSpell);
        }
        PlaySoundEffect(SoundAct06);
    } else {
        LeapFall(boss);
    }
    if (IsTick() && boss.E_TIME == LeapRiseTicks) SpawnAmbientEffect(AmbientRaxUpper, boss.facing);
}

static void Flight(EnemyRecord& boss)
{
    switch (boss.param) {
    case RaxJumpSideLeap:
    case RaxJumpCentreLeap:
    case RaxJumpLastLeap:
        if (boss.hitStop == 0) {
            if (boss.param == RaxJumpSideLeap) SideLeapFlight(boss);
            else if (boss.param == RaxJumpLastLeap) LastLeapFlight(boss);
            else if (boss.E_TIME < LeapRiseTicks) LeapRise(boss, 0, 0, false);
            else LeapFall(boss);
        }
        if (boss.E_DY > LeapFallCap) boss.E_DY = LeapFallCap;
        break;
    default: {
        const BossJumpKind& kind = KindOf(boss);
        BossFall(boss, kind.gravity, kind.fallCap, GravityHeldInHitStop);
        if (boss.param == RaxJumpShortHop && IsTick() && boss.E_TIME == ShortHopAttackAt)
            StartEnemyAttack(boss, RaxAttackRing);
        break;
    }
    }
}

static void RunAir(EnemyRecord& boss)
{
    boss.action = RaxActionAir;
    if (!boss.airborne) {
        boss.E_DX = Damped(boss.E_DX, BossGroundDamping);
        const BossJumpKind& kind = KindOf(boss);
        if (IsTick() && kind.takeOffTick != BossNeverTakesOff && boss.E_TIME == kind.takeOffTick) TakeOff(boss, kind);
    } else {
        BrawlerRisingDust(boss);
    }
    if (boss.airborne) Flight(boss);
}

static void RunStateSwitch(EnemyRecord& boss)
{
    switch (boss.state) {
    case EnemyStateSpawned:
        if (IsTick() && boss.E_TIME == 1) boss.action = 0;
        break;
    case EnemyStateGround:
        boss.action = 0;
        DampBoss(boss, BossGroundDamping);
        break;
    case EnemyStateMove: boss.action = 1; break;
    case EnemyStateAir: RunAir(boss); break;
    default: break;
    }
}

void BossRaxAct(EnemyRecord& boss)
{
    RunPhaseSwitch(boss);
    RunStateSwitch(boss);
    boss.E_X += BossQuarterSteps() * boss.E_DX;
    boss.E_Y += BossQuarterSteps() * boss.E_DY;
    if (boss.noTerrainTimer == 0) CollideEnemyWithTerrain(boss);
}
