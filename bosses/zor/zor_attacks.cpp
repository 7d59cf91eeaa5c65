// The stage-5 boss's attacks, stepped by frame and tick of the running action: the phase change,
// the dash and the rising cut, the quake, the fans, the charge, the star rain, the last row's
// pattern loop and the story's held poses.
#include <algorithm>
#include <cmath>
#include "bosses/zor/zor.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

// Runs one step of the stage-5 boss's current attack on each call. BossZorAttack applies the
// attack guard, dispatches on attackNumber to one step function, then calls ZorAura whatever the
// attack. Each step function reads the action's frame and E_TIME: one-shot events fire through At
// on an exact frame and tick, while velocities are set on every call. The quake and the last row
// can enter a new row through EnterRowAndClear, and the charge hands back to the ground state
// after its bounce. Guarding and Flashing are the two values written to guardFlash.
enum : int16_t { Guarding = -2, Flashing = 2 };
constexpr int16_t AttackGuardUpTo = 1;
constexpr float StopBelow = 0.5f;
constexpr float DriftDampX = 0.98f, DriftDampY = 0.95f;

// Only its start group matters to the phase change: it enters row 4 - phaseGroup.
static const BossFrame ZorEntry = {BossZorStartGroup, nullptr, nullptr, 0, {}, 0.0f, 0, nullptr};

// True only when IsTick() holds and both frame and E_TIME match. An event keyed to it is therefore
// skipped on any call where IsTick() is false, even if frame and time match.
static bool At(const EnemyRecord& boss, int frame, int32_t tick)
{
    return IsTick() && boss.frame == frame && boss.E_TIME == tick;
}

// Any velocity whose magnitude is under StopBelow snaps to zero: 0.4 becomes 0, while -0.6 is
// kept.
static float StopWhenSlow(float v)
{
    return std::abs(v) < StopBelow ? 0.0f : v;
}

// Damped per quarter step, each velocity stopped dead once slow.
static void Drift(EnemyRecord& boss, float dampX, float dampY)
{
    boss.E_DX = StopWhenSlow(Damped(boss.E_DX, dampX));
    boss.E_DY = StopWhenSlow(Damped(boss.E_DY, dampY));
}

// The glint of a blow about to come.
static void AttackFlash(const EnemyRecord& boss)
{
    int parameter = RandomInt(6);
    SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossAttackFlash, 16, parameter, RandomInt(719));
}

// Four bursts, one per quarter turn, each at a random angle within its quarter.
static void QuarterBursts(const EnemyRecord& boss, int parameter)
{
    for (int quarter = 0; quarter < 4; quarter++)
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectZorSpreadBurst, 16, parameter, RandomInt(179) + quarter * 180);
}

static void Fire(EnemyRecord& boss, int first, int count)
{
    // Fires patterns first through first + count - 1 in order, and a count of 0 fires nothing.
    // Fire(boss, 20, 5) sends patterns 20 to 24.
    for (int p = first; p < first + count; p++) SpawnEnemyShot(boss, p, 0);
}

static void FireAs(const EnemyRecord& boss, uint8_t action, int first, int count)
{
    // Covers the same pattern range as Fire, but each pattern goes through FireShotAsIf under the
    // given action.
    for (int p = first; p < first + count; p++) FireShotAsIf(boss, action, p);
}

static void EnterRowAndClear(EnemyRecord& boss, int row)
{
    EnterBoss(boss, row);
    // Clearing param and subPattern after EnterBoss makes the new row's script start from pattern
    // 0 rather than from the values the attack left behind.
    boss.param = 0;
    boss.subPattern = 0;
}

// ---- Attacks 1 and 2: the dash and the rising cut ------------------------------------------------

constexpr int32_t HardWindUpSkipTo = 24;
constexpr int DashFirst = 3, DashLast = 8, RecoveryFrame = 9, ShortRecoveryFrame = 10;
constexpr float DashSpeed = 4.0f;
constexpr int32_t ShortRecoveryAfter = 48;
constexpr int16_t ShortRecoveryPattern = 1;

