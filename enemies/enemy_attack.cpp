// The attack state every enemy and boss shares: the action's frames play by their durations and
// the frame rows schedule the shots; the type's Attack adds the attack's own motion first.
#include "enemies/enemies.h"
#include "player/player_clock.h"
#include "stage/stage.h"

constexpr float StillSpeed = 0.05f;       // slower drift than this stops dead
constexpr uint8_t DefeatVolleyAction = 7;
constexpr int DefeatVolleyCount = 16;

// The slow-down special states halve every enemy's motion.
float EnemyMotionSteps()
{
    float steps = IsSlowed() ? 1.0f : 4.0f;
    if (SpecialStateIs(SpecialKindEarthSpiritOne) || SpecialStateIs(SpecialKindBlueFairy)) steps *= 0.5f;
    return steps;
}

void StartEnemyAttack(EnemyRecord& e, uint8_t n)
{
    e.state = EnemyStateAttack;
    e.attackNumber = n;
    e.action = (uint8_t)(n + 6);
    e.E_TIME = 0;
    e.frame = 0;
    e.param = 0;
    e.subPattern = 0;
    e.jumpStarted = 0;
}

static const ActionRow* EnemyActionRow(const EnemyRecord& e)
{
    if (e.action >= EnemyActionCount) return nullptr;
    return &ActionTable[EnemyTypeSlot(e.typeId)][e.action];
}

static const FrameRow* EnemyFrameRow(const EnemyRecord& e)
{
    if (e.action >= EnemyActionCount || e.frame >= ActionFrameCount) return nullptr;
    return &FrameTable[EnemyTypeSlot(e.typeId)][e.action][e.frame];
}

void RunEnemyAttack(EnemyRecord& e)
{
    ShiftEnemyHistories(e);
    if (e.hitStop != 0) return;
    RunEnemyAttackByType(e);
    if (e.E_DX > -StillSpeed && e.E_DX < StillSpeed) e.E_DX = 0;
    float steps = EnemyMotionSteps();
    e.E_X += steps * e.E_DX;
    e.E_Y += steps * e.E_DY;
    const FrameRow* frame = EnemyFrameRow(e);
    if (frame == nullptr || e.E_TIME >= (int32_t)frame->duration) {
        // A frame written from outside (a story pose of 255) must not wrap to 0 and hold the
        // attack for good: the count stops at its top, which every imageCount ends on.
        if (e.frame < UINT8_MAX) e.frame++;
        e.E_TIME = 0;
    }
    const ActionRow* action = EnemyActionRow(e);
    if (action == nullptr || e.frame >= action->imageCount) {
        // The end frame fires nothing and leaves the terrain to the next step.
        e.E_TIME = 0;
        e.frame = 0;
        if (e.airborne == 1) {
            e.action = 2;
            e.state = EnemyStateAir;
        } else {
            e.action = 0;
            e.state = EnemyStateGround;
        }
        return;
    }
    frame = EnemyFrameRow(e);
    // Slow motion repeats a frame's E_TIME over four frames: shots go on ticks so none fires twice.
    if (frame != nullptr && IsTick()) {
        if (frame->shotFlag == 1 && e.E_TIME == (int32_t)frame->shotStep) SpawnEnemyShot(e, 0, 0);
        else if (frame->chargeWindow > 0 && e.E_TIME == (int32_t)frame->chargeWindow) SpawnEnemyShot(e, 0, 1);
    }
    if (e.noTerrainTimer == 0) CollideEnemyWithTerrain(e);
}

// Mirrors a HalfDegree heading for a left-facing shooter: up stays up, right becomes left.
static int MirroredAngle(int a)
{
    return a <= 360 ? 360 - a : 1080 - a;
}

EnemyRecord ShotCopyOf(const EnemyRecord& shooter, uint8_t action)
{
    EnemyRecord copy = shooter;
    copy.action = action;
    copy.frame = 0;
    copy.E_TIME = 0;
    return copy;
}

