// The stage-2 boss's homing orbs turn too slowly to catch a dash but come round again and again
// for sixteen seconds, and one that touches a player still on its feet hits again every few
// ticks; each rides a small body that a single blow ends, and the orb with it. So the fighter
// waits for the orbs that come near and strikes each as it arrives, or where it clings. Through
// the saucer spell the saucers' shots fly straight along the line they were aimed on: on the
// floor the fighter steps out of the lines they come down on before anything else. On hard its
// dive lands with a narrow stomp ahead of it: the fighter walks off, then goes under it to its
// back; a dash among its streams runs on rather than end in a blow, and the huge form's leaping
// body is dashed through as it arrives.
#include "tests/e2e/boss_fighter.h"
#include <cmath>
#include "core/core.h"
#include "core/run_state.h"
#include "enemies/enemies.h"
#include "enemies/types/ufo.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "stage/stage.h"

// The half size of an orb's body, which a blow must touch (the player's hit box is shot_course.h's).
constexpr float OrbBodyHalf = 16;
// The orb shots' action.
enum { GolOrbAction = 7 };
// While an orb flies this near toward it, or circles this near whichever way it flies, the player
// stays free to strike it, starting no blow at the boss.
constexpr float OrbWatch = 200, OrbCircling = 96;
// The saucer spell, the tick of its bursts and how long they last, and the tick from which the
// player keeps to the floor for them (a climb to the boss's height and the fall take this long).
enum { GolSaucerSpell = 12, BurstTick = 1020, BurstTicks = 8, BurstWatchFrom = BurstTick - 90 };
// The hunting saucer's hover phase, and the tick of its hover by which its volleys have flown by;
// how near the arena's sides the player turns back.
enum { UfoHover = 1, HunterVolleyOver = 110 };
constexpr float SideRoom = 96;
// Saucers this near (x, y) are struck before the boss.
constexpr float SaucerReachX = 240, SaucerReachY = 200;
// Saucer shots this far along their line, passing nearer the player's centre than this, are
// about to hit it.
constexpr float SaucerShotWatch = 320, SaucerShotMiss = 40;
// A saucer shot on its way (not charging), and the frames ahead within which one on course for
// the player is dashed out of rather than walked out of.
enum { SaucerShotFlying = 1, SaucerDashLead = 8 };
// Saucer shots heading down at least this steeply (the sine of their heading) are followed to the
// player's height; the room the player keeps from where one comes down.
constexpr float SaucerShotSteepness = 0.2f, SaucerLineRoom = 72;
// The boss's dive, its last frame in the air and how near (x) it lands on the player.
enum { GolDive = 2, DiveLastFrame = 3 };
constexpr float DiveReach = 240;
// How far behind the falling boss the player stands, and how near that is near enough.
constexpr float DiveBackRoom = 64, DiveSpot = 8;
// The last spell, its leap, the tick the leap sets off with its body box, how far ahead of the
// boss (and behind it) the box reaches and how fast it flies on (x, a frame); the frames before its arrival that
// the player keeps free of blows and dashes, and after it that it still dashes.
enum { GolLastSpell = 13, GolLeap = 1, SlamStart = 42, SlamFree = 14, DashLeadFrames = 2, SlamLate = 2 };
constexpr float SlamReach = 142, SlamSpeed = 22;
// Frames ahead a shot on course keeps a dash running.
enum { DashRunsOn = 16 };
// Frames between the press and the blow's start, beyond the move's own frames.
enum { PressDelay = 1 };

// The first blow of a move: the frames from the press until it strikes and how long it lasts,
// and its box (offset forward from the player's position, half sizes), read from the move's
// frame rows.
struct Blow {
    int lead, life;
    float offsetX, offsetY, halfWidth, halfHeight;
};

static Blow FirstBlow(int action)
{
    Blow blow = {PressDelay, 0, 0, 0, 0, 0};
    for (int f = 0; f < ActionFrameCount; f++) {
        const FrameRow& row = Player.PlayerFrameTable[action][f];
        if (!row.shotFlag) {
            blow.lead += row.duration;
            continue;
        }
        blow.lead += row.shotStep;
        blow.life = row.shotLife;
        blow.offsetX = row.shotOffsetX;
        blow.offsetY = row.shotOffsetY;
        blow.halfWidth = row.shotWidth / 2.0f;
        blow.halfHeight = row.shotHeight / 2.0f;
        break;
    }
    return blow;
}

