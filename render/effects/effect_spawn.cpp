// The generic spawners, the fixed one-record spawners and the chain copies.
#include "core/core.h"
#include "enemies/enemies.h"
#include "platform/random.h"
#include "player/player.h"
#include "render/effects/effect_slots.h"
#include "render/effects/effects.h"

// Copies never go into record 0: a chainNext of 0 marks the end of a chain.
constexpr EffectRange ChainCopyRange = {1, BackLayerRange.last};

EffectPoint PointOf(const PlayerRecord& player)
{
    return {player.x, player.y};
}

EffectPoint PointOf(const EnemyRecord& enemy)
{
    return {enemy.E_X, enemy.E_Y};
}

EffectPoint PointOf(const ShotRecord& shot)
{
    return {shot.x, shot.y};
}

// The point an enemy is hit at: its position moved by its type's offset, mirrored by facing.
EffectPoint HitCentreOf(const EnemyRecord& enemy)
{
    int offsetX = 0;
    int offsetY = 0;
    if (enemy.typeId < EnemyTypeCount) {
        offsetX = EnemyTypeTable[enemy.typeId].hitOffsetX;
        offsetY = EnemyTypeTable[enemy.typeId].hitOffsetY;
    }
    return {enemy.E_X + (float)((1 - 2 * enemy.facing) * offsetX), enemy.E_Y + (float)offsetY};
}

void ChainEffectCopies(int copies, int needed, int head, uint8_t hold)
{
    if (head < 0 || head >= EffectCapacity || !Effects[head].active) return;
    int found = 0;
    for (int i = FindFreeEffect(ChainCopyRange, 0); found < needed && i != NoEffectRecord;
         i = FindFreeEffect(ChainCopyRange, i + 1))
        found++;
    if (found < needed) {
        // A chain is either whole or absent: the head goes with it.
        Effects[head].active = 0;
        SyncEffectSlot(head);
        return;
    }
    int prev = head;
    for (int i = FindFreeEffect(ChainCopyRange, 0); copies > 0 && i != NoEffectRecord;
         i = FindFreeEffect(ChainCopyRange, i + 1)) {
        Effects[i] = Effects[prev];
        SyncEffectSlot(i);
        copies--;
        Effects[i].chainLength = (uint16_t)copies;
        Effects[i].chainNext = 0;
        Effects[i].chainHidden = 1;
        Effects[prev].chainNext = i;
        prev = i;
    }
    // The copies were made first, so only the head holds and stays put.
    if (hold != 0) {
        Effects[head].detached = 1;
        Effects[head].holdFrames = hold;
    }
}

static void SpawnLayerEffect(EffectRange range, int chainLength, float x, float y, int type, int life,
                             int param, int angle)
{
    int index = TakeFreeEffect(range);
    if (index == NoEffectRecord) return;
    EffectRecord& e = Effects[index];
    e.angle = (uint16_t)angle;
    e.type = (uint16_t)type;
    e.x = x;
    e.y = y;
    e.life = life;
    e.param = param;
    if (chainLength <= 0) return;
    for (int k = 0; k < EffectHistoryLength; k++) {
        e.historyX[k] = x;
        e.historyY[k] = y;
        e.historyAngle[k] = (uint16_t)angle;
    }
    e.chainLength = (uint16_t)chainLength;
    e.chained = 1;
    ChainEffectCopies(chainLength, chainLength, index, 0);
}

void SpawnBackEffect(int chainLength, float x, float y, int type, int life, int param, int angle)
{
    SpawnLayerEffect(BackLayerRange, chainLength, x, y, type, life, param, angle);
}

void SpawnFrontEffect(int chainLength, float x, float y, int type, int life, int param, int angle)
{
    SpawnLayerEffect(FrontLayerRange, chainLength, x, y, type, life, param, angle);
}

static void SpawnMovingEffect(EffectRange range, int direction, float x, float y, float speed, int type,
                              int life, bool atStart, int param, int drawAngle)
{
    int index = TakeFreeEffect(range);
    if (index == NoEffectRecord) return;
    EffectRecord& e = Effects[index];
    int d = WrapHalfDegree(direction);
    e.speed = speed;
    e.angle = (uint16_t)drawAngle;
    e.vx = speed * CosTable[d];
    e.vy = speed * NegSinTable[d];
    if (atStart) {
        // One quarter step ahead, as if it had already moved once.
        e.x = x + e.vx;
        e.y = y + e.vy;
    } else {
        // Far enough back to reach (x, y) as its life runs out at normal speed.
        e.x = x - e.vx * (float)life * 4.0f;
        e.y = y - e.vy * (float)life * 4.0f;
    }
    e.type = (uint16_t)type;
    e.life = life;
    e.param = param;
}

void SpawnMovingBackEffect(int direction, float x, float y, float speed, int type, int life, uint8_t atStart,
                           int param, int drawAngle)
{
    SpawnMovingEffect(BackLayerRange, direction, x, y, speed, type, life, atStart != 0, param, drawAngle);
}

void SpawnMovingFrontEffect(int direction, float x, float y, float speed, int type, int life, int param,
                            int drawAngle)
{
    SpawnMovingEffect(FrontLayerRange, direction, x, y, speed, type, life, true, param, drawAngle);
}

// A still record in the back layer; nullptr when the layer is full.
static EffectRecord* SpawnStillBackEffect(int type, float x, float y, int life)
{
    int index = TakeFreeEffect(BackLayerRange);
    if (index == NoEffectRecord) return nullptr;
    EffectRecord& e = Effects[index];
    e.type = (uint16_t)type;
    e.x = x;
    e.y = y;
    e.life = life;
    return &e;
}

void SpawnEnemyAppearEffect(const EnemyRecord& enemy)
{
    EffectPoint centre = HitCentreOf(enemy);
    EffectRecord* e = SpawnStillBackEffect(EffectEnemyAppear, centre.x, centre.y, 32);
    if (e) e->angle = (uint16_t)RandomInt(719);
}

void SpawnPlayerDashEffect(const PlayerRecord& player)
{
    EffectRecord* e = SpawnStillBackEffect(EffectPlayerDash, player.x, player.y - 6.0f, 24);
    if (!e) return;
    // Within 32 half-degrees of the dash's own direction.
    e->angle = (uint16_t)WrapHalfDegree(RandomInt(64) + player.flightAngle + 688);
    e->param = 630;
}

void SpawnGlowEffect(float x, float y, int life, int soundAt, int param)
{
    EffectRecord* e = SpawnStillBackEffect(EffectGlow, x, y, life);
    if (!e) return;
    // The glow plays its sound when its life reaches lifeTotal.
    e->lifeTotal = (uint16_t)(soundAt != 0 ? soundAt : life);
    e->param = param;
}

void SpawnEnemyMarkEffect(const EnemyRecord& enemy)
{
    EffectRecord* e = SpawnStillBackEffect(EffectEnemyMark, enemy.E_X, enemy.E_Y, 12);
    if (!e) return;
    e->variant = 1;
    e->param = enemy.index;
}
