// The gimmicks that carry: the seesaw, the floating island, the pendulum and the raft, the lift
// and the falling block. Each rewrites its own terrain line every frame, so the ordinary terrain
// collision lets its riders ride along.
#include <cmath>
#include "core/core.h"
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/render.h"
#include "stage/gimmicks.h"

// Twenty falling sparks spread across the map at the water's height: k runs 0 to 19, so x goes
// from MapHalfWidth - 475 to MapHalfWidth + 475 in 50 px steps. Each has an angle of 170 to 189
// and a speed of 0.75 to 1.05. The island's throw and its landing both call it.
void SpawnSplashRow()
{
    for (int k = 0; k < 20; k++) {
        int angle = 170 + RandomInt(20);
        float speed = 0.75f + 0.02f * (float)RandomInt(16);
        int param = 24 + RandomInt(16);
        SpawnMovingFrontEffect(angle, (float)(MapHalfWidth - 475 + 50 * k), (float)water, speed, EffectFallingSpark,
                               40, param, RandomInt(719));
    }
}

// ---- Seesaw ---------------------------------------------------------------------------------
// A held seesaw (facing 0) waits raised at 60 until it is fired once; a free one (facing 1)
// tilts under the player's weight within 60 half-degrees of level.

constexpr int SeesawTilt = 60;
// SeesawHeld writes this into the plank line's group on every call, and firing a held seesaw sets
// the group back to 0.
constexpr int SeesawIdleGroup = 128;
// A param of 4 means no turn. Each call turns the plank by param - 4 half-degrees, so the range 0
// to 8 gives -4 to +4 per call.
constexpr int SeesawLevelParam = 4;
constexpr int SeesawCentreSpan = 18;   // px from the pivot within which the plank settles

// Moves param one step toward 4, so a param of 7 needs three settle steps to come level.
static void SeesawStepTowardLevel(GimmickRecord& g)
{
    if (g.param < SeesawLevelParam) g.param++;
    else if (g.param > SeesawLevelParam) g.param--;
}

// Keeps the plank within SeesawTilt of level on either side. For example, 600 becomes 660 and 100
// becomes 60, while angles from 180 to 540 and the band near 0 and 720 pass unchanged.
static int ClampSeesawAngle(int angle)
{
    if (angle > 540 && angle < 720 - SeesawTilt) return 720 - SeesawTilt;
    if (angle > SeesawTilt && angle < 180) return SeesawTilt;
    return angle;
}

// Shared by the held and the free seesaw. On an activation press it starts the firing sequence
// (state 2, timer 0) and resets the player's switch prompt fields.
static void SeesawFirePress(GimmickRecord& g)
{
    PromptOn(g);
    if (!IsActivationPress()) return;
    g.state = 2;
    g.timer = 0;
    Player.nearSwitch = 0;
    Player.switchPromptTime = 12;
}

// The plank is re-rotated about the pivot on every call, using prevLine as the length argument, so
// its line always matches the stored angle.
static void SeesawHeld(GimmickRecord& g, TerrainLine* line)
{
    line->group = SeesawIdleGroup;
    RotateLineHalfDegrees(line, g.x, g.y, (float)line->prevLine, line->angle);
    // A held seesaw can only be fired while it sits exactly at 60, the player stands between X1 +
    // 96 and X2 + 16, and input is in normal routing.
    if (line->angle == SeesawTilt && Player.x >= (float)line->X1 + 96 && Player.x < (float)line->X2 + 16 &&
        InputRoutingMode == RoutingNormal)
        SeesawFirePress(g);
    else
        PromptOff(g);
}

