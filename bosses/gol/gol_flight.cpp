// The stage-2 boss's flight spells: attack 5, in which a glowing body flies in its place while it
// is hidden (row 1's loops, row 2's dash, row 3's dance and dive), attack 8, the charge that opens
// the dance, and attack 11, the landing after the dive.
#include <algorithm>
#include "bosses/gol/gol.h"
#include "platform/random.h"
#include "player/move_effects.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "render/render.h"

constexpr int16_t FlightFlash = 2;
// Terrain ignored for 300 while it flies hidden.
constexpr int16_t FlightNoTerrain = 300;

static float HitOffsetY(const EnemyRecord& boss)
{
    // A typeId out of range falls back to type 0.
    return (float)EnemyTypeTable[boss.typeId < EnemyTypeCount ? boss.typeId : 0].hitOffsetY;
}

static void AlongAngle(EnemyRecord& boss)
{
    // The angle is in half degrees; the velocity is speedParam along it.
    int a = WrapHalfDegree(boss.angle);
    boss.E_DX = boss.speedParam * CosTable[a];
    boss.E_DY = boss.speedParam * NegSinTable[a];
}

// Grows by the amount per frame: a quarter of it in a slow frame.
static void GrowPerFrame(float& v, float perFrame)
{
    // A per-frame growth of 0.04 becomes 0.01 in a slow frame.
    v += IsSlowed() ? perFrame / 4 : perFrame;
}

// The velocity bends toward speedParam along the heading to the point; the weight c holds the old
// velocity, so the smaller it is the sharper the turn.
static void BendToward(EnemyRecord& boss, float x, float y, int c)
{
    int a = AngleToPoint((int)boss.E_X, (int)boss.E_Y, (int)x, (int)y);
    // Each call also speeds it up, so a long bend ends faster than it began.
    GrowPerFrame(boss.speedParam, 0.04f);
    BlendPoint(boss.E_DX, boss.E_DY, boss.speedParam * CosTable[a], boss.speedParam * NegSinTable[a], c,
               IsSlowed() ? 1 : 4);
}

static int16_t Variant(const EnemyRecord& boss)
{
    return boss.subPattern;
}

// ---- The shots of the flight ------------------------------------------------------------------

static void FireAimed(EnemyRecord& boss, int pattern, int count)
{
    // Each of the count shots uses the same pattern; hard fires three at once.
    for (int i = 0; i < count; i++) FireShotAsIf(boss, GolActionAimed, pattern);
}

// ---- Attack 5: the start common to every variant ----------------------------------------------

constexpr int32_t TakeOffTick = 42;
constexpr int SparkleEvery = 4;
constexpr int ControllerLife = 90;

static void Sparkle(const EnemyRecord& boss)
{
    int param = RandomInt(255);
    RandomInt(6);   // drawn and not used: the draws after it keep their place
    int angle = RandomInt(719);
    // The mote starts somewhere in a 16 px square about the hit point.
    float y = boss.E_Y + HitOffsetY(boss) - 8 + (float)RandomInt(16);
    float x = boss.E_X - 8 + (float)RandomInt(16);
    SpawnMovingBackEffect(angle, x, y, 0.1f, EffectRisingMote, 24, 1, param, 0);
}

struct TakeOffHeading {
    // Take-off headings in half degrees, one for each facing.
    int16_t facingRight, facingLeft;
};
static const TakeOffHeading LoopHeadings[3] = {
    {260, 100},  // variant 0: up and back over its shoulder
    {450, 630},  // variant 1: down
    {320, 40},   // variant 2
};
constexpr int16_t DashFromRight = 405, DashFromLeft = 675;

static void TakeOff(EnemyRecord& boss)
{
    boss.hidden = 1;
    boss.noTerrainTimer = FlightNoTerrain;
    SpawnEnemyShot(boss, GolFlightBodyPattern, 0);
    int16_t v = Variant(boss);
    // v indexes LoopHeadings directly, so the loop variants must keep the values 0 to 2.
    if (v >= GolFlightLoopHigh && v <= GolFlightLoopMiddle)
        boss.angle = boss.facing ? LoopHeadings[v].facingLeft : LoopHeadings[v].facingRight;
    else if (v == GolFlightDashToCentre)
        boss.angle = boss.E_X > (float)MapHalfWidth ? DashFromRight : DashFromLeft;
    // Integer division: variants 0 to 2 take off at speed 2, variants 3 to 5 at 4. The dance and
    // the dive keep their angle.
    boss.speedParam = 2.0f + 2.0f * (float)(v / 3);
    AlongAngle(boss);
}

