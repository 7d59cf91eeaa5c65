// Enemies entering play: from arguments (waves, story actors, summons) or from a placement of the
// current area when the player comes near.
#include <cstring>
#include "enemies/enemies.h"
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "player/player_clock.h"
#include "render/render.h"
#include "stage/stage.h"

constexpr int PlacedFromArguments = 999;
constexpr int QuietAppearDistance = 600;   // enemies set this far out appear without the appear effect
constexpr int NoneMarked = 999;
constexpr int RegistryFirst = 1;
constexpr int RegistryLast = 2;

static bool ValidType(int type)
{
    return type >= 1 && type < EnemyTypeCount;
}

void InitEnemyFromPlacement(EnemyRecord& e, int placement)
{
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity || placement < 0 || placement >= PlacementCapacity) return;
    const PlacementEntry& entry = EnemyPlacementTable[AreaNumber][placement];
    e.typeId = entry.TYPE;
    e.E_X = (float)entry.X + 16;   // the chip's centre
    e.E_Y = (float)entry.Y + 16;
    e.param = entry.trait;
    e.placementIndex = (uint16_t)placement;
    bool playerLeft = Player.x < e.E_X;
    // A facing of 1 turns the enemy toward the player, 0 away from it.
    e.facing = (uint8_t)(entry.facing ? playerLeft : !playerLeft);
    if (entry.appearDistance < QuietAppearDistance) SpawnEnemyAppearEffect(e);
}

static void ApplyDifficulty(EnemyRecord& e, int placement)
{
    const EnemyTypeModule& type = EnemyModule(e.typeId);
    if (Difficulty == 1) {
        if (type.hardLife == HardLifeThirdMore) e.E_LIFE = (int16_t)(int)((float)e.E_LIFE * 1.3f);
        else if (type.hardLife == HardLifeDoubled) e.E_LIFE = (int16_t)(e.E_LIFE * 2);
    }
    if (type.strongerInLaterCaves &&
        (StageNumber == 3 || (StageNumber == 2 && AreaNumber == 3) ||
         (StageNumber == 2 && AreaNumber == 2 && placement == 5)))
        e.E_LIFE = (int16_t)(e.E_LIFE * 2);
}

int SpawnEnemy(uint8_t type, uint8_t fromArgs, float x, float y, int32_t placement, int16_t param,
               int32_t registrySlot, uint8_t scripted)
{
    int capacity = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    int i = 0;
    while (i < capacity && EnemyRecords[i].state != EnemyStateFree) i++;
    if (i >= capacity) return -1;
    EnemyRecord& e = EnemyRecords[i];
    memset(&e, 0, sizeof e);
    if (fromArgs) {
        e.E_X = x;
        e.E_Y = y;
        e.param = param;
        e.placementIndex = PlacedFromArguments;
        e.typeId = type;
        e.facing = Player.x < x ? 1 : 0;
        if (registrySlot == 0 && !EnemyModule(type).summoned)
            SpawnEnemyAppearEffect(e);
    } else {
        // The placement carries the type (a map entry's own TYPE rules over the argument).
        InitEnemyFromPlacement(e, placement);
    }
    e.spawnX = e.E_X;
    e.spawnY = e.E_Y;
    e.action = 0;
    e.state = EnemyStateSpawned;
    e.index = (int16_t)i;
    e.E_LIFE = ValidType(e.typeId) ? (int16_t)EnemyTypeTable[e.typeId].life : 0;
    ApplyDifficulty(e, placement);
    if (Player.markedEnemy == i) {
        // A newcomer never inherits the mark of the enemy that had its record.
        Player.markTime = 0;
        Player.markedEnemy = NoneMarked;
    }
    if (registrySlot >= RegistryFirst && registrySlot <= RegistryLast) EnemyRegistry[registrySlot] = i;
    e.lifeMax = e.E_LIFE;
    if (scripted) e.scripted = 1;
    if (SpecialStateIs(SpecialKindVeteranFairyTwo)) FreezeEnemy(e);
    return i;
}

void SpawnPlacedEnemiesNearCamera()
{
    // While the camera holds its x nothing appears, however close the player is.
    if (CameraMode == CameraFollowY) return;
    if (AreaNumber < 0 || AreaNumber >= AreaCapacity) return;
    int64_t triggerX = WholePixels(Player.x);
    int64_t triggerY = WholePixels(CameraY + 225);   // the screen's middle, not the player
    for (int n = 0; n < PlacementCapacity; n++) {
        PlacementEntry& entry = EnemyPlacementTable[AreaNumber][n];
        if (entry.spawned || entry.appearDistance == 0) continue;
        int64_t dx = triggerX - entry.X, dy = triggerY - entry.Y;
        int64_t radius = entry.appearDistance;
        // Outside the square around the circle first, so the squares below stay far from overflow
        // whatever positions a map holds.
        if (dx > radius || dx < -radius || dy > radius || dy < -radius) continue;
        if (dx * dx + dy * dy > radius * radius) continue;
        // A type the game does not know never spawns; the entry is used up all the same.
        if (ValidType(entry.TYPE)) SpawnEnemy(entry.TYPE, 0, (float)entry.X, (float)entry.Y, n, 0, 0, 0);
        entry.spawned = 1;
    }
}

void FreeEnemyRecord(EnemyRecord& e)
{
    e.state = EnemyStateFree;
    if (LockedEnemy == (uint16_t)e.index) LockedEnemy = NoLockedEnemy;
}
