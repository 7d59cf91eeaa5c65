#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/boss_fighter_bep.h"
#include "tests/e2e/boss_fighter_final.h"
#include "tests/e2e/boss_fighter_kav.h"
#include "tests/e2e/boss_fighter_rax.h"
#include <cmath>
#include "bosses/final/final_shots.h"
#include "bosses/boss_frame.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "stage/stage.h"

// Protection that ends sooner than this is not counted on: a shot tested late in the frame
// would meet the player after it.
enum { ProtectionSlack = 2 };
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
// Shots this near (x and y) make a standing-off player keep its distance, closing in again from
// beyond this band past it.
constexpr float StandOffBand = 64;
constexpr float ShotWatchReach = 320;
// Shots this near hold back the blows of a player with no dash in hand.
constexpr float DashlessShotReach = 160;
// Retries look further ahead and hold back their blows longer, in three steps of each.
enum { RetryVariants = 3, RetryLookAhead = 2, RetryCommitment = 8 };
// A standing-off player's distance grows by this on the same steps as the hold.
constexpr float RetryStandOff = 80;

// How the fighter meets each boss. lookAhead: frames ahead a shot's course is followed;
// margin: widens every shot; attackReach: near the boss (x and y) the next frame of its attack
// is dashed through, as a blow's shot can strike in the frame it appears; commitment: frames
// before that next frame that the player stops starting blows of its own (a combo step holds it
// about this long), 0 to strike on regardless; climb: a boss above is climbed to with a jump
// and an up dash, else struck from a hop when it comes low enough; standOff: while shots fly
// near and nothing protects the player it keeps this far from the boss, and goes in to strike
// once a dash or a graze protects it (0: never stands off); flee: a shot on course that no dash
// can meet is run from; dashlessCaution: with no dash in hand it starts no blow while shots fly
// near.
struct BossTactic {
    int typeId;
    int lookAhead;
    float margin;
    float attackReach;
    int commitment;
    bool climb;
    float standOff;
    bool flee;
    bool dashlessCaution;
};

static const BossTactic BossTactics[] = {
    {EnemyTypeBossMip, 8, 10, 160, 12, true, 0, false, false},    // stage 0: a walker that slides into its blows
    {EnemyTypeBossRax, 8, 10, 160, 24, false, 0, false, false},   // stage 1: rings of fast shots from its body, struck from a hop
    {EnemyTypeBossGol, 8, 10, 160, 24, false, 0, false, true},    // stage 2: homing orbs, dives and lunges from above
    {EnemyTypeBossBep, 8, 10, 80, 24, true, 0, true, false},      // stage 3: slashes and charged orbs
    {EnemyTypeBossKav, 12, 10, 80, 24, true, 0, true, false},     // stage 4: summons, chains and beams
    {EnemyTypeBossZor, 12, 10, 80, 24, false, 0, true, true},     // stage 5: stars, lasers and emitters
    {EnemyTypeBossFinal, 8, 10, 80, 24, true, 160, true, false},  // stage 6: volleys and mines around a flying player
};

static const BossTactic& TacticFor(const EnemyRecord& boss)
{
    for (const BossTactic& tactic : BossTactics)
        if (tactic.typeId == boss.typeId) return tactic;
    return BossTactics[0];
}

// The shot as the fighter follows it: some shots are placed anew each frame on what carries them,
// with no speed of their own, and are given the speed of that.
static ShotRecord ShotAsSeen(const ShotRecord& shot)
{
    switch (shot.shooterType) {
    case EnemyTypeBossBep: return BepShotAsSeen(shot);
    case EnemyTypeBossKav: return KavShotAsSeen(shot);
    default: return shot;
    }
}

// The first shot on course within `frames`, or null; a harmless shot is the sign of a blow still
// to come where it stands.
static const ShotRecord* ShotThreatening(const BossTactic& tactic, int frames)
{
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy) continue;
        if (ShotOnCourse(ShotAsSeen(shot), shot.harmless ? 0 : frames, tactic.margin)) return &shot;
    }
    return nullptr;
}

static bool ShotThreat(const BossTactic& tactic, int frames)
{
    return ShotThreatening(tactic, frames) != nullptr;
}

