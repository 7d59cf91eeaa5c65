// The white fuzzball: a small floating puff that hovers, drifts home or toward the player, and
// lunges when the player comes in front of it. Its tables also carry the hazard shots that the
// stage's gimmicks fire, and the yin-yang orb borrows them.
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int PoseImages = 6;             // the hover and drift cycles have six images, four steps each
constexpr int PoseImageSteps = 4;
constexpr int PoseCell = 48;
constexpr int AttackImages = 10;
constexpr int AttackColumns = 5;
constexpr int AttackRows = 2;
constexpr int AttackCell = 80;
constexpr int HeldFrameSteps = 36;        // the row after an attack's last frame, never reached
constexpr int SpawnSteps = 8;
constexpr int HoverFirstStep = 4;
constexpr int HoverLastStep = 24;
constexpr int HomeRadiusSquared = 9216;   // within 96 px of home the fuzzball wanders
constexpr int GuardingFlash = -2;         // fuzzballs always take hits as guarding enemies
constexpr int HoverEasing = 48;
constexpr int DriftEasing = 24;

// The pose actions 0..5 every fuzzball shares: their rows carry hit data no shot uses.
void DefineFuzzballPoseActions(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < 6; a++) {
        ActionRow& row = ActionTable[slot][a];
        row = {};
        row.imageCount = row.columns = (uint8_t)(a < 3 ? PoseImages : 1);
        row.rows = 1;
        row.hitStun = 24;
        row.hitStopTime = 2;
        row.damage = 4;
        row.reactParam = 3;
        row.spareWord = 1;
    }
}

void DefineFuzzballPoseFrames(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < 6; a++) {
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
        int frames = a < 3 ? PoseImages : 1;
        for (int f = 0; f < frames; f++) {
            FrameRow& row = FrameTable[slot][a][f];
            row.duration = 1;
            row.cellWidth = row.cellHeight = PoseCell;
            row.pivotX = row.pivotY = PoseCell / 2;
            row.shotOffsetX = 32;
            row.shotOffsetY = 32;
            row.shotWidth = row.shotHeight = 32;
        }
    }
}

// The attack and shot rows of actions 6..13.
struct FuzzballShotRow {
    uint16_t damage, hitGain, hitStun, hitStopTime, reactParam;
    uint8_t hitReaction, moves, terrain;
    uint16_t width, height;
    int16_t offsetY;
};

static const FuzzballShotRow WhiteFuzzballShotRows[8] = {
    {120, 60, 24, 16, 0, 0, 0, 0, 40, 40, 0},      // 6 attack 0: the lunge, riding on the body
    {80, 100, 24, 16, 0, 0, 0, 0, 40, 40, 0},      // 7 attack 1: never started by the fuzzball itself
    {120, 60, 24, 16, 0, 5, 1, 0, 40, 40, 0},      // 8 hazard shot
    {120, 60, 24, 16, 2, 0, 1, 0, 40, 40, 0},      // 9 fired by nothing
    {120, 60, 24, 16, 0, 5, 1, 0, 32, 60, -8},     // 10 hazard shot
    {250, 60, 24, 20, 0, 4, 1, 1, 128, 128, 0},    // 11 the rolling boulder, which meets the ground
    {40, 10, 24, 8, 1, 0, 1, 0, 36, 36, -20},      // 12 falling debris
    {100, 1, 24, 8, 2, 0, 1, 0, 800, 62, -16},     // 13 the wave band across the screen
};

// Frame durations of the two attacks; the shot spawns on step 1 of frame 6.
static const uint16_t AttackDurations[2][AttackImages] = {
    {6, 4, 4, 42, 2, 2, 48, 4, 6, 6},   // attack 0
    {4, 4, 4, 24, 2, 2, 48, 4, 6, 6},   // attack 1
};

void WhiteFuzzballDefineActions(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
    for (int k = 0; k < 8; k++) {
        const FuzzballShotRow& shot = WhiteFuzzballShotRows[k];
        ActionRow& row = ActionTable[slot][6 + k];
        bool attack = k < 2;
        row.imageCount = attack ? AttackImages : 1;
        row.columns = attack ? AttackColumns : 1;
        row.rows = attack ? AttackRows : 1;
        SetActionHit(row,
                     {shot.damage, shot.hitStun, shot.hitStopTime, shot.hitGain, shot.reactParam, shot.hitReaction});
        row.spareWord = 1;
        row.shotMoves = shot.moves;
        row.shotHitsTerrain = shot.terrain;
    }
}

