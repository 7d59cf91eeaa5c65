// The stage-2 boss's phase scripts of rows 0 to 3: the homing orbs fired from the spot or between
// hops over four slots, the dive and the lunge at a player close by; the loops of row 1's flights;
// row 2's dash and talk pose; and row 3's flight to the centre that ends in the charge.
#include "bosses/gol/gol.h"
#include "player/player_clock.h"

// The choices of rows 0 and 2, kept in BossGolGroup5Pattern and BossGolGroup3Pattern.
enum GolPattern : int {
    PatternFireFromSpot = 0,     // far, no summons: the homing orbs from where it hovers
    PatternHop = 1,              // far, summons alive: one slot toward the player
    PatternCrossNoSummons = 2,   // near: to the opposite slot
    PatternCross = 3,
    PatternDive = 4,             // the player below
    PatternCounter = 5,          // the player attacking close by
    PatternTalkPose = 6,         // row 2, after the dash
    PatternCrossNext = 9,        // the next loop crosses without a new choice
};

constexpr int ZoneMiddleLast = 7, ZoneNearBelow = 10, ZoneNearAttacking = 11, ZoneBehindAttacking = 13;
constexpr float PlayerBelowBy = 100.0f;

// Hop slots: four points across the arena, the outer two higher.
constexpr int SlotCount = 4;
constexpr float SlotSpacing = 200.0f, SlotFirstOffset = -300.0f, OuterSlotY = 230.0f, InnerSlotY = 300.0f;

static float SlotX(int slot)
{
    return (float)MapHalfWidth + SlotFirstOffset + SlotSpacing * (float)slot;
}

static float SlotY(int slot)
{
    return slot == 0 || slot == SlotCount - 1 ? OuterSlotY : InnerSlotY;
}

// The slot in subPattern, held inside 0..3 whatever an attack left there.
static int CurrentSlot(const EnemyRecord& boss)
{
    return boss.subPattern < 0 ? 0 : boss.subPattern >= SlotCount ? SlotCount - 1 : boss.subPattern;
}

static void Attack(EnemyRecord& boss, uint8_t attack)
{
    StartBossAttackKeeping(boss, attack);
}

static void LandHere(EnemyRecord& boss)
{
    if (boss.state == EnemyStateAir) boss.E_TIME = 0;
    boss.state = EnemyStateGround;
}

static void TakeWing(EnemyRecord& boss)
{
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
}

static int ChoosePattern(EnemyRecord& boss)
{
    ClassifyPlayerPosition(boss, 1);
    uint8_t zone = boss.playerZone;
    if (zone >= 1 && zone <= ZoneMiddleLast) return boss.param > 0 ? PatternHop : PatternFireFromSpot;
    if (boss.param == 0) return PatternCrossNoSummons;
    if (zone == ZoneNearBelow || Player.y - boss.E_Y > PlayerBelowBy) return PatternDive;
    if (zone == ZoneNearAttacking || zone == ZoneBehindAttacking) return PatternCounter;
    return PatternCross;
}

// The loop's first tick: a stored 9 crosses without a choice; row 2 keeps a stored talk pose
// while summons are alive; otherwise the player's place chooses.
static void ChooseOnFirstTick(EnemyRecord& boss, int& stored, bool rowTwo)
{
    if (!BossTickAt(1)) return;
    if (stored == PatternCrossNext) {
        stored = PatternCross;
        return;
    }
    if (rowTwo && stored == PatternTalkPose && boss.param > 0) return;
    stored = ChoosePattern(boss);
    FaceThePlayer(boss);
}

constexpr int FireAt = 24, FireUntil = 25;

static void FireFromSpot(EnemyRecord& boss)
{
    int t = BossLoopTime();
    if (BossTickAt(1)) LandHere(boss);
    if (IsTick() && (t == FireAt || t == FireUntil)) Attack(boss, GolAttackHomingOrbs);
    if (t > FireUntil) RestartBossLoop();
}

constexpr int HopGlide = 96, HopUntil = 144;
constexpr float HopGlideShare = 0.25f;
constexpr float DiveWithinX = 64.0f, DiveBelowBy = 96.0f;
constexpr float DiveRise = -0.75f;