static void FlightStart(EnemyRecord& boss)
{
    // Every step of the start runs on ticks only.
    if (!IsTick()) return;
    int16_t v = Variant(boss);
    if (boss.E_TIME % SparkleEvery == 1) Sparkle(boss);
    // The controller appears at tick 1 for each variant but the dash; only the variants up to
    // GolFlightLoopMiddle play the sound.
    if (boss.E_TIME == 1 && v != GolFlightDashToCentre) {
        SpawnFrontEffect(0, boss.E_X, boss.E_Y + HitOffsetY(boss), EffectGolController, ControllerLife, 0, 0);
        if (v <= GolFlightLoopMiddle) PlaySoundEffect(SoundAct14);
    }
    if (boss.E_TIME == TakeOffTick) TakeOff(boss);
}

static void Reappear(EnemyRecord& boss)
{
    StartBossAttackKeeping(boss, GolAttackReappear);
    FaceThePlayer(boss);
}

// ---- Variants 0 to 2: a loop across the arena ---------------------------------------------------

constexpr int32_t CurlUntil = 80, HomeFrom = 81, HomeUntil = 160, GlideOutUntil = 192;
constexpr int32_t LoopTalkTick = 240, LoopEndTick = 280;
constexpr int LoopTalk = 32, LoopTalkFlag = 2;
constexpr float CornerInset = 120.0f, CornerLowY = 380.0f, CornerHighY = 250.0f;

static void Curl(EnemyRecord& boss)
{
    int16_t v = Variant(boss);
    // The low loop curls upward when facing 0; the other two loops do so when facing 1.
    bool up = v == GolFlightLoopLow ? boss.facing == 0 : boss.facing == 1;
    // It turns 4 half degrees per call, or 1 when slowed, while its speed decays.
    int turn = IsSlowed() ? 1 : 4;
    boss.speedParam = Damped(boss.speedParam, 0.985f);
    boss.angle = (int16_t)WrapHalfDegree(boss.angle + (up ? turn : -turn));
    AlongAngle(boss);
}

static void HomeOnCorner(EnemyRecord& boss)
{
    // It aims for a point 120 px in from the wall on the far side from its facing.
    float x = boss.facing == 0 ? (float)MapWidth - CornerInset : CornerInset;
    float y = Variant(boss) == GolFlightLoopMiddle ? CornerHighY : CornerLowY;
    // The weight falls from 159 at tick 81 to 3 at tick 159, so the bend sharpens as the homing
    // ends.
    BendToward(boss, x, y, 2 * (HomeUntil - boss.E_TIME) + 1);
    // The heading is taken from the bent velocity, so AlongAngle gives it back with the length of
    // speedParam.
    boss.angle = (int16_t)GolHeadingOf(boss.E_DX, boss.E_DY);
    AlongAngle(boss);
}

static void LoopShots(EnemyRecord& boss)
{
    if (!IsTick()) return;
    int32_t t = boss.E_TIME;
    // On normal the ticks 121, 127 up to 163 fire eight shots of patterns 6 to 13; on hard every
    // odd tick from 91 to 179 fires three, of patterns 1 to 16.
    int pattern = (t - 80) / 6;
    if (Difficulty == 0 && t > 120 && t < 168 && t % 6 == 1) FireAimed(boss, pattern, 1);
    if (Difficulty == 1 && t > 90 && t < 180 && t % 2 == 1) FireAimed(boss, pattern, 3);
}

