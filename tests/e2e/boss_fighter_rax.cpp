// The stage-1 boss fills the air with shots that do not fly straight: streams that slow as they
// spread and then turn to the player, shots that fall in arcs, rings that widen about their
// emitter as they turn. The fighter follows each along its own course. Struck from the air, the
// player hangs beside the boss for as long as its blows land, frozen by each, and a stream that
// reaches it then hits it again and again before a dash can come out: so it starts no blow while
// a shot will reach it before the blow is over, steps along the floor the way the shots meet it
// latest, and dashes out of what is about to hit it (away from a stream, inward across a ring).
#include "tests/e2e/boss_fighter_rax.h"
#include <cmath>
#include "bosses/rax/rax.h"
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"
#include "tests/e2e/boss_fighter.h"
#include "tests/e2e/scripted_player.h"
#include "tests/e2e/shot_course.h"

// A ring opens fast over its first ticks, then widens slowly, turning all the while.
enum { RingOpening = 36, RingTurn = 12 };
constexpr float RingOpenRate = 0.36f, RingOpenBase = 0.11f, RingWidening = 0.8f;
// The streams spread slowing until they turn; then the aimed ones head for the player at a crawl
// and speed up for a while, the others speed up along their way (factors per quarter step).
enum { RingTurnAge = 56, RingSpeedUpUntil = 119, AimedSpeedUpUntil = 89 };
constexpr float RingSpreadBrake = 0.97f, RingSpeedUp = 1.025f, AimedSpeedUp = 1.02f, RingAimSpeed = 0.22f;
// The dashes' low shots fall by this a frame; the high ones speed up by this a quarter step.
constexpr float ArcGravity = 0.08f, ArcSpeedUp = 1.01f;
// Frames ahead a shot is dashed out of, and how near beyond the player's box it counts.
enum { DashAhead = 8 };
constexpr float ShotMargin = 10;
// Frames a blow holds the player where it is, its freezes on the boss included: no blow is
// started while a shot will reach the player within them, unless protection lasts that long.
enum { BlowCover = 30 };
// The row of the side leaps and the dash runs.
enum { RaxDashRow = 1 };
// A walk's way a frame, and the frames of a walk looked ahead.
constexpr float WalkStep = 5;
enum { StepAhead = 40 };
// The walls stand where the side leaps come down; within this of one a dash turns back.
constexpr float WallRoom = 48;
// How far to the arena's side of the side leap's landing the player waits, and how near that
// spot is near enough.
constexpr float LandingStandOff = 180, SpotReach = 16;
// A boss standing between its rounds this near (x) is struck rather than waited for.
constexpr float StandingStrikeReach = 240;
// Near enough (x) that the player strikes where it stands, or hops to strike.
constexpr float StrikeRoom = 72;

// One frame of a shot's flight as it goes on from where it is: its speed changed by its own
// rules for its age, then the move.
struct Flight {
    float x, y, vx, vy;
    int age;
};

// The streams: slowing as they spread, then those that turn aim at the player and speed up,
// the others speed up along their way.
static void RingFrame(const ShotRecord& shot, Flight* f, float playerX)
{
    float factor = 1;
    if (f->age < RingTurnAge) factor = RingSpreadBrake;
    else if (shot.param == 0 && f->age <= RingSpeedUpUntil) factor = RingSpeedUp;
    else if (shot.param != 0 && f->age == RingTurnAge) {
        float dx = playerX - f->x, dy = Player.y - f->y, length = hypotf(dx, dy);
        if (length > 0) f->vx = RingAimSpeed * dx / length, f->vy = RingAimSpeed * dy / length;
    } else if (shot.param != 0 && f->age > RingTurnAge && f->age <= AimedSpeedUpUntil)
        factor = AimedSpeedUp;
    float quarterSteps = factor * factor * factor * factor;
    f->vx *= quarterSteps;
    f->vy *= quarterSteps;
}

// The dashes' shots: the low ones fall in an arc, the high ones speed up.
static void ArcFrame(const ShotRecord& shot, Flight* f)
{
    if (shot.param == 1) {
        float speedUp = ArcSpeedUp * ArcSpeedUp * ArcSpeedUp * ArcSpeedUp;
        f->vx *= speedUp;
        f->vy *= speedUp;
    } else {
        f->vy += ArcGravity;
    }
}

// The floor's height where the player last stood on it: the dashes' shots end there (a player in
// the air is above it).
static float FloorY = 1e9f;

// Where a player going `stepX` a frame along the floor stands `ahead` frames from now, kept
// between the walls.
static float PlayerXAhead(float stepX, int ahead)
{
    float x = Player.x + stepX * (float)ahead;
    x = x < RaxLeapWallGap ? RaxLeapWallGap : x;
    return x > (float)MapWidth - RaxLeapWallGap ? (float)MapWidth - RaxLeapWallGap : x;
}

static bool ShotAtMoving(const ShotRecord& shot, int ahead, float stepX, float* x, float* y);