static void Dash(EnemyRecord& boss)
{
    // Drift runs first on every call, so the dash speed set below overrides it during frames 3 to
    // 8. Only the wind-up and recovery frames slow down.
    Drift(boss, DriftDampX, DriftDampY);
    if (At(boss, 1, 1)) {
        AttackFlash(boss);
        PlaySoundEffect(SoundAct07);
        // On difficulty 1 the clock jumps from tick 1 straight to tick 24, which skips most of the
        // wind-up.
        if (Difficulty == 1) boss.E_TIME = HardWindUpSkipTo;
    }
    if (boss.frame >= DashFirst && boss.frame <= DashLast) {
        boss.E_DX = BossForward(boss, DashSpeed);
        boss.E_DY = 0;
    }
    // The single dash shot leaves on the first tick of the first dash frame.
    if (At(boss, DashFirst, 1)) SpawnEnemyShot(boss, 0, 0);
    // With subPattern 1 the recovery is cut short. Once frame 9 has run past tick 48, the step
    // jumps to frame 10 with its clock reset.
    if (boss.subPattern == ShortRecoveryPattern && boss.frame == RecoveryFrame && boss.E_TIME > ShortRecoveryAfter) {
        boss.frame = ShortRecoveryFrame;
        boss.E_TIME = 0;
    }
}

static void RisingCut(EnemyRecord& boss)
{
    Drift(boss, DriftDampX, DriftDampY);
    if (At(boss, 1, 1)) {
        AttackFlash(boss);
        PlaySoundEffect(SoundAct07);
    }
    // The cut fires its one shot 16 ticks into frame 2, after the flash and sound of frame 1.
    if (At(boss, 2, 16)) SpawnEnemyShot(boss, 0, 0);
}

// ---- Attack 3: the quake, and the entry of row 1 after the pause --------------------------------

constexpr float QuakeHeight = 512.0f, QuakeSettleTicks = 60.0f;
constexpr int QuakeStrikeFrame = 4, QuakeEntryFrame = 9;
constexpr int32_t QuakeEntryTick = 20;
constexpr int QuakeShake = 24, QuakeSlowMotion = 24, QuakeFlash = 12;
constexpr int QuakeBurstBase = 64040;
constexpr int RowOne = 1;

static void Quake(EnemyRecord& boss)
{
    boss.guardFlash = Flashing;
    boss.E_DX = StopWhenSlow(Damped(boss.E_DX, DriftDampX));
    // DY is recomputed on each call as a sixtieth of the remaining gap to height 512, so the boss
    // eases toward it. At y 392 DY is 2; at y 482 it is 0.5.
    boss.E_DY = (QuakeHeight - boss.E_Y) / QuakeSettleTicks;
    FaceThePlayer(boss);
    if (At(boss, 1, 1)) AttackFlash(boss);
    if (At(boss, QuakeStrikeFrame, 1)) {
        SpawnEnemyShot(boss, 0, 0);
        // The strike sets screen shake, slow motion and both flash counters outright, which
        // overwrites any values already running.
        ScreenShakeCounter = QuakeShake;
        SlowMotion = QuakeSlowMotion;
        ScreenFlashFrames = ScreenFlashLength = QuakeFlash;
        // The thousands come from G_TIME % 60 / 10 (0 to 5) and the units from G_TIME % 45, both
        // added to QuakeBurstBase. At G_TIME 125 this gives 0 * 1000 + 35 + 64040 = 64075.
        int parameter = (G_TIME % 60) / 10 * 1000 + G_TIME % 45 + QuakeBurstBase;
        // Two calls with the same parameter give eight bursts, two in each quarter, each at its
        // own random angle.
        QuarterBursts(boss, parameter);
        QuarterBursts(boss, parameter);
        int flash = RandomInt(1);
        SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectZorFlash, 16, flash, RandomInt(719));
    }
    // Started by stage event 85 it opens row 1; started by row 1's own script it is only the quake.
    if (At(boss, QuakeEntryFrame, QuakeEntryTick) && !GaugeSlots[GaugeSlotBossPhase].active)
        EnterRowAndClear(boss, RowOne);
}