// Shots cannot touch the player during a dash, while it is unhurtable or after a graze.
bool Protected()
{
    bool dashing = Player.state == PlayerStateDash;
    return dashing || Player.muteki > ProtectionSlack || Player.escape > ProtectionSlack;
}

// A dash (in place, or away from the boss with `away`): a fresh press in the free states and in a
// dash (a chained one), the held button in an attack, which dashes out at its first open window.
// 0 when the player cannot dash now.
int DashPad(const ScriptedPlayer* player, int away)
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
    // Far from the boss in flight the dash through the shots carries the player toward it.
    bool far = Player.flying && fabsf(boss.E_X - Player.x) > tactic.standOff + StandOffBand;
    return DashPad(player, far ? (boss.E_X < Player.x ? PadLeft : PadRight) : 0);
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

// The widest a mine bursts (its width), and the room the flying player keeps beyond that.
constexpr float MineBurstWidth = 176, MineRoom = 24;
constexpr float MineDanger = MineBurstWidth / 2 + PlayerHitHalfHeight + MineRoom;

// The point of a sweep's path still to come nearest the player: the sweep drops its mines there.
static void NearestOnSweep(const ShotRecord& sweep, float* x, float* y)
{
    float vx = sweep.vx * QuarterStepsPerFrame, vy = sweep.vy * QuarterStepsPerFrame;
    float speed2 = vx * vx + vy * vy;
    float t = speed2 > 0 ? ((Player.x - sweep.x) * vx + (Player.y - PlayerHitLift - sweep.y) * vy) / speed2 : 0;
    t = t < 0 ? 0 : t;
    *x = sweep.x + vx * t;
    *y = sweep.y + vy * t;
}

// The sweeps drop mines that wait where they fell and then burst wide for a while: the flying
// player keeps out of the circle of every mine and of the path a sweep still has to go, going
// away from all of them at once, the nearer ones counting for more. 0 when none is near.
static int MineEscapePad()
{
    float awayX = 0, awayY = 0;
    bool near = false;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active == 0 || shot.owner != ShotOwnerEnemy || shot.shooterType != EnemyTypeBossFinal) continue;
        if (shot.kind != FinalActionSweep) continue;
        float x = shot.x, y = shot.y;
        if (shot.active == FinalSweepFlying) NearestOnSweep(shot, &x, &y);
        float dx = Player.x - x, dy = Player.y - PlayerHitLift - y;
        float distance = hypotf(dx, dy);
        if (distance > MineDanger) continue;
        near = true;
        float weight = (MineDanger - distance) / (distance + 1);
        awayX += dx * weight;
        awayY += dy * weight;
    }
    if (!near) return 0;
    int pad = 0;
    if (fabsf(awayX) >= fabsf(awayY) / 2) pad |= awayX < 0 ? PadLeft : PadRight;
    if (fabsf(awayY) >= fabsf(awayX) / 2) pad |= awayY < 0 ? PadUp : PadDown;
    return pad;
}

int FlyAlong(float dx, float dy, float deadX, float deadY)
{
    int pad = 0;
    if (fabsf(dx) > deadX) pad |= dx < 0 ? PadLeft : PadRight;
    if (fabsf(dy) > deadY) pad |= dy < 0 ? PadUp : PadDown;
    return pad;
}

// In flight (the final battle) the player flies straight to the boss's side and strikes it there.
static int FlightPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    float dx = boss.E_X - Player.x, dy = boss.E_Y - Player.y;
    bool facing = (dx < 0) == (Player.facing == 1);
    if (fabsf(dx) <= FlightStrikeX && fabsf(dy) <= FlightStrikeY && facing) return Tap(player, Button(Binding0));
    return FlyAlong(dx, dy, facing ? FlightStrikeX / 2 : 0, FlightStrikeY / 2);
}

// While shots fly about the player keeps `standOff` from the boss (in x); flying, it closes in
// again from beyond a band past that, to strike as soon as the shots are gone.
static int StandOffPad(const ScriptedPlayer* player, const EnemyRecord& boss, float standOff)
{
    float apart = fabsf(boss.E_X - Player.x);
    if (apart >= standOff + StandOffBand && Player.flying) return FlightPad(player, boss);
    if (apart >= standOff) return 0;
    return boss.E_X < Player.x ? PadRight : PadLeft;
}