static bool IsOrb(const ShotRecord& shot)
{
    return shot.active != 0 && shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossGol &&
           shot.kind == GolOrbAction;
}

static void OrbAt(const ShotRecord& orb, int ahead, float* x, float* y)
{
    *x = orb.x + orb.vx * QuarterStepsPerFrame * (float)ahead;
    *y = orb.y + orb.vy * QuarterStepsPerFrame * (float)ahead;
}

// The first frame within `frames` at which the orb, flying on as it flies now, touches the
// player; -1 when it does not.
static int FramesToTouch(const ShotRecord& orb, int frames)
{
    for (int ahead = 0; ahead <= frames; ahead++) {
        float x = 0, y = 0;
        OrbAt(orb, ahead, &x, &y);
        bool touchX = fabsf(x - Player.x) < PlayerHitHalfWidth + orb.width / 2.0f;
        if (touchX && fabsf(y - (Player.y - PlayerHitLift)) < PlayerHitHalfHeight + orb.height / 2.0f) return ahead;
    }
    return -1;
}

// The side (1 left, 0 right, as `facing`) on which a blow started now meets the orb where it
// flies on to, the side the player faces first when both do, or -1.
static int BlowMeetsOnItsWay(const ShotRecord& orb, const Blow& blow)
{
    for (int ahead = blow.lead; ahead <= blow.lead + blow.life; ahead++) {
        float x = 0, y = 0;
        OrbAt(orb, ahead, &x, &y);
        if (fabsf(y - (Player.y + blow.offsetY)) >= blow.halfHeight + OrbBodyHalf) continue;
        for (int turn = 0; turn <= 1; turn++) {
            int side = turn == 0 ? Player.facing : 1 - Player.facing;
            float boxX = Player.x + (side == 0 ? blow.offsetX : -blow.offsetX);
            if (fabsf(x - boxX) < blow.halfWidth + OrbBodyHalf) return side;
        }
    }
    return -1;
}

// The same for an orb still on its way in, which must be met before it reaches the player.
static int BlowMeets(const ShotRecord& orb, const Blow& blow)
{
    if (FramesToTouch(orb, blow.lead) >= 0) return -1;
    return BlowMeetsOnItsWay(orb, blow);
}

// Whether an orb within `reach` flies toward the player; one flying off does not hold it back,
// unless it is within `circling`, so near that it comes round onto the player before a blow at
// the boss is over.
static bool OrbComing(float reach, float circling)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!IsOrb(shot)) continue;
        float toX = Player.x - shot.x, toY = Player.y - PlayerHitLift - shot.y;
        float apart = hypotf(toX, toY);
        if (apart < circling || (apart < reach && toX * shot.vx + toY * shot.vy > 0)) return true;
    }
    return false;
}

// Whether an orb touches the player now.
static bool OrbClinging()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (IsOrb(ShotArray[i]) && FramesToTouch(ShotArray[i], 0) == 0) return true;
    return false;
}

// The nearest live enemy of `type`, or null.
static const EnemyRecord* NearestOfType(int type)
{
    const EnemyRecord* nearest = nullptr;
    for (const EnemyRecord& e : EnemyRecords) {
        if (e.typeId != type || e.state == EnemyStateFree || e.state == EnemyStateSpawned) continue;
        if (!nearest || fabsf(e.E_X - Player.x) < fabsf(nearest->E_X - Player.x)) nearest = &e;
    }
    return nearest;
}

// A saucer's shot, charging or flying, that points at the player's hit box, or null.
static const ShotRecord* SaucerShotAimed()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeUfo) continue;
        int angle = (shot.angle % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn;
        float dirX = CosTable[angle], dirY = NegSinTable[angle];
        float toX = Player.x - shot.x, toY = Player.y - PlayerHitLift - shot.y;
        float along = toX * dirX + toY * dirY;
        if (along > 0 && along < SaucerShotWatch && fabsf(toX * dirY - toY * dirX) < SaucerShotMiss) return &shot;
    }
    return nullptr;
}

