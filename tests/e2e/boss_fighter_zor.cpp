// The stage-5 boss from its second row on: every quake leaves an aura on it that burns whatever
// comes near, save while it throws its fan (and a while after) and while it charges. The player
// keeps out of the aura and wears the boss down from beyond it with the skill's volleys, dashes
// through the charge, and goes in to strike only while the aura rests. In every row it dashes
// through the dash's blade, walks out of the pillar's rain and out of the sparks' way; in the last
// row it keeps to the floor below the boss while spirals wind about it and lasers fire, stepping
// off their lines and ways and casting its spell from there.
#include <cmath>
#include "bosses/boss_frame.h"
#include "bosses/bosses.h"
#include "core/core.h"
#include "core/run_state.h"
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
constexpr float SpiralWatch = 260;
// A spiral's box (42 wide) and the room the player keeps from it; it starts to turn at this age,
// speeds up by one step a quarter step until the second and by the other after, and ends past the
// last. The player looks this many frames ahead along its winding way, and dashes through it this
// many frames before it meets a player no walk can take clear.
enum { SpiralTurnsDownFrom = 20, SpiralTurnsFrom = 5, SpiralSpeedsUpUntil = 120, SpiralLife = 360 };
enum { SpiralLookAhead = 20, SpiralDashLead = 3 };
constexpr float SpiralGrowth = 0.004f, SpiralLateGrowth = 0.002f, SpiralHalf = 21, SpiralRoom = 4;
constexpr float StarSpread = 376, StarPointReach = 62, StarRoom = 40, SpotStep = 16, ArenaInside = 40;
// The points start on a ring this wide, spread from this tick of the star on by this much a tick;
// the player counts this many ticks ahead.
constexpr float StarFirstRing = 16, StarSpreadFrom = 9, StarSpreadPerTick = 2.4f, StarLead = 30;
constexpr float NoStar = 1e9f;
// The dash (attack 1): its blade rides this far ahead of the boss and this far above it, in a box
// this wide and high; the run starts with this frame, at this speed (px a frame), and the blade
// leaves the player with its last frame. Frames of the wind-up before the run (ticks, one a frame).
enum { ZorDash = 7, BladeRunFrame = 3, BladeLastFrame = 8 };
constexpr float BladeAhead = 64, BladeAbove = 24, BladeHalfWidth = 80, BladeHalfHeight = 32, BladeSpeed = 16;
constexpr float PlayerHitHalf = 24;
// The first row (phase group 4) glides (jump kind 1) to the start of its dash; a run at floor
// height has the boss this low at least. The player waits for it this far from the far wall.
enum { FirstRowGroup = 4, GlideKind = 1 };
constexpr float RunFloorHeight = 480, RunEndRoom = 120;
// Behind the boss its cloud's back edge lies about level with it (the blade's lead less the
// sparks' spread); the player keeps this far behind, for the sparks that drift back out of it.
constexpr float RunBehindRoom = 150;
// The loop tick the first row's dash starts on.
enum { DashStartsAt = 80 };
// The room kept from the hanging cloud's sparks.
constexpr float CloudRoom = 24;
// The rising cut's pillar, and how far from it the sparks it throws up come down.
enum { ZorPillarShot = 8 };
// The sparks, rings and volleys (28 wide, a round hit) and the room kept from them.
enum { ZorSparkShot = 18 };
constexpr float SparkRoom = 4;
// A walk is looked this many frames ahead for a star's reach.
constexpr float StarStepAhead = 4;
constexpr float PillarRainReach = 260;
// The last row's laser emitters (active 2 while they warn and fire) shoot beam pieces this far each
// way along their line, which hit this far around them; the player keeps this room beyond.
enum { ZorLaserShot = 21, LaserEmitter = 2 };
constexpr float LaserLength = 512, LaserReach = 9 + 14, LaserRoom = 16;
// An emitter fires from this age on; the player heeds it this many ticks before (time enough to
// come down from a blow in the air).
enum { LaserFiresAt = 49, LaserHeed = 40, LaserEndsAt = 128 };
// Kept on the floor the player waits this near below the boss, looking this many frames of its walk
// ahead for a laser's line.
constexpr float UnderBoss = 48, LaserStepAhead = 4, SpellUnderBoss = 160;
// The player holds its blows this many frames before the blade arrives, and dashes this many before.
constexpr float BladeHold = 24, BladeDashLead = 2;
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

