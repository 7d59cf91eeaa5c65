// The boss fighter against the stage-4 boss's last row: the boss floats out of reach over the
// arena and commands its four guns one after another, and only their fall wins the row. The
// player strikes the guns from the air, out of the way of the marks they send down to burst up
// from the floor and of the beams they sweep round, and keeps the last of them for last.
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

// ---- When the guns fire --------------------------------------------------------------------------

// A commanded gun fires on its own clock: a mark 24 steps after commands 2, 4 and 5 (and again at
// 300 of the last gun's looping clock), beam emitters 24 steps after commands 3 and 5, whose
// beams leave the gun 24 steps later still.
enum { GunCommandMark = 2, GunCommandBeams = 3, GunCommandPillar = 4, GunCommandAll = 5 };
enum { GunMarkAt = 24, GunBeamsAt = 48, LastGunMarkAt = 300 };
// A gun whose life falls to this bursts; it can no longer be hurt while it does.
constexpr int GunBurstsAt = 6400;
enum { GunDying = 9, GunDyingSteps = 120 };

static int FireDelay(int command)
{
    return command == GunCommandMark || command == GunCommandPillar ? GunMarkAt : GunBeamsAt;
}

static bool LiveGun(const EnemyRecord& gun)
{
    return gun.typeId == EnemyTypeBossKavSummon && gun.state != EnemyStateFree && gun.param != GunDying;
}

// Steps until the gun fires on the command it holds, and that command; KavGunQuiet when none.
static int StepsToOwnFire(const EnemyRecord& gun, int* command)
{
    int at[2] = {KavGunQuiet, KavGunQuiet};
    switch (gun.param) {
    case GunCommandMark:
    case GunCommandPillar:
    case GunCommandBeams: at[0] = FireDelay(gun.param); break;
    case GunCommandAll: at[0] = GunBeamsAt, at[1] = LastGunMarkAt; break;
    default: break;
    }
    int steps = KavGunQuiet;
    for (int when : at)
        if (when >= gun.E_TIME && when - gun.E_TIME < steps) steps = when - gun.E_TIME, *command = gun.param;
    return steps;
}

// The boss's commands, by the guns left (four named by record, fewer by their place among the
// living): when on the normal difficulty (halved on hard), which gun takes which command (one
// higher on hard where raised); and the step its turn starts over from, and to.
struct GunOrder {
    int16_t at;
    int8_t gun;
    int8_t command;
    int8_t raised;
};
struct GunTurn {
    GunOrder orders[2][KavLastPhaseSummons];
    int16_t loopFrom, loopTo;
};
constexpr GunOrder NoOrder = {-1, 0, 0, 0};
static const GunTurn GunTurns[KavLastPhaseSummons + 1] = {
    {{{NoOrder, NoOrder, NoOrder, NoOrder}, {NoOrder, NoOrder, NoOrder, NoOrder}}, -1, 0},
    {{{{120, 0, 5, 0}, NoOrder, NoOrder, NoOrder}, {{120, 0, 5, 0}, NoOrder, NoOrder, NoOrder}}, 240, 130},
    {{{{120, 0, 4, 0}, {360, 1, 3, 1}, NoOrder, NoOrder}, {{120, 1, 4, 0}, {360, 0, 3, 1}, NoOrder, NoOrder}},
     480, 0},
    {{{{120, 0, 2, 1}, {360, 2, 3, 1}, {600, 1, 2, 0}, NoOrder},
      {{120, 1, 2, 1}, {360, 2, 3, 1}, {600, 0, 2, 0}, NoOrder}},
     720, 0},
    {{{{120, 1, 2, 0}, {360, 4, 2, 1}, {600, 2, 2, 0}, {840, 3, 2, 1}},
      {{120, 3, 2, 0}, {360, 2, 2, 1}, {600, 4, 2, 0}, {840, 1, 2, 1}}},
     960, 0},
};

