// The stage-0 boss's last rows in the widened arena: the chase (row 4), where it flies ahead of
// the running player dropping shots, and the circling (row 5), where it sweeps over the player.
#include "bosses/mip/mip.h"
#include "core/core.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"

// Armour that HoldArmour writes back every frame in both rows.
constexpr int16_t WidenedArmour = 9500;
constexpr int LoopsHeldBefore = 190;
constexpr int FieldAt = 190, FieldLife = 10000;
constexpr int EventFlashLife = 64;
constexpr int LoopStart = 320, LoopRestartAt = 319;
constexpr int ControlBackAt = 300;

static void HoldArmour(EnemyRecord& boss)
{
    boss.E_AMOR = WidenedArmour;
    boss.guardFlash = -2;
    boss.airborne = 1;
}

static void GiveControlBack()
{
    // Control comes back only from the pause-only routing; any other mode is left as it is.
    if (InputRoutingMode == RoutingPauseOnly) InputRoutingMode = RoutingNormal;
}

// ---- Row 4, the chase --------------------------------------------------------------------------

constexpr int GlowsAt = 240, GlowColumnAt = 250, GlowColumnBehind = 300;
// Four glows in a column 96 apart, placed 300 behind the player.
static const float GlowColumnY[] = {435, 339, 243, 147};
constexpr int DashShotEvery = 3, DashShotLoop = 2, DashShotLoopEnd = 560;
constexpr int HeightBase = 280, HeightStep = 100, HeightDraw = 50;
constexpr int ClimbUntil = 399, DriftUntil = 459, ChaseLoopEnd = 460;
constexpr float ClimbRate = 40.0f, Drift = 0.98f;
constexpr int ChaseTalkLoop = 4, ChaseTalk = 38;
constexpr int ChaseLead = 420, ChaseLeadStep = 42, KeepAheadFrom = 48;
constexpr int HardSatellites = 6;

static void ChaseStaging(EnemyRecord&)
{
    if (BossTickAt(FieldAt)) SpawnBackEffect(0, 0, 360, EffectMipShotDropper, FieldLife, 0, 0);
    if (BossTickAt(GlowsAt)) {
        SpawnFrontEffect(0, 0, 0, EffectEventFlash, EventFlashLife, 0, 0);
        Player.facing = 1;
    }
    if (BossTickAt(GlowColumnAt))
        for (float y : GlowColumnY) SpawnGlowEffect(Player.x - GlowColumnBehind, y, EventFlashLife, EventFlashLife, 0);
    if (BossTickAt(ControlBackAt)) GiveControlBack();
}

static void ChaseLoop(EnemyRecord& boss, int t)
{
    // Every third loop (counts 2, 5, 8 …) fires the dash shot (attack 13) instead of climbing, and
    // ends at 560 instead of 460.
    if (BossMipGroup1Loops % DashShotEvery == DashShotLoop) {
        if (BossTickAt(LoopStart)) StartBossAttackKeeping(boss, 13);
        else if (t >= DashShotLoopEnd) {
            BossMipGroup1Loops++;
            // Setting the loop time to 319, one before LoopStart, makes the loop body start again.
            BossLoopTime() = LoopRestartAt;
        }
        return;
    }
    if (BossTickAt(LoopStart)) {
        // The target height alternates by loop: even loops draw from 280 up, odd loops from 380
        // up, plus RandomInt(50).
        boss.subPattern = (int16_t)(HeightBase + HeightStep * (BossMipGroup1Loops % 2) + RandomInt(HeightDraw));
        if (BossMipGroup1Loops == ChaseTalkLoop) BossTalkLine(ChaseTalk, NoOnceFlag);
        if (Difficulty == 1) SpawnMipSatellites(boss, HardSatellites, 0);
    } else if (t > LoopStart && t <= ClimbUntil) {
        // Closes a fortieth of the gap to the target height each frame.
        boss.E_DY = ((float)boss.subPattern - boss.E_Y) / ClimbRate;
    } else if (t > ClimbUntil && t <= DriftUntil) {
        DampBoss(boss, Drift);
    } else if (BossTickAt(ChaseLoopEnd)) {
        BossMipGroup1Loops++;
        BossLoopTime() = LoopRestartAt;
    }
}

void BossMipActGroup1(EnemyRecord& boss)
{
    HoldArmour(boss);
    boss.jumpStarted = 1;
    int t = BossLoopTime();
    // Before 190 the count is cleared, so a fresh entry to the row starts at loop 0.
    if (t < LoopsHeldBefore) BossMipGroup1Loops = 0;
    ChaseStaging(boss);
    if (t >= LoopStart) ChaseLoop(boss, t);
    // The lead is 420 on loops 0, 3, 4, 7 and 8, and 462 on loops 1, 2, 5 and 6.
    if (BossLoopTime() > KeepAheadFrom)
        KeepAheadOfPlayer(boss, ChaseLead + ChaseLeadStep * (((BossMipGroup1Loops + 1) / 2) % 2));
}