// Ticks until the dash's run begins, from the wind-up frames' durations.
static int BladeRunStart(const EnemyRecord& boss)
{
    int ticks = 0;
    for (int f = boss.frame; f < BladeRunFrame; f++) ticks += FrameTable[EnemyTypeSlot(boss.typeId)][boss.action][f].duration;
    return ticks - boss.E_TIME;
}

// The second row on hard, where rings of slow sparks come one after another.
enum { RingRowGroup = 3 };
static bool RingRow()
{
    return Difficulty > 0 && EnemyRecords[0].phaseGroup == RingRowGroup;
}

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

// How near the boss (x and y) the volleys' orbs reach it.
constexpr float VolleyReach = 400;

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
    // The volleys' orbs circle a little ahead of the player and take on only a foe near them: at
    // a boss beyond that, out across its star, they would drain the gauge for nothing, which the
    // player keeps for when the boss comes near.
    if (fabsf(Player.x - boss.E_X) > VolleyReach || fabsf(Player.y - boss.E_Y) > VolleyReach) return 0;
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

// While spirals or lasers keep the player on the floor, it walks back to below the boss, to strike
// as soon as they leave it, and casts a spell at it from there; not into the line of a laser about
// to fire (`lasers`) nor the way a spiral comes.
static int UnderBossPad(const ScriptedPlayer* player, const EnemyRecord& boss, bool lasers);
static int FloorHitFrame(float step);
static int FloorWayPad(const ScriptedPlayer* player, int want);

// The frame (1 to SpiralLookAhead) on which the spiral, winding on as it winds now, meets a player
// that walks `step` px a frame from now on; past SpiralLookAhead when it does not. A spiral turns a
// fixed step each quarter step, the way its pattern gives, and speeds up as it goes.
static int SpiralHitFrame(const ShotRecord& spiral, float step)
{
    float x = spiral.x, y = spiral.y, speed = spiral.speed;
    int angle = spiral.angle % HalfDegreeTurn, age = spiral.age;
    int turn = spiral.param < SpiralTurnsDownFrom ? (int)QuarterSteps : -(int)QuarterSteps;
    float px = Player.x, py = Player.y - HitLift;
    for (int k = 1; k <= SpiralLookAhead && age <= SpiralLife; k++, age++) {
        if (age >= SpiralTurnsFrom) angle = (angle + turn + HalfDegreeTurn) % HalfDegreeTurn;
        speed += (age < SpiralSpeedsUpUntil ? SpiralGrowth : SpiralLateGrowth) * QuarterSteps;
        x += QuarterSteps * speed * CosTable[angle];
        y += QuarterSteps * speed * NegSinTable[angle];
        px = fmaxf(ArenaInside, fminf((float)MapWidth - ArenaInside, px + step));
        bool meets = fabsf(x - px) < SpiralHalf + PlayerHalfWidth + SpiralRoom &&
                     fabsf(y - py) < SpiralHalf + PlayerHitHalf + SpiralRoom;
        if (meets) return k;
    }
    return SpiralLookAhead + 1;
}

static int FirstSpiralHit(float step)
{
    int first = SpiralLookAhead + 1;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.kind != ZorSpiralShot) continue;
        int hit = SpiralHitFrame(shot, step);
        if (hit < first) first = hit;
    }
    return first;
}

// While spirals pass near the boss, or one winds toward the player, the player keeps to the floor
// below the boss, out of their way. -1 when none is near the boss or comes: the common fight strikes.
static int SpiralPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!SpiralNear(boss) && FirstSpiralHit(0) > SpiralLookAhead) return -1;
    return UnderBossPad(player, boss, false);
}

