// The stage-4 boss's phase scripts: the dive that restarts the chain ride of row 0, the fans,
// leaps, lunges and hops of row 1, the leap back into the formation of row 2, and row 3's curse,
// sink and hops.
#include "bosses/kav/kav.h"
#include "platform/random.h"
#include "player/player_clock.h"

enum : int16_t { Guarding = -2 };

// The boss's loop time is shared by every step below; a step moves on by zeroing it and repeats by
// writing it back below its threshold.
static uint16_t& L()
{
    return BossLoopTime();
}

// The hop goes backward when the boss faces out of the arena, so it never hops into a wall.
static void Hop(EnemyRecord& boss)
{
    // On the left half facing 1, and on the right half facing 0, point away from the centre
    // (compare the facing chosen in the relaunch below).
    bool facesOut = boss.E_X < (float)MapHalfWidth ? boss.facing == 1 : boss.facing == 0;
    StartBossJumpWithImages(boss, facesOut ? KavJumpBack : KavJumpForward);
}

static void AttackKeepingStep(EnemyRecord& boss, uint8_t attack)
{
    // The row-3 step in subPattern is saved around StartEnemyAttack and written back, so whatever
    // that call does to subPattern, the curse step survives the attack.
    int16_t step = boss.subPattern;
    StartEnemyAttack(boss, attack);
    boss.subPattern = step;
}

void BossKavActGroup4(EnemyRecord& boss)
{
    BossGuard(boss);
    if (BossTickAt(1)) KavDive(boss);
}

// Row 1's steps.
enum : int16_t { RowOneFans = 0, RowOneHops = 1, RowOneStrikes = 2, RowOneHopAgain = 3 };
// Each fan sets the loop time back to 64, so fans keep starting until the loop time is seen above
// 192, when the row moves on to hops.
constexpr uint16_t FansFrom = 32, FansUntil = 192, FanLoop = 64;
constexpr uint16_t HopsFrom = 24, HopsUntil = 48;
constexpr uint16_t StrikesFrom = 24, StrikesUntil = 128;
constexpr uint16_t HopAgainFrom = 4, HopAgainUntil = 255, HopAgainLoop = 250;
constexpr float LungeFrom = 128.0f;
constexpr int16_t AfterLunge = 1, AfterLeap = 0;

static void RowOneStrike(EnemyRecord& boss)
{
    FaceThePlayer(boss);
    // At 128 or more units from the player it lunges, nearer it leaps back; param records which,
    // so the strikes step can pick what follows.
    bool lunge = BossPlayerDistanceX(boss) >= LungeFrom;
    StartEnemyAttack(boss, lunge ? KavAttackLunge : KavAttackBackLeap);
    boss.param = lunge ? AfterLunge : AfterLeap;
    boss.subPattern = RowOneStrikes;
}

void BossKavActGroup3(EnemyRecord& boss)
{
    BossGuard(boss);
    if (BossTickAt(1)) {
        // The script waits for a landing to settle before its first step.
        if (boss.landingTimer != 0) {
            L() = 0;
            return;
        }
        // A step beyond the last one restarts the row at the fans.
        if (boss.subPattern > RowOneHopAgain) boss.subPattern = RowOneFans;
        FaceThePlayer(boss);
    }
    // Nothing runs in the air; jumpStarted is cleared on every grounded call.
    if (boss.state == EnemyStateAir) return;
    boss.jumpStarted = 0;
    switch (boss.subPattern) {
    case RowOneFans:
        if (L() < FansFrom) break;
        if (L() > FansUntil) {
            L() = 0;
            boss.subPattern = RowOneHops;
        } else {
            L() = FanLoop;
            StartEnemyAttack(boss, KavAttackFan);
        }
        break;
    case RowOneHops:
        if (L() < HopsFrom) break;
        if (L() <= HopsUntil) {
            FaceThePlayer(boss);
            Hop(boss);
        } else {
            L() = 0;
            boss.subPattern = RowOneStrikes;
        }
        break;
    case RowOneStrikes:
        if (L() < StrikesFrom) break;
        if (L() > StrikesUntil) {
            L() = 0;
            // After a lunge the boss hops again before the fans return; after a back leap it goes
            // straight back to the fans.
            boss.subPattern = boss.param == AfterLunge ? RowOneHopAgain : RowOneFans;
        } else {
            RowOneStrike(boss);
        }
        break;
    case RowOneHopAgain:
        if (L() < HopAgainFrom) break;
        if (L() > HopAgainUntil) {
            L() = 0;
            boss.subPattern = RowOneFans;
        } else {
            Hop(boss);
            // Setting 250 against the 255 limit means that once the loop time next exceeds 255,
            // the row returns to the fans.
            L() = HopAgainLoop;
        }
        break;
    default: break;
    }
}

