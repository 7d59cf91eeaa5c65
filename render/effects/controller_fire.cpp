// Where the effect controllers hand over to the shot code: the boss copy or the player copy is
// built here, and every shot or attack object is noted in the fire trace first.
#include "player/player.h"
#include "render/effects/effect_rules.h"

ControllerFire ControllerFires[ControllerFireCapacity];
int ControllerFireCount;

void ClearControllerFires()
{
    ControllerFireCount = 0;
}

static void NoteFire(int effectType, uint8_t playerObject, int pattern, float x, float y, uint8_t action,
                     uint8_t facing, int16_t angle, int32_t time, uint8_t shooterType)
{
    if (ControllerFireCount < ControllerFireCapacity)
        ControllerFires[ControllerFireCount] = {(uint16_t)effectType, playerObject, pattern, x,      y,
                                                action,               facing,       angle,   time,   shooterType};
    if (ControllerFireCount < INT32_MAX) ControllerFireCount++;
}

void FireEnemyShotFrom(int effectType, const EnemyRecord& shooter, int pattern)
{
    NoteFire(effectType, 0, pattern, shooter.E_X, shooter.E_Y, shooter.action, shooter.facing, shooter.angle,
             shooter.E_TIME, shooter.typeId);
    SpawnEnemyShot(shooter, pattern, 0);
}

void FireBossShotCopy(int effectType, float x, float y, int action, int facing, int pattern, int aim)
{
    EnemyRecord& boss = Boss();
    int16_t kept = boss.angle;
    // The shot reads its aim from the boss itself, so the boss holds it only for this call.
    if (aim != NoAim) boss.angle = (int16_t)aim;
    EnemyRecord copy = ShotCopyOf(boss, (uint8_t)action);
    copy.E_X = x;
    copy.E_Y = y;
    if (facing != KeepFacing) copy.facing = (uint8_t)facing;
    FireEnemyShotFrom(effectType, copy, pattern);
    boss.angle = kept;
}

void FirePlayerAttackCopy(int effectType, float x, float y, int parameter)
{
    // The attack object starts at the effect as though the player stood there.
    NoteFire(effectType, 1, parameter, x, y, Player.action, Player.facing, 0, Player.time, 0);
    SpawnPlayerAttackObjectAt(Player, x, y, Player.action, Player.frame, Player.chargeCount, parameter);
}