static bool PlayerRightBelow(const EnemyRecord& boss)
{
    return BossPlayerDistanceX(boss) < DiveWithinX && Player.y - boss.E_Y > DiveBelowBy;
}

static void Dive(EnemyRecord& boss)
{
    Attack(boss, GolAttackDive);
    boss.E_DY = DiveRise;
}

// Row 0 settles on every step of the wait and may dive from its first tick; row 2 settles once and
// dives only after it.
static void Hop(EnemyRecord& boss, bool rowZero)
{
    int t = BossLoopTime();
    if (BossTickAt(1)) {
        TakeWing(boss);
        int slot = CurrentSlot(boss);
        if (boss.E_X > Player.x) slot = slot == 0 ? 1 : slot - 1;
        else slot = slot == SlotCount - 1 ? SlotCount - 2 : slot + 1;
        boss.subPattern = (int16_t)slot;
        boss.E_DX = (SlotX(slot) - boss.E_X) / (float)HopGlide * HopGlideShare;
        boss.E_DY = (SlotY(slot) - boss.E_Y) / (float)HopGlide * HopGlideShare;
        return;
    }
    if (t < HopGlide) return;
    if (rowZero && t < HopUntil) LandHere(boss);
    if (!rowZero && BossTickAt(HopGlide)) {
        boss.state = EnemyStateGround;
        boss.E_TIME = 0;
    }
    bool diveWindow = rowZero ? t < HopUntil : t > HopGlide && t < HopUntil;
    if (IsTick() && diveWindow && PlayerRightBelow(boss)) {
        Dive(boss);
        BossLoopTime() = HopUntil;
        FaceThePlayer(boss);
        if (rowZero) boss.jumpStarted = 1;
        return;
    }
    if (BossTickAt(HopUntil)) {
        Attack(boss, GolAttackFans);
        FaceThePlayer(boss);
    } else if (t > HopUntil) {
        RestartBossLoop();
    }
}

constexpr int CrossGlide = 64, CrossFireAt = 90;
constexpr float CrossDampX = 0.985f, CrossDampY = 0.9875f;

static void Cross(EnemyRecord& boss)
{
    int t = BossLoopTime();
    if (BossTickAt(1)) {
        TakeWing(boss);
        int slot = CurrentSlot(boss);
        slot = slot < 2 ? slot + 2 : slot - 2;
        boss.subPattern = (int16_t)slot;
        boss.E_DX = (SlotX(slot) - boss.E_X) / (float)CrossGlide;
        boss.E_DY = (SlotY(slot) - boss.E_Y) / (float)CrossGlide;
    } else if (t < CrossGlide) {
        boss.E_DX = Damped(boss.E_DX, CrossDampX);
        boss.E_DY = Damped(boss.E_DY, CrossDampY);
        boss.jumpStarted = 1;
    } else if (BossTickAt(CrossGlide)) {
        boss.state = EnemyStateGround;
        boss.E_TIME = 0;
    } else if (BossTickAt(CrossFireAt)) {
        FaceThePlayer(boss);
        Attack(boss, boss.param == 0 ? GolAttackHomingOrbs : GolAttackFans);
    } else if (t > CrossFireAt) {
        RestartBossLoop();
    }
}

constexpr int ActWithin = 13;

// The short patterns act at once (within the loop's first ticks) and pass to the next on their
// return: what follows is stored as the next loop's pattern.
static void ActOrPass(EnemyRecord& boss, int& stored, int next, void (*act)(EnemyRecord&))
{
    if (BossLoopTime() <= ActWithin) {
        act(boss);
        return;
    }
    RestartBossLoop();
    if (next >= 0) stored = next;
}

static void DiveFromLoop(EnemyRecord& boss)
{
    Dive(boss);
    BossLoopTime() = HopUntil;
    boss.jumpStarted = 1;
}

static void Lunge(EnemyRecord& boss)
{
    Attack(boss, GolAttackLunge);
    boss.jumpStarted = 1;
}