void WhiteFuzzballDefineFrames(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
    for (int k = 0; k < 8; k++) {
        const FuzzballShotRow& shot = WhiteFuzzballShotRows[k];
        bool attack = k < 2;
        int frames = attack ? AttackImages + 1 : 1;
        for (int f = 0; f < frames; f++) {
            FrameRow& row = FrameTable[slot][6 + k][f];
            row.shotOffsetY = shot.offsetY;
            row.shotWidth = shot.width;
            row.shotHeight = shot.height;
            if (!attack) {
                row.duration = 4;   // shot-only rows have one frame and no cells
                continue;
            }
            row.duration = f < AttackImages ? AttackDurations[k][f] : HeldFrameSteps;
            row.cellWidth = row.cellHeight = AttackCell;
            row.pivotX = AttackCell / 2;
            row.pivotY = 44;
        }
        if (!attack) continue;
        FrameRow& strike = FrameTable[slot][6 + k][6];
        strike.shotFlag = 1;
        strike.shotStep = 1;
        strike.shotLife = 42;
    }
    // The lunge also puts out a harmless shot on step 4 of its first frame.
    FrameTable[slot][6][0].chargeWindow = 4;
}

uint8_t WhiteFuzzballPose(EnemyRecord& e)
{
    switch (e.state) {
    case EnemyStateGround:
    case EnemyStateMove:
    case EnemyStateAir: return (uint8_t)((e.E_TIME / PoseImageSteps) % PoseImages);
    case EnemyStateAttack: return e.frame;
    default: return 0;
    }
}

// The numbers of the three drifting fuzzballs differ; the steps are one.
static const DriftingFuzzballRule WhiteFuzzballDrift = {0.3f, 280, 240, 280, 240, 180, 160, 360, 300, 1, 0};

static bool Within(const EnemyRecord& e, int width, int height)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    bool inFront = e.facing == 0 ? Player.x >= e.E_X : Player.x < e.E_X;
    return inFront && (dx < 0 ? -dx : dx) < (float)width && (dy < 0 ? -dy : dy) < (float)height;
}

static bool Calm(const EnemyRecord& e, const DriftingFuzzballRule& rule)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    return (dx < 0 ? -dx : dx) > (float)rule.calmX || (dy < 0 ? -dy : dy) > (float)rule.calmY;
}

// The heading of this step: toward the player when alert, else home, or a wander near home.
static float DriftHeading(EnemyRecord& e)
{
    int x = WholePixels(e.E_X), y = WholePixels(e.E_Y);
    if (e.param != 0) {
        int toward = AngleToPoint(x, y, WholePixels(Player.x), WholePixels(Player.y));
        e.angle = (int16_t)((toward + 710 + RandomInt(20)) % HalfDegreeTurn);
        return e.speedParam;
    }
    int homeX, homeY;
    FuzzballHomePoint(e, &homeX, &homeY);
    int64_t dx = (int64_t)homeX - x, dy = (int64_t)homeY - y;
    if (dx * dx + dy * dy <= HomeRadiusSquared)
        e.angle = (int16_t)((WrapHalfDegree(e.angle) + 704 + RandomInt(32)) % HalfDegreeTurn);
    else
        e.angle = (int16_t)((AngleToPoint(x, y, homeX, homeY) + 710 + RandomInt(20)) % HalfDegreeTurn);
    return 0.75f * e.speedParam;
}

static void Hover(EnemyRecord& e, const DriftingFuzzballRule& rule)
{
    e.action = 0;
    if (IsTick() && e.E_TIME >= HoverFirstStep && e.E_TIME <= HoverLastStep) {
        if (e.param == 0) {
            if (Within(e, rule.hoverAlertX, rule.hoverAlertY)) {
                e.param = 1;
                e.E_TIME = HoverLastStep;
            }
        } else if (Within(e, rule.attackX, rule.attackY)) {
            StartEnemyAttack(e, 0);
            if (rule.staysAlertInAttack) e.param = 1;
        } else if (Calm(e, rule)) {
            e.param = 0;
            e.E_TIME = HoverLastStep;
        }
    }
    if (IsTick() && e.E_TIME > HoverLastStep && RandomInt(16) == 1) {
        e.speedParam = rule.speed;
        e.angle = (int16_t)(360 * e.facing);
        e.E_TIME = 0;
        e.state = EnemyStateMove;
    }
}

