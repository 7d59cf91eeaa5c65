// The live table's writers while a stage runs. A stage load copies the whole table back from the
// constant one; between loads only these change a row, each for a rule of the game: a boss whose
// hit box follows its form or the ring around it, and the saucers whose blows start the boss's
// own special state. A type outside the table is left alone.
#include "enemies/enemies.h"

static bool InTable(int type)
{
    return type >= 0 && type < EnemyTypeCount;
}

void SetTypeHitBox(int type, int32_t halfWidth, int32_t halfHeight)
{
    if (!InTable(type)) return;
    EnemyTypeTable[type].halfWidth = halfWidth;
    EnemyTypeTable[type].halfHeight = halfHeight;
}

void SetTypeHitOffset(int type, int32_t offsetX, int32_t offsetY)
{
    if (!InTable(type)) return;
    EnemyTypeTable[type].hitOffsetX = offsetX;
    EnemyTypeTable[type].hitOffsetY = offsetY;
}

void RestoreTypeHitBox(int type)
{
    if (!InTable(type)) return;
    SetTypeHitBox(type, EnemyTypeTableInitial[type].halfWidth, EnemyTypeTableInitial[type].halfHeight);
}

void RestoreTypeHitOffset(int type)
{
    if (!InTable(type)) return;
    SetTypeHitOffset(type, EnemyTypeTableInitial[type].hitOffsetX, EnemyTypeTableInitial[type].hitOffsetY);
}

void SetTypeSpecialKind(int type, int32_t kind)
{
    if (InTable(type)) EnemyTypeTable[type].specialKind = kind;
}