static void SeesawFree(GimmickRecord& g, TerrainLine* line)
{
    // This is the player's offset from the pivot in whole pixels. Negative means left of the
    // pivot, positive means right.
    int c = WholePixels(Player.x - g.x);
    bool riding = PlayerRidesLine(g.link);
    bool settleStep = G_TIME % 16 == 1;
    if (riding && Player.jumpf == 0) {
        if (c <= SeesawCentreSpan && c >= -SeesawCentreSpan) {
            // Near the pivot the plank settles, in slow motion on each of the four calls.
            if (settleStep) SeesawStepTowardLevel(g);
        } else {
            // Integer division truncates toward zero. So c = 40 gives 40 / 18 = 2 and p = 2, c =
            // 20 gives p = 3, and c = -100 gives -5 and p = 9, which is clamped to 8.
            int p = SeesawLevelParam - c / SeesawCentreSpan;
            g.param = (int16_t)(p < 0 ? 0 : p > 8 ? 8 : p);
        }
    } else if (IsGimmickStep() && settleStep) {
        SeesawStepTowardLevel(g);
    }
    // While param is not 4 the plank keeps turning every call until ClampSeesawAngle holds it at
    // 60 either side of level. Param 8 adds 4 half-degrees per call and param 0 takes 4 away.
    if (g.param != SeesawLevelParam) {
        int turned = WrapHalfDegree(line->angle) + g.param - SeesawLevelParam;   // a map may hold any angle
        line->angle = ClampSeesawAngle(WrapHalfDegree(turned));
        RotateLineHalfDegrees(line, g.x, g.y, (float)line->prevLine, line->angle);
    }
    // Without a rider there is no carrying and no prompt. This also hides a prompt that was left
    // showing.
    if (!riding) {
        PromptOff(g);
        return;
    }
    CarryPlayer();
    // A free seesaw fires from a narrower zone: only the 96 px starting at X1, and only at exactly
    // 60.
    if (line->angle == SeesawTilt && Player.x >= (float)line->X1 && Player.x < (float)line->X1 + 96 &&
        InputRoutingMode == RoutingNormal)
        SeesawFirePress(g);
    else
        PromptOff(g);
}

// The rolling rock's enemy hit box, thrown back up the hill by a held seesaw.
static void RelaunchRock()
{
    // Only the first active boulder shot is thrown: it is lifted 140 px, made airborne with
    // terrain collision off, and the camera is held on 1200, 200. If there is no such shot, the
    // camera is left alone too.
    for (ShotRecord& shot : ShotArray) {
        if (shot.active == 0 || !IsBoulderShot(shot)) continue;
        shot.y -= 140;
        shot.active = 1;
        shot.age = 0;
        shot.noTerrain = 1;
        shot.falling = 1;
        shot.onGround = 0;
        // Index 70 is the same table index that LaunchPlayer uses for the player's launch
        // direction.
        shot.vx = CosTable[70] * 7.25f;
        shot.vy = NegSinTable[70] * 6.75f;
        CameraMode = CameraHold;
        CameraTargetX = 1200;
        CameraTargetY = 200;
        return;
    }
}

static void LaunchPlayer(const TerrainLine* line)
{
    // The launch weakens the farther the player stands from X1. At X1, v is 5.8; at X1 + 96, the
    // edge of the fire zone, it is 5.8 - 1.92 = 3.88. Then dy gets an extra -1.5.
    float v = 5.8f - 0.02f * (Player.x - (float)line->X1);
    Player.jumpf = 1;
    Player.slopef = 0;
    Player.state = PlayerStateAirAttack;
    Player.dx = CosTable[70] * v;
    Player.dy = NegSinTable[70] * v - 1.5f;
}

// This is a timed sequence counted in gimmick steps: at 1 the pull starts, at 12 a burst appears
// at the plank's right end, at 48 the plank flips and launches, and at 64 the seesaw goes back to
// state 1.
static void SeesawFire(GimmickRecord& g, TerrainLine* line)
{
    if (!IsGimmickStep()) return;
    if (g.timer == 1) {
        StartSwitchPull();
        Player.facing = 0;
        // tmp1 is 1 for a held seesaw (facing 0) and 0 for a free one.
        Player.tmp1 = 1 - g.facing;
    }
    if (g.timer == 12) SpawnGimmickBurst((float)(line->X2 - 28), Player.y - 260, line->Y2);
    if (g.timer == 48) {
        // 720 - 60 = 660: the plank snaps to the opposite end of its range.
        line->angle = 720 - SeesawTilt;
        RotateLineHalfDegrees(line, g.x, g.y, (float)line->prevLine, line->angle);
        PlaySoundEffect(SoundShot04);
        // A held seesaw throws the rock and then becomes free, so a second firing launches the
        // player instead.
        if (g.facing == 0) {
            RelaunchRock();
            line->group = 0;
            g.facing = 1;   // a fired seesaw stays free
        } else {
            CarryPlayer();
            LaunchPlayer(line);
        }
    }
    // This check runs on every call, not only on gimmick steps, so the state changes as soon as
    // the timer has reached 64.
    if (g.timer >= 64) g.state = 1;
}