static void Drift(EnemyRecord& e, const DriftingFuzzballRule& rule, float* targetX, float* targetY)
{
    e.action = 2;
    float speed = 0;
    if (IsTick()) speed = DriftHeading(e);
    else if (rule.keepsTargetBetweenTicks) speed = e.speedParam;
    int heading = WrapHalfDegree(e.angle);
    *targetX = speed * CosTable[heading];
    *targetY = speed * NegSinTable[heading];
    bool settle = false;
    if (IsTick() && e.E_TIME > HoverLastStep && RandomInt(12) == 1) {
        if (e.param == 0) settle = Within(e, rule.driftAlertX, rule.driftAlertY);
        else settle = Within(e, rule.attackX, rule.attackY) || Calm(e, rule);
    }
    // The patience is drawn on every drift step, ticks or not.
    int patience = 120 + RandomInt(180);
    if (IsTick() && !settle && e.E_TIME >= patience) settle = true;
    if (settle) {
        e.E_TIME = 0;
        e.state = EnemyStateGround;
    }
}

void RunDriftingFuzzball(EnemyRecord& e, const DriftingFuzzballRule& rule)
{
    e.guardFlash = GuardingFlash;
    e.airborne = 1;
    float targetX = 0, targetY = 0;
    switch (e.state) {
    case EnemyStateSpawned:
        if (IsTick() && e.E_TIME >= SpawnSteps) {
            e.action = 0;
            e.E_TIME = HoverLastStep;
            e.param = 0;
            e.state = EnemyStateGround;
        }
        break;
    case EnemyStateGround: Hover(e, rule); break;
    case EnemyStateMove:
    case EnemyStateAir: Drift(e, rule, &targetX, &targetY); break;
    default: break;
    }
    int easing = e.state == EnemyStateGround ? HoverEasing : DriftEasing;
    e.E_DX = ApproachValue(e.E_DX, targetX, easing);
    e.E_DY = ApproachValue(e.E_DY, targetY, easing);
    float steps = EnemyMotionSteps();
    e.E_X += steps * e.E_DX;
    e.E_Y += steps * e.E_DY;
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
    if (e.E_DX != 0) e.facing = e.E_DX < 0 ? 1 : 0;
    // One spawned by a wave or a script knows where the player is from the start.
    if (e.placementIndex == 999) e.param = 1;
}

void WhiteFuzzballAct(EnemyRecord& e)
{
    RunDriftingFuzzball(e, WhiteFuzzballDrift);
}

// The lunge: a short wind-up, a dash at the player's face, then braking until the bite.
void WhiteFuzzballAttack(EnemyRecord& e)
{
    e.guardFlash = GuardingFlash;
    if (e.attackNumber != 0) return;
    if (e.frame >= 2) {
        e.E_DX = Damped(e.E_DX, 0.985f);
        e.E_DY = Damped(e.E_DY, 0.985f);
    }
    int64_t dx = (int64_t)WholePixels(Player.x) - WholePixels(e.E_X);
    int64_t dy = (int64_t)WholePixels(Player.y) - WholePixels(e.E_Y);
    if (dx * dx + dy * dy < 1024) {
        e.E_DX = Damped(e.E_DX, 0.95f);
        e.E_DY = Damped(e.E_DY, 0.95f);
    }
    if (!IsTick()) return;
    if (e.frame == 3 && e.E_TIME == 16) SpawnBackEffect(0, e.E_X, e.E_Y, EffectEnemyAttackSign, 16, e.index, 0);
    if (e.frame == 2 && e.E_TIME == 1) {
        int angle = AngleToPoint(WholePixels(e.E_X), WholePixels(e.E_Y), WholePixels(Player.x),
                                 WholePixels(Player.y) - 12);
        e.angle = (int16_t)angle;
        e.E_DX = 1.5f * CosTable[angle];
        e.E_DY = 1.5f * NegSinTable[angle];
        e.airborne = 1;
        e.param = 1;
    }
}
