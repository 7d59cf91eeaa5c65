// The stage-4 boss's action and frame tables, built whole into its fixed type slot.
#include "bosses/kav/kav.h"
#include "bosses/boss_tables.h"

constexpr ActionHit KavBodyHit = {4, 24, 2, 0, 3, 0};

static const BossActionSource KavActions[BossKavActionCount] = {
    {1, 6, 6, 1, KavBodyHit, 0, 0},  // 0 ground
    {0, 8, 8, 1, KavBodyHit, 0, 0},  // 1 move
    {0, 18, 10, 2, KavBodyHit, 0, 0},  // 2 air; its cells 14..17 land, the second tile row partly used
    {0, 3, 3, 1, KavBodyHit, 0, 0},  // 3 knock-back
    {0, 7, 7, 1, KavBodyHit, 0, 0},  // 4 defeat
    {0, 1, 1, 1, KavBodyHit, 0, 0},  // 5 other
    {0, 2, 2, 1, {75, 18, 12, 30, 1, 0}, 1, 1, 0, 5.0f},  // 6 attack 0: the chain ride
    {0, 4, 4, 1, {250, 26, 20, 100, 2, 4}, 1, 0, 0, 12.0f},  // 7 attack 1: never started, a shot row
    {1, 5, 5, 1, {30, 20, 12, 10, 1, 0}, 1, 0, 0, 2.0f},  // 8 attack 2: fan and hop
    {0, 9, 9, 1, {200, 24, 20, 100, 1, 5}, 1, 0},  // 9 attack 3: backward leap, landing strike
    {0, 9, 9, 1, {1, 36, 12, 10, 0, 0}, 1, 0},  // 10 attack 4: lunge, the lightest blow
    {0, 8, 8, 1, {260, 28, 24, 100, 0, 4}, 1, 0},  // 11 attack 5: the formation's slam
    {0, 8, 8, 1, {18, 28, 12, 8, 2, 0}, 1, 0, 0, 2.0f},  // 12 attack 6: group-1 entry
    {0, 9, 9, 1, {28, 24, 14, 10, 1, 0}, 1, 1, 0, 4.0f},  // 13 attack 7: played by attack 6's companion
    {0, 9, 5, 2, {250, 28, 24, 100, 0, 4}, 0, 0},  // 14 attack 8: rise from below, the body blow rides on it
    {0, 4, 4, 1, {25, 18, 12, 10, 2, 0}, 1, 0},  // 15 attack 9: the last phase
    {0, 7, 7, 1, {70, 16, 12, 40, 1, 0}, 1, 0},  // 16 attack 10; also the floating images
    {0, 4, 4, 1, KavBodyHit, 0, 0},  // 17 attack 11: held story poses
    {0, 12, 6, 2, {25, 18, 12, 10, 2, 1}, 1, 1, 0, 2.0f},  // 18 shot only: no cells, the image loading ends here
    {0, 8, 5, 2, {15, 24, 16, 5, 1, 0}, 1, 0, 180, 8.0f},  // 19 shot only
    {0, 8, 5, 2, {220, 24, 24, 100, 0, 5}, 1, 0},  // 20 shot only
    {0, 8, 5, 2, {180, 24, 20, 100, 0, 5}, 1, 0},  // 21 shot only
    {0, 8, 5, 2, {0, 24, 16, 1, 1, 0}, 1, 0},  // 22 shot only
    {0, 8, 5, 2, {300, 24, 24, 100, 0, 4}, 1, 0},  // 23 shot only
};

// The lunge slides the body forward inside its cell while it winds up.
static const uint16_t LungePivots[] = {64, 64, 60, 56, 52, 48, 48, 48, 48};

#define KAV_BODY 96, 96, 48, 59
#define KAV_LOW 96, 96, 48, 58
#define KAV_WIDE 112, 112, 64, 74
#define KAV_SHOT_ONLY 0, 0, 64, 74
constexpr uint16_t Hold = BossFrameHold;
static const BossFrameSource KavFrames[BossKavActionCount] = {
    {1, {}, KAV_BODY, 32, 32, 32, 32},  // 0
    {1, {}, KAV_WIDE, 32, 32, 32, 32},  // 1
    {1, {}, KAV_BODY, 32, 32, 32, 32},  // 2
    {1, {}, KAV_LOW, 32, 32, 32, 32},  // 3
    {1, {}, KAV_LOW, 32, 32, 32, 32},  // 4
    {1, {}, KAV_LOW, 32, 32, 32, 32},  // 5
    {0, {Hold, Hold}, KAV_BODY, 32, -16, 24, 24},  // 6: held while the chain runs
    {0, {4, 4, 4, 16}, KAV_BODY, 24, -24, 192, 192},  // 7
    {0, {6, 48, 4, 4, 36}, 256, 128, 144, 90, 96, -30, 84, 84},  // 8
    {0, {8, 8, 8, 8, 8, 8, 8, 8, 42}, 96, 96, 64, 59, 100, 80, 128, 160},  // 9
    {0, {6, 6, 6, 6, 6, 4, 4, 4, 128}, 96, 96, 0, 59, 32, -20, 48, 48, LungePivots},  // 10
    {0, {300, Hold, 6, 6, 6, 6, 6, 6}, KAV_BODY, 32, -16, 1600, 64},  // 11: the approach, then held
    {0, {204, 6, 192, 6, 6, 6, 6, 6}, KAV_BODY, 0, 0, 28, 28},  // 12
    {0, {76, 4, 4, 4, 4, 4, 4, 4, 300}, KAV_BODY, 0, 0, 36, 36},  // 13
    {0, {Hold, 4, 4, 16, 4, 4, 4, 4, 24}, KAV_WIDE, 0, 0, 48, 56},  // 14: held under the floor
    {0, {300, Hold, 180, 4}, KAV_BODY, 0, 0, 192, 192},  // 15: entry, the commands, the fall
    {1, {}, 96, 96, 48, 66, 0, 0, 32, 32},  // 16
    {Hold, {}, KAV_BODY, 32, 32, 32, 32},  // 17
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 48, 48},  // 18
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 48, 48},  // 19
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 124, 124},  // 20
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 108, 128},  // 21
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 64, 160},  // 22
    {0, {32}, KAV_SHOT_ONLY, 0, 0, 96, 500},  // 23
};
#undef KAV_BODY
#undef KAV_LOW
#undef KAV_WIDE
#undef KAV_SHOT_ONLY

// The boxes the frame stepping spawns: the back leap's landing strike, the lunge's thrust and the
// rise's body blow, which rides on the boss.
constexpr uint16_t StrikeLife = 4;
constexpr uint16_t RiseBlowStep = 48, RiseBlowLife = 16;
static const BossContactFrame KavContactFrames[] = {
    {KavActionBackLeap, 8, 0, StrikeLife},
    {KavActionLunge, 5, 0, StrikeLife},
    {KavActionRise, 0, RiseBlowStep, RiseBlowLife},
};

static const BossTableSource KavTables = {BossKavActionCount, KavActions, KavFrames, KavContactFrames,
                                          sizeof KavContactFrames / sizeof KavContactFrames[0]};

void BossKavDefineActions(int32_t)
{
    BossBuildActionTable(BossKavSlot, KavTables);
}

void BossKavDefineFrames(int32_t)
{
    BossBuildFrameTable(BossKavSlot, KavTables);
}