int KavGunFireSteps(const EnemyRecord& boss, int record, int* command)
{
    const EnemyRecord& gun = EnemyRecords[record];
    *command = 0;
    int steps = StepsToOwnFire(gun, command);
    if (boss.frame != 1 || boss.param < 1 || boss.param > KavLastPhaseSummons) return steps;
    // While a gun bursts the boss waits, and then starts its turn afresh with one fewer.
    int left = boss.param, clock = boss.E_TIME, wait = 0, place = 0, count = 0;
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& other = EnemyRecords[k];
        if (other.typeId != EnemyTypeBossKavSummon || other.state == EnemyStateFree) continue;
        if (other.param == GunDying) {
            left--, clock = 0;
            if (GunDyingSteps - other.E_TIME > wait) wait = GunDyingSteps - other.E_TIME;
            continue;
        }
        if (k == record) place = count;
        count++;
    }
    if (left < 1) return steps;
    int scale = Difficulty == 1 ? 50 : 100;
    const GunTurn& turn = GunTurns[left];
    int from = turn.loopFrom * scale / 100, to = turn.loopTo * scale / 100;
    for (const GunOrder& order : turn.orders[boss.subPattern == 0 ? 0 : 1]) {
        if (order.at < 0 || order.gun != (left == KavLastPhaseSummons ? record : place)) continue;
        int at = order.at * scale / 100;
        int until = at >= clock ? at - clock : at >= to ? from - clock + at - to : KavGunQuiet;
        int given = order.command + (order.raised ? Difficulty : 0);
        int fire = wait + until + FireDelay(given);
        if (until < KavGunQuiet && fire < steps) steps = fire, *command = given;
    }
    return steps;
}

// ---- The beams -----------------------------------------------------------------------------------

// A beam stands out from its emitter up to this far and sweeps round from 24 steps of the
// emitter's age: 4 half degrees a step (positive while the boss faces right) until age 84, or
// with one gun left half a degree a step for as long as the gun lasts. It meets the player while
// it points within the angle the player's box, a segment's and some room take up from the emitter.
constexpr float BeamLength = 48 * 25, BeamReach = 16 + PlayerHitHalfWidth + 12;
enum { BeamSweepsFrom = 24, BeamSweepsUntil = 84, BeamFastTurn = 4, BeamSlowTurn = 1 };
// A gun's emitters start pointing down, shifted by the boss's facing; the last gun's command
// sends a fan of three (on hard five) this far apart.
enum { BeamHeading = 516, BeamFacingShift = 48, BeamFanApart = 240, HardBeamFanApart = 144 };
constexpr float HalfDegreesPerRadian = 360.0f / 3.14159265f;

int KavBeamStepsTo(const KavBeam& beam, float x, float y)
{
    float px = x, py = y - PlayerHitLift;
    float distance = hypotf(px - beam.x, py - beam.y);
    if (distance > BeamLength + BeamReach) return KavGunQuiet;
    int toPlayer = AngleToPoint((int)beam.x, (int)beam.y, (int)px, (int)py);
    float halfAngle = distance <= BeamReach ? (float)HalfDegreeTurn / 2 : atanf(BeamReach / distance) * HalfDegreesPerRadian;
    int wait = beam.age < BeamSweepsFrom ? BeamSweepsFrom - beam.age : 0;
    int turn = beam.slow ? BeamSlowTurn : BeamFastTurn;
    // How far ahead of the beam the player stands, the way it turns: -360 to 359.
    int ahead = WrapHalfDegree(toPlayer - beam.angle);
    if (beam.facing) ahead = WrapHalfDegree(-ahead);
    if (ahead >= HalfDegreeTurn / 2) ahead -= HalfDegreeTurn;
    if (fabsf((float)ahead) <= halfAngle) return wait;
    // Behind it a fast beam never comes back; a slow one comes round again.
    float turnTo = ahead > 0 ? (float)ahead - halfAngle : beam.slow ? (float)(ahead + HalfDegreeTurn) - halfAngle : -1;
    if (turnTo < 0) return KavGunQuiet;
    int steps = wait + (int)(turnTo / (float)turn);
    if (!beam.slow && beam.age + steps > BeamSweepsUntil) return KavGunQuiet;
    return steps;
}