static void LoopCourse(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    // Up to tick 42 the course leaves the velocity alone, and at tick 80 no branch runs, so the
    // velocity of tick 79 carries on.
    if (t > TakeOffTick && t < CurlUntil) {
        Curl(boss);
    } else if (t >= HomeFrom && t < HomeUntil) {
        HomeOnCorner(boss);
    } else if (t >= HomeUntil && t < GlideOutUntil) {
        boss.speedParam = Damped(boss.speedParam, 0.99f);
        AlongAngle(boss);
    } else if (t >= GlideOutUntil) {
        // From tick 192 it brakes and waits for the talk at 240 and the return at 280.
        DampBoss(boss, 0.97f);
    }
    LoopShots(boss);
    if (IsTick() && t == LoopTalkTick) BossTalkLine(LoopTalk, LoopTalkFlag);
    if (IsTick() && t == LoopEndTick) Reappear(boss);
}

// ---- Variant 3: the dash to the centre ----------------------------------------------------------

constexpr int32_t DashSlowUntil = 60, DashBendUntil = 124;
constexpr float DashPointY = 200.0f;
constexpr int DashArrivedWithin = 16;

static void DashCourse(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME;
    // From take-off until tick 59 it coasts, slowing a little each call.
    if (t >= TakeOffTick && t < DashSlowUntil) {
        boss.speedParam = Damped(boss.speedParam, 0.995f);
        AlongAngle(boss);
    } else if (t >= DashSlowUntil) {
        int dx = (int)boss.E_X - MapHalfWidth, dy = (int)boss.E_Y - (int)DashPointY;
        // It counts as arrived within 16 px of the point, compared squared.
        if (dx * dx + dy * dy > DashArrivedWithin * DashArrivedWithin) {
            // The weight runs from 121 at tick 60 down to 1 from tick 124 on, when the turn is
            // sharpest.
            BendToward(boss, (float)MapHalfWidth, DashPointY, 120 * std::max(0, DashBendUntil - t) / 64 + 1);
        } else if (IsTick()) {
            DampBoss(boss, 0.2f);
            Reappear(boss);
            return;
        }
    }
    if (!IsTick()) return;
    // On normal ticks 81, 89 and 97 fire patterns 2, 3 and 4; on hard every odd tick from 73 to
    // 143 fires three of patterns 2 to 10.
    if (Difficulty == 0 && t > 80 && t <= 104 && t % 8 == 1) FireAimed(boss, (t - 80) / 8 + 2, 1);
    if (Difficulty == 1 && t > 72 && t <= 144 && t % 2 == 1) FireAimed(boss, (t - 72) / 8 + 2, 3);
}

// ---- Variant 4: the dance -----------------------------------------------------------------------

constexpr int32_t PillarTick = 60, PillarTickHardAdd = 180;
constexpr float PillarApart = 352.0f, PillarY = -100.0f;
constexpr int PillarLife = 9999, LeftPillar = 100, RightPillar = 101;
constexpr int32_t DescendFrom = 240, DescendUntil = 300, SettleUntil = 330, DanceUntil = 1050;
constexpr float DanceEase = 60.0f;
constexpr float SideWithin = 88.0f;
constexpr int EdgePattern = 106, OnePowerPattern = 6, HardPatternA = 30, HardPatternB = 31, HardBurstPattern = 50;
constexpr int PhaseTalkFrames = 800, LateTalkFrames = 1800;
constexpr int QuietTalk = 43, QuietTalkFlag = 5, LateTalk = 34, LateTalkFlag = 4;

static void DanceTarget(const EnemyRecord& boss, float& x, float& y)
{
    int32_t t = boss.E_TIME;
    // Normal difficulty without param 1 gets a figure 200 px wide each way; otherwise 500 px, at
    // twice the speed. In both, y runs at twice the rate of x.
    if (boss.param != 1 && Difficulty == 0) {
        x = (float)MapHalfWidth + 200.0f * CosTable[WrapHalfDegree(t - 160)];
        y = GolDanceCentreY + 50.0f * NegSinTable[WrapHalfDegree(2 * (t - SettleUntil))];
    } else {
        x = (float)MapHalfWidth + 500.0f * CosTable[WrapHalfDegree(2 * t - 480)];
        y = GolDanceCentreY + 80.0f * NegSinTable[WrapHalfDegree(4 * (t - SettleUntil))];
    }
}

