// What the red, green, blue, yellow and black fuzzballs share: their attack and shot rows, the
// home point, the copy shots and the small motion rules of their acts, attacks and shots.
#include "enemies/enemy_types.h"
#include "platform/random.h"
#include "player/player_clock.h"
#include "render/effects/effects.h"
#include "stage/stage.h"

// Fills a fuzzball type slot's action and frame tables from its attack rows, placing row k at
// action 6+k, and holds the steps that the fuzzballs' acts, attacks and shots share.
// DefineFuzzballActions and DefineFuzzballFrames each wipe the slot and lay the pose rows down
// before the attack rows, so both must be given the same rows and count. The act helpers pass
// state through E_TIME: leaving spawn sets it to RestSteps, and setting off needs it above that.
// Shots go out from a copy of the enemy, and they find their shooter again by index.
constexpr int AttackImages = 10;
constexpr int AttackColumns = 5;
constexpr int AttackRows = 2;
constexpr int AttackCell = 80;
constexpr int HeldFrameSteps = 36;   // the row after an attack's last frame, never reached
constexpr int ShotOnlySteps = 4;
constexpr int StrikeFrame = 6;       // the frame whose step 1 puts out an attack's own shot
constexpr int CopyShotAction = 7;
constexpr int StrikeFlashEffect = 116;
constexpr int StrikeFlashLife = 16;
constexpr int SpawnSteps = 8;
constexpr int RestSteps = 24;

static bool HasImages(const FuzzballActionRow& row)
{
    // A zero first duration marks a shot-only row: one image, one frame, no cells.
    return row.durations[0] != 0;
}

void DefineFuzzballActions(int32_t slot, const FuzzballActionRow* rows, int count)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    DefineFuzzballPoseActions(slot);
    // Row k lands at action 6+k, and rows that would pass the last action are dropped instead of
    // being written beyond the table.
    for (int k = 0; k < count && 6 + k < EnemyActionCount; k++) {
        const FuzzballActionRow& shot = rows[k];
        ActionRow& row = ActionTable[slot][6 + k];
        bool images = HasImages(shot);
        row.imageCount = images ? AttackImages : 1;
        row.columns = images ? AttackColumns : 1;
        row.rows = images ? AttackRows : 1;
        SetActionHit(row,
                     {shot.damage, shot.hitStun, shot.hitStopTime, shot.hitGain, shot.reactParam, shot.hitReaction});
        row.shotMoves = shot.moves;
        row.shotHitsTerrain = shot.terrain;
        row.shotSpeed = shot.speed;
    }
}

void DefineFuzzballFrames(int32_t slot, const FuzzballActionRow* rows, int count)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    DefineFuzzballPoseFrames(slot);
    for (int k = 0; k < count && 6 + k < EnemyActionCount; k++) {
        const FuzzballActionRow& shot = rows[k];
        bool images = HasImages(shot);
        // An attack with images gets eleven frame rows: ten timed by its durations, then one held
        // for HeldFrameSteps.
        int frames = images ? AttackImages + 1 : 1;
        for (int f = 0; f < frames; f++) {
            FrameRow& row = FrameTable[slot][6 + k][f];
            row.shotOffsetY = shot.offsetY;
            row.shotWidth = shot.width;
            row.shotHeight = shot.height;
            if (!images) {
                row.duration = ShotOnlySteps;   // no cells: the slot's pictures stop before it
                continue;
            }
            row.duration = f < AttackImages ? shot.durations[f] : HeldFrameSteps;
            row.cellWidth = row.cellHeight = AttackCell;
            row.pivotX = row.pivotY = AttackCell / 2;
        }
        // A shotLife of zero leaves frame 6 unmarked, so the attack puts out no shot of its own.
        if (shot.shotLife == 0) continue;
        FrameRow& strike = FrameTable[slot][6 + k][StrikeFrame];
        strike.shotFlag = 1;
        strike.shotStep = 1;
        strike.shotLife = shot.shotLife;
    }
}

bool FuzzballHomePoint(const EnemyRecord& e, int* x, int* y)
{
    // The home is the placement entry only when the area and placement index are in range and
    // within the area's placement count; otherwise the spawn point in whole pixels is used and
    // false is returned.
    bool placed = AreaNumber >= 0 && AreaNumber < AreaCapacity && e.placementIndex < PlacementCapacity &&
                  (int)e.placementIndex < EnemyPlacementCount[AreaNumber];
    if (!placed) {
        *x = WholePixels(e.spawnX);
        *y = WholePixels(e.spawnY);
        return false;
    }
    const PlacementEntry& home = EnemyPlacementTable[AreaNumber][e.placementIndex];
    *x = home.X;
    *y = home.Y;
    return true;
}

