// The stage-5 boss from its second row on: every quake leaves an aura on it that burns whatever
// comes near, save while it throws its fan (and a while after) and while it charges. The player
// keeps out of the aura and wears the boss down from beyond it with the skill's volleys, dashes
// through the charge, and goes in to strike only while the aura rests.
#include <cmath>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"

// The boss's actions that matter here (the quake that lays an aura, the charge) and the shots
// they leave on it (the aura, the charge's body blow).
enum { ZorQuake = 9, ZorCharge = 11, ZorAuraShot = 9, ZorBodyBlowShot = 11, ZorStarShot = 12 };
// The star's core (active 2, harmless) carries five points that spread to this far from it and
// hit this far around them; their rays turn within that circle. The player keeps beyond it, by
// this room, choosing its spot on the floor in steps of this inside the arena's walls.
enum { StarCore = 2 };
// The last row's spirals wind out from above the boss in wide circles: while one flies this near
// the boss the player stays down, out of the air beside it where they pass.
enum { ZorSpiralShot = 13 };
constexpr float SpiralWatch = 160;
constexpr float StarSpread = 376, StarPointReach = 62, StarRoom = 40, SpotStep = 16, ArenaInside = 40;
// The points start on a ring this wide, spread from this tick of the star on by this much a tick;
// the player counts this many ticks ahead.
constexpr float StarFirstRing = 16, StarSpreadFrom = 9, StarSpreadPerTick = 2.4f, StarLead = 30;
constexpr float NoStar = 1e9f;
// The charge's frame that runs.
enum { ChargeRunFrame = 1 };
// The aura hits while active 1; it rests (active 4) this many ticks after the fan; the player
// leaves it this many ticks before it burns again.
enum { AuraBurning = 1, AuraResting = 4, AuraRestTicks = 300, AuraLeaveEarly = 40 };
// The aura's and the body blow's box (192 wide), and what every round hit adds to its radius.
constexpr float RidingShotWidth = 192, PlayerHalfWidth = 14;
constexpr float RidingReach = RidingShotWidth / 2 + PlayerHalfWidth;
// The player's hit box is centred this far above its feet.
constexpr float HitLift = 6;
// Room kept beyond the aura's edge, and the frames of the boss's own motion looked ahead.
constexpr float AuraRoom = 40, AuraLookAhead = 12;
constexpr float QuarterSteps = 4;
// Nearer a wall than this the player cannot back off further: it dashes through instead.
constexpr float WallRoom = 64;
// A boss that comes is dashed through when its edge is this many frames away; the speeds (px a
// frame) of the player's walk and side dash.
constexpr float DashThroughFrames = 4, WalkSpeed = 4.8f, SideDashSpeed = 18;
// Nearer than this beyond its reach a boss that comes finds the player ready to dash; the meter
// a dash takes.
constexpr float ReadyReach = 240;
enum { DashMeterLevel = 100 };
// How far ahead other shots are followed, and what widens them.
enum { ShotLookAhead = 8 };
constexpr float ShotMargin = 10;

static bool ZorShot(const ShotRecord& shot)
{
    return shot.active != 0 && shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossZor;
}

// An aura that burns now or will soon: a resting one counts near the end of its rest. One riding
// too high above the boss (the last row's) never reaches a player on the boss's own level.
static bool AuraThreatens(const ShotRecord& shot, const EnemyRecord& boss)
{
    if (!ZorShot(shot) || shot.kind != ZorAuraShot) return false;
    if (fabsf(boss.E_Y - shot.y - HitLift) >= shot.width / 2.0f + PlayerHalfWidth) return false;
    if (shot.active == AuraBurning) return true;
    return shot.active == AuraResting && shot.age >= AuraRestTicks - AuraLeaveEarly;
}

static bool AuraAround(const EnemyRecord& boss)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (AuraThreatens(ShotArray[i], boss)) return true;
    return false;
}

// A shot other than those riding the boss on course for the player, or null.
static const ShotRecord* OtherShotComing()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.harmless) continue;
        if (shot.kind == ZorAuraShot || shot.kind == ZorBodyBlowShot) continue;
        if (ShotOnCourse(shot, ShotLookAhead, ShotMargin)) return &shot;
    }
    return nullptr;
}

static bool OtherShotComes()
{
    return OtherShotComing() != nullptr;
}

static int Toward(float dx)
{
    return dx < 0 ? PadLeft : PadRight;
}

// How fast (px a frame) the boss comes at a player on the side `dx` of it; 0 when it does not.
static float Closing(const EnemyRecord& boss, float dx)
{
    float closing = boss.E_DX * QuarterSteps * (dx < 0 ? -1.0f : 1.0f);
    return closing > 0 ? closing : 0;
}

// Whether a wall behind the player, on the side `dx` of the boss, stops its retreat.
static bool Cornered(float dx)
{
    return dx < 0 ? Player.x < WallRoom : Player.x > (float)MapWidth - WallRoom;
}

// From afar, turned to the boss: a spell when the gauge holds one, else the skill's volleys
// with A held.
static int FirePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    float dx = Player.x - boss.E_X;
    bool facing = (dx > 0) == (Player.facing == 1);
    if (!facing) return Toward(-dx);
    if (PlayerSpellAllowed(Player)) return Tap(player, Button(Binding5));
    return Button(Binding0);
}