// A hunting saucer in its hover, before its volleys are over, or null.
static const EnemyRecord* HoveringHunter()
{
    for (const EnemyRecord& e : EnemyRecords) {
        bool live = e.typeId == EnemyTypeUfo && e.state != EnemyStateFree && e.state != EnemyStateSpawned;
        if (live && e.subPattern == UfoHunter && e.param == UfoHover && e.E_TIME < HunterVolleyOver) return &e;
    }
    return nullptr;
}

// On hard a bomber in its run follows the player and drops a bomb straight down under itself
// every other tick; a bomb's hit holds the player long enough for the next one to land. The
// ticks of its run in which the bombs fall, the room kept from the column under it and from a
// bomb falling near, and how far above the player a falling bomb is watched.
enum { BomberRun = 1, BombsFrom = 40, BombsUntil = 240 };
constexpr float BombColumnRoom = 56, BombWatchAbove = 200;
// On hard through the saucer spell a blow is a B move while the meter holds this much: the
// hundred it leaves pays a dash.
enum { BMoveMeter = 200 };

// On hard a hunting saucer on its way fires a short stream of aimed orbs on some ticks of every
// 120, and in its hover a longer one; a player up in the air cannot leave their line, so it comes
// down from a while before a stream until the stream has flown by.
enum { HunterCycle = 120, StreamFrom = 40, StreamUntil = 95, HoverStreamFrom = 10 };

bool GolHunterStreamDue()
{
    for (const EnemyRecord& e : EnemyRecords) {
        bool live = e.typeId == EnemyTypeUfo && e.state != EnemyStateFree && e.state != EnemyStateSpawned;
        if (!live || e.subPattern != UfoHunter) continue;
        if (e.param == UfoHover) {
            if (e.E_TIME >= HoverStreamFrom && e.E_TIME < HunterVolleyOver) return true;
            continue;
        }
        int tick = e.E_TIME % HunterCycle;
        if (tick >= StreamFrom && tick < StreamUntil) return true;
    }
    return false;
}

// The way away from `x`, turned back short of the arena's sides.
static int AwayFrom(float x)
{
    int away = x < Player.x ? PadRight : PadLeft;
    if (away == PadRight && Player.x > (float)MapWidth - SideRoom) return PadLeft;
    if (away == PadLeft && Player.x < SideRoom) return PadRight;
    return away;
}

int GolBombStepPad()
{
    for (const EnemyRecord& e : EnemyRecords) {
        bool live = e.typeId == EnemyTypeUfo && e.state != EnemyStateFree && e.state != EnemyStateSpawned;
        bool bomber = e.subPattern == UfoTurningBomber || e.subPattern == UfoBomber;
        bool dropping = e.param == BomberRun && e.E_TIME >= BombsFrom && e.E_TIME < BombsUntil;
        if (live && bomber && dropping && fabsf(e.E_X - Player.x) < BombColumnRoom) return AwayFrom(e.E_X);
    }
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeUfo) continue;
        if (shot.kind != UfoBomb || shot.y < Player.y - BombWatchAbove) continue;
        if (fabsf(shot.x - Player.x) < BombColumnRoom) return AwayFrom(shot.x);
    }
    return 0;
}

int GolBMovePad(int pad)
{
    if (!(pad & Button(Binding0)) || PlayerMeter < BMoveMeter) return pad;
    return (pad & ~Button(Binding0)) | Button(Binding1);
}

// Whether the boss is casting its saucer spell.
static bool SaucerSpell(const EnemyRecord& boss)
{
    return boss.state == EnemyStateAttack && boss.attackNumber == GolSaucerSpell;
}