bool FuzzballLeavesSpawn(EnemyRecord& e)
{
    // For example, on a tick with E_TIME at 8 the fuzzball turns to the ground state with action 0
    // and E_TIME 24.
    if (!IsTick() || e.E_TIME < SpawnSteps) return false;
    e.action = 0;
    e.state = EnemyStateGround;
    e.E_TIME = RestSteps;
    return true;
}

bool FuzzballSetsOff(EnemyRecord& e, bool atRandom)
{
    // Action 0 is set on every call, even when the fuzzball stays put.
    e.action = 0;
    if (!IsTick() || e.E_TIME <= RestSteps) return false;
    // With atRandom, only a draw of exactly 1 lets the fuzzball set off on this tick.
    if (atRandom && RandomInt(16) != 1) return false;
    e.state = EnemyStateMove;
    e.E_TIME = 0;
    return true;
}

void StartFuzzballAttack(EnemyRecord& e)
{
    // param and subPattern are saved around StartEnemyAttack and put back, so whatever that call
    // does to them, they survive into the attack.
    int16_t param = e.param, subPattern = e.subPattern;
    StartEnemyAttack(e, 0);
    e.param = param;
    e.subPattern = subPattern;
}

void FireFuzzballCopyShot(const EnemyRecord& e, int pattern)
{
    // The shot is spawned from a copy, so the shooter's own action, frame and E_TIME stay
    // unchanged.
    EnemyRecord copy = e;
    copy.action = CopyShotAction;
    copy.frame = 0;
    copy.E_TIME = 0;
    SpawnEnemyShot(copy, pattern, 0);
}

void MoveFuzzball(EnemyRecord& e, bool obeysSlowDown)
{
    // Without obeysSlowDown the step count is 1 while slowed and 4 otherwise; for example, E_DX
    // 0.5 moves the fuzzball 2 px when it is not slowed.
    float steps = obeysSlowDown ? EnemyMotionSteps() : IsSlowed() ? 1.0f : 4.0f;
    e.E_X += steps * e.E_DX;
    e.E_Y += steps * e.E_DY;
    // Terrain is checked only while noTerrainTimer is zero.
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
}

void BrakeFuzzball(EnemyRecord& e, float k)
{
    e.E_DX = Damped(e.E_DX, k);
    e.E_DY = Damped(e.E_DY, k);
}

void BobFuzzball(EnemyRecord& e)
{
    // A new bob speed is set only once the vertical speed has fallen to 0.05 or below; E_TIME 10
    // reads table entry 120.
    float dy = e.E_DY < 0 ? -e.E_DY : e.E_DY;
    if (dy <= 0.05f) e.E_DY = 0.05f * NegSinTable[WrapHalfDegree((int)((int64_t)e.E_TIME * 12 % HalfDegreeTurn))];
}

void FlashFuzzballStrike(const EnemyRecord& e)
{
    SpawnBackEffect(0, e.E_X, e.E_Y, StrikeFlashEffect, StrikeFlashLife, e.index, 0);
}

int64_t FuzzballDistanceSquared(const EnemyRecord& e, float x, float y)
{
    // The distance is taken in whole pixels and widened to 64 bits before squaring; an offset of 3
    // and 4 px gives 25.
    int64_t dx = (int64_t)WholePixels(x) - WholePixels(e.E_X);
    int64_t dy = (int64_t)WholePixels(y) - WholePixels(e.E_Y);
    return dx * dx + dy * dy;
}

EnemyRecord* FuzzballShotShooter(const ShotRecord& shot)
{
    // An out-of-range shooter index yields nullptr.
    return shot.shooterIndex < EnemyRecordCount ? &EnemyRecords[shot.shooterIndex] : nullptr;
}

void FlyFuzzballShot(ShotRecord& shot)
{
    // Shots ignore EnemyMotionSteps and use 1 step while slowed and 4 otherwise.
    float steps = IsSlowed() ? 1.0f : 4.0f;
    shot.x += steps * shot.vx;
    shot.y += steps * shot.vy;
}

void AimFuzzballShot(ShotRecord& shot, float speed, int angle)
{
    // The angle is wrapped before it indexes the cosine and sine tables.
    shot.angle = (uint16_t)WrapHalfDegree(angle);
    shot.speed = speed;
    shot.vx = speed * CosTable[shot.angle];
    shot.vy = speed * NegSinTable[shot.angle];
}