// The dash's blade rides ahead of the boss through its run: a player in its way dashes as its edge
// arrives, and starts no blow of its own while it is about to. -1 when no blade comes.
static int BladePad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (boss.state != EnemyStateAttack || boss.action != ZorDash || boss.frame > BladeLastFrame) return -1;
    float forward = boss.facing == 1 ? -1.0f : 1.0f;
    float ahead = (Player.x - boss.E_X) * forward;
    if (ahead < -PlayerHalfWidth) return -1;
    // A run high above (the glide to height 400) passes over a player on the floor.
    if (fabsf(Player.y - HitLift - (boss.E_Y - BladeAbove)) >= BladeHalfHeight + PlayerHitHalf) return -1;
    float gap = ahead - (BladeAhead + BladeHalfWidth + PlayerHalfWidth);
    int wait = boss.frame < BladeRunFrame ? BladeRunStart(boss) : 0;
    float frames = (float)wait + (gap > 0 ? gap / BladeSpeed : 0);
    if (frames > BladeHold) return -1;
    if (Protected()) return 0;
    if (frames <= BladeDashLead) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    return 0;
}

// The pillar rises where the player stood and throws sparks up that rain down around it: the player
// walks out to beyond their fall while it lives, toward the arena's wider side. -1 with no pillar.
static int PillarPad(const EnemyRecord& boss)
{
    const ShotRecord* pillar = nullptr;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (ZorShot(shot) && shot.kind == ZorPillarShot) pillar = &shot;
    }
    if (!pillar) return -1;
    float dx = Player.x - pillar->x;
    if (fabsf(dx) >= PillarRainReach) return -1;
    // Toward the side with room to get beyond the rain; at a wall, the other way past the pillar.
    bool roomRight = pillar->x + PillarRainReach < (float)MapWidth - ArenaInside;
    bool roomLeft = pillar->x - PillarRainReach > ArenaInside;
    int away = dx < 0 ? PadLeft : PadRight;
    if (away == PadLeft && !roomLeft) away = PadRight;
    if (away == PadRight && !roomRight) away = PadLeft;
    (void)boss;
    return away;
}

// How far the spot (x, at the player's height) stands clear of the lines every laser emitter
// about to fire or firing fires along: its beam runs a fixed length each way from the emitter. A
// large number with no such emitter about.
// How far the spot (x, at the player's height) stands from the emitter's line, within the reach of
// its beam.
static float LaserLineDistance(const ShotRecord& emitter, float x)
{
    float y = Player.y - HitLift;
    int angle = emitter.angle % HalfDegreeTurn;
    float ux = CosTable[angle], uy = NegSinTable[angle];
    float along = (x - emitter.x) * ux + (y - emitter.y) * uy;
    along = fmaxf(-LaserLength, fminf(LaserLength, along));
    return hypotf(x - emitter.x - along * ux, y - emitter.y - along * uy);
}

static bool LaserEmitterShot(const ShotRecord& shot)
{
    return ZorShot(shot) && shot.kind == ZorLaserShot && shot.active == LaserEmitter;
}

static float LaserClearance(float x)
{
    float clearance = NoStar;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (!LaserEmitterShot(shot) || shot.age < LaserFiresAt - LaserHeed) continue;
        clearance = fminf(clearance, LaserLineDistance(shot, x) - LaserReach - LaserRoom);
    }
    return clearance;
}

// The frame (1 to SpiralLookAhead) on which a player walking `step` px a frame stands in the line
// of an emitter firing then; past SpiralLookAhead when it does not.
static int LaserHitFrame(float step)
{
    for (int k = 1; k <= SpiralLookAhead; k++) {
        float x = fmaxf(ArenaInside, fminf((float)MapWidth - ArenaInside, Player.x + step * (float)k));
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& shot = ShotArray[i];
            if (!LaserEmitterShot(shot)) continue;
            int age = shot.age + k;
            if (age < LaserFiresAt || age > LaserEndsAt) continue;
            if (LaserLineDistance(shot, x) < LaserReach) return k;
        }
    }
    return SpiralLookAhead + 1;
}