// ---- Attack 4: the fans -------------------------------------------------------------------------

constexpr int32_t FanFlashTick = 24, FanThrowTick = 48;
constexpr int FanCount = 6, FanShake = 20;

static void Fans(EnemyRecord& boss)
{
    // Both fan steps happen in frame 0: the glint at tick 24, then 24 ticks later six shots from
    // patterns 0 to 5 together with RaiseScreenShake(20).
    if (At(boss, 0, FanFlashTick)) AttackFlash(boss);
    if (At(boss, 0, FanThrowTick)) {
        Fire(boss, 0, FanCount);
        RaiseScreenShake(FanShake);
    }
}

// ---- Attack 5: the charge -----------------------------------------------------------------------

constexpr int32_t ChargeGlintTick = 8;
constexpr int ChargeSlowMotion = 24;
constexpr float ChargeSpeed = 6.0f, WallWithin = 40.0f;
constexpr float BounceBack = 1.5f, BounceDY = -2.0f;
constexpr int WallShake = 24;
constexpr int WallBlurMode = 4, WallBlurStrength = 12;
constexpr int16_t WallHitStop = 8;
constexpr float BounceGravity = 0.02f, GroundDamp = 0.98f;
constexpr int32_t ChargeEndsFrom = 96;

static bool AtTheWall(const EnemyRecord& boss)
{
    // facing 1 is tested against the left edge and facing 0 against the right one. Only the wall
    // on the side it faces counts, within 40 of x 0 or of MapWidth.
    return (boss.facing == 1 && boss.E_X < WallWithin) || (boss.facing == 0 && boss.E_X > (float)MapWidth - WallWithin);
}

static void HitTheWall(EnemyRecord& boss)
{
    // The charge becomes its bounce here: frame 2 with a fresh clock, airborne, pushed 1.5 against
    // its facing with DY -2. std::max keeps a longer hit-stop that is already running instead of
    // cutting it to 8.
    boss.frame = 2;
    boss.E_TIME = 0;
    boss.airborne = 1;
    boss.E_DX = BossForward(boss, -BounceBack);
    boss.E_DY = BounceDY;
    RaiseScreenShake(WallShake);
    boss.hitStop = std::max(boss.hitStop, WallHitStop);
    StartZoomBlur(WallBlurMode, 0, WallBlurStrength, boss.E_X, boss.E_Y);
    if (Difficulty == 1) FireAs(boss, ZorActionSparks, ZorSparkRingFirst, ZorSparkRingCount);
}

static void Charge(EnemyRecord& boss)
{
    // Frame 0 is the aim. The boss drifts, turns to the player on each call, and at tick 8 blinks
    // and starts slow motion; the return keeps the later steps from running.
    if (boss.frame == 0) {
        Drift(boss, DriftDampX, DriftDampY);
        FaceThePlayer(boss);
        if (At(boss, 0, ChargeGlintTick)) {
            int parameter = RandomInt(6);
            SpawnBackEffect(0, boss.E_X, boss.E_Y - 12, EffectBossBlink, 4, parameter, RandomInt(719));
            SlowMotion = ChargeSlowMotion;
        }
        return;
    }
    if (boss.frame == 1) {
        // Speed 6 is set once, on the first tick of frame 1, and nothing damps it in this frame.
        // It therefore holds until the wall test starts the bounce.
        if (At(boss, 1, 1)) {
            boss.E_DX = BossForward(boss, ChargeSpeed);
            boss.E_DY = 0;
            SpawnEnemyShot(boss, 0, 0);
        }
        if (AtTheWall(boss)) HitTheWall(boss);
        return;
    }
    // From frame 2 on, an airborne boss gains 0.02 of DY per quarter step, and a grounded one
    // drifts at 0.98 on both axes. At tick 96, counted from the clock reset at the wall, it
    // returns to the ground state.
    if (boss.airborne) boss.E_DY += BounceGravity * BossQuarterSteps();
    else Drift(boss, GroundDamp, GroundDamp);
    if (boss.E_TIME >= ChargeEndsFrom) {
        boss.state = EnemyStateGround;
        boss.action = ZorActionGround;
    }
}

