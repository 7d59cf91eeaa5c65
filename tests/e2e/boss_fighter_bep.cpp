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

// What stays where it is. A player is touched by a shot that tests by radius within the shot's
// half width and its own; this room is kept beyond that.
constexpr float HarmRoom = 10, PlayerShotReach = 14;
// A burst beacon's trail pieces wait this long where they were dropped before they hurt.
enum { TrailWakes = 64 };
// The string's stepping slash (for the later volleys) and lunge (for the first ones) arm the
// spell's volleys in their frame 5, each after a countdown of its own.
enum { VolleyArmFrame = 5, VolleyCountdownBase = 42, LungeCountdownBase = 16 };
// The orb and the strike about the boss come out in the orb attack's frame 2, from just above
// the boss; the satellites' half width; the strike's half width.
enum { OrbFireFrame = 2 };
constexpr float OrbLift = 12, SatelliteHalf = 16, StrikeHalf = 112;
// The spell's blast comes out at this tick of this frame.
enum { BlastFrame = 5, BlastTick = 150 };

// Ticks until the volley is armed and hurts, when the string now running arms it; -1 otherwise.
static int VolleyArmingTicks(const ShotRecord& volley, const EnemyRecord& boss)
{
    if (boss.state != EnemyStateAttack) return -1;
    int v = volley.param;
    bool bySlash = boss.action == BepActionStepSlash && v > BepLastVolleyOfTheLunge;
    bool byLunge = boss.action == BepActionLunge && v <= BepLastVolleyOfTheLunge;
    if (!bySlash && !byLunge) return -1;
    int toFrame = TicksToFrame(boss, VolleyArmFrame);
    if (toFrame >= 9999) return -1;
    return toFrame + 1 + 2 * ((bySlash ? VolleyCountdownBase : LungeCountdownBase) - v);
}

// Ticks until a shot that stays where it is hurts (0: it hurts now); -1 for any other shot.
static int StandingHarmTicks(const ShotRecord& shot, const EnemyRecord& boss)
{
    if (!shot.active || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeBossBep) return -1;
    switch (shot.kind) {
    case BepActionSpinners:
        if (shot.active == ActiveHitting) return 0;
        if (shot.active == BepShotWaiting) return shot.age < TrailWakes ? TrailWakes - shot.age : 0;
        return -1;
    case BepActionVolley:
        if (shot.active == ActiveHitting) return 0;
        if (shot.active != BepShotWaiting) return -1;
        return shot.angle != 0 ? shot.angle : VolleyArmingTicks(shot, boss);
    case BepActionRingStrike: return shot.active == ActiveHitting ? 0 : -1;
    default: return -1;
    }
}

// How much an orb widens in the frame it is `age` old.
static float OrbGrowth(int age)
{
    if (age < OrbFastGrowthUntil) return (float)(4 * ((OrbFastGrowthUntil - age) / 6) + 1);
    return age % 2 == 1 ? 1.0f : 0.0f;
}

// Whether the satellites' ring about (cx, cy), `width` across at `age`, sweeps over the point
// within `within` frames: it only widens, so a point well inside it is safe for good.
static bool RingSweeps(float cx, float cy, float width, int age, int within, float px, float py)
{
    if (within < 0) return false;
    float reach = SatelliteHalf + PlayerShotReach + HarmRoom;
    float distance = hypotf(px - cx, py - cy);
    if (distance <= width / 2 - reach) return false;
    for (int k = 0; k < within; k++) width += OrbGrowth(age + k);
    return distance < width / 2 + reach;
}

// The width the orb about to be fired starts at, by the variant the row's loop chose.
static float OrbStartWidth(const EnemyRecord& boss)
{
    return (float)((5 * (boss.subPattern % 3) + 10) * 8);
}

static bool OrbWindingUp(const EnemyRecord& boss)
{
    return boss.state == EnemyStateAttack && boss.action == BepActionOrb && boss.frame < OrbFireFrame;
}

bool BepHarmAt(const EnemyRecord& boss, float x, float y, int within)
{
    float py = y - PlayerHitLift;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!shot.active || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeBossBep) continue;
        if (IsBepOrb(shot)) {
            if (RingSweeps(shot.x, shot.y, (float)shot.width, shot.age, within, x, py)) return true;
            continue;
        }
        // The blast rides on the boss and holds whoever it touches: it is kept well off.
        if (shot.kind == BepActionSpell) {
            if (fabsf(shot.x - x) < BlastKeepOff) return true;
            continue;
        }
        int ticks = StandingHarmTicks(shot, boss);
        if (ticks < 0 || ticks > within) continue;
        if (hypotf(shot.x - x, shot.y - py) < (float)shot.width / 2 + PlayerShotReach + HarmRoom) return true;
    }
    if (OrbWindingUp(boss)) {
        int fire = TicksToFrame(boss, OrbFireFrame) + 1;
        float cx = boss.E_X, cy = boss.E_Y - OrbLift;
        if (fire <= within && hypotf(x - cx, py - cy) < StrikeHalf + PlayerShotReach + HarmRoom) return true;
        if (RingSweeps(cx, cy, OrbStartWidth(boss), 0, within - fire, x, py)) return true;
    }
    // The spell's blast comes out about the boss at the end of its cast.
    if (boss.state == EnemyStateAttack && boss.action == BepActionSpell && boss.frame <= BlastFrame) {
        int ticks = boss.frame == BlastFrame ? BlastTick - boss.E_TIME : TicksToFrame(boss, BlastFrame) + BlastTick;
        if (ticks <= within && fabsf(boss.E_X - x) < BlastKeepOff) return true;
    }
    return false;
}