constexpr float RelaunchDX = 6.0f, RelaunchDY = -4.0f;

void BossKavActGroup2(EnemyRecord& boss)
{
    BossGuard(boss);
    if (!BossTickAt(1)) return;
    // The jump toward the centre starts only on the row's first tick.
    StartBossJumpWithImages(boss, KavJumpToCentre);
    // Still in the air from the last leap: off again at once, toward the centre.
    if (!boss.airborne) return;
    boss.E_DY = RelaunchDY;
    boss.facing = boss.E_X < (float)MapHalfWidth ? 0 : 1;
    boss.E_DX = boss.facing ? -RelaunchDX : RelaunchDX;
}

// Row 3's steps: 0 hops, 1..3 and 11..13 curse, 4 and 14 sink, 9 rests; 5..8 and 10 do nothing.
enum : int16_t { RowThreeHops = 0, RowThreeRest = 9 };
constexpr uint16_t RowThreeHopsFrom = 24, RowThreeHopsUntil = 48;
constexpr uint16_t RestUntil = 240;
constexpr uint16_t MovesFrom = 90, MovesUntil = 100;
constexpr float FarBeyond = 400.0f;

// Traced through the row: 1→12→hops, 2→11→hops, 3→14→hops; step 4 goes to 13 and then back to
// hops.
static int16_t NextAfterCurse(int16_t step)
{
    switch (step) {
    case 1: return 12;
    case 2: return 11;
    case 3: return 14;
    default: return RowThreeHops;
    }
}

void BossKavActGroup1(EnemyRecord& boss)
{
    // Armour and guard are set on every call, before the air check, so they hold in the air too.
    boss.E_AMOR = KavLastRowArmour;
    boss.guardFlash = Guarding;
    boss.jumpStarted = 0;
    if (boss.state == EnemyStateAir) return;
    int16_t step = boss.subPattern;
    switch (step) {
    case RowThreeHops:
        if (L() < RowThreeHopsFrom) break;
        if (L() <= RowThreeHopsUntil) {
            FaceThePlayer(boss);
            Hop(boss);
        } else {
            L() = 0;
            // Beyond 400 units the row goes to curse step 1 + RandomInt(1); nearer, to step 3 +
            // RandomInt(1).
            boss.subPattern = (int16_t)(BossPlayerDistanceX(boss) > FarBeyond ? 1 + RandomInt(1) : 3 + RandomInt(1));
        }
        break;
    case RowThreeRest:
        if (L() < RestUntil) break;
        L() = 0;
        boss.subPattern = RowThreeHops;
        break;
    case 1:
    case 2:
    case 3:
    case 11:
    case 12:
    case 13:
        // Between 90 and 100 on the loop time each grounded call turns to the player and starts
        // the curse; past 100 the next step follows.
        if (L() < MovesFrom) break;
        if (L() <= MovesUntil) {
            FaceThePlayer(boss);
            AttackKeepingStep(boss, KavAttackCurse);
        } else {
            L() = 0;
            boss.subPattern = NextAfterCurse(step);
        }
        break;
    case 4:
    case 14:
        if (L() < MovesFrom) break;
        if (L() <= MovesUntil) {
            FaceThePlayer(boss);
            StartBossJumpWithImages(boss, KavJumpSink);
        } else {
            L() = 0;
            // Step 4 moves on to curse step 13, while step 14 returns to the hops.
            boss.subPattern = step == 4 ? 13 : RowThreeHops;
        }
        break;
    default: break;
    }
}