void SeesawUpdate(GimmickRecord& g)
{
    TerrainLine* line = GimmickLine(g);
    // A seesaw whose line is missing from the area does nothing at all, and that includes its
    // prompt.
    if (!line) return;
    if (g.state == 1 && g.facing == 0) SeesawHeld(g, line);
    else if (g.state == 1) SeesawFree(g, line);
    else if (g.state == 2) SeesawFire(g, line);
}

// ---- Floating island ------------------------------------------------------------------------
// The island's line angle counts 1/15 degree (5400 a turn); the stage boss stands on it too and
// throws it, levels it and sinks it through its own record.

constexpr int IslandTurn = 5400;
// At 5400 units a turn, angle * pi / 2700 gives radians. For example, 1350 becomes pi / 2.
constexpr float IslandPi = 3.14159265f;

static float IslandHalfLength(const TerrainLine* line)
{
    // prevLine counts 32 px segments plus 4 px: a prevLine of 5 gives a half length of 164 px.
    return (float)line->prevLine * 32 + 4;
}

static int WrapIsland(int angle)
{
    // The double modulo keeps negative angles in range: -4 becomes ((-4 % 5400) + 5400) % 5400 =
    // 5396.
    return ((angle % IslandTurn) + IslandTurn) % IslandTurn;
}

static void IslandRotate(const GimmickRecord& g, TerrainLine* line)
{
    RotateLineRadians(line, g.x, g.y, IslandHalfLength(line), (float)line->angle * IslandPi / 2700.0f);
    // Carrying comes after the rotation, so riders follow the line's new position on the same
    // call.
    CarryPlayer();
    CarryBoss();
}

static void IslandLevel(const GimmickRecord& g, TerrainLine* line)
{
    float half = IslandHalfLength(line);
    // Unlike IslandRotate, this places a flat line and carries no one; the callers that need
    // carrying do it themselves.
    PlaceLevelLine(line, g.x - half, g.x + half, g.y);
}

static void SpawnIslandBubbles(const TerrainLine* line)
{
    // Eight rows of puffs, 32 px apart, starting 24 px above Y1. Each row has one puff near each
    // end of the line: at X1 + 84 to X1 + 91 and at X2 - 92 to X2 - 85.
    for (int j = 0; j < 8; j++) {
        float x1 = (float)(line->X1 + 84 + RandomInt(8));
        float y = (float)(line->Y1 - 24 + 32 * j + RandomInt(16));
        int param = 16 + RandomInt(8);
        SpawnMovingBackEffect(540, x1, y, 0.5f, EffectPuff, 24, 1, param, RandomInt(255));
        float x2 = (float)(line->X2 - 92 + RandomInt(8));
        param = 16 + RandomInt(8);
        SpawnMovingBackEffect(540, x2, y, 0.5f, EffectPuff, 24, 1, param, RandomInt(255));
    }
}

// The weight on the island: the player riding any line, the boss standing, or both halfway;
// none while the player is stunned, the boss is in hit-stop or a spell runs.
static bool IslandWeight(float* w)
{
    // The boss is always record 0 of EnemyRecords.
    const EnemyRecord& boss = EnemyRecords[0];
    if (Player.stun != 0 || boss.hitStop != 0 || GaugeSlots[GaugeSlotSpell].active) return false;
    bool player = Player.slopef != 0, bossOn = boss.onGroundLine == 1;
    // When both stand on it, the weight sits at the midpoint of their x positions.
    if (player && bossOn) *w = (Player.x + boss.E_X) / 2;
    else if (player) *w = Player.x;
    else if (bossOn) *w = boss.E_X;
    return player || bossOn;
}