// Where a saucer shot, flying on as it points now, comes down to the height of the player's hit
// box: its x there; false for one that does not come down to it (a lance still waiting has no
// aim yet).
static bool SaucerShotComesDownAt(const ShotRecord& shot, float* x)
{
    if (shot.kind == UfoLance && shot.active != SaucerShotFlying) return false;
    int angle = (shot.angle % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn;
    float dirX = CosTable[angle], dirY = NegSinTable[angle];
    float drop = Player.y - PlayerHitLift - shot.y;
    if (dirY < SaucerShotSteepness || drop < 0) return false;
    *x = shot.x + dirX * drop / dirY;
    return true;
}

// The way along the floor out of the lines the saucers' shots come down on: away from each within
// reach, the nearer ones counting for more, toward the arena's middle when they balance, turned
// back short of its sides; 0 when none comes down near the player.
int GolSaucerStepPad()
{
    float push = 0;
    bool near = false;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeUfo) continue;
        float x = 0;
        if (!SaucerShotComesDownAt(shot, &x) || fabsf(Player.x - x) >= SaucerLineRoom) continue;
        near = true;
        push += (Player.x >= x ? 1.0f : -1.0f) * (SaucerLineRoom - fabsf(Player.x - x));
    }
    if (!near) return 0;
    if (push == 0) push = (float)MapHalfWidth - Player.x;
    return AwayFrom(push > 0 ? Player.x - 1 : Player.x + 1);
}

// A saucer shot coming down on the player on the floor is stepped out of before anything else:
// standing its ground to strike an orb or dashing where it stands would leave it in the line of
// the stream that follows. The step is a dash once a shot is about to arrive, a walk before that.
// -1 when none comes or the player is off the floor.
static int SaucerLinePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!SaucerSpell(boss) || Player.jumpf || Protected()) return -1;
    int away = GolSaucerStepPad();
    if (!away) return -1;
    // An orb on the player would strike it every few ticks all along a walk: a dash leaves both.
    if (OrbClinging()) {
        if (int dash = DashPad(player, away)) return dash;
    }
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != SaucerShotFlying || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeUfo) continue;
        if (!ShotOnCourse(shot, SaucerDashLead, 0)) continue;
        if (int dash = DashPad(player, away)) return dash;
        break;
    }
    return away;
}

int GolOrbStrikeSide(const ShotRecord& orb)
{
    return BlowMeets(orb, FirstBlow(AttackKindA1));
}

// An orb on the player flies on through it at its full speed before turning back: by the time
// the blow comes out it has gone a blow's length past the side it touched on, so the blow goes
// where it will be then. Where it will be out of reach, toward the side it is on now.
int GolClingStrikeSide(const ShotRecord& orb)
{
    int side = BlowMeetsOnItsWay(orb, FirstBlow(AttackKindA1));
    if (side >= 0) return side;
    return orb.x < Player.x ? 1 : 0;
}

// Whether the boss is diving onto the player: its landing comes sooner than its frame says, and
// the stomp at once after it, so the player keeps free to dash through it.
static bool DivingOnPlayer(const EnemyRecord& boss)
{
    bool dive = boss.state == EnemyStateAttack && boss.attackNumber == GolDive && boss.frame <= DiveLastFrame;
    return dive && fabsf(boss.E_X - Player.x) < DiveReach;
}

// The dive homes on the player's x but lags behind it, and lands with a narrow stomp just ahead
// of itself: a player standing to dash through it is stomped when the meter runs short. So the
// player walks off while the boss still turns to it, and once it falls on without turning, goes
// under it to its back, where the stomp does not reach.
int GolDiveStepPad(const EnemyRecord& boss)
{
    if (boss.frame < DiveLastFrame) return AwayFrom(boss.E_X);
    float back = boss.E_X + (boss.facing == 0 ? -DiveBackRoom : DiveBackRoom);
    if (fabsf(back - Player.x) <= DiveSpot) return 0;
    return back < Player.x ? PadLeft : PadRight;
}

// Whether a live shot will reach the player within `frames`.
static bool ShotComing(int frames)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        if (ShotOnCourse(shot, frames, 0)) return true;
    }
    return false;
}

// The huge form's leap throws its whole body forward, a box as wide as itself that stays on it
// through the leap: a player before it, or beside it within the box, dashes through it as it
// arrives, free of blows a while
// before that so the dash can come out. -1 when no leap comes at the player.
int GolSlamDashFrame(const EnemyRecord& boss)
{
    bool leap = boss.state == EnemyStateAttack && boss.attackNumber == GolLastSpell && boss.param == GolLeap;
    if (!leap) return -1;
    float ahead = (Player.x - boss.E_X) * (boss.facing == 0 ? 1.0f : -1.0f);
    if (ahead < -SlamReach) return -1;
    float gap = ahead - SlamReach;
    return SlamStart + (gap > 0 ? (int)(gap / SlamSpeed) : 0);
}

