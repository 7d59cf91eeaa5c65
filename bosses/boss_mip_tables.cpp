// The stage-0 boss's action and frame tables, built whole into its fixed type slot.
#include <cstring>
#include "bosses/boss_mip.h"

struct MipActionRow {
    uint8_t cells, columns, rows;
    ActionHit hit;                 // damage, hitStun, hitStopTime, stunAdd, reactParam, hitReaction
    uint8_t moves, hitsTerrain;
    uint16_t angle;
    float speed;
};

constexpr ActionHit MipBodyHit = {4, 24, 2, 0, 3, 0};
constexpr ActionHit MipFanHit = {50, 16, 6, 20, 2, 0};
constexpr ActionHit MipSealHit = {20, 16, 8, 10, 1, 1};
constexpr ActionHit MipBurstHit = {160, 28, 20, 100, 0, 1};
constexpr ActionHit MipSatelliteHit = {10, 16, 6, 5, 5, 0};

static const MipActionRow MipActions[BossMipActionCount] = {
    {13, 7, 2, MipBodyHit, 0, 0, 0, 0.0f},  // 0 ground
    {8, 8, 1, MipBodyHit, 0, 0, 0, 0.0f},  // 1 move
    {23, 5, 5, MipBodyHit, 0, 0, 0, 0.0f},  // 2 air
    {8, 4, 2, MipBodyHit, 0, 0, 0, 0.0f},  // 3 knock-back
    {8, 5, 2, MipBodyHit, 0, 0, 0, 0.0f},  // 4 defeat
    {1, 1, 1, MipBodyHit, 0, 0, 0, 0.0f},  // 5 other
    {12, 5, 3, {0, 0, 0, 0, 0, 0}, 0, 0, 0, 0.0f},  // 6 attack 0: the phase change
    {9, 5, 2, MipFanHit, 1, 1, 0, 4.0f},  // 7 attack 1: level shot fan
    {9, 5, 2, MipFanHit, 1, 1, 0, 4.0f},  // 8 attack 2: upward shot fan
    {14, 5, 3, {180, 24, 20, 100, 0, 4}, 0, 0, 0, 0.0f},  // 9 attack 3: the lunge
    {15, 5, 3, MipSealHit, 1, 0, 0, 4.0f},  // 10 attack 4: the seal
    {13, 5, 3, MipSealHit, 1, 0, 645, 4.0f},  // 11 attack 5: hop and seal aimed down
    {12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 12 attack 6: bursting shot
    {12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 13 attack 7: bursting shot upward
    {12, 6, 2, MipBurstHit, 1, 1, 0, 2.0f},  // 14 attack 8: hop and bursting shot down
    {15, 5, 3, {200, 28, 20, 100, 0, 5}, 1, 0, 0, 0.0f},  // 15 attack 9: the beam
    {9, 5, 2, MipSatelliteHit, 1, 1, 0, 0.0f},  // 16 never started: the satellite shots
    {13, 5, 3, {200, 28, 20, 100, 0, 1}, 1, 0, 0, 2.0f},  // 17 attack 11: group-1 entry; the mines
    {23, 5, 5, MipSatelliteHit, 0, 0, 0, 0.0f},  // 18 never started: the Pose's jump images
    {12, 6, 2, {200, 28, 20, 100, 0, 1}, 1, 0, 0, 4.0f},  // 19 attack 13: row-4 dash shot
    {8, 5, 2, {180, 24, 20, 100, 0, 6}, 0, 0, 0, 0.0f},  // 20 attack 14: teleport strike
    {4, 4, 1, MipBodyHit, 0, 0, 0, 0.0f},  // 21 attack 15: held pose
};

// Every frame of an action shares its cell, pivot, shot offset and shot box.
struct MipFrameRow {
    uint16_t each;                 // nonzero: every frame lasts this long and durations is unused
    uint16_t durations[16];        // frames past the last listed are zero
    uint16_t cellWidth, cellHeight, pivotX, pivotY;
    uint16_t shotX;
    int16_t shotY;
    uint16_t shotWidth, shotHeight;
};

constexpr uint16_t Hold = 9999;   // held until the boss's code moves the frame on

#define MIP_BODY 112, 112, 64, 74
static const MipFrameRow MipFrames[BossMipActionCount] = {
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
    {Hold, {}, MIP_BODY, 32, 32, 32, 32},  // 21
};
#undef MIP_BODY

// The melee boxes that the frame stepping spawns on the frame's first tick.
struct MipShotFrame {
    uint8_t action, frame;
};
static const MipShotFrame MipMeleeFrames[] = {
    {9, 5},  // the lunge
    {20, 5},  // the teleport strike
};
constexpr uint16_t MeleeStep = 1, MeleeLife = 4;

void BossMipDefineActions(int32_t)
{
    ActionRow table[EnemyActionCount] = {};
    for (int a = 0; a < BossMipActionCount; a++) {
        const MipActionRow& src = MipActions[a];
        ActionRow& row = table[a];
        row.imageCount = src.cells;
        row.columns = src.columns;
        row.rows = src.rows;
        SetActionHit(row, src.hit);
        row.spareWord = 1;
        row.shotMoves = src.moves;
        row.shotHitsTerrain = src.hitsTerrain;
        row.shotAngle = src.angle;
        row.shotSpeed = src.speed;
    }
    memcpy(ActionTable[BossMipSlot], table, sizeof table);
}

void BossMipDefineFrames(int32_t)
{
    static FrameRow table[EnemyActionCount][ActionFrameCount];
    memset(table, 0, sizeof table);
    for (int a = 0; a < BossMipActionCount; a++) {
        const MipFrameRow& src = MipFrames[a];
        for (int f = 0; f < MipActions[a].cells; f++) {
            FrameRow& row = table[a][f];
            row.duration = src.each ? src.each : src.durations[f];
            row.cellWidth = src.cellWidth;
            row.cellHeight = src.cellHeight;
            row.pivotX = src.pivotX;
            row.pivotY = src.pivotY;
            row.shotOffsetX = src.shotX;
            row.shotOffsetY = src.shotY;
            row.shotWidth = src.shotWidth;
            row.shotHeight = src.shotHeight;
        }
    }
    for (const MipShotFrame& melee : MipMeleeFrames) {
        FrameRow& row = table[melee.action][melee.frame];
        row.shotFlag = 1;
        row.shotStep = MeleeStep;
        row.shotLife = MeleeLife;
    }
    memcpy(FrameTable[BossMipSlot], table, sizeof table);
}