static void IslandBalance(GimmickRecord& g, TerrainLine* line)
{
    bool tiltStep = IsGimmickStep() && g.timer % 16 == 1;
    float w = 0;
    int c = IslandWeight(&w) ? WholePixels(w - g.x) : 0;
    // Outside the 64 px dead zone, d moves relative to the current param. Starting from param 4
    // with c = 130, the tilt steps give 2, then 0, then -2, and -2 is clamped to 0 at once.
    // Out-of-range values clamp on any call, not only on tilt steps.
    if (c > 64 || c < -64) {
        int d = g.param - c / 64;
        if (d < 0) g.param = 0;
        else if (d > 8) g.param = 8;
        else if (tiltStep) g.param = (int16_t)d;
    } else if (tiltStep) {
        g.param += g.param < 4 ? 1 : g.param > 4 ? -1 : 0;
    }
    // The angle changes by param - 4 units per gimmick step. The two bands clamp the tilt to 200
    // units either side of level: an angle of 198 with param 8 becomes 202, which becomes 200.
    if (IsGimmickStep() && g.param != 4) {
        int a = WrapIsland(line->angle + g.param - 4);
        if (a > 4800 && a < 5200) a = 5200;
        if (a > 200 && a < 900) a = 200;
        line->angle = a;
    }
    IslandRotate(g, line);
    const EnemyRecord& boss = EnemyRecords[0];
    // Boss cues are read only on the first tick of an attack state. Attack 8 at frame 2 throws the
    // island, and attack 10 at frame 1 levels it.
    if (boss.state != EnemyStateAttack || boss.E_TIME != 1) return;
    if (boss.attackNumber == 8 && boss.frame == 2) {
        g.state = 2;
        g.timer = 0;
        PlaySoundEffect(SoundAct06);
        SpawnSplashRow();
    } else if (boss.attackNumber == 10 && boss.frame == 1) {
        g.state = 5;
        g.timer = 0;
    }
}

static void IslandTossPlayer()
{
    // The player is only popped upward if grounded in a normal or attack state, no spell is
    // running, and they are above y = 1050.
    bool grounded = Player.state <= PlayerStateAttack && Player.jumpf == 0;
    if (!grounded || GaugeSlots[GaugeSlotSpell].active || !(Player.y < 1050)) return;
    Player.dy = -3;
    Player.jumpf = 1;
    Player.slopef = 0;
    Player.state = PlayerStateAir;
    Player.action = PlayerActionPJMP;
    StartGimmickTalkOnce(30, 1);
}

static void IslandThrown(GimmickRecord& g, TerrainLine* line)
{
    int a = line->angle;
    // During the first 30 timer counts the island swings away from the boss by 48 units a call, or
    // 12 in slow motion: it falls when the boss is to its right and rises when the boss is to its
    // left. Each call is clamped at 300 or 5100.
    if (g.timer < 30) {
        g.param = EnemyRecords[0].E_X > g.x ? 0 : 24;
        a = WrapIsland(a + (SlowMotion > 0 ? g.param - 12 : 4 * g.param - 48));
        if (a > 4800 && a < 5100) a = 5100;
        if (a > 300 && a < 900) a = 300;
    }
    // After 60, the island creeps 4 units a call back toward level. Angles above 5000 move up
    // through 5400 to 0, and all others move down.
    if (g.timer > 60) {
        g.param = a > 5000 ? 8 : 0;
        a = WrapIsland(a + g.param - 4);
    }
    line->angle = a;
    IslandRotate(g, line);
    // Reaching a clamp ends the swing early. The timer jumps to 30, so the player is tossed only
    // once.
    if (g.timer < 30 && (a == 300 || a == 5100)) {
        g.timer = 30;
        IslandTossPlayer();
    }
    if (g.timer >= 90) {
        g.state = 1;
        g.timer = 0;
    }
}