// Steps until a beam, out already or still to come, meets a player standing at (x, y).
static int BeamStepsAt(const EnemyRecord& boss, float x, float y)
{
    int steps = KavGunQuiet;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        bool kav = shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossKav;
        if (!kav || shot.active != KavShotWaiting || shot.kind != KavActionFloat) continue;
        KavBeam beam = {shot.x, shot.y, (int)shot.angle, (int)shot.age, shot.facing, shot.work == 1};
        if (int at = KavBeamStepsTo(beam, x, y); at < steps) steps = at;
    }
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& gun = EnemyRecords[k];
        if (!LiveGun(gun)) continue;
        int command = 0;
        int fire = KavGunFireSteps(boss, k, &command);
        // Once out, the emitters are followed above.
        if ((command != GunCommandBeams && command != GunCommandAll) || fire <= BeamSweepsFrom) continue;
        int fan = command == GunCommandAll ? (Difficulty == 1 ? 5 : 3) : 1;
        int apart = Difficulty == 1 ? HardBeamFanApart : BeamFanApart;
        for (int n = 0; n < fan; n++) {
            int angle = WrapHalfDegree(BeamFacingShift * boss.facing + BeamHeading + apart * n);
            KavBeam beam = {gun.E_X, gun.E_Y, angle, BeamSweepsFrom - fire, boss.facing, command == GunCommandAll};
            if (int at = KavBeamStepsTo(beam, x, y); at < steps) steps = at;
        }
    }
    return steps;
}

// ---- The marks -----------------------------------------------------------------------------------

// A mark flies harmless from its gun to the floor, slanting away to the side the gun faces by
// about this much for each pixel down, and bursts up from there a while later in a column as wide
// as its box; a mark aimed at the player raises a pillar where it lands instead. The player keeps
// out of their reach (with room), on the floor and on its way.
constexpr float MarkSlant = 0.92f, MarkHalfWidth = 96, MarkRoom = 24;
constexpr float EruptionClear = MarkHalfWidth + PlayerHitHalfWidth + MarkRoom, PillarMarkClear = 200;
// The player leaves the column of a mark about to be fired this long before (from a gun, it has
// the blow to end, the fall and the walk out before the mark bursts up), and climbs to no gun in
// the column of one fired within a longer while.
enum { MarkLeaveLead = 90, MarkClimbLead = 150, MaxZones = 16 };

struct DangerZones {
    float x[MaxZones], halfWidth[MaxZones];
    int count;
};

static void AddZone(DangerZones* zones, float x, float halfWidth)
{
    if (zones->count >= MaxZones) return;
    zones->x[zones->count] = x;
    zones->halfWidth[zones->count] = halfWidth;
    zones->count++;
}

static float MarkLandingX(const ShotRecord& mark)
{
    if (mark.vy <= 0) return mark.x;
    return mark.x + mark.vx / mark.vy * (KavFloorY - mark.y);
}

// The columns the marks burst up in, or soon will.
static DangerZones MarkZones(const EnemyRecord& boss, int lead)
{
    DangerZones zones = {};
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& gun = EnemyRecords[k];
        int command = 0;
        if (!LiveGun(gun) || KavGunFireSteps(boss, k, &command) > lead || command != GunCommandMark) continue;
        float slant = (KavFloorY - gun.E_Y) * MarkSlant;
        AddZone(&zones, gun.E_X + (gun.facing ? -slant : slant), EruptionClear);
    }
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        bool kav = shot.owner == ShotOwnerEnemy && shot.shooterType == EnemyTypeBossKav;
        if (!kav || shot.active == 0 || shot.active == KavShotSteering || shot.kind != KavActionCurseMark) continue;
        AddZone(&zones, MarkLandingX(shot), shot.work == 1 ? PillarMarkClear : EruptionClear);
    }
    return zones;
}

static bool ZoneAt(const DangerZones& zones, float x)
{
    for (int i = 0; i < zones.count; i++)
        if (fabsf(x - zones.x[i]) < zones.halfWidth[i]) return true;
    return false;
}

static bool ZoneBetween(const DangerZones& zones, float from, float to)
{
    float low = fminf(from, to), high = fmaxf(from, to);
    for (int i = 0; i < zones.count; i++)
        if (zones.x[i] + zones.halfWidth[i] > low && zones.x[i] - zones.halfWidth[i] < high) return true;
    return false;
}

// The way (PadLeft or PadRight) to the nearest x in the arena that no zone covers.
static int WayOut(const DangerZones& zones)
{
    float best = -1, bestApart = 0;
    for (int i = 0; i < zones.count; i++)
        for (int side = -1; side <= 1; side += 2) {
            float x = zones.x[i] + (float)side * (zones.halfWidth[i] + 1);
            if (x < 0 || x > (float)MapWidth || ZoneAt(zones, x)) continue;
            float apart = fabsf(x - Player.x);
            if (best < 0 || apart < bestApart) best = x, bestApart = apart;
        }
    if (best < 0) return zones.x[0] < Player.x ? PadRight : PadLeft;
    return best < Player.x ? PadLeft : PadRight;
}

