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
enum { ZorQuake = 9, ZorCharge = 11, ZorAuraShot = 9, ZorBodyBlowShot = 11 };
// The charge's frame that runs.
enum { ChargeRunFrame = 1 };
// The aura hits while active 1; it rests (active 4) this many ticks after the fan; the player
// leaves it this many ticks before it burns again.
enum { AuraBurning = 1, AuraResting = 4, AuraRestTicks = 300, AuraLeaveEarly = 40 };
// The aura's and the body blow's box (192 wide), and what every round hit adds to its radius.
constexpr float RidingShotWidth = 192, PlayerHalfWidth = 14;
constexpr float RidingReach = RidingShotWidth / 2 + PlayerHalfWidth;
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

// An aura that burns now or will soon: a resting one counts near the end of its rest.
static bool AuraThreatens(const ShotRecord& shot)
{
    if (!ZorShot(shot) || shot.kind != ZorAuraShot) return false;
    if (shot.active == AuraBurning) return true;
    return shot.active == AuraResting && shot.age >= AuraRestTicks - AuraLeaveEarly;
}

static bool AuraAround()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++)
        if (AuraThreatens(ShotArray[i])) return true;
    return false;
}

// A shot other than those riding the boss on course for the player.
static bool OtherShotComes()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.harmless) continue;
        if (shot.kind == ZorAuraShot || shot.kind == ZorBodyBlowShot) continue;
        if (ShotOnCourse(shot, ShotLookAhead, ShotMargin)) return true;
    }
    return false;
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
    bool facing = (dx > 0) == (Player.facing == 1);
    if (!facing) return Toward(-dx);
    if (PlayerSpellAllowed(Player)) return Tap(player, Button(Binding5));
    return Button(Binding0);
}

int BossZorPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    bool charging = boss.action == ZorCharge && boss.frame == ChargeRunFrame;
    bool aura = AuraAround() || boss.action == ZorQuake;
    if (!charging && !aura) return -1;
    if (int through = DashThroughPad(player, boss); through >= 0) return through;
    if (!Protected() && OtherShotComes()) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    return KeepOutPad(player, boss);
}