static void IslandLevelling(GimmickRecord& g, TerrainLine* line)
{
    if (g.timer < 60) {
        g.param = line->angle > 5000 ? 8 : 0;
        int a = WrapIsland(line->angle + g.param - 4);
        // The angle snaps to 0 when it comes within 3 units of a full turn.
        line->angle = a >= 5397 || a <= 3 ? 0 : a;
        IslandRotate(g, line);
    } else {
        g.state = 4;
        g.timer = 0;
    }
}

static void IslandWaiting(GimmickRecord& g, TerrainLine* line)
{
    IslandLevel(g, line);
    EnemyRecord& boss = EnemyRecords[0];
    // The boss signals the sink by setting param to 255 in phase group 2. Resetting boss.param to
    // 0 below uses up that signal.
    if (boss.phaseGroup != 2 || boss.param != 255) return;
    g.state = 3;
    g.timer = 0;
    // The arena's shores go: nothing holds the player once the island is under.
    CurrentArea()->lines[1].TYPE = LineNone;
    CurrentArea()->lines[2].TYPE = LineNone;
    boss.param = 0;
    ShakeAtLeast(24);
    SpawnIslandBubbles(line);
}

constexpr float IslandSunkY = 1150;

static void IslandSinking(GimmickRecord& g, TerrainLine* line)
{
    bool step = IsGimmickStep();
    // Clearing dy at the first step starts the sink from rest, whatever speed the record had
    // before.
    if (step && g.timer == 1) g.dy = 0;
    if (g.y < IslandSunkY) {
        g.dy += SlowMotion > 0 ? 0.02f : 0.08f;
        if (g.dy > 4.0f) g.dy = 4.0f;
        // The island accelerates by 0.08 per call (0.02 in slow motion) up to 4 and stops exactly
        // at IslandSunkY. The landing effects fire only on the call that crosses that depth.
        g.y += QuarterSteps() * g.dy;
        if (g.y >= IslandSunkY) {
            g.y = IslandSunkY;
            SlowMotion = 48;
            ShakeAtLeast(32);
            PlaySoundEffect(SoundAct06);
            SpawnSplashRow();
        }
    }
    IslandLevel(g, line);
    CarryPlayer();
    CarryBoss();
    // Bubbles rise at timer 7, 15, 23 and 31.
    if (step && g.timer % 8 == 7 && g.timer <= 32) SpawnIslandBubbles(line);
    if (step && g.timer == 100) StartGimmickTalkOnce(35, 3);
    if (g.timer >= 120) {
        g.state = 1;
        g.timer = 0;
    }
}

void FloatingIslandUpdate(GimmickRecord& g)
{
    TerrainLine* line = GimmickLine(g);
    if (!line) return;
    // The angle is normalized before any state runs, so the range checks in each state see a value
    // from 0 to 5399 even if the map stored an angle outside that range.
    line->angle = WrapIsland(line->angle);
    switch (g.state) {
    case 1: IslandBalance(g, line); break;
    case 2: IslandThrown(g, line); break;
    case 3: IslandSinking(g, line); break;
    case 4: IslandWaiting(g, line); break;
    case 5: IslandLevelling(g, line); break;
    }
}

// ---- Pendulum (stage 3) and raft (elsewhere) --------------------------------------------------

constexpr float PendulumArm = 262;
constexpr int PendulumSwing = 90;   // half-degrees either side; one swing period is 720 frames

