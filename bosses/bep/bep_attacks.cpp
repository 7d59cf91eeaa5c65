// The stage-3 boss's close-range attacks, stepped by frame and tick of the running action: the
// phase change, the stepping slash and its follow-ups, the rising slash, the back dash, the rush
// and the held story poses.
#include <cstdlib>
#include "bosses/bep/bep_attack_steps.h"
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Steps that act as a frame opens match E_TIME 1 rather than 0; RowSlash writes E_TIME 0 when it
// jumps to frame 3, so frame 3's tick 1 comes after that.
constexpr int32_t FirstTick = 1;
// The brake most attacks share: damping by 0.95, then any speed under 0.5 in size set to zero.
constexpr float AttackBrake = 0.95f, StopBelow = 0.5f;

// Fires only when all three hold: a tick, the given image frame and E_TIME equal to the given
// tick, so calls where IsTick is false never run a keyed step.
bool BepAt(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

static float StopWhenSlow(float v, float stopBelow)
{
    // Compares the size, so both directions stop alike: with stopBelow 0.5, 0.3 becomes 0 and -0.6
    // stays -0.6.
    return std::abs(v) < stopBelow ? 0.0f : v;
}

void BepBrake(EnemyRecord& boss, float factor, float stopBelow)
{
    // Damping comes before the snap, so a speed of 0.52 braked by 0.95 becomes 0.494 and is
    // stopped on the same call.
    DampBoss(boss, factor);
    boss.E_DX = StopWhenSlow(boss.E_DX, stopBelow);
    boss.E_DY = StopWhenSlow(boss.E_DY, stopBelow);
}

void BepSpark(const EnemyRecord& boss)
{
    // The flash is spawned 12 above the boss's position, with one RandomInt(6) draw and one
    // RandomInt(719) draw as its last two arguments.
    int parameter = RandomInt(6);
    SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossAttackFlash, 16, parameter, RandomInt(719));
}

bool BepInLastRow()
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    // The row is checked against BossPhaseRowCount before BossPhaseTable is read, so an inactive
    // slot or an out-of-range row counts as not the last row.
    return slot.active && slot.row < BossPhaseRowCount && BossPhaseTable[slot.row].kind == PhaseKindLastTimed;
}

static void DustTrio(const EnemyRecord& boss)
{
    // One angle is drawn before the loop and shared by all three puffs.
    int angle = RandomInt(255);
    for (int i = 0; i < 3; i++) SpawnBackEffect(0, boss.E_X, boss.E_Y + 16, EffectPuff, 24, 16, angle);
}

// On the hard difficulty the big blows also scatter the burst shots of the falling bolts.
static void HardCopies(const EnemyRecord& boss)
{
    // Only Difficulty 1 fires them: k runs 0 to 7, eight shots fired as the Bolts action's.
    if (Difficulty != 1) return;
    for (int k = 0; k < 8; k++) FireShotAsIf(boss, BepActionBolts, k);
}

// A dash cuts faster at a far player that the spell's blast has marked.
static float MarkedDash(const EnemyRecord& boss, float speed, float beyond)
{
    // Both tests must pass, the blast mark in tmp2 and an x distance beyond the limit; then speed
    // 2 becomes 3.5 and speed 4 becomes 7.
    bool marked = Player.tmp2 == BepBlastMarked && BossPlayerDistanceX(boss) > beyond;
    return BossForward(boss, marked ? speed * 1.75f : speed);
}

static void StepForward(EnemyRecord& boss)
{
    // Added to E_X, not to the speed, on tick 6 of frames 0 and 1 (28, then 4 more), so the brakes
    // never shorten these steps.
    if (BepAt(boss, 0, 6)) boss.E_X += BossForward(boss, 28);
    if (BepAt(boss, 1, 6)) boss.E_X += BossForward(boss, 4);
}

// A hard hop back from a close player as the wind-up starts.
static void HardHopBack(EnemyRecord& boss)
{
    // Only on hard and only at frame 0's first tick; E_TIME jumps to 3, and the speed of -8
    // against its forward is set only when the player is within 80.
    if (Difficulty != 1 || !BepAt(boss, 0, FirstTick)) return;
    boss.E_TIME = 3;
    if (BossPlayerDistanceX(boss) < 80) boss.E_DX = BossForward(boss, -8);
}

// ---- Attack 0: the phase change -----------------------------------------------------------------

