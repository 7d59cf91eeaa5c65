// The stage-0 boss's action and frame tables, built whole into its fixed type slot.
#include "bosses/mip/mip.h"
#include "bosses/boss_tables.h"

constexpr ActionHit MipBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit MipFanHit = {50, 16, 6, 20, 2, 0};
constexpr ActionHit MipSealHit = {20, 16, 8, 10, 1, 1};
constexpr ActionHit MipBurstHit = {160, 28, 20, 100, 0, 1};
constexpr ActionHit MipSatelliteHit = {10, 16, 6, 5, 5, 0};

static const BossActionSource MipActions[BossMipActionCount] = {
    {0, 13, 7, 2, MipBodyHit, 0, 0},  // 0 ground
    {0, 8, 8, 1, MipBodyHit, 0, 0},  // 1 move
    {0, 23, 5, 5, MipBodyHit, 0, 0},  // 2 air
    {0, 8, 4, 2, MipBodyHit, 0, 0},  // 3 knock-back
    {0, 8, 5, 2, MipBodyHit, 0, 0},  // 4 defeat
    {0, 1, 1, 1, MipBodyHit, 0, 0},  // 5 other
    {0, 12, 5, 3, {0, 0, 0, 0, 0, 0}, 0, 0},  // 6 attack 0: the phase change
    {0, 9, 5, 2, MipFanHit, 1, 1, 0, 4.0f},  // 7 attack 1: level shot fan
    {0, 9, 5, 2, MipFanHit, 1, 1, 0, 4.0f},  // 8 attack 2: upward shot fan
    {0, 14, 5, 3, {180, 24, 20, 100, 0, 4}, 0, 0},  // 9 attack 3: the lunge
    {0, 15, 5, 3, MipSealHit, 1, 0, 0, 4.0f},  // 10 attack 4: the seal
    {0, 13, 5, 3, MipSealHit, 1, 0, 645, 4.0f},  // 11 attack 5: hop and seal aimed down
    {0, 12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 12 attack 6: bursting shot
    {0, 12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 13 attack 7: bursting shot upward
    {0, 12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 14 attack 8: hop and bursting shot down
    {0, 15, 5, 3, {200, 28, 20, 100, 0, 5}, 1, 0},  // 15 attack 9: the beam
    {0, 9, 5, 2, MipSatelliteHit, 1, 1},  // 16 never started: the satellite shots
    {0, 13, 5, 3, {200, 28, 20, 100, 0, 1}, 1, 0, 0, 2.0f},  // 17 attack 11: group-1 entry; the mines
    {0, 23, 5, 5, MipSatelliteHit, 0, 0},  // 18 never started: the Pose's jump images
    {0, 12, 6, 2, {200, 28, 20, 100, 0, 1}, 1, 0, 0, 4.0f},  // 19 attack 13: row-4 dash shot
    {0, 8, 5, 2, {180, 24, 20, 100, 0, 6}, 0, 0},  // 20 attack 14: teleport strike
    {0, 4, 4, 1, MipBodyHit, 0, 0},  // 21 attack 15: held pose
};

#define MIP_BODY 112, 112, 64, 74
static const BossFrameSource MipFrames[BossMipActionCount] = {
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 0
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 1
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 2
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 3
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 4
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 5
    {0, {4, 4, 4, 16, 3, 3, 3, 4, 24, 5, 5, 5}, MIP_BODY, 32, 32, 32, 32},  // 6
    {0, {4, 4, 4, 16, 21, 4, 24, 6, 6}, MIP_BODY, 32, -16, 24, 24},  // 7
    {0, {4, 4, 4, 16, 21, 4, 24, 6, 6}, MIP_BODY, 24, -24, 24, 24},  // 8
    {0, {4, 4, 4, 36, 3, 3, 3, 3, 5, 5, 5, 32, 5, 5}, MIP_BODY, 24, -26, 64, 68},  // 9
    {0, {6, 6, 48, 4, 4, 4, 4, 4, 4, 4, 8, 5, 5, 5, 5}, MIP_BODY, 32, -30, 32, 32},  // 10
    {0, {29, 12, 48, 2, 2, 2, 2, 2, 3, 3, 3, 6, 42}, MIP_BODY, 32, -30, 32, 32},  // 11
    {0, {4, 4, 4, 24, 4, 4, 6, 6, 6, 6, 6, 8}, MIP_BODY, 32, -16, 128, 128},  // 12
    {0, {4, 4, 4, 24, 4, 4, 6, 6, 6, 6, 6, 8}, MIP_BODY, 24, -24, 128, 128},  // 13
    {0, {29, 12, 20, 2, 2, 2, 2, 3, 3, 3, 6, 42}, MIP_BODY, 32, 0, 128, 128},  // 14
    {0, {6, 6, 108, 6, 6, 6, 6, 6, 6, 6, 48, 5, 5, 5, 5}, MIP_BODY, 832, -28, 1600, 28},  // 15: the beam
    {0, {4, 4, 4, 16, 4, 4, 4, 4, 24}, 96, 128, 56, 82, 32, 0, 24, 24},  // 16
    {0, {6, 6, 180, 4, 4, 4, 4, 4, 4, 4, 4, 4, 128}, MIP_BODY, 0, 0, 192, 192},  // 17
    {1, {}, MIP_BODY, 32, 32, 32, 32},  // 18
    {0, {4, 4, 4, 24, 4, 4, 6, 6, 7, 7, 8, 130}, MIP_BODY, 32, -16, 192, 192},  // 19
    {0, {30, 32, 12, 2, 2, 2, 2, 32}, MIP_BODY, 26, -3, 76, 98},  // 20
    {BossFrameHold, {}, MIP_BODY, 32, 32, 32, 32},  // 21
};
#undef MIP_BODY

// The melee boxes that the frame stepping spawns on the frame's first tick.
constexpr uint16_t MeleeStep = 1, MeleeLife = 4;
static const BossContactFrame MipMeleeFrames[] = {
    {MipActionLunge, 5, MeleeStep, MeleeLife},
    {MipActionStrike, 5, MeleeStep, MeleeLife},
};

static const BossTableSource MipTables = {BossMipActionCount, MipActions, MipFrames, MipMeleeFrames,
                                          sizeof MipMeleeFrames / sizeof MipMeleeFrames[0]};

void BossMipDefineActions(int32_t)
{
    BossBuildActionTable(BossMipSlot, MipTables);
}

void BossMipDefineFrames(int32_t)
{
    BossBuildFrameTable(BossMipSlot, MipTables);
}
