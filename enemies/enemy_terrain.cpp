// One terrain pass of an enemy: its 24 x 64 box follows its ground line, is pushed out of the
// lines it crossed, kept inside the arena and probed for the ground under it.
#include "bosses/bosses.h"
#include "enemies/enemy_shots.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int EnemyBoxWidth = 24;
constexpr int EnemyBoxHeight = 64;
constexpr uint8_t LandingRecovery = 12;
constexpr int EdgeMargin = 14;           // the box's half width (12) stops this far inside an edge
constexpr int EdgeLeftPlace = 26;
constexpr int EdgeRightPlace = 27;
constexpr int ArenaRightLimit = 786;     // the screen arena of the camera-locked events
constexpr int ArenaRightPlace = 773;
constexpr int StageOneBossMargin = 120;  // the first stage's boss arena is narrower on both sides
constexpr int CeilingY = 32;
constexpr int BelowMapMargin = 32;

// The stage events that lock the camera: their enemies fight within the screen.
static bool CameraLockedEvent(int event)
{
    switch (event) {
    case 2: case 3: case 8: case 13: case 24: case 39: case 43: case 48: case 50: case 56: case 79: return true;
    default: return false;
    }
}

static void VanishBelowMap(EnemyRecord& e)
{
    if (e.E_Y - BelowMapMargin > (float)MapHeight && BOSS_BATTLETIME == 0) e.state = EnemyStateFree;
}

static void KeepInArena(EnemyRecord& e)
{
    if (StageEventId == 0) {
        float m = StageNumber == 1 && BOSS_BATTLETIME > 0 ? (float)StageOneBossMargin : 0.0f;
        if (e.E_X - 12 < m + EdgeMargin) e.E_X = m + EdgeLeftPlace;
        if (e.E_X + 12 >= (float)MapWidth - m - EdgeMargin) e.E_X = (float)MapWidth - m - EdgeRightPlace;
        if (e.E_Y < CeilingY) {
            e.E_Y = CeilingY;
            e.E_DY *= 0.9f;
        }
        VanishBelowMap(e);
    } else if (CameraLockedEvent(StageEventId)) {
        // A defeated record, or the event's first frame, is not held at all.
        if (e.E_LIFE <= 0 || EVENT_TIME == 0) return;
        if (e.E_X - 12 < CameraTargetX + EdgeMargin) e.E_X = CameraTargetX + EdgeLeftPlace;
        if (e.E_X + 12 >= CameraTargetX + ArenaRightLimit) e.E_X = CameraTargetX + ArenaRightPlace;
        if (e.E_Y < CeilingY) {
            e.E_Y = CeilingY;
            e.E_DY *= 0.5f;
        }
        VanishBelowMap(e);
    } else if (e.E_X - 12 < EdgeMargin) {
        e.E_X = EdgeLeftPlace;
    }
}

bool GroundLineHoldsAlways(uint16_t line)
{
    if (line >= CurrentLineCount()) return false;
    int type = CurrentArea()->lines[line].TYPE;
    return type == LineSeesaw || type == LineFloat;
}

static int Probe(const EnemyRecord& e, int below, int previousRise)
{
    Vector3 push;
    return TestTerrainLines((float)WholePixels(e.E_X), (float)(WholePixels(e.E_Y) + below),
                            (float)WholePixels(e.trailX[0]), (float)(WholePixels(e.trailY[0]) - previousRise),
                            EnemyBoxWidth, EnemyBoxHeight, NoLine, 0, &push);
}

static void FollowGround(EnemyRecord& e, float entryY)
{
    if (FollowGroundLine(e.E_X, &e.E_Y, EnemyBoxWidth, EnemyBoxHeight, &e.groundLine) <= 0) {
        e.onGroundLine = 0;
        return;
    }
    if (e.E_DY > 0) {
        if (e.state == EnemyStateAir && e.airborne) {
            e.state = EnemyStateGround;
            e.action = 0;
        }
        if (e.state == EnemyStateSpawned) e.E_TIME = 0;
        e.E_DY = 0;
        e.onGroundLine = 1;
        e.airborne = 0;
    } else if (e.E_Y < entryY && e.state == EnemyStateAttack && e.action != 4) {
        e.onGroundLine = 1;
        e.airborne = 0;
    }
}

void CollideEnemyWithTerrain(EnemyRecord& e, uint8_t prediction)
{
    if (e.hitStop != 0) return;
    float entryY = e.E_Y;
    bool landed = false;
    if (e.onGroundLine == 1) FollowGround(e, entryY);
    int wall;
    int hit = ResolveTerrainCollision(&e.E_X, &e.E_Y, e.trailX[0], e.trailY[0], EnemyBoxWidth, EnemyBoxHeight,
                                      e.skipGroundOnce, e.airborne, &e.onGroundLine, &e.groundLine, &wall, 0);
    if (hit >= TerrainHitFloor && hit <= TerrainHitPlatform && !e.skipGroundOnce) {
        if (e.state == EnemyStateAir && e.airborne) {
            e.state = EnemyStateGround;
            e.action = 0;
            e.landingTimer = LandingRecovery;
        }
        // A knocked-down enemy thuds down while it can still get up, and always in a boss battle.
        bool thud = e.state == EnemyStateDefeat && e.airborne && e.knockbackKind != 6 &&
                    (BOSS_BATTLETIME > 0 || e.E_LIFE > 0);
        if (thud && !prediction) PlaySoundEffect(SoundDown);
        if (e.state == EnemyStateSpawned) e.E_TIME = 0;
        e.airborne = 0;
        e.E_DY = 0;
        landed = true;
    } else if (hit == TerrainHitWallMovingRight || hit == TerrainHitWallMovingLeft) {
        e.E_DX = 0;
        if (e.onGroundLine == 1) FollowGroundLine(e.E_X, &e.E_Y, EnemyBoxWidth, EnemyBoxHeight, &e.groundLine);
    }
    KeepInArena(e);
    if (e.skipGroundOnce) {
        e.skipGroundOnce = 0;
        return;
    }
    if (e.onGroundLine && Probe(e, 2, 1) == TerrainHitNone && !GroundLineHoldsAlways(e.groundLine)) e.onGroundLine = 0;
    if (e.onGroundLine || landed) return;
    int below = Probe(e, 1, 0);
    if (below == TerrainHitNone) e.airborne = 1;
    else if (below >= TerrainHitLandedBase) e.groundLine = (uint16_t)(below - TerrainHitLandedBase);
}

void CollideEnemyWithTerrain(EnemyRecord& e)
{
    CollideEnemyWithTerrain(e, 0);
}
