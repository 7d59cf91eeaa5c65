// The boss fighter against the stage-3 boss: how its charged orb's satellites move (they circle
// the orb on its rim, placed anew each frame with no speed of their own, while the orb widens: the
// ring sweeps round and out over the player, and the dash through shots must see it coming), and
// its slashes met with no dash in hand.
#include "tests/e2e/boss_fighter_bep.h"
#include <cmath>
#include "bosses/boss_bep_shots.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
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