// The final boss's charge: it aims at the player until this tick, then holds still until the
// charge sets off toward where it aimed, dropping mines that burst at once along its way.
// The player strikes at first, then lines up for the charge.
// The phase group of its first row, whose last part is the charge loop.
enum { FinalFirstRowGroup = 2 };
enum { ChargeAimEnds = 32, ChargeSetsOff = 64, ChargeLineUpFrom = 16, ChargeDashFrom = ChargeSetsOff - 2 };
// How far above or below the aiming boss the player lines up, and the room that needs beyond it.
constexpr float ChargeLineUp = 64, ChargeLineUpRoom = ChargeLineUp + 64;

// The charge stops this far inside each border of the arena.
constexpr float ChargeStopInside = 50;
// Further behind where the charge stops than this (beyond the stand-off) the player dashes after it.
constexpr float ChaseDashFrom = 200;
// The charge's mines burst this far at most about its line (with the player's half-width and a
// margin): a player further off needs no dash as it sets off.
constexpr float ChargeMineClear = 102 + PlayerHitHalfWidth + 16;

// Where the final boss's charge, flying as it flies now, stops at the arena's border.
static void ChargeStop(const EnemyRecord& boss, float* x, float* y)
{
    float t = 1e9f;
    if (boss.E_DX > 0) t = fminf(t, ((float)MapWidth - ChargeStopInside - boss.E_X) / boss.E_DX);
    if (boss.E_DX < 0) t = fminf(t, (ChargeStopInside - boss.E_X) / boss.E_DX);
    if (boss.E_DY > 0) t = fminf(t, ((float)MapHeight - ChargeStopInside - boss.E_Y) / boss.E_DY);
    if (boss.E_DY < 0) t = fminf(t, (ChargeStopInside - boss.E_Y) / boss.E_DY);
    t = t < 0 ? 0 : t;
    *x = boss.E_X + boss.E_DX * t;
    *y = boss.E_Y + boss.E_DY * t;
}