// A boss coming faster than the player walks (a hop, a glide, the charge), or one that has it
// against a wall, is dashed through, toward it, as its aura or its body reaches the player.
// -1 while it is still far enough or the player can back off.
static int DashThroughPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Protected()) return -1;
    float dx = Player.x - boss.E_X;
    float closing = Closing(boss, dx);
    if (closing <= WalkSpeed && !Cornered(dx)) return -1;
    float gap = fabsf(dx) - RidingReach;
    if (gap > (closing + SideDashSpeed) * DashThroughFrames) return -1;
    int dash = DashPad(player, Toward(-dx));
    return dash ? dash : -1;
}

// Out of the aura's reach, backing off as the boss comes; from beyond it, turned to the boss,
// the skill's volleys with A held.
static int KeepOutPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    float dx = Player.x - boss.E_X;
    float closing = Closing(boss, dx);
    // A boss in the air comes down again: its height is not counted on.
    float keep = RidingReach + AuraRoom + (closing > WalkSpeed ? 0 : closing * AuraLookAhead);
    bool comes = closing > WalkSpeed || Cornered(dx);
    if (comes && fabsf(dx) < keep + ReadyReach) {
        // The skill's stance does not give way to a dash: the player stands ready instead, and
        // backs off while it has no dash in hand.
        return PlayerMeter < DashMeterLevel ? Toward(dx) : 0;
    }
    if (fabsf(dx) < keep) return Toward(dx);
    return FirePad(player, boss);
}

// How far a star's points reach from its core at the shot's age, a little ahead: they spread from
// a small ring at a steady pace up to their widest, hitting around where they are.
static float StarReach(const ShotRecord& core)
{
    float age = (float)core.age + StarLead - StarSpreadFrom;
    float spread = StarFirstRing + StarSpreadPerTick * (age > 0 ? age : 0);
    return fminf(spread, StarSpread) + StarPointReach + StarRoom;
}

// How far the spot (x, at the player's height) stands beyond the reach of the nearest star;
// negative within one, a large number with no star about.
static float StarClearance(float x)
{
    float clearance = NoStar;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!ZorShot(shot) || shot.kind != ZorStarShot || shot.active != StarCore) continue;
        float distance = hypotf(x - shot.x, Player.y - HitLift - shot.y);
        clearance = fminf(clearance, distance - StarReach(shot));
    }
    return clearance;
}

// The spot on the floor nearest the player beyond every star's reach, or, where none is, the one
// farthest out of them.
static float StarSafeSpot()
{
    float best = Player.x, bestClearance = -NoStar;
    bool bestSafe = false;
    for (float x = ArenaInside; x <= (float)MapWidth - ArenaInside; x += SpotStep) {
        float clearance = StarClearance(x);
        bool safe = clearance >= 0;
        bool nearer = fabsf(x - Player.x) < fabsf(best - Player.x);
        bool better = safe ? !bestSafe || nearer : !bestSafe && clearance > bestClearance;
        if (better) best = x, bestClearance = clearance, bestSafe = safe;
    }
    return best;
}

// While a star turns near the player or the boss the player stands beyond its reach, firing at
// the boss. -1 while both are clear of every star: the common fight goes on.
static int StarPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (StarClearance(Player.x) >= 0 && StarClearance(boss.E_X) >= 0) return -1;
    // The volleys' stance spends the meter as fast as it fills, and the rain's sparks come in a
    // stream at where the player stands: with shots on their way and no dash in hand it holds its
    // fire and walks on the way they fly, out from under them, unless that walks into a star.
    if (!Protected()) {
        if (const ShotRecord* shot = OtherShotComing()) {
            if (int dash = DashPad(player, 0)) return dash;
            float away = shot->x < Player.x ? SpotStep : -SpotStep;
            bool room = Player.x + away > ArenaInside && Player.x + away < (float)MapWidth - ArenaInside;
            return room && StarClearance(Player.x + away) >= 0 ? Toward(away) : 0;
        }
    }
    float toSpot = StarSafeSpot() - Player.x;
    if (fabsf(toSpot) > SpotStep) return Toward(toSpot);
    return FirePad(player, boss);
}

static bool SpiralNear(const EnemyRecord& boss)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.kind != ZorSpiralShot) continue;
        if (hypotf(shot.x - boss.E_X, shot.y - boss.E_Y) < SpiralWatch) return true;
    }
    return false;
}

// While spirals pass near the boss the player keeps to the floor, dashing through those on
// course; -1 when none is near: the common fight strikes.
static int SpiralPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!SpiralNear(boss)) return -1;
    if (!Protected() && OtherShotComes()) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    return 0;
}

int BossZorPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (int spiral = SpiralPad(player, boss); spiral >= 0) return spiral;
    if (int star = StarPad(player, boss); star >= 0) return star;
    bool charging = boss.action == ZorCharge && boss.frame == ChargeRunFrame;
    bool aura = AuraAround(boss) || boss.action == ZorQuake;
    if (!charging && !aura) return -1;
    if (int through = DashThroughPad(player, boss); through >= 0) return through;
    if (!Protected() && OtherShotComes()) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    return KeepOutPad(player, boss);
}
