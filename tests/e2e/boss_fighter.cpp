#include "tests/e2e/boss_fighter.h"
#include <cmath>
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "stage/stage.h"

// The player's hit box as the shots test it: centred a little above the player's position.
constexpr float HitLift = 6, HitHalfWidth = 14, HitHalfHeight = 24;
constexpr float QuarterStepsPerFrame = 4;
// Protection that ends sooner than this is not counted on: a shot tested late in the frame
// would meet the player after it.
enum { ProtectionSlack = 2 };
enum { DashMeter = 100 };
// A boss frame held until its code moves on (no duration).
enum { HeldFrame = 9999 };
// The hurt that presses shorten.
enum { ShakingStun = 10 };
// Frames before a boss attack's next frame that the dash is pressed.
enum { DashLead = 2 };
// Shots this many times the dash's look-ahead away already hold back the player's blows.
enum { CautionFactor = 3 };
// How near the boss (x, y) the flying player strikes.
constexpr float FlightStrikeX = 64, FlightStrikeY = 32;
// Shots this near (x and y) make a standing-off player keep its distance.
constexpr float ShotWatchReach = 320;
// Retries look further ahead and hold back their blows longer, in three steps of each.
enum { RetryVariants = 3, RetryLookAhead = 2, RetryCommitment = 8 };

// How the fighter meets each boss. lookAhead: frames ahead a shot's course is followed;
// margin: widens every shot; attackReach: near the boss (x and y) the next frame of its attack
// is dashed through, as a blow's shot can strike in the frame it appears; commitment: frames
// before that next frame that the player stops starting blows of its own (a combo step holds it
// about this long), 0 to strike on regardless; climb: a boss above is climbed to with a jump
// and an up dash, else struck from a hop when it comes low enough; standOff: while shots fly
// near and nothing protects the player it keeps this far from the boss, and goes in to strike
// once a dash or a graze protects it (0: never stands off).
struct BossTactic {
    int typeId;
    int lookAhead;
    float margin;
    float attackReach;
    int commitment;
    bool climb;
    float standOff;
};

static const BossTactic BossTactics[] = {
    {EnemyTypeBossMip, 8, 10, 160, 0, true, 0},       // stage 0: a walker whose blows a dash outlasts
    {EnemyTypeBossRax, 8, 10, 160, 24, true, 0},      // stage 1: rings of fast shots from its body
    {EnemyTypeBossGol, 8, 10, 160, 24, false, 0},     // stage 2: homing orbs, dives and lunges from above
    {EnemyTypeBossBep, 8, 10, 80, 24, true, 0},       // stage 3: slashes and charged orbs
    {EnemyTypeBossKav, 8, 10, 80, 24, true, 0},       // stage 4: summons, chains and beams
    {EnemyTypeBossZor, 8, 10, 80, 24, true, 0},       // stage 5: stars, lasers and emitters
    {EnemyTypeBossFinal, 8, 10, 80, 24, true, 160},   // stage 6: volleys and mines around a flying player
};

static const BossTactic& TacticFor(const EnemyRecord& boss)
{
    for (const BossTactic& tactic : BossTactics)
        if (tactic.typeId == boss.typeId) return tactic;
    return BossTactics[0];
}

bool ShotOnCourse(const ShotRecord& shot, int frames, float margin)
{
    float reachX = HitHalfWidth + shot.width / 2.0f + margin;
    float reachY = HitHalfHeight + shot.height / 2.0f + margin;
    float centreY = Player.y - HitLift;
    for (int ahead = 0; ahead <= frames; ahead++) {
        float x = shot.x + shot.vx * QuarterStepsPerFrame * (float)ahead;
        float y = shot.y + shot.vy * QuarterStepsPerFrame * (float)ahead;
        if (fabsf(x - Player.x) < reachX && fabsf(y - centreY) < reachY) return true;
    }
    return false;
}

// A shot on course within `frames`; a harmless shot is the sign of a blow still to come where it
// stands.
static bool ShotThreat(const BossTactic& tactic, int frames)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy) continue;
        if (ShotOnCourse(shot, shot.harmless ? 0 : frames, tactic.margin)) return true;
    }
    return false;
}

// Shots cannot touch the player during a dash, while it is unhurtable or after a graze.
static bool Protected()
{
    bool dashing = Player.state == PlayerStateDash;
    return dashing || Player.muteki > ProtectionSlack || Player.escape > ProtectionSlack;
}

