// The stage-1 boss's action and frame tables, built whole into its fixed type slot.
#include "bosses/rax/rax.h"
#include "bosses/boss_tables.h"

constexpr ActionHit RaxBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit RaxBulletHit = {10, 16, 4, 5, 2, 0};
constexpr ActionHit RaxHeavyHit = {200, 28, 20, 100, 0, 1};

static const BossActionSource RaxActions[BossRaxActionCount] = {
    {0, 9, 3, 3, RaxBodyHit, 0, 0},  // 0 ground
    {0, 9, 3, 3, RaxBodyHit, 0, 0},  // 1 move
    {0, 16, 4, 4, RaxBodyHit, 0, 0},  // 2 air; also the landing and hover images
    {0, 6, 3, 2, RaxBodyHit, 0, 0},  // 3 knock-back
    {0, 15, 4, 4, RaxBodyHit, 0, 0},  // 4 defeat
    {0, 1, 1, 1, RaxBodyHit, 0, 0},  // 5 other
    {0, 3, 3, 1, {0, 0, 0, 0, 0, 0}, 0, 0},  // 6 attack 0: the phase change
    {0, 8, 4, 2, RaxBulletHit, 1, 0, 0, 6.0f},  // 7 attack 1: ring barrage
    {0, 1, 1, 1, {180, 28, 20, 100, 0, 5}, 1, 0, 0, 3.0f},  // 8 attack 2: hover; the dash contact box
    {0, 4, 4, 1, {100, 20, 16, 40, 1, 0}, 1, 1, 0, 4.0f},  // 9 attack 3: dash runs; the arcing shots
    {0, 8, 4, 2, RaxBulletHit, 1, 0, 0, 2.0f},  // 10 attack 4: aimed fan
    {0, 12, 6, 2, {24, 16, 8, 16, 2, 1}, 1, 1, 0, 2.0f},  // 11 never started: the falling columns
    {0, 12, 6, 2, {160, 28, 20, 100, 0, 1}, 1, 1, 0, 2.0f},  // 12 never started, no shots
    {0, 16, 4, 4, {24, 24, 4, 10, 1, 0}, 1, 0},  // 13 attack 7: centre spell
    {0, 16, 4, 4, {35, 28, 12, 20, 1, 0}, 1, 0},  // 14 attack 8: row-4 spell
    {0, 16, 4, 4, RaxHeavyHit, 1, 0},  // 15 attack 9: row-5 entry and its companion
    {0, 8, 4, 2, {510, 28, 28, 100, 0, 4}, 1, 0},  // 16 attack 10: last-row dashes; the slash boxes
    {0, 12, 3, 4, RaxBodyHit, 0, 0},  // 17 attack 11: talk pose
    {0, 13, 5, 3, {200, 28, 20, 100, 0, 5}, 1, 0},  // 18 shot only: converging beams
    {0, 13, 5, 3, {6, 16, 1, 0, 2, 0}, 1, 0},  // 19 shot only: the orbiting ring
};

#define RAX_BODY 96, 96, 52, 64
static const BossFrameSource RaxFrames[BossRaxActionCount] = {
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 0
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 1
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 2
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 3
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 4
    {1, {}, RAX_BODY, 32, 32, 32, 32},  // 5
    {0, {44, 4, 48}, RAX_BODY, 32, 32, 32, 32},  // 6
    {0, {6, 42, 4, 4, 4, 56, 6, 6}, RAX_BODY, 0, -16, 20, 20},  // 7
    {BossFrameHold, {}, 96, 96, 48, 64, 32, -30, 128, 36},  // 8
    {0, {56, 12, 12, 500}, RAX_BODY, 96, 56, 28, 28},  // 9
    {0, {6, 42, 4, 4, 4, 80, 6, 6}, RAX_BODY, 22, -24, 20, 20},  // 10
    {0, {4, 4, 4, 24, 4, 4, 6, 6, 6, 6, 6, 8}, 112, 112, 64, 74, 0, 0, 20, 20},  // 11
    {0, {29, 12, 20, 2, 2, 2, 2, 3, 3, 3, 6, 42}, 112, 112, 64, 74, 32, 0, 128, 128},  // 12
    {0, {76, 1, 1, 1, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 4, BossFrameHold}, 96, 96, 48, 68, 0, 0, 36, 36},  // 13
    {0, {12, 300, BossFrameHold, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 128}, 96, 96, 48, 66, 0, -28, 56, 56},  // 14
    {0, {162, 1, 1, 1, 1, 1, 1, 1, 6, 6, 4, 4, 4, 4, 4, 192}, 96, 96, 48, 66, 0, 0, 192, 192},  // 15
    {0, {6, 76, 4, 4, 4, 4, 4, 300}, RAX_BODY, 0, 0, 72, 72},  // 16
    {BossFrameHold, {}, RAX_BODY, 32, 32, 32, 32},  // 17
    {0, {6}, 0, 0, 0, 0, 0, 0, 40, 40},  // 18: no images; ends the image loading
    {0, {6}, 0, 0, 0, 0, 0, 0, 36, 36},  // 19: no images
};
#undef RAX_BODY

static const BossTableSource RaxTables = {BossRaxActionCount, RaxActions, RaxFrames, nullptr, 0};

void BossRaxDefineActions(int32_t)
{
    BossBuildActionTable(BossRaxSlot, RaxTables);
}

void BossRaxDefineFrames(int32_t)
{
    BossBuildFrameTable(BossRaxSlot, RaxTables);
}