static int SlamDashPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    int arrives = GolSlamDashFrame(boss);
    if (arrives < 0 || boss.E_TIME > arrives + SlamLate || boss.E_TIME < arrives - SlamFree) return -1;
    if (Protected()) return 0;
    if (boss.E_TIME >= arrives - DashLeadFrames) {
        if (int dash = DashPad(player, boss.E_X < Player.x ? PadLeft : PadRight)) return dash;
    }
    return 0;
}

// On hard a dash that grazes the boss's burst marks the boss. Its middle burst sweeps ahead of the
// boss, the way it faces, a step a frame for a few frames, at the boss's height: from the floor a
// dash grazes it only while it passes nearly overhead, so the dash is timed to the frame it passes
// over the player, wherever in its sweep the player stands. The dash in place grazes from a while
// after its press (its first frames are sheltered, and nothing is grazed then) until it ends.
// A player outside the sweep walks into it, to a spot this far in front of the boss. A marked boss
// is chased with a dash while the meter holds this much, when it is further off than this.
constexpr float BurstSweepStep = 48, BurstOverhead = 56, BurstSpot = 120;
enum { BurstFirstGraze = 1, BurstSweepSteps = 8, BurstGrazeFrom = 7, BurstGrazeUntil = 15, BurstPressSlack = 2, ChaseMeter = 100 };
constexpr float ChaseDashGap = 200;

int GolBurstPassTick(const EnemyRecord& boss)
{
    float ahead = (boss.E_X - Player.x) * (boss.facing == 1 ? 1.0f : -1.0f);
    int steps = (int)lroundf(ahead / BurstSweepStep);
    steps = steps < BurstFirstGraze ? BurstFirstGraze : steps > BurstSweepSteps ? BurstSweepSteps : steps;
    if (fabsf(ahead - BurstSweepStep * (float)steps) > BurstOverhead) return -1;
    return BurstTick + steps;
}

// A dash along the floor shelters the player until a while after its press, then carries it at
// full speed for a few frames and slows down until it ends: the frames, the speed (a frame) and
// how much of it each later frame keeps. A graze is counted on only this near the sweep's middle,
// and a frame inside either end of the dash's grazing frames.
enum { SideDashLaunch = 6, SideDashFullUntil = 10, SideDashGrazeFrom = 7, SideDashLength = 28 };
constexpr float SideDashSpeed = 18, SideDashKeeps = 0.9224f, SideDashGrazeRoom = 40;

static float SideDashDistance(int t)
{
    float distance = 0, speed = SideDashSpeed;
    for (int u = SideDashLaunch; u <= t; u++) {
        if (u > SideDashFullUntil) speed *= SideDashKeeps;
        distance += speed;
    }
    return distance;
}

// A graze counts this far beyond a shot's half width, and then shelters the player from every
// other shot a while: a dash that grazes a saucer's shot on its way grazes the burst no more.
constexpr float GrazeReach = 64;

// Whether a dash pressed now, going `way` (-1 left, 0 in place, 1 right), grazes a shot flying on
// as it flies now, in its frames from `from` until before `until`.
bool GolDashGrazesShotBefore(int way, int from, int until)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        float reach = (float)shot.width / 2 + GrazeReach;
        for (int t = from; t < until; t++) {
            float x = Player.x + (float)way * SideDashDistance(t);
            float shotX = shot.x + shot.vx * QuarterStepsPerFrame * (float)t;
            float shotY = shot.y + shot.vy * QuarterStepsPerFrame * (float)t;
            if (hypotf(shotX - x, shotY - Player.y) < reach) return true;
        }
    }
    return false;
}

