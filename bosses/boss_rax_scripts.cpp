// The stage-1 boss's phase scripts of rows 0 to 3: hops toward the player or the centre and the
// ring barrage or the aimed fan, the side leap into the dash runs, and the centre spell.
#include <cstdlib>
#include "bosses/boss_rax.h"
#include "platform/random.h"
#include "player/player_clock.h"

// Branches of rows 0 and 2, chosen from the player's zone on the loop's first tick.
enum : int16_t { BranchFar = 0, BranchMiddle = 1, BranchNear = 2, BranchAfterAttack = 3 };

constexpr int BranchFrom = 24, BranchUntil = 48;
constexpr int HopUntil = 128, AfterAttackFrom = 4, AfterAttackUntil = 255, AfterAttackJumpedTo = 250;
constexpr float HopWhileFurther = 355.0f;
constexpr int ZoneStance = 7;
constexpr int ShortHopBelow = 6, ShortHopDraw = 8;

static void Restart()
{
    BossLoopTime() = 0;
}

static int16_t BranchOfZone(uint8_t zone)
{
    if (zone >= 1 && zone <= 3) return BranchFar;
    if (zone >= 4 && zone <= 7) return BranchMiddle;
    return BranchNear;
}

// A jump that starts the boss's after-images with it.
static void Jump(EnemyRecord& boss, int16_t kind)
{
    StartBossJump(boss, kind);
    boss.jumpStarted = 1;
}

static void Attack(EnemyRecord& boss, uint8_t attack)
{
    StartEnemyAttack(boss, attack);
    boss.subPattern = BranchAfterAttack;
}

// Forward when the boss already faces the centre, backward when it faces away.
static void JumpTowardCentre(EnemyRecord& boss)
{
    bool facesCentre = boss.facing == (boss.E_X >= (float)MapHalfWidth ? 1 : 0);
    Jump(boss, facesCentre ? RaxJumpForward : RaxJumpBack);
}

// Every script guards while armour is left and waits out its jumps; true while it goes on this step.
static bool ScriptStep(EnemyRecord& boss)
{
    BossGuard(boss);
    if (boss.state == EnemyStateAir) return false;
    boss.jumpStarted = 0;
    return true;
}

// The loop's first tick of rows 0 and 2; true while the script goes on this step.
static bool GroundLoopStep(EnemyRecord& boss)
{
    if (BossLoopStarts(boss)) boss.subPattern = BranchOfZone(boss.playerZone);
    return ScriptStep(boss);
}

// The branch's window of ticks 24..48: true inside it; past it the loop starts again.
static bool InBranchWindow(int t)
{
    if (t <= BranchUntil) return t >= BranchFrom;
    Restart();
    return false;
}

// A far player is hopped toward; a near enough one gets the ring barrage.
static void HopUp(EnemyRecord& boss, int t)
{
    if (t < BranchFrom) return;
    if (t <= HopUntil && std::abs(Player.x - boss.E_X) >= HopWhileFurther) Jump(boss, RaxJumpForward);
    else if (boss.landingTimer == 0) Attack(boss, RaxAttackRing);
}

static void HopTowardCentre(EnemyRecord& boss, int t)
{
    if (InBranchWindow(t)) {
        FaceThePlayer(boss);
        JumpTowardCentre(boss);
    }
}

static void AfterAttack(EnemyRecord& boss, int t, bool shortHop)
{
    if (t > AfterAttackUntil) {
        Restart();
    } else if (t >= AfterAttackFrom) {
        if (shortHop) {
            Jump(boss, RaxJumpShortHop);
            FaceThePlayer(boss);
        } else {
            JumpTowardCentre(boss);
        }
        BossLoopTime() = AfterAttackJumpedTo;
    }
}

void BossRaxActGroup5(EnemyRecord& boss)
{
    if (!GroundLoopStep(boss)) return;
    int t = BossLoopTime();
    switch (boss.subPattern) {
    case BranchFar: HopUp(boss, t); break;
    case BranchMiddle:
        if (!InBranchWindow(t)) break;
        // Only a player in the skill stance makes the boss draw.
        if (boss.playerZone == ZoneStance && RandomInt(ShortHopDraw) < ShortHopBelow) {
            Jump(boss, RaxJumpShortHop);
            FaceThePlayer(boss);
        } else {
            Attack(boss, RaxAttackRing);
        }
        break;
    case BranchNear: HopTowardCentre(boss, t); break;
    default: AfterAttack(boss, t, Difficulty == 1); break;
    }
}

void BossRaxActGroup3(EnemyRecord& boss)
{
    if (!GroundLoopStep(boss)) return;
    int t = BossLoopTime();
    switch (boss.subPattern) {
    case BranchFar: HopUp(boss, t); break;
    case BranchMiddle:
        if (InBranchWindow(t)) {
            Attack(boss, RaxAttackFan);
            FaceThePlayer(boss);
        }
        break;
    case BranchNear: HopTowardCentre(boss, t); break;
    default: AfterAttack(boss, t, false); break;
    }
}

constexpr int SideLeapAt = 48, SideLeapHoldUntil = 55, HeldFrom = 1000, HeldUntil = 1099;

// A leap that faces the centre as it crouches.
static void LeapFacingCentre(EnemyRecord& boss, int16_t kind)
{
    Jump(boss, kind);
    FaceTheCentre(boss);
}

// Row 1: the side leap, whose landing runs on into the hover and the dash runs.
void BossRaxActGroup4(EnemyRecord& boss)
{
    if (!ScriptStep(boss)) return;
    int t = BossLoopTime();
    if (t == SideLeapAt) {
        if (IsTick()) LeapFacingCentre(boss, RaxJumpSideLeap);
    } else if (t > SideLeapHoldUntil && (t < HeldFrom || t > HeldUntil)) {
        Restart();
    }
}

constexpr int CentreLoopFrom = 96, CentreLeapAt = 108, CentreSpellAt = 240, CentreLoopUntil = 520;

// Row 3: the leap to the centre, then the centre spell, which holds until the row ends.
void BossRaxActGroup2(EnemyRecord& boss)
{
    if (!ScriptStep(boss)) return;
    if (BossLoopTime() < CentreLoopFrom) BossLoopTime() = CentreLoopFrom;
    if (BossTickAt(CentreLeapAt)) LeapFacingCentre(boss, RaxJumpCentreLeap);
    if (BossTickAt(CentreSpellAt)) StartBossAttackKeeping(boss, RaxAttackCentreSpell);
    if (BossLoopTime() >= CentreLoopUntil) Restart();
}