constexpr uint8_t PhaseChangeEntryFrame = 5;

static void PhaseChange(EnemyRecord& boss)
{
    // The shake comes on frame 4's first tick, before the shared phase-change routine runs for the
    // same call.
    if (BepAt(boss, 4, FirstTick)) RaiseScreenShake(12);
    RunPhaseChangeAttack(boss, BossBepFrame, PhaseChangeEntryFrame, FirstTick);
}

// ---- Attack 1: the stepping slash ---------------------------------------------------------------

constexpr float SlashCloseWithin = 48.0f, SlashMarkedBeyond = 128.0f;

static void LastRowSlash(EnemyRecord& boss)
{
    // The last row's string: spark at frame 2 tick 16, a marked dash on frame 3, hard copies on
    // frame 4, and at frame 7 tick 56 it turns to the player and goes on into the lunge.
    StepForward(boss);
    if (BepAt(boss, 2, 16)) BepSpark(boss);
    if (BepAt(boss, 3, FirstTick)) boss.E_DX = MarkedDash(boss, 2, SlashMarkedBeyond);
    if (BepAt(boss, 4, FirstTick)) HardCopies(boss);
    if (BepAt(boss, 7, 56)) {
        FaceThePlayer(boss);
        StartBossAttackWithImages(boss, BepAttackLunge);
    }
}

static void RowSlash(EnemyRecord& boss)
{
    StepForward(boss);
    // On hard, frames 1, 2 and 7 start at ticks 3, 42 and 16; with frame 2 starting at 42, the
    // jump at its tick 16 below can no longer match.
    if (Difficulty == 1) {
        HardHopBack(boss);
        if (BepAt(boss, 1, FirstTick)) boss.E_TIME = 3;
        if (BepAt(boss, 2, FirstTick)) boss.E_TIME = 42;
        if (BepAt(boss, 7, FirstTick)) boss.E_TIME = 16;
    }
    // Frame 2 is cut at tick 16 and frame 3 starts with E_TIME 0.
    if (BepAt(boss, 2, 16)) {
        boss.frame = 3;
        boss.E_TIME = 0;
    }
    if (BepAt(boss, 3, FirstTick)) boss.E_DX = MarkedDash(boss, 4, SlashMarkedBeyond);
    // Relies on the player states from Hurt upward sorting after the others; subPattern 1 is what
    // makes HeavySlash carry the boss in to the player.
    if (BepAt(boss, 7, 22) && Player.state >= PlayerStateHurt) {
        FaceThePlayer(boss);
        StartBossAttackWithImages(boss, BepAttackHeavySlash);
        boss.subPattern = 1;
    }
}

static void StepSlash(EnemyRecord& boss)
{
    // Close to the player it is slowed before the row's steps run.
    if (BossPlayerDistanceX(boss) < SlashCloseWithin) boss.E_DX = Damped(boss.E_DX, 0.8f);
    if (BepInLastRow()) LastRowSlash(boss);
    else RowSlash(boss);
    // The row's loop starts again after the string, except in the beacon row and row 4.
    if (boss.phaseGroup != 3 && boss.phaseGroup != 1) BossLoopTime() = 1;
    // Brake and guard run after the row's steps, so a dash speed set on this call is already
    // damped and can be zeroed near a wall.
    BepBrake(boss, AttackBrake, StopBelow);
    BepEdgeGuard(boss);
}

// ---- Attack 2: the heavy slash ------------------------------------------------------------------

constexpr int32_t ChainLoopLimit = 720;
constexpr int16_t ChainedRushes = 2;
constexpr float HeavyStandOff = 96.0f, HeavyCarryTicks = 30.0f;

