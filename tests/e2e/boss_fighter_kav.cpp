#include "tests/e2e/boss_fighter_kav.h"
#include <cmath>
#include "bosses/kav/kav.h"
#include "bosses/kav/kav_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/shot_course.h"

// Spirits this far beyond touching (followed this many frames ahead) drive the player away; a
// wider band keeps it from starting a blow: each spirit's hit stops the blow a while, so a blow
// begun among them never ends while they strike on.
constexpr float SpiritFleeRoom = 20, SpiritBlowRoom = 96;
enum { SpiritLookAhead = 6 };
// Blows are struck only while the companion has taken the spirits away from the boss: in the middle
// of a gathering, which they come back from faster than a blow ends (a sweep takes them toward
// the player, whom the boss faces).
enum { GatheringOutFrom = 60, GatheringOutUntil = 240 };
// Sunk below the floor the boss raises widening pillars where it is, then rises under the spot
// the player stood on with a blow as wide as the marks beside it: the player keeps this far off.
constexpr float BelowFloorY = 600, RiseClear = 160;
enum { RiseStrikeEnds = 64 };
// The spirits ride up to this far from the boss (further on hard, where their ring is wider): the
// player keeps outside, facing it, and with a spell in hand goes within its reach (by a little
// room) to cast it.
constexpr float RideStandOff = 176, HardRideStandOff = 216, SpellReach = 200, SpellRoom = 12;
static float RideRing()
{
    return Difficulty == 1 ? HardRideStandOff : RideStandOff;
}

// The meter two dashes take.
enum { TwoDashesMeter = 200 };
// The player turns back from a wall this near rather than be pinned to it.
constexpr float WallRoom = 64;
// The phase group of the curses, and the step the boss waits in after entering it. Choosing its
// next curse it sends the companion sweeping or gathering, away from itself with the spirits,
// when the player is further off than 400 px, and streams or sinks when it is nearer: the player
// keeps within this band (outside the spirits' ring, a margin inside 400) while it chooses. On
// hard the band ends nearer: the sweep and the gathering rain bullets there, and a hop of the boss
// away from the player before it chooses would take it out of a wider band.
enum { KavCurseGroup = 1, KavAfterEntry = 9 };
constexpr float NearChoiceFrom = 220, NearChoiceUntil = 360, HardNearChoiceUntil = 290;
// Streaming, the companion stands before the boss with the spirits about it and fires ahead: the
// player goes behind the boss, dashing through it while the spirits gather in front and before
// the stream begins, strikes its back, and leaves before the companion comes back to ride.
enum { StreamCrossFrom = 40, StreamLeaveFrom = 288 };
constexpr float StreamDashReach = 260;

// The chain's swims (the boss's param while it rides it) and how fast its lead swims in each, in
// pixels a quarter step; the circle stops swimming at this step of the boss's clock.
enum KavSwim { SwimWave = 0, SwimCircle = 1, SwimRiseAndDive = 2, SwimTwoEnds = 3 };
constexpr float SwimSpeeds[] = {2.0f, 2.0f, 4.0f, 2.5f};
enum { CircleSwimsUntil = 310, ChainRideFrom = 60, TwoEndsTurnBack = 360 };
// In the rise and dive the chain comes up through the floor, and later down from the sky, in a
// column where the player stood: the player keeps this far from it (half the body's width, half
// its own and a margin), and starts no blow within a band beyond.
constexpr float ColumnClear = 48 + PlayerHitHalfWidth + 40, ColumnBlowBand = 64;

// The companion's spirits: piercing, they hover about the boss or whatever the companion does and
// strike again a few frames after each hit, and a graze holds none of them off.
static bool IsSpirit(const ShotRecord& shot)
{
    return shot.active == 1 && shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossKav &&
           shot.kind == KavActionGroupEntry;
}

static const ShotRecord* Companion()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        bool kav = shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossKav;
        if (kav && shot.kind == KavActionGroupEntry && IsKavCompanion(shot)) return &shot;
    }
    return nullptr;
}

// Whether the companion has taken the spirits away from the boss, and keeps them away a while.
static bool SpiritsAway()
{
    const ShotRecord* companion = Companion();
    if (!companion) return true;
    if (companion->param == KavCompanionGathering)
        return companion->age > GatheringOutFrom && companion->age < GatheringOutUntil;
    return false;
}

// The sum of the x offsets from the player of the spirits within `room`; `count` how many.
static float SpiritsAround(float room, int* count)
{
    float sum = 0;
    *count = 0;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!IsSpirit(shot) || !ShotOnCourse(shot, SpiritLookAhead, room)) continue;
        sum += shot.x - Player.x;
        (*count)++;
    }
    return sum;
}

// Away from x, unless a wall that near would pin the player: then past it.
static int AwayFrom(float x)
{
    bool goLeft = x >= Player.x;
    if (goLeft && Player.x < WallRoom) goLeft = false;
    else if (!goLeft && Player.x > (float)MapWidth - WallRoom) goLeft = true;
    return goLeft ? PadLeft : PadRight;
}

