// The stage-3 boss's phase scripts: the near and far branches of rows 0 and 3, the charged orb
// and the leap across of row 1, the column beacons and rush of row 2, and the two rows of group 1.
#include <cstdlib>
#include "bosses/bep/bep.h"
#include "platform/random.h"
#include "player/player_clock.h"

// Branches of rows 0 and 3, chosen from the player's zone.
enum : int16_t { BranchAway = 0, BranchStance = 1, BranchNear = 2, BranchBehind = 3, BranchAfterDash = 9 };

// Zones read by BranchOfZone: 1 to 6 are far, 7 is the stance, 8 to 11 are near (9 is near and
// above), and 12 up are behind. Zone 0 matches no range and falls to the near branch.
constexpr int ZoneStance = 7, ZoneNearAbove = 9, ZoneFirstBehind = 12;
constexpr int ZoneFirstNear = 8, ZoneLastNear = 11, ZoneLastFar = 3, ZoneLastMiddle = 7;
constexpr float WalkSpeed = 0.5f;
constexpr float CloseWithin = 120.0f, FarBeyond = 390.0f;
constexpr float DeepY = 1190.0f, DeeperY = 1204.0f;   // the boss has sunk into the water
// The value lies inside row 0's after-dash window (32 to 255), so that branch acts at once instead
// of waiting from 32. In row 3 it lies past the window's end of 245, so the next pass resets the
// loop and may throw bolts.
constexpr int16_t AfterDashLoop = 250;
constexpr int32_t BepTalkBlock = 32;
constexpr int BepTalkOnce = 0;
constexpr int16_t LastRowArmour = 9500;
enum : int16_t { Guarding = -2 };

// Returns a reference, so assigning to L() rewinds the boss's loop clock, which every script here
// shares.
static uint16_t& L()
{
    return BossLoopTime();
}

static bool PlayerAttacks()
{
    return Player.state >= PlayerStateAttack || Player.skillStance;
}

static void WalkTowardPlayer(EnemyRecord& boss)
{
    // Only the ground state switches to walking; other states keep their state but still get the
    // walking speed.
    if (boss.state == EnemyStateGround) boss.state = EnemyStateMove;
    FaceThePlayer(boss);
    // Facing 1 walks toward negative x, so facing 0 faces positive x.
    boss.E_DX = boss.facing ? -WalkSpeed : WalkSpeed;
}

// The rush of the hard difficulty when the boss has sunk deep: straight back to the centre.
static void RushToCentre(EnemyRecord& boss)
{
    StartBossAttackWithImages(boss, BepAttackRush);
    FaceTheCentre(boss);
}

// The back dash leads away from the nearer wall.
static void FaceAwayFromWall(EnemyRecord& boss, int margin)
{
    // Near the right wall the boss is made to face right, and near the left wall to face left.
    // Between the margins the facing is left as it was.
    if (boss.E_X > (float)(MapWidth - margin)) boss.facing = 0;
    else if (boss.E_X < (float)margin) boss.facing = 1;
}

constexpr int WallMargin = 200, WallMarginHard = 250;

// The back-dash choice of row 0: no after-images, 200 px from the walls.
static void BackDash(EnemyRecord& boss)
{
    StartEnemyAttack(boss, BepAttackBackDash);
    FaceAwayFromWall(boss, WallMargin);
    L() = AfterDashLoop;
}

// A second back dash for a player still near after a slash or a dash, in rows 0 and 3: the same,
// drawn with after-images. The attack's start clears the branch, so it chains into nothing.
static void BackDashAgain(EnemyRecord& boss)
{
    BackDash(boss);
    boss.jumpStarted = 1;
}

// The same in row 3: by difficulty, and straight with any other value.
static void BackDashRowThree(EnemyRecord& boss)
{
    StartBossAttackWithImages(boss, BepAttackBackDash);
    if (Difficulty == 0) FaceAwayFromWall(boss, WallMargin);
    else if (Difficulty == 1) FaceAwayFromWall(boss, WallMarginHard);
    // With the after-dash branch set and the loop at 250, which is past row 3's end of 245, the
    // next pass resets the loop and checks for bolts.
    boss.subPattern = BranchAfterDash;
    L() = AfterDashLoop;
}

