// The stage-0 boss's phase scripts of rows 0 to 3: walking up, the shot fans and the lunge, the
// seal from the chosen third of the arena, the bursting shots, and the beam.
#include "bosses/boss_ground_branches.h"
#include "bosses/mip/mip.h"
#include "platform/random.h"
#include "player/player_clock.h"

constexpr int WalkUntil = 128, AfterAttackFrom = 4, AfterAttackUntil = 255, AfterAttackJumpedTo = 250;
constexpr float WalkSpeed = 1.25f;
constexpr float WalkWhileFurther = 355.0f;
constexpr float PlayerHighAbove = -100.0f;     // player y - boss y
constexpr float BurstDownFurther = 270.0f;
constexpr float StrikeWithin = 64.0f, StrikeAfterAttackWithin = 32.0f;
constexpr int ZoneStance = 7, ZoneNearAttacking = 11;
constexpr int JumpChance = 2, JumpDraw = 8;

// Forward when the boss already faces the centre, backward when it faces away.
static void JumpTowardCentre(EnemyRecord& boss)
{
    bool centreLeft = (float)MapHalfWidth < boss.E_X;
    bool facesCentre = centreLeft == (boss.facing == 1);
    StartBossJumpWithImages(boss, facesCentre ? MipJumpForward : MipJumpBack);
}

// The far branch: walk up while the player is far, then loop again. The walk is not stopped: the
// boss goes on sliding through the next loop's first ticks until its next attack or jump brakes it.
static void WalkUp(EnemyRecord& boss, int t)
{
    if (t < BranchFrom) return;
    if (t <= WalkUntil && BossPlayerDistanceX(boss) >= WalkWhileFurther) {
        boss.state = EnemyStateMove;
        boss.E_DX = boss.facing ? -WalkSpeed : WalkSpeed;
        return;
    }
    RestartBossLoop();
}

// A player in the skill stance facing the boss is sometimes jumped over.
static bool JumpsOverStance(EnemyRecord& boss)
{
    if (boss.playerZone != ZoneStance || RandomInt(JumpDraw) >= JumpChance) return false;
    StartBossJumpWithImages(boss, MipJumpForward);
    return true;
}

static bool PlayerHigh(const EnemyRecord& boss)
{
    return Player.y - boss.E_Y < PlayerHighAbove;
}

static void AfterAttackJump(EnemyRecord& boss, int t)
{
    if (t > AfterAttackUntil) {
        RestartBossLoop();
    } else if (t >= AfterAttackFrom) {
        JumpTowardCentre(boss);
        BossLoopTime() = AfterAttackJumpedTo;
    }
}

void BossMipActGroup5(EnemyRecord& boss)
{
    if (!GroundBranchLoopStep(boss)) return;
    int t = BossLoopTime();
    switch (boss.subPattern) {
    case BranchFar: WalkUp(boss, t); break;
    case BranchMiddle:
        if (InBranchWindow(t) && !JumpsOverStance(boss)) {
            StartEnemyAttack(boss, PlayerHigh(boss) ? 2 : 1);
            boss.subPattern = BranchAfterAttack;
        }
        break;
    case BranchNear:
        if (InBranchWindow(t)) {
            StartBossAttackWithImages(boss, 3);
            boss.subPattern = BranchAfterAttack;
            FaceThePlayer(boss);
        }
        break;
    case BranchAfterAttack: AfterAttackJump(boss, t); break;
    default: break;
    }
}