int GolBurstSideDashGraze(const EnemyRecord& boss, int way)
{
    int now = boss.E_TIME - BurstTick;
    float sweepWay = boss.facing == 1 ? -1.0f : 1.0f;
    for (int step = BurstFirstGraze; step <= BurstSweepSteps; step++) {
        int t = step - now;
        if (t < SideDashGrazeFrom + 1 || t > SideDashLength - 2 || Player.escape > t) continue;
        float x = Player.x + (float)way * SideDashDistance(t);
        if (fabsf(x - (boss.E_X + sweepWay * BurstSweepStep * (float)step)) >= SideDashGrazeRoom) continue;
        return GolDashGrazesShotBefore(way, SideDashGrazeFrom - 1, t) ? -1 : t;
    }
    return -1;
}

// Out of the sweep's reach, the player dashes along the floor when a dash pressed now runs under
// the sweep as it passes, toward it or away; else it walks into the sweep. 0 while it waits.
int GolBurstCatchPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Player.state != PlayerStateDash) {
        for (int way = -1; way <= 1; way += 2) {
            if (GolBurstSideDashGraze(boss, way) < 0) continue;
            if (int dash = DashPad(player, way < 0 ? PadLeft : PadRight)) return dash;
        }
    }
    float spot = boss.E_X + (boss.facing == 1 ? -BurstSpot : BurstSpot);
    return spot < Player.x ? PadLeft : PadRight;
}

// With its burst the boss jumps this far: from the arena's middle away from the player's side,
// from a side back to the middle when the player is beyond it, else across to the other side.
constexpr float BurstJump = 400;

float GolBurstLandingX(const EnemyRecord& boss)
{
    float centre = (float)MapHalfWidth;
    if (boss.E_X == centre) return Player.x < centre ? centre + BurstJump : centre - BurstJump;
    if (boss.E_X > centre) return Player.x >= boss.E_X ? centre : centre - BurstJump;
    return Player.x <= boss.E_X ? centre : centre + BurstJump;
}

// The dash that marks the boss is best one along the floor toward where the boss comes down,
// which the marked boss is chased to; 0 when none pressed now grazes the sweep.
int GolBurstTowardLandingPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Player.state == PlayerStateDash) return 0;
    int way = GolBurstLandingX(boss) < Player.x ? -1 : 1;
    if (GolBurstSideDashGraze(boss, way) < 0) return 0;
    return DashPad(player, way < 0 ? PadLeft : PadRight);
}

// Where in the sweep the player waits: when the boss comes down across the arena's middle from
// the sweep, at the sweep's far end, where a dash that way meets it; else just before the boss,
// where the dash meets it as the boss goes the other way. How near is near enough, and the ticks
// before the press in which the player stands still.
constexpr float BurstFarEnd = 336, BurstSpotRoom = 24;
enum { BurstSettle = 12 };

float GolBurstBestSpot(const EnemyRecord& boss)
{
    float sweepWay = boss.facing == 1 ? -1.0f : 1.0f;
    float centre = (float)MapHalfWidth;
    bool acrossTheMiddle = (boss.E_X - centre) * sweepWay < 0;
    return boss.E_X + sweepWay * (acrossTheMiddle ? BurstFarEnd : BurstSpot);
}

int GolBurstMarkPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Player.jumpf) return 0;
    if (int toward = GolBurstTowardLandingPad(player, boss)) return toward;
    int pass = GolBurstPassTick(boss);
    if (pass < 0) return GolBurstCatchPad(player, boss);
    // The press that has the dash grazing from a frame or two before the pass until after it.
    int press = pass - (BurstGrazeFrom + BurstGrazeUntil) / 2;
    if (Player.state == PlayerStateDash) return 0;
    if (boss.E_TIME < press - BurstSettle) {
        float spot = GolBurstBestSpot(boss);
        if (fabsf(spot - Player.x) > BurstSpotRoom) return spot < Player.x ? PadLeft : PadRight;
    }
    if (boss.E_TIME < press - BurstPressSlack) return 0;
    if (boss.E_TIME > press + BurstPressSlack) return 0;
    return DashPad(player, 0);
}

// A wave of saucers runs until its length (shortened the more the boss is hurt) from the tick it
// starts on, then the loop goes on from a fixed tick to the burst.
enum { WaveStartTick = 10, WaveCutTick = 899, WaveCount = 3 };
static const int WaveLength[WaveCount] = {600, 450, 540};