static int16_t BranchOfZone(uint8_t zone)
{
    if (zone >= 1 && zone <= 6) return BranchAway;
    if (zone == ZoneStance) return BranchStance;
    if (zone >= ZoneFirstBehind) return BranchBehind;
    return BranchNear;
}

// Rows 0 and 3 choose their branch on the loop's first tick and on every step of the far branch;
// no choice is made while the boss recovers from a landing.
static bool ChooseBranch(EnemyRecord& boss)
{
    // Once chosen, a branch other than the far one is kept for the rest of the loop.
    if (!BossTickAt(1) && boss.subPattern != BranchAway) return true;
    if (boss.landingTimer > 0) {
        // Rewinding to 0 makes tick 1 come round again after the landing, so the choice is retried
        // then.
        L() = 0;
        return false;
    }
    ClassifyPlayerPosition(boss, 1);
    boss.subPattern = BranchOfZone(boss.playerZone);
    FaceThePlayer(boss);
    return true;
}

// A far player who attacks is sometimes rushed or leapt at.
static void ChallengeFarAttacker(EnemyRecord& boss, int rushDraw)
{
    // Per tick, one draw in 32 while the player attacks and is beyond 390 px. A second draw equal
    // to rushDraw (1 in row 0, 3 in row 3) picks the rush; otherwise the boss jumps forward.
    if (BossPlayerDistanceX(boss) > FarBeyond && RandomInt(32) == 1 && PlayerAttacks()) {
        if (RandomInt(6) == rushDraw) StartBossAttackWithImages(boss, BepAttackRush);
        else StartBossJumpWithImages(boss, BepJumpForward);
    }
}

// ---- Row 0 --------------------------------------------------------------------------------------

constexpr int WalkFrom = 24, WalkUntil = 240;

void BossBepActGroup5(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss) || !ChooseBranch(boss)) return;
    int t = L();
    switch (boss.subPattern) {
    case BranchAway:
        // The far branch waits 24 ticks. It then walks until tick 240 or until within 120 px, and
        // then rewinds so a new branch is chosen.
        if (t < WalkFrom) return;
        if (t > WalkUntil || BossPlayerDistanceX(boss) < CloseWithin) {
            L() = 0;
            return;
        }
        WalkTowardPlayer(boss);
        ChallengeFarAttacker(boss, 1);
        return;
    case BranchStance:
        if (t > 12) {
            L() = 0;
            return;
        }
        StartBossAttackWithImages(boss, BepAttackRush);
        FaceThePlayer(boss);
        return;
    case BranchNear:
        if (t < 8) return;
        if (t > 16) {
            L() = 0;
            return;
        }
        // Zone 9 always dashes back. Below two thirds of lifeMax (integer maths: 1000 gives 666),
        // 3 draws of 8 also dash.
        if (boss.playerZone == ZoneNearAbove || (boss.E_LIFE < boss.lifeMax / 3 * 2 && RandomInt(8) < 3)) {
            BackDash(boss);
            return;
        }
        StartBossAttackWithImages(boss, BepAttackStepSlash);
        // Set after the slash starts, so the after-dash branch takes over once the script runs on
        // the ground again.
        boss.subPattern = BranchAfterDash;
        FaceThePlayer(boss);
        return;
    case BranchBehind:
        if (t > 16) {
            L() = 0;
            return;
        }
        if (BossPlayerDistanceX(boss) < 16 || boss.playerZone == ZoneNearAbove) {
            BackDash(boss);
            return;
        }
        StartBossAttackWithImages(boss, BepAttackRisingSlash);
        FaceThePlayer(boss);
        return;
    case BranchAfterDash:
        if (t < 32) return;
        if (t > 255) {
            L() = 0;
            return;
        }
        ClassifyPlayerPosition(boss, 1);
        // Zones 7 and below (0 included) return to the far branch, and zones 8 to 11 dash back
        // again.
        if (boss.playerZone >= ZoneFirstBehind) boss.subPattern = BranchBehind;
        else if (boss.playerZone <= ZoneLastMiddle) boss.subPattern = BranchAway;
        else BackDashAgain(boss);
        return;
    default: return;
    }
}