// How far ahead the player looks for harm, and how far for a clear spot; the walls it keeps off;
// the frames a dash is pressed before harm comes.
enum { HarmSoon = 24, DashLead = 2 };
constexpr float ClearSpotReach = 320, ClearSpotStep = 8, SpotWallRoom = 48;

static float WalkSpeed()
{
    // Deep in the lake the walk is half as fast.
    return Player.inWater ? 2.4f : 4.8f;
}

// Frames until harm comes where the player stands (HarmSoon + 1: not that soon).
static int HarmComes(const EnemyRecord& boss)
{
    for (int t = 0; t <= HarmSoon; t++)
        if (BepHarmAt(boss, Player.x, Player.y, t)) return t;
    return HarmSoon + 1;
}

// On normal the beacons' trails and the volleys are fewer and the volleys fly upward, and the
// common fight wins there as it is: the care for what stays where it is is taken on hard.
static bool HarmCareTaken()
{
    return Difficulty != 0;
}

int BepHarmEscapePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!HarmCareTaken() || Protected()) return -1;
    int comes = HarmComes(boss);
    if (comes > HarmSoon) return -1;
    for (float step = ClearSpotStep; step <= ClearSpotReach; step += ClearSpotStep) {
        for (int side = -1; side <= 1; side += 2) {
            float x = Player.x + (float)side * step;
            if (x < SpotWallRoom || x > (float)MapWidth - SpotWallRoom) continue;
            int walk = (int)(step / WalkSpeed()) + 1;
            if (BepHarmAt(boss, x, Player.y, HarmSoon + walk)) continue;
            int away = side < 0 ? PadLeft : PadRight;
            if (walk + DashLead >= comes) {
                if (int dash = DashPad(player, away)) return dash;
            }
            // A blow of its own holds it where it stands: it waits for the dash out instead.
            return Player.state <= PlayerStateAir ? away : 0;
        }
    }
    return -1;
}

// The player stands this near the orb's centre to be inside the ring once its dash through the
// first spread ends; it stops its blows this long before the orb comes out.
constexpr float StandByReach = 96;
enum { FireHold = 20 };

int BepOrbFirePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!HarmCareTaken() || !OrbWindingUp(boss)) return -1;
    int fire = TicksToFrame(boss, OrbFireFrame) + 1;
    float cx = boss.E_X, cy = boss.E_Y - OrbLift;
    float distance = hypotf(Player.x - cx, Player.y - PlayerHitLift - cy);
    int toward = boss.E_X < Player.x ? PadLeft : PadRight;
    if (distance < StandByReach) {
        if (fire <= DashLead + 1 && !Protected()) {
            if (int dash = DashPad(player, 0)) return dash;
        }
        return fire <= FireHold ? 0 : -1;
    }
    if (!BepHarmAt(boss, Player.x, Player.y, fire + OrbFastGrowthUntil)) return -1;
    // Closer in when the walk gets there before the orb and a dash is in hand, else further out.
    float walk = (distance - StandByReach + ClearSpotStep) / WalkSpeed();
    if (PlayerMeter >= DashMeter && walk + (float)DashLead < (float)fire) return toward;
    return BepStepGuard(player, boss, toward == PadLeft ? PadRight : PadLeft);
}

// How far ahead a step is looked at, and how far a dash across harm carries the player while
// nothing can touch it (half as far deep in the lake).
constexpr float StepLook = 16, DashAcross = 120;

// A jump rises about this high, and is looked along in steps of this, drifting half as far aside.
constexpr float JumpRise = 128, JumpLook = 16;

int BepStepGuard(const ScriptedPlayer* player, const EnemyRecord& boss, int pad)
{
    int side = pad & (PadLeft | PadRight);
    if (!HarmCareTaken()) return pad;
    // Nor does it jump up into harm, where a protection now ends before the jump does.
    if ((pad & Button(Binding2)) && !Player.jumpf) {
        float drift = side == PadLeft ? -0.5f : side == PadRight ? 0.5f : 0.0f;
        for (float rise = JumpLook; rise <= JumpRise; rise += JumpLook) {
            if (!BepHarmAt(boss, Player.x + drift * rise, Player.y - rise, HarmSoon)) continue;
            pad &= ~Button(Binding2);
            break;
        }
    }
    if (!side || side == (PadLeft | PadRight) || Protected()) return pad;
    float sign = side == PadLeft ? -1.0f : 1.0f;
    if (!BepHarmAt(boss, Player.x + sign * StepLook, Player.y, HarmSoon)) return pad;
    if (BepHarmAt(boss, Player.x, Player.y, HarmSoon)) return pad;
    // Across, when a spot beyond is clear and a dash is left over for what comes next.
    float reach = Player.inWater ? DashAcross / 2 : DashAcross;
    if (PlayerMeter >= 2 * DashMeter) {
        for (float step = 2 * StepLook; step <= reach; step += ClearSpotStep) {
            float x = Player.x + sign * step;
            if (x < SpotWallRoom || x > (float)MapWidth - SpotWallRoom) break;
            if (BepHarmAt(boss, x, Player.y, HarmSoon)) continue;
            if (int dash = DashPad(player, side)) return dash;
            break;
        }
    }
    return pad & ~(PadLeft | PadRight);
}
