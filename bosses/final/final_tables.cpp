// The final form's action and frame tables, built whole into its fixed type slot. It has no
// picture folder: every row draws nothing of its own.
#include "bosses/final/final.h"
#include "bosses/boss_tables.h"

constexpr ActionHit FinalBodyHit = {4, 24, 2, 0, 3, 0};

static const BossActionSource FinalActions[BossFinalActionCount] = {
    {0, 6, 6, 1, FinalBodyHit, 0, 0},  // 0 ground
    {0, 6, 6, 1, FinalBodyHit, 0, 0},  // 1 move
    {0, 6, 6, 1, FinalBodyHit, 0, 0},  // 2 air
    {0, 1, 1, 1, FinalBodyHit, 0, 0},  // 3 knock-back
    {0, 1, 1, 1, FinalBodyHit, 0, 0},  // 4 defeat
    {0, 1, 1, 1, FinalBodyHit, 0, 0},  // 5 other
    {0, 1, 1, 1, {10, 12, 10, 7, 2, 0}, 1, 0},  // 6 shot only: the marker and the volleys
    {0, 1, 1, 1, {25, 16, 12, 15, 2, 0}, 1, 0},  // 7 attack 1, the charge; the storm's sparks
    {0, 1, 1, 1, {150, 28, 28, 100, 1, 0}, 1, 0},  // 8 shot only: the sweeps and their mines
    {0, 1, 1, 1, {20, 24, 12, 10, 1, 0}, 1, 0, 690, 6.0f},  // 9 attack 3, to the centre; the storm
};

#define FINAL_BODY 48, 48, 24, 24, 32, 32, 32, 32
#define FINAL_SHOT_ONLY 0, 0, 40, 40, 0, 0
static const BossFrameSource FinalFrames[BossFinalActionCount] = {
    {1, {}, FINAL_BODY},  // 0
    {1, {}, FINAL_BODY},  // 1
    {1, {}, FINAL_BODY},  // 2
    {1, {}, FINAL_BODY},  // 3
    {1, {}, FINAL_BODY},  // 4
    {1, {}, FINAL_BODY},  // 5
    {BossFrameHold, {}, FINAL_SHOT_ONLY, 16, 16},  // 6
    {BossFrameHold, {}, FINAL_SHOT_ONLY, 20, 20},  // 7
    {BossFrameHold, {}, FINAL_SHOT_ONLY, 16, 16},  // 8
    {BossFrameHold, {}, FINAL_SHOT_ONLY, 56, 56},  // 9
};
#undef FINAL_BODY
#undef FINAL_SHOT_ONLY

static const BossTableSource FinalTables = {BossFinalActionCount, FinalActions, FinalFrames, nullptr, 0};

void BossFinalDefineActions(int32_t)
{
    BossBuildActionTable(BossFinalSlot, FinalTables);
}

void BossFinalDefineFrames(int32_t)
{
    BossBuildFrameTable(BossFinalSlot, FinalTables);
}