// Whether the boss is under the floor, sinking or about to rise where the player stood.
static bool BelowTheFloor(const EnemyRecord& boss)
{
    bool rising = boss.state == EnemyStateAttack && boss.action == KavActionRise && boss.frame == 0;
    if (rising) return boss.E_TIME < RiseStrikeEnds;
    return boss.state == EnemyStateAir && boss.param == KavJumpSink && boss.E_Y > BelowFloorY;
}

// A pillar rises where its source stands, and widens as it goes: the player keeps this far off
// the source, and off the companion sinking with the boss, which leaves a source where it stops.
constexpr float PillarClear = 200;

// The x of the nearest pillar source, standing or still to come, within PillarClear of the player;
// -1 when none.
static float PillarSourceNear()
{
    float nearest = -1;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeBossKav || shot.active != KavShotSteering)
            continue;
        bool source = shot.kind == KavActionPillar;
        bool sinking = shot.kind == KavActionGroupEntry && IsKavCompanion(shot) && shot.param == KavCompanionSinking;
        if (!source && !sinking) continue;
        float apart = fabsf(shot.x - Player.x);
        if (apart < PillarClear && (nearest < 0 || apart < fabsf(nearest - Player.x))) nearest = shot.x;
    }
    return nearest;
}

static bool RidingTheChain(const EnemyRecord& boss)
{
    return boss.state == EnemyStateAttack && boss.action == KavActionChainRide;
}

ShotRecord KavShotAsSeen(const ShotRecord& shot)
{
    ShotRecord seen = shot;
    const EnemyRecord& boss = EnemyRecords[0];
    bool body = shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossKav && shot.kind == KavActionChainBody;
    if (!body || !RidingTheChain(boss) || boss.speedParam == 0 || boss.E_TIME < ChainRideFrom) return seen;
    if (boss.param < SwimWave || boss.param > SwimTwoEnds) return seen;
    if (boss.param == SwimCircle && boss.subPattern >= CircleSwimsUntil) return seen;
    int segment = shot.param;
    if (segment < 1 || segment > KavChainLength) return seen;
    // A segment goes the way the one before it heads; the lead and, with both ends loose, the
    // tail swim on their own (the tail's heading kept turned about).
    float speed = SwimSpeeds[boss.param];
    int heading = EnemyRecords[segment < KavChainLength ? segment + 1 : segment].angle;
    if (boss.param == SwimTwoEnds) {
        if (segment != 1 && segment != KavChainLength) return seen;
        heading = EnemyRecords[segment].angle + (segment == 1 ? HalfDegreeTurn / 2 : 0);
        if (boss.E_TIME >= TwoEndsTurnBack) speed = -speed;
    }
    int a = WrapHalfDegree((int)(uint16_t)heading);
    seen.vx = speed * CosTable[a];
    seen.vy = speed * NegSinTable[a];
    return seen;
}

// Where the rising or diving chain's column stands, or -1 outside the rise and dive.
static float ChainColumnX(const EnemyRecord& boss)
{
    if (!RidingTheChain(boss) || boss.param != SwimRiseAndDive) return -1;
    return EnemyRecords[KavChainLead].E_X;
}

// The back leap lands with a strike in front of the boss, a box this wide and this far ahead of
// it, as the landing frame (8) begins; the frames of the leap before it last 8 steps, on hard 4.
// The player keeps out of the box's reach (with room) through the leap, and dashes if the strike
// still finds it there.
constexpr float StrikeAhead = 100, StrikeHalfWidth = 64, StrikeRoom = 24;
enum { LeapLandingFrame = 8, LeapFrameSteps = 8, HardLeapFrameSteps = 4, StrikeLasts = 4, StrikeDashLead = 2 };

// The pad that keeps the player out of the landing strike; -1 outside the leap.
static int LeapStrikePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    bool leaping = boss.state == EnemyStateAttack && boss.action == KavActionBackLeap;
    if (!leaping || boss.frame > LeapLandingFrame) return -1;
    if (boss.frame == LeapLandingFrame && boss.E_TIME >= StrikeLasts) return -1;
    float ahead = boss.facing == 0 ? 1.0f : -1.0f;
    float strikeX = boss.E_X + ahead * StrikeAhead;
    float reach = StrikeHalfWidth + PlayerHitHalfWidth + StrikeRoom;
    // The strike reaches from the boss to the box's far side.
    float inFront = (Player.x - boss.E_X) * ahead;
    bool within = inFront > -PlayerHitHalfWidth && fabsf(Player.x - strikeX) < reach;
    if (!within) return -1;
    bool free = Player.state <= PlayerStateAir;
    int frameSteps = Difficulty == 1 ? HardLeapFrameSteps : LeapFrameSteps;
    int steps = boss.frame == LeapLandingFrame ? 0 : (LeapLandingFrame - 1 - boss.frame) * frameSteps + frameSteps - boss.E_TIME;
    int away = ahead > 0 ? PadRight : PadLeft;
    if (steps <= StrikeDashLead && !Protected()) {
        if (int dash = DashPad(player, away)) return dash;
    }
    return free ? away : 0;
}

int KavDodgePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    bool free = Player.state <= PlayerStateAir;
    if (int strike = LeapStrikePad(player, boss); strike >= 0) return strike;
    if (float pillar = PillarSourceNear(); pillar >= 0) return free ? AwayFrom(pillar) : 0;
    if (BelowTheFloor(boss)) {
        if (fabsf(boss.E_X - Player.x) < RiseClear) return free ? AwayFrom(boss.E_X) : 0;
        return 0;
    }
    float column = ChainColumnX(boss);
    if (column >= 0 && fabsf(column - Player.x) < ColumnClear + ColumnBlowBand) {
        if (fabsf(column - Player.x) >= ColumnClear) return free ? 0 : -1;
        if (!free) return -1;
        int away = AwayFrom(column);
        if (int dash = DashPad(player, away)) return dash;
        return away;
    }
    if (Player.state == PlayerStateDash) return -1;
    int count = 0;
    float offset = SpiritsAround(SpiritFleeRoom, &count);
    if (count == 0) return -1;
    // Out of the swarm, dashing while a dash is in hand; caught in a blow, the player presses
    // nothing more, so that the blow ends (a dash held there turns into a stand that the spirits
    // strike through); it dashes only with a second dash left for the bullets.
    if (!free) return 0;
    int away = AwayFrom(Player.x + offset / (float)count);
    if (PlayerMeter >= TwoDashesMeter) {
        if (int dash = DashPad(player, away)) return dash;
    }
    return away;
}

int KavStreamPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    const ShotRecord* companion = Companion();
    bool streaming = companion && companion->param == KavCompanionStreaming;
    if (!streaming || boss.state != EnemyStateAttack || boss.action != KavActionCurse) return -1;
    bool free = Player.state <= PlayerStateAir;
    float ahead = boss.facing == 0 ? 1.0f : -1.0f;
    float before = (Player.x - boss.E_X) * ahead;
    if (companion->age >= StreamLeaveFrom) {
        if (fabsf(boss.E_X - Player.x) < RideRing()) return free ? AwayFrom(boss.E_X) : 0;
        return free ? 0 : -1;
    }
    if (before > 0) {
        // With no dash in hand the player cannot cross: it leaves the stream's reach instead.
        bool canCross = PlayerMeter >= DashMeter && companion->age >= StreamCrossFrom;
        if (!canCross) {
            if (companion->age < StreamCrossFrom && PlayerMeter >= DashMeter) return free ? 0 : -1;
            return free ? AwayFrom(boss.E_X) : 0;
        }
        int behind = ahead > 0 ? PadLeft : PadRight;
        if (before > StreamDashReach) return free ? behind : 0;
        if (int dash = DashPad(player, behind)) return dash;
        return free ? 0 : -1;
    }
    return FightPad(player, boss, false);
}

bool KavHoldsDash(const EnemyRecord& boss)
{
    if (KavInLastRow(boss)) return false;
    if (boss.phaseGroup != KavCurseGroup || PlayerMeter >= TwoDashesMeter) return false;
    const ShotRecord* companion = Companion();
    return !companion || companion->param != KavCompanionStreaming;
}

int KavPlacePad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (KavInLastRow(boss)) return KavLastRowPad(player, boss);
    bool free = Player.state <= PlayerStateAir;
    float dx = boss.E_X - Player.x;
    bool choosing = boss.phaseGroup == KavCurseGroup && boss.state != EnemyStateAttack &&
                    (boss.subPattern == 0 || boss.subPattern == KavAfterEntry);
    if (choosing) {
        if (!free) return 0;
        if (fabsf(dx) < NearChoiceFrom) return AwayFrom(boss.E_X);
        float until = Difficulty == 1 ? HardNearChoiceUntil : NearChoiceUntil;
        return fabsf(dx) > until ? (dx < 0 ? PadLeft : PadRight) : 0;
    }
    if (int stream = KavStreamPad(player, boss); stream >= 0) return stream;
    if (!SpiritsAway()) {
        // The spirits keep about the boss: the player strikes it with the spell only, from outside
        // their ring, and lets a blow end rather than go on with it.
        bool facing = (dx < 0) == (Player.facing == 1);
        if (facing && fabsf(dx) < SpellReach && PlayerSpellAllowed(Player)) return Tap(player, Button(Binding5));
        if (!free) return 0;
        if (fabsf(dx) < RideRing()) return AwayFrom(boss.E_X);
        int toward = dx < 0 ? PadLeft : PadRight;
        bool spellReady = PlayerSpellAllowed(Player) && fabsf(dx) > SpellReach - SpellRoom;
        return facing && !spellReady ? 0 : toward;
    }
    int count = 0;
    SpiritsAround(SpiritBlowRoom, &count);
    if (count > 0 && free) return 0;
    return -1;
}
