// The boss fighter against the stage-3 boss: how its charged orb's satellites move (they circle
// the orb on its rim, placed anew each frame with no speed of their own, while the orb widens: the
// ring sweeps round and out over the player, and the dash through shots must see it coming), and
// its slashes met with no dash in hand.
#include "tests/e2e/boss_fighter_bep.h"
#include <cmath>
#include "bosses/bep/bep_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/scripted_player.h"
#include "tests/e2e/shot_course.h"

// The satellites' turn a frame, and how much the orb widens a frame: fast at first, then by one
// every other frame.
enum { SatelliteTurn = 8, OrbFastGrowthUntil = 24 };
constexpr float OrbLateGrowth = 0.5f;

// The reach of its slashes, thrusts and rushes, with room; and the wall room that leaves the
// player nowhere to back off to.
constexpr float MeleeKeepOff = 200, WallRoom = 48;

static bool IsMelee(int action)
{
    switch (action) {
    case BepActionStepSlash:
    case BepActionHeavySlash:
    case BepActionThrust:
    case BepActionRisingSlash:
    case BepActionRush:
    case BepActionLunge:
    case BepActionFinishingCut: return true;
    default: return false;
    }
}

int BepKeepOffPad(const EnemyRecord& boss)
{
    if (PlayerMeter >= DashMeter) return -1;
    if (boss.state != EnemyStateAttack || !IsMelee(boss.action)) return -1;
    float dx = boss.E_X - Player.x;
    if (fabsf(dx) > MeleeKeepOff) return -1;
    bool left = dx > 0;
    if (left ? Player.x < WallRoom : Player.x > (float)MapWidth - WallRoom) return -1;
    // In a dash or caught in a blow of its own, the player starts no blow and lets it end: a
    // protection that ends before the slash does would only have it strike into it.
    if (Player.state > PlayerStateAir) return 0;
    return left ? PadLeft : PadRight;
}

// The last row's spell ends in a blast that rides on the boss (a 232-px box) and holds whoever it
// touches for a long while; it lasts until the finishing cut strikes. Its lunge and finishing cut
// strike in their frame 4 with boxes that reach far ahead (the lunge's 192 px wide about the
// boss) while the boss slides on, and a lunge that finds the player holds it for the cut, which
// takes all its life.
enum { BepStrikeFrame = 4, BepStrikeLead = 3 };
constexpr float BepStrikeReach = 180;
// Beyond the blast's half width and the player's, with room; nearer a wall than this the player
// cannot back off and dashes through instead.
constexpr float BlastKeepOff = 116 + 14 + 40, BlastWallRoom = 48;

// Ticks until the boss's attack reaches `target` frame; a large number when it does not come.
static int TicksToFrame(const EnemyRecord& boss, int target)
{
    if (boss.state != EnemyStateAttack || boss.action >= EnemyActionCount || boss.frame >= target) return 9999;
    const FrameRow* frames = FrameTable[EnemyTypeSlot(boss.typeId)][boss.action];
    int ticks = frames[boss.frame].duration - boss.E_TIME;
    for (int frame = boss.frame + 1; frame < target; frame++) ticks += frames[frame].duration;
    return ticks;
}

int BepStrikeDodgePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (boss.action != BepActionLunge && boss.action != BepActionFinishingCut) return -1;
    if (Protected() || fabsf(boss.E_X - Player.x) > BepStrikeReach) return -1;
    if (TicksToFrame(boss, BepStrikeFrame) > BepStrikeLead) return -1;
    int dash = DashPad(player, 0);
    return dash ? dash : -1;
}

static bool BlastAlive()
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active && shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossBep &&
            shot.kind == BepActionSpell)
            return true;
    }
    return false;
}

static bool BlastThreatens(const EnemyRecord& boss)
{
    bool casting = boss.state == EnemyStateAttack && boss.action == BepActionSpell;
    return casting || BlastAlive();
}

int BepBlastKeepOffPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!BlastThreatens(boss)) return -1;
    if (int column = BepBoltColumnPad(boss, BlastKeepOff); column >= 0) return column;
    float dx = Player.x - boss.E_X;
    if (fabsf(dx) >= BlastKeepOff) return 0;
    bool right = dx >= 0;
    bool cornered = right ? Player.x > (float)MapWidth - BlastWallRoom : Player.x < BlastWallRoom;
    if (cornered && !Protected()) {
        if (int dash = DashPad(player, right ? PadLeft : PadRight)) return dash;
    }
    return right ? PadRight : PadLeft;
}

// The falling bolts (and on hard the copies that the melee strings throw) wait under a warning
// glow, then drop down their column: the player steps out of every column above it, to the
// nearest clear spot within this reach, in steps of this, keeping this room beyond a bolt's
// width and its own half width.
constexpr float BoltSpotReach = 240, BoltSpotStep = 8, BoltRoom = 16, BoltPlayerHalfWidth = 14;

static bool BoltColumnClear(float x)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!shot.active || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeBossBep) continue;
        if (shot.kind != BepActionBolts || shot.y > Player.y) continue;
        if (fabsf(shot.x - x) < (float)shot.width / 2 + BoltPlayerHalfWidth + BoltRoom) return false;
    }
    return true;
}

int BepBoltColumnPad(const EnemyRecord& boss, float keepOff)
{
    if (BoltColumnClear(Player.x)) return -1;
    for (float step = BoltSpotStep; step <= BoltSpotReach; step += BoltSpotStep) {
        for (int side = -1; side <= 1; side += 2) {
            float x = Player.x + (float)side * step;
            if (x < BlastWallRoom || x > (float)MapWidth - BlastWallRoom) continue;
            if (fabsf(x - boss.E_X) < keepOff || !BoltColumnClear(x)) continue;
            return side < 0 ? PadLeft : PadRight;
        }
    }
    return -1;
}

static bool IsSatellite(const ShotRecord& shot)
{
    return shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossBep && shot.kind == BepActionOrb &&
           shot.active == ActiveHitting;
}

ShotRecord BepShotAsSeen(const ShotRecord& shot)
{
    ShotRecord seen = shot;
    if (!IsSatellite(shot) || !BepOrbAlive(shot)) return seen;
    const ShotRecord& orb = ShotArray[shot.work];
    float growth = orb.age < OrbFastGrowthUntil ? (float)(4 * ((OrbFastGrowthUntil - orb.age) / 6) + 1) : OrbLateGrowth;
    float radius = ((float)orb.width + growth) / 2;
    int angle = WrapHalfDegree(shot.angle + SatelliteTurn);
    float nextX = orb.x + QuarterStepsPerFrame * orb.vx + radius * CosTable[angle];
    float nextY = orb.y + QuarterStepsPerFrame * orb.vy + radius * NegSinTable[angle];
    seen.vx = (nextX - shot.x) / QuarterStepsPerFrame;
    seen.vy = (nextY - shot.y) / QuarterStepsPerFrame;
    return seen;
}