// The frame (1 to SpiralLookAhead) on which a player walking `step` px a frame meets one of the
// sparks, rings or volley shots flying on as they fly now; past SpiralLookAhead when none.
static int SparkHitFrame(float step)
{
    int first = SpiralLookAhead + 1;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.kind != ZorSparkShot || shot.harmless) continue;
        float reach = shot.width / 2.0f + PlayerHalfWidth + SparkRoom;
        for (int k = 1; k < first; k++) {
            float x = shot.x + shot.vx * QuarterSteps * (float)k, y = shot.y + shot.vy * QuarterSteps * (float)k;
            float px = fmaxf(ArenaInside, fminf((float)MapWidth - ArenaInside, Player.x + step * (float)k));
            if (hypotf(x - px, y - (Player.y - HitLift)) < reach) {
                first = k;
                break;
            }
        }
    }
    return first;
}

// The frame on which a walk of `step` px a frame meets a spiral, a firing laser or a spark, or
// walks into a star's reach.
static int FloorHitFrame(float step)
{
    // A walk from beyond a star's reach into it counts as met at once.
    if (step != 0 && StarClearance(Player.x) >= 0 && StarClearance(Player.x + step * StarStepAhead) < 0) return 1;
    int spiral = FirstSpiralHit(step), laser = LaserHitFrame(step), spark = SparkHitFrame(step);
    int first = spiral < laser ? spiral : laser;
    return spark < first ? spark : first;
}

// Sparks about to reach a player on the floor are walked out of, or dashed through when no walk
// gets clear in time; among the rings, in the air too, as RingWayPad has it. -1 while none comes.
static int RingWayPad(const ScriptedPlayer* player);
static int SparkPad(const ScriptedPlayer* player)
{
    if (RingRow()) {
        if (Player.state == PlayerStateDash || SparkHitFrame(0) > SpiralLookAhead) return -1;
        return RingWayPad(player);
    }
    if (Player.jumpf != 0 || SparkHitFrame(0) > SpiralLookAhead) return -1;
    return FloorWayPad(player, 0);
}

// A fresh press of jump (with the way `way`) from the floor or the first jump; 0 when the player
// cannot jump now.
static int JumpPad(const ScriptedPlayer* player, int way)
{
    if (Player.state > PlayerStateAir || Player.j_num != 0 || (player->lastPad & Button(Binding2))) return 0;
    return Button(Binding2) | way;
}

// How many of the next frames a player walking `step` px a frame spends within a spark's reach.
static int SparkExposure(float step)
{
    int frames = 0;
    for (int k = 1; k <= SpiralLookAhead; k++) {
        float px = fmaxf(ArenaInside, fminf((float)MapWidth - ArenaInside, Player.x + step * (float)k));
        for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
            const ShotRecord& shot = ShotArray[i];
            if (shot.active != 1 || !ZorShot(shot) || shot.kind != ZorSparkShot || shot.harmless) continue;
            float reach = shot.width / 2.0f + PlayerHalfWidth + SparkRoom;
            float x = shot.x + shot.vx * QuarterSteps * (float)k, y = shot.y + shot.vy * QuarterSteps * (float)k;
            if (hypotf(x - px, y - (Player.y - HitLift)) < reach) {
                frames++;
                break;
            }
        }
    }
    return frames;
}

