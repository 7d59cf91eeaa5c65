// The stage-1 boss's phase scripts of rows 0 to 3: hops toward the player or the centre and the
// ring barrage or the aimed fan, the side leap into the dash runs, and the centre spell.
#include "bosses/boss_ground_branches.h"
#include "bosses/rax/rax.h"
#include "platform/random.h"
#include "player/player_clock.h"

constexpr int HopUntil = 128, AfterAttackFrom = 4, AfterAttackUntil = 255, AfterAttackJumpedTo = 250;
constexpr float HopWhileFurther = 355.0f;
constexpr int ZoneStance = 7;
constexpr int ShortHopBelow = 6, ShortHopDraw = 8;

static void Attack(EnemyRecord& boss, uint8_t attack)
{
    StartEnemyAttack(boss, attack);
    boss.subPattern = BranchAfterAttack;
}

// Forward when the boss already faces the centre, backward when it faces away.
static void JumpTowardCentre(EnemyRecord& boss)
{
    bool facesCentre = boss.facing == (boss.E_X >= (float)MapHalfWidth ? 1 : 0);
    StartBossJumpWithImages(boss, facesCentre ? RaxJumpForward : RaxJumpBack);
}

// A far player is hopped toward; a near enough one gets the ring barrage.
static void HopUp(EnemyRecord& boss, int t)
{
    if (t < BranchFrom) return;
    if (t <= HopUntil && BossPlayerDistanceX(boss) >= HopWhileFurther) StartBossJumpWithImages(boss, RaxJumpForward);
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
        RestartBossLoop();
    } else if (t >= AfterAttackFrom) {
        if (shortHop) {
            StartBossJumpWithImages(boss, RaxJumpShortHop);
            FaceThePlayer(boss);
        } else {
            JumpTowardCentre(boss);
        }
        BossLoopTime() = AfterAttackJumpedTo;
    }
}

void BossRaxActGroup5(EnemyRecord& boss)
{
    if (!GroundBranchLoopStep(boss)) return;
    int t = BossLoopTime();
    switch (boss.subPattern) {
    case BranchFar: HopUp(boss, t); break;
    case BranchMiddle:
        if (!InBranchWindow(t)) break;
        // Only a player in the skill stance makes the boss draw.
        if (boss.playerZone == ZoneStance && RandomInt(ShortHopDraw) < ShortHopBelow) {
            StartBossJumpWithImages(boss, RaxJumpShortHop);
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
    if (!GroundBranchLoopStep(boss)) return;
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
    StartBossJumpWithImages(boss, kind);
    FaceTheCentre(boss);
}

// Row 1: the side leap, whose landing runs on into the hover and the dash runs.
void BossRaxActGroup4(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    int t = BossLoopTime();
    if (t == SideLeapAt) {
        if (IsTick()) LeapFacingCentre(boss, RaxJumpSideLeap);
    } else if (t > SideLeapHoldUntil && (t < HeldFrom || t > HeldUntil)) {
        RestartBossLoop();
    }
}

constexpr int CentreLoopFrom = 96, CentreLeapAt = 108, CentreSpellAt = 240, CentreLoopUntil = 520;

// Row 3: the leap to the centre, then the centre spell, which holds until the row ends.
void BossRaxActGroup2(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    if (BossLoopTime() < CentreLoopFrom) BossLoopTime() = CentreLoopFrom;
    if (BossTickAt(CentreLeapAt)) LeapFacingCentre(boss, RaxJumpCentreLeap);
    if (BossTickAt(CentreSpellAt)) StartBossAttackKeeping(boss, RaxAttackCentreSpell);
    if (BossLoopTime() >= CentreLoopUntil) RestartBossLoop();
}