bool RaxShotAt(const ShotRecord& shot, int ahead, float* x, float* y)
{
    return ShotAtMoving(shot, ahead, 0, x, y);
}

// The same with the streams that turn aiming at a player going `stepX` a frame.
static bool ShotAtMoving(const ShotRecord& shot, int ahead, float stepX, float* x, float* y)
{
    if (shot.kind == RaxActionOrbit) {
        if (shot.param < EnemyShotFirst || shot.param >= ShotCapacity) return false;
        const ShotRecord& emitter = ShotArray[shot.param];
        if (emitter.active == 0) return false;
        float radius = shot.speed;
        int angle = shot.angle % HalfDegreeTurn, age = shot.age;
        for (int i = 0; i < ahead; i++, age++) {
            radius += age < RingOpening ? RingOpenRate * (float)(RingOpening + 1 - age) + RingOpenBase : RingWidening;
            angle = (angle + RingTurn) % HalfDegreeTurn;
        }
        *x = emitter.x + radius * CosTable[angle];
        *y = emitter.y + radius * NegSinTable[angle];
        return true;
    }
    float floor = Player.jumpf ? FloorY : Player.y;
    Flight f = {shot.x, shot.y, shot.vx, shot.vy, (int)shot.age};
    for (int i = 0; i < ahead; i++, f.age++) {
        if (shot.kind == RaxActionRing) RingFrame(shot, &f, PlayerXAhead(stepX, i));
        if (shot.kind == RaxActionDash) ArcFrame(shot, &f);
        f.x += f.vx * QuarterStepsPerFrame;
        f.y += f.vy * QuarterStepsPerFrame;
        // The dashes' shots end on the floor.
        if (shot.kind == RaxActionDash && f.y > floor) return false;
    }
    *x = f.x;
    *y = f.y;
    return true;
}

static bool Touches(const ShotRecord& shot, float x, float y, float playerX, float margin)
{
    float reachX = PlayerHitHalfWidth + shot.width / 2.0f + margin;
    float reachY = PlayerHitHalfHeight + shot.height / 2.0f + margin;
    return fabsf(x - playerX) < reachX && fabsf(y - (Player.y - PlayerHitLift)) < reachY;
}

int RaxFramesToHit(int frames, float margin, const ShotRecord** which)
{
    return RaxFramesToHitMoving(frames, margin, 0, which);
}

int RaxFramesToHitMoving(int frames, float margin, float stepX, const ShotRecord** which)
{
    int first = -1;
    for (int i = EnemyShotFirst; i < ShotCapacity; i++) {
        const ShotRecord& shot = ShotArray[i];
        if (shot.active != 1 || shot.owner != ShotOwnerEnemy || shot.harmless) continue;
        if (shot.shooterType != EnemyTypeBossRax) continue;
        int last = first >= 0 ? first - 1 : frames;
        for (int ahead = 0; ahead <= last; ahead++) {
            float x = 0, y = 0;
            if (!ShotAtMoving(shot, ahead, stepX, &x, &y)) break;
            if (!Touches(shot, x, y, PlayerXAhead(stepX, ahead), margin)) continue;
            first = ahead;
            if (which) *which = &shot;
            break;
        }
    }
    return first;
}

int RaxDashAway(const ShotRecord& shot)
{
    // Against a wall the dash goes back into the arena, through the shot.
    if (Player.x <= RaxLeapWallGap + WallRoom) return PadRight;
    if (Player.x >= (float)MapWidth - RaxLeapWallGap - WallRoom) return PadLeft;
    float from = shot.x;
    if (shot.kind == RaxActionOrbit && shot.param >= EnemyShotFirst && shot.param < ShotCapacity)
        return ShotArray[shot.param].x < Player.x ? PadLeft : PadRight;
    return from < Player.x ? PadRight : PadLeft;
}

// Of standing, walking left and walking right, the one that meets the shots latest (an aimed
// stream flies on to where the player was), standing when it does as well as a walk, else the
// walk toward `goal` (an x).
static int StepAway(float goal)
{
    int stand = RaxFramesToHitMoving(StepAhead, ShotMargin, 0, nullptr);
    if (stand < 0) return 0;
    int left = RaxFramesToHitMoving(StepAhead, ShotMargin, -WalkStep, nullptr);
    int right = RaxFramesToHitMoving(StepAhead, ShotMargin, WalkStep, nullptr);
    left = left < 0 ? StepAhead + 1 : left;
    right = right < 0 ? StepAhead + 1 : right;
    if (stand >= left && stand >= right) return 0;
    if (left == right) return goal < Player.x ? PadLeft : PadRight;
    return left > right ? PadLeft : PadRight;
}

// Out of what comes, and no blow that would hold the player in its way; -1 when nothing comes.
static int ShotCarePad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    const ShotRecord* shot = nullptr;
    int hit = RaxFramesToHit(BlowCover, ShotMargin, &shot);
    if (hit < 0) return -1;
    if (!Protected() && hit <= DashAhead) {
        // The dashing boss's body is dashed through, toward it.
        int way = shot->kind == RaxActionHover ? (shot->x < Player.x ? PadLeft : PadRight) : RaxDashAway(*shot);
        if (int dash = DashPad(player, way)) return dash;
    }
    if (Player.muteki > BlowCover) return -1;
    return StepAway(boss.E_X);
}