// A dash (in place, or away from the boss with `away`): a fresh press in the free states and in a
// dash (a chained one), the held button in an attack, which dashes out at its first open window.
// 0 when the player cannot dash now.
static int DashPad(const ScriptedPlayer* player, int away)
{
    // In flight only the meter counts.
    bool affordable = Player.flying ? PlayerMeter >= DashMeter : DashAffordable(Player) && PlayerMeter >= DashMeter;
    if (!affordable) return 0;
    if (Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack) return Button(Binding3) | away;
    bool free = Player.state <= PlayerStateAir || Player.state == PlayerStateDash;
    if (!free || (player->lastPad & Button(Binding3))) return 0;
    return Button(Binding3) | away;
}

// Steps until the boss's attack moves on to its next frame, where its shots and blows come; a
// large number while it holds its frame (its own code moves it on) or does not attack.
static int StepsToNextFrame(const EnemyRecord& boss)
{
    if (boss.state != EnemyStateAttack || boss.action >= EnemyActionCount || boss.frame >= ActionFrameCount)
        return HeldFrame;
    int duration = FrameTable[EnemyTypeSlot(boss.typeId)][boss.action][boss.frame].duration;
    return duration >= HeldFrame ? HeldFrame : duration - boss.E_TIME;
}

// A shot about to hit, or the next frame of a blow begun near, is dashed through where the
// player stands; 0 when nothing threatens or the player cannot dash now.
static int EvadePad(const ScriptedPlayer* player, const EnemyRecord& boss, const BossTactic& tactic)
{
    if (Protected()) return 0;
    bool near = fabsf(boss.E_X - Player.x) < tactic.attackReach && fabsf(boss.E_Y - Player.y) < tactic.attackReach;
    bool blowComes = near && StepsToNextFrame(boss) <= DashLead;
    if (!blowComes && !ShotThreat(tactic, tactic.lookAhead)) return 0;
    return DashPad(player, 0);
}

// Whether an enemy shot that can hurt flies within `reach` of the player.
static bool ShotsAround(float reach)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        if (fabsf(shot.x - Player.x) < reach && fabsf(shot.y - Player.y) < reach) return true;
    }
    return false;
}

// In flight (the final battle) the player flies straight to the boss's side and strikes it there.
static int FlightPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    float dx = boss.E_X - Player.x, dy = boss.E_Y - Player.y;
    bool facing = (dx < 0) == (Player.facing == 1);
    if (fabsf(dx) <= FlightStrikeX && fabsf(dy) <= FlightStrikeY && facing) return Tap(player, Button(Binding0));
    int pad = 0;
    if (fabsf(dx) > FlightStrikeX / 2 || !facing) pad |= dx < 0 ? PadLeft : PadRight;
    if (fabsf(dy) > FlightStrikeY / 2) pad |= dy < 0 ? PadUp : PadDown;
    return pad;
}

int BossFightPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    BossTactic tactic = TacticFor(boss);
    // A retry replays the same fight: the same play would lose it the same way. Retries go
    // through every mix of three look-aheads and three holds, then all of them again with the
    // climb turned the other way.
    int retry = StageContinues;
    tactic.lookAhead += retry % RetryVariants * RetryLookAhead;
    if (tactic.commitment > 0) tactic.commitment += retry / RetryVariants % RetryVariants * RetryCommitment;
    if (retry / (RetryVariants * RetryVariants) % 2 == 1) tactic.climb = !tactic.climb;
    player->meterReserve = DashMeter;
    // Knocked down in flight the player recovers only on a press; a shaking stun ends sooner
    // for every press.
    bool shaking = Player.state == PlayerStateHurt && Player.knockKind == ShakingStun;
    if (shaking || (Player.state == PlayerStateKnockedDown && Player.flying))
        return Tap(player, Button(Binding2));
    if (int evade = EvadePad(player, boss, tactic)) return evade;
    // A blow of its own would hold the player in the way of the boss's next frame: near an attack
    // about to move on it starts none and waits, free to dash.
    bool near = fabsf(boss.E_X - Player.x) < tactic.attackReach;
    if (near && StepsToNextFrame(boss) < tactic.commitment) return 0;
    // Nor while a shot comes that it could not dash out of in the middle of a blow.
    if (!Protected() && ShotThreat(tactic, tactic.lookAhead * CautionFactor)) return 0;
    // While shots fly about and nothing protects the player, it keeps its distance.
    if (tactic.standOff > 0 && !Protected() && ShotsAround(ShotWatchReach)) {
        if (fabsf(boss.E_X - Player.x) >= tactic.standOff) return 0;
        return boss.E_X < Player.x ? PadRight : PadLeft;
    }
    if (Player.flying) return FlightPad(player, boss);
    return FightPad(player, boss, tactic.climb);
}