// ---- Row 5, the circling -----------------------------------------------------------------------

constexpr int CirclingFlashAt = 220, TurnAt1 = 260, TurnAt2 = 280, CirclingControlAt = 310;
constexpr int CirclingTalk = 41, CounterTalk = 42, CounterTalkLoop = 2;
constexpr int CircleUntil = 499, SettleFrom = 500, CounterAt = 650, CirclingLoopEnd = 680;
constexpr float CircleRadius = 480.0f, CircleShrinkFrom = 440.0f, CircleShrink = 1.5f;
constexpr float CircleHeight = 280.0f, CircleFloor = 448.0f, CircleSteer = 40.0f;
constexpr float FieldY = 240.0f;
constexpr int ZoneNearAttacking = 11, ZoneBehindAttacking = 13;

static void CirclingStaging()
{
    if (BossTickAt(FieldAt)) SpawnBackEffect(0, Player.x, FieldY, EffectMipPhaseEmitter, FieldLife, 0, 0);
    if (BossTickAt(CirclingFlashAt)) {
        SpawnFrontEffect(0, 0, 0, EffectEventFlash, EventFlashLife, 0, 0);
        // The player ends this tick facing 0, is turned at 260 and turned back at 280.
        Player.facing = 1;
        Player.facing ^= 1;
    }
    if (BossTickAt(TurnAt1) || BossTickAt(TurnAt2)) Player.facing ^= 1;
    if (BossTickAt(CirclingControlAt)) {
        GiveControlBack();
        BossTalkLine(CirclingTalk, NoOnceFlag);
    }
}

static void Circle(EnemyRecord& boss)
{
    float t = (float)BossLoopTime();
    // In slow motion the loop time gains a fraction of the slow-motion phase.
    if (IsSlowed()) t += 0.25f * (float)SlowMotionPhase;
    // Even loops sweep a forward, from 0 at t 320 to 358 at t 499; odd loops run it backward, from
    // 360 down to 2.
    int a = (int)(BossMipLastLoops % 2 == 0 ? 2 * (t - LoopStart) : 2 * (CircleUntil + 1 - t));
    a = (a % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn;
    float r = CircleRadius;
    // After t 440 the radius shrinks by 1.5 per frame and is truncated: at t 499 it is 480 - 88.5
    // = 391.5, kept as 391.
    if (t > CircleShrinkFrom) r = (float)(int)(CircleRadius - CircleShrink * (t - CircleShrinkFrom));
    // Steering closes a fortieth of the gap each frame to a point r from the player across, and
    // 280 about y 448 up and down.
    boss.E_DX = (Player.x + r * CosTable[a] - boss.E_X) / CircleSteer;
    boss.E_DY = (CircleFloor + CircleHeight * NegSinTable[a] - boss.E_Y) / CircleSteer;
    // The angle is kept in subPattern, the field that holds the target height in row 4.
    boss.subPattern = (int16_t)a;
}

static void CounterAttack(EnemyRecord& boss)
{
    ClassifyPlayerPosition(boss, 1);
    // Only a player in zone 11 or 13 is met with attack 9, after the boss turns to face them.
    if (boss.playerZone == ZoneNearAttacking || boss.playerZone == ZoneBehindAttacking) {
        FaceThePlayer(boss);
        StartBossAttackKeeping(boss, 9);
    }
    if (BossMipLastLoops == CounterTalkLoop) BossTalkLine(CounterTalk, NoOnceFlag);
}

void BossMipActGroup1Last(EnemyRecord& boss)
{
    HoldArmour(boss);
    int t = BossLoopTime();
    if (t < LoopsHeldBefore) BossMipLastLoops = 0;
    CirclingStaging();
    // After the circling, the boss slows sideways and settles toward y 448.
    if (t >= LoopStart && t <= CircleUntil) {
        Circle(boss);
    } else if (t >= SettleFrom) {
        boss.E_DX = Damped(boss.E_DX, Drift);
        boss.E_DY = (CircleFloor - boss.E_Y) / CircleSteer;
    }
    // Past 680 a loop is counted and the time goes back to 319.
    if (BossTickAt(CounterAt)) CounterAttack(boss);
    else if (t > CirclingLoopEnd) {
        BossMipLastLoops++;
        BossLoopTime() = LoopRestartAt;
    }
}