// Where the next side leap comes down, or -1 while that is not known yet. The boss leaps to the
// side of the arena it stands in, to this far from the wall. Each round runs it from the wall it
// hovered at across the arena, back again, then from there past the middle before it hops and
// leaps: so the next hover is at the wall the run back starts from, and ahead of the last run.
static float NextLandingX(const EnemyRecord& boss)
{
    bool right;
    bool dashRun = boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackDash;
    bool ring = boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackRing;
    if (boss.state == EnemyStateAir && boss.param == RaxJumpSideLeap) right = boss.facing == 1;
    else if (dashRun && boss.subPattern == RaxDashJumping) right = boss.facing == 1;
    else if (dashRun && boss.subPattern == RaxDashAndLeap) right = boss.facing == 0;
    else if ((boss.state == EnemyStateAir && boss.param == RaxJumpShortHop) || ring || boss.state == EnemyStateGround)
        right = boss.E_X >= (float)MapHalfWidth;
    else return -1;
    return right ? (float)MapWidth - RaxLeapWallGap : RaxLeapWallGap;
}

// Where the player waits for the next hover: on the arena's side of it beyond the shots its
// landing throws up; the boss itself while the next leap is not known.
static float LeapSpot(const EnemyRecord& boss)
{
    float landing = NextLandingX(boss);
    if (landing < 0) return boss.E_X;
    return landing + (landing < (float)MapHalfWidth ? LandingStandOff : -LandingStandOff);
}

// On the boss's way to its next side leap the player goes to wait for it there, to strike it as
// soon as its landing's shots are down. -1 while the next leap is not known.
static int LeapPad(const EnemyRecord& boss)
{
    if (NextLandingX(boss) < 0) return -1;
    // Standing between its rounds it is struck where it stands by a player near it.
    if (boss.state == EnemyStateGround && fabsf(boss.E_X - Player.x) < StandingStrikeReach) return -1;
    float spot = LeapSpot(boss);
    if (fabsf(spot - Player.x) <= SpotReach) return 0;
    return spot < Player.x ? PadLeft : PadRight;
}

// The row of the side leaps and the dash runs: the boss can be struck only while it hovers after
// its leap and while it stands between its rounds, and every round rains shots that fall in
// arcs. The player dashes out of what is about to hit it, keeps off while the shots still to
// come down would meet it on its way in, and strikes only where none will reach it before the
// blow is over.
static int DashRowPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    const ShotRecord* shot = nullptr;
    int stand = RaxFramesToHitMoving(StepAhead, ShotMargin, 0, &shot);
    if (!Protected() && stand >= 0 && stand <= DashAhead) {
        // The dashing boss's body is dashed through, toward it, and the shots falling about the
        // hovering boss toward it too, where the blows will be.
        bool toward = shot->kind == RaxActionHover || (boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackHover);
        int way = toward ? (boss.E_X < Player.x ? PadLeft : PadRight) : RaxDashAway(*shot);
        if (int dash = DashPad(player, way)) return dash;
    }
    bool dashRun = boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackDash;
    if (int pad = LeapPad(boss); pad >= 0) return stand >= 0 && stand <= BlowCover ? StepAway(LeapSpot(boss)) : pad;
    // Its dashes run it across the arena, unhurtable by the walls where they start and end.
    if (dashRun) return stand >= 0 ? StepAway(boss.E_X) : 0;
    bool protectedBlow = Player.muteki > BlowCover;
    bool reach = fabsf(boss.E_X - Player.x) <= StrikeRoom;
    if (protectedBlow || (reach && (stand < 0 || stand > BlowCover))) return FightPad(player, boss, true);
    float toward = boss.E_X < Player.x ? -WalkStep : WalkStep;
    if (!reach && RaxFramesToHitMoving(StepAhead, ShotMargin, toward, nullptr) < 0) return FightPad(player, boss, true);
    return stand < 0 ? 0 : StepAway(boss.E_X);
}

int RaxPad(ScriptedPlayer* player, const EnemyRecord& boss)
{
    if (!Player.jumpf) FloorY = Player.y;
    bool spell = boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackEmitterSpell;
    if (spell) return ShotCarePad(player, boss);
    // On normal the common fight wins this row; the way into it, through its declaration, is
    // left to the common fight too.
    const GaugeSlot& slot = GaugeSlots[GaugeSlotBossPhase];
    bool declared = slot.active && slot.row == RaxDashRow && slot.declarationCountdown == 0;
    bool entering = boss.state == EnemyStateAttack && boss.attackNumber == RaxAttackPhaseChange;
    if (!declared || entering || Difficulty == 0) return -1;
    return DashRowPad(player, boss);
}
