// The stage-5 boss's action and frame tables, built into whichever slot its stage roster gives it.
#include "bosses/boss_tables.h"
#include "bosses/zor/zor.h"

constexpr ActionHit ZorBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit ZorCutHit = {50, 24, 20, 20, 1, 0};
constexpr ActionHit ZorOrbHit = {90, 28, 20, 40, 1, 0};

static const BossActionSource ZorActions[BossZorActionCount] = {
    {1, 8, 4, 2, ZorBodyHit, 0, 0},  // 0 ground
    {1, 6, 6, 1, ZorBodyHit, 0, 0},  // 1 move
    {2, 17, 6, 3, ZorBodyHit, 0, 0},  // 2 air: jump, flight and landing
    {1, 3, 3, 1, ZorBodyHit, 0, 0},  // 3 knock-back
    {2, 12, 6, 2, ZorBodyHit, 0, 0},  // 4 defeat
    {2, 1, 1, 1, ZorBodyHit, 0, 0},  // 5 other
    {2, 13, 5, 3, {0, 0, 0, 0, 0, 0}, 0, 0},  // 6 attack 0: the phase change deals nothing
    {2, 11, 6, 2, ZorCutHit, 1, 0},  // 7 attack 1: dash and its blade
    {2, 12, 6, 2, ZorCutHit, 1, 0},  // 8 attack 2: rising cut and its pillar
    {2, 11, 6, 2, {100, 24, 20, 20, 0, 0}, 1, 0},  // 9 attack 3: quake; the aura; images of 4 and 7
    {0, 8, 4, 2, {200, 24, 20, 100, 0, 5}, 1, 0},  // 10 attack 4: the returning fans
    {1, 16, 4, 4, {0, 24, 20, 0, 1, 0}, 1, 0},  // 11 attack 5: charge; also the flying images
    {2, 9, 5, 2, {20, 16, 16, 10, 2, 0}, 1, 0, 0, 6.0f},  // 12 attack 6: the star rain
    {0, 2, 2, 1, ZorOrbHit, 1, 0, 0, 1.0f},  // 13 attack 7: the last row's spirals
    {1, 6, 6, 1, {50, 16, 4, 30, 1, 0}, 1, 1},  // 14 attack 8: started by nothing
    {2, 12, 6, 2, {300, 28, 24, 100, 1, 4}, 1, 0, 0, 12.0f},  // 15 attack 9: started by nothing
    {2, 12, 6, 2, {35, 28, 12, 20, 1, 0}, 1, 0},  // 16 attack 10: started by nothing
    {2, 3, 3, 1, ZorBodyHit, 0, 0},  // 17 attack 11: the story's held poses
    {0, 1, 1, 1, {30, 24, 12, 15, 2, 0}, 1, 0},  // 18 shot only: sparks, volleys and rings
    {0, 1, 1, 1, {300, 28, 24, 100, 0, 5}, 1, 0},  // 19 shot only: the crash
    {0, 4, 4, 1, {200, 28, 24, 100, 2, 4}, 0, 0},  // 20 shot only: fired by nothing
    {0, 1, 1, 1, {200, 28, 20, 100, 1, 5}, 1, 0},  // 21 shot only: the lasers
    {0, 1, 1, 1, ZorOrbHit, 1, 0, 0, 6.0f},  // 22 shot only
    {0, 1, 1, 1, ZorOrbHit, 1, 0, 0, 6.0f},  // 23 shot only
    {0, 1, 1, 1, ZorOrbHit, 1, 0, 0, 6.0f},  // 24 shot only
};