static void PendulumSwingStep(GimmickRecord& g, TerrainLine* line)
{
    int oldAngle = WrapHalfDegree(line->angle);
    // This rebuilds the plank centre's x from the previous angle. The plank's angle 720 - s wraps
    // to -s, and adding 540 gives the old arm index 540 - s.
    float ox = g.x + PendulumArm * CosTable[WrapHalfDegree(oldAngle + 540)];
    bool riding = PlayerRidesLine(g.link);
    // The endpoints are summed in long long so that two large line ends cannot overflow an int.
    float d = riding ? Player.x - (float)(((long long)line->X1 + line->X2) / 2) : 0;
    float t = (float)G_TIME + (SlowMotion > 0 ? 0.25f * (float)SlowMotionPhase : 0.0f);
    // The 8 * nextLine offset gives each pendulum its own phase, so pendulums with different
    // nextLine values swing out of step.
    int phase = WrapHalfDegree((int)(t + 8.0f * (float)line->nextLine));
    int s = (int)(NegSinTable[phase] * -(float)PendulumSwing);
    int arm = WrapHalfDegree(540 - s);
    float cx = g.x + PendulumArm * CosTable[arm], cy = g.y + PendulumArm * NegSinTable[arm];
    int newAngle = WrapHalfDegree(720 - s);
    line->angle = newAngle;
    RotateLineHalfDegrees(line, cx, cy, (float)line->prevLine, newAngle);
    if (!riding) return;
    // The rider moves with the centre and also by how far the plank's cosine changed at their
    // offset d. This keeps them at the same spot along the plank.
    Player.x += (cx - ox) + d * (CosTable[newAngle] - CosTable[oldAngle]);
    CarryPlayer();
}

// The raft line is 268 px long.
constexpr float RaftHalfLength = 134;
constexpr float RaftTalkWestOf = 3000;

static void RaftStep(GimmickRecord& g, TerrainLine* line)
{
    float oldX = g.x, oldY = g.y;
    float drift = SlowMotion > 0 ? 0.25f : 1.0f;
    // The raft waits until the player boards, then drifts right by 1 px a call (0.25 px in slow
    // motion) for as long as the record lives.
    if (g.state == 1) {
        if (PlayerOnLine(g.link)) {
            g.state = 2;
            g.timer = 0;
            g.x += drift;
            PlaySoundEffect(SoundWater);
        }
    } else {
        g.x += drift;
    }
    g.y = (float)(water - 18) + 3 * CosTable[(g.timer % 120) * 6];   // bobs once every 120 steps
    // The terrain test reads the player's record; the raft tests as if the player stood still.
    uint8_t jumpf = Player.jumpf;
    Player.jumpf = 0;
    Vector3 push;
    // UpdateGimmicks shifts the histories before it calls update, so historyX[0] and historyY[0]
    // hold the raft's position from before this call's drift.
    int hit = TestTerrainLines((float)WholePixels(g.x), (float)WholePixels(g.y), g.historyX[0], g.historyY[0], 256, 8,
                               NoLine, 0, &push);
    Player.jumpf = jumpf;
    if (hit >= 1) {
        g.x = oldX;   // the raft stops against the terrain and keeps pressing on it
        // The talk starts only once the raft is drifting and was stopped west of x = 3000.
        if (g.state == 2 && oldX < RaftTalkWestOf) StartGimmickTalkOnce(7, 3);
    } else if (IsGimmickStep() && g.timer % 120 == 90) {
        PlaySoundEffect(SoundWater);
    }
    PlaceLevelLine(line, g.x - RaftHalfLength, g.x + RaftHalfLength, g.y);
    // The saved jumpf is used here because Player.jumpf was overwritten for the terrain test.
    if (jumpf == 0 && Player.slopenum == g.link) {
        Player.x += g.x - oldX;
        Player.y += g.y - oldY;
        CarryPlayer();
    }
}

void PendulumUpdate(GimmickRecord& g)
{
    TerrainLine* line = GimmickLine(g);
    if (!line) return;
    if (StageNumber == 3) PendulumSwingStep(g, line);
    else RaftStep(g, line);
}

// ---- Lift -----------------------------------------------------------------------------------
// The stage-4 lifts keep their lock code in the line's nextLine (0 free, 1 opened by the special
// state's spawnCue, 2 by its gimmickCue, 3 locked for good, 9 while riding up). The collision reads
// nextLine as the right neighbour and, on stage 4, as the riding flag; the lift lines are lone
// lines, so the neighbour reading finds nothing to step to.