// Among the rings the sparks of one ring overlap those of the next, and a hit holds the player
// where they drift on over it: it takes the way (standing first, then left, then right) that
// leaves it least long within their reach. A spark about to meet it is jumped through: the
// take-off leaves the player unhurtable a while at no cost to the meter, and the second jump in
// the air as long again, so that the dash is kept for the aura and the charge.
static int RingWayPad(const ScriptedPlayer* player)
{
    const int ways[3] = {0, PadLeft, PadRight};
    int best = 0, bestExposure = SpiralLookAhead + 1;
    for (int way : ways) {
        float step = way == PadLeft ? -WalkSpeed : way == PadRight ? WalkSpeed : 0;
        int exposure = SparkExposure(step);
        if (exposure < bestExposure) best = way, bestExposure = exposure;
    }
    if (FloorHitFrame(0) <= SpiralDashLead && !Protected()) {
        if (int jump = JumpPad(player, best)) return jump;
        if (int dash = DashPad(player, 0)) return dash;
    }
    return best;
}

// On the floor among spirals, lasers and sparks: the way the player wants (a pad of PadLeft, PadRight or 0)
// while it meets nothing within the look-ahead, else standing, else the way that meets nothing
// or meets latest; a dash where it stands when all of them meet something in a few frames.
static int FloorWayPad(const ScriptedPlayer* player, int want)
{
    if (Protected()) return want;
    int still = FloorHitFrame(0);
    int wanted = want == 0 ? still : FloorHitFrame(want == PadLeft ? -WalkSpeed : WalkSpeed);
    if (wanted > SpiralLookAhead) return want;
    if (still > SpiralLookAhead) return 0;
    int left = FloorHitFrame(-WalkSpeed), right = FloorHitFrame(WalkSpeed);
    int way = left > right ? PadLeft : PadRight, clear = left > right ? left : right;
    if (clear > SpiralLookAhead) return way;
    if (still <= SpiralDashLead) {
        if (int dash = DashPad(player, 0)) return dash;
    }
    return clear > still ? way : 0;
}

static int UnderBossPad(const ScriptedPlayer* player, const EnemyRecord& boss, bool lasers)
{
    float dx = boss.E_X - Player.x;
    // Below it, turned to it, the player spends the gauge on a spell whenever it holds one.
    bool facing = (dx < 0) == (Player.facing == 1);
    if (fabsf(dx) <= SpellUnderBoss && facing && PlayerSpellAllowed(Player) && FloorHitFrame(0) > SpiralLookAhead)
        return Tap(player, Button(Binding5));
    int want = fabsf(dx) <= UnderBoss && (facing || fabsf(dx) < 1) ? 0 : Toward(dx);
    // Not into a line that fires soon.
    float step = dx < 0 ? -WalkSpeed : WalkSpeed;
    if (want && lasers && LaserClearance(Player.x + step * LaserStepAhead) < 0) want = 0;
    return FloorWayPad(player, want);
}

// While lasers are about to fire or fire, the player keeps to a spot on the floor clear of their
// lines, dashing through a beam that comes before it gets there. -1 while it stands clear.
static int LaserPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (LaserClearance(Player.x) >= 0) return -1;
    float best = Player.x, bestClearance = -NoStar;
    bool bestSafe = false;
    for (float x = ArenaInside; x <= (float)MapWidth - ArenaInside; x += SpotStep) {
        float clearance = LaserClearance(x);
        bool safe = clearance >= 0;
        bool nearer = fabsf(x - Player.x) < fabsf(best - Player.x);
        bool better = safe ? !bestSafe || nearer : !bestSafe && clearance > bestClearance;
        if (better) best = x, bestClearance = clearance, bestSafe = safe;
    }
    (void)boss;
    float toSpot = best - Player.x;
    return FloorWayPad(player, fabsf(toSpot) > 1 ? Toward(toSpot) : 0);
}

