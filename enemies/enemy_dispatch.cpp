// The per-type steps by typeId through the type table: act, attack, pose, shot set-up and shot
// drawing. Bosses are enemy types too and are reached only this way.
#include "enemies/enemy_type_table.h"
#include "frontend/frontend.h"
#include "player/player_clock.h"

void ShiftEnemyHistories(EnemyRecord& e)
{
    ShiftQuarterStepHistory(e.trailX, EnemyHistoryLength, e.E_X);
    ShiftQuarterStepHistory(e.trailY, EnemyHistoryLength, e.E_Y);
    ShiftQuarterStepHistory(e.drawnActionHist, EnemyHistoryLength, e.drawnAction);
    ShiftQuarterStepHistory(e.angleHist, EnemyHistoryLength, e.angle);
    ShiftQuarterStepHistory(e.poseHist, EnemyHistoryLength, e.pose);
}

void RunEnemyAct(EnemyRecord& e)
{
    ShiftEnemyHistories(e);
    // In boss practice nothing acts; attacks, knock-backs and defeats still step.
    if (e.hitStop != 0 || ExtraMode == ExtraModeBossPractice) return;
    if (const auto act = EnemyModule(e.typeId).act) act(e);
}

void RunEnemyAttackByType(EnemyRecord& e)
{
    if (const auto attack = EnemyModule(e.typeId).attack) attack(e);
}

uint8_t GetEnemyPoseImage(EnemyRecord& e)
{
    const auto pose = EnemyModule(e.typeId).pose;
    e.pose = pose ? pose(e) : 0;
    return e.pose;
}

void InitEnemyShotByType(ShotRecord& shot, int pattern)
{
    if (const auto init = EnemyModule(shot.shooterType).shotInit) init(shot, pattern);
}

// The types without a drawing (the rabbit's and the black fuzzball's bodies, the oni's swings,
// the summons) fire invisible hit areas.
int DrawEnemyShotByType(ShotRecord& shot)
{
    const auto draw = EnemyModule(shot.shooterType).shotDraw;
    if (!draw) return 0;
    draw(shot);
    return 1;
}