// ---- Attack 6: the star rain --------------------------------------------------------------------

constexpr int RainVolleyFrame = 7, HighRainPattern = 2;
constexpr int32_t VolleysBefore = 32, VolleyEvery = 8, HardVolleysBefore = 42, HardVolleyEvery = 4;

static void Rain(EnemyRecord& boss)
{
    if (At(boss, 2, 1)) AttackFlash(boss);
    if (At(boss, 4, 1)) SpawnEnemyShot(boss, ZorStarCore, 0);
    // Volleys come only on frame 7 and only where IsTick() holds. Off difficulty 1 they also need
    // subPattern 2.
    if (!IsTick() || boss.frame != RainVolleyFrame) return;
    bool hard = Difficulty == 1;
    if (!hard && boss.subPattern != HighRainPattern) return;
    int32_t before = hard ? HardVolleysBefore : VolleysBefore, every = hard ? HardVolleyEvery : VolleyEvery;
    // A volley fires on ticks below the limit where E_TIME % every == 1. Normally that is ticks 1,
    // 9, 17 and 25, four volleys; on difficulty 1 it is every fourth tick from 1 to 41, eleven
    // volleys.
    if (boss.E_TIME < before && boss.E_TIME % every == 1) FireAs(boss, ZorActionSparks, ZorVolleyFirst, ZorVolleyCount);
}

// ---- Attack 7: the last row ---------------------------------------------------------------------

constexpr float CentreHeight = 360.0f, CentreTicks = 60.0f;
constexpr int32_t LastAuraTick = 64, LastEntryTick = 150;
constexpr int RowThree = 3;
constexpr int BobRate = 12;
constexpr float BobHeight = 0.05f;
constexpr int32_t VolleyTicks[] = {32, 48, 64, 80};   // the spirals' four volleys
constexpr int32_t HighLaserTicks[] = {230, 246, 262, 278};
constexpr int32_t LowLaserTicks[] = {130, 146, 162, 178};
constexpr int32_t LowBeamFrom = 330, LowBeamEvery = 16;
constexpr int VolleyStride = 10;

// Returns true on the first of the four ticks that equals E_TIME and leaves that tick's index in
// volley. With no match, volley ends at 4.
static bool TickIn(const EnemyRecord& boss, const int32_t (&ticks)[4], int& volley)
{
    for (volley = 0; volley < 4; volley++)
        if (boss.E_TIME == ticks[volley]) return true;
    return false;
}

static void PatternLoop(EnemyRecord& boss)
{
    int d = Difficulty;
    boss.E_DX = 0;
    // The bob follows the phase gauge's frame count rather than E_TIME, so it does not jump when
    // the attack clock wraps. The phase advances by 12 each frame, modulo HalfDegreeTurn.
    int bob = (GaugeSlots[GaugeSlotBossPhase].phaseFrames * BobRate) % HalfDegreeTurn;
    boss.E_DY = NegSinTable[bob] * BobHeight;
    // The second pattern set takes over as soon as the life drops below the mark, mid-loop.
    bool firstSet = boss.E_LIFE > boss.lifeMax / (d + 2);
    int volley = 0;
    if (IsTick()) {
        if (boss.E_TIME == 8) AttackFlash(boss);
        // At tick 48 (volley 1) on difficulty 1, the first set fires patterns 10 to 14 and the
        // second set patterns 10 to 13.
        if (TickIn(boss, VolleyTicks, volley)) Fire(boss, volley * VolleyStride, firstSet ? d + 4 : 4);
        // Only difficulty 1 adds lasers. The first set fires four per volley at ticks 230 to 278;
        // the second fires five at ticks 130 to 178.
        if (d == 1 && TickIn(boss, firstSet ? HighLaserTicks : LowLaserTicks, volley))
            FireAs(boss, ZorActionLaser, volley * VolleyStride, firstSet ? 4 : 5);
        int beams = 4 + d;
        int32_t sinceBeams = boss.E_TIME - LowBeamFrom;
        // In the second set a beam volley comes every 16 ticks from tick 330, 4 + d volleys in
        // all. Volley k fires 2d + 3 lasers starting at pattern k * 10, so difficulty 0 gives four
        // volleys of three at 330, 346, 362 and 378.
        if (!firstSet && sinceBeams >= 0 && sinceBeams % LowBeamEvery == 0 && sinceBeams / LowBeamEvery < beams)
            FireAs(boss, ZorActionLaser, sinceBeams / LowBeamEvery * VolleyStride, 2 * d + 3);
    }
    // The loop shortens with difficulty. The first set restarts at tick 600 on difficulty 0 and
    // 480 on difficulty 1; the second set restarts at 400 and 200.
    int32_t loop = firstSet ? (5 - d) * 120 : (3 - d) * 200;
    // Wrapping only E_TIME restarts the volley schedule and leaves frame as it is.
    if (boss.E_TIME >= loop) boss.E_TIME = 0;
}

