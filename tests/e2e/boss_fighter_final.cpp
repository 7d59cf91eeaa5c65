#include "tests/e2e/boss_fighter_final.h"
#include <cmath>
#include "bosses/final/final.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"

// The charge stops once it has passed this far inside a border it heads for; aimed at a player
// beyond the border it already stands past, it stops where it stands.
constexpr float BorderMargin = 50;
// Where the player strikes from while it holds the boss there: past the bottom border by
// PinBelow, the top one by PinAbove, beside the boss by PinBeside (a side border: PinSide out,
// level with it), never nearer a wall than PinWallRoom. Its aim leans beyond a border once the
// player is LeanMargin past the boss that way (its aim takes the player PlayerAimLift up).
constexpr float PinBelow = 28, PinAbove = 16, PinBeside = 48, PinSide = 36, PinWallRoom = 28;
constexpr float LeanMargin = 8, PlayerAimLift = 12;
// A blow reaches the boss this far apart in x, and in y about the blow's middle, PlayerBlowLift
// above the player's feet.
constexpr float BlowReachX = 64, BlowReachY = 40, PlayerBlowLift = 22;
// How near the spot the player flies before it holds still.
constexpr float PinReach = 12;
// Its volleys begin the step after the charge would set off: the player leaves before, along
// the border, and keeps its stand-off until they are gone.
enum { PinLeaveFrom = 52, PinVolleysUntil = 181 };

int FinalPastBorders(const EnemyRecord& boss)
{
    int past = 0;
    if (boss.E_X < BorderMargin) past |= PastLeft;
    if (boss.E_X > (float)MapWidth - BorderMargin) past |= PastRight;
    if (boss.E_Y < BorderMargin) past |= PastTop;
    if (boss.E_Y > (float)MapHeight - BorderMargin) past |= PastBottom;
    return past;
}

// The way out of a border past which the boss stands, as a unit step per axis.
static float OutX(int past)
{
    return (past & PastLeft) ? -1.0f : (past & PastRight) ? 1.0f : 0.0f;
}

static float OutY(int past)
{
    return (past & PastTop) ? -1.0f : (past & PastBottom) ? 1.0f : 0.0f;
}

static float WithinWalls(float x)
{
    float low = PinWallRoom, high = (float)MapWidth - PinWallRoom;
    return x < low ? low : x > high ? high : x;
}

void FinalPinSpot(const EnemyRecord& boss, int past, float* x, float* y)
{
    float outX = OutX(past), outY = OutY(past);
    float outYBy = outY < 0 ? PinAbove : PinBelow;
    if (outX != 0) {
        *x = WithinWalls(boss.E_X + outX * PinSide);
        *y = outY != 0 ? boss.E_Y + outY * outYBy : boss.E_Y + PlayerBlowLift;
    } else {
        // Beside it on the arena's middle side, the side it leaves the volleys toward.
        *x = WithinWalls(boss.E_X + (boss.E_X < (float)MapHalfWidth ? PinBeside : -PinBeside));
        *y = boss.E_Y + outY * outYBy;
    }
}

bool FinalAimLeansOut(const EnemyRecord& boss, int past)
{
    float aimY = Player.y - PlayerAimLift;
    return ((past & PastBottom) && aimY > boss.E_Y + LeanMargin) || ((past & PastTop) && aimY < boss.E_Y - LeanMargin) ||
           ((past & PastLeft) && Player.x < boss.E_X - LeanMargin) ||
           ((past & PastRight) && Player.x > boss.E_X + LeanMargin);
}

// Out of the volleys: along the border toward the arena's middle, to the stand-off.
static void LeaveSpot(const EnemyRecord& boss, int past, float standOff, float* x, float* y)
{
    float outX = OutX(past), outY = OutY(past);
    if (outY != 0) {
        *x = boss.E_X + (boss.E_X < (float)MapHalfWidth ? standOff : -standOff);
        *y = boss.E_Y + outY * (outY < 0 ? PinAbove : PinBelow);
    } else {
        *x = WithinWalls(boss.E_X + outX * PinSide);
        *y = boss.E_Y + (boss.E_Y < (float)MapHeight / 2 ? standOff : -standOff);
    }
}

int FinalPinPad(const ScriptedPlayer* player, const EnemyRecord& boss, float standOff)
{
    int past = FinalPastBorders(boss);
    if (past == 0 || boss.E_DX != 0 || boss.E_DY != 0) return -1;
    bool charging = boss.state == EnemyStateAttack;
    if (charging && boss.action != FinalActionCharge) return -1;
    if (charging && boss.E_TIME >= PinLeaveFrom && boss.E_TIME <= PinVolleysUntil) {
        float x = 0, y = 0;
        LeaveSpot(boss, past, standOff, &x, &y);
        return FlyAlong(x - Player.x, y - Player.y, PinReach, PinReach);
    }
    float dx = boss.E_X - Player.x;
    bool reach = fabsf(dx) <= BlowReachX && fabsf(boss.E_Y - (Player.y - PlayerBlowLift)) <= BlowReachY;
    if (reach && FinalAimLeansOut(boss, past)) {
        bool facing = (dx < 0) == (Player.facing == 1);
        if (!facing) return dx < 0 ? PadLeft : PadRight;
        return Tap(player, Button(Binding0));
    }
    float x = 0, y = 0;
    FinalPinSpot(boss, past, &x, &y);
    return FlyAlong(x - Player.x, y - Player.y, PinReach / 2, PinReach / 2);
}