enum LiftLock { LiftFree = 0, LiftWaitsForAttack = 1, LiftWaitsForTimer = 2, LiftLocked = 3, LiftRiding = 9 };

constexpr int LiftRideFrom = 30;     // steps before a stage-4 lift starts up
constexpr int LiftTopWait = 180;     // steps at the top before it comes down

static void SpawnLiftSmoke(const GimmickRecord& g)
{
    float x1 = g.x - 64 + (float)RandomInt(32), y1 = g.y + (float)RandomInt(4);
    float speed1 = 1 + 0.02f * (float)RandomInt(16);
    int param1 = 48 + RandomInt(12);
    SpawnMovingBackEffect(180, x1, y1, speed1, EffectShotTrail, 24, 1, param1, RandomInt(255));
    float x2 = g.x + 64 - (float)RandomInt(32), y2 = g.y + (float)RandomInt(4);
    float speed2 = 1 + 0.02f * (float)RandomInt(16);
    int param2 = 48 + RandomInt(12);
    SpawnMovingBackEffect(180, x2, y2, speed2, EffectShotTrail, 24, 1, param2, RandomInt(255));
}

static void SpawnLiftSparkle(const GimmickRecord& g)
{
    float x = g.x - 32 + (float)RandomInt(64), y = g.y - 16 + (float)RandomInt(32);
    int param = 12300 + G_TIME % 30 + (G_TIME % 20 >= 10 ? 1000 : 0);
    SpawnBackEffect(0, x, y, EffectSpreadBurst, 16, param, RandomInt(719));
}

static void Stage4LiftWaiting(GimmickRecord& g, TerrainLine* line)
{
    bool step = IsGimmickStep();
    // Each lock code is handled before riding is allowed. Locked lifts ignore the player entirely,
    // and an unlock only frees the lift; the player must board it on a later call.
    switch (line->nextLine) {
    case LiftLocked: return;
    case LiftWaitsForAttack:
        if (SpecialState.active && SpecialState.spawnCue) {
            line->nextLine = LiftFree;
            g.timer = 0;
            StartGimmickTalkOnce(9, 1);
        }
        return;
    case LiftWaitsForTimer:
        if (step && g.timer % 12 == 1) SpawnLiftSmoke(g);
        if (SpecialState.active && SpecialState.gimmickCue) {
            line->nextLine = LiftFree;
            g.timer = 0;
            StartGimmickTalkOnce(11, 2);
        }
        return;
    default: break;
    }
    if (SpecialState.active && SpecialState.spawnCue && SpecialState.time > 80 && step && SpecialState.time % 3 == 1)
        SpawnLiftSparkle(g);
    // In area 4 every lift starts event 83 when boarded, but in area 2 only record 24 starts event
    // 84.
    if (!PlayerOnLine(g.link)) return;
    g.state = 2;
    g.timer = 0;
    if (AreaNumber == 4) {
        StageEventId = 83;
        EVENT_TIME = 0;
    } else if (AreaNumber == 2 && g.index == 24) {
        StageEventId = 84;
        EVENT_TIME = 0;
    }
}

// One call of travel: the lift and its riders move by 4 px (1 in slow motion) in direction.
static void Stage4LiftTravel(GimmickRecord& g, TerrainLine* line, float direction, int from)
{
    float step = direction * QuarterSteps();
    g.y += step;
    line->Y1 = line->Y2 = WholePixels(g.y - 16);
    if (PlayerRidesLine(g.link)) {
        Player.y += step;
        CarryPlayer();
    }
    if (IsGimmickStep() && g.timer % 16 == 1) ShakeAtLeast(4);
    // The trip lasts prevLine * 8 timer counts after `from`. For example, a prevLine of 10 gives
    // 80 steps. Going up ends in state 3 (at the top) and going down ends in state 1 (waiting).
    if (g.timer - from >= line->prevLine * 8) {
        g.state = direction < 0 ? 3 : 1;
        g.timer = 0;
    }
}

