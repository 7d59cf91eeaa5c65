// What the summons of the stage-2 and stage-4 bosses share: placeholder tables (neither has
// pictures) and the ends that count them down on the boss.
#include "enemies/enemy_types.h"
#include "render/render.h"

// Neither summon has pictures: the placeholder rows only give the framework frames to step.
void DefineSummonPlaceholderActions(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++) ActionTable[slot][a] = {};
    for (int a = 0; a < 6; a++) {
        uint8_t frames = a < 3 ? 6 : 1;
        DefineBrawlerAction(ActionTable[slot][a], frames, frames, 1, BrawlerPoseHit);
        ActionTable[slot][a].spareWord = 1;
    }
}

void DefineSummonPlaceholderFrames(int32_t slot)
{
    if (slot < 0 || slot >= TypeSlotCount) return;
    for (int a = 0; a < EnemyActionCount; a++)
        for (int f = 0; f < ActionFrameCount; f++) FrameTable[slot][a][f] = {};
    for (int a = 0; a < 6; a++)
        for (int f = 0; f < (a < 3 ? 6 : 1); f++) FillBrawlerFrame(FrameTable[slot][a][f], 1, 48, 48, 24, 24);
}

void LowerSummonCount()
{
    if (EnemyRecords[0].param > 0) EnemyRecords[0].param--;
}

void EndSummonWithExplosion(EnemyRecord& e)
{
    FreeEnemyRecord(e);
    SpawnDefeatExplosion(e);
}
