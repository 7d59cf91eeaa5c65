// The branches of rows 0 and 2 of the stage-0 and stage-1 bosses.
#include "bosses/boss_ground_branches.h"

static int16_t BranchOfZone(uint8_t zone)
{
    if (zone >= 1 && zone <= 3) return BranchFar;
    if (zone >= 4 && zone <= 7) return BranchMiddle;
    return BranchNear;
}

bool GroundBranchLoopStep(EnemyRecord& boss)
{
    if (BossLoopStarts(boss)) boss.subPattern = BranchOfZone(boss.playerZone);
    return BossScriptOnGround(boss);
}

bool InBranchWindow(int t)
{
    if (t <= BranchUntil) return t >= BranchFrom;
    RestartBossLoop();
    return false;
}