static void DanceShots(EnemyRecord& boss)
{
    int32_t t = boss.E_TIME, since = t - SettleUntil;
    // The player counts as at a side within 88 px of either wall.
    bool atSide = Player.x < SideWithin || Player.x > (float)MapWidth - SideWithin;
    if (Difficulty == 0) {
        bool edge = atSide && t % 4 == 1;
        if (edge) FireAimed(boss, EdgePattern, 1);
        // Every 90 ticks after settling, offset by 45, unless an edge shot took that tick.
        if (boss.param == 1 && since % 90 == 45 && !edge) FireAimed(boss, OnePowerPattern, 1);
        return;
    }
    if (atSide && t % 2 == 1) {
        FireAimed(boss, EdgePattern, 1);
    } else if (!atSide && boss.param == 1 && t % 2 == 1) {
        FireAimed(boss, HardPatternA, 1);
        FireAimed(boss, HardPatternB, 1);
    }
    // In the first 10 ticks of every 60 after settling, ticks 1, 4 and 7 of them fire a burst.
    if (since % 60 < 10 && since % 3 == 1) FireAimed(boss, HardBurstPattern, 1);
}

static void DanceCourse(EnemyRecord& boss)
{
    // Refreshed on every call, so the terrain is ignored for the whole dance.
    boss.noTerrainTimer = 2;
    int32_t t = boss.E_TIME;
    // Tick 60 on normal, 240 on hard. Params 100 and 101 put the controllers into their pillar
    // branch, with k 0 and 1.
    if (IsTick() && t == PillarTick + PillarTickHardAdd * Difficulty) {
        SpawnFrontEffect(0, (float)MapHalfWidth - PillarApart, PillarY, EffectGolController, PillarLife, LeftPillar, 0);
        SpawnFrontEffect(0, (float)MapHalfWidth + PillarApart, PillarY, EffectGolController, PillarLife, RightPillar, 0);
        PlaySoundEffect(SoundAct15);
    }
    // It descends from tick 240, eases off from 300 and stops at 330.
    if (t >= DescendFrom && t < DescendUntil) boss.E_DY = 1.0f;
    else if (t >= DescendUntil && t < SettleUntil) boss.E_DY = Damped(boss.E_DY, 0.95f);
    else if (IsTick() && t == SettleUntil) boss.E_DY = 0;
    if (t > SettleUntil && t < DanceUntil) {
        float x, y;
        DanceTarget(boss, x, y);
        // Each call closes a sixtieth of the gap to the moving target.
        boss.E_DX = (x - boss.E_X) / DanceEase;
        boss.E_DY = (y - boss.E_Y) / DanceEase;
        if (IsTick()) DanceShots(boss);
    }
    // The clock goes back to 330, so the dance path starts over from its first point.
    if (IsTick() && t == DanceUntil) boss.E_TIME = SettleUntil;
    // The talks wait for the row's clock, which goes on through any hit stop of the boss.
    uint16_t frames = GaugeSlots[GaugeSlotBossPhase].phaseFrames;
    // The quiet line needs param 0 as well; the late one does not.
    if (frames >= PhaseTalkFrames && boss.param == 0) BossTalkLine(QuietTalk, QuietTalkFlag);
    if (frames >= LateTalkFrames) BossTalkLine(LateTalk, LateTalkFlag);
}

// ---- Variant 5: the dive ------------------------------------------------------------------------

constexpr float DiveHighY = 300.0f, DiveFloorY = 446.0f;
constexpr int32_t DiveRiseTick = 60, SlamBefore = 180, LandingFrom = 200;
constexpr float DiveFall = 0.02f;
constexpr int SlamRingFirst = 100, SlamRingShots = 36, SlamRingShotsHard = 60;
constexpr int ShockWavePattern = 1;
constexpr int SlamShake = 24, SlamBlurMode = 2, SlamBlurStrength = 32, SlamBlurDuration = 24;