void SpawnEnemyShot(const EnemyRecord& shooter, int pattern, uint8_t harmless)
{
    int index = EnemyShotFirst;
    while (index < ShotCapacity && ShotArray[index].active != 0) index++;
    if (index == ShotCapacity) return;
    ShotRecord& shot = ShotArray[index];
    shot = ShotRecord{};
    shot.recordIndex = (uint16_t)index;
    shot.active = 1;
    shot.owner = ShotOwnerEnemy;
    const FrameRow* frame = EnemyFrameRow(shooter);
    const ActionRow* action = EnemyActionRow(shooter);
    if (frame != nullptr) {
        shot.x = shooter.E_X + (float)(1 - 2 * shooter.facing) * (float)frame->shotOffsetX;
        shot.y = shooter.E_Y + (float)frame->shotOffsetY;
        shot.width = frame->shotWidth;
        shot.height = frame->shotHeight;
    } else {
        shot.x = shooter.E_X;
        shot.y = shooter.E_Y;
    }
    shot.kind = shooter.action;
    shot.shooterType = shooter.typeId;
    shot.shooterIndex = (uint16_t)shooter.index;
    shot.facing = shooter.facing;
    shot.moves = action != nullptr ? action->shotMoves : 0;
    shot.spawnFrame = shooter.frame;
    shot.noTerrain = 0;
    if (shot.moves != 0) {
        int angle = WrapHalfDegree(action->shotAngle);
        if (shooter.facing == 1) angle = WrapHalfDegree(MirroredAngle(angle));
        shot.angle = (uint16_t)angle;
        shot.speed = action->shotSpeed;
        shot.vx = shot.speed * CosTable[angle];
        shot.vy = shot.speed * NegSinTable[angle];
    }
    shot.harmless = harmless != 0 ? 1 : 0;
    InitEnemyShotByType(shot, pattern);
    for (int i = 0; i < ShotHistoryLength; i++) {
        shot.xHistory[i] = (int16_t)WholePixels(shot.x);
        shot.yHistory[i] = (int16_t)WholePixels(shot.y);
        shot.angleHistory[i] = (int16_t)shot.angle;
    }
}

// Zones, by the horizontal band first: far beyond 390 px, middle beyond 140, near; in each band
// below before above. A near, level player stands in front (8) or behind (12).
static uint8_t PlayerZoneOf(const EnemyRecord& e)
{
    float dx = Player.x - e.E_X, dy = Player.y - e.E_Y;
    float distance = dx < 0 ? -dx : dx;
    bool attacking = Player.state == PlayerStateAttack || Player.state == PlayerStateAirAttack || Player.skillStance != 0;
    if (distance > 390) return dy > 160 ? 3 : dy < -160 ? 2 : 1;
    if (distance > 140) {
        if (dy > 120) return 6;
        if (dy < -120) return 5;
        bool facesEnemy = (dx >= 0 && Player.facing == 1) || (dx < 0 && Player.facing == 0);
        return Player.skillStance != 0 && facesEnemy ? 7 : 4;
    }
    uint8_t zone;
    if (dy > 100) zone = 10;
    else if (dy < -100) zone = 9;
    else {
        bool behind = (dx >= 0 && e.facing == 1) || (dx < 0 && e.facing == 0);
        zone = behind ? 12 : 8;
    }
    if (attacking) zone = zone == 12 ? 13 : 11;
    return zone;
}

void ClassifyPlayerPosition(EnemyRecord& e, int period)
{
    if (period != 1 && !(IsTick() && period > 0 && G_TIME % period == 1)) return;
    e.playerZone = PlayerZoneOf(e);
}

void FireDefeatVolley(EnemyRecord& enemy, int firstPattern)
{
    enemy.action = DefeatVolleyAction;
    for (int k = 0; k < DefeatVolleyCount; k++) SpawnEnemyShot(enemy, firstPattern + k, 0);
}
