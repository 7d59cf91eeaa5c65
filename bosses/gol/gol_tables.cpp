// The stage-2 boss's action and frame tables, built whole into its fixed type slot.
#include "bosses/gol/gol.h"
#include "bosses/boss_tables.h"

constexpr uint8_t ResourceArchive = 0, Resource3Archive = 3;
constexpr ActionHit GolBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit GolNoHit = {0, 0, 0, 0, 0, 0};

static const BossActionSource GolActions[BossGolActionCount] = {
    {ResourceArchive, 8, 4, 2, GolBodyHit, 0, 0},  // 0 ground (hover)
    {ResourceArchive, 10, 5, 2, GolBodyHit, 0, 0},  // 1 move; forward-turn images
    {ResourceArchive, 10, 5, 2, GolBodyHit, 0, 0},  // 2 air; backward-turn images
    {ResourceArchive, 3, 3, 1, GolBodyHit, 0, 0},  // 3 knockback
    {ResourceArchive, 11, 4, 3, GolBodyHit, 0, 0},  // 4 defeat; the story's dropped pose
    {ResourceArchive, 1, 1, 1, GolBodyHit, 0, 0},  // 5 other
    {ResourceArchive, 30, 6, 5, GolNoHit, 0, 0},  // 6 attack 0: the phase change
    {ResourceArchive, 15, 5, 3, {20, 16, 4, 10, 2, 0}, 1, 1, 0, 1.0f},  // 7 attack 1: homing orbs
    {ResourceArchive, 16, 8, 2, {180, 24, 20, 100, 0, 5}, 0, 0},  // 8 attack 2: dive, stomp box
    {ResourceArchive, 16, 4, 4, {200, 24, 20, 100, 0, 6}, 0, 0},  // 9 attack 3: lunge, claw box
    {ResourceArchive, 15, 5, 3, {18, 16, 4, 10, 1, 0}, 1, 0, 0, 6.0f},  // 10 attack 4: fan rings
    {ResourceArchive, 1, 1, 1, {90, 28, 20, 40, 1, 0}, 1, 0, 0, 12.0f},  // 11 attack 5: flight body
    {ResourceArchive, 1, 1, 1, {40, 16, 8, 20, 1, 0}, 1, 0, 0, 3.0f},  // 12 attack 6: aimed shots
    {ResourceArchive, 12, 6, 2, {50, 16, 4, 30, 1, 0}, 1, 1},  // 13 attack 7: slam rings
    {ResourceArchive, 17, 5, 4, {300, 28, 24, 100, 1, 4}, 1, 0},  // 14 attack 8: power orbs
    {ResourceArchive, 11, 6, 2, {35, 28, 12, 20, 1, 0}, 1, 0, 0, 12.0f},  // 15 attack 9: group-1 entry
    {Resource3Archive, 7, 4, 2, GolBodyHit, 0, 0},  // 16 attack 10: story pose
    {ResourceArchive, 1, 1, 1, {200, 28, 20, 100, 0, 5}, 1, 0, 0, 12.0f},  // 17 attack 11: shot only
    {ResourceArchive, 1, 1, 1, {150, 24, 16, 100, 2, 5}, 1, 0, 0, 12.0f},  // 18 attack 12: bursts
    {ResourceArchive, 4, 4, 1, {200, 28, 24, 100, 2, 4}, 0, 0},  // 19 attack 13: body-slam box
    {ResourceArchive, 1, 1, 1, {499, 28, 20, 100, 1, 0}, 1, 0, 0, 12.0f},  // 20 shot only: beam
    {ResourceArchive, 1, 1, 1, {90, 28, 20, 40, 1, 0}, 1, 0, 0, 6.0f},  // 21 shot only: falling rain
};

// The dive's picture sinks into the stomp and rises again.
static const uint16_t DivePivotY[] = {109, 109, 109, 109, 89, 79, 79, 79, 79, 84, 89, 94, 99, 104, 109, 109};