// The first row's dash runs across the arena from near one wall, its blade before it, and leaves
// a cloud of sparks all along its way that hangs a long while: from the glide to its start until
// the run is over the player keeps out of its way, at the far end of the run, past where it stops,
// and fires at the boss from there. -1 outside the dash, or for a run high above the floor or the
// rising cut.
static int RunEndPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (boss.phaseGroup != FirstRowGroup) return -1;
    bool gliding = boss.state == EnemyStateAir && boss.param == GlideKind;
    // On hard it also keeps out through the few ticks the boss stands at its start between the
    // glide and the dash, and through the run, where the sparks burst out into a cloud; on normal
    // they stand on the blade's line, and a player the blade meets on its way dashes through it.
    bool hard = Difficulty > 0;
    bool waiting = hard && boss.state == EnemyStateGround && BossLoopTime() < DashStartsAt;
    int lastFrame = hard ? BladeLastFrame : BladeRunFrame - 1;
    bool running = boss.state == EnemyStateAttack && boss.action == ZorDash && boss.frame <= lastFrame;
    if (!gliding && !waiting && !running) return -1;
    // The glide's pattern: a run at height 400 (one past the difficulty), the rising cut (two past).
    if (!running && boss.subPattern >= Difficulty + 1) return -1;
    if (!gliding && boss.E_Y < RunFloorHeight) return -1;
    // On hard a run sets off again from where the last one stopped, with no glide first: a player
    // behind the boss (at the last run's far end) stays behind it, beyond the back of the cloud
    // its blade leaves, rather than cross its way to the far end.
    float forward = boss.facing == 1 ? -1.0f : 1.0f;
    float behindSpot = boss.E_X - forward * RunBehindRoom;
    bool roomBehind = behindSpot > ArenaInside && behindSpot < (float)MapWidth - ArenaInside;
    if (hard && !gliding && roomBehind && (Player.x - boss.E_X) * forward < 0) {
        if ((Player.x - behindSpot) * forward > 0) return FloorWayPad(player, Toward(-forward));
        return FirePad(player, boss);
    }
    float end = boss.facing == 1 ? RunEndRoom : (float)MapWidth - RunEndRoom;
    float toEnd = end - Player.x;
    if (fabsf(toEnd) > SpotStep) return FloorWayPad(player, Toward(toEnd));
    return FirePad(player, boss);
}

// On hard the first row's dash leaves a cloud of sparks that hangs along the floor between the
// player and the boss a long while and then drifts out of it: the player does not walk into it to
// strike, but holds its ground beyond it and fires at the boss from there (sparks drifting out at
// the player are walked out of before this). On normal the sparks stand still on the blade's line,
// where the player's care for sparks on its way is enough. -1 while no spark lies on the floor
// between them.
static int CloudHoldPad(const ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (Difficulty == 0 || boss.phaseGroup != FirstRowGroup || Player.jumpf != 0) return -1;
    float lo = fminf(Player.x, boss.E_X), hi = fmaxf(Player.x, boss.E_X);
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || !ZorShot(shot) || shot.kind != ZorSparkShot || shot.harmless) continue;
        float reach = shot.width / 2.0f + PlayerHalfWidth + CloudRoom;
        if (fabsf(shot.y - (Player.y - HitLift)) >= reach + PlayerHitHalf) continue;
        if (shot.x > lo - reach && shot.x < hi + reach) return FirePad(player, boss);
    }
    return -1;
}

int BossZorPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    // A press of A in a dash on the floor turns it into the skill's stance, which shots can touch:
    // nothing but the dash while it runs.
    if (Player.state == PlayerStateDash && Player.jumpf == 0) return 0;
    if (int blade = BladePad(player, boss); blade >= 0) return blade;
    if (int pillar = PillarPad(boss); pillar >= 0) return pillar;
    if (int end = RunEndPad(player, boss); end >= 0) return end;
    if (int spark = SparkPad(player); spark >= 0) return spark;
    if (int hold = CloudHoldPad(player, boss); hold >= 0) return hold;
    if (int laser = LaserPad(player, boss); laser >= 0) return laser;
    if (int spiral = SpiralPad(player, boss); spiral >= 0) return spiral;
    // Clear of every laser's line, the player keeps to the floor, where no jump carries it into one,
    // and goes back under the boss along it as far as the lines leave it clear.
    if (LaserClearance(Player.x) < NoStar) return UnderBossPad(player, boss, true);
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
