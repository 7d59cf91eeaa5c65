// The stage-3 boss's action and frame tables, built whole into its fixed type slot.
#include "bosses/bep/bep.h"
#include "bosses/boss_tables.h"

constexpr ActionHit BepBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit BepDashHit = {2, 80, 22, 2, 1, 0};

static const BossActionSource BepActions[BossBepActionCount] = {
    {0, 1, 1, 1, BepBodyHit, 0, 0},  // 0 ground
    {3, 10, 5, 2, BepBodyHit, 0, 0},  // 1 move
    {3, 13, 5, 3, BepBodyHit, 0, 0},  // 2 air; its cells 10..12 land and crouch
    {0, 3, 3, 1, BepBodyHit, 0, 0},  // 3 knock-back; also the defeat's cells
    {0, 8, 4, 2, BepBodyHit, 0, 0},  // 4 defeat
    {1, 1, 1, 1, BepBodyHit, 0, 0},  // 5 other
    {3, 9, 5, 2, {0, 0, 0, 0, 0, 0}, 0, 0},  // 6 attack 0: the phase change
    {3, 10, 5, 2, {50, 80, 22, 2, 1, 0}, 0, 0},  // 7 attack 1: stepping slash
    {3, 10, 5, 2, {370, 24, 28, 100, 1, 0}, 0, 0},  // 8 attack 2: heavy slash
    {3, 10, 5, 2, {400, 24, 24, 100, 1, 4}, 0, 0},  // 9 attack 3: thrust
    {3, 10, 5, 2, {80, 16, 16, 30, 1, 0}, 1, 0},  // 10 attack 4: rising slash
    {3, 6, 6, 1, BepDashHit, 0, 0},  // 11 attack 5: back dash
    {2, 3, 3, 1, BepDashHit, 0, 0},  // 12 attack 6: rush
    {3, 8, 5, 2, {18, 16, 8, 6, 1, 1}, 1, 0},  // 13 attack 7: charged orb
    {3, 6, 6, 1, {120, 48, 20, 2, 1, 0}, 1, 1},  // 14 attack 8: falling bolts
    {2, 8, 4, 2, {200, 28, 20, 100, 0, 5}, 1, 0},  // 15 attack 9: column beacons; attack 16's cells
    {3, 8, 5, 2, {0, 300, 0, 0, 1, 0}, 1, 0},  // 16 attack 10: the spell
    {3, 10, 5, 2, {2, 300, 20, 2, 1, 0}, 0, 0},  // 17 attack 11: lunge
    {3, 9, 5, 2, {999, 28, 32, 100, 1, 16}, 0, 0},  // 18 attack 12: the finishing cut takes all life
    {1, 4, 4, 1, BepBodyHit, 0, 0},  // 19 attack 13: held story poses
    {0, 1, 1, 1, {100, 28, 22, 10, 1, 0}, 1, 0},  // 20 shot only: the orb's ring strike
    {0, 1, 1, 1, {90, 20, 18, 20, 1, 0}, 1, 0},  // 21 shot only: a beacon burst's spinners
    {0, 1, 1, 1, {90, 48, 16, 30, 1, 0}, 1, 0},  // 22 attack 16: row-4 finisher, its emitters and bolts
    {0, 1, 1, 1, {5, 64, 20, 0, 1, 0}, 1, 0},  // 23 shot only: the spell's volleys
};

// The melee rows step the body forward and back inside a fixed cell by their per-frame pivot x.
static const uint16_t SlashPivots[] = {110, 68, 64, 64, 64, 64, 64, 64, 80, 96};
static const uint16_t HeavyPivots[] = {96, 96, 96, 96, 96, 96, 96, 96, 80, 64};
static const uint16_t CutPivots[] = {116, 116, 116, 116, 116, 116, 116, 100, 84};

