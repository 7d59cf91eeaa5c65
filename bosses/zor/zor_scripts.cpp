// The stage-5 boss's phase scripts on BOSS_LOOPTIME: the glides and blades of row 0, the
// movement patterns and the quake, charge and fan sequence of row 1, the star rain of row 2.
#include "bosses/zor/zor.h"
#include "platform/random.h"
#include "player/player_clock.h"

static uint16_t& L()
{
    return BossLoopTime();
}

// A speed that grows per quarter step up to its top.
static void SpeedUp(EnemyRecord& boss, float growth, float top)
{
    boss.speedParam += growth * BossQuarterSteps();
    if (boss.speedParam > top) boss.speedParam = top;
}

static bool InRange(int from, int to)
{
    return L() >= from && L() <= to;
}

// ---- Row 0: a glide to a wall, then a dash or a rising cut -------------------------------------

constexpr float WallGap = 90.0f, FarWallGap = 180.0f;
constexpr float LowGlide = 512.0f, HighGlide = 400.0f;
constexpr int Group4CycleEnd = 240;
constexpr int16_t HardQuickLoop = 79;   // pattern 1 on hard: the dash from where it stands
constexpr int ShortRecoveryFrom = 120, ShortRecoverySkipTo = 300;

void BossZorActGroup4(EnemyRecord& boss)
{
    BossGuard(boss);
    boss.jumpStarted = 0;
    int d = Difficulty;
    bool highGlide = boss.subPattern == d + 1, cut = boss.subPattern == d + 2;
    if (BossTickAt(1)) {
        boss.state = EnemyStateAir;
        boss.E_TIME = 0;
        boss.param = ZorJumpGlideNear;
        FaceTheCentre(boss);
    }
    if (InRange(1, 63)) {
        float gap = cut ? FarWallGap : WallGap;
        float x = boss.facing ? (float)MapWidth - gap : gap;
        ZorGlideToward(boss, x, highGlide ? HighGlide : LowGlide);
    }
    if (InRange(64, 79)) boss.state = EnemyStateGround;
    if (BossTickAt(80)) StartBossAttackKeeping(boss, cut ? ZorAttackRisingCut : ZorAttackDash);
    if (InRange(81, Group4CycleEnd - 1)) {
        boss.state = EnemyStateGround;
        // The cut recovery: the loop ends on the next step.
        if (highGlide && L() > ShortRecoveryFrom) L() = ShortRecoverySkipTo;
    } else if (L() >= Group4CycleEnd) {
        if (d == 1 && boss.subPattern == 0) {
            L() = HardQuickLoop;
            FaceTheCentre(boss);
        } else {
            L() = 0;
        }
        boss.subPattern = (int16_t)((boss.subPattern + 1) % (d + 3));
    }
}

// ---- Row 1: movement patterns, then the charge and the fans -----------------------------------

constexpr int PatternChoiceAt = 61, LoopRestart = 60;
constexpr int AttackSequenceFrom = 4;
constexpr float WalkGrowth = 0.01f, WalkTop = 1.0f, WalkWallGap = 96.0f;
constexpr int32_t BackStepTick = 8, BackStepDragFrom = 25, BackStepEndTick = 49;
constexpr float BackStepSpeed = 4.0f, BackStepDrag = 0.95f;
constexpr int WalkUntil = 300, WalkStandUntil = 390;
constexpr int32_t HopTick = 16;
constexpr float HopDY = -1.5f, HopDX = 1.8f, HopGravity = 0.008f, HopCap = 1.5f;
constexpr int HopUntil = 84, HopStandUntil = 330;
constexpr float GlideGrowth = 0.02f, GlideTop = 2.0f, GlideDrift = 0.25f;
constexpr int GlideUntil = 180, GlideStandUntil = 270;
constexpr int SequenceWaitUntil = 76, SequenceWaitAt = 72, SequenceStillUntil = 91;
constexpr float SequenceGravity = 0.02f, SequenceCap = 2.0f;
constexpr int ChargeAt = 92, FanAt = 330, SequenceEnd = 760;
constexpr int HardRingPeriod = 120, HardRingAt = 70;

static bool PlayerDashesBehind(const EnemyRecord& boss)
{
    bool behind = boss.facing ? Player.x > boss.E_X : Player.x < boss.E_X;
    return Player.state == PlayerStateDash && behind;
}

static void NextPattern(EnemyRecord& boss)
{
    L() = LoopRestart;
    boss.subPattern++;
}

// The next movement pattern looks only at the one before: after the upward or level glide comes
// the level or downward one, after the others (or at a cycle's start) a walk, a hop or the
// upward glide.
static void ChoosePattern(EnemyRecord& boss, int16_t previous)
{
    if (boss.subPattern >= AttackSequenceFrom) boss.param = 0;
    else if (previous >= ZorPatternGlideUp && previous != ZorPatternGlideDown)
        boss.param = (int16_t)(ZorPatternGlideLevel + RandomInt(1));
    else boss.param = (int16_t)(ZorPatternWalk + RandomInt(2));
    boss.speedParam = 0;
    boss.state = boss.param == ZorPatternWalk ? EnemyStateMove : EnemyStateAir;
    if (boss.param != ZorPatternHop) boss.airborne = 1;
    boss.E_TIME = 0;
    FaceThePlayer(boss);
}

