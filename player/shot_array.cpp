// The shot array: one driver runs every live record of both owners in index order; the player's
// attack objects are spawned from the player's action and frame rows and, when they ride on the
// player, placed on its frame every frame and ended with its attack or their frame's life.
#include <cstring>
#include "core/core.h"
#include "enemies/enemies.h"
#include "player/player.h"
#include "player/player_clock.h"
#include "stage/stage.h"

// Histories of a shot: four entries a frame at normal speed (the four newest equal), one in slow
// motion; entry 0 keeps the position at the end of the previous frame while the record updates.
template <typename T>
static void ShiftShotHistory(T* history, T current)
{
    int step = IsSlowed() ? 1 : 4;
    for (int i = ShotHistoryLength - 1; i >= step; i--) history[i] = history[i - step];
    for (int i = 0; i < step; i++) history[i] = current;
}

static int16_t HistoryPixels(float value)
{
    return (int16_t)WholePixels(value);
}

static void ShiftShotHistories(ShotRecord& shot)
{
    ShiftShotHistory(shot.xHistory, HistoryPixels(shot.x));
    ShiftShotHistory(shot.yHistory, HistoryPixels(shot.y));
    ShiftShotHistory(shot.angleHistory, (int16_t)shot.angle);
}

void UpdateShotRecords()
{
    SHOT = 0;
    SlowMotionRequest = 0;
    for (ShotRecord& shot : ShotArray) {
        if (shot.active == 0) continue;
        SHOT++;
        ShiftShotHistories(shot);
        if (shot.owner == ShotOwnerPlayer) UpdatePlayerAttackObject(shot);
        else if (shot.owner == ShotOwnerEnemy) UpdateEnemyShots(shot);
    }
    // A request of the frame's shots replaces whatever slow motion was running.
    if (SlowMotionRequest > 0) SlowMotion = SlowMotionRequest;
}

void ClearAllShots()
{
    for (ShotRecord& shot : ShotArray) shot.active = 0;
}

// The player's frame rows hold no offset behind the player: x is read unsigned and mirrored.
static float ShotOffsetX(const FrameRow& row, uint8_t facing)
{
    return facing == 0 ? (float)row.shotOffsetX : -(float)row.shotOffsetX;
}

// A heading of the table, mirrored for a shooter that faces left.
static uint16_t MirroredAngle(uint16_t angle, uint8_t facing)
{
    if (facing == 0) return angle;
    return (uint16_t)(angle <= 360 ? 360 - angle : 1080 - angle);
}

int SpawnPlayerAttackObjectAt(const PlayerRecord& source, float x, float y, uint8_t action, uint8_t frame,
                              uint8_t charge, int32_t parameter)
{
    if (action >= PlayerActionCount || frame >= ActionFrameCount) return PlayerShotCount;
    int index = PlayerShotFirst;
    while (index < PlayerShotFirst + PlayerShotCount && ShotArray[index].active != 0) index++;
    if (index == PlayerShotFirst + PlayerShotCount) return PlayerShotCount;
    const ActionRow& R = source.PlayerActionTable[action];
    const FrameRow& W = source.PlayerFrameTable[action][frame];
    ShotRecord& o = ShotArray[index];
    o.recordIndex = (uint16_t)index;
    o.active = 1;
    o.owner = ShotOwnerPlayer;
    o.x = x + ShotOffsetX(W, source.facing);
    o.y = y + (float)W.shotOffsetY;
    o.width = W.shotWidth;
    o.height = W.shotHeight;
    o.age = 0;
    o.param = 0;
    o.work = 0;
    o.angle = 0;
    o.kind = action;
    o.spawnFrame = frame;
    o.shooterType = source.playerType;
    o.shooterIndex = 0;
    o.facing = source.facing;
    o.charged = charge;
    o.moves = R.shotMoves;
    o.onGround = o.falling = o.piercing = o.guardPiercing = o.pointHit = o.noTerrain = 0;
    int capacity = EnemyCapacity < ShotHitFlagCount ? EnemyCapacity : ShotHitFlagCount;
    memset(o.hitFlags, 0, (size_t)capacity);
    if (o.moves) {
        o.angle = MirroredAngle(R.shotAngle, source.facing);
        o.speed = R.shotSpeed;
        int heading = WrapHalfDegree(o.angle);
        o.vx = o.speed * CosTable[heading];
        o.vy = o.speed * NegSinTable[heading];
    } else {
        // A rider keeps no motion of the record's last occupant.
        o.speed = o.vx = o.vy = 0;
    }
    InitPlayerAttackObject(parameter, o);
    for (int i = 0; i < ShotHistoryLength; i++) {
        o.xHistory[i] = HistoryPixels(o.x);
        o.yHistory[i] = HistoryPixels(o.y);
        o.angleHistory[i] = (int16_t)o.angle;
    }
    return index;
}

int SpawnPlayerAttackObjectAs(const PlayerRecord& source, uint8_t action, uint8_t frame, uint8_t charge,
                              int32_t parameter)
{
    return SpawnPlayerAttackObjectAt(source, source.x, source.y, action, frame, charge, parameter);
}

int SpawnPlayerAttackObject(const PlayerRecord& source, int32_t parameter)
{
    return SpawnPlayerAttackObjectAs(source, source.action, source.frame, source.chargeCount, parameter);
}

int SpawnPlayerAttackObjectForMove(const PlayerRecord& player, uint8_t move, int32_t parameter)
{
    int action = move + PlayerActionFirstMove;
    if (action >= PlayerActionCount) return PlayerShotCount;
    return SpawnPlayerAttackObjectAs(player, (uint8_t)action, 0, 0, parameter);
}

// The row an attack object was spawned from: its kind and the frame it came from.
static const FrameRow& SpawnRowOf(const ShotRecord& o)
{
    static const FrameRow NoFrame = {};
    if (o.kind >= PlayerActionCount || o.spawnFrame >= ActionFrameCount) return NoFrame;
    return Player.PlayerFrameTable[o.kind][o.spawnFrame];
}

// An object that rides on the player sits on the player's frame and lasts only while the player
// attacks (in the air only while airborne).
static void PlaceOnPlayer(ShotRecord& o)
{
    const FrameRow& F = SpawnRowOf(o);
    o.x = Player.x + ShotOffsetX(F, o.facing);
    o.y = Player.y + (float)F.shotOffsetY;
    bool attacking = Player.state == PlayerStateAttack || (Player.state == PlayerStateAirAttack && Player.jumpf);
    if (!attacking) o.active = 0;
}

void UpdatePlayerAttackObject(ShotRecord& o)
{
    if (o.moves == 0) PlaceOnPlayer(o);
    else MovePlayerAttackObject(o);
    // An object the terrain ended (a skill shot bursting, a resting drop) is not aged this frame.
    if (!RunPlayerAttackObjectHits(o)) return;
    if (IsTick()) o.age++;
    if (o.moves == 0 && o.age > SpawnRowOf(o).shotLife) o.active = 0;
}