int GolTicksToBurst(const EnemyRecord& boss)
{
    if (boss.E_TIME > WaveCutTick) return BurstTick - boss.E_TIME;
    float pace = boss.E_LIFE > 0.6f * boss.lifeMax ? 1.0f : boss.E_LIFE > 0.3f * boss.lifeMax ? 0.75f : 0.5f;
    int wave = boss.subPattern >= 0 && boss.subPattern < WaveCount ? boss.subPattern : 0;
    int cut = WaveStartTick + (int)(pace * (float)WaveLength[wave]);
    int toCut = cut > boss.E_TIME ? cut - boss.E_TIME : 0;
    return toCut + BurstTick - WaveCutTick;
}

// The walk to the burst starts this long before it, or as long before as a walk from afar needs.
constexpr float WalkSpeed = 4.8f;
enum { BurstApproachTicks = BurstTick - BurstWatchFrom, BurstApproachSlack = 20 };

bool GolBurstDue(const EnemyRecord& boss)
{
    int ticks = GolTicksToBurst(boss);
    if (ticks <= BurstApproachTicks) return true;
    float spot = boss.E_X + (boss.facing == 1 ? -BurstSpot : BurstSpot);
    return (float)(ticks - BurstApproachSlack) * WalkSpeed < fabsf(spot - Player.x);
}

// On hard the mark is worth more than anything the saucers do in the last ticks before the burst:
// the walk into the sweep and the timed dash go first, unless a shot is about to strike, which
// the common fight meets. -1 outside those ticks.
enum { BurstThreatFrames = 8 };

static int BurstFirstPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Difficulty != 1 || !SaucerSpell(boss) || !GolBurstDue(boss)) return -1;
    int pad = GolBurstMarkPad(player, boss);
    if (pad & Button(Binding3)) return pad;
    if (!Protected() && ShotComing(BurstThreatFrames)) return -1;
    return pad;
}

int GolStrikePad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (int mark = BurstFirstPad(player, boss); mark >= 0) return mark;
    if (int out = SaucerLinePad(player, boss); out >= 0) return out;
    // On hard the shots come on in streams: a blow pressed in a dash would end it in their way,
    // so the dash runs on while one is still to come.
    if (Difficulty == 1 && Player.state == PlayerStateDash && ShotComing(DashRunsOn)) return 0;
    if (Difficulty == 1) if (int slam = SlamDashPad(player, boss); slam >= 0) return slam;
    bool standing = Player.state <= PlayerStateCrouch && !Player.jumpf;
    if (!standing || DivingOnPlayer(boss)) return -1;
    // One already on the player hits again every few ticks and homes back whatever the player
    // does: it goes before those still on their way, struck where it will be when the blow comes
    // out, the blow's box reaching over the player.
    int side = -1;
    for (int clinging = 1; clinging >= 0 && side < 0; clinging--) {
        for (int i = EnemyShotFirst; i < ShotCapacity && side < 0; i++) {
            const ShotRecord& shot = ShotArray[i];
            if (!IsOrb(shot) || (FramesToTouch(shot, 0) == 0) != (clinging == 1)) continue;
            side = clinging ? GolClingStrikeSide(shot) : GolOrbStrikeSide(shot);
        }
    }
    if (side < 0) return -1;
    // Turned the wrong way it turns first, and strikes on a fresh press.
    if (Player.facing != side) return side == 1 ? PadLeft : PadRight;
    if (player->lastPad & Button(Binding0)) return 0;
    return Button(Binding0);
}

// Whether the boss is marked: it takes double from every blow while the mark lasts.
static bool BossMarked(const EnemyRecord& boss)
{
    return Player.markTime > 0 && Player.markedEnemy == boss.index;
}

bool GolHoldsSpell(const EnemyRecord& boss, const EnemyRecord& foe)
{
    if (Difficulty != 1 || !SaucerSpell(boss)) return false;
    return &foe != &boss || !BossMarked(boss);
}

// The common strike at a foe, with the spell kept back where it is worth more elsewhere.
static int StrikeFoePad(ScriptedPlayer* player, const EnemyRecord& boss, const EnemyRecord& foe, bool mustBeat)
{
    player->holdSpell = GolHoldsSpell(boss, foe);
    int pad = FightPad(player, foe, mustBeat);
    player->holdSpell = false;
    return pad;
}