static void Walk(EnemyRecord& boss)
{
    if (L() < WalkUntil) {
        if (boss.state == EnemyStateMove) {
            SpeedUp(boss, WalkGrowth, WalkTop);
            boss.E_DX = BossForward(boss, boss.speedParam);
            boss.E_DY = 0;
            if (boss.E_DX > 0 && boss.E_X > (float)MapWidth - WalkWallGap) boss.facing = 1;
            else if (boss.E_DX < 0 && boss.E_X < WalkWallGap) boss.facing = 0;
            if (PlayerDashesBehind(boss)) {
                // It dodges the dash: a back-step in the air.
                boss.speedParam = 0;
                boss.state = EnemyStateAir;
                boss.E_TIME = 0;
                boss.airborne = 1;
                boss.onGroundLine = 0;
            }
            return;
        }
        if (boss.E_TIME < BackStepTick) boss.E_DX = 0;
        if (IsTick() && boss.E_TIME == BackStepTick) {
            boss.E_DX = BossForward(boss, -BackStepSpeed);
            PlaySoundEffect(SoundBurst);
        }
        if (boss.E_TIME >= BackStepDragFrom) boss.E_DX = Damped(boss.E_DX, BackStepDrag);
        if (boss.E_TIME >= BackStepEndTick) {
            boss.state = EnemyStateMove;
            boss.E_TIME = 0;
        }
    } else if (L() < WalkStandUntil) {
        boss.state = EnemyStateGround;
    } else {
        NextPattern(boss);
    }
}

static void Hop(EnemyRecord& boss)
{
    if (L() < HopUntil && IsTick() && boss.E_TIME == HopTick) {
        boss.E_DY = HopDY;
        boss.airborne = 1;
        boss.onGroundLine = 0;
        boss.E_TIME = 0;
        boss.E_DX = BossForward(boss, HopDX);
    }
    if (boss.airborne) {
        BossFall(boss, HopGravity, HopCap, GravityEveryStep);
        return;
    }
    if (L() > HopUntil && L() < HopStandUntil) boss.state = EnemyStateGround;
    if (L() > HopStandUntil) NextPattern(boss);
}

static void Glide(EnemyRecord& boss)
{
    if (L() < GlideUntil) {
        SpeedUp(boss, GlideGrowth, GlideTop);
        boss.E_DX = BossForward(boss, boss.speedParam);
        boss.E_DY = (float)(boss.param - ZorPatternGlideLevel) * GlideDrift;
    } else if (L() < GlideStandUntil) {
        boss.state = EnemyStateGround;
    } else {
        NextPattern(boss);
    }
}

// It lands, stands still, charges, then throws its fans.
static void AttackSequence(EnemyRecord& boss)
{
    if (L() < SequenceWaitUntil) {
        if (boss.airborne) {
            L() = SequenceWaitAt;
            BossFall(boss, SequenceGravity, SequenceCap, GravityEveryStep);
        }
    } else if (L() <= SequenceStillUntil) {
        boss.E_DX = boss.E_DY = 0;
    }
    if (BossTickAt(ChargeAt)) StartBossAttackKeeping(boss, ZorAttackCharge);
    if (BossTickAt(FanAt) && boss.state != EnemyStateAttack) StartBossAttackKeeping(boss, ZorAttackFan);
    if (L() > SequenceEnd) {
        L() = LoopRestart;
        boss.subPattern = 0;
    }
}

void BossZorActGroup3(EnemyRecord& boss)
{
    BossGuard(boss);
    boss.jumpStarted = 0;
    int16_t previous = boss.param;
    if (L() < LoopRestart) {
        // Every restart of the loop opens with the quake; its start clears the cycle.
        if (BossTickAt(1)) StartEnemyAttack(boss, ZorAttackQuake);
        return;
    }
    if (BossTickAt(PatternChoiceAt)) {
        ChoosePattern(boss, previous);
        return;
    }
    if (L() <= LoopRestart) return;
    if (boss.subPattern >= AttackSequenceFrom) {
        AttackSequence(boss);
    } else {
        switch (boss.param) {
        case ZorPatternWalk: Walk(boss); break;
        case ZorPatternHop: Hop(boss); break;
        case ZorPatternGlideUp:
        case ZorPatternGlideLevel:
        case ZorPatternGlideDown: Glide(boss); break;
        default:
            L() = LoopRestart;
            boss.subPattern = 0;
            break;
        }
    }
    if (Difficulty == 1 && IsTick() && L() % HardRingPeriod == HardRingAt)
        for (int k = 0; k < ZorSparkRingCount; k++) FireShotAsIf(boss, ZorActionSparks, ZorSparkRingFirst + k);
}

// ---- Row 2: a glide to a wall at one of three heights, then the star rain ---------------------

static const float RainHeights[] = {450.0f, 512.0f, 280.0f};   // by pattern
constexpr int RainPatterns = 3;
constexpr int RainCycle = 600, RainCycleHardShorter = 120;

void BossZorActGroup2(EnemyRecord& boss)
{
    BossGuard(boss);
    boss.jumpStarted = 0;
    int pattern = boss.subPattern >= 0 && boss.subPattern < RainPatterns ? boss.subPattern : 0;
    if (BossTickAt(1)) {
        boss.param = ZorJumpGlideNear;
        boss.state = EnemyStateAir;
        boss.E_TIME = 0;
        FaceTheCentre(boss);
        // Pattern 1 crosses to the far wall.
        if (pattern == 1) boss.facing = boss.E_X > (float)MapHalfWidth ? 0 : 1;
    }
    if (InRange(1, 63)) {
        float x = boss.facing ? (float)MapWidth - WallGap : WallGap;
        ZorGlideToward(boss, x, RainHeights[pattern]);
    }
    if (InRange(64, 79)) boss.state = EnemyStateGround;
    if (BossTickAt(80)) StartBossAttackKeeping(boss, ZorAttackRain);
    if (L() > 80) {
        if (L() >= RainCycle - RainCycleHardShorter * Difficulty) {
            L() = 0;
            boss.subPattern = (int16_t)((pattern + 1) % RainPatterns);
        } else {
            boss.state = EnemyStateGround;
        }
    }
}