static void DashToCentre(EnemyRecord& boss)
{
    int16_t param = boss.param;
    StartEnemyAttack(boss, GolAttackFlight);
    boss.param = param;
    boss.subPattern = GolFlightDashToCentre;
}

static void TalkPose(EnemyRecord& boss)
{
    Attack(boss, GolAttackTalkPose);
}

constexpr int NoNextPattern = -1;

static void RunPattern(EnemyRecord& boss, int& stored, bool rowTwo)
{
    switch (stored) {
    case PatternFireFromSpot: FireFromSpot(boss); break;
    case PatternHop: Hop(boss, !rowTwo); break;
    case PatternCrossNoSummons:
    case PatternCross: Cross(boss); break;
    case PatternDive: ActOrPass(boss, stored, NoNextPattern, DiveFromLoop); break;
    case PatternCounter:
        if (rowTwo) ActOrPass(boss, stored, PatternTalkPose, DashToCentre);
        else ActOrPass(boss, stored, PatternCrossNext, Lunge);
        break;
    case PatternTalkPose:
        if (rowTwo) ActOrPass(boss, stored, PatternCrossNext, TalkPose);
        break;
    default: break;
    }
}

static void HopAndFireLoop(EnemyRecord& boss, int& stored, bool rowTwo)
{
    BossGuard(boss);
    boss.jumpStarted = 0;
    ChooseOnFirstTick(boss, stored, rowTwo);
    RunPattern(boss, stored, rowTwo);
}

void BossGolActGroup5(EnemyRecord& boss)
{
    HopAndFireLoop(boss, BossGolGroup5Pattern, false);
}

void BossGolActGroup3(EnemyRecord& boss)
{
    HopAndFireLoop(boss, BossGolGroup3Pattern, true);
}

// ---- Row 1: a flight from its own side, one variant per 480-tick loop ---------------------------

constexpr int GlideUntil = 64, FlightLoop = 480;
constexpr float GlideEaseX = 50.0f, GlideEaseY = 60.0f;
constexpr int FlightVariants = 3;

struct GlidePoint {
    float inset, y;   // from the side the boss is on
};
static const GlidePoint GlidePoints[FlightVariants] = {
    {200.0f, 200.0f},  // variant 0: high, then the loop
    {120.0f, 390.0f},  // variant 1: low at the edge
    {120.0f, 380.0f},  // variant 2
};

static int FlightVariant(const EnemyRecord& boss)
{
    return boss.subPattern >= 0 && boss.subPattern < FlightVariants ? boss.subPattern : 0;
}

void BossGolActGroup4(EnemyRecord& boss)
{
    BossGuard(boss);
    boss.jumpStarted = 0;
    int t = BossLoopTime();
    if (BossTickAt(1)) {
        TakeWing(boss);
        FaceTheCentre(boss);
    } else if (t > 1 && t < GlideUntil) {
        const GlidePoint& at = GlidePoints[FlightVariant(boss)];
        float x = boss.facing ? (float)MapWidth - at.inset : at.inset;
        boss.E_DX = (x - boss.E_X) / GlideEaseX;
        boss.E_DY = (at.y - boss.E_Y) / GlideEaseY;
        boss.jumpStarted = 1;
    } else if (BossTickAt(GlideUntil)) {
        Attack(boss, GolAttackFlight);
    } else if (t >= FlightLoop) {
        RestartBossLoop();
        boss.subPattern = (int16_t)((FlightVariant(boss) + 1) % FlightVariants);
    } else if (t > GlideUntil) {
        boss.state = EnemyStateGround;
    }
}

// ---- Row 3: the flight to the centre, the charge, and again ------------------------------------

void BossGolActGroup2(EnemyRecord& boss)
{
    BossGuard(boss);
    if (boss.state == EnemyStateAir && boss.param == GolFlightToCentre) return;
    boss.state = EnemyStateAir;
    boss.E_TIME = 0;
    boss.facing = boss.E_X <= (float)MapHalfWidth ? 1 : 0;
    boss.param = GolFlightToCentre;
    RestartBossLoop();
}