static void Stage4LiftUpdate(GimmickRecord& g, TerrainLine* line)
{
    bool step = IsGimmickStep();
    if (g.state == 1) {
        Stage4LiftWaiting(g, line);
    } else if (g.state == 2) {
        if (step && g.timer == LiftRideFrom) {
            ScreenShakeCounter = 24;
            PlaySoundEffect(SoundElevator1);
            // Setting nextLine to LiftRiding marks the lift as riding only from timer 30; before
            // that it still reads as free.
            line->nextLine = LiftRiding;
        }
        if (g.timer > LiftRideFrom) Stage4LiftTravel(g, line, -1, LiftRideFrom);
    } else if (g.state == 3) {
        if (step && g.timer == 1) {
            ScreenShakeCounter = 12;
            // Back at the top, the lock code returns to free.
            line->nextLine = LiftFree;
        }
        if (step && g.timer == LiftTopWait) {
            ScreenShakeCounter = 24;
            PlaySoundEffect(SoundElevator1);
        }
        if (g.timer > LiftTopWait) Stage4LiftTravel(g, line, 1, LiftTopWait);
    }
}

// Elsewhere the lift stands still and stage event 59 moves the scene past it.
static void RidingLiftUpdate(GimmickRecord& g)
{
    if (g.state == 1) {
        // Outside area 2, a waiting lift never starts.
        if (AreaNumber != 2) return;
        if (PlayerOnLine(g.link)) {
            g.state = 2;
            g.timer = 0;
            StageEventId = 59;
            EVENT_TIME = 0;
        }
    } else if (IsGimmickStep()) {
        if (g.timer == 60) {
            ScreenShakeCounter = 24;
            StartGimmickTalk(6);
            PlaySoundEffect(SoundElevator1);
        }
        if (g.timer % 16 == 1) ShakeAtLeast(4);
    }
    // The map's bottom edge follows the lift, 256 px below it, on every call in every state.
    MapHeight = WholePixels(g.y + 256);
    TerrainSinkFlag = 1;
}

void LiftUpdate(GimmickRecord& g)
{
    TerrainLine* line = GimmickLine(g);
    if (!line) return;
    if (StageNumber == 4) Stage4LiftUpdate(g, line);
    else RidingLiftUpdate(g);
}

// ---- Falling block --------------------------------------------------------------------------

void FallingBlockUpdate(GimmickRecord& g)
{
    TerrainLine* line = GimmickLine(g);
    if (!line) return;
    if (g.state == 1) {
        if (!PlayerOnLine(g.link)) return;
        g.state = 2;
        g.timer = 0;
        // In stage 2, area 0, the first fall also starts a one-time talk.
        if (StageNumber == 2 && AreaNumber == 0) StartGimmickTalkOnce(4, 0);
    }
    if (g.state != 2) return;
    if (g.timer < 12) {
        // It shakes before it goes.
        if (IsGimmickStep() && g.timer % 4 == 1) g.y -= 2;
        if (IsGimmickStep() && g.timer % 4 == 3) g.y += 2;
    } else if (g.timer >= 24) {
        // It then falls with an acceleration of 0.08 per call (0.02 in slow motion), capped at 3.
        g.dy += SlowMotion > 0 ? 0.02f : 0.08f;
        if (g.dy > 3.0f) g.dy = 3.0f;
        g.y += QuarterSteps() * g.dy;
    }
    if (StageNumber == 3 && AreaNumber >= 3) {
        if (g.y > (float)(MapHeight - 64)) {
            g.y = (float)(MapHeight - 64);
            // State 0 frees the record: UpdateGimmicks skips it, and SpawnGimmickObject can reuse
            // its slot. The line is not rewritten on this call, so it keeps its last height.
            g.state = 0;
        }
    } else if (g.y > (float)(MapHeight + 100)) {
        // Elsewhere the block is freed once it is 100 px below the map's bottom.
        g.state = 0;
    }
    if (g.state != 2) return;
    // The line's height follows the block only while the block is falling, and riders are carried
    // on every such call.
    line->Y1 = line->Y2 = WholePixels(g.y);
    CarryPlayer();
    CarryBoss();
}