static void Slam(EnemyRecord& boss)
{
    // The boss is placed on the floor of 446 whatever the terrain.
    boss.E_Y = DiveFloorY;
    boss.E_DY = 0;
    int shots = Difficulty == 1 ? SlamRingShotsHard : SlamRingShots;
    // Ring patterns 100 to 135, or 100 to 159 on hard.
    for (int p = 0; p < shots; p++) FireShotAsIf(boss, GolActionRing, SlamRingFirst + p);
    FireShotAsIf(boss, GolActionBurst, ShockWavePattern);
    ScreenShakeCounter = SlamShake;
    ZoomBlurMode = SlamBlurMode;
    ZoomBlurStrength = SlamBlurStrength;
    ZoomBlurDuration = SlamBlurDuration;
    ZoomFocusMode = 1;
    // The blur centres on the locked enemy, or enemy 0 when none is locked.
    ZoomFocusEnemy = LockedEnemy == NoLockedEnemy ? 0 : LockedEnemy;
    // Setting the clock to 180 keeps the slam from repeating; the landing then waits for tick 200.
    boss.E_TIME = SlamBefore;
}

static void DiveCourse(EnemyRecord& boss)
{
    // The terrain is ignored only while it is above y 300.
    if (boss.E_Y < DiveHighY) boss.noTerrainTimer = 2;
    int32_t t = boss.E_TIME;
    if (boss.E_Y < DiveFloorY) {
        // It holds still until tick 60. At 60 it is given an upward push on a tick only, and after
        // that the fall speeds up while the gap to the player is spread over t+20: 100 at tick 80.
        if (t < DiveRiseTick) {
            boss.E_DX = boss.E_DY = 0;
        } else if (t == DiveRiseTick) {
            if (IsTick()) boss.E_DY = -1.0f;
        } else {
            boss.E_DX = (Player.x - boss.E_X) / (float)(t + 20);
            GolAccelerate(boss.E_DY, DiveFall);
        }
        // While it is above the floor nothing below runs.
        return;
    }
    if (IsTick() && t < SlamBefore) Slam(boss);
    boss.E_DX = 0;
    if (IsTick() && boss.E_TIME >= LandingFrom) {
        StartBossAttackKeeping(boss, GolAttackLanding);
        FaceThePlayer(boss);
    }
}

void GolFlightAttack(EnemyRecord& boss)
{
    // Set on every call, like the charge's.
    boss.guardFlash = FlightFlash;
    // The start runs before the course of every variant; other values of the variant get the start
    // alone.
    FlightStart(boss);
    switch (Variant(boss)) {
    case GolFlightLoopHigh:
    case GolFlightLoopLow:
    case GolFlightLoopMiddle: LoopCourse(boss); break;
    case GolFlightDashToCentre: DashCourse(boss); break;
    case GolFlightDance: DanceCourse(boss); break;
    case GolFlightDive: DiveCourse(boss); break;
    default: break;
    }
}

// ---- Attack 8: the charge -----------------------------------------------------------------------

constexpr int GlowLife = 244;
constexpr int32_t GlowTick = 6, MotesUntil = 80, FastMotesUntil = 160, SparksFrom = 48, SparksUntil = 220;
constexpr int32_t OrbsTick = 230, DissolveTick = 320, HandOverTick = 356;
constexpr int OrbShake = 32, OrbCountdown = 40;
constexpr int DissolveFrames = 36;
constexpr float HiddenY = -100.0f;
constexpr int32_t DanceJoinTick = 43;
constexpr int TremorTimer = 40;
constexpr float GatherAbove = 80.0f, BurstAbove = 96.0f;

static void GatheringMote(const EnemyRecord& boss)
{
    int a = RandomInt(719);
    // The angle handed to the homing mote is a plus 540 plus a random 0 to 359, wrapped.
    int angle = (a + RandomInt(360) + 540) % HalfDegreeTurn;
    int param = RandomInt(8);
    float ry = (float)(RandomInt(128) + 128);
    float rx = (float)(RandomInt(128) + 128);
    // The motes are spread 128 to 255 px each way about a point 80 px above the boss. The life of
    // 72 is the value at which EffectGolHomingUpdate launches them.
    SpawnBackEffect(16, boss.E_X + rx * CosTable[a], boss.E_Y - GatherAbove + ry * NegSinTable[a], EffectGolHoming,
                    72, param, angle);
}