#define BEP_BODY 96, 96, 48, 60
#define BEP_WIDE 128, 96, 0, 60
#define BEP_SHOT_ONLY 0, 0, 64, 74
static const BossFrameSource BepFrames[BossBepActionCount] = {
    {0, {1}, BEP_BODY, 32, 32, 32, 32},  // 0
    {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, BEP_BODY, 32, 32, 32, 32},  // 1
    {0, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, BEP_BODY, 32, 32, 32, 32},  // 2
    {0, {1, 1, 1}, BEP_BODY, 32, 32, 32, 32},  // 3
    {0, {1, 1, 1, 1, 1, 1, 1, 1}, 112, 112, 64, 74, 32, 32, 32, 32},  // 4
    {0, {1}, BEP_BODY, 32, 32, 32, 32},  // 5
    {0, {6, 6, 6, 32, 3, 6, 24, 6, 6}, BEP_BODY, 32, 32, 32, 32},  // 6
    {0, {6, 6, 48, 6, 3, 3, 3, 64, 6, 6}, BEP_WIDE, 40, -8, 96, 56, SlashPivots},  // 7
    {0, {4, 4, 38, 3, 3, 3, 3, 6, 7, 24}, BEP_WIDE, 42, -24, 128, 52, HeavyPivots},  // 8
    {0, {6, 6, 12, 6, 3, 3, 3, 48, 6, 6}, BEP_WIDE, 48, -8, 96, 56, SlashPivots},  // 9
    {0, {6, 8, 12, 6, 3, 3, 3, 42, 6, 6}, BEP_WIDE, 0, 0, 48, 108, SlashPivots},  // 10
    {0, {4, 4, 4, 6, 20, 6}, BEP_BODY, 32, -32, 96, 64},  // 11
    {0, {16, 12, 28}, BEP_BODY, 32, 32, 32, 32},  // 12
    {0, {8, 52, 4, 4, 4, 96, 5, 5}, BEP_BODY, 0, -12, 32, 32},  // 13
    {0, {8, 64, 4, 64, 8, 8}, BEP_BODY, 32, -16, 64, 64},  // 14
    {0, {6, 6, 64, 3, 4, 6, 64, 5}, BEP_BODY, 32, -28, 64, 64},  // 15
    {0, {6, 360, 4, 4, 4, 210, 8, 8}, BEP_BODY, 0, 12, 232, 232},  // 16: the entry spell's charge
    {0, {8, 8, 8, 82, 3, 3, 3, 128, 6, 6}, 128, 96, 48, 60, 0, 0, 192, 128},  // 17
    {0, {12, 146, 4, 4, 4, 4, 240, 8, 8}, 160, 96, 0, 60, 24, -16, 108, 192, CutPivots},  // 18
    {0, {BossFrameHold, BossFrameHold, BossFrameHold, BossFrameHold}, BEP_BODY, 32, 32, 32, 32},  // 19
    {0, {32}, BEP_SHOT_ONLY, 0, -12, 224, 224},  // 20
    {0, {32}, BEP_SHOT_ONLY, 0, 0, 48, 48},  // 21
    {0, {180}, BEP_SHOT_ONLY, 26, -3, 96, 96},  // 22
    {0, {32}, BEP_SHOT_ONLY, 0, 0, 64, 64},  // 23
};
#undef BEP_BODY
#undef BEP_WIDE
#undef BEP_SHOT_ONLY

// The melee boxes the frame stepping spawns.
constexpr uint16_t MeleeLife = 4;
static const BossContactFrame BepMeleeFrames[] = {
    {BepActionStepSlash, 5, 1, MeleeLife},
    {BepActionHeavySlash, 5, 0, MeleeLife},
    {BepActionRisingSlash, 4, 1, MeleeLife},
    {BepActionLunge, 4, 1, MeleeLife},
    {BepActionFinishingCut, 4, 1, MeleeLife},
};

static const BossTableSource BepTables = {BossBepActionCount, BepActions, BepFrames, BepMeleeFrames,
                                          sizeof BepMeleeFrames / sizeof BepMeleeFrames[0]};

void BossBepDefineActions(int32_t)
{
    BossBuildActionTable(BossBepSlot, BepTables);
}

void BossBepDefineFrames(int32_t)
{
    BossBuildFrameTable(BossBepSlot, BepTables);
}