// Through the saucer spell the saucers go first, orbs about the player or not. On hard the boss
// sends a pair of orbs with every burst below half life, each homing on the player for sixteen
// seconds: a player that held its blows for them would strike nothing for most of the row while
// the saucers gather and shoot on, so it fights on and strikes each orb as it arrives.
bool GolOrbsHoldBlows(const EnemyRecord& boss)
{
    bool hard = Difficulty == 1;
    if (hard && SaucerSpell(boss)) return false;
    return OrbComing(OrbWatch, hard ? OrbCircling : 0);
}

int GolFightPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    // On normal the player stands under the dive free to dash through it and strikes on among
    // circling orbs; on hard the dive comes again at once and the rings and orbs leave the meter
    // short, so it keeps out of the stomp and holds its blows while an orb circles close.
    bool hard = Difficulty == 1;
    if (DivingOnPlayer(boss)) return hard ? GolDiveStepPad(boss) : 0;
    if (hard && SaucerSpell(boss)) {
        if (int away = GolBombStepPad()) return away;
    }
    if (GolOrbsHoldBlows(boss)) return 0;
    // Through the saucer spell the saucers stay until struck down and more come with every wave,
    // while the boss's armour halves every blow: the saucers near the player go first.
    if (SaucerSpell(boss)) {
        // Its bursts sweep wide around the boss's height for a few ticks but do not reach the
        // floor: the player is down there, striking nothing, when they come (on hard, where a
        // dash grazes the middle one).
        if (boss.E_TIME >= BurstWatchFrom && boss.E_TIME <= BurstTick + BurstTicks)
            return hard ? GolBurstMarkPad(player, boss) : 0;
        // On hard the boss, once marked, takes double from every blow for a while but jumps far off
        // with the burst: the player dashes along the floor after it while the meter keeps a B move
        // after the dash, and strikes it before anything else.
        if (hard && BossMarked(boss)) {
            float gap = boss.E_X - Player.x;
            if (!Player.jumpf && fabsf(gap) > ChaseDashGap && PlayerMeter >= ChaseMeter) {
                if (int dash = DashPad(player, gap < 0 ? PadLeft : PadRight)) return dash;
            }
            return GolBMovePad(StrikeFoePad(player, boss, boss, true));
        }
        // Their orbs fly straight at where the player was when they were charged: a player held
        // in the air by its blows, with no dash left, lets itself fall out of their line.
        if (SaucerShotAimed() && Player.jumpf && !DashAffordable(Player)) return 0;
        // On the floor it steps out of their lines rather than climb into them.
        if (int away = Player.jumpf ? 0 : GolSaucerStepPad()) return away;
        // A hunting saucer come to hover over the player fires volleys aimed where it stands:
        // on the floor the player walks out from under it rather than climb into them.
        const EnemyRecord* hunter = HoveringHunter();
        if (hunter && !Player.jumpf) return AwayFrom(hunter->E_X);
        // The spell of the odd slots is cast in the air too, where the boss is struck.
        if (!(Player.slot & 1)) return Tap(player, Button(Binding4));
        // On normal the saucers are struck from a hop: a climb to them spends the dash and leaves
        // the player hanging in the air, in the line of the next saucer's shots. On hard they come
        // in greater numbers and shoot on for as long as they live, so they are climbed to as the
        // boss is; and the blows are B moves while the meter allows, as one ends a saucer and each
        // takes five times an A's share off the boss through its armour.
        const EnemyRecord* saucer = NearestOfType(EnemyTypeUfo);
        bool near = saucer && fabsf(saucer->E_X - Player.x) < SaucerReachX && fabsf(saucer->E_Y - Player.y) < SaucerReachY;
        // On hard a hunter's stream would find the player hanging in the air: it comes down.
        if (hard && Player.jumpf && GolHunterStreamDue()) return 0;
        int pad = near ? StrikeFoePad(player, boss, *saucer, hard) : StrikeFoePad(player, boss, boss, true);
        return hard ? GolBMovePad(pad) : pad;
    }
    return -1;
}