static void ChargeSpark(const EnemyRecord& boss)
{
    float s = (float)(RandomInt(8) + 2) * 0.025f;
    int a = RandomInt(719);
    int drawAngle = RandomInt(255);
    // Later sparks take a higher param: one more for each 8 ticks of the charge.
    int param = RandomInt(8) + boss.E_TIME / 8 + 50;
    SpawnMovingFrontEffect(a, boss.E_X + s * CosTable[a], boss.E_Y - GatherAbove + s * NegSinTable[a], s, EffectGolMote,
                           24, param, drawAngle);
    // The shake grows with the clock: 3 at tick 49, 24 at tick 217.
    ScreenShakeCounter = (boss.E_TIME - 32) / 8 + 1;
}

static void PowerBurst(EnemyRecord& boss)
{
    SpawnEnemyShot(boss, 0, 0);
    SpawnEnemyShot(boss, 1, 0);
    SpawnFrontEffect(0, boss.E_X, boss.E_Y - BurstAbove, EffectGolFlash, 24, RandomInt(719), 180);
    RaiseShake(OrbShake);
    // A countdown of 40, lowered once per tick at the end of GolChargeAttack.
    boss.param = OrbCountdown;
    StartZoomBlur(4, 0, 12, boss.E_X, boss.E_Y - BurstAbove);
}

// Hidden high above the centre, it hands over to the dance with the flight body already out.
static void HandOverToDance(EnemyRecord& boss)
{
    boss.E_X = (float)MapHalfWidth;
    boss.E_Y = HiddenY;
    boss.hidden = 1;
    Player.lockOnBlocked = 1;
    MosaicTimer = DissolveFrames;
    MosaicHold = 0;
    // The variant and the clock are set after the attack starts. At tick 43 the take-off tick of
    // 42 is already past, so FlightStart spawns no second body.
    StartEnemyAttack(boss, GolAttackFlight);
    boss.subPattern = GolFlightDance;
    boss.noTerrainTimer = FlightNoTerrain;
    SpawnEnemyShot(boss, GolFlightBodyPattern, 0);
    boss.E_TIME = DanceJoinTick;
    SpawnScreenEffect(0, 0, ScreenEffectTremor, TremorTimer);
}

void GolChargeAttack(EnemyRecord& boss)
{
    boss.guardFlash = FlightFlash;
    BrakeBoss(boss);
    // It brakes on every call; the rest runs on ticks only.
    if (!IsTick()) return;
    int32_t t = boss.E_TIME;
    if (t == 1) GolDust(boss, SoundShot16);
    if (t == GlowTick) {
        SpawnFrontEffect(0, boss.E_X, boss.E_Y - 12, EffectGolOrbit, GlowLife, 0, 0);
        PlaySoundEffect(SoundAct01);
    }
    // Motes at ticks 5, 11 and so on up to 77, then every third tick from 80 to 158.
    if ((t < MotesUntil && t % 6 == 5) || (t >= MotesUntil && t < FastMotesUntil && t % 3 == 2)) GatheringMote(boss);
    // Sparks at ticks 49, 53 and so on up to 217.
    if (t > SparksFrom && t < SparksUntil && t % 4 == 1) ChargeSpark(boss);
    if (t == OrbsTick) PowerBurst(boss);
    // The boss dissolves into mosaic, held, with the guard flash set to 999.
    if (t == DissolveTick) {
        MosaicTimer = DissolveFrames;
        MosaicHold = 1;
        boss.guardFlash = 999;
    }
    if (t == HandOverTick) {
        HandOverToDance(boss);
        // Returning here skips the countdown below for the tick of the hand-over.
        return;
    }
    if (boss.param > 0) boss.param--;
}

// ---- Attack 11: the landing ---------------------------------------------------------------------

void GolLandingAttack(EnemyRecord& boss)
{
    // Like the reappearance, but the velocity is cut to zero outright instead of damped.
    boss.E_DX = boss.E_DY = 0;
    boss.guardFlash = -2;
    boss.hidden = 0;
    boss.noTerrainTimer = 0;
}