// ---- Striking the guns ---------------------------------------------------------------------------

// The guns hover out of a standing blow's reach: the player goes to one side of one, jumps with
// the button held, rises on with an up dash at the jump's top and strikes it from the air, where
// its blows hold it up. Its blows meet a gun whose centre is within this much above its feet.
// The side is the one the beams leave alone longer (beside the gun, they sweep only one side).
constexpr float GunStrikeHeight = 96, GunStrikeX = 56, GunSideX = 40, GunUnderX = 12;
// Where the player stands on the arena's floor.
constexpr float FloorY = 512;
enum { GunJumpHold = 30 };
// The guns are first brought down to a little above where they burst, one by one as their fire
// allows, and then finished one after another: the boss commands none while one bursts and starts
// its turn afresh after, so the last is down before it first sweeps its fan of beams round.
constexpr int GunReadyLife = GunBurstsAt + 200;
// The nearest gun quiet this long is struck, else the quietest.
enum { GunQuietLong = 240 };
constexpr float GunKeptX = 120;
// The up dash is spent on the climb, so the player meets the beams on the floor, where it dashes
// through them: it climbs only to a gun no beam sweeps for a climb, some blows and the fall
// after, and drops from a gun in time for the fall before one comes.
enum { BeamClimbLead = 170, BeamFallLead = 100, BeamDashLead = 2 };
// With life to spare the player takes a beam's touch rather than give up its place at a gun: it
// climbs to one the beams leave alone for a climb and a few blows, and falls only when a beam is
// on it.
constexpr int SpareLife = 300;
enum { SpareClimbLead = 60, SpareFallLead = 0 };

static int ClimbLead()
{
    return Player.LIFE >= SpareLife ? (int)SpareClimbLead : (int)BeamClimbLead;
}

static int FallLead()
{
    return Player.LIFE >= SpareLife ? (int)SpareFallLead : (int)BeamFallLead;
}

struct GunChoice {
    const EnemyRecord* gun;
    float x;   // where beside it the player strikes
};

// Where beside the gun the player strikes it, and the steps until a beam sweeps there.
static int StrikeSpot(const EnemyRecord& boss, const EnemyRecord& gun, float* x)
{
    int best = -1;
    for (int side = -1; side <= 1; side += 2) {
        float spot = gun.E_X + (float)side * GunSideX;
        int steps = BeamStepsAt(boss, spot, gun.E_Y);
        if (int below = BeamStepsAt(boss, spot, FloorY); below < steps) steps = below;
        if (steps > best) best = steps, *x = spot;
    }
    return best;
}

static GunChoice GunToStrike(const EnemyRecord& boss, const DangerZones& zones)
{
    bool readying = false;
    for (int k = 1; k <= KavLastPhaseSummons; k++)
        if (LiveGun(EnemyRecords[k]) && EnemyRecords[k].E_LIFE > GunReadyLife) readying = true;
    GunChoice best = {nullptr, 0};
    float bestScore = 0;
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& gun = EnemyRecords[k];
        if (!LiveGun(gun) || (readying && gun.E_LIFE <= GunReadyLife)) continue;
        // Up in the air, the player keeps to the gun it climbed to, and to no other.
        if (Player.jumpf) {
            if (fabsf(gun.E_X - Player.x) < GunKeptX) return {&gun, Player.x};
            continue;
        }
        // The last blows that finish a gun are quick: only the fall before a beam holds them back.
        float spot = gun.E_X;
        bool finishing = gun.E_LIFE <= GunReadyLife;
        if (StrikeSpot(boss, gun, &spot) <= ClimbLead() && !finishing) continue;
        if (ZoneBetween(zones, Player.x, spot)) continue;
        int command = 0;
        int quiet = KavGunFireSteps(boss, k, &command);
        // Finishing, the nearest goes first, so that the last is not far to go to.
        bool nearestFirst = quiet >= GunQuietLong || !readying;
        float score = nearestFirst ? (float)KavGunQuiet - fabsf(spot - Player.x) : (float)quiet;
        if (!best.gun || score > bestScore) best = {&gun, spot}, bestScore = score;
    }
    return best;
}