static void HeavySlash(EnemyRecord& boss)
{
    if (BepAt(boss, 0, 4)) boss.E_X += BossForward(boss, 14);
    if (Difficulty == 1) {
        if (BepAt(boss, 2, FirstTick)) boss.E_TIME = 12;
        // Hard beacon row only: at frame 9 tick 16, while the loop time is under 720 and param
        // under 2, it chains into the rush; param is read before the restart and written back plus
        // one, counting the chained rushes, and the return skips the steps below.
        if (BossLoopTime() < ChainLoopLimit && boss.phaseGroup == 3 && boss.param < ChainedRushes && BepAt(boss, 9, 16)) {
            int16_t param = boss.param;
            StartBossAttackKeeping(boss, BepAttackRush);
            boss.param = (int16_t)(param + 1);
            boss.jumpStarted = 1;
            return;
        }
    }
    // Recomputed on every call while frame < 3: the target is 96 left of the player when facing is
    // 0 and 96 right when it is 1, reached over 30 ticks; player 500, boss 300, facing 0 gives
    // (500 - 96 - 300) / 30 ≈ 3.47.
    if (boss.frame < 3 && boss.subPattern == 1 && boss.phaseGroup != 3) {
        // Carried in to stand just before the player it has hit.
        boss.E_DX = (Player.x - (HeavyStandOff - 2 * HeavyStandOff * boss.facing) - boss.E_X) / HeavyCarryTicks;
        if (BepAt(boss, 2, 8)) {
            int parameter = RandomInt(6);
            SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossBlink, 4, parameter, RandomInt(719));
            SlowMotion = 24;
        }
    }
    if (BepAt(boss, 3, FirstTick)) boss.E_DX = BossForward(boss, 2);
    // A lighter brake than the shared one, so the carry speed holds longer.
    BepBrake(boss, 0.98f, 0.2f);
}

// ---- Attacks 3 and 4: the thrust and the rising slash -------------------------------------------

static void Thrust(EnemyRecord& boss)
{
    StepForward(boss);
    BepBrake(boss, AttackBrake, StopBelow);
    // The brake has already run on this call, so the push of 4 starts undamped.
    if (BepAt(boss, 4, FirstTick)) {
        boss.E_DX = BossForward(boss, 4);
        SpawnFrontEffect(0, boss.E_X, boss.E_Y, EffectBossOrbit, 16, 360 * boss.facing, RandomInt(719));
    }
}

static void RisingSlash(EnemyRecord& boss)
{
    // Hop first, then the steps, then the brake.
    HardHopBack(boss);
    StepForward(boss);
    BepBrake(boss, AttackBrake, StopBelow);
}

// ---- Attack 5: the back dash --------------------------------------------------------------------

constexpr uint8_t BepAfterDash = 9;
constexpr int32_t DashChainAfter = 16;
constexpr float DashChainWithin = 300.0f;
constexpr uint8_t RowBeforeLast = 4;

static void DashChain(EnemyRecord& boss)
{
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    // Group 1 on row 4 goes on to the finisher; group 5 always, and group 2 within 300, go on to
    // the stepping slash, with subPattern written after the start call.
    if (boss.phaseGroup == 1 && slot.row == RowBeforeLast) {
        StartEnemyAttack(boss, BepAttackFinisher);
    } else if (boss.phaseGroup == 5 || (boss.phaseGroup == 2 && BossPlayerDistanceX(boss) < DashChainWithin)) {
        StartEnemyAttack(boss, BepAttackStepSlash);
        boss.subPattern = BepAfterDash;
    }
}

static void BackDash(EnemyRecord& boss)
{
    if (BepAt(boss, 1, FirstTick)) {
        // Difficulty 0 backs off at 4 and 1 at 6; any other value keeps its speed but still plays
        // the jump sound.
        if (Difficulty == 0) boss.E_DX = BossForward(boss, -4);
        else if (Difficulty == 1) boss.E_DX = BossForward(boss, -6);
        PlaySoundEffect(SoundJump);
    }
    if ((boss.frame == 1 || boss.frame == 2) && IsTick()) DustTrio(boss);
    if (boss.frame >= 3) BepBrake(boss, AttackBrake, StopBelow);
    // Chains only from frame 4 after tick 16, and only when subPattern is BepAfterDash, as
    // DashChain and RushFollowUp set it.
    if (boss.frame == 4 && IsTick() && boss.E_TIME > DashChainAfter && boss.subPattern == BepAfterDash) DashChain(boss);
    BepEdgeGuard(boss);
    if (!BepInLastRow()) return;
    // The last row's back dash ends at the arena centre.
    float centre = (float)MapHalfWidth, to = boss.E_X + boss.E_DX;
    // The test looks only at where the step ends: a boss already left of the centre and moving
    // left is also put at the centre.
    if ((boss.E_DX < 0 && to < centre) || (boss.E_DX > 0 && to > centre)) {
        boss.E_DX = 0;
        boss.E_X = centre;
    }
}

// ---- Attack 6: the rush -------------------------------------------------------------------------