constexpr uint16_t H = BossFrameHold;
#define ZOR_BODY_BOX 32, 32, 32, 32
#define ZOR_SHOT_ONLY 0, 0, 0, 0, 0, 0
static const BossFrameSource ZorFrames[BossZorActionCount] = {
    {1, {}, 72, 112, 32, 76, ZOR_BODY_BOX},  // 0
    {1, {}, 64, 112, 26, 76, ZOR_BODY_BOX},  // 1
    {1, {}, 80, 112, 36, 76, ZOR_BODY_BOX},  // 2
    {1, {}, 72, 102, 32, 66, ZOR_BODY_BOX},  // 3
    {1, {}, 112, 112, 52, 76, ZOR_BODY_BOX},  // 4
    {1, {}, 112, 112, 52, 76, ZOR_BODY_BOX},  // 5
    {4, {}, 72, 104, 32, 68, ZOR_BODY_BOX},  // 6: 52 ticks
    {0, {6, 54, 4, 4, 4, 4, 4, 4, 24, 128, 6}, 152, 110, 108, 74, 64, -24, 160, 64},  // 7: 242
    {0, {5, 5, 54, 3, 3, 3, 72, 4, 4, 4, 6, 6}, 80, 110, 36, 74, 0, 0, 64, 160},  // 8: 169
    {0, {8, 8, 8, 16, 4, 4, 4, 4, 4, 56, 6}, 88, 110, 40, 74, 0, -12, 192, 192},  // 9: 122
    {0, {300}, 96, 96, 52, 64, 0, 0, 96, 96},  // 10: one frame of 300
    {0, {18, 96, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108}, 80, 104, 36, 68, 0, -12,
     192, 192},  // 11: wind-up, charge, then the recovery frames
    {0, {6, 6, 56, 5, 3, 6, 6, 128, 6}, 72, 104, 32, 68, 0, -12, 96, 96},  // 12: 222
    {0, {180, H}, 96, 96, 48, 68, 0, -128, 42, 42},  // 13: the glide, then the pattern loop for good
    {0, {12, 4, 240, 4, 4, 900}, 72, 102, 32, 66, 0, -28, 56, 56},  // 14
    {0, {12, 4, 240, 4, 4, 4, 4, 4, 4, 4, 4, 900}, 160, 110, 48, 74, 0, -28, 56, 56},  // 15
    {0, {12, 4, 240, 4, 4, 4, 4, 4, 4, 4, 4, 900}, 160, 110, 48, 74, 0, -28, 56, 56},  // 16
    {H, {}, 96, 112, 48, 76, ZOR_BODY_BOX},  // 17: the scripts choose the pose
    {0, {130}, ZOR_SHOT_ONLY, 28, 28},  // 18
    {0, {H}, ZOR_SHOT_ONLY, 192, 192},  // 19
    {0, {H, H, H, H}, ZOR_SHOT_ONLY, 36, 36, nullptr, nullptr, true},  // 20: frame 2's box is set apart below
    {0, {H}, ZOR_SHOT_ONLY, 18, 18},  // 21
    {0, {H}, ZOR_SHOT_ONLY, 24, 24},  // 22
    {0, {H}, ZOR_SHOT_ONLY, 24, 24},  // 23
    {0, {H}, ZOR_SHOT_ONLY, 24, 24},  // 24
};
#undef ZOR_BODY_BOX
#undef ZOR_SHOT_ONLY

// The only frame that fires through the table; no attack of this boss runs its action.
constexpr uint8_t BurstFrame = 2;
static const BossContactFrame ZorBurstFrames[] = {{ZorActionBurst, BurstFrame, 42, 25}};

static const BossTableSource ZorTables = {BossZorActionCount, ZorActions, ZorFrames, ZorBurstFrames,
                                          sizeof ZorBurstFrames / sizeof ZorBurstFrames[0]};

void BossZorDefineActions(int32_t slot)
{
    BossBuildActionTable(slot, ZorTables);
}

void BossZorDefineFrames(int32_t slot)
{
    BossBuildFrameTable(slot, ZorTables);
    if (slot < 0 || slot >= TypeSlotCount) return;
    // The burst's firing frame throws a wide box ahead and above.
    FrameRow& burst = FrameTable[slot][ZorActionBurst][BurstFrame];
    burst.shotOffsetX = 136;
    burst.shotOffsetY = -80;
    burst.shotWidth = 256;
    burst.shotHeight = 140;
}
