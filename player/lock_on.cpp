// The lock-on search of the player's attacks and skills, also used by the effects and bosses.
#include <cmath>
#include "enemies/enemies.h"
#include "player/player.h"
#include "stage/stage.h"

enum {
    NotFound = 9999,
    BoxSlack = 14,           // the hit box counts from 14 px inside its edges
};

constexpr float BehindAllowance = 16;   // an enemy this close behind the player still counts

static const EnemyTypeRow NoTypeRow = {};

// The type's row; a record carrying a type outside the table has no box.
static const EnemyTypeRow& TypeRowOf(const EnemyRecord& e)
{
    return e.typeId < EnemyTypeCount ? EnemyTypeTable[e.typeId] : NoTypeRow;
}

// During the final battle's hidden phase there is nothing to lock on to.
static bool LockOnHidden()
{
    const EnemyRecord& boss = EnemyRecords[0];
    return StageNumber == 6 && boss.phaseGroup == 2 && boss.param == 1;
}

static bool BehindPlayer(float offset)
{
    if (fabsf(offset) <= BehindAllowance) return false;
    bool facingRight = Player.facing == 0;
    return facingRight ? offset < 0 : offset > 0;
}

// The distance from the point to the box, per axis, with its slack; inside counts as 0.
static int64_t BoxGap(float offset, int32_t halfSize)
{
    int64_t gap = WholePixels(fabsf(offset) - (float)(halfSize - BoxSlack));
    return gap > 0 ? gap : 0;
}

bool FindNearestEnemy(int32_t range, float x, float y, int32_t* out, uint8_t mode)
{
    *out = NotFound;
    if (LockOnHidden()) return false;
    int count = EnemyCapacity < EnemyRecordCount ? EnemyCapacity : EnemyRecordCount;
    int64_t best = (int64_t)range * range;
    for (int i = 0; i < count; i++) {
        const EnemyRecord& e = EnemyRecords[i];
        if (e.state == EnemyStateFree || (mode == 1 && e.E_LIFE <= 0)) continue;
        if (BehindPlayer(e.E_X - x)) continue;
        const EnemyTypeRow& row = TypeRowOf(e);
        int64_t ex = BoxGap(x - e.E_X, row.halfWidth);
        int64_t ey = BoxGap(y - e.E_Y, row.halfHeight);
        int64_t distance = ex * ex + ey * ey;
        if (distance < best) {
            best = distance;
            *out = i;
        }
    }
    return *out != NotFound;
}