// ---- Row 1 --------------------------------------------------------------------------------------

constexpr int OrbFrom = 12, OrbUntil = 47, LeapAt = 240, RushAt = 320, HardShorter = 60;

void BossBepActGroup4(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    // On hard the leap moves from tick 240 to 180 and the rush from 320 to 260.
    int h = Difficulty == 1 ? HardShorter : 0;
    int t = L();
    if (t < OrbFrom) return;
    // Every grounded tick from 12 to 47 starts the orb, as long as the boss is not airborne.
    if (t <= OrbUntil) {
        if (boss.airborne) return;
        FaceThePlayer(boss);
        StartBossAttackKeeping(boss, BepAttackOrb);
        return;
    }
    if (BossTickAt(LeapAt - h)) {
        FaceTheCentre(boss);
        StartBossJumpWithImages(boss, BepJumpTransition);
        BossTalkLine(BepTalkBlock, BepTalkOnce);
        return;
    }
    // subPattern cycles 0, 1, 2 once per loop, so the rush comes every third loop. BepOrb also
    // picks its shot pattern from the same value.
    bool rushLoop = boss.subPattern % 3 == 1;
    if (BossTickAt(RushAt - h) && rushLoop) {
        FaceThePlayer(boss);
        StartBossAttackKeepingWithImages(boss, BepAttackRush);
        return;
    }
    // The rush branch returns, so on a rush loop the variant advances on the next tick.
    if (t > RushAt - h || BossTickAt(RushAt - h)) {
        boss.subPattern = (int16_t)((boss.subPattern + 1) % 3);
        L() = 0;
    }
}

// ---- Row 2 --------------------------------------------------------------------------------------

constexpr int WallLeapAt = 48, BeaconsAt = 92, ColumnRushAt = 320;
constexpr int TurnFrom = 560, ApproachFrom = 600, ApproachUntil = 779, ApproachLater = 120;
constexpr float ApproachJumpBeyond = 400.0f, ApproachStrikeWithin = 160.0f;

// Walks up to the player and strikes once close; a far player is jumped at first.
static void Approach(EnemyRecord& boss, int jumpAt)
{
    // The jump is only tried on the approach's first tick. The walk is still set that same tick.
    if (BossTickAt(jumpAt) && BossPlayerDistanceX(boss) > ApproachJumpBeyond) StartBossJumpWithImages(boss, BepJumpTransition);
    WalkTowardPlayer(boss);
    if (BossPlayerDistanceX(boss) < ApproachStrikeWithin) {
        StartBossAttackWithImages(boss, BepAttackStepSlash);
        FaceThePlayer(boss);
    }
}

void BossBepActGroup3(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    // On hard the turn runs from 560 to 679, the approach from 680 to 899, and the reset comes
    // after 899.
    int h = Difficulty == 1 ? ApproachLater : 0;
    int t = L();
    if (BossTickAt(WallLeapAt)) {
        FaceTheCentre(boss);
        StartBossJumpWithImages(boss, BepJumpToWall);
    } else if (BossTickAt(BeaconsAt)) {
        StartBossAttackKeepingWithImages(boss, BepAttackBeacons);
    } else if (BossTickAt(ColumnRushAt)) {
        StartBossAttackWithImages(boss, BepAttackRush);
    } else if (t >= TurnFrom && t < ApproachFrom + h) {
        FaceThePlayer(boss);
    } else if (t >= ApproachFrom + h && t <= ApproachUntil + h) {
        Approach(boss, ApproachFrom + h);
    } else if (t > ApproachUntil + h) {
        L() = 0;
    }
}

// ---- Row 3 --------------------------------------------------------------------------------------

constexpr int BoltsAt = 16;
constexpr float BoltsOffCentre = 100.0f, BoltsOffCentreHard = 90.0f, BoltsPlayerBeyond = 350.0f;
constexpr int AfterDashUntil = 245, AfterDashResume = 15;

static float OffCentre(const EnemyRecord& boss)
{
    return std::abs(boss.E_X - (float)MapHalfWidth);
}