static int GunPad(ScriptedPlayer* player, const GunChoice& choice)
{
    const EnemyRecord& gun = *choice.gun;
    float dx = gun.E_X - Player.x, toSpot = choice.x - Player.x;
    bool facing = (dx < 0) == (Player.facing == 1);
    int toward = toSpot < 0 ? PadLeft : PadRight;
    if (Player.jumpf && Player.y - gun.E_Y <= GunStrikeHeight) {
        player->climbFrames = 0;
        if (facing && fabsf(dx) <= GunStrikeX) return Tap(player, Button(Binding0));
        return dx < 0 ? PadLeft : PadRight;
    }
    if (player->climbFrames > 0) {
        player->climbFrames--;
        return (fabsf(toSpot) > GunUnderX ? toward : 0) | Button(Binding2);
    }
    if (Player.jumpf == 0) {
        if (fabsf(toSpot) > GunUnderX) return toward;
        if (!facing) return dx < 0 ? PadLeft : PadRight;
        if (Player.state > PlayerStateAir || (player->lastPad & Button(Binding2))) return 0;
        player->climbFrames = GunJumpHold;
        return Button(Binding2);
    }
    bool fresh = (player->lastPad & Button(Binding3)) == 0;
    if (Player.dy >= 0 && Player.airDashCount == 0 && PlayerMeter >= DashMeter && fresh) return PadUp | Button(Binding3);
    return fabsf(toSpot) > GunUnderX ? toward : 0;
}

// With no gun to strike now the player walks on the floor toward the gun with the most life
// left, and waits beside it, outside the marks' columns, for the beams to pass.
constexpr float WaitBeside = 96, WaitStep = 8;

static int WaitingPad(const DangerZones& zones)
{
    const EnemyRecord* most = nullptr;
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& gun = EnemyRecords[k];
        if (LiveGun(gun) && (!most || gun.E_LIFE > most->E_LIFE)) most = &gun;
    }
    if (!most || fabsf(most->E_X - Player.x) < WaitBeside) return 0;
    int toward = most->E_X < Player.x ? PadLeft : PadRight;
    float next = Player.x + (toward == PadLeft ? -WaitStep : WaitStep);
    return ZoneAt(zones, next) ? 0 : toward;
}

static const EnemyRecord* NearestGun()
{
    const EnemyRecord* nearest = nullptr;
    for (int k = 1; k <= KavLastPhaseSummons; k++) {
        const EnemyRecord& gun = EnemyRecords[k];
        if (LiveGun(gun) && (!nearest || fabsf(gun.E_X - Player.x) < fabsf(nearest->E_X - Player.x))) nearest = &gun;
    }
    return nearest;
}

bool KavInLastRow(const EnemyRecord& boss)
{
    return boss.state == EnemyStateAttack && boss.action == KavActionLastPhase;
}

int KavLastRowPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    // Before the commands and after the guns are down the common fight goes on.
    enum { CommandFrame = 1 };
    if (!KavInLastRow(boss) || boss.frame != CommandFrame) return -1;
    bool free = Player.state <= PlayerStateAir;
    int beam = BeamStepsAt(boss, Player.x, Player.y);
    // The floor below is where a fall ends, and where the dash is in hand again.
    int beamBelow = Player.jumpf ? BeamStepsAt(boss, Player.x, FloorY) : beam;
    if (beam <= BeamDashLead && !Protected()) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    if (Player.jumpf && (beam <= FallLead() || beamBelow <= FallLead())) {
        // Away from the gun it struck, to the side it struck from: the beams start out pointing
        // down and sweep round the other side.
        player->climbFrames = 0;
        const EnemyRecord* near = NearestGun();
        return near && near->E_X > Player.x ? PadLeft : PadRight;
    }
    DangerZones zones = MarkZones(boss, MarkLeaveLead);
    if (ZoneAt(zones, Player.x)) {
        player->climbFrames = 0;
        return free ? WayOut(zones) : 0;
    }
    GunChoice choice = GunToStrike(boss, MarkZones(boss, MarkClimbLead));
    if (!choice.gun && free && !Player.jumpf) return WaitingPad(zones);
    if (!choice.gun) {
        player->climbFrames = 0;
        return free ? 0 : -1;
    }
    return GunPad(player, choice);
}