// Through the final boss's charge the player strikes it while it starts to aim, lines up above or
// below it before the aim ends, then leaves the line it aimed along, sideways, toward the arena's
// middle, dashing as it sets off;
// once the charge has gone by it flies after it to where it will stop, to be near when its
// volleys there end: it keeps its stand-off while they fly and no other care holds it back.
// -1 outside the charge loop.
static int ChargePad(const ScriptedPlayer* player, const EnemyRecord& boss, float standOff)
{
    if (boss.typeId != EnemyTypeBossFinal || boss.phaseGroup != FinalFirstRowGroup || boss.param != FinalChargeLoop)
        return -1;
    if (int pin = FinalPinPad(player, boss, standOff); pin >= 0) return pin;
    // Between two charges it holds still a while: struck through the last of the volleys.
    if (boss.state != EnemyStateAttack) return FlightPad(player, boss);
    if (boss.action != FinalActionCharge) return -1;
    if (boss.E_TIME < ChargeLineUpFrom) return FlightPad(player, boss);
    if (boss.E_TIME < ChargeAimEnds) {
        // Lined up above or below it the player draws the charge to the nearer of the top and
        // bottom borders, where it stops near, rather than across the wide arena.
        float roomAbove = boss.E_Y - ChargeStopInside, roomBelow = (float)MapHeight - ChargeStopInside - boss.E_Y;
        bool above = roomAbove >= ChargeLineUpRoom && (roomAbove <= roomBelow || roomBelow < ChargeLineUpRoom);
        float targetY = boss.E_Y + (above ? -ChargeLineUp : ChargeLineUp);
        return FlyAlong(boss.E_X - Player.x, targetY - Player.y, FlightStrikeY / 2, FlightStrikeY / 2);
    }
    bool moving = boss.E_DX != 0 || boss.E_DY != 0;
    if (boss.E_TIME >= ChargeSetsOff && !moving)
        return ShotsAround(ShotWatchReach) ? StandOffPad(player, boss, standOff) : FlightPad(player, boss);
    bool gone = moving && (Player.x - boss.E_X) * boss.E_DX + (Player.y - boss.E_Y) * boss.E_DY < 0;
    if (gone) {
        float stopX = 0, stopY = 0;
        ChargeStop(boss, &stopX, &stopY);
        float dx = stopX - Player.x;
        float keep = standOff + StandOffBand / 2;
        int pad = FlyAlong(dx - (dx < 0 ? -keep : keep), stopY - Player.y, StandOffBand / 2, FlightStrikeY);
        // Far behind, it dashes after it, sideways or up (a dash down dives far past it).
        float gapX = dx - (dx < 0 ? -keep : keep), gapY = stopY - Player.y;
        if (hypotf(gapX, gapY) > ChaseDashFrom) {
            int dashPad = fabsf(gapX) >= fabsf(gapY) ? (gapX < 0 ? PadLeft : PadRight) : gapY < 0 ? PadUp : 0;
            if (dashPad) {
                if (int dash = DashPad(player, dashPad)) return dash;
            }
        }
        return pad;
    }
    int angle = (boss.angle % HalfDegreeTurn + HalfDegreeTurn) % HalfDegreeTurn;
    float sideX = -NegSinTable[angle], sideY = CosTable[angle];
    float towardMiddleX = (float)MapHalfWidth - Player.x, towardMiddleY = (float)MapHeight / 2 - Player.y;
    if (sideX * towardMiddleX + sideY * towardMiddleY < 0) sideX = -sideX, sideY = -sideY;
    int pad = FlyAlong(sideX, sideY, fabsf(sideY) / 2, fabsf(sideX) / 2);
    // The mines on its way outlast a sidestep too short: as it sets off a player still near its
    // line dashes, which they cannot touch.
    float offLine = fabsf((Player.x - boss.E_X) * sideX + (Player.y - boss.E_Y) * sideY);
    if (boss.E_TIME >= ChargeDashFrom && !Protected() && offLine < ChargeMineClear) {
        if (int dash = DashPad(player, pad)) return dash;
    }
    return pad;
}

// The final boss's second row: from the far half it fires its storm toward the arena's middle
// through these ticks of each loop (a little more, for the shots still leaving it).
enum { FinalSecondRowGroup = 1, StormFrom = 225, StormUntil = 545 };
// Where the player keeps through the storm: behind the boss and above its line of fire.
constexpr float StormBehindX = 48, StormAboveY = 32, StormSpot = 16;

// Through the storm the player stays behind the boss, striking it from there. -1 outside it.
static int StormPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (boss.typeId != EnemyTypeBossFinal || boss.phaseGroup != FinalSecondRowGroup) return -1;
    int loop = BossLoopTime();
    if (loop < StormFrom || loop > StormUntil) return -1;
    // Facing 1 it faces left, and fires that way.
    float spotX = boss.E_X + (boss.facing == 1 ? StormBehindX : -StormBehindX);
    float dx = spotX - Player.x, dy = boss.E_Y - StormAboveY - Player.y;
    if (fabsf(dx) <= StormSpot && fabsf(dy) <= StormSpot) return FlightPad(player, boss);
    return FlyAlong(dx, dy, StormSpot / 2, StormSpot / 2);
}

// The direction bits of `pad` on the axes `taken` sets none of.
static int FreeAxisBits(int pad, int taken)
{
    int bits = 0;
    if (!(taken & (PadLeft | PadRight))) bits |= pad & (PadLeft | PadRight);
    if (!(taken & (PadUp | PadDown))) bits |= pad & (PadUp | PadDown);
    return bits;
}

int BossFightPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    BossTactic tactic = TacticFor(boss);
    // A retry replays the same fight: the same play would lose it the same way. Retries go
    // through every mix of three look-aheads and three holds (and stand-off distances), then all
    // of them again with the climb turned the other way.
    int retry = StageContinues;
    tactic.lookAhead += retry % RetryVariants * RetryLookAhead;
    int holdStep = retry / RetryVariants % RetryVariants;
    if (tactic.commitment > 0) tactic.commitment += holdStep * RetryCommitment;
    if (tactic.standOff > 0) tactic.standOff += (float)holdStep * RetryStandOff;
    if (retry / (RetryVariants * RetryVariants) % 2 == 1) tactic.climb = !tactic.climb;
    player->meterReserve = DashMeter;
    // Knocked down in flight the player recovers only on a press; a shaking stun ends sooner
    // for every press.
    bool shaking = Player.state == PlayerStateHurt && Player.knockKind == ShakingStun;
    if (shaking || (Player.state == PlayerStateKnockedDown && Player.flying))
        return Tap(player, Button(Binding2));
    // A boss's own care before the common dash through shots (-1: none this frame).
    int own = -1;
    switch (boss.typeId) {
    case EnemyTypeBossRax: own = RaxPad(player, boss); break;
    case EnemyTypeBossGol: own = GolStrikePad(player, boss); break;
    case EnemyTypeBossBep:
        own = BepStrikeDodgePad(player, boss);
        if (own < 0) own = BepOrbFirePad(player, boss);
        if (own < 0) own = BepHarmEscapePad(player, boss);
        if (own < 0) own = BepBoltColumnPad(boss, 0);
        if (own < 0) own = BepKeepOffPad(boss);
        break;
    case EnemyTypeBossKav: own = KavDodgePad(player, boss); break;
    case EnemyTypeBossZor: own = BossZorPad(player, boss); break;
    default: break;
    }
    if (own >= 0) return own;
    bool kav = boss.typeId == EnemyTypeBossKav;
    bool holdDash = kav && KavHoldsDash(boss);
    if (int evade = holdDash ? 0 : EvadePad(player, boss, tactic)) return evade;
    if (int place = kav ? KavPlacePad(player, boss) : -1; place >= 0) return place;
    if (boss.typeId == EnemyTypeBossBep) if (int keep = BepBlastKeepOffPad(player, boss); keep >= 0) return keep;
    if (Player.flying) {
        int escape = MineEscapePad();
        int storm = StormPad(player, boss);
        if (storm >= 0) return storm;
        int charge = ChargePad(player, boss, tactic.standOff);
        // Going round the mines the player still follows the charge on the axis they leave free.
        if (escape) return escape | (charge > 0 ? FreeAxisBits(charge, escape) : 0);
        if (charge >= 0) return charge;
    }
    // With no dash to hand a shot on course is run from: a homing one takes longer to catch up,
    // and the meter fills meanwhile.
    if (!Protected() && tactic.flee) {
        if (const ShotRecord* shot = ShotThreatening(tactic, tactic.lookAhead)) {
            int away = shot->x < Player.x ? PadRight : PadLeft;
            return boss.typeId == EnemyTypeBossBep ? BepStepGuard(player, boss, away) : away;
        }
    }
    // A blow of its own would hold the player in the way of the boss's next frame: near an attack
    // about to move on it starts none and waits, free to dash.
    bool near = fabsf(boss.E_X - Player.x) < tactic.attackReach;
    if (near && StepsToNextFrame(boss) < tactic.commitment) return 0;
    if (boss.typeId == EnemyTypeBossGol) if (int pad = GolFightPad(player, boss); pad >= 0) return pad;
    // Nor with no dash in hand while shots fly near: a blow would hold it where they find it.
    if (tactic.dashlessCaution && !Protected() && PlayerMeter < DashMeter && ShotsAround(DashlessShotReach)) return 0;
    // Nor while a shot comes that it could not dash out of in the middle of a blow.
    if (!Protected() && ShotThreat(tactic, tactic.lookAhead * CautionFactor)) return 0;
    // While shots fly about and nothing protects the player, it keeps its distance.
    if (tactic.standOff > 0 && ShotsAround(ShotWatchReach)) return StandOffPad(player, boss, tactic.standOff);
    if (Player.flying) return FlightPad(player, boss);
    int pad = FightPad(player, boss, tactic.climb);
    // The stage-3 boss leaves harm standing about the arena, which the walk up to it keeps out of.
    return boss.typeId == EnemyTypeBossBep ? BepStepGuard(player, boss, pad) : pad;
}