static void Bolts(EnemyRecord& boss)
{
    StartEnemyAttack(boss, BepAttackBolts);
    FaceThePlayer(boss);
}

static bool SunkHard(const EnemyRecord& boss, float y)
{
    // Larger E_Y counts as deeper; this only applies on the hard difficulty.
    return Difficulty == 1 && boss.E_Y >= y;
}

static void RowThreeAway(EnemyRecord& boss, int t)
{
    // Checked before the walk's timing, so bolts can fire at tick 16 even though walking waits
    // until 24. This needs zones 1 to 3 and the boss more than 100 px from the centre.
    if (BossTickAt(BoltsAt) && boss.playerZone >= 1 && boss.playerZone <= ZoneLastFar && OffCentre(boss) > BoltsOffCentre) {
        Bolts(boss);
        return;
    }
    if (t > WalkUntil) {
        L() = 0;
        return;
    }
    if (t < WalkFrom) return;
    if (BossPlayerDistanceX(boss) < CloseWithin) {
        L() = 0;
        return;
    }
    WalkTowardPlayer(boss);
    ChallengeFarAttacker(boss, 3);
    // On hard, a walk with the boss sunk to y 1190 or more becomes a rush back to the centre.
    if (boss.state == EnemyStateMove && SunkHard(boss, DeepY)) RushToCentre(boss);
}

static void RowThreeAfterDash(EnemyRecord& boss, int t)
{
    if (t < 32) return;
    if (t <= AfterDashUntil) {
        ClassifyPlayerPosition(boss, 1);
        if (boss.playerZone >= ZoneFirstBehind) {
            boss.subPattern = BranchBehind;
        } else if (boss.playerZone >= ZoneFirstNear && boss.playerZone <= ZoneLastNear) {
            if (SunkHard(boss, DeeperY)) RushToCentre(boss);
            else BackDashAgain(boss);
            // 250 lies past the window's end of 245, so the next pass goes to the reset and bolts
            // check below.
            L() = AfterDashLoop;
        } else if (SunkHard(boss, DeeperY)) {
            RushToCentre(boss);
            L() = AfterDashLoop;
        } else {
            boss.subPattern = BranchAway;
            // Resuming at 15 lets RowThreeAway reach its bolts check at tick 16, and the walk
            // starts at 24.
            L() = AfterDashResume;
        }
        return;
    }
    L() = 0;
    float offCentre = Difficulty == 1 ? BoltsOffCentreHard : BoltsOffCentre;
    // After the window, bolts need the player beyond 350 px and the boss more than 100 px (90 on
    // hard) from the centre.
    if (BossPlayerDistanceX(boss) > BoltsPlayerBeyond && OffCentre(boss) > offCentre) Bolts(boss);
}

void BossBepActGroup2(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss) || !ChooseBranch(boss)) return;
    int t = L();
    switch (boss.subPattern) {
    case BranchAway: RowThreeAway(boss, t); return;
    case BranchStance:
        if (t > 12) {
            L() = 0;
            return;
        }
        // Half of the draws of 8 dash back, and with the loop at 250 the next pass resets and
        // checks for bolts. The other half rush. On hard with the boss deep, the rush to the
        // centre replaces either.
        if (RandomInt(8) >= 4) {
            StartBossAttackWithImages(boss, BepAttackBackDash);
            boss.subPattern = BranchAfterDash;
            L() = AfterDashLoop;
        } else {
            StartBossAttackWithImages(boss, BepAttackRush);
        }
        FaceThePlayer(boss);
        if (SunkHard(boss, DeepY)) RushToCentre(boss);
        return;
    case BranchNear:
        if (t > 16) {
            L() = 0;
            return;
        }
        if (t < 8) return;
        // The step slash is used at half life or more, or on 5 draws of 8 below that, unless the
        // player is in zone 9. Otherwise the back dash is chosen by difficulty.
        if ((boss.E_LIFE >= boss.lifeMax / 2 || RandomInt(8) > 2) && boss.playerZone != ZoneNearAbove) {
            StartBossAttackWithImages(boss, BepAttackStepSlash);
            boss.subPattern = BranchAfterDash;
        } else {
            BackDashRowThree(boss);
        }
        return;
    case BranchBehind:
        if (t > 16) {
            L() = 0;
            return;
        }
        StartBossAttackWithImages(boss, BepAttackRisingSlash);
        FaceThePlayer(boss);
        return;
    case BranchAfterDash: RowThreeAfterDash(boss, t); return;
    default: return;
    }
}