constexpr float ColumnRushSpeed = 18.0f, RushSpeed = 6.0f, RushSpeedHard = 8.0f;
constexpr float ColumnChooseMargin = 150.0f, ColumnStopWithin = 120.0f;
constexpr float RushStopWithin = 128.0f, RushStrikeWithin = 144.0f, RushDashWithin = 24.0f;
constexpr int32_t RushRunTicks = 8, RushDustUntil = 12, RushFollowAfter = 16;

static float RunSpeed()
{
    return Difficulty == 1 ? RushSpeedHard : RushSpeed;
}

// The beacon row's rush runs to one of the three columns.
static void ChooseColumn(EnemyRecord& boss)
{
    // A hard repeat cycles the columns 0, 1, 2, 0, facing 1 only when it wraps from 2 to 0;
    // otherwise the player's x picks: left of centre - 150 gives 0, up to centre + 150 gives 1,
    // else 2.
    if (Difficulty == 1 && boss.param > 0) {
        int16_t old = boss.subPattern;
        boss.subPattern = (int16_t)((old + 1) % BepColumnCount);
        boss.facing = boss.subPattern <= old ? 1 : 0;
    } else if (Difficulty == 0 || Difficulty == 1) {
        float centre = (float)MapHalfWidth;
        boss.subPattern = Player.x < centre - ColumnChooseMargin ? 0 : Player.x < centre + ColumnChooseMargin ? 1 : 2;
    }
    boss.E_DX = BossForward(boss, ColumnRushSpeed);
}

static bool ColumnReached(const EnemyRecord& boss)
{
    // Column 1 facing 0 stops at centre + 300 - 364, that is centre - 64, and anything within 120
    // of it counts as reached.
    float stop = (float)(MapHalfWidth + BepColumnSpacing * boss.subPattern + 128 * boss.facing - 364);
    return std::abs(stop - boss.E_X) < ColumnStopWithin;
}

static void StopRunning(EnemyRecord& boss)
{
    boss.frame = 2;
    boss.E_TIME = 0;
}

static void RushFollowUp(EnemyRecord& boss)
{
    float distance = BossPlayerDistanceX(boss);
    // Group 3 always goes on to the heavy slash, group 1 to the stepping slash within 144, group 4
    // to nothing; the rest, within 144, back-dash when closer than 24, else slash, marked
    // BepAfterDash.
    if (boss.phaseGroup == 3) {
        StartBossAttackKeeping(boss, BepAttackHeavySlash);
    } else if (boss.phaseGroup == 1) {
        if (distance < RushStrikeWithin) StartEnemyAttack(boss, BepAttackStepSlash);
    } else if (boss.phaseGroup != 4 && distance < RushStrikeWithin) {
        StartEnemyAttack(boss, distance < RushDashWithin ? BepAttackBackDash : BepAttackStepSlash);
        boss.subPattern = BepAfterDash;
    }
}

static void Rush(EnemyRecord& boss)
{
    bool columns = boss.phaseGroup == 3;
    if (BepAt(boss, 1, FirstTick)) {
        if (columns) ChooseColumn(boss);
        else boss.E_DX = BossForward(boss, RunSpeed());
        PlaySoundEffect(SoundJump);
    }
    if (boss.frame == 1) {
        if (columns && ColumnReached(boss)) {
            StopRunning(boss);
            // On reaching a column it switches to frame 2 at run speed, and the first tick there
            // cuts that to 30 %.
            boss.E_DX = BossForward(boss, RunSpeed());
            TakeOffDust(boss);
        } else if (!columns && (BossPlayerDistanceX(boss) < RushStopWithin || boss.E_TIME >= RushRunTicks)) {
            StopRunning(boss);
        }
    }
    if (IsTick() && (boss.frame == 1 || (boss.frame == 2 && boss.E_TIME < RushDustUntil))) DustTrio(boss);
    if (boss.frame == 2) {
        if (BepAt(boss, 2, FirstTick)) boss.E_DX *= 0.3f;
        BepBrake(boss, 0.97f, StopBelow);
        // Checked on each tick past 16 for as long as frame 2 lasts.
        if (IsTick() && boss.E_TIME > RushFollowAfter) RushFollowUp(boss);
    }
    BepEdgeGuard(boss);
}

// ---- Attacks 11 and 12: the lunge and the finishing cut -----------------------------------------