#define GOL_BODY_SHOT 32, 32, 32, 32
#define GOL_FOURS_12 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4
static const BossFrameSource GolFrames[BossGolActionCount] = {
    {1, {}, 128, 128, 76, 85, GOL_BODY_SHOT},  // 0
    {1, {}, 88, 104, 50, 56, GOL_BODY_SHOT},  // 1
    {1, {}, 112, 104, 74, 70, GOL_BODY_SHOT},  // 2
    {1, {}, 112, 120, 64, 82, GOL_BODY_SHOT},  // 3
    {1, {}, 112, 96, 64, 62, GOL_BODY_SHOT},  // 4
    {1, {}, 112, 96, 64, 62, GOL_BODY_SHOT},  // 5
    {0, {GOL_FOURS_12, 16, 4, 4, 3, 4, 8, GOL_FOURS_12}, 112, 104, 70, 70, GOL_BODY_SHOT},  // 6
    {0, {4, 4, 4, 4, 4, 24, 4, 4, 4, 3, 4, 6, 48, 4, 3}, 120, 128, 78, 94, 0, -16, 20, 20},  // 7
    {0, {3, 3, 3, 56, 2, 3, 5, 42, 4, 4, 4, 4, 4, 4, 4, 4}, 112, 168, 62, 109, 28, -16, 32, 160, nullptr, DivePivotY},  // 8
    {0, {3, 3, 3, 5, 26, 4, 2, 2, 2, 2, 6, 6, 48, 6, 4, 4}, 160, 144, 82, 88, 32, -24, 96, 88},  // 9
    {0, {4, 4, 4, 4, 4, 48, 4, 4, 4, 3, 4, 4, 48, 4, 3}, 120, 128, 78, 94, 0, -16, 20, 20},  // 10
    {BossFrameHold, {}, 96, 96, 48, 64, 0, 0, 40, 40},  // 11
    {24, {}, 96, 96, 52, 64, 0, -4, 20, 20},  // 12
    {0, {6, 6, 6, 6, 40, 3, 3, 4, 4, 4, 112, 3}, 112, 112, 60, 76, 0, 0, 72, 72},  // 13
    {0, {600, 1, 1, 1, 1, 2, 2, 2, 6, 6, 4, 4, 4, 4, 4, 4, 96}, 128, 96, 68, 62, 0, 0, 42, 42},  // 14
    {0, {12, 4, 240, 4, 4, 4, 4, 4, 4, 4, 900}, 136, 128, 72, 94, 0, -28, 56, 56},  // 15
    {BossFrameHold, {}, 128, 128, 76, 85, GOL_BODY_SHOT},  // 16
    {130, {}, 0, 0, 0, 0, 0, 0, 40, 40},  // 17: no pictures from here on
    {BossFrameHold, {}, 0, 0, 0, 0, 0, 0, 192, 192},  // 18
    {BossFrameHold, {}, 0, 0, 0, 0, 0, 0, 36, 36, nullptr, nullptr, true},  // 19: the body slam's frames
    {BossFrameHold, {}, 0, 0, 0, 0, 124, -150, 278, 278},  // 20
    {BossFrameHold, {}, 0, 0, 0, 0, 0, 0, 24, 24},  // 21
};
#undef GOL_BODY_SHOT
#undef GOL_FOURS_12

// The leap's frame carries the huge form's body slam: its box well forward and up.
constexpr uint8_t BodySlamFrame = 2;
constexpr uint16_t BodySlamX = 136, BodySlamWidth = 256, BodySlamHeight = 140;
constexpr int16_t BodySlamY = -80;

// The contact boxes the frame stepping spawns.
static const BossContactFrame GolContactFrames[] = {
    {GolActionDive, 5, 0, 4},  // the stomp
    {GolActionLunge, 6, 0, 4},  // the claw
    {GolActionBodySlam, BodySlamFrame, 42, 25},  // the huge form's leap
};

static const BossTableSource GolTables = {BossGolActionCount, GolActions, GolFrames, GolContactFrames,
                                          sizeof GolContactFrames / sizeof GolContactFrames[0]};

void BossGolDefineActions(int32_t)
{
    BossBuildActionTable(BossGolSlot, GolTables);
}

void BossGolDefineFrames(int32_t)
{
    BossBuildFrameTable(BossGolSlot, GolTables);
    FrameRow& slam = FrameTable[BossGolSlot][GolActionBodySlam][BodySlamFrame];
    slam.shotOffsetX = BodySlamX;
    slam.shotOffsetY = BodySlamY;
    slam.shotWidth = BodySlamWidth;
    slam.shotHeight = BodySlamHeight;
}