void BossMipActGroup3(EnemyRecord& boss)
{
    if (!GroundBranchLoopStep(boss)) return;
    int t = BossLoopTime();
    switch (boss.subPattern) {
    case BranchFar: WalkUp(boss, t); break;
    case BranchMiddle:
        if (InBranchWindow(t) && !JumpsOverStance(boss)) {
            if (BossPlayerDistanceX(boss) > BurstDownFurther) StartBossAttackWithImages(boss, 8);
            else StartEnemyAttack(boss, PlayerHigh(boss) ? 7 : 6);
            boss.subPattern = BranchAfterAttack;
        }
        break;
    case BranchNear:
        if (InBranchWindow(t)) {
            if (boss.playerZone < ZoneNearAttacking) {
                StartBossAttackWithImages(boss, 3);
                boss.subPattern = BranchNear;
            } else if (BossPlayerDistanceX(boss) < StrikeWithin) {
                StartBossAttackWithImages(boss, 14);
            } else {
                StartBossJumpWithImages(boss, MipJumpBack);
            }
            FaceThePlayer(boss);
        }
        break;
    case BranchAfterAttack:
        if (t >= AfterAttackFrom && t <= AfterAttackUntil && BossPlayerDistanceX(boss) < StrikeAfterAttackWithin &&
            Player.state >= PlayerStateAttack) {
            StartBossAttackWithImages(boss, 14);
            BossLoopTime() = AfterAttackJumpedTo;
        } else {
            AfterAttackJump(boss, t);
        }
        break;
    default: break;
    }
}

// Row 1: jump to a third of the arena chosen on the loop's first tick, seal, jump there again, seal
// aimed down.
constexpr int ThirdJumpAt = 48, SealAt = 112, SecondJumpAt = 284;
constexpr int SealDownAt = 348, HardFanAt = 340, HardSealDownAt = 430;

static int16_t ThirdOfPlayer(int16_t last)
{
    int third = MapWidth / 3 + 1;
    int z = (int)Player.x / third;
    if (z == 0) return last == 1 ? 2 : 1;
    if (z == 1) return Player.x > (float)MapHalfWidth ? 2 : 0;
    if (z == 2) return last == 1 ? 0 : 1;
    return last;
}

static void FaceTheThird(EnemyRecord& boss)
{
    float target = (float)(MapWidth / 3 * boss.subPattern + MapWidth / 6);
    boss.facing = target <= boss.E_X ? 1 : 0;
}

void BossMipActGroup4(EnemyRecord& boss)
{
    if (BossTickAt(1)) boss.subPattern = ThirdOfPlayer(boss.subPattern);
    if (!BossScriptOnGround(boss)) return;
    if (BossTickAt(ThirdJumpAt)) {
        FaceTheThird(boss);
        StartBossJumpWithImages(boss, MipJumpTransition);
    } else if (BossTickAt(SealAt)) {
        FaceThePlayer(boss);
        StartBossAttackKeepingWithImages(boss, 4);
    } else if (BossTickAt(SecondJumpAt)) {
        FaceTheThird(boss);
        StartBossJumpWithImages(boss, boss.param);
    }
    int sealDownAt = Difficulty == 1 ? HardSealDownAt : SealDownAt;
    if (Difficulty == 1 && BossTickAt(HardFanAt)) {
        FaceThePlayer(boss);
        StartBossAttackKeeping(boss, 1);
    } else if (BossTickAt(sealDownAt)) {
        FaceThePlayer(boss);
        StartBossAttackKeepingWithImages(boss, 5);
    } else if (BossLoopTime() > sealDownAt) {
        RestartBossLoop();
    }
}

// Row 3: away from the centre, back over it with the satellites, away from the player, the beam.
constexpr int AwayJumpAt = 48, SatelliteJumpAt = 92, BackOffAt = 270, BeamAt = 320, BeamLoopEnd = 460;

void BossMipActGroup2(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    if (BossTickAt(AwayJumpAt)) {
        FaceTheCentre(boss);
        StartBossJumpWithImages(boss, MipJumpBack);
    } else if (BossTickAt(SatelliteJumpAt)) {
        FaceTheCentre(boss);
        StartBossJumpWithImages(boss, MipJumpSatellites);
    } else if (BossTickAt(BackOffAt)) {
        FaceThePlayer(boss);
        StartBossJumpWithImages(boss, MipJumpFarBack);
    } else if (BossTickAt(BeamAt)) {
        StartBossAttackKeepingWithImages(boss, 9);
    } else if (BossLoopTime() >= BeamLoopEnd) {
        RestartBossLoop();
    }
}