constexpr float CloseInWithin = 32.0f, CloseInSlow = 0.4f, CutMarkedBeyond = 96.0f;

// Braking, and slowing hard once on top of the player, so the blow stops there.
static void CloseIn(EnemyRecord& boss)
{
    DampBoss(boss, AttackBrake);
    // A speed of 3 is damped to 2.85, then to 1.14 within 32 of the player, before the snap below
    // 0.5.
    if (BossPlayerDistanceX(boss) < CloseInWithin) boss.E_DX *= CloseInSlow;
    boss.E_DX = StopWhenSlow(boss.E_DX, StopBelow);
    boss.E_DY = StopWhenSlow(boss.E_DY, StopBelow);
}

static void Lunge(EnemyRecord& boss)
{
    CloseIn(boss);
    if (BepAt(boss, 3, 24)) PlaySoundEffect(SoundAct07);
    if (BepAt(boss, 3, 58)) BepSpark(boss);
    if (BepAt(boss, 4, FirstTick)) {
        boss.E_DX = MarkedDash(boss, 2, CutMarkedBeyond);
        HardCopies(boss);
    }
    if (BepAt(boss, 7, 4)) {
        // Facing 0 when the player is to its right, chosen before the finishing cut starts.
        boss.facing = boss.E_X < Player.x ? 0 : 1;
        StartBossAttackWithImages(boss, BepAttackFinishingCut);
    }
}

static void CutWindUp(EnemyRecord& boss)
{
    FaceThePlayer(boss);
    if (!IsTick()) return;
    switch (boss.E_TIME) {
    case 16:
        // Only the blast-marked player brings the boss-facing camera.
        if (Player.tmp2 == BepBlastMarked) CameraMode = CameraBossFacing;
        break;
    case 32: PlaySoundEffect(SoundAct07); break;
    case 60: {
        // Two glows, each with its own draws; the first's last argument counts up from 30, the
        // second's down from 330.
        int parameter = 100 + RandomInt(40);
        SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectBepAttackGlow, 64, parameter, 30 + RandomInt(90));
        parameter = 100 + RandomInt(40);
        SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectBepAttackGlow, 64, parameter, 330 - RandomInt(90));
        break;
    }
    case 118: BepSpark(boss); break;
    default: break;
    }
}

static void FinishingCut(EnemyRecord& boss)
{
    CloseIn(boss);
    // param counts the ticks of the cut and grows before the wind-up runs.
    if (IsTick()) boss.param++;
    if (boss.frame == 1) CutWindUp(boss);
    if (BepAt(boss, 2, FirstTick)) boss.E_DX = MarkedDash(boss, 2, CutMarkedBeyond);
    if (BepAt(boss, 5, FirstTick)) HardCopies(boss);
}

// ---- Attack 13: the held story poses ------------------------------------------------------------

constexpr int32_t PoseHeldAt = 64;

static void HeldPoses(EnemyRecord& boss)
{
    // Each call the image comes from param's low byte through ClampStoryPose, and E_TIME is held
    // at 64.
    boss.frame = ClampStoryPose(boss, boss.param & 0xff);
    if (boss.E_TIME > PoseHeldAt) boss.E_TIME = PoseHeldAt;
}

void BossBepAttack(EnemyRecord& boss)
{
    // The guard runs before any attack step.
    BossAttackGuard(boss, 0);
    switch (boss.attackNumber) {
    case BepAttackPhaseChange: PhaseChange(boss); break;
    case BepAttackStepSlash: StepSlash(boss); break;
    case BepAttackHeavySlash: HeavySlash(boss); break;
    case BepAttackThrust: Thrust(boss); break;
    case BepAttackRisingSlash: RisingSlash(boss); break;
    case BepAttackBackDash: BackDash(boss); break;
    case BepAttackRush: Rush(boss); break;
    case BepAttackOrb: BepOrb(boss); break;
    case BepAttackBolts: BepBolts(boss); break;
    case BepAttackBeacons: BepBeacons(boss); break;
    case BepAttackSpell: BepSpell(boss); break;
    case BepAttackLunge: Lunge(boss); break;
    case BepAttackFinishingCut: FinishingCut(boss); break;
    case BepAttackHeldPoses: HeldPoses(boss); break;
    case BepAttackFinisher: BepFinisher(boss); break;
    default: break;   // attacks 14 and 15 have only their shot rows
    }
}