// ---- Row 4 --------------------------------------------------------------------------------------

constexpr int FinisherDashAt = 48, StalkFrom = 240, StalkUntil = 519, HoldUntil = 699;
constexpr int LastApproachAt = 700, LastApproachUntil = 779, LoopAgain = 180;
constexpr float StalkChallengeBeyond = 300.0f, BoltsBeyond = 400.0f, BoltsBeyondHard = 250.0f;

void BossBepActGroup1(EnemyRecord& boss)
{
    if (!BossScriptOnGround(boss)) return;
    int t = L();
    // The loop rewinds to 180, so the dash at 48 happens only on the first pass. Later passes
    // start 60 ticks before the stalking.
    if (BossTickAt(FinisherDashAt)) {
        StartBossAttackWithImages(boss, BepAttackBackDash);
        boss.subPattern = BranchAfterDash;
    } else if (t >= StalkFrom && t <= StalkUntil) {
        WalkTowardPlayer(boss);
        if (BossPlayerDistanceX(boss) < CloseWithin) {
            StartBossAttackWithImages(boss, BepAttackStepSlash);
            // Jumps the clock to 520, skipping the rest of the stalk and going straight to the
            // hold.
            L() = StalkUntil + 1;
        } else if (BossPlayerDistanceX(boss) > StalkChallengeBeyond && RandomInt(12) == 1 && PlayerAttacks()) {
            if (RandomInt(6) < 3) StartBossAttackWithImages(boss, BepAttackRush);
            else StartBossJumpWithImages(boss, BepJumpForward);
        }
    } else if (t > StalkUntil && t <= HoldUntil) {
        FaceThePlayer(boss);
        // On hard the hold turns into a rush to the centre.
        if (Difficulty == 1) RushToCentre(boss);
    } else if (t >= LastApproachAt && t <= LastApproachUntil) {
        Approach(boss, LastApproachAt);
    } else if (t > LastApproachUntil) {
        float beyond = Difficulty == 1 ? BoltsBeyondHard : BoltsBeyond;
        if (BossPlayerDistanceX(boss) > beyond) Bolts(boss);
        // Bolts fire only for a player farther than 400 px (250 on hard). The loop rewinds either
        // way.
        L() = LoopAgain;
    }
}

// ---- Row 5 --------------------------------------------------------------------------------------

constexpr int LastTurnFrom = 48, LastTurnUntil = 239, StringAt = 320, CentreDashAt = 1120;

// Unlike the other rows this one is not gated on BossScriptOnGround. It faces the player during
// ticks 48 to 239, slashes at 320 and dashes at 1120.
void BossBepActGroup1Last(EnemyRecord& boss)
{
    // The row's own armour, held up; the flag keeps gravity and the ground test on every step.
    boss.guardFlash = Guarding;
    boss.E_AMOR = LastRowArmour;
    boss.airborne = 1;
    int t = L();
    if (t >= LastTurnFrom && t <= LastTurnUntil) {
        FaceThePlayer(boss);
    } else if (BossTickAt(StringAt)) {
        FaceThePlayer(boss);
        StartBossAttackWithImages(boss, BepAttackStepSlash);
    } else if (BossTickAt(CentreDashAt)) {
        // The boss faces the outer wall on its own half, using the facing rule of
        // WalkTowardPlayer.
        boss.facing = boss.E_X > (float)MapHalfWidth ? 0 : 1;
        StartBossAttackWithImages(boss, BepAttackBackDash);
        boss.subPattern = BranchAfterDash;
    } else if (t > CentreDashAt) {
        // Every pass after tick 1120 starts the spell and rewinds the loop.
        StartBossAttackWithImages(boss, BepAttackSpell);
        L() = 0;
    }
}