static void LastRow(EnemyRecord& boss)
{
    // Armour, airborne and the guard look are set on every call, so they hold for the whole
    // attack. The look is Guarding while the phase gauge is active and Flashing otherwise.
    boss.E_AMOR = ZorLastRowArmour;
    boss.airborne = 1;
    boss.guardFlash = GaugeSlots[GaugeSlotBossPhase].active ? Guarding : Flashing;
    if (boss.frame != 0) {
        PatternLoop(boss);
        return;
    }
    // In frame 0 the boss closes a sixtieth of its gap to (MapHalfWidth, 360) on each call.
    // Starting 120 left of centre, DX is 2.
    boss.E_DX = ((float)MapHalfWidth - boss.E_X) / CentreTicks;
    boss.E_DY = (CentreHeight - boss.E_Y) / CentreTicks;
    // Tick 64 fires pattern 0 of the quake's action, and tick 150 enters row 3 with param and
    // subPattern cleared.
    if (At(boss, 0, LastAuraTick)) FireShotAsIf(boss, ZorActionQuake, 0);
    if (At(boss, 0, LastEntryTick)) EnterRowAndClear(boss, RowThree);
}

// ---- Attack 11: the story's held poses ----------------------------------------------------------

constexpr int32_t HeldPoseTimeCap = 64;
constexpr int16_t BurningPose = 2;

static void HeldPose(EnemyRecord& boss)
{
    // The frame is the story's value as written: past the action's cells the attack ends at once.
    boss.frame = (uint8_t)boss.param;
    // Capping E_TIME at 64 stops the clock there for as long as the pose is held.
    boss.E_TIME = std::min(boss.E_TIME, HeldPoseTimeCap);
    if (boss.param == BurningPose) ZorAuraParticles(boss);
}

void BossZorAttack(EnemyRecord& boss)
{
    // The guard is applied before dispatch on every call, and ZorAura runs after it for any attack
    // number, unknown ones included.
    BossAttackGuard(boss, AttackGuardUpTo);
    switch (boss.attackNumber) {
    case ZorAttackPhaseChange:
        // The phase change runs the shared routine with ZorEntry, then turns to the player on each
        // call.
        RunPhaseChangeAttack(boss, ZorEntry, 10, 1);
        FaceThePlayer(boss);
        break;
    case ZorAttackDash: Dash(boss); break;
    case ZorAttackRisingCut: RisingCut(boss); break;
    case ZorAttackQuake: Quake(boss); break;
    case ZorAttackFan: Fans(boss); break;
    case ZorAttackCharge: Charge(boss); break;
    case ZorAttackRain: Rain(boss); break;
    case ZorAttackLast: LastRow(boss); break;
    case ZorAttackHeldPose: HeldPose(boss); break;
    default: break;
    }
    ZorAura(boss);
}
